// The main segment's angle services beside the boot segment's 8192-unit ones:
// an arctangent in 65536 units per turn through a coarse and a fine table, the
// same angle in 1024 units, a 1024-unit sine and cosine table with its sine,
// cosine, sine-and-cosine and tangent, the sine of a 16-bit angle and an arcsine.
#include <bit>
#include <cmath>

#include "game/sdk_math/float_sqrt.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"

namespace game {

namespace {
constexpr uint32_t kSinCos = 0x801763A0;      // 257 entries {sine, cosine} of k / 1024 of a turn
constexpr uint32_t kAtanFine = 0x80176BA8;    // 8193 bytes, indexed by the ratio
constexpr uint32_t kAtanCoarse = 0x80178BAC;  // 32 u16 thresholds
constexpr uint32_t kShortLength = 0x8018D680; // double: shorter vectors are not normalised
constexpr uint32_t kAngle16Scale = 0x8018D688; // double: radians of half a turn
constexpr uint32_t kAsinQuarter = 0x8018D698;  // float: the arcsine of 1

float negated(float f) { return std::bit_cast<float>(std::bit_cast<uint32_t>(f) ^ 0x80000000u); }
float sin_entry(uint8_t* rdram, uint32_t k) { return load_f32(rdram, kSinCos + 8 * k); }
float cos_entry(uint8_t* rdram, uint32_t k) { return load_f32(rdram, kSinCos + 8 * k + 4); }

float sin_1024(uint8_t* rdram, uint32_t a) {
    const uint32_t i = a & 0x3FF;
    if (i < 256) return sin_entry(rdram, i);
    if (i < 512) return sin_entry(rdram, 512 - i);
    if (i < 768) return negated(sin_entry(rdram, i - 512));
    return negated(sin_entry(rdram, 1024 - i));
}
float cos_1024(uint8_t* rdram, uint32_t a) {
    const uint32_t i = a & 0x3FF;
    if (i < 256) return cos_entry(rdram, i);
    if (i < 512) return negated(cos_entry(rdram, 512 - i));
    if (i < 768) return negated(cos_entry(rdram, i - 512));
    return cos_entry(rdram, 1024 - i);
}

// min(0x2000, trunc(small * 8192 / large)), clamped as an unsigned number, so the
// invalid conversion of a NaN or an infinity also gives 0x2000.
uint32_t ratio_of(float small, float large) {
    const uint32_t r = static_cast<uint32_t>(mips::trunc_w(small * 8192.0f / large));
    return r > 0x2000 ? 0x2000 : r;
}
}  // namespace

// a0 ratio 0..8192 (8192 = 1.0): v0 = its arctangent, 65536 units per turn.
void ratio_to_angle16(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t r = static_cast<int32_t>(arg0(ctx));
    const uint32_t fine = load_u8(rdram, kAtanFine + static_cast<uint32_t>(r));
    const auto threshold = [&](int32_t i) { return static_cast<int32_t>(load_u16(rdram, kAtanCoarse + 2 * i)); };
    if (r < 3394) {
        for (int32_t i = 0; i < 16; ++i)
            if (r < threshold(i)) return set_v0(ctx, static_cast<uint32_t>(i * 256) | fine);
    }
    for (int32_t n = 31; n >= 16; --n)
        if (r >= threshold(n)) return set_v0(ctx, (static_cast<uint32_t>(n * 256) + fine + 256) & 0xFFFF);
    set_v0(ctx, 0x1000 | fine);
}

// f12 X, f14 Y: v0 = the angle 0..0xFFFF of (X, Y), 0 along +Y, growing toward +X.
void angle_atan2_16(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl;
    float u = std::fabs(x), v = std::fabs(y);
    const float d = sqrt_of(rdram, ctx, u * u + v * v);
    if (!(load_f64(rdram, kShortLength) > static_cast<double>(d))) {
        u = u / d;
        v = v / d;
    }
    uint32_t a;
    if (v > u) a = call(rdram, ctx, vram::ratio_to_angle16, ratio_of(u, v));
    else if (u > v) a = 0x4000 - call(rdram, ctx, vram::ratio_to_angle16, ratio_of(v, u));
    else a = 0x2000;
    uint32_t r;
    if (!(y < 0.0f)) r = x < 0.0f ? (0u - a) & 0xFFFF : a;
    else r = x < 0.0f ? a ^ 0x8000 : 0x8000 - a;
    set_v0(ctx, r);
}

// a0 angle (low 16 bits): f0 = its sine through the float sine.
void angle16_sin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = arg0(ctx) & 0xFFFF;
    ctx->f12.fl = static_cast<float>(load_f64(rdram, kAngle16Scale) * static_cast<double>(a) / 32768.0);
    call(rdram, ctx, vram::float_sin);
}

// a0 angle (1024 units): f0 = its sine from the table.
void table_sin_1024(uint8_t* rdram, vuderu_context* ctx) { set_f0(ctx, sin_1024(rdram, arg0(ctx))); }

// a0 angle (1024 units): f0 = its cosine from the table.
void table_cos_1024(uint8_t* rdram, vuderu_context* ctx) { set_f0(ctx, cos_1024(rdram, arg0(ctx))); }

// a0 angle, a1 address of a float: f0 = the sine, the cosine written to *a1.
void table_sincos_1024(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = arg0(ctx);
    store_f32(rdram, arg1(ctx), cos_1024(rdram, a));
    set_f0(ctx, sin_1024(rdram, a));
}

// a0 angle: f0 = sine / cosine, or 0.0 when the cosine is 0.0.
void table_tan_1024(uint8_t* rdram, vuderu_context* ctx) {
    StackFrame frame(ctx, 8);
    call(rdram, ctx, vram::table_sincos_1024, arg0(ctx) & 0x3FF, frame.addr());
    const float s = ctx->f0.fl, c = load_f32(rdram, frame.addr());
    set_f0(ctx, c == 0.0f ? 0.0f : s / c);
}

// f12 X, f14 Y: v0 = the 65536-unit angle rounded to 1024 units.
void angle_atan2_1024(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = call(rdram, ctx, vram::angle_atan2_16);
    set_v0(ctx, ((a + 0x20) >> 6) & 0x3FF);
}

// f12 x: f0 = the angle in radians whose sine is x.
void float_asin(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl;
    const float s = sqrt_of(rdram, ctx, 1.0f - x * x);
    if (static_cast<double>(s) != 0.0) {
        ctx->f12.fl = x;
        ctx->f14.fl = s;
        call(rdram, ctx, vram::float_atan2);
        return;
    }
    set_f0(ctx, x > 0.0f ? load_f32(rdram, kAsinQuarter) : 0.0f);
}

}  // namespace game
