// One object pass of an area frame full of effects: 100 live parameterised
// particles (spawned into class 4 by spawn_param_object, alpha step 0, so they
// live on), ten sparkles in sparkle_state and two emitters (a fire emitter and a
// burst emitter, their flag set), all moved, faded, sized and emitting by their
// states through objects_run. The object pool is sized so that the emitters'
// particles are refused (32 free objects): the area stays as full as it is.
#include <benchmark/benchmark.h>

#include <bit>

#include "bench/game/game_bench_support.h"
#include "game/kernel/part_kinds.h"
#include "game/main_section.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

constexpr uint32_t kCompactPart = 0x80164F40, kParticle = 0x80175C40, kTypes = 0x80175D98;
constexpr uint32_t kTemplates = 0x80470000, kSpawn = 0x80471000;
constexpr uint16_t kEmitterFlag = 5;

void no_op(uint8_t*, vuderu_context*) {}

void BM_objects_run_effects(benchmark::State& state) {
    gamebench::GameMachine m;
    for (const auto& row : game::main_section_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
    // The compact kind's set-up and the frame sequences belong to other passes.
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kernel::kPartKinds[12].setup), no_op);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::vram::set_part_animation), no_op);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::vram::set_root_part_entry_pointer), no_op);
    uint8_t* r = m.rdram.data();
    auto words = [r](uint32_t at, std::initializer_list<uint32_t> ws) {
        for (uint32_t w : ws) vuderu::store_u32(r, at, w), at += 4;
    };
    words(kCompactPart, {0x50494354, 1, 0x8000000C, 0});
    words(kParticle, {0x50415254, 0x400, 0, game::vram::param_particle_setup, 0});
    words(kTypes + 28, {0x00000003, 0x00020000, 0, 0, 0x80000500, 0x00060100, 0x0017B3E0});
    words(kTemplates, {0x504E5420, 0x300, 0, 0, 0});
    words(kTemplates + 0x20, {0x53504B4C, 0x400, 0, game::vram::sparkle_setup, 0});
    // sparkle_state's doubles: no fade, slow growth, divisors of 1.
    const double sparkle[] = {0.0, 0.01, 1.0, 0.5, 0.5, 1.0, 0.5, 0.5, -1.0};
    for (uint32_t k = 0; k < 9; ++k) {
        const uint64_t b = std::bit_cast<uint64_t>(sparkle[k]);
        words(0x8018CC50 + 8 * k, {static_cast<uint32_t>(b >> 32), static_cast<uint32_t>(b)});
    }
    vuderu::store_u32(r, 0x80047940, 7);
    m.run(0x80007B70, {});
    m.run(game::vram::heap_init, {0x80200000, 0x100000});
    // 1 parent + 100 particles + 10 sparkles + 2 emitters, and 32 free.
    m.run(game::vram::objects_init, {145, 300, 8, 200, 200});
    words(kTemplates + 0x40, {0x46495245, 0x400, 0, game::vram::fire_emitter_run, 0});
    words(kTemplates + 0x60, {0x42525354, 0x400, 0, game::vram::flag_emitter_burst_a, 0});
    words(kSpawn, {0, 0x00000020, 0xFFF60000, 0, static_cast<uint32_t>(kEmitterFlag) << 16, 0, 0, 0});
    const uint32_t parent = m.run(game::vram::object_create, {kTemplates});
    vuderu::store_u32(r, game::gs::at(game::gs::parent_class346), parent);
    vuderu::store_u32(r, game::gs::at(game::gs::class4_limit), 200);
    uint32_t spawned = 0;
    for (uint32_t i = 0; i < 100; ++i) {
        m.ctx.f12.fl = static_cast<float>(i);
        m.ctx.f14.fl = 0.0f;
        spawned += m.run(game::vram::spawn_param_object,
                         {0, 0, std::bit_cast<uint32_t>(1.0f), std::bit_cast<uint32_t>(0.25f),
                          std::bit_cast<uint32_t>(0.5f), 0, std::bit_cast<uint32_t>(-0.01f), 255, 200, 100, 50, 50,
                          50, 200, 0, std::bit_cast<uint32_t>(1.0f), 1, 0});
    }
    for (uint32_t i = 0; i < 10; ++i) {
        const uint32_t o = m.run(game::vram::object_create_child, {parent, kTemplates + 0x20});
        m.run(game::vram::part_create, {o, kCompactPart});
    }
    for (uint32_t t : {kTemplates + 0x40, kTemplates + 0x60}) {
        const uint32_t o = m.run(game::vram::object_create_child, {parent, t});
        vuderu::store_u32(r, o + 0x38, kSpawn);
    }
    m.run(game::vram::clear_event_flags, {});
    m.run(game::vram::event_flag_set, {kEmitterFlag});
    m.run(game::vram::objects_run, {});  // the set-ups
    if (m.run(game::vram::objects_free_count, {}) != 32) state.SkipWithError("the pool is not full");
    if (spawned != 100) state.SkipWithError("particles not spawned");
    for (auto _ : state) m.run(game::vram::objects_run, {});
    // Objects still in their per-frame states after the runs.
    uint32_t particles = 0, sparkles = 0, emitters = 0;
    for (uint32_t o = vuderu::load_u32(r, parent + game::kernel::obj::child); o != 0; o = vuderu::load_u32(r, o + game::kernel::obj::next)) {
        const uint32_t routine = vuderu::load_u32(r, o + game::kernel::obj::state);
        particles += routine == game::vram::param_particle_state;
        sparkles += routine == game::vram::sparkle_state;
        emitters += routine == game::vram::fire_emitter_run || routine == game::vram::flag_emitter_burst_a;
    }
    if (particles != 100 || sparkles != 10 || emitters != 2) state.SkipWithError("effects not running");
    state.counters["particles"] = particles;
    state.counters["sparkles"] = sparkles;
    state.counters["emitters"] = emitters;
}
BENCHMARK(BM_objects_run_effects)->Unit(benchmark::kMicrosecond);

}  // namespace
