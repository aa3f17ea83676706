// The hit handling of code file 57's first part: the projectile code of a
// move, the hit-reaction object and a projectile's hit on the foe.
#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/encounter_actions.h"
#include "game/vram/kernel.h"

namespace game::encounter_actions {

namespace {
using namespace encounter_module;  // NOLINT
namespace gv = ::game::vram;

constexpr uint32_t kHitReactionTemplate = 0x8038557C;
constexpr uint32_t kHitReaction = 0x8038CC14;  // the hit-reaction object made last
// Projectile fields (the holder layout of the projectile launch).
constexpr uint32_t kStart = 0x6C, kAim = 0x80, kFoe = 0x90;

uint32_t foe_of(uint8_t* rdram, uint32_t combatant) {
    return load_u32(rdram, combatant == load_u32(rdram, kPlayerCombatant) ? kOtherCombatant : kPlayerCombatant);
}
}  // namespace

// a0 move byte: v0 the projectile code, 1 for move 0, 2 for move 1, else 0.
void func_8035A3D8_13150A8(uint8_t*, vuderu_context* ctx) {
    const uint32_t move = arg0(ctx) & 0xFF;
    set_v0(ctx, move == 0 ? 1 : move == 1 ? 2 : 0);
}

// a0 attacker, a1 code byte: the hit-reaction object under the attacker's foe,
// kept in its word whether made or not; v0 the object or 0. Where the object
// keeps the attacker's move, flag and the code is not known: they stay unset.
void hit_reaction_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t foe = foe_of(rdram, arg0(ctx));
    const uint32_t o = call(rdram, ctx, gv::object_create_child, foe, kHitReactionTemplate);
    store_u32(rdram, kHitReaction, o);
    set_v0(ctx, o);
}

// a0 projectile: the hit vector from its start to its aim point, the quarter
// of that direction about the struck combatant's heading in the struck side's
// byte, and the struck combatant in its hit-reaction state.
void projectile_hit_foe(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    float v[3];
    for (uint32_t i = 0; i < 3; ++i) {
        v[i] = load_f32(rdram, p + kAim + 4 * i) - load_f32(rdram, p + kStart + 4 * i);
        store_f32(rdram, kHitVector + 4 * i, v[i]);
    }
    const uint32_t struck = load_u32(rdram, p + kFoe);
    if (!present_or_skip(struck, "projectile_hit_foe", vram::projectile_hit_foe, "the struck combatant")) return;
    const uint32_t root = load_u32(rdram, struck + combatant::first_part);
    const uint32_t heading = load_u16(rdram, load_u32(rdram, root + combatant::part_state) + combatant::heading);
    ctx->f12.fl = v[0];
    ctx->f14.fl = v[2];
    const uint32_t direction = call(rdram, ctx, gv::angle_atan2);
    store_u8(rdram, own_side(rdram, struck) + side::hit_quarter, static_cast<uint8_t>(((direction - heading) & 0x1FFF) >> 11));
    call(rdram, ctx, gv::object_set_state, struck, vram::hit_reaction_state);
}

}  // namespace game::encounter_actions
