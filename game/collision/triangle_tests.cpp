// The run tests: one run of collision triangles (up to its 0xFF record) against
// the segment of a hit query block. The nearest-crossing and any-crossing tests
// count front faces only (the segment travels against the normal); the exact
// two-sided test counts either side. All range and edge tests are made without
// division, on the crossing point scaled by n . D.
#include "game/collision/collision_mesh.h"
#include "game/collision/collision_vram.h"
#include "runtime/rdram.h"

namespace game {
namespace {

using namespace collision;

struct Segment {
    Vec3 s, e, d;
    Vec3 lo, hi;
};

Segment read_segment(uint8_t* rdram, uint32_t blk) {
    Segment g;
    g.s = load_vec(rdram, blk + block::start);
    g.e = load_vec(rdram, blk + block::end);
    g.d = g.e - g.s;
    auto order = [](float a, float b, float& lo, float& hi) {
        lo = b < a ? b : a;
        hi = b < a ? a : b;
    };
    order(g.s.x, g.e.x, g.lo.x, g.hi.x);
    order(g.s.y, g.e.y, g.lo.y, g.hi.y);
    order(g.s.z, g.e.z, g.lo.z, g.hi.z);
    return g;
}

struct Triangle {
    uint8_t type;
    int32_t v[3][3];  // vertex, axis
};

Triangle read_triangle(uint8_t* rdram, uint32_t rec) {
    Triangle t;
    t.type = vuderu::load_u8(rdram, rec);
    for (uint32_t i = 0; i < 3; ++i)
        for (uint32_t a = 0; a < 3; ++a) t.v[i][a] = vuderu::load_s16(rdram, rec + 2 + 6 * i + 2 * a);
    return t;
}

void bounds(const Triangle& t, uint32_t a, float& lo, float& hi) {
    int32_t mn = t.v[0][a], mx = t.v[0][a];
    for (uint32_t i = 1; i < 3; ++i) {
        if (t.v[i][a] < mn) mn = t.v[i][a];
        if (t.v[i][a] > mx) mx = t.v[i][a];
    }
    lo = static_cast<float>(mn);
    hi = static_cast<float>(mx);
}

// One-sided pre-test: kept only when the boxes overlap (comparisons that are
// false for a NaN drop the triangle).
bool box_keeps(const Triangle& t, const Segment& g) {
    const float slo[3] = {g.lo.x, g.lo.y, g.lo.z}, shi[3] = {g.hi.x, g.hi.y, g.hi.z};
    for (uint32_t a = 0; a < 3; ++a) {
        float lo, hi;
        bounds(t, a, lo, hi);
        if (!(lo <= shi[a]) || !(slo[a] <= hi)) return false;
    }
    return true;
}

// Two-sided pre-test: passed over only when the boxes are apart.
bool box_apart(const Triangle& t, const Segment& g) {
    const float slo[3] = {g.lo.x, g.lo.y, g.lo.z}, shi[3] = {g.hi.x, g.hi.y, g.hi.z};
    for (uint32_t a = 0; a < 3; ++a) {
        float lo, hi;
        bounds(t, a, lo, hi);
        if (lo > shi[a] || slo[a] > hi) return true;
    }
    return false;
}

struct Crossing {
    float n[3], d, num, nd;
};

// The plane and edge tests. `two_sided`: either sign of n . D; otherwise only
// n . D < 0.
bool crosses(const Triangle& t, const Segment& g, bool two_sided, Crossing& c) {
    const auto& v = t.v;
    // (v1 - v0) x (v2 - v0) in 32-bit integers that wrap.
    const uint32_t ax = static_cast<uint32_t>(v[1][0] - v[0][0]), ay = static_cast<uint32_t>(v[1][1] - v[0][1]),
                   az = static_cast<uint32_t>(v[1][2] - v[0][2]);
    const uint32_t bx = static_cast<uint32_t>(v[2][0] - v[0][0]), by = static_cast<uint32_t>(v[2][1] - v[0][1]),
                   bz = static_cast<uint32_t>(v[2][2] - v[0][2]);
    const float nx = static_cast<float>(static_cast<int32_t>(ay * bz - az * by));
    const float ny = static_cast<float>(static_cast<int32_t>(az * bx - ax * bz));
    const float nz = static_cast<float>(static_cast<int32_t>(ax * by - ay * bx));
    const float nd = nx * g.d.x + ny * g.d.y + nz * g.d.z;
    if (two_sided ? nd == 0.0f : !(nd < 0.0f)) return false;
    const float fv[3][3] = {{float(v[0][0]), float(v[0][1]), float(v[0][2])},
                            {float(v[1][0]), float(v[1][1]), float(v[1][2])},
                            {float(v[2][0]), float(v[2][1]), float(v[2][2])}};
    const float d = -(nx * fv[0][0] + ny * fv[0][1] + nz * fv[0][2]);
    const float num = -(nx * g.s.x + ny * g.s.y + nz * g.s.z) - d;
    // 0 <= t <= 1 on every axis, as products with D's component.
    const float dv[3] = {g.d.x, g.d.y, g.d.z};
    for (uint32_t a = 0; a < 3; ++a) {
        const float p = dv[a] * num, q = dv[a] * nd;
        if (!((0.0f <= p && p <= q) || (q <= p && p <= 0.0f))) return false;
    }
    const float qs[3] = {g.s.x * nd + g.d.x * num, g.s.y * nd + g.d.y * num, g.s.z * nd + g.d.z * num};
    static constexpr uint32_t kEdges[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
    for (const auto& [from, to, ref] : kEdges) {
        const float ex = static_cast<float>(v[to][0] - v[from][0]), ey = static_cast<float>(v[to][1] - v[from][1]),
                    ez = static_cast<float>(v[to][2] - v[from][2]);
        const float mx = ey * nz - ez * ny, my = ez * nx - ex * nz, mz = ex * ny - ey * nx;
        const float ms = mx * fv[from][0] + my * fv[from][1] + mz * fv[from][2];
        const float w = (mx * fv[ref][0] + my * fv[ref][1] + mz * fv[ref][2]) - ms;
        const float gq = (mx * qs[0] + my * qs[1] + mz * qs[2]) - nd * ms;
        bool pass;
        if (nd < 0.0f)
            pass = (w > 0.0f && gq <= 0.0f) || (w < 0.0f && gq >= 0.0f) || w == 0.0f;
        else
            pass = (w > 0.0f && gq >= 0.0f) || (w < 0.0f && gq <= 0.0f) || w == 0.0f;
        if (!pass) return false;
    }
    c = {{nx, ny, nz}, d, num, nd};
    return true;
}

bool filter_accepts(uint8_t* rdram, vuderu_context* ctx, uint8_t type) {
    return call(rdram, ctx, load_u32(rdram, kTypeFilter), type) != 0;
}

enum class RunTest { nearest, any, any_two_sided };

uint32_t run_test(uint8_t* rdram, vuderu_context* ctx, RunTest kind, const char* name, uint32_t vram) {
    const uint32_t blk = arg0(ctx);
    const Segment g = read_segment(rdram, blk);
    uint32_t stored = 0;
    for (uint32_t i = 0;; ++i) {
        const uint32_t rec = load_u32(rdram, blk + block::cursor) + kRecord * i;
        if (!mesh_record_ok(rec, name, vram)) break;
        const Triangle t = read_triangle(rdram, rec);
        if (t.type == kEnd) break;
        if (kind == RunTest::any_two_sided ? box_apart(t, g) : !box_keeps(t, g)) continue;
        if (!filter_accepts(rdram, ctx, t.type)) continue;
        Crossing c;
        if (!crosses(t, g, kind == RunTest::any_two_sided, c)) continue;
        if (kind != RunTest::nearest) return 1;
        const float tt = c.num / c.nd;
        const float dist2 = (g.d.x * g.d.x + g.d.y * g.d.y + g.d.z * g.d.z) * tt * tt;
        if (dist2 < load_f32(rdram, blk + block::best)) {
            store_f32(rdram, blk + block::best, fpu(dist2));
            store_u8(rdram, blk + block::type, t.type);
            store_vec(rdram, blk + block::normal, {c.n[0], c.n[1], c.n[2]});
            store_f32(rdram, blk + block::plane, fpu(c.d));
            stored = 1;
        }
    }
    return stored;
}

}  // namespace

// a0 hit query block: v0 = 1 when a triangle of the run became the nearest hit.
void triangle_list_nearest_crossing(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, run_test(rdram, ctx, RunTest::nearest, "triangle_list_nearest_crossing",
                         vram::triangle_list_nearest_crossing));
}

// a0 hit query block: v0 = 1 at the first triangle crossed from the front.
void triangle_list_any_crossing(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, run_test(rdram, ctx, RunTest::any, "triangle_list_any_crossing", vram::triangle_list_any_crossing));
}

// a0 hit query block: v0 = 1 at the first triangle touched from either side.
void shape_run_any_hit_exact(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, run_test(rdram, ctx, RunTest::any_two_sided, "shape_run_any_hit_exact", vram::shape_run_any_hit_exact));
}

}  // namespace game
