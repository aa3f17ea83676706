// One budgeted step of the resource loader (a 64 KiB budget), as an area's
// set-up runs it inside a frame on the game thread: a 1 MiB file streamed from
// the dump into a heap block, one poll per frame.
#include <benchmark/benchmark.h>

#include "bench/game/game_bench_support.h"
#include "game/main_section.h"
#include "game/state/loader_record.h"
#include "game/vram/core.h"
#include "game/vram/state.h"
#include "runtime/function_map.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

constexpr uint32_t kFile = 126, kFileSize = 1u << 20, kBudget = 0x10000;
constexpr uint32_t kRomStart = 0x10000;

void plant(gamebench::GameMachine& m) {
    uint8_t* r = m.rdram.data();
    vuderu::store_u32(r, 0x80047940, 7);
    m.run(game::vram::heap_init, {0x80300000, 0x400000});
    m.run(game::vram::resource_table_clear, {});
    m.run(game::vram::resource_loader_reset, {});
    m.run(game::vram::resource_loader_begin, {kBudget});
}

void BM_resource_loader_step_64k(benchmark::State& state) {
    auto& rom = gamebench::bench_rom();
    rom.assign(kRomStart, 0);
    for (uint32_t i = 0; i < kFileSize; ++i) rom.push_back(static_cast<uint8_t>(i * 7 + (i >> 9)));
    rom.resize(rom.size() + 64, 0);
    gamebench::GameMachine m;
    for (const auto& row : game::main_section_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
    uint8_t* r = m.rdram.data();
    // The file table: file kFile at kRomStart, 1 MiB in ROM and in memory.
    for (uint32_t n = 1; n <= 625; ++n)
        vuderu::store_u32(r, 0x80038FF0 + 4 * (n - 1), n <= kFile ? kRomStart : kRomStart + kFileSize);
    vuderu::store_u32(r, 0x80037C5C + 8 * (kFile - 1), 0x80600000);
    vuderu::store_u32(r, 0x80037C5C + 8 * (kFile - 1) + 4, 0x80600000 + kFileSize);
    plant(m);
    int64_t steps = 0, files = 0;
    for (auto _ : state) {
        m.run(game::vram::resource_load_poll, {kFile});
        ++steps;
        if (vuderu::load_u8(r, game::loader_record::kPollState) != 1) {  // the stream is complete
            state.PauseTiming();
            const uint32_t block = vuderu::load_u32(r, game::loader_record::kLoaded);
            if (block == 0 || vuderu::load_u8(r, block + kFileSize - 1) != rom[kRomStart + kFileSize - 1])
                state.SkipWithError("the file did not arrive");
            ++files;
            plant(m);
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(steps * kBudget);
    state.counters["steps_per_file"] = files > 0 ? static_cast<double>(steps) / static_cast<double>(files) : 0.0;
}
BENCHMARK(BM_resource_loader_step_64k)->Unit(benchmark::kMicrosecond);

}  // namespace
