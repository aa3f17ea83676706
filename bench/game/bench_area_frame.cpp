// One object pass of area 5 with code file 13 in the slot: the gate chain
// (the green gate waiting for the player with its three companions, the
// turning gate and the message event waiting for their flags), eight wanderers
// walking their lines over the grid and probing 20.0 ahead through the 64
// collision objects (the floors stop none of the probes, so no wall turn is in
// the figure), and four sound points counting to their next sound. The
// counters say how many probes a frame made and how many hit.
#include <benchmark/benchmark.h>

#include "bench/game/area_frame.h"
#include "game/area_00/area_00.h"
#include "game/vram/area_00.h"
#include "game/vram/collision.h"

namespace {

namespace a0 = game::area_00::vram;
using gamebench::AreaFrame;

constexpr uint32_t kGate = 0x80245E00, kTurning = 0x80245E20, kEvent = 0x80245E40, kWanderer = 0x80245E60,
                   kSoundPoint = 0x80246020;
constexpr uint32_t kCompanions[3] = {0x80245D7C, 0x80245D68, 0x80245DA4};
constexpr uint32_t kWanderers = 8, kSoundPoints = 4;

// The collision query counted on its way through.
vuderu_func* g_segment_hit_test = nullptr;
uint64_t g_probes = 0, g_hits = 0;
void counted_segment_hit_test(uint8_t* r, vuderu_context* ctx) {
    ++g_probes;
    g_segment_hit_test(r, ctx);
    g_hits += ctx->r2 != 0;
}

void BM_area_frame(benchmark::State& state) {
    AreaFrame a(game::area_00::kFile, 5);
    uint8_t* r = a.r();
    a.module_template(kGate, a0::func_802408F0_1113260);
    a.module_template(kTurning, a0::func_80240FE8_1113958);
    a.module_template(kEvent, a0::func_8024160C_1113F7C);
    a.module_template(kWanderer, a0::func_8024310C_1115A7C);
    a.module_template(kSoundPoint, a0::func_80243B70_11164E0);
    for (uint32_t c : kCompanions) a.module_template(c, 0);
    for (uint32_t parent : {game::gs::parent_class1, game::gs::parent_class346})
        vuderu::store_u32(r, game::gs::at(parent), a.area_object);
    vuderu::store_u32(r, 0x801BBC40, a.area_object);
    for (uint32_t ref = 0x80246C64; ref <= 0x80246C88; ref += 12) vuderu::store_u32(r, ref, 0x01680400);
    a.f32(0x80249B40, 0.5f);
    a.f64(0x80249B48, 0.5);
    a.f64(0x80249B50, 0.5);
    a.f64(0x80249B58, 0.01);
    a.kind(40, 300);
    // The player far from everything.
    a.f32(AreaFrame::kPlayerState + 4, 5000.0f);
    a.f32(AreaFrame::kPlayerState + 12, 5000.0f);
    const uint32_t gate = a.place(kGate, 0, 0, 0, 300, 40);
    const uint32_t turning = a.place(kTurning, 1, 0, 0, 0, 128);
    const uint32_t event = a.place(kEvent, 2, 0, 0, 0, 128);
    // The wanderers as their actor set-up leaves them: a part with a state
    // record at their place, a model header; each on a floor of the grid.
    const uint32_t part_template[4] = {0x57414E44, 1, 0x8000u << 16, 0};
    a.words(AreaFrame::kHeaders + 0x40, part_template);
    uint32_t wanderers[kWanderers];
    for (uint32_t i = 0; i < kWanderers; ++i) {
        const uint32_t o = a.place(kWanderer, 3 + i, 0, 0, 0, 70);
        const uint32_t p = a.m.run(game::vram::part_create, {o, AreaFrame::kHeaders + 0x40});
        const uint32_t s = vuderu::load_u32(r, p + 0x2C);
        a.f32(s + 4, -700.0f + 200.0f * static_cast<float>(i % 8) + 20.0f);
        a.f32(s + 8, 1.0f);
        a.f32(s + 12, -700.0f + 200.0f * static_cast<float>(i % 4) - 30.0f);
        vuderu::store_u32(r, o + 0x5C, AreaFrame::kPlacements + 0x1000 + 0xE0 * i);
        wanderers[i] = o;
    }
    uint32_t points[kSoundPoints];
    for (uint32_t i = 0; i < kSoundPoints; ++i) points[i] = a.place(kSoundPoint, 20 + i, static_cast<int16_t>(100 * i), 0, 50, 0);
    g_segment_hit_test = get_function(static_cast<int32_t>(game::vram::segment_hit_test));
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::vram::segment_hit_test), counted_segment_hit_test);
    for (int i = 0; i < 200; ++i) a.frame();
    g_probes = g_hits = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        a.frame();
        ++frames;
    }
    state.counters["probes_per_frame"] = static_cast<double>(g_probes) / static_cast<double>(frames);
    state.counters["hits"] = static_cast<double>(g_hits);
    uint32_t walking = 0, sounding = 0;
    for (uint32_t o : wanderers) {
        const uint32_t s = a.state_of(o);
        walking += s == a0::func_802431C4_1115B34 || s == a0::func_8024342C_1115D9C;
    }
    for (uint32_t o : points) sounding += a.state_of(o) == a0::func_80243C6C_11165DC;
    state.counters["wanderers"] = walking;
    state.counters["sound_points"] = sounding;
    if (a.state_of(gate) != a0::func_80240B84_11134F4 || a.state_of(turning) != a0::func_802410F4_1113A64 ||
        a.state_of(event) != a0::func_80241948_11142B8)
        state.SkipWithError("the gate chain should be waiting");
    if (walking != kWanderers || sounding != kSoundPoints) state.SkipWithError("every wanderer walks, every point sounds");
}
BENCHMARK(BM_area_frame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
