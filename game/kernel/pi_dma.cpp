// The game's one blocking PI transfer and its ROM and SRAM forms, over the two
// PI handles the game thread makes at start.
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"

namespace game {

namespace {
constexpr uint32_t kCartHandleWord = 0x8005CD98;
constexpr uint32_t kSramHandleWord = 0x8005CD9C;
constexpr uint32_t kSramHandle = 0x8005CDA0;
constexpr uint32_t kIoMesg = 0x8005CD80;
constexpr uint32_t kPiQueue = 0x8005C268;
constexpr uint32_t kMesgBlock = 1;

void transfer(uint8_t* rdram, vuderu_context* ctx, uint32_t handle_word, uint32_t direction) {
    call_args(rdram, ctx, vram::pi_dma, {load_u32(rdram, handle_word), direction, arg0(ctx), arg1(ctx), arg2(ctx)});
}
}  // namespace

// a0 handle, a1 direction (0 read, 1 write), a2 device address, a3 RAM address,
// fifth argument size: returns once the transfer has completed.
void pi_dma(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t handle = arg0(ctx), direction = arg1(ctx), device = arg2(ctx), ram = arg3(ctx);
    const uint32_t size = stack_arg(rdram, ctx, 4);
    call(rdram, ctx, vram::osWritebackDCache, ram, size);
    if (direction == 0) {
        call(rdram, ctx, vram::osInvalDCache, ram, size);
        call(rdram, ctx, vram::osInvalICache, ram, size);
    }
    store_u8(rdram, kIoMesg + 0x02, 0);
    store_u32(rdram, kIoMesg + 0x04, kPiQueue);
    store_u32(rdram, kIoMesg + 0x08, ram);
    store_u32(rdram, kIoMesg + 0x0C, device);
    store_u32(rdram, kIoMesg + 0x10, size);
    call(rdram, ctx, vram::osEPiStartDma, handle, kIoMesg, direction);
    call(rdram, ctx, vram::osRecvMesg, kPiQueue, 0u, kMesgBlock);
}

// a0 ROM offset, a1 RAM address, a2 size.
void rom_read(uint8_t* rdram, vuderu_context* ctx) { transfer(rdram, ctx, kCartHandleWord, 0); }
// a0 SRAM offset, a1 RAM address, a2 size (nothing calls these two).
void sram_read(uint8_t* rdram, vuderu_context* ctx) { transfer(rdram, ctx, kSramHandleWord, 0); }
void sram_write(uint8_t* rdram, vuderu_context* ctx) { transfer(rdram, ctx, kSramHandleWord, 1); }

void pi_handles_init(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, kCartHandleWord, call(rdram, ctx, vram::osCartRomInit));
    store_u32(rdram, kSramHandleWord, call(rdram, ctx, vram::sram_handle_init));
}

// The SRAM handle, built and linked once; v0 = its address.
void sram_handle_init(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, kSramHandle + 0x0C) != 0xA8000000) {
        store_u8(rdram, kSramHandle + 0x04, 3);  // SRAM
        store_u8(rdram, kSramHandle + 0x05, 5);  // latency
        store_u8(rdram, kSramHandle + 0x06, 13); // page size
        store_u8(rdram, kSramHandle + 0x07, 2);  // release duration
        store_u8(rdram, kSramHandle + 0x08, 12); // pulse width
        store_u8(rdram, kSramHandle + 0x09, 1);  // domain
        store_u32(rdram, kSramHandle + 0x0C, 0xA8000000);
        store_u32(rdram, kSramHandle + 0x10, 0);
        call(rdram, ctx, vram::block_zero, kSramHandle + 0x14, 96u);
        call(rdram, ctx, vram::osEPiLinkHandle, kSramHandle);
    }
    set_v0(ctx, kSramHandle);
}

}  // namespace game
