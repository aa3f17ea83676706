// One object pass over 500 objects (50 top-level, nine children each), each
// with a routine and two parts to gather.
#include <benchmark/benchmark.h>

#include "bench/game/game_bench_support.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

// Address that stands for count_frames in the object templates; the set-up registers the native
// function under it.
constexpr uint32_t kRoutine = 0x80400000;
constexpr uint32_t kTemplates = 0x80300000;

// The object's address comes in r4, the first argument register; each call adds one to that
// object's word at 0x2C.
void count_frames(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = static_cast<uint32_t>(ctx->r4);
    vuderu::store_u32(rdram, o + 0x2C, vuderu::load_u32(rdram, o + 0x2C) + 1);
}
void part_setup(uint8_t*, vuderu_context*) {}

void BM_objects_run_500(benchmark::State& state) {
    gamebench::GameMachine m;
    uint8_t* r = m.rdram.data();
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kRoutine), count_frames);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(0x8000B960), part_setup);  // kind 6 set-up
    vuderu::store_u32(r, 0x80047940, 7);
    m.run(0x80007B70, {});
    m.run(0x8001F204, {0x80200000, 0x100000});
    m.run(0x80005444, {500, 1000, 16, 1000, 10});
    for (uint32_t i = 0; i < 10; ++i) {
        const uint32_t t = kTemplates + 0x20 * i;
        // Clears first, because the next two stores fill two of these words: template 3 ends as 0,
        // 3, kRoutine, 0, 0.
        for (uint32_t w = 0; w < 5; ++w) vuderu::store_u32(r, t + 4 * w, 0);
        vuderu::store_u32(r, t + 4, i);
        vuderu::store_u32(r, t + 8, kRoutine);
    }
    // Ten templates of 0x20 bytes end at offset 0x140, so 0x400 keeps the part template clear of
    // them.
    const uint32_t part_template = kTemplates + 0x400;
    vuderu::store_u32(r, part_template, 1);
    vuderu::store_u32(r, part_template + 4, 5);
    vuderu::store_u32(r, part_template + 8, 0x80000006);
    vuderu::store_u32(r, part_template + 12, 0);
    uint32_t objects = 0;
    for (uint32_t top = 0; top < 50; ++top) {
        const uint32_t parent = m.run(0x80005624, {kTemplates + 0x20 * (top % 10)});
        ++objects;
        // Each top-level object adds 1 + 9, so 50 of them give 500; c stays below 9, so template 9
        // serves top-level objects only.
        for (uint32_t c = 0; c < 9; ++c) {
            const uint32_t o = m.run(0x80005670, {parent, kTemplates + 0x20 * (c % 10)});
            m.run(0x80005E44, {o, part_template});
            m.run(0x80005E44, {o, part_template});
            ++objects;
        }
    }
    // The local count follows from the loops alone, so the game's own count is the real test.
    // After SkipWithError the timed loop runs no iterations.
    if (objects != 500 || m.run(0x80005C24, {}) != 500) state.SkipWithError("pool set-up failed");
    for (auto _ : state) m.run(0x80005270, {});
    state.counters["objects"] = objects;
}
BENCHMARK(BM_objects_run_500)->Unit(benchmark::kMicrosecond);

}  // namespace
