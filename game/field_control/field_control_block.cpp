// The field control block (game state +0x18E..+0x1E7): the field mode and
// sub-mode, the field event code and words, the player action code, flags and
// record; the player's action request, the collision-mask bracket, the
// animation's root motion applied to an object, and the player's radius and
// ready tests.
#include "game/dlist/animation.h"
#include "game/field_control/field_control.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/field_control.h"
#include "game/vram/sdk_math.h"

namespace game::field_control {

namespace {

uint32_t half(uint8_t* rdram, uint32_t offset) { return load_u16(rdram, gs::at(offset)); }
void set_half(uint8_t* rdram, uint32_t offset, uint32_t v) { store_u16(rdram, gs::at(offset), static_cast<uint16_t>(v)); }

// `float_sqrt` through the lookup.
float sqrt_of(uint8_t* rdram, vuderu_context* ctx, float v) {
    ctx->f12.fl = v;
    call(rdram, ctx, game::vram::float_sqrt);
    return ctx->f0.fl;
}

// The player object's word, or 0 after the one report of a missing player.
uint32_t player_object(uint8_t* rdram, const char* routine, uint32_t vram) {
    const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
    return present_or_skip(player, routine, vram, "player object", 0x64) ? player : 0;
}

}  // namespace

// a0 action code, a1 an 8-word record or 0: v0 1 accepted, 0 refused (outside
// scripted-action mode, nothing changes).
void player_request_action(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t code = arg0(ctx), record = arg1(ctx);
    if (static_cast<int32_t>(call(rdram, ctx, vram::field_mode_get)) < 2 || call(rdram, ctx, vram::field_submode_get) != 2)
        return set_v0(ctx, 0);
    if (record != 0)
        for (uint32_t i = 0; i < 32; i += 4)
            store_u32(rdram, gs::at(gs::player_action_record) + i, load_u32(rdram, record + i));
    set_half(rdram, gs::player_action_flags, 0);
    if (half(rdram, gs::player_action_code) != 0) set_half(rdram, gs::player_action_flags, 1);
    store_u32(rdram, gs::at(gs::saved_action_rate), load_u32(rdram, kActionAnimRate));
    set_half(rdram, gs::player_action_code, code);
    call(rdram, ctx, vram::field_event_code_take);
    set_v0(ctx, 1);
}

// v0 1 when the player takes requests (field mode >= 2, sub-mode 2).
void player_can_take_request(uint8_t* rdram, vuderu_context* ctx) {
    const bool ok = static_cast<int32_t>(call(rdram, ctx, vram::field_mode_get)) >= 2 &&
                    call(rdram, ctx, vram::field_submode_get) == 2;
    set_v0(ctx, ok ? 1 : 0);
}

void player_action_get(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, vram::player_action_code_get); }

void field_mode_set(uint8_t* rdram, vuderu_context* ctx) { set_half(rdram, gs::field_mode, arg0(ctx)); }
void field_mode_get(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, half(rdram, gs::field_mode)); }
void field_submode_set(uint8_t* rdram, vuderu_context* ctx) { set_half(rdram, gs::field_sub_mode, arg0(ctx)); }
void field_submode_get(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, half(rdram, gs::field_sub_mode)); }

void field_event_code_set(uint8_t* rdram, vuderu_context* ctx) {
    set_half(rdram, gs::field_event_code, arg0(ctx));
    set_v0(ctx, 1);
}
// v0 the field event code, which is cleared.
void field_event_code_take(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, half(rdram, gs::field_event_code));
    set_half(rdram, gs::field_event_code, 0);
}
void field_event_code_clear(uint8_t* rdram, vuderu_context*) { set_half(rdram, gs::field_event_code, 0); }

void field_event_word_set(uint8_t* rdram, vuderu_context* ctx) { store_u32(rdram, gs::at(gs::field_event_word), arg0(ctx)); }
void field_event_word_get(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u32(rdram, gs::at(gs::field_event_word))); }
void field_event_word2_set(uint8_t* rdram, vuderu_context* ctx) { store_u32(rdram, gs::at(gs::field_event_word2), arg0(ctx)); }
void field_event_word2_get(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u32(rdram, gs::at(gs::field_event_word2))); }

void player_action_code_set(uint8_t* rdram, vuderu_context* ctx) { set_half(rdram, gs::player_action_code, arg0(ctx)); }
void player_action_code_get(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, half(rdram, gs::player_action_code)); }

// Keeps the player's collision mask unless one is kept already.
void player_collision_mask_save(uint8_t* rdram, vuderu_context*) {
    if (load_u32(rdram, gs::at(gs::saved_collision_mask)) != 0) return;
    const uint32_t player = player_object(rdram, "player_collision_mask_save", vram::player_collision_mask_save);
    if (player != 0) store_u32(rdram, gs::at(gs::saved_collision_mask), load_u32(rdram, player + 0x54));
}

// Puts the kept mask back, rebuilds the player's probe start points and forgets it.
void player_collision_mask_restore(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t mask = load_u32(rdram, gs::at(gs::saved_collision_mask));
    if (mask == 0) return;
    const uint32_t player = player_object(rdram, "player_collision_mask_restore", vram::player_collision_mask_restore);
    if (player != 0) {
        store_u32(rdram, player + 0x54, mask);
        call(rdram, ctx, vram::object_build_collision_probes, player, 0);
    }
    store_u32(rdram, gs::at(gs::saved_collision_mask), 0);
}

// a0 mask: the player's temporary mask, only while one is kept.
void player_collision_mask_set(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, gs::at(gs::saved_collision_mask)) == 0) return;
    const uint32_t player = player_object(rdram, "player_collision_mask_set", vram::player_collision_mask_set);
    if (player != 0) store_u32(rdram, player + 0x54, arg0(ctx));
}

// a0 object, a1 limit (float bits): adds the last animation step's root motion
// to the object's position when it is no longer than the limit (NaN is longer).
void object_apply_anim_motion(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const float limit = std::bit_cast<float>(arg1(ctx));
    float d[3];
    for (uint32_t i = 0; i < 3; ++i) d[i] = load_f32(rdram, anim::kRootMotionDelta + 4 * i);
    const double sum = static_cast<double>(d[0]) * d[0] + static_cast<double>(d[1]) * d[1] + static_cast<double>(d[2]) * d[2];
    const float length = sqrt_of(rdram, ctx, static_cast<float>(sum));
    if (!(limit >= length)) return set_v0(ctx, 0);
    const uint32_t part = load_u32(rdram, object + 0x24);
    const char* name = "object_apply_anim_motion";
    if (!present_or_skip(part, name, vram::object_apply_anim_motion, "first part", 0x30)) return set_v0(ctx, 0);
    const uint32_t state = load_u32(rdram, part + 0x2C);
    if (!present_or_skip(state, name, vram::object_apply_anim_motion, "part state", 0x10)) return set_v0(ctx, 0);
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t at = state + 4 + 4 * i;
        store_f32(rdram, at, static_cast<float>(static_cast<double>(load_f32(rdram, at)) + d[i]));
    }
    set_v0(ctx, 1);
}

// f12 x, f14 z, a2 radius (float bits): v0 1 when the player's root lies within
// the radius of (x, z) in the x-z plane.
void player_within_radius(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, z = ctx->f14.fl, radius = std::bit_cast<float>(arg2(ctx));
    const char* name = "player_within_radius";
    const uint32_t root = load_u32(rdram, gs::at(gs::player_root_part));
    if (!present_or_skip(root, name, vram::player_within_radius, "player root part", 0x30)) return set_v0(ctx, 0);
    const uint32_t state = load_u32(rdram, root + 0x2C);
    if (!present_or_skip(state, name, vram::player_within_radius, "player part state", 0x10)) return set_v0(ctx, 0);
    const double dx = static_cast<double>(load_f32(rdram, state + 4)) - x;
    const double dz = static_cast<double>(load_f32(rdram, state + 0xC)) - z;
    const float dist = sqrt_of(rdram, ctx, static_cast<float>(dx * dx + dz * dz));
    set_v0(ctx, radius >= dist ? 1 : 0);
}

// v0 1 when the player's root part is there and the player object's ready byte is set.
void player_ready(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, gs::at(gs::player_root_part)) == 0) return set_v0(ctx, 0);
    const uint32_t player = player_object(rdram, "player_ready", vram::player_ready);
    set_v0(ctx, player != 0 && load_u8(rdram, player + 0x63) != 0 ? 1 : 0);
}

}  // namespace game::field_control
