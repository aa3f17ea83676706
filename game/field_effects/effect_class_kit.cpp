// The effect classes' shared steps (effect_class_kit.h).
#include "game/field_effects/effect_class_kit.h"

#include "game/core/core_vram.h"
#include "game/field_effects/effect_forms.h"
#include "game/field_effects/effect_object.h"
#include "game/field_effects/field_effects_vram.h"
#include "game/kernel/kernel_vram.h"
#include "game/state/state_vram.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"

namespace game::field_effects {

namespace fv = field_effects::vram;

bool effect_parts_made(uint8_t* rdram, vuderu_context* ctx, uint32_t effect) {
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(), 0);
    return (call(rdram, ctx, fv::effect_create_parts, effect, frame.addr()) & 0xFF) == 0;
}

uint8_t effect_part_count(uint8_t* rdram, uint32_t effect) { return load_u8(rdram, effect + effect::part_count); }

uint32_t effect_part_state(uint8_t* rdram, uint32_t table, uint32_t i, uint32_t routine) {
    const uint32_t part = gathered_part(rdram, table, i);
    if (!present_or_skip(part, "effect class step", routine, "a gathered part", kernel::part::size)) return 0;
    const uint32_t state = compact_state(rdram, part);
    return present_or_skip(state, "effect class step", routine, "a part state", kernel::part::compact_size) ? state : 0;
}

int32_t random_below(uint8_t* rdram, vuderu_context* ctx, uint32_t n) {
    return static_cast<int32_t>(call(rdram, ctx, game::vram::random_number, n));
}

float angle_sine(uint8_t* rdram, vuderu_context* ctx, int32_t angle) {
    call(rdram, ctx, game::vram::angle_sin, static_cast<uint32_t>(angle));
    return ctx->f0.fl;
}

float angle_cosine(uint8_t* rdram, vuderu_context* ctx, int32_t angle) {
    call(rdram, ctx, game::vram::angle_cos, static_cast<uint32_t>(angle));
    return ctx->f0.fl;
}

void effect_colours_at(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t state, float t) {
    call(rdram, ctx, fv::effect_colour1_set_part, effect, state, f32_bits(t));
    call(rdram, ctx, fv::effect_colour2_set_part, effect, state, f32_bits(t));
}

void part_scale_set(uint8_t* rdram, uint32_t state, float s) {
    for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, state + part_state::scale + 4 * k, s);
}

void part_position_set(uint8_t* rdram, uint32_t state, uint32_t from) {
    if (from == 0) return;
    for (uint32_t k = 0; k < 3; ++k) store_u32(rdram, state + part_state::x + 4 * k, load_u32(rdram, from + 4 * k));
}

uint32_t effect_spawner(uint8_t* rdram, uint32_t effect) { return load_u32(rdram, effect + kernel::obj::parent); }

uint32_t spawner_parent(uint8_t* rdram, uint32_t effect) {
    const uint32_t spawner = effect_spawner(rdram, effect);
    return present_or_skip(spawner, "effect class", load_u32(rdram, effect + kernel::obj::state), "a spawner", 0x10)
               ? load_u32(rdram, spawner + kernel::obj::parent)
               : 0;
}

uint32_t spawner_centre(uint8_t* rdram, uint32_t effect) {
    const uint32_t spawner = effect_spawner(rdram, effect);
    return present_or_skip(spawner, "effect class", load_u32(rdram, effect + kernel::obj::state), "a spawner", 0x78)
               ? spawner + effect::centre
               : 0;
}

bool spawner_asks_end(uint8_t* rdram, uint32_t effect) {
    const uint32_t spawner = effect_spawner(rdram, effect);
    return present_or_skip(spawner, "effect class", load_u32(rdram, effect + kernel::obj::state), "a spawner", 0x50) &&
           (load_u16(rdram, spawner + effect::ended) & effect::kEndRequest) != 0;
}

void effect_end_now(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t table) {
    call(rdram, ctx, fv::effect_parts_destroy, effect, table);
    call(rdram, ctx, game::vram::object_set_state, effect, fv::object_destroy_counted);
}

void effect_cycle_end(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t table) {
    const uint16_t old = load_u16(rdram, effect + effect::age);
    store_u16(rdram, effect + effect::age, static_cast<uint16_t>(old + 1));
    if (load_u16(rdram, effect + effect::duration) < old) store_u16(rdram, effect + effect::age, 0);
    if (spawner_asks_end(rdram, effect)) effect_end_now(rdram, ctx, effect, table);
}

void part_roll_step(uint8_t* rdram, uint32_t state, int32_t i, int32_t n) {
    const double turn = (static_cast<double>(i - n / 2) - 0.5) * 4096.0 + load_s16(rdram, state + part_state::roll);
    store_u16(rdram, state + part_state::roll, static_cast<uint16_t>(mips::trunc_w(turn) & 0x1FFF));
}

void effect_one_part_init(uint8_t* rdram, vuderu_context* ctx, uint32_t next) {
    const uint32_t effect = arg0(ctx);
    store_u8(rdram, effect + effect::part_count, 1);
    if (effect_parts_made(rdram, ctx, effect)) call(rdram, ctx, game::vram::object_set_state, effect, next);
}

}  // namespace game::field_effects
