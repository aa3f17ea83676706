// The collision queries over an area of 64 collision objects (an 8 x 8 grid, 200
// units apart, every other one turned about y), each a bumpy floor of 256
// triangles: behind a box index of 16 strips of 16 triangles, or as one plain
// list. Every object is taken into its frame on every query; the segments are
// below.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>

#include "bench/game/game_bench_support.h"
#include "game/collision/collision_mesh.h"
#include "game/collision/collision_vram.h"
#include "game/main_section.h"
#include "game/state/game_state.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

vuderu_func* get_function(int32_t vram);

namespace {

constexpr uint32_t kParent = 0x80500000, kObjects = 0x80500100, kParts = 0x80510000, kMeshes = 0x80520000;
constexpr uint32_t kMeshStride = 0x2000;

struct Area {
    gamebench::GameMachine m;
    uint8_t* r() { return m.rdram.data(); }

    void tri(uint32_t at, uint8_t type, const int16_t (&v)[9]) {
        vuderu::store_u8(r(), at, type);
        for (uint32_t i = 0; i < 9; ++i) vuderu::store_u16(r(), at + 2 + 2 * i, static_cast<uint16_t>(v[i]));
    }
    void box(uint32_t at, uint8_t kind, int16_t k, const int16_t (&lo)[3], const int16_t (&hi)[3]) {
        const int16_t v[9] = {0, k, 0, lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]};
        tri(at, kind, v);
    }
    static int16_t height(int i, int j) { return static_cast<int16_t>((i * 7 + j * 3) % 5 - 2); }

    // A floor of 16 x 8 cells, two triangles each, facing up; strip i holds the
    // 16 triangles of column i.
    void floor(uint32_t at, bool indexed) {
        uint32_t rec = at;
        const uint32_t runs = at + 17 * 20;  // 16 boxes and their end record
        if (indexed) {
            for (int i = 0; i < 16; ++i) {
                const int16_t x0 = static_cast<int16_t>(-96 + 12 * i);
                box(rec, i == 0 ? 0xFE : 0x00, static_cast<int16_t>(17 + 17 * i), {x0, -2, -96},
                    {static_cast<int16_t>(x0 + 12), 2, 96});
                rec += 20;
            }
            vuderu::store_u8(r(), rec, 0xFF);
            rec = runs;
        }
        for (int i = 0; i < 16; ++i) {
            for (int j = 0; j < 8; ++j) {
                const int16_t x0 = static_cast<int16_t>(-96 + 12 * i), x1 = static_cast<int16_t>(x0 + 12);
                const int16_t z0 = static_cast<int16_t>(-96 + 24 * j), z1 = static_cast<int16_t>(z0 + 24);
                tri(rec, 0x01, {x0, height(i, j), z0, x0, height(i, j + 1), z1, x1, height(i + 1, j), z0});
                tri(rec + 20, 0x02, {x1, height(i + 1, j), z0, x0, height(i, j + 1), z1, x1, height(i + 1, j + 1), z1});
                rec += 40;
            }
            if (indexed) {
                vuderu::store_u8(r(), rec, 0xFF);
                rec += 20;
            }
        }
        if (!indexed) vuderu::store_u8(r(), rec, 0xFF);
    }

    explicit Area(bool indexed) {
        for (const auto& row : game::main_section_routines())
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
        for (uint32_t i = 0; i <= 2048; ++i)
            vuderu::store_f32(r(), 0x80044930 + 4 * i, static_cast<float>(std::sin(i * 2.0 * M_PI / 8192.0)));
        vuderu::store_u32(r(), game::gs::at(game::gs::parent_class27), kParent);
        vuderu::store_u32(r(), game::collision::kTypeFilter, game::vram::collision_filter_accept_all);
        uint32_t link = kParent + 0x08;
        for (uint32_t n = 0; n < 64; ++n) {
            const uint32_t o = kObjects + 0x100 * n, part = kParts + 0x80 * n, rec = part + 0x40;
            const uint32_t mesh = kMeshes + kMeshStride * n;
            floor(mesh, indexed);
            vuderu::store_u32(r(), o + 0x24, part);
            vuderu::store_u32(r(), o + 0x2C, 0x800);
            vuderu::store_u32(r(), o + 0x74, mesh);
            vuderu::store_u32(r(), part + 0x30, rec);
            vuderu::store_f32(r(), rec + 0x04, -700.0f + 200.0f * static_cast<float>(n % 8));
            vuderu::store_f32(r(), rec + 0x08, 0.0f);
            vuderu::store_f32(r(), rec + 0x0C, -700.0f + 200.0f * static_cast<float>(n / 8));
            vuderu::store_u16(r(), rec + 0x12, static_cast<uint16_t>(n % 2 == 1 ? 0x800 * (n % 4) : 0));
            vuderu::store_u32(r(), link, o);
            link = o;
        }
    }
    static uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }
};

// A camera's line of sight: from just above the bumps at a player's feet to an
// eye 250 units back and 60 up, over three objects; the box index passes the
// strips under its start to the triangle tests, nothing is hit.
constexpr float kS[3] = {-70.0f, 2.5f, -90.0f}, kE[3] = {150.0f, 60.0f, 30.0f};
// Across the whole grid's diagonal, 0.25 to 0.75 above the highest bumps: every
// strip of every object is tested triangle by triangle (the longest road).
constexpr float kAcrossS[3] = {-800.0f, 2.75f, -790.0f}, kAcrossE[3] = {800.0f, 2.25f, 810.0f};

void any_hit(benchmark::State& state, bool indexed, const float (&s)[3], const float (&e)[3]) {
    Area a(indexed);
    uint32_t hits = 0;
    for (auto _ : state)
        hits += a.m.run(game::vram::segment_any_hit_core, {0x11, Area::bits(s[0]), Area::bits(s[1]), Area::bits(s[2]),
                                                           Area::bits(e[0]), Area::bits(e[1]), Area::bits(e[2])});
    if (hits != 0) state.SkipWithError("the segment should miss");
}
void BM_segment_any_hit_core(benchmark::State& state) { any_hit(state, true, kS, kE); }
BENCHMARK(BM_segment_any_hit_core)->Unit(benchmark::kMicrosecond);
void BM_segment_any_hit_core_across_area(benchmark::State& state) { any_hit(state, true, kAcrossS, kAcrossE); }
BENCHMARK(BM_segment_any_hit_core_across_area)->Unit(benchmark::kMicrosecond);
void BM_segment_any_hit_core_across_plain_lists(benchmark::State& state) {
    any_hit(state, false, kAcrossS, kAcrossE);
}
BENCHMARK(BM_segment_any_hit_core_across_plain_lists)->Unit(benchmark::kMicrosecond);

uint32_t hit_test(Area& a, const float (&s)[3], const float (&e)[3]) {
    a.m.ctx.f12.fl = s[0];
    a.m.ctx.f14.fl = s[1];
    return a.m.run(game::vram::segment_hit_test,
                   {0, 0, Area::bits(s[2]), Area::bits(e[0]), Area::bits(e[1]), Area::bits(e[2])});
}

// The same segments: pass 1 over every object, nothing hit.
void BM_segment_hit_test(benchmark::State& state) {
    Area a(true);
    uint32_t hits = 0;
    for (auto _ : state) hits += hit_test(a, kS, kE);
    if (hits != 0) state.SkipWithError("the segment should miss");
}
BENCHMARK(BM_segment_hit_test)->Unit(benchmark::kMicrosecond);
void BM_segment_hit_test_across_area(benchmark::State& state) {
    Area a(true);
    uint32_t hits = 0;
    for (auto _ : state) hits += hit_test(a, kAcrossS, kAcrossE);
    if (hits != 0) state.SkipWithError("the segment should miss");
}
BENCHMARK(BM_segment_hit_test_across_area)->Unit(benchmark::kMicrosecond);

// A segment down into one floor: both passes, the result block filled.
void BM_segment_hit_test_hit(benchmark::State& state) {
    Area a(true);
    const float s[3] = {-95.0f, 20.0f, 105.0f}, e[3] = {-110.0f, -10.0f, 95.0f};
    uint32_t hits = 0;
    for (auto _ : state) hits += hit_test(a, s, e);
    if (hits != state.iterations()) state.SkipWithError("the segment should hit");
}
BENCHMARK(BM_segment_hit_test_hit)->Unit(benchmark::kMicrosecond);

}  // namespace
