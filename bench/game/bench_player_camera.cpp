// The player camera's frame over an area of 64 collision objects: the player
// walks a circle across the grid of bumpy floors, the whole circle in each
// iteration (kFramesPerCircle frames; `per_frame` gives the time of one frame,
// the same whatever the iteration count); each frame runs the normal
// mode (its look-at, distance and eye clearance query), the occlusion pass the
// switch byte selects (the clearance push: five probes, up to ten queries; or
// the eye clearance) and the commit.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/game/collision_area.h"
#include "game/collision/box_tests.h"
#include "game/collision/camera.h"
#include "game/collision/player_camera.h"
#include "game/kernel/kernel_vram.h"

namespace {

namespace pc = game::player_camera;
using gamebench::Area;

constexpr uint32_t kViewPart = 0x80300000, kSlot = 0x80300100, kObject = 0x80301000;
constexpr uint32_t kMarker1 = 0x80302000, kMarker2 = 0x80302200, kPlayer = 0x80303000, kModel = 0x80303100;
constexpr uint32_t kRoot = 0x80304000, kRootState = 0x80304100, kClass0 = 0x80305000;

void store_f64(uint8_t* r, uint32_t a, double v) {
    const uint64_t b = std::bit_cast<uint64_t>(v);
    vuderu::store_u32(r, a, static_cast<uint32_t>(b >> 32));
    vuderu::store_u32(r, a + 4, static_cast<uint32_t>(b));
}

void plant_camera(uint8_t* r) {
    namespace gs = game::gs;
    using vuderu::store_f32;
    using vuderu::store_u32;
    using vuderu::store_u8;
    for (uint32_t i = 0; i <= 2048; ++i)
        vuderu::store_u16(r, 0x80046934 + 2 * i,
                          static_cast<uint16_t>(std::lround(std::atan(i / 2048.0) * 8192.0 / (2.0 * M_PI))));
    store_u8(r, 0x80163570, 0xFF);
    store_u32(r, gs::at(gs::camera_view_part), kViewPart);
    store_u32(r, kViewPart + 0x2C, kSlot);
    const uint32_t table = game::kernel::kGatheredParts;
    store_u32(r, table, kViewPart);
    store_u32(r, table + 4, kMarker1);
    store_u32(r, table + 8, kMarker2);
    store_u32(r, kMarker1 + 0x30, kMarker1 + 0x100);
    store_u32(r, kMarker2 + 0x30, kMarker2 + 0x100);
    store_u32(r, gs::at(gs::player_object), kPlayer);
    store_u32(r, kPlayer + 0x5C, kModel);
    store_u32(r, kModel + 0x1C, 0x01680001);
    store_u32(r, gs::at(gs::player_root_part), kRoot);
    store_u32(r, kRoot + 0x2C, kRootState);
    store_u32(r, gs::at(gs::parent_class0), kClass0);
    store_u32(r, kClass0 + 0x24, 0x80306000);
    store_u8(r, gs::at(gs::support_switch), 1);
    store_f32(r, kSlot + 0x4C, 1.0f);
    store_u8(r, pc::kZoom, 1);
    store_f32(r, pc::kCloseDistance, 75.0f);
    store_f32(r, pc::kProbeDistance, 8.0f);
    const std::pair<uint32_t, double> tuning[] = {
        {pc::kFirstFrameLimit, 50.0}, {pc::kRecentreEndNormal, 0.5}, {pc::kLookDeadZone, 0.5},
        {pc::kDistanceTarget, 75.0},  {pc::kDistanceBehindObstacle, 40.0}, {pc::kHeadingLagMove, 0.5},
        {pc::kHideDistance, 8.0},     {pc::kAboveThreshold1, 0.5},   {pc::kAboveThreshold2, 1.0},
        {pc::kBelowThreshold1, 0.5},  {pc::kBelowThreshold2, 1.0}};
    for (const auto& [a, v] : tuning) store_f64(r, a, v);
    // The camera 75 back from a player standing on the grid.
    store_f32(r, kSlot + 0x30, -75.0f);
    store_f32(r, kSlot + 0x34, 25.0f);
    store_f32(r, kSlot + 0x40, 15.0f);
    for (uint32_t i = 0; i < 0x18; i += 4) vuderu::store_u32(r, kObject + 0x90 + i, vuderu::load_u32(r, kSlot + 0x30 + i));
}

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
            const double t = frame * (2.0 * M_PI / kFramesPerCircle);
            vuderu::store_f32(r, kRootState + 4, static_cast<float>(500.0 * std::cos(t)));
            vuderu::store_f32(r, kRootState + 8, 2.0f);
            vuderu::store_f32(r, kRootState + 12, static_cast<float>(500.0 * std::sin(t)));
            vuderu::store_u16(r, kRootState + 0x12,
                              static_cast<uint16_t>(0x800 - static_cast<int>(t * 8192.0 / (2 * M_PI)) - 0x800));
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
