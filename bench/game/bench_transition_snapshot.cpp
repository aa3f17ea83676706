// The snapshot transition's set-up in high resolution: one picture part and the
// 1,546-command list that redraws the 640 x 480 framebuffer as 153 texture
// rectangles, built by `screen_snapshot_start` inside one frame on the game thread.
#include <benchmark/benchmark.h>

#include "bench/game/game_bench_support.h"
#include "game/kernel/frame_loop.h"
#include "game/kernel/part_kinds.h"
#include "game/main_section.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

constexpr uint32_t kPicture = 0x80164F40, kTemplate = 0x80470000;

void no_op(uint8_t*, vuderu_context*) {}

void BM_snapshot_start_high_resolution(benchmark::State& state) {
    gamebench::GameMachine m;
    for (const auto& row : game::main_section_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
    // The compact part kind's set-up is the display-list builder's, not measured here.
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kernel::kPartKinds[12].setup), no_op);
    uint8_t* r = m.rdram.data();
    const uint32_t picture[] = {0x50494354, 1, 0x8000000C, 0};
    for (uint32_t k = 0; k < 4; ++k) vuderu::store_u32(r, kPicture + 4 * k, picture[k]);
    const uint32_t object[] = {0x534E4150, 4, 0, game::vram::screen_snapshot_start, 0};
    for (uint32_t k = 0; k < 5; ++k) vuderu::store_u32(r, kTemplate + 4 * k, object[k]);
    vuderu::store_u16(r, game::frame::kHighResFlag, 1);
    vuderu::store_u32(r, 0x80047940, 7);
    m.run(0x80007B70, {});  // the boot segment's state reset: the sentinel priorities
    uint32_t commands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m.run(game::vram::heap_init, {0x80200000, 0x80000});
        m.run(game::vram::objects_init, {20, 40, 8, 10, 10});
        const uint32_t o = m.run(game::vram::object_create, {kTemplate});
        state.ResumeTiming();
        m.run(game::vram::screen_snapshot_start, {o, 0x8008DA88});
        state.PauseTiming();
        const uint32_t block = vuderu::load_u32(r, o + 0x98);
        commands = 0;
        while (vuderu::load_u32(r, block + 8 * commands) != 0xDF000000) ++commands;
        ++commands;
        state.ResumeTiming();
    }
    state.counters["commands"] = commands;
}
BENCHMARK(BM_snapshot_start_high_resolution)->Unit(benchmark::kMicrosecond);

}  // namespace
