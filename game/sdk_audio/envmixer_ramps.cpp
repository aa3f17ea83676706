// The numbers behind the envelope mixer's exponential volume ramps: the rate
// per 8 samples that takes one volume to another, the volume part-way along a
// ramp, and the double-precision frexp and ldexp they use.
#include <cmath>

#include "game/sdk_audio/audio_records.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"

namespace game {

namespace {
double call_ldexp(uint8_t* rdram, vuderu_context* ctx, double x, int32_t p) {
    ctx->f12.d = x;
    ctx->r6 = sext(static_cast<uint32_t>(p));
    call(rdram, ctx, vram::float_ldexp);
    return ctx->f0.d;
}
}  // namespace

// f12 double x, a2 address of an s32 exponent: f0 the mantissa in [0.5, 1).
void float_frexp(uint8_t* rdram, vuderu_context* ctx) {
    const double x = ctx->f12.d;
    const uint32_t ep = arg2(ctx);
    int32_t e = 0;
    store_u32(rdram, ep, 0);
    if (x == 0.0) return void(ctx->f0.d = x);
    double y = std::fabs(x);
    // Halving an infinity never brings it below 1: the loop would never end.
    if (std::isinf(y)) [[unlikely]]
        game_fatal("%s: the mantissa of an infinity never falls below 1.0", GAME_REPORT_NAME(float_frexp));
    while (y >= 1.0) y *= 0.5, ++e;
    while (y < 0.5) y *= 2.0, --e;
    store_u32(rdram, ep, static_cast<uint32_t>(e));
    ctx->f0.d = x > 0.0 ? y : -y;
}

// f12 double x, a2 s32 p: f0 x times 2^p, the power made by a 32-bit shift.
void float_ldexp(uint8_t*, vuderu_context* ctx) {
    const double x = ctx->f12.d;
    const uint32_t p = arg2(ctx);
    if (p == 0) return void(ctx->f0.d = x);
    ctx->f0.d = x * static_cast<double>(static_cast<int32_t>(mips::sllv(1, p)));
}

// f12 double volume, f14 double target, stack s32 ramp length and the address of
// a u16 for the fraction: v0 the s16 integer part of the rate per 8 samples.
void envmixer_rate(uint8_t* rdram, vuderu_context* ctx) {
    double vol = ctx->f12.d, tgt = ctx->f14.d;
    const int32_t len = static_cast<int32_t>(stack_arg(rdram, ctx, 4));
    const uint32_t frac = stack_arg(rdram, ctx, 5);
    if (len == 0) {
        const bool up = tgt >= vol;
        store_u16(rdram, frac, up ? 0xFFFF : 0);
        return set_v0(ctx, up ? 0x7FFF : 0);
    }
    if (tgt < 1.0) tgt = 1.0;
    if (vol <= 0.0) vol = 1.0;
    const double k = 1.0 / static_cast<double>(len);
    int32_t i = mips::trunc_w(call_ldexp(rdram, ctx, k, 30));
    int32_t e = 0;
    double m;
    {
        StackFrame frame(ctx, 8);
        ctx->f12.d = tgt / vol;
        ctx->r6 = sext(frame.addr());
        call(rdram, ctx, vram::float_frexp);
        m = ctx->f0.d;
        e = load_s32(rdram, frame.addr());
    }
    const int32_t j = mips::trunc_w(call_ldexp(rdram, ctx, m, 4));
    const double a = (load_f64(rdram, audio_data::rate_log_table + static_cast<uint32_t>(j - 8) * 8) + e) *
                     load_f64(rdram, audio_data::rate_scale);
    double b = 1.0 + a / call_ldexp(rdram, ctx, 1.0, 30);
    double r = 1.0;
    while (i != 0) {  // halving toward zero also ends for a negative power
        if (i & 1) r *= b;
        i /= 2;
        b *= b;
    }
    r *= r;
    r *= r;
    r *= r;
    const int16_t ip = static_cast<int16_t>(mips::trunc_w(r));
    store_u16(rdram, frac, static_cast<uint16_t>(mips::trunc_w(load_f64(rdram, audio_data::rate_fraction_scale) * (r - ip))));
    set_v0(ctx, static_cast<uint32_t>(static_cast<int32_t>(ip)));
}

// f12 float volume, a1 s32 samples into the ramp, a2 s16 rate integer part,
// a3 u16 rate fraction: f0 the volume after samples / 8 steps of the rate.
void envmixer_volume(uint8_t*, vuderu_context* ctx) {
    const float v = ctx->f12.fl;
    int32_t q = static_cast<int32_t>(arg1(ctx)) >> 3;
    if (q == 0) return set_f0(ctx, v);
    const int32_t hi = static_cast<int16_t>(arg2(ctx));
    const uint16_t lo = static_cast<uint16_t>(arg3(ctx));
    float r = (static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(hi) << 16)) + static_cast<float>(lo)) / 65536.0f;
    float a = 1.0f;
    for (int round = 0; round < 32; ++round) {
        if (q & 1) a *= r;
        const int32_t was = q;
        q >>= 1;
        if (was < 2) break;
        r *= r;
    }
    set_f0(ctx, a * v);
}

// a0 filter, a1 pull routine, a2 parameter routine, a3 type: the filter header.
void synth_filter_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t f = arg0(ctx);
    store_u32(rdram, f + 0x00, 0);
    store_u32(rdram, f + 0x04, arg1(ctx));
    store_u32(rdram, f + 0x08, arg2(ctx));
    store_u16(rdram, f + 0x0C, 0);
    store_u16(rdram, f + 0x0E, 0);
    store_u32(rdram, f + 0x10, arg3(ctx));
}

}  // namespace game
