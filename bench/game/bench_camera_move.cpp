// A gradual camera move carried out over 120 frames: each frame the controller's
// blend wrapper runs the move step (eye, look-at, field of view and roll) and
// the requester repeats its request, as game code does.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>

#include "bench/game/game_bench_support.h"
#include "game/collision/camera.h"
#include "game/collision/startup_records.h"
#include "game/main_section.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

constexpr uint32_t kViewPart = 0x80300000, kSlot = 0x80300100, kOwner = 0x80250000, kController = 0x80250200;
// Matches the request below: 1200 units at 10 a frame is 120 frames, and 45 degrees plus 120 steps
// of 0.25 reaches 75. A change to the distance or the speed needs a new count here.
constexpr uint32_t kFrames = 120;

void no_op(uint8_t*, vuderu_context*) {}

// The high word goes to the lower address, the order in which the big-endian game code reads a
// double.
void store_f64(uint8_t* r, uint32_t a, double v) {
    const uint64_t b = std::bit_cast<uint64_t>(v);
    vuderu::store_u32(r, a, static_cast<uint32_t>(b >> 32));
    vuderu::store_u32(r, a + 4, static_cast<uint32_t>(b));
}

void plant(uint8_t* r) {
    // Both tables count 8192 units to a turn and include index 2048, where the sine is 1.0 and the
    // arctangent of 1 is 1024. The last float lies at 0x80046930, right before the first
    // arctangent entry.
    for (uint32_t i = 0; i <= 2048; ++i) {
        vuderu::store_f32(r, 0x80044930 + 4 * i, static_cast<float>(std::sin(i * 2.0 * M_PI / 8192.0)));
        vuderu::store_u16(r, 0x80046934 + 2 * i, static_cast<uint16_t>(std::lround(std::atan(i / 2048.0) * 8192.0 / (2.0 * M_PI))));
    }
    namespace cam = game::camera;
    for (uint32_t a : {cam::kMinViewLength, cam::kMinEyeSpeed, cam::kMinLookFrames, cam::kMinLookSpeed, cam::kMinEyeFrames})
        store_f64(r, a, 0.01);
    store_f64(r, cam::kFovLimit, 180.0);
    vuderu::store_u32(r, game::gs::at(game::gs::camera_view_part), kViewPart);
    // The camera is reached through this pointer, so it must lead to the same slot that
    // reset_camera fills.
    vuderu::store_u32(r, kViewPart + 0x2C, kSlot);
}

// Camera at the origin looking along +z, up (0, 1, 0), field of view 45; the block idle.
void reset_camera(uint8_t* r) {
    // Clearing comes first, as the three non-zero fields lie inside the cleared 0x54 bytes.
    for (uint32_t i = 0; i < 0x54; i += 4) vuderu::store_u32(r, kSlot + i, 0);
    vuderu::store_f32(r, kSlot + 0x44, 50.0f);
    vuderu::store_f32(r, kSlot + 0x4C, 1.0f);
    vuderu::store_f32(r, kSlot + 0x1C, 45.0f);
    // Bytewise because the block starts at an odd offset.
    for (uint32_t i = 0; i < 0x78; ++i) vuderu::store_u8(r, game::gs::at(0x2AD) + i, 0);
}

// Float arguments travel as raw bits in the list of 32-bit words.
uint32_t f(float v) { return std::bit_cast<uint32_t>(v); }

void BM_camera_gradual_move_120_frames(benchmark::State& state) {
    gamebench::GameMachine m;
    for (const auto& row : game::main_section_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::vram::object_set_state), no_op);
    uint8_t* r = m.rdram.data();
    plant(r);
    // Eye 1200 units away at 10 a frame; look-at speed derived; field of view and roll stepping too.
    const std::initializer_list<uint32_t> request = {0x80260000, 1, kOwner, 0, 2, f(10.0f), f(0.0f), f(0.0f), f(-1200.0f),
                                                     f(4294967296.0f), f(300.0f), f(0.0f), f(50.0f), f(0.25f), f(75.0f), 16, 960};
    uint64_t frames = 0;
    bool finished = true;
    for (auto _ : state) {
        state.PauseTiming();
        reset_camera(r);
        m.run(game::vram::camera_move_request, request);
        state.ResumeTiming();
        uint32_t last = 1;
        for (uint32_t frame = 0; frame < kFrames; ++frame) {
            // The step runs before the repeated request, so the answer kept in last reflects this
            // frame's movement; 0 means the move is over.
            if (vuderu::load_u8(r, game::gs::at(game::gs::req_accepted)) != 0)
                m.run(game::vram::func_8011AA54_1013224, {kController, 0x80122222});
            last = m.run(game::vram::camera_move_request, request);
        }
        finished = finished && last == 0;
        frames += kFrames;
    }
    if (!finished) state.SkipWithError("the move did not finish in its 120th frame");
    // An inverted rate is time per frame: 240 microseconds for 120 frames would show as 2
    // microseconds.
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_camera_gradual_move_120_frames)->Unit(benchmark::kMicrosecond);

}  // namespace
