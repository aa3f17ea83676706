// The run tests: one run of collision triangles (up to its 0xFF record) against
// the segment of a hit query block. The nearest-crossing and any-crossing tests
// count front faces only (the segment travels against the normal); the exact
// two-sided test counts either side. All range and edge tests are made without
// division, on the crossing point scaled by n . D.
#include <algorithm>
#include <bit>
#include <cstring>

#include "game/collision/box_tests.h"
#include "game/collision/collision_mesh.h"
#include "game/vram/collision.h"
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

// The segment's float box as integer thresholds for the triangles' integer
// bounds: float(m) <= f is m <= floor(f), f <= float(m) is m >= ceil(f), exactly,
// with a NaN bound failing every comparison. Bounds are s16, so thresholds
// are clamped to +-40000. `keep_*` for the one-sided tests (overlap kept),
// `apart_*` for the two-sided one (passed over when apart; a NaN never parts).
struct Thresholds {
    int32_t keep_hi[3], keep_lo[3], apart_hi[3], apart_lo[3];
};

inline int32_t clamp_floor(float f) {
    if (f >= 40000.0f) return 40000;
    if (f <= -40000.0f) return -40000;
    const int32_t i = static_cast<int32_t>(f);  // toward zero, in range
    return static_cast<float>(i) > f ? i - 1 : i;
}
inline int32_t clamp_ceil(float f) {
    if (f >= 40000.0f) return 40000;
    if (f <= -40000.0f) return -40000;
    const int32_t i = static_cast<int32_t>(f);
    return static_cast<float>(i) < f ? i + 1 : i;
}

Thresholds thresholds(const Segment& g) {
    Thresholds t;
    const float lo[3] = {g.lo.x, g.lo.y, g.lo.z}, hi[3] = {g.hi.x, g.hi.y, g.hi.z};
    for (uint32_t a = 0; a < 3; ++a) {
        const bool hi_nan = hi[a] != hi[a], lo_nan = lo[a] != lo[a];
        t.keep_hi[a] = hi_nan ? -40000 : clamp_floor(hi[a]);   // min <= hi
        t.keep_lo[a] = lo_nan ? 40000 : clamp_ceil(lo[a]);     // max >= lo
        t.apart_hi[a] = hi_nan ? 40000 : clamp_floor(hi[a]);   // min > hi
        t.apart_lo[a] = lo_nan ? -40000 : clamp_ceil(lo[a]);   // max < lo
    }
    return t;
}

// The box pre-tests of a segment, kept for the next run over the same segment
// (the runs behind one box index share it): `keep` for the one-sided tests (a
// triangle outside is passed over), `apart` for the two-sided one.
struct SegmentBoxTests {
    bool valid = false;
    uint32_t key[6];
    TriangleBoxTest keep, apart;
};

const SegmentBoxTests& box_tests(const Segment& g) {
    thread_local SegmentBoxTests memo;
    const uint32_t key[6] = {std::bit_cast<uint32_t>(g.s.x), std::bit_cast<uint32_t>(g.s.y), std::bit_cast<uint32_t>(g.s.z),
                             std::bit_cast<uint32_t>(g.e.x), std::bit_cast<uint32_t>(g.e.y), std::bit_cast<uint32_t>(g.e.z)};
    if (memo.valid && std::memcmp(key, memo.key, sizeof key) == 0) return memo;
    const Thresholds t = thresholds(g);
    for (int a = 0; a < 3; ++a) {
        memo.keep.hi[a] = t.keep_hi[a];
        memo.keep.lo[a] = t.keep_lo[a];
        memo.apart.hi[a] = t.apart_hi[a];
        memo.apart.lo[a] = t.apart_lo[a];
    }
    memo.keep.prepare();
    memo.apart.prepare();
    std::memcpy(memo.key, key, sizeof key);
    memo.valid = true;
    return memo;
}

struct Crossing {
    float n[3], d, num, nd;
};

// The plane and edge tests. `two_sided`: either sign of n . D; otherwise only
// n . D < 0.
[[gnu::noinline]] bool crosses(const Triangle& t, const Segment& g, bool two_sided, Crossing& c) {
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

// From the word-aligned record `rec` (inside RDRAM) on: how many triangles in a
// row lie outside the segment's box, up to the end record, a triangle kept or
// the end of RDRAM.
uint32_t records_outside(uint8_t* rdram, uint32_t rec, const TriangleBoxTest& box) {
    const uint8_t* p = vuderu::rdram_at(rdram, rec);
    const uint32_t n = (vuderu::kRdramVramBase + vuderu::kRdramSize - rec) / kRecord;
    uint32_t k = 0;
    while (k < n && p[3] != kEnd && box.outside(p)) ++k, p += kRecord;
    return k;
}

enum class RunTest { nearest, any, any_two_sided };

template <RunTest kind>
uint32_t run_test(uint8_t* rdram, vuderu_context* ctx, const char* name, uint32_t vram) {
    const uint32_t blk = arg0(ctx);
    const Segment g = read_segment(rdram, blk);
    const TriangleBoxTest& box = kind == RunTest::any_two_sided ? box_tests(g).apart : box_tests(g).keep;
    uint32_t stored = 0;
    // The cursor is read again after each call of the filter (game code).
    uint32_t base = load_u32(rdram, blk + block::cursor);
    for (uint32_t i = 0;; ++i) {
        uint32_t rec = base + kRecord * i;
        if ((rec & 3) == 0 && record_in_rdram(rec)) {
            const uint32_t skipped = records_outside(rdram, rec, box);
            i += skipped;
            rec += kRecord * skipped;
        }
        if (!record_in_rdram(rec) && !mesh_record_ok(rec, name, vram)) break;
        Raw raw;
        if ((rec & 3) == 0) {
            if (vuderu::load_u8(rdram, rec) == kEnd) break;
            raw = host_raw(vuderu::rdram_at(rdram, rec));
        } else {
            raw = read_raw(rdram, rec);
            if (raw.type() == kEnd) break;
            if (box.outside(raw)) continue;
        }
        const Triangle t{raw.type(), {{raw.x0(), raw.y0(), raw.z0()}, {raw.x1(), raw.y1(), raw.z1()}, {raw.x2(), raw.y2(), raw.z2()}}};
        const bool accepted = filter_accepts(rdram, ctx, t.type);
        base = load_u32(rdram, blk + block::cursor);
        if (!accepted) continue;
        Crossing c;
        if (!crosses(t, g, kind == RunTest::any_two_sided, c)) continue;
        if constexpr (kind != RunTest::nearest) {
            return 1;
        } else {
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
    }
    return stored;
}

}  // namespace

// a0 hit query block: v0 = 1 when a triangle of the run became the nearest hit.
void triangle_list_nearest_crossing(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, run_test<RunTest::nearest>(rdram, ctx, "triangle_list_nearest_crossing",
                         vram::triangle_list_nearest_crossing));
}

// a0 hit query block: v0 = 1 at the first triangle crossed from the front.
void triangle_list_any_crossing(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, run_test<RunTest::any>(rdram, ctx, "triangle_list_any_crossing", vram::triangle_list_any_crossing));
}

// a0 hit query block: v0 = 1 at the first triangle touched from either side.
void shape_run_any_hit_exact(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, run_test<RunTest::any_two_sided>(rdram, ctx, "shape_run_any_hit_exact", vram::shape_run_any_hit_exact));
}

}  // namespace game
