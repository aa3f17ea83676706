// The effect holders other code places under a combatant: the hit effect, the
// holder at a model point, the impact, the holder below a model point, and the
// shared end of every holder.
#include "game/encounter_module/module_records.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/encounter_module.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
constexpr uint32_t kHitEffect = 0x80387BB0, kAtModelPoint = 0x80387BD8, kImpact = 0x80387BEC, kBelowPoint = 0x80387C14;
constexpr uint32_t kActorState = 0x9C, kBelowPointSound = 0x13A;
constexpr uint8_t kFirstUnusedType = 6;

void store_position(uint8_t* rdram, uint32_t h, uint32_t x, uint32_t y, uint32_t z) {
    store_u32(rdram, h + holder::x, x);
    store_u32(rdram, h + holder::y, y);
    store_u32(rdram, h + holder::z, z);
}
void clear_counts(uint8_t* rdram, uint32_t h) {
    store_u8(rdram, h + holder::count_a, 0);
    store_u8(rdram, h + holder::count_b, 0);
    store_u8(rdram, h + holder::count_c, 0);
}
// The combatant's model point `point` (through its part array) into `out`.
void model_point(uint8_t* rdram, vuderu_context* ctx, uint32_t out, uint32_t ref, uint32_t c, uint32_t point) {
    call(rdram, ctx, gv::model_point_world_position, out, ref, load_u32(rdram, c + combatant::actor), point);
}
}  // namespace

// a0 combatant, a1-a3 position (float bits), argument 5 type: a hit effect's
// holder carrying the last hit's direction and the foe's turn value; types 6
// and above make nothing.
void encounter_spawn_effect(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), x = arg1(ctx), y = arg2(ctx), z = arg3(ctx);
    const uint8_t type = static_cast<uint8_t>(stack_arg(rdram, ctx, 4));
    const uint32_t own = own_side(rdram, c), foe = other_side(own);
    if (type >= kFirstUnusedType) return;
    const uint32_t h = call(rdram, ctx, gv::object_create_child, c, kHitEffect);
    if (h == 0) return;
    store_u32(rdram, h + holder::side, own);
    store_position(rdram, h, x, y, z);
    clear_counts(rdram, h);
    store_u8(rdram, h + holder::type, type);
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, h + holder::second + 4 * i, load_u32(rdram, kHitVector + 4 * i));
    store_u32(rdram, h + holder::second + 0xC, load_u32(rdram, foe + side::turn_value));
}

// a0 holder: its end, with its children.
void effect_holder_destroy(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, gv::object_destroy, arg0(ctx)); }

// a0 combatant, a1 model reference, a2 type: a holder at the combatant's model point 0x20.
void spawn_holder_at_model_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), ref = arg1(ctx), type = arg2(ctx);
    StackFrame frame(ctx, 0x18);
    const uint32_t p = frame.addr(0);
    model_point(rdram, ctx, p, ref, c, 0x20);
    const uint32_t h = call(rdram, ctx, gv::object_create_child, c, kAtModelPoint);
    if (h == 0) return;
    store_position(rdram, h, load_u32(rdram, p), load_u32(rdram, p + 4), load_u32(rdram, p + 8));
    store_u8(rdram, h + holder::type, static_cast<uint8_t>(type));
}

// a0 combatant, a1-a3 position (float bits): an impact holder; an actor in
// state 1 or 2 goes on to state 3 first, whether the holder is made or not.
void spawn_impact_holder(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), x = arg1(ctx), y = arg2(ctx), z = arg3(ctx);
    const uint32_t own = own_side(rdram, c);
    const uint32_t actor = load_u32(rdram, c + combatant::actor);
    const uint8_t state = load_u8(rdram, actor + kActorState);
    if (state == 1 || state == 2) store_u8(rdram, actor + kActorState, 3);
    const uint32_t h = call(rdram, ctx, gv::object_create_child, c, kImpact);
    if (h == 0) return;
    store_u32(rdram, h + holder::side, own);
    store_position(rdram, h, x, y, z);
    store_u8(rdram, h + holder::count_a, 0);
    store_u8(rdram, h + holder::count_b, 0);
    for (uint32_t i = 0; i < 4; ++i) store_f32(rdram, h + holder::second + 4 * i, 0.0f);
}

// a0 combatant, a1 model reference: a holder 10 below the model point on the
// combatant's facing side (0x1D mirrored, else 0x1C), after its sound; +0x7C
// marks a value +0x9A of at least an eighth of the maximum strength, +0x80
// the height of the reference's part.
void spawn_holder_below_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), ref = arg1(ctx);
    const uint32_t own = own_side(rdram, c);
    call(rdram, ctx, gv::sound_play, kBelowPointSound);
    StackFrame frame(ctx, 0x18);
    const uint32_t p = frame.addr(0);
    const uint32_t mirror = (load_u32(rdram, own + side::status) >> side::kMirrorShift) & side::kMirrorMask;
    model_point(rdram, ctx, p, ref, c, mirror == 3 ? 0x1D : 0x1C);
    const uint32_t h = call(rdram, ctx, gv::object_create_child, c, kBelowPoint);
    if (h == 0) return;
    store_u32(rdram, h + holder::x, load_u32(rdram, p));
    store_f32(rdram, h + holder::y, static_cast<float>(static_cast<double>(load_f32(rdram, p + 4)) - 10.0));
    store_u32(rdram, h + holder::z, load_u32(rdram, p + 8));
    store_u8(rdram, h + holder::type, 0);
    clear_counts(rdram, h);
    const int32_t eighth = load_s16(rdram, own + side::strength_max) / 8;
    store_u8(rdram, h + holder::second, static_cast<int32_t>(load_u16(rdram, own + side::value_9a)) >= eighth ? 1 : 0);
    const uint32_t part_state = load_u32(rdram, load_u32(rdram, ref) + combatant::part_state);
    store_u32(rdram, h + holder::second + 4, load_u32(rdram, part_state + 8));
}

}  // namespace game::encounter_module
