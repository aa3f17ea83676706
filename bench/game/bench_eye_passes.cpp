// The field camera's three eye passes in one frame over the area of 64
// collision objects: the eye clearance (five probes), the eye collision
// correction and obstruction avoidance, called as the player camera calls
// them. Two cases: the player walking a circle across the open grid (the
// passes find little in the way), and the player under a floor with the eye
// above it, where every line to the player is blocked: both side probes meet
// the floor and obstruction avoidance runs its yaw search from the wall case
// on every frame (the heaviest frame found).
// `per_frame` is the time of one frame of the three passes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/game/camera_bench_setup.h"
#include "bench/game/collision_area.h"
#include "game/vram/collision.h"

namespace {

using gamebench::Area;
using gamebench::kObject;
using gamebench::kRootState;
using gamebench::kSlot;

constexpr uint32_t kFrameEye = 0x80306100, kFrameLook = 0x8030610C;  // the correction's eye and look-at copies
constexpr uint32_t kYawTurn = 0x80164E20;
constexpr uint32_t kFramesPerCircle = 628;

void plant_passes(uint8_t* r) {
    gamebench::plant_camera(r);
    // Every type collides for each filtered query: the type lists hold only their end mark.
    for (uint32_t list = 0x80163530; list <= 0x80163670; list += 0x40) vuderu::store_u8(r, list, 0xFF);
    vuderu::store_f32(r, 0x80164DF0, 2.0f);  // the clearance distance K
    gamebench::store_f64(r, 0x8018ABE8, 20.0);
    gamebench::store_f64(r, 0x8018B2B8, 0.5);
    gamebench::store_f64(r, 0x8018B2C0, 0.9);
    gamebench::store_f64(r, 0x8018B2C8, 0.25);
}

// The three passes as the player camera's frame calls them, the eye at e and
// the look-at at l, the player at p.
void passes(Area& a, const float (&e)[3], const float (&l)[3], const float (&p)[3], uint32_t yaw, uint32_t pitch) {
    uint8_t* r = a.r();
    for (uint32_t i = 0; i < 3; ++i) {
        vuderu::store_f32(r, kSlot + 0x30 + 4 * i, e[i]);
        vuderu::store_f32(r, kSlot + 0x3C + 4 * i, l[i]);
        vuderu::store_f32(r, kRootState + 4 + 4 * i, p[i]);
        vuderu::store_f32(r, kFrameEye + 4 * i, e[i]);
        vuderu::store_f32(r, kFrameLook + 4 * i, l[i]);
    }
    a.m.ctx.f12.fl = e[0];
    a.m.ctx.f14.fl = e[1];
    a.m.run(game::vram::camera_eye_clearance, {kObject, 0, Area::bits(e[2]), yaw, pitch, yaw, pitch});
    a.m.run(game::vram::camera_eye_collision_correct,
            {yaw, pitch, kFrameEye, kFrameEye + 4, kFrameEye + 8, kFrameLook, kFrameLook + 4, kFrameLook + 8});
    a.m.ctx.f12.fl = 1.0f;
    a.m.ctx.f14.fl = 0.5f;
    a.m.run(game::vram::camera_keep_player_visible, {});
}

void report(benchmark::State& state, uint64_t frames) {
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_eye_passes_64_objects_open(benchmark::State& state) {
    Area a(true);
    plant_passes(a.r());
    uint64_t frames = 0;
    for (auto _ : state) {
        for (uint32_t f = 0; f < kFramesPerCircle; ++f) {
            const double t = f * (2.0 * M_PI / kFramesPerCircle);
            const float px = static_cast<float>(500.0 * std::cos(t)), pz = static_cast<float>(500.0 * std::sin(t));
            const float e[3] = {px - 75.0f, 25.0f, pz}, l[3] = {px, 15.0f, pz}, p[3] = {px, 2.0f, pz};
            passes(a, e, l, p, 0, 0x1F80);
        }
        frames += kFramesPerCircle;
    }
    report(state, frames);
}
BENCHMARK(BM_eye_passes_64_objects_open)->Unit(benchmark::kMicrosecond);

void BM_eye_passes_64_objects_player_under_a_floor(benchmark::State& state) {
    Area a(true);
    plant_passes(a.r());
    uint64_t frames = 0;
    int16_t turned = 0;
    for (auto _ : state) {
        // The floor of object (3, 3) is centred on (-100, 0, -100).
        const float e[3] = {-160.0f, 25.0f, -100.0f}, l[3] = {-100.0f, 15.0f, -100.0f}, p[3] = {-100.0f, -40.0f, -100.0f};
        passes(a, e, l, p, 0, 0x1F80);
        turned = static_cast<int16_t>(vuderu::load_u16(a.r(), kYawTurn));
        ++frames;
    }
    // The yaw search's accumulated turn (1024-unit steps, less the full turns): nonzero, it ran.
    state.counters["yaw_turn"] = turned;
    report(state, frames);
}
BENCHMARK(BM_eye_passes_64_objects_player_under_a_floor)->Unit(benchmark::kMicrosecond);

}  // namespace
