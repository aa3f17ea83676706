// The encounter orbit camera's frame over an area of 64 collision objects: the
// player and the opponent circle each other across the grid of bumpy floors;
// each frame smooths the look-at, turns the orbit angle and tests the line of
// sight from the look-at to the eye against the collision objects. The
// encounter code's angle choice (code file 11) stands in as a routine that
// takes the preferred angle. Each iteration runs the whole circle;
// `per_frame` gives the time of one frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/game/collision_area.h"
#include "game/collision/camera.h"
#include "game/records/kernel_records.h"

namespace {

using gamebench::Area;

constexpr uint32_t kViewPart = 0x80300000, kSlot = 0x80300100, kObject = 0x80301000;
constexpr uint32_t kRoot = 0x80304000, kRootState = 0x80304100, kClass0 = 0x80305000;
constexpr uint32_t kOppRecord = 0x80307000, kOpp = 0x80307100, kOppPart = 0x80307200, kOppState = 0x80307300;

void store_f64(uint8_t* r, uint32_t a, double v) {
    const uint64_t b = std::bit_cast<uint64_t>(v);
    vuderu::store_u32(r, a, static_cast<uint32_t>(b >> 32));
    vuderu::store_u32(r, a + 4, static_cast<uint32_t>(b));
}

// The preferred angle, stored at the fifth argument's address.
void choose_preferred(uint8_t* r, vuderu_context* c) {
    vuderu::store_u16(r, vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10), static_cast<uint16_t>(c->r4));
}

void plant_encounter(uint8_t* r) {
    namespace gs = game::gs;
    using vuderu::store_u32;
    using vuderu::store_u8;
    for (uint32_t i = 0; i <= 2048; ++i)
        vuderu::store_u16(r, 0x80046934 + 2 * i,
                          static_cast<uint16_t>(std::lround(std::atan(i / 2048.0) * 8192.0 / (2.0 * M_PI))));
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(0x80233430), choose_preferred);
    store_u8(r, 0x80163570, 0xFF);
    store_u32(r, gs::at(gs::camera_view_part), kViewPart);
    store_u32(r, kViewPart + 0x2C, kSlot);
    store_u32(r, gs::at(gs::player_root_part), kRoot);
    store_u32(r, kRoot + 0x2C, kRootState);
    store_u32(r, gs::at(gs::parent_class0), kClass0);
    store_u32(r, kClass0 + 0x24, 0x80306000);
    store_u32(r, gs::at(0xF0), 1);
    store_u8(r, gs::at(gs::support_switch), 1);
    store_u8(r, gs::at(0x230), 1);
    store_u8(r, gs::at(0x231), 1);
    store_u32(r, gs::at(0x448), kOppRecord);
    store_u32(r, kOppRecord, kOpp);
    store_u32(r, kOpp + 0x24, kOppPart);
    store_u32(r, kOppPart + 0x2C, kOppState);
    store_f64(r, 0x80188038, 57.9);  // orbit distance scale
    store_f64(r, 0x80188040, -1.0);  // eye height offset: the eye skims the floors
}

// About 0.01 radians a frame; the pair's gap and spin close their cycles with the circle.
constexpr uint32_t kFramesPerCircle = 628;

void BM_encounter_orbit_camera_frame_64_objects(benchmark::State& state) {
    Area a(true);
    uint8_t* r = a.r();
    plant_encounter(r);
    uint64_t hits = 0, frames = 0;
    for (auto _ : state) {
        for (uint32_t frame = 0; frame < kFramesPerCircle; ++frame) {
            const double t = frame * (2.0 * M_PI / kFramesPerCircle), gap = 15.0 + 25.0 * (1.0 + std::sin(t * 3.0));
            const double cx = 500.0 * std::cos(t), cz = 500.0 * std::sin(t);
            vuderu::store_f32(r, kRootState + 4, static_cast<float>(cx - gap * std::cos(t * 5.0)));
            vuderu::store_f32(r, kRootState + 8, 2.0f);
            vuderu::store_f32(r, kRootState + 12, static_cast<float>(cz - gap * std::sin(t * 5.0)));
            vuderu::store_f32(r, kOppState + 4, static_cast<float>(cx + gap * std::cos(t * 5.0)));
            vuderu::store_f32(r, kOppState + 8, 2.0f);
            vuderu::store_f32(r, kOppState + 12, static_cast<float>(cz + gap * std::sin(t * 5.0)));
            a.m.run(game::vram::encounter_orbit_camera_state, {kObject, game::kernel::kGatheredParts});
            hits += vuderu::load_u32(r, game::gs::at(game::gs::query_object)) != 0;
        }
        frames += kFramesPerCircle;
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["line_of_sight_hits_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(hits) / static_cast<double>(frames) : 0.0);
    benchmark::DoNotOptimize(vuderu::load_u32(r, kSlot + 0x30));
}
BENCHMARK(BM_encounter_orbit_camera_frame_64_objects)->Unit(benchmark::kMicrosecond);

}  // namespace
