// Euler angles of 1024 units per turn: the composition of a direction with three
// angles into a triple that stays near the previous one, the decompositions of
// rotation terms into three angles, and the choice between a triple and the
// other triple of the same rotation.
#include <bit>
#include <cmath>

#include "game/sdk_math/float_sqrt.h"
#include "game/support/routine.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"

namespace game {

namespace {
constexpr uint32_t kAlongZ = 0x8018D6B8;         // double: directions closer to the z axis
constexpr uint32_t kMatrixEps = 0x8018D6C0;      // double: smallest divisor of `matrix_to_angles`
constexpr uint32_t kMirroredEps = 0x8018D6C8;    // double: the same for `euler_from_matrix_b`
constexpr uint32_t kScaledEps = 0x8018D6D0;      // double: the same for `scaled_matrix_to_angles`

float f(uint32_t bits) { return std::bit_cast<float>(bits); }
float farg(uint8_t* rdram, const vuderu_context* ctx, unsigned n) { return f(stack_arg(rdram, ctx, n)); }

// The 1024-unit angle of (p, q).
uint16_t angle_of(uint8_t* rdram, vuderu_context* ctx, float p, float q) {
    ctx->f12.fl = p;
    ctx->f14.fl = q;
    return static_cast<uint16_t>(call(rdram, ctx, vram::angle_atan2_1024));
}

// The ten terms every decomposition takes after the triple's address.
struct Terms {
    float m1, m2, m3, m4, sa, ca, sb, cb, sg, cg;
};
Terms terms_of(uint8_t* rdram, const vuderu_context* ctx) {
    return {f(arg1(ctx)),         f(arg2(ctx)),         f(arg3(ctx)),         farg(rdram, ctx, 4),
            farg(rdram, ctx, 5),  farg(rdram, ctx, 6),  farg(rdram, ctx, 7),  farg(rdram, ctx, 8),
            farg(rdram, ctx, 9),  farg(rdram, ctx, 10)};
}

// The shorter distance 0..512 between two 10-bit angles.
int32_t distance_1024(int32_t x, int32_t r) {
    int32_t d = x - r;
    if (d & 0x200) d = r - x;
    return d & 0x3FF;
}
}  // namespace

// a0 address of the triple E (in: the previous angles, out: the new ones), a1
// direction D, a2 α, a3 β, arg5 γ (1024 units).
void orientation_to_euler(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = arg0(ctx), d = arg1(ctx);
    const uint32_t alpha = arg2(ctx), beta = arg3(ctx), gamma = stack_arg(rdram, ctx, 4);
    const uint16_t r0 = load_u16(rdram, e), r1 = load_u16(rdram, e + 2), r2 = load_u16(rdram, e + 4);
    store_u16(rdram, e, 512);

    StackFrame frame(ctx, 8);
    const auto sincos = [&](uint32_t a, float& s, float& c) {
        call(rdram, ctx, vram::table_sincos_1024, a, frame.addr());
        s = ctx->f0.fl;
        c = load_f32(rdram, frame.addr());
    };
    float sa, ca, sb, cb, sg, cg;
    sincos(alpha, sa, ca);
    sincos(beta, sb, cb);
    sincos(gamma, sg, cg);

    const float dx = load_f32(rdram, d), dy = load_f32(rdram, d + 4), dz = load_f32(rdram, d + 8);
    const float h = sqrt_of(rdram, ctx, dx * dx + dy * dy);
    const float s = dy >= 0.0f ? 1.0f : -1.0f;
    const auto b = [](float v) { return std::bit_cast<uint32_t>(v); };
    if (load_f64(rdram, kAlongZ) > static_cast<double>(std::fabs(h))) {
        const float cgcb = cg * cb;
        const float m2 = sqrt_of(rdram, ctx, cgcb * cgcb + sb * sb);
        if (dz > 0.0f)
            call_args(rdram, ctx, vram::matrix_to_angles,
                      {e, b(sg * cb), b(m2), b(sb), b(cgcb), b(sa), b(ca), b(sb), b(cb), b(sg), b(cg)});
        else
            call_args(rdram, ctx, vram::euler_from_matrix_b,
                      {e, b(-cb * sg), b(m2), b(-sb), b(cgcb), b(sa), b(ca), b(sb), b(cb), b(sg), b(cg)});
    } else {
        const float m1 = s * h * sb - dz * cb * sg;
        const float m4 = dx * cb * sg + s * (dx * dz * sb + dy * cb * cg) / h;
        const float m3 = dy * cb * sg + s * (dy * dz * sb - dx * cb * cg) / h;
        const float m2 = sqrt_of(rdram, ctx, m3 * m3 + m4 * m4);
        call_args(rdram, ctx, vram::scaled_matrix_to_angles,
                  {e, b(m1), b(m2), b(m3), b(m4), b(sa), b(ca), b(sb), b(cb), b(sg), b(cg), d, b(h), b(s)});
    }
    call_args(rdram, ctx, vram::euler_pick_nearest, {e, e + 2, e + 4, r0, r1, r2});
}

// a0 address of the triple, a1..a3 and arg5..arg11 the rotation terms: the
// decomposition of a direction along +z.
void matrix_to_angles(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = arg0(ctx);
    const Terms t = terms_of(rdram, ctx);
    store_u16(rdram, e + 2, angle_of(rdram, ctx, t.m1, t.m2));
    if (std::fabs(static_cast<double>(t.m2)) >= load_f64(rdram, kMatrixEps)) {
        store_u16(rdram, e, angle_of(rdram, ctx, (t.cg * t.ca + t.sa * t.sb * t.sg) / t.m2,
                                     (t.sb * t.ca * t.sg - t.sa * t.cg) / t.m2));
        store_u16(rdram, e + 4, angle_of(rdram, ctx, t.m3 / t.m2, t.m4 / t.m2));
        return;
    }
    const float k = t.sa * t.sb * t.cg - t.sg * t.ca, l = t.sa * t.cb;
    if (t.m2 < 0.0f || (t.m2 == 0.0f && !(load_u16(rdram, e) & 0x200))) {
        store_u16(rdram, e, 0x200);
        store_u16(rdram, e + 4, angle_of(rdram, ctx, -k, l));
    } else {
        store_u16(rdram, e, 0);
        store_u16(rdram, e + 4, angle_of(rdram, ctx, k, -l));
    }
}

// As `matrix_to_angles`, with arg12 the address of three factors P and arg13,
// arg14 two more factors: the decomposition of a general direction.
void scaled_matrix_to_angles(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = arg0(ctx), p = stack_arg(rdram, ctx, 11);
    const Terms t = terms_of(rdram, ctx);
    const float f13 = farg(rdram, ctx, 12), f14 = farg(rdram, ctx, 13);
    const float p0 = load_f32(rdram, p), p1 = load_f32(rdram, p + 4), p2 = load_f32(rdram, p + 8);
    store_u16(rdram, e + 2, angle_of(rdram, ctx, t.m1, t.m2));
    if (std::fabs(static_cast<double>(t.m2)) >= load_f64(rdram, kScaledEps)) {
        const float x = ((t.sg * t.sa * t.sb + t.ca * t.cg) * p2 + t.cb * t.sa * f13 * f14) / t.m2;
        const float y = (t.ca * t.cb * f13 * f14 + (t.sb * t.ca * t.sg - t.sa * t.cg) * p2) / t.m2;
        store_u16(rdram, e, angle_of(rdram, ctx, x, y));
        store_u16(rdram, e + 4, angle_of(rdram, ctx, t.m3 / t.m2, t.m4 / t.m2));
        return;
    }
    const float u = t.sa * t.sb * t.sg + t.ca * t.cg, w = t.sa * t.sb * t.cg - t.ca * t.sg;
    const float t1 = p0 * u + f14 * (p1 * w - p0 * p2 * t.sa * t.cb) / f13;
    const float t2 = p1 * u + f14 * (p0 * (t.ca * t.sg - t.sa * t.sb * t.cg) - p1 * p2 * t.sa * t.cb) / f13;
    if (t.m2 < 0.0f || (t.m2 == 0.0f && !(load_u16(rdram, e) & 0x200))) {
        store_u16(rdram, e, 0x200);
        store_u16(rdram, e + 4, angle_of(rdram, ctx, -t1, -t2));
    } else {
        store_u16(rdram, e, 0);
        store_u16(rdram, e + 4, angle_of(rdram, ctx, t1, t2));
    }
}

// The decomposition of a direction along -z: a0 address of E, a1 m1, a2 m2,
// a3 m3, arg5 m4, arg6..arg11 sa, ca, sb, cb, sg, cg.
void euler_from_matrix_b(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = arg0(ctx);
    const Terms t = terms_of(rdram, ctx);
    store_u16(rdram, e + 2, angle_of(rdram, ctx, t.m1, t.m2));
    if (load_f64(rdram, kMirroredEps) > std::fabs(static_cast<double>(t.m2))) {
        const float k = t.sa * t.sb * t.cg - t.sg * t.ca, l = t.cb * t.sa;
        if (t.m2 > 0.0f || (t.m2 == 0.0f && (load_u16(rdram, e) & 0x200))) {
            store_u16(rdram, e, 0);
            store_u16(rdram, e + 4, angle_of(rdram, ctx, k, l));
        } else {
            store_u16(rdram, e, 512);
            store_u16(rdram, e + 4, angle_of(rdram, ctx, -k, -l));
        }
        return;
    }
    store_u16(rdram, e, angle_of(rdram, ctx, (-t.sa * t.sb * t.sg - t.cg * t.ca) / t.m2,
                                 (t.sa * t.cg - t.ca * t.sb * t.sg) / t.m2));
    store_u16(rdram, e + 4, angle_of(rdram, ctx, t.m3 / t.m2, t.m4 / t.m2));
}

// a0, a1, a2 addresses of E[0], E[1], E[2], a3 and arg5, arg6 the reference
// angles: E, or the other triple of its rotation when that one is nearer.
void euler_pick_nearest(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p0 = arg0(ctx), p1 = arg1(ctx), p2 = arg2(ctx);
    const int32_t r0 = static_cast<uint16_t>(arg3(ctx)), r1 = static_cast<uint16_t>(stack_arg(rdram, ctx, 4)),
                  r2 = static_cast<uint16_t>(stack_arg(rdram, ctx, 5));
    const int32_t e0 = load_u16(rdram, p0), e1 = load_u16(rdram, p1), e2 = load_u16(rdram, p2);
    const int32_t d1 = distance_1024(e0, r0) + distance_1024(e1, r1) + distance_1024(e2, r2);
    StackFrame frame(ctx, 8);
    const uint32_t c = frame.addr();
    store_u16(rdram, c, static_cast<uint16_t>(e0));
    store_u16(rdram, c + 2, static_cast<uint16_t>(e1));
    store_u16(rdram, c + 4, static_cast<uint16_t>(e2));
    call(rdram, ctx, vram::euler_alternative, c, c + 2, c + 4);
    const int32_t a0 = load_u16(rdram, c), a1 = load_u16(rdram, c + 2), a2 = load_u16(rdram, c + 4);
    const int32_t d2 = distance_1024(a0, r0) + distance_1024(a1, r1) + distance_1024(a2, r2);
    if (d1 < d2) return;
    store_u16(rdram, p0, static_cast<uint16_t>(a0));
    store_u16(rdram, p1, static_cast<uint16_t>(a1));
    store_u16(rdram, p2, static_cast<uint16_t>(a2));
}

// a0, a1, a2 addresses of E[0], E[1], E[2]: the other triple of the same rotation.
void euler_alternative(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p0 = arg0(ctx), p1 = arg1(ctx), p2 = arg2(ctx);
    store_u16(rdram, p1, static_cast<uint16_t>((512 - load_u16(rdram, p1)) & 0x3FF));
    store_u16(rdram, p0, static_cast<uint16_t>((load_u16(rdram, p0) + 512) & 0x3FF));
    store_u16(rdram, p2, static_cast<uint16_t>((load_u16(rdram, p2) + 512) & 0x3FF));
}

}  // namespace game
