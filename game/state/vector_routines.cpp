// Vector routines of the main segment: point rotations in 8192 units per turn,
// the normalisation of a vector and a vector expressed in a frame that follows
// a direction.
#include <cmath>

#include "game/sdk_math/float_sqrt.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"

namespace game {

namespace {
constexpr uint32_t kVerticalLimit = 0x8018D6B0;  // double: shorter horizontal parts count as vertical

float table_sin(uint8_t* rdram, vuderu_context* ctx, uint32_t a) {
    call(rdram, ctx, vram::angle_sin, a);
    return ctx->f0.fl;
}
float table_cos(uint8_t* rdram, vuderu_context* ctx, uint32_t a) {
    call(rdram, ctx, vram::angle_cos, a);
    return ctx->f0.fl;
}
uint32_t signed_angle(uint32_t a) { return static_cast<uint32_t>(static_cast<int16_t>(a)); }
}  // namespace

// a0 angle A about x, a1 B about y, a2 C about z, a3, arg5, arg6 addresses of
// x, y, z: the point turned about x by A, then about y by B, then about z by C.
void rotate_point_euler(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = signed_angle(arg0(ctx)), b = signed_angle(arg1(ctx)), c = signed_angle(arg2(ctx));
    const uint32_t px = arg3(ctx), py = stack_arg(rdram, ctx, 4), pz = stack_arg(rdram, ctx, 5);
    const float sa = table_sin(rdram, ctx, a), ca = table_cos(rdram, ctx, a);
    const float sb = table_sin(rdram, ctx, b), cb = table_cos(rdram, ctx, b);
    const float sc = table_sin(rdram, ctx, c), cc = table_cos(rdram, ctx, c);
    const float x = load_f32(rdram, px), y = load_f32(rdram, py), z = load_f32(rdram, pz);
    const float nx = cb * cc * x + (sa * sb * cc - ca * sc) * y + (ca * sb * cc + sa * sc) * z;
    const float ny = cb * sc * x + (sa * sb * sc + ca * cc) * y + (ca * sb * sc - sa * cc) * z;
    const float nz = -sb * x + sa * cb * y + ca * cb * z;
    store_f32(rdram, px, nx);
    store_f32(rdram, py, ny);
    store_f32(rdram, pz, nz);
}

// a0 angle, a1 address of x, a2 address of z: (x, z) turned by the angle in place.
void rotate_point_2d(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = signed_angle(arg0(ctx)), px = arg1(ctx), pz = arg2(ctx);
    const float s = table_sin(rdram, ctx, a), c = table_cos(rdram, ctx, a);
    const float x = load_f32(rdram, px), z = load_f32(rdram, pz);
    store_f32(rdram, px, c * x - s * z);
    store_f32(rdram, pz, s * x + c * z);
}

// a0 address of a vector: made of length 1; v0 = 1, or 0 when it was zero.
void vec3_normalize(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t v = arg0(ctx);
    const float x = load_f32(rdram, v), y = load_f32(rdram, v + 4), z = load_f32(rdram, v + 8);
    const float q = z * z + (y * y + x * x);
    if (q == 0.0f) return set_v0(ctx, 0);
    if (q == 1.0f) return set_v0(ctx, 1);
    const float k = 1.0f / sqrt_of(rdram, ctx, q);
    store_f32(rdram, v, x * k);
    store_f32(rdram, v + 4, y * k);
    store_f32(rdram, v + 8, z * k);
    set_v0(ctx, k != 0.0f ? 1 : 0);
}

// a0 address of P, a1 address of the output, a2 address of the direction D:
// P in the frame that follows D (z along D, x across it horizontally); v0 = 1,
// or 0 when D is (nearly) vertical.
void vec3_to_direction_frame(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), out = arg1(ctx), d = arg2(ctx);
    const float px = load_f32(rdram, p), py = load_f32(rdram, p + 4), pz = load_f32(rdram, p + 8);
    const float dx = load_f32(rdram, d), dy = load_f32(rdram, d + 4), dz = load_f32(rdram, d + 8);
    const float h = sqrt_of(rdram, ctx, dx * dx + dz * dz);
    if (load_f64(rdram, kVerticalLimit) > static_cast<double>(std::fabs(h))) {
        store_f32(rdram, out, px);
        if (dy > 0.0f) {
            store_f32(rdram, out + 4, -pz);
            store_f32(rdram, out + 8, py);
        } else {
            store_f32(rdram, out + 4, pz);
            store_f32(rdram, out + 8, -py);
        }
        return set_v0(ctx, 0);
    }
    const float ox = (dz * px - dx * pz) / h;
    const float oy = py * h - dy * (dx * px + dz * pz) / h;
    const float oz = pz * dz + (py * dy + px * dx);
    store_f32(rdram, out, ox);
    store_f32(rdram, out + 4, oy);
    store_f32(rdram, out + 8, oz);
    set_v0(ctx, 1);
}

}  // namespace game
