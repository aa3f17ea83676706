// start_area to the area's first running frame, frame by frame through the
// object pass, with 40 spawn records: the game-thread time of each frame of the
// set-up (the file loads of the code set and the code buffer are stubbed, so
// every frame counts).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/game/game_bench_support.h"
#include "game/core/core_vram.h"
#include "game/kernel/kernel_vram.h"
#include "game/main_section.h"
#include "game/state/game_state.h"
#include "game/shared/shared_vram.h"
#include "game/state/main_callees.h"
#include "game/state/state_vram.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

namespace gs = game::gs;
constexpr uint32_t kArea = 12, kRecord = 0x80440000, kScript = 0x80440020, kList = 0x80440100;
constexpr uint32_t kPlayerPart = 0x80460000;
constexpr uint32_t kStarter = 0x53545254;

void no_op(uint8_t*, vuderu_context*) {}
void first_state(uint8_t* r, vuderu_context* c) {
    vuderu::store_u32(r, static_cast<uint32_t>(c->r4) + 0x1C, game::vram::area_setup_state);
}
void code_set(uint8_t* r, vuderu_context*) {
    vuderu::store_u16(r, gs::at(gs::scene_id), 1);
    vuderu::store_u32(r, 0x80089470, 0x80200000);
}

void plant(uint8_t* r) {
    vuderu::store_u32(r, 0x80175490 + 4 * kArea, kRecord);
    vuderu::store_u32(r, kRecord, kList);
    vuderu::store_u32(r, kRecord + 0xC, kScript);
    const uint16_t script[] = {3, 100, 0, 50, 14, 1, 18, 10, 2000, 4, 1, 2, 3, 0xFFFF};
    for (uint32_t i = 0; i < std::size(script); ++i) vuderu::store_u16(r, kScript + 2 * i, script[i]);
    for (uint32_t i = 0; i < 40; ++i) {
        const uint32_t rec = kList + 0x20 * i;
        vuderu::store_u16(r, rec, 1);
        vuderu::store_u16(r, rec + 2, static_cast<uint16_t>(i));
        vuderu::store_u16(r, rec + 4, 9);
        vuderu::store_u16(r, rec + 0x1C, 0xFFFF);
        vuderu::store_u16(r, rec + 0x1E, 0xFFFF);
    }
    vuderu::store_u16(r, kList + 0x20 * 40, 0);
    vuderu::store_u32(r, 0x801760BC + 4, 0x80450000);
    const uint32_t tmpl[] = {0x80450000, 0x80163704, 0x80164EA0, 0x80164EB4, 0x80044434, 0x800447F0, 0x80044220,
                             0x80183320};
    for (uint32_t t : tmpl) {
        vuderu::store_u32(r, t, t);
        vuderu::store_u32(r, t + 4, 4);
        for (uint32_t k = 8; k < 20; k += 4) vuderu::store_u32(r, t + k, 0);
    }
    const uint32_t area[] = {0x41524541, 4, 0, game::vram::area_first_state, 0};
    for (uint32_t k = 0; k < 5; ++k) vuderu::store_u32(r, 0x80164E58 + 4 * k, area[k]);
    const uint32_t starter[] = {kStarter, 4, 0, game::vram::start_area, 0};
    for (uint32_t k = 0; k < 5; ++k) vuderu::store_u32(r, 0x80470000 + 4 * k, starter[k]);
}

void BM_start_area_to_running_40_spawns(benchmark::State& state) {
    gamebench::GameMachine m;
    for (const auto& row : game::main_section_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
    namespace c = game::callee;
    for (uint32_t a : {game::vram::clear_area_records, c::area_group_screen_run, c::demo_area_setup, c::area_records_pass,
                       c::actor_entries_pass, c::frame_input_step, c::rumble_pulse_step, game::vram::file_load_reserved,
                       game::vram::osWritebackDCache, game::vram::osInvalDCache, game::vram::osInvalICache})
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(a), no_op);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::vram::area_first_state), first_state);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::vram::func_801251BC_101D98C), code_set);
    uint8_t* r = m.rdram.data();
    double worst_us = 0;
    uint64_t frames = 0;
    bool ran = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(m.rdram.begin(), m.rdram.end(), 0);
        plant(r);
        vuderu::store_u16(r, gs::at(gs::area_number), kArea);
        vuderu::store_u16(r, gs::at(gs::area_flags), 1);
        vuderu::store_u8(r, gs::at(gs::transition_type), 5);
        vuderu::store_u32(r, 0x80047940, 7);
        m.run(0x80007B70, {});  // the boot segment's state reset: the sentinel priorities
        m.run(game::vram::heap_init, {0x801BF1A0, 0x8038F800 - 0x801BF1A0});
        m.run(game::vram::objects_init, {150, 500, 400, 250, 300});
        m.run(game::vram::object_create, {0x80470000});
        state.ResumeTiming();
        bool running = false;
        for (int n = 0; n < 20 && !running; ++n) {
            const auto t0 = std::chrono::steady_clock::now();
            m.run(game::vram::frame_request_flags_step, {});
            m.run(game::vram::objects_run, {});
            const auto t1 = std::chrono::steady_clock::now();
            worst_us = std::max(worst_us, std::chrono::duration<double, std::micro>(t1 - t0).count());
            ++frames;
            const uint32_t player = vuderu::load_u32(r, gs::at(gs::player_object));
            if (player != 0 && vuderu::load_u32(r, player + 0x24) == 0) vuderu::store_u32(r, player + 0x24, kPlayerPart);
            const uint32_t area = m.run(game::vram::object_find, {0x41524541});
            running = area != 0 && vuderu::load_u32(r, area + 0x1C) == game::vram::main_run;
        }
        ran = ran && running;
    }
    if (!ran) state.SkipWithError("the area never ran");
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["worst_frame_us"] = worst_us;
}
BENCHMARK(BM_start_area_to_running_40_spawns)->Unit(benchmark::kMicrosecond);

}  // namespace
