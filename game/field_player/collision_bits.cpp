// The three routines that change the player's collision mask (low 16 bits only)
// and rebuild its probe points.
#include "game/field_player/player_field.h"
#include "game/support/routine.h"
#include "game/vram/field_control.h"
#include "game/vram/field_player.h"

namespace game::field_player {
namespace {

enum class MaskChange { set, add, clear };

// The player object's mask changed by the low 16 bits of a0, then its probes built.
void change_mask(uint8_t* rdram, vuderu_context* ctx, MaskChange how, const char* name, uint32_t vram) {
    const uint32_t bits = arg0(ctx) & 0xFFFF;
    const uint32_t player = player_object(rdram, name, vram);
    if (player == 0) return;
    const uint32_t old = load_u32(rdram, player + obj::mask);
    const uint32_t mask = how == MaskChange::set ? bits : how == MaskChange::add ? old | bits : old & ~bits;
    store_u32(rdram, player + obj::mask, mask);
    call(rdram, ctx, field_control::vram::object_build_collision_probes, player, 0);
}

}  // namespace

void player_collision_bits_set(uint8_t* rdram, vuderu_context* ctx) {
    change_mask(rdram, ctx, MaskChange::set, "player_collision_bits_set", vram::player_collision_bits_set);
}

void player_collision_bits_add(uint8_t* rdram, vuderu_context* ctx) {
    change_mask(rdram, ctx, MaskChange::add, "player_collision_bits_add", vram::player_collision_bits_add);
}

void player_collision_bits_clear(uint8_t* rdram, vuderu_context* ctx) {
    change_mask(rdram, ctx, MaskChange::clear, "player_collision_bits_clear", vram::player_collision_bits_clear);
}

}  // namespace game::field_player
