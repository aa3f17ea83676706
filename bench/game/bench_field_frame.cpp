// One player frame of the field over an area of 64 collision objects: the
// player walks a circle across the grid of bumpy floors (kFramesPerCircle frames
// an iteration; `per_frame` gives one frame); each frame builds the probes'
// start and end points, runs the collision step with all 16 probes, and the
// field camera controller in its follow-behind mode (three candidate queries at
// most and the camera move request).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/game/camera_bench_setup.h"
#include "bench/game/collision_area.h"
#include "game/field_control/field_control.h"
#include "game/vram/field_control.h"

namespace {

namespace fc = game::field_control;
using gamebench::Area;
using gamebench::kPlayer;
using gamebench::kRoot;
using gamebench::kSlot;

constexpr uint32_t kFramesPerCircle = 628;
constexpr uint32_t kFieldCamera = 0x80307000;

void plant_player(uint8_t* r) {
    namespace gs = game::gs;
    for (const auto& row : fc::field_control_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    vuderu::store_u8(r, 0x80163530, 0xFF);  // the field segment test's type list: none skipped
    vuderu::store_u32(r, kPlayer + 0x24, kRoot);
    vuderu::store_u32(r, kPlayer + 0x2C, 0x300);
    vuderu::store_u32(r, kPlayer + 0x54, 0xFFFF);
    const uint8_t box[4] = {8, 32, 10, 0};
    for (uint32_t i = 0; i < 4; ++i) vuderu::store_u8(r, kPlayer + 0x4C + i, box[i]);
    for (uint32_t n = 0; n < 16; ++n) {
        vuderu::store_u16(r, fc::kProbeDirections + 4 * n, static_cast<uint16_t>(1u << n));
        vuderu::store_u16(r, fc::kProbeDirections + 4 * n + 2, static_cast<uint16_t>(n));
    }
    vuderu::store_u32(r, fc::kProbeDirections + 64, 0);
    gamebench::store_f64(r, fc::kProbeDepthFactor, 1.5);
    gamebench::store_f64(r, fc::kProbeCornerFactor, 0.75);
    gamebench::store_f64(r, fc::kWallSlope, 0.5);
    vuderu::store_u16(r, gs::at(gs::player_state_bits), 0x100);
    vuderu::store_u8(r, gs::at(gs::camera_active), 1);
}

void BM_field_player_frame_64_objects(benchmark::State& state) {
    Area a(true);
    uint8_t* r = a.r();
    gamebench::plant_camera(r);
    plant_player(r);
    uint64_t frames = 0, pushed = 0;
    for (auto _ : state) {
        for (uint32_t frame = 0; frame < kFramesPerCircle; ++frame) {
            gamebench::walk_circle(r, frame, kFramesPerCircle);
            vuderu::store_u8(r, fc::kFieldCameraMode, 6);
            a.m.run(fc::vram::object_build_collision_probes, {kPlayer, 0});
            a.m.run(fc::vram::object_build_collision_probes, {kPlayer, 1});
            a.m.run(fc::vram::player_collision_step, {kPlayer});
            a.m.run(fc::vram::field_camera_controller, {kFieldCamera, game::kernel::kGatheredParts});
            pushed += vuderu::load_u32(r, game::gs::at(game::gs::collision_result)) != 0;
        }
        frames += kFramesPerCircle;
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The share of frames in which a probe pushed the player (the floors lift it).
    state.counters["pushed"] = static_cast<double>(pushed) / static_cast<double>(frames);
    benchmark::DoNotOptimize(vuderu::load_u32(r, kSlot + 0x30));
}
BENCHMARK(BM_field_player_frame_64_objects)->Unit(benchmark::kMicrosecond);

}  // namespace
