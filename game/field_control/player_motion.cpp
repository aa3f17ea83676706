// The player's shared motion steps (player_motion.h).
#include "game/field_control/player_motion.h"

#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/state.h"

namespace game::field_control {

// These helpers turn the player's animation slot, part record and velocity into calls of the
// game's model and object routines. The slot pointer is reloaded from the object at +0x5C on each
// call, so callers pass the object itself. They keep no state of their own; what a step changes
// lives in game memory.
uint32_t blend_toward(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, uint32_t parts, uint32_t object,
                      uint32_t animation, uint32_t frames) {
    return call_args(rdram, ctx, routine,
                     {parts, load_u32(rdram, object + 0x5C), load_u32(rdram, animation), load_u32(rdram, animation + 4),
                      load_u32(rdram, animation + 8), frames});
}

uint32_t animate_model(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t object) {
    return call(rdram, ctx, game::vram::model_animate, parts, load_u32(rdram, object + 0x5C));
}

void start_blend(uint8_t* rdram, uint32_t object) { store_u16(rdram, load_u32(rdram, object + 0x5C) + 0x78, 1); }

uint32_t steer_toward(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint16_t offset, uint32_t x, uint32_t z,
                      uint32_t speed, const char* routine, uint32_t vram) {
    const uint32_t part = load_u32(rdram, object + 0x24);
    if (!present_or_skip(part, routine, vram, "first part", 0x30)) return 0;
    const uint32_t state = load_u32(rdram, part + 0x2C);
    if (!present_or_skip(state, routine, vram, "part state", 0x14)) return 0;
    // The offset is added so that facing and velocity are worked out on the travel direction, then
    // removed below. With offset 0x1000, half a circle, the player moves toward the point with its
    // back to it. The halfword sums wrap, so add and subtract cancel.
    store_u16(rdram, state + 0x12, static_cast<uint16_t>(load_u16(rdram, state + 0x12) + offset));
    call(rdram, ctx, game::vram::object_face_point, object, x, z, 128);
    call(rdram, ctx, game::vram::object_velocity_from_heading, object, speed);
    store_u16(rdram, state + 0x12, static_cast<uint16_t>(load_u16(rdram, state + 0x12) - offset));
    return state;
}

void clear_velocity(uint8_t* rdram, uint32_t object) {
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, object + 0x40 + 4 * i, 0.0f);
}

void stop_player(uint8_t* rdram, uint32_t object) {
    // Clears 0x80 and sets 0x20, leaving other bits: 0xC0 becomes 0x60.
    store_u32(rdram, object + 0x2C, (load_u32(rdram, object + 0x2C) & ~0x80u) | 0x20u);
    clear_velocity(rdram, object);
}

}  // namespace game::field_control
