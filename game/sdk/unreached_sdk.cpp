// SDK routines that nothing reaches in this system: the serial-interface frame
// packers, the PI access lock, and the form of the ones that drive the hardware
// directly (a family: rows of sdk_routines.def).
#include "game/sdk/hardware_routine.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sdk/si_status_replies.h"
#include "game/support/routine.h"
#include "game/vram/sdk.h"

namespace game {

namespace {
constexpr uint32_t kSiBuffer = 0x800CBF80;
constexpr uint32_t kControllerCount = sdk::kSiControllerCount;
constexpr uint32_t kAccessQueue = 0x800CD4D8, kAccessBuffer = 0x800CD4D0, kAccessCreated = 0x8004AB40;
constexpr uint32_t kMesgNoBlock = 0, kMesgBlock = 1;

// The SI buffer's request frames: one 8-byte frame per controller, then the end mark.
void pack_frames(uint8_t* rdram, uint8_t receive, uint8_t command) {
    for (uint32_t i = 0; i < 15; ++i) store_u32(rdram, kSiBuffer + 4 * i, 0);
    store_u32(rdram, kSiBuffer + 0x3C, 1);
    const uint32_t count = load_u8(rdram, kControllerCount);
    uint32_t p = kSiBuffer;
    for (uint32_t i = 0; i < count; ++i, p += 8) {
        const uint8_t frame[8] = {0xFF, 1, receive, command, 0xFF, 0xFF, 0xFF, 0xFF};
        for (uint32_t b = 0; b < 8; ++b) store_u8(rdram, p + b, frame[b]);
    }
    store_u8(rdram, p, 0xFE);
}
}  // namespace

// a0 address of the pattern byte, a1 status records (4 bytes per controller).
void si_parse_status_replies(uint8_t* rdram, vuderu_context* ctx) {
    sdk::decode_status_replies(rdram, kSiBuffer, arg0(ctx), arg1(ctx));
}

// a0 command: one request frame per controller (transmit 1, receive 3).
void si_pack_request(uint8_t* rdram, vuderu_context* ctx) {
    pack_frames(rdram, 3, static_cast<uint8_t>(arg0(ctx)));
}
// The button-read request (transmit 1, receive 4, command 1).
void si_pack_read_request(uint8_t* rdram, vuderu_context*) { pack_frames(rdram, 4, 1); }

// The PI access lock: a one-message queue holding one token.
void pi_access_queue_create(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, kAccessCreated, 1);
    call(rdram, ctx, vram::osCreateMesgQueue, kAccessQueue, kAccessBuffer, 1u);
    call(rdram, ctx, vram::osSendMesg, kAccessQueue, 0u, kMesgNoBlock);
}
void pi_access_get(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, kAccessCreated) == 0) call(rdram, ctx, vram::pi_access_queue_create);
    call(rdram, ctx, vram::osRecvMesg, kAccessQueue, 0u, kMesgBlock);
}
void pi_access_release(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, kAccessCreated) == 0) call(rdram, ctx, vram::pi_access_queue_create);
    call(rdram, ctx, vram::osSendMesg, kAccessQueue, 0u, kMesgNoBlock);
}

void hardware_routine(uint8_t*, vuderu_context*, Site at) {
    game_fatal("SDK routine 0x%08X drives the PI, SP or VI hardware directly, which is not emulated", at.vram);
}

}  // namespace game
