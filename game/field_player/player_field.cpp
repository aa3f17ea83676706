// The action handler convention and the player's records as the player routines
// reach them.
#include "game/field_player/player_field.h"

#include "game/collision/camera_probes.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/state.h"

namespace game::field_player {
namespace {

// Registers are 64 bits wide and hold 32-bit words sign-extended, so an address such as 0x80216BF0
// goes in as 0xFFFFFFFF80216BF0.
void set_handler_registers(vuderu_context* ctx, const HandlerArgs& a) {
    ctx->r4 = sext(a.player);
    ctx->r5 = sext(a.parts);
    ctx->r6 = sext(a.header);
    ctx->r7 = sext(a.step);
}

}  // namespace

// Leaves the stack slot of the fifth word as it was, so a handler that reads one, like the fall
// handler with its pad record, needs the overload below.
uint32_t call_handler(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, const HandlerArgs& a) {
    set_handler_registers(ctx, a);
    return call(rdram, ctx, vram);
}

uint32_t call_handler(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, const HandlerArgs& a, uint32_t fifth) {
    return call_args(rdram, ctx, vram, {a.player, a.parts, a.header, a.step, fifth});
}

// Valid only at handler entry, before a nested call reuses the argument registers; the step is cut
// to its low 16 bits.
HandlerArgs handler_args(const vuderu_context* ctx) {
    return {arg0(ctx), arg1(ctx), arg2(ctx), static_cast<uint16_t>(arg3(ctx))};
}

void start_animation(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t header, uint32_t id,
                     uint16_t frame, uint16_t flags, float rate) {
    // Stored first, because the call below reads the rate back from the header.
    store_f32(rdram, header + model::anim_rate, rate);
    start_animation_keep_rate(rdram, ctx, parts, header, id, frame, flags);
}

void start_animation_keep_rate(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t header, uint32_t id,
                               uint16_t frame, uint16_t flags) {
    store_u32(rdram, header + model::anim_id, id);
    store_u16(rdram, header + model::anim_frame, frame);
    store_u16(rdram, header + model::anim_flags, flags);
    // One 32-bit load takes frame and flags together, frame in the upper half: frame 0 with flags
    // 0x1000 passes 0x00001000. The rate travels as raw float bits, 1.0 as 0x3F800000.
    call(rdram, ctx, game::vram::set_parts_vector_18, parts, id, load_u32(rdram, header + model::anim_frame),
         load_u32(rdram, header + model::anim_rate));
}

uint32_t blend_animation(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t header, uint32_t ref,
                         uint32_t frames) {
    return call_args(rdram, ctx, game::vram::model_animate_blend,
                     {parts, header, load_u32(rdram, ref), load_u32(rdram, ref + 4), load_u32(rdram, ref + 8), frames});
}

bool segment_blocked(uint8_t* rdram, vuderu_context* ctx, const Point& from, const Point& to) {
    return camera::segment_query(rdram, ctx, field_control::vram::field_segment_blocked, from, to) != 0;
}

// The 0x70 bytes checked reach past the pad pointer at 0x68; callers must test for 0.
uint32_t player_object(uint8_t* rdram, const char* routine, uint32_t vram) {
    const uint32_t player = load_u32(rdram, at::player);
    return present_or_skip(player, routine, vram, "player object", 0x70) ? player : 0;
}

uint32_t player_root_state(uint8_t* rdram, const char* routine, uint32_t vram) {
    const uint32_t part = load_u32(rdram, at::player_root);
    // Checked before the state pointer at 0x2C is read through it.
    if (!present_or_skip(part, routine, vram, "player root part", 0x30)) return 0;
    const uint32_t state = load_u32(rdram, part + root::state);
    // 0x14 bytes just cover the s16 heading at 0x12.
    return present_or_skip(state, routine, vram, "player root part state", 0x14) ? state : 0;
}

}  // namespace game::field_player
