// What the player's action handlers and services share (handler_frame.h).
#include "game/field_player/handler_frame.h"

#include "game/field_player/player_field.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/field_player.h"
#include "game/vram/state.h"

namespace game::field_player {

// The && stops at the first failure, so at most one report is made. 0x28 bytes of header reach
// just past the animation rate at +0x24.
bool handler_present(uint8_t*, const HandlerArgs& h, const char* routine, uint32_t vram) {
    return present_or_skip(h.player, routine, vram, "player object", 0xB4) &&
           present_or_skip(h.header, routine, vram, "model header", 0x28);
}

// Index 4 counts from zero. The cast drops the upper bits, so 0x1234 gives 0x34.
uint8_t turn_class(uint8_t* rdram, const vuderu_context* ctx) { return static_cast<uint8_t>(stack_arg(rdram, ctx, 4)); }

// Passes the reference as three raw words: the id, then frame and play flags packed together, then
// the bits of the float rate. No float conversion may happen on the way.
void apply_stored(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t reference) {
    call(rdram, ctx, game::vram::set_parts_vector_18, parts, load_u32(rdram, reference), load_u32(rdram, reference + 4),
         load_u32(rdram, reference + 8));
}

void apply_animation(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t header) {
    apply_stored(rdram, ctx, parts, header + model::anim_id);
}

// Passes the address of the flags halfword, not its value, so the service works on the header's
// own copy.
void play_flag_call(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, uint32_t parts, uint32_t header) {
    call(rdram, ctx, routine, parts, header + model::anim_flags);
}

// Lets the animation advance but discards the root movement it makes. Only x, y and z are put
// back; whatever else the call changes in the root record stays.
uint16_t animate_in_place(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t header, uint32_t root) {
    const Point saved = root_point(rdram, root);
    const uint16_t step = static_cast<uint16_t>(call(rdram, ctx, game::vram::model_animate, parts, header));
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, root + 4 + 4 * i, saved[i]);
    return step;
}

uint16_t state_flags(uint8_t* rdram) { return load_u16(rdram, at::player_state_flags); }
void set_state_flags(uint8_t* rdram, uint16_t value) { store_u16(rdram, at::player_state_flags, value); }
// Clears before it sets, so a bit named in both arguments ends up set. Flags 0x0011 with set
// 0x0100 and clear 0x0010 become 0x0101.
void change_state_flags(uint8_t* rdram, uint16_t set, uint16_t clear) {
    set_state_flags(rdram, static_cast<uint16_t>((state_flags(rdram) & ~clear) | set));
}
void change_object_flags(uint8_t* rdram, uint32_t object, uint32_t set, uint32_t clear) {
    store_u32(rdram, object + 0x2C, (load_u32(rdram, object + 0x2C) & ~clear) | set);
}
// The vertical motion at +0x44 is left alone, so a rise or fall goes on.
void zero_motion_xz(uint8_t* rdram, uint32_t object) {
    store_f32(rdram, object + 0x40, 0.0f);
    store_f32(rdram, object + 0x48, 0.0f);
}
void zero_motion(uint8_t* rdram, uint32_t object) {
    zero_motion_xz(rdram, object);
    store_f32(rdram, object + 0x44, 0.0f);
}

// The routine replaces the whole mask with the low 16 bits given and then rebuilds the player's
// probes, so bits added earlier are lost unless passed again.
void collision_bits_set(uint8_t* rdram, vuderu_context* ctx, uint32_t mask) {
    call(rdram, ctx, vram::player_collision_bits_set, mask);
}
// Starts from the stored default and not from the current mask: a default of 0x0003 with extra 0xC
// gives 0x000F, whatever was set before.
void restore_collision_mask(uint8_t* rdram, vuderu_context* ctx, uint16_t extra) {
    collision_bits_set(rdram, ctx, static_cast<uint16_t>(load_u16(rdram, at::default_mask) | extra));
}

uint8_t hit_type(uint8_t* rdram) { return load_u8(rdram, at::hit_type); }

Point root_point(uint8_t* rdram, uint32_t root) { return camera::load_vec(rdram, root + 4); }

void camera_mode_set(uint8_t* rdram, vuderu_context* ctx, uint32_t mode) {
    call(rdram, ctx, field_control::vram::field_camera_mode_set, mode);
}

// Callers must test root before using the rest: on an early return the position, sine and cosine
// are still zero. On success they are a snapshot, and moving or turning the root afterwards does
// not update them.
RootFrame root_frame(uint8_t* rdram, vuderu_context* ctx, const char* routine, uint32_t vram) {
    RootFrame f{rdram, ctx, handler_args(ctx), 0, {}, 0.0f, 0.0f};
    if (!handler_present(rdram, f.h, routine, vram)) return f;
    f.root = player_root_state(rdram, routine, vram);
    if (f.root == 0) return f;
    f.p = root_point(rdram, f.root);
    const uint32_t heading = load_u16(rdram, f.root + root::heading);
    f.s = sin_of(rdram, ctx, heading);
    f.c = cos_of(rdram, ctx, heading);
    return f;
}

// Both return copies of the shared query block. Take them before the next segment test, which may
// overwrite it.
Point hit_normal(uint8_t* rdram) { return camera::load_vec(rdram, gs::at(gs::query_normal)); }
Point hit_point(uint8_t* rdram) { return camera::load_vec(rdram, gs::at(gs::query_contact)); }

}  // namespace game::field_player
