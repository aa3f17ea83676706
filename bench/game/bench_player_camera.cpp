// The player camera's frame over an area of 64 collision objects: the player
// walks a circle across the grid of bumpy floors, the whole circle in each
// iteration (kFramesPerCircle frames; `per_frame` gives the time of one frame,
// the same whatever the iteration count); each frame runs the normal
// mode (its look-at, distance and eye clearance query), the occlusion pass the
// switch byte selects (the clearance push: five probes, up to ten queries; or
// the eye clearance) and the commit.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/game/camera_bench_setup.h"
#include "bench/game/collision_area.h"
#include "game/collision/box_tests.h"
#include "game/collision/camera.h"
#include "game/collision/player_camera.h"
#include "game/records/kernel_records.h"

namespace {

namespace pc = game::player_camera;
using gamebench::Area;

using gamebench::kObject;
using gamebench::kRootState;
using gamebench::kSlot;
using gamebench::plant_camera;

// About 0.01 radians a frame.
constexpr uint32_t kFramesPerCircle = 628;

void player_camera_frames(benchmark::State& state, uint8_t pass_select) {
    Area a(true);
    uint8_t* r = a.r();
    plant_camera(r);
    vuderu::store_u8(r, pc::kPassSelect, pass_select);
    uint64_t frames = 0;
    for (auto _ : state) {
        for (uint32_t frame = 0; frame < kFramesPerCircle; ++frame) {
            gamebench::walk_circle(r, frame, kFramesPerCircle);
            a.m.run(game::vram::player_camera_state, {kObject, game::kernel::kGatheredParts});
        }
        frames += kFramesPerCircle;
    }
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(vuderu::load_u32(r, kSlot + 0x30));
}
void BM_player_camera_frame_64_objects_clearance_push(benchmark::State& state) { player_camera_frames(state, 1); }
BENCHMARK(BM_player_camera_frame_64_objects_clearance_push)->Unit(benchmark::kMicrosecond);
void BM_player_camera_frame_64_objects_eye_clearance(benchmark::State& state) { player_camera_frames(state, 0); }
BENCHMARK(BM_player_camera_frame_64_objects_eye_clearance)->Unit(benchmark::kMicrosecond);
// The clearance push with each way of testing the box index records.
void clearance_push_scan(benchmark::State& state, game::collision::BoxScan scan) {
    const game::collision::BoxScan was = game::collision::box_scan();
    if (!game::collision::select_box_scan(scan)) return state.SkipWithError("the host lacks the instructions");
    player_camera_frames(state, 1);
    game::collision::select_box_scan(was);
}
void BM_player_camera_frame_64_objects_clearance_push_baseline_scan(benchmark::State& state) {
    clearance_push_scan(state, game::collision::BoxScan::baseline);
}
BENCHMARK(BM_player_camera_frame_64_objects_clearance_push_baseline_scan)->Unit(benchmark::kMicrosecond);
void BM_player_camera_frame_64_objects_clearance_push_avx2_scan(benchmark::State& state) {
    clearance_push_scan(state, game::collision::BoxScan::avx2);
}
BENCHMARK(BM_player_camera_frame_64_objects_clearance_push_avx2_scan)->Unit(benchmark::kMicrosecond);

}  // namespace
