// The recurring module routines' bodies (module_forms.h).
#include "game/scene_steps/module_forms.h"

#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/step_forms.h"
#include "game/scene_steps/step_services.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::steps {

namespace sv = ::game::step_services;

// The first two arguments are floats and arrive in f12 and f14; the others come as integer words
// and are stored as raw bits. The word at +0xC is not written. Counter 0 with enabled 1 makes the
// next emitter_tick spawn at once.
void emitter_set_point(uint8_t* rdram, vuderu_context* ctx, Emitter e) {
    store_f32(rdram, e.point, ctx->f12.fl);
    store_f32(rdram, e.point + 4, ctx->f14.fl);
    store_u32(rdram, e.point + 8, arg2(ctx));
    store_u32(rdram, e.point + 0x10, arg3(ctx));
    store_u32(rdram, e.point + 0x14, stack_arg(rdram, ctx, 4));
    store_u32(rdram, e.point + 0x18, stack_arg(rdram, ctx, 5));
    store_u32(rdram, e.counter, 0);
    store_u32(rdram, e.enabled, 1);
}

void emitter_tick(uint8_t* rdram, vuderu_context* ctx, Emitter e) {
    if (load_u32(rdram, e.enabled) != 0 && load_u32(rdram, e.counter) == 0) {
        const uint32_t parameter = load_u32(rdram, e.parameter);
        // The two float arguments travel in f12 and f14, outside the integer list given to
        // call_args, so they must be loaded before the call.
        ctx->f12.fl = load_f32(rdram, e.point);
        ctx->f14.fl = load_f32(rdram, e.point + 4);
        call_args(rdram, ctx, sv::lib::spawn_point_effect,
                  {arg0(ctx), arg1(ctx), load_u32(rdram, e.point + 8), parameter, parameter, 36});
    }
    // The counter runs even while the emitter is disabled. It takes the values 0 to 150, so an
    // enabled emitter spawns once in 151 ticks. Enabled at 100, it needs 51 ticks to return to 0
    // and spawns on the one after.
    const uint32_t counter = load_u32(rdram, e.counter) + 1;
    store_u32(rdram, e.counter, counter > 150 ? 0 : counter);
}

// Any nonzero argument enables. The counter is left alone, so unlike emitter_set_point this does
// not bring the next spawn forward.
void emitter_enable(uint8_t* rdram, vuderu_context* ctx, Emitter e) { store_u32(rdram, e.enabled, arg0(ctx)); }

void light_sweep(uint8_t* rdram, vuderu_context* ctx, LightSweep s) {
    if (s.white_first) call(rdram, ctx, sv::scene_light_colour_set, 0, 255, 255, 255);
    // Takes the low byte of the big-endian word as signed. The cycle below keeps the word between
    // 16 and 108, where the byte equals the whole value.
    const int32_t b = static_cast<int8_t>(load_u8(rdram, s.word + 3));
    const uint32_t d = static_cast<uint32_t>(b);
    call(rdram, ctx, sv::scene_light_direction_set, 0, s.on_y ? 0 : d, s.on_y ? d : 0, 0);
    // Stepped after use, so the light shows the old value: 104, 108, then 16, since 108 + 4
    // reaches 112.
    const int32_t w = static_cast<int32_t>(load_u32(rdram, s.word)) + 4;
    store_u32(rdram, s.word, static_cast<uint32_t>(w >= 112 ? 16 : w));
}

// The next pulse_tick then starts at the base level in phase 0.
void pulse_reset(uint8_t* rdram, vuderu_context*, Pulse p) {
    store_u32(rdram, p.counter, 0);
    store_u32(rdram, p.phase, 0);
}

void pulse_tick(uint8_t* rdram, vuderu_context* ctx, Pulse p) {
    const uint32_t counter = load_u32(rdram, p.counter), phase = load_u32(rdram, p.phase);
    const float u = static_cast<float>(counter) / 30.0f;
    // Phase 0 climbs from base by rate; the other phase falls from 255 to 127, passing 191 at
    // counter 15. The counter runs from 0 to 30 inclusive, so u does reach 1 and each phase lasts
    // 31 ticks.
    const float v = phase == 0 ? p.rate * u + p.base : -128.0f * u + 255.0f;
    const int32_t level = mips::trunc_w(v);
    for (uint32_t k = 0; k < 3; ++k) {
        uint32_t at = 0;
        // A part that cannot be reached loses its write, but the counter, the phase and the
        // returned level go on as usual.
        if (reach(rdram, driver_part(shapes::kActor3Pair, p.part, 0x30, 0x48 + k, Width::u8), at))
            store_u8(rdram, at, static_cast<uint8_t>(level));
    }
    const uint32_t next = counter + 1;
    store_u32(rdram, p.counter, next >= 31 ? 0 : next);
    if (next >= 31) store_u32(rdram, p.phase, (phase + 1) & 1);
    set_v0(ctx, static_cast<uint32_t>(level));
}

void mirrored_pulse(uint8_t* rdram, vuderu_context* ctx, MirroredPulse p) { mirrored_pulse_and(rdram, ctx, p, nullptr); }

void mirrored_pulse_and(uint8_t* rdram, vuderu_context* ctx, MirroredPulse p, PulseAlso also) {
    const int32_t direction = static_cast<int32_t>(load_u32(rdram, p.direction));
    const int32_t counter = static_cast<int32_t>(load_u32(rdram, p.counter));
    // With a period of 30, v runs 0 to 29 while direction is set and 29 to 0 while it is clear, so
    // each end value is shown twice in a row and the fraction stops at 29/30. The period must not
    // be 0, as it divides here and in the wrap below.
    const int32_t v = direction != 0 ? counter : p.period - 1 - counter;
    const float f = static_cast<float>(v) / static_cast<float>(p.period);
    ramp_values(rdram, ctx, p.to, f);
    if (also != nullptr) also(rdram, ctx, f);
    const int32_t next = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1);
    if (next >= p.period) store_u32(rdram, p.direction, direction == 0 ? 1 : 0);
    store_u32(rdram, p.counter, static_cast<uint32_t>(next % p.period));
}

void act(uint8_t* rdram, vuderu_context* ctx, const DirectionPulse& p) {
    const int32_t counter = load_s32(rdram, p.counter);
    const uint32_t direction = load_u32(rdram, p.direction);
    const float t = static_cast<float>(counter) / 30.0f;
    // The time always runs upward, in both directions, unlike in mirrored_pulse; the falling
    // recipe must itself describe the descent. The divisor stays 30 whatever the limit: a limit of
    // 30 ends at 29/30, one of 31 reaches 1.
    const PulseRecipe& r = direction != 0 ? p.rising : p.falling;
    for (unsigned i = 0; i < r.n; ++i) ramp_values(rdram, ctx, r.to[i], t);
    const int32_t next = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
    if (next >= p.limit) {
        store_u32(rdram, p.direction, direction == 0 ? 1 : 0);
        store_u32(rdram, p.counter, 0);
    } else {
        store_u32(rdram, p.counter, static_cast<uint32_t>(next));
    }
}

void direction_pulse(uint8_t* rdram, vuderu_context* ctx, DirectionPulse p) { act(rdram, ctx, p); }

void column_move(uint8_t* rdram, vuderu_context* ctx, Column c) {
    for (uint32_t k = c.first; k <= c.last; ++k) {
        uint32_t at = 0;
        // A missing part is passed over and the rest of the column still moves.
        if (!reach(rdram, driver_part(shapes::kActor3Pair, k, 0x30, 0x08), at)) continue;
        float y = load_f32(rdram, at);
        const int32_t whole = mips::trunc_w(y);
        // Tested on the truncated height before the step: 1169.9 still counts as 1169 and moves to
        // 1170.9, then wraps on the next call. After a wrap the step is still added, so the part
        // lands one unit past the wrap value.
        if (c.rising ? whole >= 1170 : whole < -1169) y = load_f32(rdram, c.wrap);
        store_f32(rdram, at, c.rising ? y + 1.0f : y - 1.0f);
    }
    // A negative v0 leaves the return register as it was.
    if (c.v0 >= 0) set_v0(ctx, static_cast<uint32_t>(c.v0));
}

void frame_cycler(uint8_t* rdram, vuderu_context* ctx, FrameCycler c) {
    const uint32_t counter = c.entry.index;
    uint32_t field = 0;
    // The entry is looked up with the counter's present value, before the step. If the field
    // cannot be reached the call is skipped, yet the counter still advances.
    if (reach(rdram, c.entry_field, field))
        call(rdram, ctx, sv::kind_entry_address, load_u32(rdram, c.owner), field, static_cast<uint32_t>(c.kind), value(rdram, c.entry));
    const int32_t n = load_s32(rdram, counter);
    int32_t next = 0;
    if (c.backwards) {
        const int32_t m = static_cast<int32_t>(static_cast<uint32_t>(n) - 1u);  // the game's 32-bit subtraction
        // Backwards, 0 goes to -1 and becomes 7; forwards, 7 goes to 8 and becomes 0.
        next = m < 0 ? 7 : m;
    } else next = static_cast<int32_t>(static_cast<uint32_t>(n) + 1u) % 8;
    store_u32(rdram, counter, static_cast<uint32_t>(next));
}

void empty_routine(uint8_t*, vuderu_context*) {}

}  // namespace game::steps
