// A hook point with three hook functions that return at once, and an event with
// three callbacks: the cost of one call each.
#include <benchmark/benchmark.h>

#include <cstring>

#include "runtime/mods/mod_events.h"
#include "runtime/mods/mod_hooks.h"

namespace {

void empty_function(uint8_t*, vuderu_context*) {}

void BM_run_hook_three(benchmark::State& state) {
    using namespace vuderu::mods;
    clear_hook_slots();
    set_hook_slot_count(1);
    for (uint64_t mod = 0; mod < 3; ++mod) add_hook(0, mod, &empty_function);
    vuderu_context ctx;
    std::memset(&ctx, 0, sizeof ctx);
    uint8_t rdram[16] = {};
    for (auto _ : state) {
        run_hook(rdram, &ctx, 0);
        benchmark::DoNotOptimize(ctx);
    }
    clear_hook_slots();
}
BENCHMARK(BM_run_hook_three);

void BM_trigger_event_three(benchmark::State& state) {
    using namespace vuderu::mods;
    clear_event_callbacks();
    set_event_count(1);
    for (uint64_t mod = 0; mod < 3; ++mod) add_event_callback(0, mod, &empty_function);
    vuderu_context ctx;
    std::memset(&ctx, 0, sizeof ctx);
    uint8_t rdram[16] = {};
    for (auto _ : state) {
        vuderu_trigger_event(rdram, &ctx, 0);
        benchmark::DoNotOptimize(ctx);
    }
    clear_event_callbacks();
}
BENCHMARK(BM_trigger_event_three);

}  // namespace
