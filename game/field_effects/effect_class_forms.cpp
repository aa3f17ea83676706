// The effect classes' shared start and helpers, and the forms of their twin
// init and step routines: the one-part inits, the random-position inits, the
// spray's two inits, the rising sparkles' two steps and the scaling steps.
#include "game/field_effects/effect_class_forms.h"

#include "game/field_effects/effect_forms.h"
#include "game/field_effects/effect_object.h"
#include "game/records/kernel_records.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::field_effects {

// The counter byte lives in a guest stack frame because the called routine needs an rdram address;
// the frame must last through the call. Only the low byte of the result counts, and 0 there means
// success, so the test turns it into true. Callers must return at once on false, without
// installing a next state.
bool effect_parts_made(uint8_t* rdram, vuderu_context* ctx, uint32_t effect) {
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(), 0);
    return (call(rdram, ctx, vram::effect_create_parts, effect, frame.addr()) & 0xFF) == 0;
}

int32_t random_draw(uint8_t* rdram, vuderu_context* ctx, uint32_t n) {
    // Signed on purpose: callers subtract from the draw, and an unsigned 50 - 100 would wrap to a
    // huge number instead of giving -50.
    return static_cast<int32_t>(call(rdram, ctx, game::vram::random_number, n));
}

// Checks the part before reading its state pointer, then the state itself, so a non-zero result
// has passed both checks.
uint32_t effect_part_state(uint8_t* rdram, uint32_t table, uint32_t i, const char* routine, uint32_t at) {
    const uint32_t part = gathered_part(rdram, table, i);
    if (!present_or_skip(part, routine, at, "a part", 0x34)) return 0;
    const uint32_t state = compact_state(rdram, part);
    return present_or_skip(state, routine, at, "a part state", 0x50) ? state : 0;
}

// Held in one byte, so at most 255 parts.
uint32_t effect_part_count(uint8_t* rdram, uint32_t effect) { return load_u8(rdram, effect + effect::part_count); }

void effect_uniform_scale(uint8_t* rdram, uint32_t state, float s) {
    for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, state + part_state::scale + 4 * k, s);
}

void effect_colours_at(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t state, float t) {
    // The weight travels as the raw bits of a float, not as a converted integer.
    call(rdram, ctx, vram::effect_colour1_set_part, effect, state, f32_bits(t));
    call(rdram, ctx, vram::effect_colour2_set_part, effect, state, f32_bits(t));
}

uint32_t effect_spawner(uint8_t* rdram, uint32_t effect) {
    // The report names the address in the effect's state field, since this helper serves several
    // routines and has no fixed one of its own.
    const uint32_t spawner = load_u32(rdram, effect + kernel::obj::parent);
    return present_or_skip(spawner, "effect step", load_u32(rdram, effect + kernel::obj::state), "a spawner", 0x50)
               ? spawner
               : 0;
}

bool effect_end_requested(uint8_t* rdram, uint32_t object) {
    // Testing for 0 first lets callers pass on effect_spawner's result unchecked.
    return object != 0 && (load_u16(rdram, object + effect::ended) & effect::kEndRequest) != 0;
}

void effect_one_part_init(uint8_t* rdram, vuderu_context* ctx, OnePartInit p) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    // Must come before the parts are made, so that the count is already 1 when effect_create_parts
    // runs.
    store_u8(rdram, effect + effect::part_count, 1);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    // Part 0 is looked up only when there is something to change on it. If it is missing, just the
    // turn and the scale are skipped; the tint and the next state still follow.
    if (p.turn != PartTurn::none || p.scale != 0) {
        const uint32_t state = effect_part_state(rdram, table, 0, "one-part effect init", load_u32(rdram, effect + kernel::obj::state));
        if (state != 0) {
            if (p.turn == PartTurn::flat) store_u16(rdram, state + part_state::angles, 2048);
            if (p.turn == PartTurn::heading)
                store_u16(rdram, state + part_state::angles + 2, load_u16(rdram, effect + effect::heading));
            // With a z scale of 2.0 and a stored factor of 1.5, all three scales become 3.0; the
            // old x and y scales are lost.
            if (p.scale != 0)
                effect_uniform_scale(rdram, state,
                                     static_cast<float>(load_f32(rdram, state + part_state::scale + 8) * load_f64(rdram, p.scale)));
        }
    }
    if (p.tint != 0.0f)
        call(rdram, ctx, vram::field_ambient_tint, load_u8(rdram, effect + effect::colour),
             load_u8(rdram, effect + effect::colour + 1), load_u8(rdram, effect + effect::colour + 2), f32_bits(p.tint));
    call(rdram, ctx, game::vram::object_set_state, effect, p.next);
}

void effect_random_parts_init(uint8_t* rdram, vuderu_context* ctx, uint32_t next) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    const uint32_t n = effect_part_count(rdram, effect);
    // A missing part is passed over and the rest still get their positions. The address of `next`
    // also serves as the routine named in the report.
    for (uint32_t i = 0; i < n; ++i)
        if (const uint32_t state = effect_part_state(rdram, table, i, "random-position init", next); state != 0)
            call(rdram, ctx, vram::effect_random_position, effect, state);
    call(rdram, ctx, game::vram::object_set_state, effect, next);
}

// Moves each part from where it was made along the spawner's direction, with random jitter. The
// direction is scaled to unit length first, so its magnitude has no effect on the distance.
void effect_spray_init_form(uint8_t* rdram, vuderu_context* ctx, SprayConstants k) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    // The spawner's direction: x, y at +0x7C, +0x80 and z at +0xA0, whatever the spawner stores there.
    const uint32_t spawner = effect_spawner(rdram, effect);
    // With no spawner the direction is zero, which leads to the fallback length below and leaves
    // the jitter alone to move the parts.
    const float dx = spawner != 0 ? load_f32(rdram, spawner + 0x7C) : 0.0f;
    const float dy = spawner != 0 ? load_f32(rdram, spawner + 0x80) : 0.0f;
    const float dz = spawner != 0 ? load_f32(rdram, spawner + 0xA0) : 0.0f;
    // float_sqrt takes its argument in f12 and returns in f0, so both are handled by hand around
    // the call.
    ctx->f12.fl = dz * dz + (dy * dy + dx * dx);
    call(rdram, ctx, game::vram::float_sqrt);
    float len = ctx->f0.fl;
    // Replaces a zero length before the division that follows.
    if (len <= 0.0f) len = load_f32(rdram, k.fallback_length);
    const float u[3] = {dx / len, dy / len, dz / len};
    const double base = load_f64(rdram, k.base_speed), spread = load_f64(rdram, k.spread);
    const uint32_t n = effect_part_count(rdram, effect);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t state = effect_part_state(rdram, table, i, "effect_spray_init", load_u32(rdram, effect + kernel::obj::state));
        // One speed per part, the base plus 0.00 to 0.99, shared by its three axes.
        const double v = random_draw(rdram, ctx, 100) / 100.0 + base;
        for (uint32_t c = 0; c < 3; ++c) {
            // Each axis draws its own jitter from -100 to 99, divided by the spread. If the spread
            // were 200, a draw of 150 would give 0.25; with u = 0.6 and v = 2.0 the part would
            // move by 1.7. The draws are made even when the state is missing, so the later parts
            // still get the same random numbers.
            const double off = ((random_draw(rdram, ctx, 200) - 100) / spread + u[c]) * v;
            if (state != 0)
                store_f32(rdram, state + part_state::x + 4 * c, static_cast<float>(load_f32(rdram, state + part_state::x + 4 * c) + off));
        }
    }
    call(rdram, ctx, game::vram::object_set_state, effect, vram::effect_spray_step);
}

void effect_sparkle_cycle_step(uint8_t* rdram, vuderu_context* ctx, SparkleCycle c) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    const uint32_t n = effect_part_count(rdram, effect), age = load_u16(rdram, effect + effect::age);
    const double threshold = load_f64(rdram, c.threshold), size = load_f32(rdram, effect + effect::size);
    const uint32_t at = load_u32(rdram, effect + kernel::obj::state);
    for_each_part_state(rdram, effect, table, "sparkle step", at, [&](uint32_t i, uint32_t state) {
        // Adding the index staggers the parts through the cycle; the period must not be 0. With
        // period 8, age 6 and i = 3 the phase is 1 and f is 0.125.
        const uint32_t phase = (age + i) % c.period;
        const float f = static_cast<float>(static_cast<double>(phase) / c.period);
        // Respawning comes before the rise, so a part that has just been moved also climbs by 0.5
        // in this frame.
        if (f < threshold) call(rdram, ctx, vram::effect_random_position, effect, state);
        store_f32(rdram, state + part_state::y, static_cast<float>(load_f32(rdram, state + part_state::y) + 0.5));
        const uint32_t roll = state + part_state::angles + 4;
        // The casts keep the difference signed for the lower half of the parts. With n = 4 the
        // factors are -2.5, -1.5, -0.5 and 0.5, so the two ends roll in opposite directions and no
        // factor is 0.
        const double turn = ((static_cast<int32_t>(i) - static_cast<int32_t>(n / 2)) - 0.5) * c.spin;
        store_u16(rdram, roll, static_cast<uint16_t>(mips::trunc_w(load_s16(rdram, roll) + turn) & 0x1FFF));
        effect_colours_at(rdram, ctx, effect, state, f);
        // Full size at phase 0, down to size / period at the last phase, and then full again.
        effect_uniform_scale(rdram, state, static_cast<float>((1.0 - f) * size));
    });
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

void effect_scale_step_form(uint8_t* rdram, vuderu_context* ctx, ScaleStep s) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    uint32_t alpha = 0;
    // The faded alpha depends only on the effect's age, so it is worked out once and shared by the
    // parts. At age 4 of duration 9 the weight is 0.5.
    if (s.fade) {
        const double age = load_u16(rdram, effect + effect::age), duration = load_u16(rdram, effect + effect::duration);
        const float t = static_cast<float>((age + 1.0) / (duration + 1.0));
        alpha = call(rdram, ctx, vram::byte_lerp, load_u8(rdram, effect + effect::colour + 3),
                     load_u8(rdram, effect + effect::colour + 7), f32_bits(t));
    } else {
        call(rdram, ctx, vram::effect_colour_step, effect, table);
    }
    const double factor = load_f64(rdram, s.factor);
    const uint32_t at = load_u32(rdram, effect + kernel::obj::state);
    for_each_part_state(rdram, effect, table, "scale step", at, [&](uint32_t, uint32_t state) {
        if (s.fade) {
            // Bytes 4 to 6 of the effect's colours are the second colour's RGB, and byte 7 is the
            // alpha that the fade ends on.
            for (uint32_t k = 0; k < 3; ++k)
                store_u8(rdram, state + part_state::colour1 + k, load_u8(rdram, effect + effect::colour + 4 + k));
            store_u8(rdram, state + part_state::colour1 + 3, static_cast<uint8_t>(alpha));
        }
        // Reads back last frame's z scale, so the factor compounds: 0.5 takes a scale of 1.0 to
        // 0.5 and then to 0.25.
        effect_uniform_scale(rdram, state, static_cast<float>(load_f32(rdram, state + part_state::scale + 8) * factor));
    });
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

}  // namespace game::field_effects
