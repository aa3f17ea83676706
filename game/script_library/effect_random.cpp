// The effect random numbers and the small services around the effects: seeds,
// the burst, the arc and blend formulas, the control words, the tracked sets'
// stops and the fall timer.
#include <bit>

#include "game/script_library/effect_forms.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/script_library.h"

namespace game::script_library {

using namespace fx;

// v0 the next state: state * 0x5D588B65 + 1.
void effect_random_next(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t x = load_u32(rdram, kRandomState) * kRandomMultiplier + 1;
    store_u32(rdram, kRandomState, x);
    set_v0(ctx, x);
}

// State 1, the burst centre and spread 0.
void effect_burst_reset(uint8_t* rdram, vuderu_context*) {
    store_u32(rdram, kRandomState, 1);
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, kBurstCentre + 4 * i, 0.0f);
    store_f32(rdram, kBurstSpread, 0.0f);
}

// f12 x, f14 y, a2 z, a3 spread: 50 particles around (x, z), three random units each.
void effect_burst_spawn(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl;
    const float z = std::bit_cast<float>(arg2(ctx)), spread = std::bit_cast<float>(arg3(ctx));
    store_f32(rdram, kBurstCentre, x);
    store_f32(rdram, kBurstCentre + 4, y);
    store_f32(rdram, kBurstCentre + 8, z);
    store_f32(rdram, kBurstSpread, spread);
    const uint32_t one = f32_bits(1.0f);
    for (int i = 0; i < 50; ++i) {
        const float u1 = random_unit(rdram, ctx), u2 = random_unit(rdram, ctx), u3 = random_unit(rdram, ctx);
        ctx->f12.fl = x + spread * (u1 - 0.5f);
        ctx->f14.fl = y;
        const float size = load_f32(rdram, kBurstSize) * u3;
        call_args(rdram, ctx, vram::spawn_burst_particle,
                  {arg0(ctx), arg1(ctx), f32_bits(z + spread * (u2 - 0.5f)), one, one, one, one, f32_bits(size), 90});
    }
}

// The particle of the burst: its object template is not known; nothing is made.
void spawn_burst_particle(uint8_t*, vuderu_context*) {}

// a0 frame t: f0 = v t - (g (t t)) 0.5, t and t t converted from integers.
void arc_height(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = arg0(ctx);
    const float ft = static_cast<float>(static_cast<int32_t>(t));
    const float tt = static_cast<float>(static_cast<int32_t>(t * t));
    set_f0(ctx, load_f32(rdram, kArcSpeed) * ft - load_f32(rdram, kArcGravity) * tt * 0.5f);
}

// a0[i] = a1[i] + (a2[i] - a1[i]) * a3 for nine floats.
void lerp_nine_floats(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx), from = arg1(ctx), to = arg2(ctx);
    const float t = std::bit_cast<float>(arg3(ctx));
    for (uint32_t i = 0; i < 9; ++i) {
        const float a = load_f32(rdram, from + 4 * i);
        store_f32(rdram, out + 4 * i, a + (load_f32(rdram, to + 4 * i) - a) * t);
    }
}

// f12, f14, a2: the map's x offset, z offset and scale.
void effect_map_set(uint8_t* rdram, vuderu_context* ctx) {
    store_f32(rdram, kMapOffsetX, ctx->f12.fl);
    store_f32(rdram, kMapOffsetZ, ctx->f14.fl);
    store_u32(rdram, kMapScale, arg2(ctx));
}

// a0: 108 bytes into the three transform records.
void triple_model_params_set(uint8_t* rdram, vuderu_context* ctx) {
    copy_floats(rdram, kTripleRecords, arg0(ctx), kTripleRecordBytes / 4);
}

// The fall timer: actor timer (3, 8000) and its marker.
void fall_timer_start(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::actor_timer_start, 3, 8000);
    store_u32(rdram, kFallMarker, kFallMarkerRunning);
}

void fall_timer_active(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u32(rdram, kFallMarker) == kFallMarkerRunning ? 1 : 0);
}

// a0 address of a float: k t t with t the timer's seconds (also kept in a word);
// v0 whether 5.0 seconds have passed.
void fall_timer_distance(uint8_t* rdram, vuderu_context* ctx) {
    constexpr double kMicrosecondsPerSecond = 1000000.0;
    const uint32_t out = arg0(ctx);
    call(rdram, ctx, vram::actor_timer_elapsed_us, 3, 8000);
    const uint32_t hi = v0(ctx), lo = static_cast<uint32_t>(ctx->r3);
    call(rdram, ctx, sdk::ull_to_d, hi, lo);
    const float t = static_cast<float>(ctx->f0.d / kMicrosecondsPerSecond);
    store_f32(rdram, kFallSeconds, t);
    store_f32(rdram, out, load_f32(rdram, kFallFactor) * t * t);
    call(rdram, ctx, vram::actor_timer_passed, 3, 8000, f32_bits(5.0f));
}

namespace fx {

void tracked_reset(uint8_t* rdram, vuderu_context*, const TrackedSet& s) {
    for (uint32_t i = 0; i < 32; ++i) store_u32(rdram, s.flags + 4 * i, 0);
    store_u32(rdram, s.count, 0);
}

void tracked_stop(uint8_t* rdram, vuderu_context* ctx, const TrackedSet& s) {
    const uint32_t index = arg0(ctx);
    if (index < 32 && index < load_u32(rdram, s.count)) {
        store_u32(rdram, s.flags + 4 * index, 0);
        set_v0(ctx, 1);
        return;
    }
    set_v0(ctx, 0);
}

void word_from_a0(uint8_t* rdram, vuderu_context* ctx, uint32_t word) { store_u32(rdram, word, arg0(ctx)); }
void word_to_value(uint8_t* rdram, vuderu_context*, uint32_t word, uint32_t value) { store_u32(rdram, word, value); }
void seed_reset_call(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, vram::effect_random_seed_reset); }

}  // namespace fx

}  // namespace game::script_library
