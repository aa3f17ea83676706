// The collision queries over an area of 64 collision objects (an 8 x 8 grid, 200
// units apart, every other one turned about y), each a bumpy floor of 256
// triangles: behind a box index of 16 strips of 16 triangles, or as one plain
// list. Every object is taken into its frame on every query; the segments are
// below.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>

#include "bench/game/collision_area.h"
#include "game/collision/box_tests.h"

vuderu_func* get_function(int32_t vram);

namespace {

using gamebench::Area;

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

// The same two with each way of testing the box index records.
void hit_test_scan(benchmark::State& state, game::collision::BoxScan scan, const float (&s)[3],
                   const float (&e)[3]) {
    const game::collision::BoxScan was = game::collision::box_scan();
    if (!game::collision::select_box_scan(scan)) return state.SkipWithError("the host lacks the instructions");
    Area a(true);
    uint32_t hits = 0;
    for (auto _ : state) hits += hit_test(a, s, e);
    if (hits != 0) state.SkipWithError("the segment should miss");
    game::collision::select_box_scan(was);
}
void BM_segment_hit_test_baseline_scan(benchmark::State& state) {
    hit_test_scan(state, game::collision::BoxScan::baseline, kS, kE);
}
BENCHMARK(BM_segment_hit_test_baseline_scan)->Unit(benchmark::kMicrosecond);
void BM_segment_hit_test_avx2_scan(benchmark::State& state) {
    hit_test_scan(state, game::collision::BoxScan::avx2, kS, kE);
}
BENCHMARK(BM_segment_hit_test_avx2_scan)->Unit(benchmark::kMicrosecond);
void BM_segment_hit_test_across_area_baseline_scan(benchmark::State& state) {
    hit_test_scan(state, game::collision::BoxScan::baseline, kAcrossS, kAcrossE);
}
BENCHMARK(BM_segment_hit_test_across_area_baseline_scan)->Unit(benchmark::kMicrosecond);
void BM_segment_hit_test_across_area_avx2_scan(benchmark::State& state) {
    hit_test_scan(state, game::collision::BoxScan::avx2, kAcrossS, kAcrossE);
}
BENCHMARK(BM_segment_hit_test_across_area_avx2_scan)->Unit(benchmark::kMicrosecond);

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
