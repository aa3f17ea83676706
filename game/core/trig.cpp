// Angles of 8192 units per turn: sines and cosines from the quarter-wave table
// of floats, arctangents from the table of 2049 angles, arcsine and arccosine
// through the arctangent.
#include <cmath>

#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/sdk_math.h"

namespace game {

namespace {
constexpr uint32_t kSineTable = 0x80044930;   // 2049 floats, a quarter wave
constexpr uint32_t kAtanTable = 0x80046934;   // 2049 s16 angles of atan(m / 2048)
constexpr uint32_t kAsinZero = 0x8004D020;    // thresholds (doubles) of the arcsine
constexpr uint32_t kAsinSmall = 0x8004D028;
constexpr uint32_t kAcosZero = 0x8004D030;    // and of the arccosine
constexpr uint32_t kAcosSmall = 0x8004D038;

float sine_entry(uint8_t* rdram, uint32_t i) { return load_f32(rdram, kSineTable + 4 * i); }
int32_t atan_entry(uint8_t* rdram, int32_t m) { return load_s16(rdram, kAtanTable + 2 * static_cast<uint32_t>(m)); }

// The ratio of the smaller to the larger magnitude as a table index.
int32_t ratio_index(float small, float large) {
    const int32_t m = mips::trunc_w((small * 2048.0f) / large);
    return m > 2048 ? 2048 : m;
}

// sqrt(1 - v * v) through the SDK square root, or 0 below the threshold;
// `threshold` becomes the one the caller compares against next.
float complement(uint8_t* rdram, vuderu_context* ctx, float v, uint32_t zero, uint32_t small, double& threshold) {
    const double d = 1.0 - static_cast<double>(v * v);
    threshold = load_f64(rdram, zero);
    if (std::fabs(d) < threshold) return 0.0f;
    threshold = load_f64(rdram, small);
    ctx->f12.fl = static_cast<float>(d);
    call(rdram, ctx, vram::float_sqrt);
    return ctx->f0.fl;
}

uint32_t atan2_of(uint8_t* rdram, vuderu_context* ctx, float x, float y) {
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    return call(rdram, ctx, vram::angle_atan2);
}
}  // namespace

// a0 angle: f0 = its sine (the x component).
void angle_sin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t b = arg0(ctx) & 0x1FFF;
    float r;
    if (b < 2048) r = sine_entry(rdram, b);
    else if (b < 4096) r = sine_entry(rdram, 4096 - b);
    else if (b < 6144) r = -sine_entry(rdram, b - 4096);
    else r = -sine_entry(rdram, 8192 - b);
    set_f0(ctx, r);
}

// a0 angle: f0 = its cosine (the y component).
void angle_cos(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t b = arg0(ctx) & 0x1FFF;
    float r;
    if (b < 2048) r = sine_entry(rdram, 2048 - b);
    else if (b < 4096) r = -sine_entry(rdram, b - 2048);
    else if (b < 6144) r = -sine_entry(rdram, 6144 - b);
    else r = sine_entry(rdram, b - 6144);
    set_f0(ctx, r);
}

// f12 x, f14 y: v0 = the angle 0..8191 of the vector.
void angle_atan2(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl;
    const float ax = std::fabs(x), ay = std::fabs(y);
    int32_t h;
    if (ay > ax) {
        const int32_t m = ratio_index(ax, ay);
        h = atan_entry(rdram, m);
        if (m != 0 && x * y < 0.0f) h += 1;
    } else if (ax > ay) {
        const int32_t m = ratio_index(ay, ax);
        h = 2048 - atan_entry(rdram, m);
        if (m != 0 && x * y > 0.0f) h -= 1;
    } else {
        h = 1024;
    }
    int32_t r;
    if (!(y < 0.0f)) r = x < 0.0f ? 8192 - h : h;
    else r = x < 0.0f ? 4096 + h : 4096 - h;
    set_v0(ctx, static_cast<uint32_t>(r) & 0x1FFF);
}

// f12 sine value: v0 = the signed angle -2048..2048.
void angle_asin(uint8_t* rdram, vuderu_context* ctx) {
    const float s = ctx->f12.fl;
    double threshold;
    const float c = complement(rdram, ctx, s, kAsinZero, kAsinSmall, threshold);
    if (static_cast<double>(std::fabs(c)) < threshold) return set_v0(ctx, s > 0.0f ? 2048 : static_cast<uint32_t>(-2048));
    const int32_t a = static_cast<int32_t>(atan2_of(rdram, ctx, s, c));
    int32_t r;
    if (a & 0x1000) {
        r = a - 8192;
        if (r >= -2048 && r <= -1024) r += 1;
    } else {
        r = a;
        if (r >= 1 && r <= 1023) r += 1;
    }
    set_v0(ctx, static_cast<uint32_t>(r));
}

// f12 cosine value: v0 = the angle 0..4096.
void angle_acos(uint8_t* rdram, vuderu_context* ctx) {
    const float c = ctx->f12.fl;
    double t;
    const float s = complement(rdram, ctx, c, kAcosZero, kAcosSmall, t);
    const bool s_small = static_cast<double>(std::fabs(s)) < t;
    if (static_cast<double>(std::fabs(c)) < t || s_small) {
        if (s_small) return set_v0(ctx, c > 0.0f ? 0 : 4096);
        return set_v0(ctx, 2048);
    }
    int32_t a = static_cast<int32_t>(atan2_of(rdram, ctx, s, c) & 0x1FFF);
    if ((a >= 1 && a <= 1023) || (a >= 2049 && a <= 3071)) a += 1;
    set_v0(ctx, static_cast<uint32_t>(a));
}

}  // namespace game
