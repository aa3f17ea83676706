// One object pass over 40 live class-4 moving objects of code file 56 with the
// busiest emitters (fireballs, big fireballs, spark bursts, sparkle fires, the
// player's smoke, smoke columns, wide sparkle fires and green flares) and
// everything they spawn: the main segment's particles (real spawn, set-up, move
// and fade, their parts out of the real pools) and the flashes and spreading
// fades the sparkle fires spawn. A keeper object in the role of field code
// spawns a new emitter, through the module's spawner, whenever one has ended,
// so 40 stay live at staggered ages; the pass is measured once the particles
// have reached their steady number. Two pools: one large enough for every
// particle the emitters ask for (about 2,500 live), and the pools `start_area`
// makes for a field area (150 objects) with the class-4 limit an area's reset
// sets (70: class 4 then holds at most 71 objects, emitters and particles
// together, and spawns past it are lost as the game loses them). The part set-up
// and asset lookups are stand-ins.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>

#include "bench/game/game_bench_support.h"
#include "game/code_files.h"
#include "game/kernel/part_kinds.h"
#include "game/main_section.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_module/module_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

namespace sm = game::scene_module;
namespace gv = game::vram;
constexpr uint32_t kTemplates = 0x80770000, kKeeperState = 0x80780000, kPlayerPart = 0x80760000;
constexpr uint32_t kEmitters = 40, kEmitterTypes = 8;
constexpr uint32_t kParticleTemplate = 0x80175C40, kParticleKinds = 0x80175D98;
// Types 0..7 the emitters; 20 and 21 what the sparkle fires spawn.
constexpr uint32_t kFrameOf[kEmitterTypes] = {
    sm::vram::fireball_frame,     sm::vram::big_fireball_frame, sm::vram::big_spark_burst_frame,
    sm::vram::sparkle_fire_frame, sm::vram::player_smoke_frame, sm::vram::smoke_column_frame,
    sm::vram::wide_sparkle_fire_frame, sm::vram::green_flare_frame};
uint32_t g_spawned = 0;

void no_op(uint8_t*, vuderu_context*) {}

uint32_t live_emitters(uint8_t* r) {
    uint32_t n = 0;
    for (uint32_t o = vuderu::load_u32(r, vuderu::load_u32(r, sm::kClass4Parent) + 0x08); o != 0; o = vuderu::load_u32(r, o))
        if (vuderu::load_u32(r, o + 0x10) == 0x70000070 && vuderu::load_u8(r, o + 0x90) < kEmitterTypes) ++n;
    return n;
}

// The keeper: new emitters, types in turn, until 40 live.
void keeper_state(uint8_t* r, vuderu_context* ctx) {
    for (uint32_t n = live_emitters(r); n < kEmitters; ++n) {
        const uint32_t k = g_spawned++;
        ctx->f12.fl = static_cast<float>(k % 16) * 10.0f;
        ctx->f14.fl = 0.0f;
        const uint32_t z = std::bit_cast<uint32_t>(static_cast<float>(k % 5) * 10.0f);
        game::call_args(r, ctx, sm::vram::spawn_moving_object_class4, {0, 0, z, 0, 0, 0, k % kEmitterTypes});
    }
}

void plant_module_data(uint8_t* r) {
    const uint32_t t[5] = {0x70000070, 0x100, 0, sm::vram::moving_object_start, 0};
    for (uint32_t i = 0; i < 5; ++i) vuderu::store_u32(r, sm::kMovingTemplate + 4 * i, t[i]);
    for (uint32_t k = 0; k < kEmitterTypes; ++k) vuderu::store_u32(r, sm::kFrameHandlers + 4 * k, kFrameOf[k]);
    vuderu::store_u32(r, sm::kStartHandlers + 4 * 20, sm::vram::moving_start_d);
    vuderu::store_u32(r, sm::kFrameHandlers + 4 * 20, sm::vram::flash_frame);
    vuderu::store_u32(r, sm::kStartHandlers + 4 * 21, sm::vram::moving_start_q);
    vuderu::store_u32(r, sm::kFrameHandlers + 4 * 21, sm::vram::spread_fade_frame);
    // The module's constants: sizes, rises and gravities of the emitters, the fades' steps.
    for (uint32_t a = 0x80389AC8; a < 0x80389E00; a += 8) game::store_f64(r, a, 0.25);
    for (uint32_t a : {0x80389B98u, 0x80389BB0u, 0x80389C28u, 0x80389C60u, 0x80389C98u, 0x80389CA8u, 0x80389CB8u,
                       0x80389CC8u, 0x80389CD8u, 0x80389D80u, 0x80389D98u, 0x80389B60u})
        game::store_f64(r, a, 100.0);
    for (uint32_t a : {0x80389BA0u, 0x80389BA4u, 0x80389BA8u, 0x80389B50u, 0x80389B54u, 0x80389B58u, 0x80389B70u,
                       0x80389C18u, 0x80389C1Cu, 0x80389C20u, 0x80389C68u, 0x80389C6Cu, 0x80389C88u, 0x80389C8Cu,
                       0x80389C90u, 0x80389D90u, 0x80389AE8u, 0x80389B34u, 0x80389B38u})
        vuderu::store_f32(r, a, 0.5f);
    // The main segment's particle: its template, kind rows and the compact part.
    const uint32_t pt[5] = {0x70000071, 0x100, 0, gv::param_particle_setup, 0};
    for (uint32_t i = 0; i < 5; ++i) vuderu::store_u32(r, kParticleTemplate + 4 * i, pt[i]);
    for (uint32_t k = 0; k < 24; ++k) vuderu::store_u32(r, kParticleKinds + 28 * k + 0x10, 0x80000400);
    const uint32_t part[4] = {0x503, 5, (0x8000u << 16) | 12, 0};
    for (uint32_t i = 0; i < 4; ++i) vuderu::store_u32(r, sm::kParticlePartTemplate + 4 * i, part[i]);
    // random_number's scale and a quarter wave of sines.
    game::store_f64(r, 0x8018D530, 1.0 / 4535.0);
    for (uint32_t i = 0; i <= 2048; ++i) vuderu::store_f32(r, 0x80044930 + 4 * i, static_cast<float>(std::sin(i * M_PI / 4096.0)));
}

uint32_t count_children(uint8_t* r, uint32_t parent, uint32_t type) {
    uint32_t n = 0;
    for (uint32_t o = vuderu::load_u32(r, parent + 0x08); o != 0; o = vuderu::load_u32(r, o))
        if (vuderu::load_u32(r, o + 0x10) == type) ++n;
    return n;
}

void BM_moving_objects_frame(benchmark::State& state) {
    gamebench::GameMachine m;
    for (const auto& row : game::main_section_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
    for (auto part : game::code_file_rows(sm::kFile))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    for (uint32_t a : {game::kernel::kPartKinds[12].setup, gv::set_part_animation, gv::kind_entry_address,
                       gv::set_part_entry_pointer, gv::set_model_animation, gv::set_model_animation_ex})
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(a), no_op);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kKeeperState), keeper_state);
    uint8_t* r = m.rdram.data();
    vuderu::store_u32(r, 0x80047940, 7);
    m.run(0x80007B70, {});
    // The heap clear of the module's data (0x803757E0..0x80389EE0).
    const uint32_t objects = static_cast<uint32_t>(state.range(0));
    m.run(gv::heap_init, {0x80400000, 0x300000});
    if (objects == 150)
        m.run(gv::objects_init, {150, 500, 400, 250, 300});  // as start_area
    else
        m.run(gv::objects_init, {objects, objects, 400, 250, objects});
    plant_module_data(r);
    const uint32_t root[5] = {0x70000000, 0x1000, 0, 0, 0}, keeper[5] = {0x70000001, 0x1001, 0, kKeeperState, 0};
    for (uint32_t k = 0; k < 5; ++k) {
        vuderu::store_u32(r, kTemplates + 4 * k, root[k]);
        vuderu::store_u32(r, kTemplates + 0x20 + 4 * k, keeper[k]);
    }
    const uint32_t class4 = m.run(gv::object_create, {kTemplates});
    vuderu::store_u32(r, sm::kClass4Parent, class4);
    vuderu::store_u32(r, sm::kClass4Limit, objects == 150 ? 70 : objects);  // an area's reset sets 70
    m.run(gv::object_create, {kTemplates + 0x20});
    // The player's root part, which the player's smoke follows.
    vuderu::store_u32(r, sm::kPlayerRoot, kPlayerPart);
    vuderu::store_u32(r, kPlayerPart + 0x2C, kPlayerPart + 0x100);
    for (int i = 0; i < 120; ++i) m.run(gv::objects_run, {});  // ages staggered, particles at their steady number
    for (auto _ : state) m.run(gv::objects_run, {});
    state.counters["emitters"] = live_emitters(r);
    state.counters["particles"] = count_children(r, class4, 0x70000071);
    state.counters["moving"] = count_children(r, class4, 0x70000070);
    if (objects > 150 && live_emitters(r) + 8 < kEmitters) state.SkipWithError("the keeper did not hold its emitters");
}
// Objects in the pool: every particle asked for fits; the pools of a field area.
BENCHMARK(BM_moving_objects_frame)->Arg(4000)->Arg(150)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
