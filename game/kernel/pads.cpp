// Pad reading: the four pad records with their held and newly pressed buttons,
// the stick's four digital directions, and a per-pad auto-repeat.
#include "game/records/kernel_records.h"
#include "game/records/pad_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/shared.h"

namespace game {

namespace {
// Keeps one 32-byte record per pad in game memory and refreshes it from the serial interface.
// pads_init builds the queue that pad_read waits on, so it has to run before the first read.
// pad_read turns the raw data into held buttons, new presses and stick directions, then passes a
// record with a nonzero repeat mask to pad_update_repeat, which ORs repeats into the press fields
// just written.
constexpr uint32_t kSiQueue = 0x8005CE20, kSiBuffer = 0x8005CE38;
constexpr uint32_t kContStatus = 0x8005CE40, kContData = 0x8005CE50;
constexpr uint32_t kSceneId = 0x801BBC1C;  // u16
constexpr uint32_t kEventSi = 5;

// pad_record fields.
constexpr uint32_t kConnected = 0x00, kHeld = 0x02, kPressed = 0x04, kStickX = 0x06, kStickY = 0x08, kDirs = 0x0A,
                   kNewDirs = 0x0C, kCounter = 0x0E, kMask = 0x10, kPrevious = 0x14, kDelay = 0x18,
                   kInterval = 0x1A, kRepeating = 0x1C;

uint32_t pad_record(uint32_t n) { return pad::kPadRecords + 32 * n; }

// The mask holds buttons in its low 16 bits and stick directions in its high 16; 0 turns repeating
// off. Clearing the previous state makes a button that is already held wait the full first delay
// again.
void set_repeat(uint8_t* rdram, uint32_t pad, uint32_t mask, uint32_t delay, uint32_t interval) {
    const uint32_t r = pad_record(pad & 0xFF);
    store_u32(rdram, r + kMask, mask);
    store_u32(rdram, r + kPrevious, 0);
    store_u16(rdram, r + kDelay, static_cast<uint16_t>(delay));
    store_u16(rdram, r + kInterval, static_cast<uint16_t>(interval));
    store_u16(rdram, r + kCounter, 0);
    store_u8(rdram, r + kRepeating, 0);
}
}  // namespace

void pads_init(uint8_t* rdram, vuderu_context* ctx) {
    StackFrame frame(ctx, 0x28);
    const uint32_t queue = frame.addr(), buffer = frame.addr(0x18), pattern = frame.addr(0x1C);
    call(rdram, ctx, vram::osCreateMesgQueue, queue, buffer, 1u);
    call(rdram, ctx, vram::osSetEventMesg, kEventSi, queue, 1u);
    call(rdram, ctx, vram::osContInit, queue, pattern, kContStatus);
    // The first queue lives in this stack frame and serves only osContInit. The SI event must move
    // to the lasting queue before the frame goes away.
    call(rdram, ctx, vram::osCreateMesgQueue, kSiQueue, kSiBuffer, 1u);
    call(rdram, ctx, vram::osSetEventMesg, kEventSi, kSiQueue, 0u);
    for (uint32_t n = 0; n < 4; ++n) {
        call(rdram, ctx, vram::pad_reset_repeat, n);
        // A pad counts as connected only if its bit in the pattern is set and bit 0x08 of its
        // status error byte is clear.
        const bool present = (load_u8(rdram, pattern) >> n) & 1;
        const bool answered = (load_u8(rdram, kContStatus + 4 * n + 3) & 0x08) == 0;
        store_u16(rdram, pad_record(n) + kConnected, present && answered ? 1 : 0);
    }
}

void pad_read(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::osContStartReadData, kSiQueue);
    call(rdram, ctx, vram::osRecvMesg, kSiQueue, 0u, 1u);
    call(rdram, ctx, vram::osContGetReadData, kContData);
    for (uint32_t n = 0; n < 4; ++n) {
        const uint32_t data = kContData + 6 * n, r = pad_record(n);
        const uint32_t buttons = load_u16(rdram, data);
        const uint32_t old = load_u16(rdram, r + kHeld);
        store_u16(rdram, r + kHeld, static_cast<uint16_t>(buttons));
        // Keeps the bits that went from 0 to 1: old 0x8000 and new 0x9000 give 0x1000. A release
        // reports nothing.
        store_u16(rdram, r + kPressed, static_cast<uint16_t>((old ^ buttons) & buttons));
        store_u16(rdram, r + kStickX, static_cast<uint16_t>(load_s8(rdram, data + 2)));
        store_u16(rdram, r + kStickY, static_cast<uint16_t>(load_s8(rdram, data + 3)));
        if (n == 0 && call(rdram, ctx, vram::get_demo_mode) == 2 && load_u16(rdram, kSceneId) == 5) {
            if (call(rdram, ctx, vram::get_demo_variant) != 0) {
                call(rdram, ctx, vram::demo_frame_counter_step);
            } else {
                call(rdram, ctx, vram::demo_playback_step, r);
            }
        }
        // Read back from the record, not from the raw data, so a stick value changed by the demo
        // step above is the one that counts.
        const int32_t x = load_s16(rdram, r + kStickX), y = load_s16(rdram, r + kStickY);
        uint32_t dirs = 0;
        // Values from -40 to 40 are the dead zone. x = -60 with y = 50 gives 0x0A00, in the same
        // bit positions as the D-pad buttons.
        if (x <= -41) dirs = 0x0200;
        else if (x >= 41) dirs = 0x0100;
        if (y >= 41) dirs |= 0x0800;
        else if (y <= -41) dirs |= 0x0400;
        const uint32_t old_dirs = load_u16(rdram, r + kDirs);
        store_u16(rdram, r + kDirs, static_cast<uint16_t>(dirs));
        store_u16(rdram, r + kNewDirs, static_cast<uint16_t>((old_dirs ^ dirs) & dirs));
        if (load_u32(rdram, r + kMask) != 0) call(rdram, ctx, vram::pad_update_repeat, r);
    }
}

// a0 mask, a1 first delay, a2 interval, a3 pad.
void pad_set_repeat(uint8_t* rdram, vuderu_context* ctx) {
    set_repeat(rdram, arg3(ctx), arg0(ctx), arg1(ctx), arg2(ctx));
}

// a0 pad.
void pad_reset_repeat(uint8_t* rdram, vuderu_context* ctx) { set_repeat(rdram, arg0(ctx), 0, 10, 2); }

void pads_reset_repeat(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t n = 0; n < 4; ++n) call(rdram, ctx, vram::pad_reset_repeat, n);
}

// a0 pad record.
void pad_update_repeat(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx);
    // With delay 10 and interval 2, the first repeat comes 11 updates after the press and later
    // ones every 3 updates, because the counter must exceed the threshold.
    const uint32_t threshold = load_u8(rdram, r + kRepeating) == 1 ? load_u16(rdram, r + kInterval) : load_u16(rdram, r + kDelay);
    const uint32_t state = load_u16(rdram, r + kHeld) | (uint32_t{load_u16(rdram, r + kDirs)} << 16);
    const uint32_t masked = state & load_u32(rdram, r + kMask);
    uint32_t counter = load_u16(rdram, r + kCounter);
    // One masked bit still held from the last update keeps the count going, even if other buttons
    // change meanwhile.
    if (masked & load_u32(rdram, r + kPrevious)) {
        counter = (counter + 1) & 0xFFFF;
    } else {
        store_u8(rdram, r + kRepeating, 0);
        counter = 0;
    }
    if (counter > threshold) {
        store_u8(rdram, r + kRepeating, 1);
        store_u16(rdram, r + kPressed, static_cast<uint16_t>(load_u16(rdram, r + kPressed) | (masked & 0xFFFF)));
        store_u16(rdram, r + kNewDirs, static_cast<uint16_t>(load_u16(rdram, r + kNewDirs) | (masked >> 16)));
        counter = 0;
    }
    store_u16(rdram, r + kCounter, static_cast<uint16_t>(counter));
    store_u32(rdram, r + kPrevious, masked);
}

}  // namespace game
