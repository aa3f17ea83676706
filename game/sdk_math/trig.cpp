// Single-precision sine, cosine and square root, computed in double precision
// with the polynomial and the two-part pi of the boot segment's data.
#include <bit>
#include <cmath>

#include "game/sdk_math/math_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/sdk_math.h"

namespace game {

namespace {
// (bits >> 22) & 0x1FF: the exponent and the top mantissa bit, sign excluded.
uint32_t trig_range(float x) { return (std::bit_cast<uint32_t>(x) >> 22) & 0x1FF; }

double odd_poly(uint8_t* rdram, uint32_t poly, double x) {
    const double p1 = load_f64(rdram, poly), p2 = load_f64(rdram, poly + 8),
                 p3 = load_f64(rdram, poly + 16), p4 = load_f64(rdram, poly + 24);
    const double x2 = x * x;
    const double p = ((p4 * x2 + p3) * x2 + p2) * x2 + p1;
    return x + x * x2 * p;
}

// Nearest integer, halves away from zero.
int32_t round_away(double d) { return d >= 0.0 ? mips::trunc_w(d + 0.5) : mips::trunc_w(d - 0.5); }

float huge_result(uint8_t* rdram, float x, uint32_t huge) {
    return std::isnan(x) ? load_f32(rdram, math_data::trig_nan) : load_f32(rdram, huge);
}
}  // namespace

// f12 angle: f0 its sine.
void float_sin(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl;
    const uint32_t e = trig_range(x);
    if (e < 230) return set_f0(ctx, x);
    const double dx = x;
    if (e < 255) return set_f0(ctx, static_cast<float>(odd_poly(rdram, math_data::sin_poly, dx)));
    if (e < 310) {
        const int32_t n = round_away(dx * load_f64(rdram, math_data::sin_inv_pi));
        const double dn = n;
        const double y = dx - dn * load_f64(rdram, math_data::sin_pi_hi) - dn * load_f64(rdram, math_data::sin_pi_lo);
        const float r = static_cast<float>(odd_poly(rdram, math_data::sin_poly, y));
        return set_f0(ctx, (n & 1) ? -r : r);
    }
    set_f0(ctx, huge_result(rdram, x, math_data::sin_huge));
}

// f12 angle: f0 its cosine (always through the reduction by pi).
void float_cos(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl;
    if (trig_range(x) >= 310) return set_f0(ctx, huge_result(rdram, x, math_data::cos_huge));
    const double a = std::fabs(static_cast<double>(x));
    const int32_t n = round_away(a * load_f64(rdram, math_data::cos_inv_pi) + 0.5);
    const double h = static_cast<double>(n) - 0.5;
    const double y = a - h * load_f64(rdram, math_data::cos_pi_hi) - h * load_f64(rdram, math_data::cos_pi_lo);
    const float r = static_cast<float>(odd_poly(rdram, math_data::cos_poly, y));
    set_f0(ctx, (n & 1) ? -r : r);
}

// f12: f0 its IEEE single-precision square root. A negative argument gives the
// FPU's default not-a-number (0x7FBFFFFF), as sqrt.s does.
void float_sqrt(uint8_t*, vuderu_context* ctx) {
    const float x = ctx->f12.fl;
    set_f0(ctx, x < 0.0f ? std::bit_cast<float>(0x7FBFFFFFu) : std::sqrt(x));
}

}  // namespace game
