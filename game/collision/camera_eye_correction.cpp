// The camera eye collision correction: on the caller's copies of the eye and
// the look-at point, the eye is pulled in front of anything between them, then
// kept off ceilings and floors by two vertical probes (at most one correction,
// the lower first) and off walls behind it and to its sides by three
// horizontal probes (at most one: the first side, the second, then the back).
#include <cmath>

#include "game/collision/camera_probes.h"
#include "game/sdk_math/float_sqrt.h"

namespace game {

namespace {
using namespace camera;

constexpr uint32_t kBackLength = 0x8018ABE8;  // doubles Dx, Dy, Dz at +0, +8, +0x10

struct Probes {
    uint8_t* rdram;
    vuderu_context* ctx;
    bool blocked(const Vec& s, const Vec& t) {
        return segment_query(rdram, ctx, vram::segment_hit_test_filter1, s, t) != 0;
    }
    float length(const Vec& v) { return sqrt_of(rdram, ctx, v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
    // p + n·(cos e cos y, sin e, cos e sin y), each coordinate summed in double.
    Vec at(const Vec& p, double n, int32_t e, int32_t y) {
        const double ce = cos_of(rdram, ctx, e), se = sin_of(rdram, ctx, e);
        const double cy = cos_of(rdram, ctx, y), sy = sin_of(rdram, ctx, y);
        return {static_cast<float>(n * ce * cy + p[0]), static_cast<float>(n * se + p[1]),
                static_cast<float>(n * ce * sy + p[2])};
    }
    // p + 5·(cos s, 0, sin s) in double, or p + d·(cos s, 0, sin s) in single.
    Vec side5(const Vec& p, int32_t s) {
        return {static_cast<float>(5.0 * cos_of(rdram, ctx, s) + p[0]), p[1],
                static_cast<float>(5.0 * sin_of(rdram, ctx, s) + p[2])};
    }
    Vec side(const Vec& p, float d, int32_t s) {
        return {p[0] + d * cos_of(rdram, ctx, s), p[1], p[2] + d * sin_of(rdram, ctx, s)};
    }
};

struct Correction {
    bool set = false;
    Vec c = {0.0f, 0.0f, 0.0f};
};

// One side probe toward direction s from the eye e and the look-at a.
Correction side_probe(Probes& q, const Vec& e, const Vec& a, int32_t s) {
    Correction out;
    Vec r = q.side5(e, s);
    if (!q.blocked(e, r)) return out;
    Vec l = q.side5(a, s);
    if (q.blocked(a, l)) {
        const float dist = q.length(sub(query_contact(q.rdram), a));
        r = q.side(e, dist, s);
        l = q.side(a, dist, s);
    }
    if (!q.blocked(l, r)) return out;
    out.set = true;
    out.c = sub(query_contact(q.rdram), r);
    const float span = q.length(sub(r, l)), c = q.length(out.c);
    // The corrected side point stays 3 units from the look-at's side point. A
    // span of 0 (the eye on the look-at point) keeps the contact's correction.
    if (static_cast<double>(span - c) < 3.0 && span != 0.0f) {
        const float t = static_cast<float>(static_cast<double>(span) - 3.0);
        const float f = t / span;
        const Vec lr = sub(l, r);
        out.c = {lr[0] * f, lr[1] * f, lr[2] * f};
    }
    return out;
}
}  // namespace

// a0 the yaw W, a1 the pitch (not read); a2, a3, arg5 the eye's addresses; arg6..arg8 the look-at's.
void camera_eye_collision_correct(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t w = static_cast<int16_t>(arg0(ctx));
    const uint32_t ea[3] = {arg2(ctx), arg3(ctx), stack_arg(rdram, ctx, 4)};
    const uint32_t aa[3] = {stack_arg(rdram, ctx, 5), stack_arg(rdram, ctx, 6), stack_arg(rdram, ctx, 7)};
    auto eye = [&] { return Vec{load_f32(rdram, ea[0]), load_f32(rdram, ea[1]), load_f32(rdram, ea[2])}; };
    auto move_eye = [&](const Vec& c) {
        for (int i = 0; i < 3; ++i) store_f32(rdram, ea[i], load_f32(rdram, ea[i]) + c[i]);
    };
    const Vec a = {load_f32(rdram, aa[0]), load_f32(rdram, aa[1]), load_f32(rdram, aa[2])};
    Probes q{rdram, ctx};

    // 1. Line of sight.
    if (q.blocked(a, eye())) {
        const Vec c = query_contact(rdram);
        for (int i = 0; i < 3; ++i) store_f32(rdram, ea[i], c[i]);
    }
    // 2. Up and down.
    Vec e = eye();
    Correction up, down;
    const Vec u = q.at(e, 5.0, 2048, w);
    if (q.blocked(e, u)) {
        up = {true, sub(query_contact(rdram), u)};
        if (q.blocked(q.at(a, 5.0, 2048, w), u)) up.c = sub(query_contact(rdram), u);
    }
    const Vec d = q.at(e, 1.0, -2048, w);
    if (q.blocked(e, d)) down = {true, sub(query_contact(rdram), d)};
    if (down.set)
        move_eye(down.c);
    else if (up.set)
        move_eye(up.c);
    // 3. Back and the two sides, all from the eye of step 2.
    e = eye();
    const int32_t b = (w & 0x1FFF) ^ 0x1000;
    const double c0 = cos_of(rdram, ctx, 0), s0 = sin_of(rdram, ctx, 0);
    const double cb = cos_of(rdram, ctx, b), sb = sin_of(rdram, ctx, b);
    const Vec back = {static_cast<float>(load_f64(rdram, kBackLength) * c0 * cb + e[0]),
                      static_cast<float>(load_f64(rdram, kBackLength + 8) * s0 + e[1]),
                      static_cast<float>(load_f64(rdram, kBackLength + 16) * c0 * sb + e[2])};
    Correction behind;
    if (q.blocked(e, back)) behind = {true, sub(query_contact(rdram), back)};
    const Correction side1 = side_probe(q, e, a, (w + 6144) & 0x1FFF);
    const Correction side2 = side_probe(q, e, a, (w + 2048) & 0x1FFF);
    // 4. One horizontal correction.
    for (const Correction* c : {&side1, &side2, static_cast<const Correction*>(&behind)})
        if (c->set) return move_eye(c->c);
}

}  // namespace game
