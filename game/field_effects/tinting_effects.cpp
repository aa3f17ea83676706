// Light-tinting effect classes: the rising column, the flash and the swell
// tint the ambient colour of the field lights toward C0 while they run. The
// flash's and the swell's inits are rows of effect_one_part_init. The swell
// reports itself ended to its spawner when it has grown and again when it is
// destroyed, as the game does.
#include "game/field_effects/effect_class_forms.h"
#include "game/field_effects/effect_forms.h"
#include "game/field_effects/effect_object.h"
#include "game/records/kernel_records.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::field_effects {
namespace {

constexpr uint32_t kFlashTintFactor = 0x801E35B0, kSwellGrowTint = 0x801E35C0, kSwellShrinkTint = 0x801E35C8;  // f64

// field_ambient_tint(C0 R, G, B, t) or field_ambient_tint_alpha(C0 R, G, B, byte).
void tint(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t routine, uint32_t last) {
    const uint32_t c0 = effect + effect::colour;
    call(rdram, ctx, routine, load_u8(rdram, c0), load_u8(rdram, c0 + 1), load_u8(rdram, c0 + 2), last);
}

// The tint byte from part 0's colour-1 alpha: trunc(alpha * K), low 8 bits.
void tint_by_alpha(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t table, uint32_t factor, uint32_t at) {
    const uint32_t state = effect_part_state(rdram, table, 0, "tinting effect", at);
    const uint32_t alpha = state != 0 ? load_u8(rdram, state + part_state::colour1 + 3) : 0;
    const uint32_t b = static_cast<uint32_t>(mips::trunc_w(alpha * load_f64(rdram, factor))) & 0xFF;
    tint(rdram, ctx, effect, vram::field_ambient_tint_alpha, b);
}

// Every part's three scales set to s.
void scale_parts(uint8_t* rdram, uint32_t effect, uint32_t table, float s, uint32_t at) {
    const uint32_t n = effect_part_count(rdram, effect);
    for (uint32_t i = 0; i < n; ++i)
        if (const uint32_t state = effect_part_state(rdram, table, i, "tinting effect", at)) effect_uniform_scale(rdram, state, s);
}

// (age + 1) / (duration + 1).
double progress(uint8_t* rdram, uint32_t effect) {
    const double age = load_u16(rdram, effect + effect::age), duration = load_u16(rdram, effect + effect::duration);
    return (age + 1.0) / (duration + 1.0);
}

// The swell's release on its spawner's end request: the lights reset and the
// parts released. The effect stays until its spawner removes it; its part count
// becomes 0 so that the frames until then touch no part it no longer has.
void swell_release(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t table) {
    call(rdram, ctx, vram::field_lights_reset);
    call(rdram, ctx, vram::effect_parts_destroy, effect, table);
    store_u8(rdram, effect + effect::part_count, 0);
}

void count_ended(uint8_t* rdram, uint32_t spawner) {
    if (spawner != 0) store_u16(rdram, spawner + effect::ended, static_cast<uint16_t>(load_u16(rdram, spawner + effect::ended) + 1));
}

// old = age, age = old + 1: old.
uint32_t age_step(uint8_t* rdram, uint32_t effect) {
    const uint32_t old = load_u16(rdram, effect + effect::age);
    store_u16(rdram, effect + effect::age, static_cast<uint16_t>(old + 1));
    return old;
}

}  // namespace

void effect_rising_column_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    const uint32_t n = effect_part_count(rdram, effect);
    for (uint32_t i = 0; i < n; ++i)
        if (const uint32_t part = gathered_part(rdram, table, i); in_rdram(part, 0x34)) store_u8(rdram, part + kPartVisible, 0);
    call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_rising_column_step);
}

void effect_rising_column_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    const int32_t n = static_cast<int32_t>(effect_part_count(rdram, effect));
    const int32_t a = load_u16(rdram, effect + effect::age), d = load_u16(rdram, effect + effect::duration);
    const double w = a < 5 ? a / 5.0 : a < d - 5 ? 1.0 : (d - a) / 5.0;
    tint(rdram, ctx, effect, vram::field_ambient_tint, f32_bits(static_cast<float>(w)));
    const bool closing = a > d - 3 * n;
    for (int32_t i = 0; i < n; ++i) {
        if (3 * i > a) continue;
        const uint32_t part = gathered_part(rdram, table, static_cast<uint32_t>(i));
        const uint32_t state = effect_part_state(rdram, table, static_cast<uint32_t>(i), "effect_rising_column_step",
                                                 vram::effect_rising_column_step);
        if (state == 0) continue;
        if (closing && load_u8(rdram, part + kPartVisible) == 0) continue;
        store_u8(rdram, part + kPartVisible, 1);
        const int32_t m = (a - 3 * i) % (3 * n);
        const float f = static_cast<float>((m + 1.0) / (3 * n + 1.0));
        if (m != 0) {
            store_f32(rdram, state + part_state::y, static_cast<float>(load_f32(rdram, state + part_state::y) + 20.0 / (3.0 * n)));
        } else {
            store_f32(rdram, state + part_state::y, load_f32(rdram, effect + effect::centre + 4));
            if (closing) store_u8(rdram, part + kPartVisible, 0);
        }
        effect_colours_at(rdram, ctx, effect, state, f);
    }
    // One run earlier than the common end; the lights are not reset.
    const uint32_t old = age_step(rdram, effect);
    if (old >= static_cast<uint32_t>(d) || effect_end_requested(rdram, effect_spawner(rdram, effect))) {
        call(rdram, ctx, vram::effect_parts_destroy, effect, table);
        call(rdram, ctx, game::vram::object_set_state, effect, vram::object_destroy_counted);
    }
}

void effect_flash_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    call(rdram, ctx, vram::effect_colour_step, effect, table);
    scale_parts(rdram, effect, table, static_cast<float>(progress(rdram, effect) * load_f32(rdram, effect + effect::size)),
                vram::effect_flash_step);
    tint_by_alpha(rdram, ctx, effect, table, kFlashTintFactor, vram::effect_flash_step);
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect), vram::field_lights_reset);
}

void effect_swell_grow(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    const float t = static_cast<float>(progress(rdram, effect));
    scale_parts(rdram, effect, table, load_f32(rdram, effect + effect::size) * t, vram::effect_swell_grow);
    tint(rdram, ctx, effect, vram::field_ambient_tint, f32_bits(static_cast<float>(t * load_f64(rdram, kSwellGrowTint))));
    const uint32_t spawner = effect_spawner(rdram, effect);
    if (effect_end_requested(rdram, spawner)) {
        count_ended(rdram, spawner);
        swell_release(rdram, ctx, effect, table);
        return;
    }
    if (load_u16(rdram, effect + effect::duration) < age_step(rdram, effect)) {
        store_u16(rdram, effect + effect::age, 0);
        count_ended(rdram, spawner);  // reported ended now, although it goes on
        call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_swell_hold);
    }
}

void effect_swell_hold(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (effect_end_requested(rdram, effect_spawner(rdram, effect))) {
        swell_release(rdram, ctx, effect, table);
        return;
    }
    if (2u * load_u16(rdram, effect + effect::duration) < age_step(rdram, effect)) {
        store_u16(rdram, effect + effect::age, 0);
        call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_swell_shrink);
    }
}

void effect_swell_shrink(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    const float s = static_cast<float>(1.0 - progress(rdram, effect));
    call(rdram, ctx, vram::effect_colour_step, effect, table);
    scale_parts(rdram, effect, table, static_cast<float>(load_f32(rdram, effect + effect::size) * static_cast<double>(s)),
                vram::effect_swell_shrink);
    tint_by_alpha(rdram, ctx, effect, table, kSwellShrinkTint, vram::effect_swell_shrink);
    // Counted for the spawner a second time by object_destroy_counted.
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect), vram::field_lights_reset);
}

}  // namespace game::field_effects
