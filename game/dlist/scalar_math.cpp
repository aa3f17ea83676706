// The display-list builder's scalar math besides the arctangent of two
// arguments (float_atan2.cpp): the arctangent by continued fraction, the
// periodic and the centred wrap the keyframed paths use, and the split of a
// double into its integer and fraction parts with the floor and ceiling built
// on it.
#include <cmath>

#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"

namespace game {

namespace {
constexpr uint32_t kAtanAbove = 0x8004C810, kAtanBelow = 0x8004C818;  // doubles
constexpr uint32_t kWrapFast = 0x8004C848, kPeriod = 0x8004C850;       // doubles
constexpr uint32_t kCentredLow = 0x8004C858, kCentredHigh = 0x8004C860, kCentredWrap = 0x8004C868;
constexpr uint32_t kCentredAbove = 0x8004C870, kCentredLess = 0x8004C878;

// double_modf through the lookup: the fraction, the integer part in `whole`.
double modf_call(uint8_t* rdram, vuderu_context* ctx, double x, double& whole) {
    StackFrame frame(ctx, 8);
    ctx->f12.d = x;
    call(rdram, ctx, vram::double_modf, 0u, 0u, frame.addr(0));
    whole = load_f64(rdram, frame.addr(0));
    return ctx->f0.d;
}
double floor_call(uint8_t* rdram, vuderu_context* ctx, double x) {
    ctx->f12.d = x;
    call(rdram, ctx, vram::double_floor);
    return ctx->f0.d;
}
}  // namespace

// f12 x: f0 the arctangent of x.
void float_atan(uint8_t* rdram, vuderu_context* ctx) {
    const double d = ctx->f12.fl;
    const double t = std::fabs(d) <= 1.0 ? d : 1.0 / d;
    double w = (0.0 + 1.0) + 2.0 * 19.0;
    for (double n = 19.0; n >= 2.0; n -= 1.0) w = ((t * ((n * t) * n)) / w + 1.0) + 2.0 * (n - 1.0);
    double r = t / ((t * t) / w + 1.0);
    if (d > 1.0) r = load_f64(rdram, kAtanAbove) - r;
    else if (d < -1.0) r = load_f64(rdram, kAtanBelow) - r;
    set_f0(ctx, static_cast<float>(r));
}

// f12 x: f0 x reduced into one period.
void float_wrap(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl;
    const double d = x;
    if (0.0 <= d && d < load_f64(rdram, kWrapFast)) return set_f0(ctx, x);
    const double p = load_f64(rdram, kPeriod);
    const int32_t n = mips::trunc_w(d / p);
    const int16_t k = static_cast<int16_t>(d < 0.0 ? n - 1 : n);
    set_f0(ctx, static_cast<float>(d - p * k));
}

// f12 x: f0 x reduced into the centred range.
void float_wrap_centered(uint8_t* rdram, vuderu_context* ctx) {
    float x = ctx->f12.fl;
    if (load_f64(rdram, kCentredLow) <= x && x < load_f64(rdram, kCentredHigh)) return set_f0(ctx, x);
    if (x < 0.0f || x >= load_f64(rdram, kCentredWrap)) {
        ctx->f12.fl = x;
        call(rdram, ctx, vram::float_wrap);
        x = ctx->f0.fl;
    }
    if (x >= load_f64(rdram, kCentredAbove)) x = static_cast<float>(x - load_f64(rdram, kCentredLess));
    set_f0(ctx, x);
}

// f12 x (double), a2 the address of a double: f0 the fraction with x's sign;
// the integer part stored at a2.
void double_modf(uint8_t* rdram, vuderu_context* ctx) {
    const double x = ctx->f12.d;
    const uint32_t out = arg2(ctx);
    const double ax = std::fabs(x);
    const int32_t i = mips::trunc_w(ax);  // 0x7FFFFFFF from 2^31 on, as the MIPS conversion gives
    const double whole = static_cast<double>(i);
    store_f64(rdram, out, x < 0.0 ? -whole : whole);
    const double f = ax - whole;
    ctx->f0.d = x < 0.0 ? -f : f;
}

// f12 x (double): f0 floor(x) for x < 0; the integer part of -x otherwise.
void double_floor(uint8_t* rdram, vuderu_context* ctx) {
    const double x = ctx->f12.d;
    double p;
    const double f = modf_call(rdram, ctx, -x, p);
    if (x < 0.0) return void(ctx->f0.d = f != 0.0 ? -(p + 1.0) : -p);
    ctx->f0.d = p;
}

// f12 x (double): f0 -double_floor(-x).
void double_ceil(uint8_t* rdram, vuderu_context* ctx) { ctx->f0.d = -floor_call(rdram, ctx, -ctx->f12.d); }

}  // namespace game
