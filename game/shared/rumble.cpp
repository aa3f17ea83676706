// Rumble patterns on controllers 0 and 1: a start sets a controller's frames
// and pattern, and the rumble object switches each motor on or off once a
// frame by the pattern's mask until the time has run out. No rumble starts
// while a demo plays.
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game {

namespace {
constexpr uint32_t kTime = 0x801BF190;     // u16 x 2: frames left per controller
constexpr uint32_t kPattern = 0x801BF194;  // u8 x 2: pattern number per controller
constexpr uint32_t kMasks = 0x80183334;    // u16 per pattern: bit n = motor on where (t - 2) mod 16 = n
constexpr uint32_t kDemoPlaying = 2;
}  // namespace

// a0 controller, a1 pattern, a2 frames (0 stops): v0 1 done, 0 refused.
void rumble_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t pad = arg0(ctx) & 0xFF, pattern = arg1(ctx) & 0xFF, frames = arg2(ctx) & 0xFFFF;
    if (call(rdram, ctx, vram::get_demo_mode) == kDemoPlaying || pad > 1) return set_v0(ctx, 0);
    if (frames != 0) {
        if (call(rdram, ctx, vram::rumble_motor_on, pad) != 0) return set_v0(ctx, 0);
        store_u16(rdram, kTime + 2 * pad, static_cast<uint16_t>(frames));
        store_u8(rdram, kPattern + pad, static_cast<uint8_t>(pattern));
        return set_v0(ctx, 1);
    }
    if (call(rdram, ctx, vram::rumble_motor_stop, pad) != 0) return set_v0(ctx, 0);
    store_u16(rdram, kTime + 2 * pad, 0);
    set_v0(ctx, 1);
}

// a0 controller: v0 1 when the pak answered and its motor stopped.
void rumble_init_pad(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t pad = arg0(ctx) & 0xFF;
    if (pad > 1) return set_v0(ctx, 0);
    store_u16(rdram, kTime + 2 * pad, 0);
    if (call(rdram, ctx, vram::rumble_init, pad) != 0) return set_v0(ctx, 0);
    set_v0(ctx, call(rdram, ctx, vram::rumble_motor_stop, pad) == 0 ? 1 : 0);
}

// a0 controller: one frame of its rumble; v0 0 for a bad controller or a
// refused stop (tried again on the next frame), else 1.
void rumble_update_pad(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t pad = arg0(ctx) & 0xFF;
    if (pad > 1) return set_v0(ctx, 0);
    const uint32_t t = load_u16(rdram, kTime + 2 * pad);
    if (t == 0) return set_v0(ctx, 1);
    if (t == 1) {
        if (call(rdram, ctx, vram::rumble_motor_stop, pad) != 0) return set_v0(ctx, 0);
        store_u16(rdram, kTime + 2 * pad, 0);
        return set_v0(ctx, 1);
    }
    const uint32_t mask = load_u16(rdram, kMasks + 2 * load_u8(rdram, kPattern + pad));
    call(rdram, ctx, (mask >> ((t - 2) & 15)) & 1 ? vram::rumble_motor_on : vram::rumble_motor_stop, pad);
    store_u16(rdram, kTime + 2 * pad, static_cast<uint16_t>(t - 1));
    set_v0(ctx, 1);
}

// The rumble object's first state: both paks probed once.
void rumble_object_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, vram::rumble_init_pad, 0u);
    call(rdram, ctx, vram::rumble_init_pad, 1u);
    call(rdram, ctx, vram::object_set_state, object, vram::rumble_object_state);
}

// Every frame: both controllers' rumble.
void rumble_object_state(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::rumble_update_pad, 0u);
    call(rdram, ctx, vram::rumble_update_pad, 1u);
}

}  // namespace game
