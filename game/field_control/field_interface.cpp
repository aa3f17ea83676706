// The least of code file 9's field interface that the main segment's listed
// objects and passages need, until the field code itself is written: the field
// modes, the pending field event code and the field event word at their game
// state addresses, the radius and ready tests of the player. The player's own
// action handling is not written yet: a requested action is accepted and
// counts as carried out at once (the player reads as idle), and the player's
// collision mask is neither saved nor set.
#include <bit>

#include "game/state/game_state.h"
#include "game/support/routine.h"

namespace game::field_control {

namespace {
constexpr uint32_t kFieldMode = 0x801BBD7E, kFieldSubMode = 0x801BBD80;  // u16
constexpr uint32_t kEventCode = 0x801BBD94;                              // u16
constexpr uint32_t kEventWord = 0x801BBD98;                              // word
}  // namespace

// a0 action code, a1 parameter record (or 0): v0 1, accepted.
void player_request_action(uint8_t*, vuderu_context* ctx) { set_v0(ctx, 1); }

// v0 the pending action: 0, the player is idle.
void player_action_get(uint8_t*, vuderu_context* ctx) { set_v0(ctx, 0); }

void field_mode_set(uint8_t* rdram, vuderu_context* ctx) { store_u16(rdram, kFieldMode, static_cast<uint16_t>(arg0(ctx))); }
void field_submode_set(uint8_t* rdram, vuderu_context* ctx) {
    store_u16(rdram, kFieldSubMode, static_cast<uint16_t>(arg0(ctx)));
}

// v0 the pending field event code, which is cleared.
void field_event_code_take(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u16(rdram, kEventCode));
    store_u16(rdram, kEventCode, 0);
}
void field_event_code_clear(uint8_t* rdram, vuderu_context*) { store_u16(rdram, kEventCode, 0); }

void field_event_word_set(uint8_t* rdram, vuderu_context* ctx) { store_u32(rdram, kEventWord, arg0(ctx)); }
void field_event_word_get(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u32(rdram, kEventWord)); }

// v0 the saved mask: none is kept yet (0).
void player_collision_mask_save(uint8_t*, vuderu_context* ctx) { set_v0(ctx, 0); }
void player_collision_mask_set(uint8_t*, vuderu_context*) {}

// f12 x, f14 z, a2 radius (bits): v0 1 when the player's root position lies
// within the radius of (x, z) in the x-z plane; 0 without a player.
void player_within_radius(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, z = ctx->f14.fl, r = std::bit_cast<float>(arg2(ctx));
    const uint32_t root = load_u32(rdram, gs::at(gs::player_root_part));
    const uint32_t state = root != 0 ? load_u32(rdram, root + 0x2C) : 0;
    if (state == 0) return set_v0(ctx, 0);
    const float dx = load_f32(rdram, state + 4) - x, dz = load_f32(rdram, state + 0xC) - z;
    set_v0(ctx, dx * dx + dz * dz <= r * r ? 1 : 0);
}

// v0 1 when the player's object and root part exist.
void player_ready(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u32(rdram, gs::at(gs::player_object)) != 0 && load_u32(rdram, gs::at(gs::player_root_part)) != 0);
}

}  // namespace game::field_control
