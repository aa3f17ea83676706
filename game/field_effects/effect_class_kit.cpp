// The effect classes' shared steps (effect_class_kit.h).
#include "game/field_effects/effect_class_kit.h"

#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/field_effects/effect_forms.h"
#include "game/field_effects/effect_object.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"

namespace game::field_effects {

namespace fv = field_effects::vram;

// Gathers small steps that effect classes build on: sine and cosine from the game's own routines,
// which leave their result in f0, lookups that give 0 when the effect has no spawner, and the ways
// an effect finishes. effect_cycle_end keeps the age looping and passes to effect_end_now only on
// the spawner's request.
float angle_sine(uint8_t* rdram, vuderu_context* ctx, int32_t angle) {
    call(rdram, ctx, game::vram::angle_sin, static_cast<uint32_t>(angle));
    return ctx->f0.fl;
}

float angle_cosine(uint8_t* rdram, vuderu_context* ctx, int32_t angle) {
    call(rdram, ctx, game::vram::angle_cos, static_cast<uint32_t>(angle));
    return ctx->f0.fl;
}

void part_position_set(uint8_t* rdram, uint32_t state, uint32_t from) {
    // A zero source leaves the position alone, so the 0 that spawner_centre gives without a
    // spawner can be passed straight in.
    if (from == 0) return;
    for (uint32_t k = 0; k < 3; ++k) store_u32(rdram, state + part_state::x + 4 * k, load_u32(rdram, from + 4 * k));
}

uint32_t spawner_parent(uint8_t* rdram, uint32_t effect) {
    const uint32_t spawner = effect_spawner(rdram, effect);
    return spawner != 0 ? load_u32(rdram, spawner + kernel::obj::parent) : 0;
}

uint32_t spawner_centre(uint8_t* rdram, uint32_t effect) {
    const uint32_t spawner = effect_spawner(rdram, effect);
    return spawner != 0 ? spawner + effect::centre : 0;
}

bool spawner_asks_end(uint8_t* rdram, uint32_t effect) {
    return effect_end_requested(rdram, effect_spawner(rdram, effect));
}

void effect_end_now(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t table) {
    call(rdram, ctx, fv::effect_parts_destroy, effect, table);
    call(rdram, ctx, game::vram::object_set_state, effect, fv::object_destroy_counted);
}

void effect_cycle_end(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t table) {
    const uint16_t old = load_u16(rdram, effect + effect::age);
    store_u16(rdram, effect + effect::age, static_cast<uint16_t>(old + 1));
    // The test uses the age from before the increment: with a duration of 20 the age reaches 21
    // and then restarts at 0, a cycle of 22 steps.
    if (load_u16(rdram, effect + effect::duration) < old) store_u16(rdram, effect + effect::age, 0);
    if (spawner_asks_end(rdram, effect)) effect_end_now(rdram, ctx, effect, table);
}

void part_roll_step(uint8_t* rdram, uint32_t state, int32_t i, int32_t n) {
    // n / 2 is an integer division. With n = 4, parts 0 to 3 turn by -10240, -6144, -2048 and
    // 2048, which the wrap at 8192 makes quarter turns in alternating directions, added to the
    // stored roll.
    const double turn = (static_cast<double>(i - n / 2) - 0.5) * 4096.0 + load_s16(rdram, state + part_state::roll);
    store_u16(rdram, state + part_state::roll, static_cast<uint16_t>(mips::trunc_w(turn) & 0x1FFF));
}

}  // namespace game::field_effects
