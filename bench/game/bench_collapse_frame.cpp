// One object pass of areas 90-99 (code file 22 in the slot) with collapse
// scene B at clock 532: all eleven pieces falling, the colour approach, its
// emitter's spawns for that frame (H1, H2, I1, I2, G1, G2: 18 random draws and
// six spawn_param_object calls), the rumble, the shake and the camera request,
// with the storm running beside it. spawn_param_object, the rumble and the
// sounds are stand-ins (the particles' own frames are the main segment's);
// between frames the clock is put back to 532 so the same frame repeats.
#include <benchmark/benchmark.h>

#include "bench/game/area_frame.h"
#include "game/area_90/area_90.h"
#include "game/area_90/collapse.h"
#include "game/field/field.h"
#include "game/field_control/field_control.h"
#include "game/vram/area_90.h"
#include "game/vram/shared.h"

namespace {

namespace a90 = game::area_90::vram;
namespace cl = game::area_90::collapse;
namespace gv = game::vram;
using gamebench::AreaFrame;

uint32_t g_spawns = 0;
void spawn_counted(uint8_t*, vuderu_context* ctx) {
    ++g_spawns;
    ctx->r2 = 1;
}

void BM_collapse_b_frame_at_532(benchmark::State& state) {
    AreaFrame a(game::area_90::kFile, 91);
    gamebench::GameMachine& m = a.m;
    uint8_t* r = a.r();
    for (uint32_t file : {game::field_control::kFile, game::field::kFile})
        for (auto part : game::code_file_rows(file))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(gv::spawn_param_object), spawn_counted);
    for (uint32_t s : {gv::rumble_start, gv::set_part_animation_own_kind})
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(s), AreaFrame::no_op);
    // The module's data: templates, scene B's eleven scaled pieces, its constants.
    constexpr uint32_t kStorm = 0x80250000, kScene = 0x80250020, kPlayer = 0x80250040;
    a.module_template(kStorm, a90::file22_storm_setup);
    a.module_template(kScene, a90::file22_collapse_b_setup);
    a.module_template(kPlayer, a90::routine_empty_80240904);
    for (uint32_t i = 0; i < 11; ++i) {
        const uint8_t row[7] = {7, 0, 0, 0, 0, 0, 0xFE};
        for (uint32_t k = 0; k < 7; ++k) vuderu::store_u8(r, 0x80250454 + 7 * i + k, row[k]);
    }
    a.f64(0x80252620, -0.25);
    for (uint32_t at = 0x80252770; at <= 0x80252868; at += 8) a.f64(at, 10.0);
    for (uint32_t at = 0x80252870; at <= 0x80252898; at += 4) a.f32(at, -700.0f);
    // The player: an object with a first part, the game state's byte +0xF5 set.
    const uint32_t player = a.place(kPlayer, 0, 0, 0, 0, 0);
    m.run(gv::part_create_b, {player, 0x80164F40});
    vuderu::store_u32(r, game::gs::at(game::gs::player_object), player);
    vuderu::store_u8(r, game::gs::at(0xF5), 1);
    m.run(gv::event_flag_set, {500});  // the storm outside area 90
    const uint32_t storm = a.place(kStorm, 1, 0, 0, 0, 0);
    const uint32_t scene = a.place(kScene, 2, 0, 0, 0, 0);
    a.frame();  // the storm's and the scene's set-ups
    for (uint32_t i = 0; i < 11; ++i) vuderu::store_u16(r, cl::kSceneB.timers + 2 * i, 200);  // all falling
    const auto hold = [&] { vuderu::store_u16(r, cl::kSceneB.clock, 532); };
    for (int i = 0; i < 10; ++i) {
        hold();
        a.frame();
    }
    g_spawns = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        hold();
        a.frame();
        ++frames;
    }
    state.counters["spawns_per_frame"] = frames != 0 ? static_cast<double>(g_spawns) / static_cast<double>(frames) : 0.0;
    state.counters["scene_b_running"] = a.state_of(scene) == a90::file22_collapse_b_run;
    state.counters["storm_running"] = a.state_of(storm) != a90::file22_storm_setup;
    if (a.state_of(scene) != a90::file22_collapse_b_run || a.state_of(storm) == a90::file22_storm_setup ||
        g_spawns != 6 * frames)
        state.SkipWithError("scene B at 532 with its six spawns a frame and the storm running");
}
BENCHMARK(BM_collapse_b_frame_at_532)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
