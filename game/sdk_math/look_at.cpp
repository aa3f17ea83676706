// View matrices: the look-at, and the look-at with the direction and highlight
// records of the reflection and specular lighting.
#include "game/sdk_math/float_matrix.h"
#include "game/sdk_math/math_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/sdk_math.h"

namespace game {

namespace {
struct Vec {
    float x, y, z;
};

float length(uint8_t* rdram, vuderu_context* ctx, const Vec& v) {
    ctx->f12.fl = v.x * v.x + v.y * v.y + v.z * v.z;
    call(rdram, ctx, vram::float_sqrt);
    return ctx->f0.fl;
}
// v scaled by k / |v|, the reciprocal taken in double precision.
Vec scaled(uint8_t* rdram, vuderu_context* ctx, const Vec& v, double k) {
    const float s = static_cast<float>(k / static_cast<double>(length(rdram, ctx, v)));
    return {v.x * s, v.y * s, v.z * s};
}
float dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct Axes {
    Vec l, r, u;
};
// The view's look (negated), right and up axes.
Axes view_axes(uint8_t* rdram, vuderu_context* ctx, const Vec& eye, const Vec& at, const Vec& up) {
    Axes a;
    a.l = scaled(rdram, ctx, {at.x - eye.x, at.y - eye.y, at.z - eye.z}, -1.0);
    const Vec& l = a.l;
    a.r = scaled(rdram, ctx, {up.y * l.z - up.z * l.y, up.z * l.x - up.x * l.z, up.x * l.y - up.y * l.x}, 1.0);
    const Vec& r = a.r;
    a.u = scaled(rdram, ctx, {l.y * r.z - l.z * r.y, l.z * r.x - l.x * r.z, l.x * r.y - l.y * r.x}, 1.0);
    return a;
}

void write_view(uint8_t* rdram, uint32_t m, const Axes& a, const Vec& eye) {
    using fmtx::set;
    const Vec* cols[3] = {&a.r, &a.u, &a.l};
    for (unsigned j = 0; j < 3; ++j) {
        set(rdram, m, 0, j, cols[j]->x);
        set(rdram, m, 1, j, cols[j]->y);
        set(rdram, m, 2, j, cols[j]->z);
        set(rdram, m, 3, j, -dot(eye, *cols[j]));
    }
    set(rdram, m, 0, 3, 0.0f);
    set(rdram, m, 1, 3, 0.0f);
    set(rdram, m, 2, 3, 0.0f);
    set(rdram, m, 3, 3, 1.0f);
}

Vec vec_args(uint8_t* rdram, const vuderu_context* ctx, unsigned first) {
    return {fmtx::arg_f(rdram, ctx, first), fmtx::arg_f(rdram, ctx, first + 1), fmtx::arg_f(rdram, ctx, first + 2)};
}

uint8_t direction_byte(float c) {
    float v = c * 128.0f;
    if (v > 127.0f) v = 127.0f;
    return static_cast<uint8_t>(mips::trunc_w(v));
}
void write_light(uint8_t* rdram, uint32_t rec, uint8_t green, const Vec& dir) {
    for (uint32_t copy = 0; copy < 8; copy += 4) {
        store_u8(rdram, rec + copy + 0, 0);
        store_u8(rdram, rec + copy + 1, green);
        store_u8(rdram, rec + copy + 2, 0);
        store_u8(rdram, rec + copy + 3, 0);
    }
    store_u8(rdram, rec + 8, direction_byte(dir.x));
    store_u8(rdram, rec + 9, direction_byte(dir.y));
    store_u8(rdram, rec + 10, direction_byte(dir.z));
}
}  // namespace

// a0 float matrix, a1..a3 eye x, y, z, then at x, y, z and up x, y, z on the stack.
void mtx_look_at_float(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx);
    const Vec eye = vec_args(rdram, ctx, 1), at = vec_args(rdram, ctx, 4), up = vec_args(rdram, ctx, 7);
    call(rdram, ctx, vram::mtx_identity_float, m);
    write_view(rdram, m, view_axes(rdram, ctx, eye, at, up), eye);
}

void mtx_look_at(uint8_t* rdram, vuderu_context* ctx) { fmtx::build_fixed(rdram, ctx, vram::mtx_look_at_float, 10); }

// a0 float matrix, a1 direction record, a2 highlight record, a3 eye x, then eye y, z,
// at, up, light 1, light 2 (three floats each), texture width and height (s32).
void mtx_look_at_hilite_float(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx), dirs = arg1(ctx), hilite = arg2(ctx);
    const Vec eye = vec_args(rdram, ctx, 3), at = vec_args(rdram, ctx, 6), up = vec_args(rdram, ctx, 9);
    const Vec lights[2] = {vec_args(rdram, ctx, 12), vec_args(rdram, ctx, 15)};
    const int32_t width = static_cast<int32_t>(stack_arg(rdram, ctx, 18));
    const int32_t height = static_cast<int32_t>(stack_arg(rdram, ctx, 19));
    const uint32_t sp0 = sp(ctx);
    call(rdram, ctx, vram::mtx_identity_float, m);
    const Axes a = view_axes(rdram, ctx, eye, at, up);
    // U goes back over the up arguments.
    store_f32(rdram, sp0 + 0x10 + 4 * (9 - 4), a.u.x);
    store_f32(rdram, sp0 + 0x10 + 4 * (10 - 4), a.u.y);
    store_f32(rdram, sp0 + 0x10 + 4 * (11 - 4), a.u.z);
    const uint32_t smallest[2] = {math_data::hilite1_min, math_data::hilite2_min};
    for (unsigned k = 0; k < 2; ++k) {
        const Vec d = scaled(rdram, ctx, lights[k], 1.0);
        Vec h = {d.x + a.l.x, d.y + a.l.y, d.z + a.l.z};
        const float len = length(rdram, ctx, h);
        int32_t x = width * 2, y = height * 2;
        if (load_f64(rdram, smallest[k]) < static_cast<double>(len)) {
            const float s = static_cast<float>(1.0 / static_cast<double>(len));
            h = {h.x * s, h.y * s, h.z * s};
            x = mips::trunc_w(static_cast<float>(width) * dot(h, a.r) * 2.0f + static_cast<float>(width * 4));
            y = mips::trunc_w(static_cast<float>(height) * dot(h, a.u) * 2.0f + static_cast<float>(height * 4));
        }
        store_u32(rdram, hilite + k * 8, static_cast<uint32_t>(x));
        store_u32(rdram, hilite + k * 8 + 4, static_cast<uint32_t>(y));
    }
    write_light(rdram, dirs, 0x00, a.r);
    write_light(rdram, dirs + 16, 0x80, a.u);
    write_view(rdram, m, a, eye);
}

void mtx_look_at_hilite(uint8_t* rdram, vuderu_context* ctx) {
    fmtx::build_fixed(rdram, ctx, vram::mtx_look_at_hilite_float, 20);
}

}  // namespace game
