// A hook point with three hook functions that return at once, and an event with
// three callbacks: the cost of one call each.
#include <benchmark/benchmark.h>

#include <cstring>

#include "runtime/mods/mod_events.h"
#include "runtime/mods/mod_hooks.h"

namespace {

using namespace vuderu::mods;

void empty_function(uint8_t*, vuderu_context*) {}

// Three mods' functions on the first point of one kind (hook slots or events),
// called through it once per iteration.
template <auto clear, auto set_count, auto add, auto call>
void BM_three(benchmark::State& state) {
    clear();
    set_count(1);
    for (uint64_t mod = 0; mod < 3; ++mod) add(0, mod, &empty_function);
    vuderu_context ctx;
    std::memset(&ctx, 0, sizeof ctx);
    uint8_t rdram[16] = {};
    for (auto _ : state) {
        call(rdram, &ctx, 0);
        benchmark::DoNotOptimize(ctx);
    }
    clear();
}
BENCHMARK_TEMPLATE(BM_three, &clear_hook_slots, &set_hook_slot_count, &add_hook, &run_hook)
    ->Name("BM_run_hook_three");
BENCHMARK_TEMPLATE(BM_three, &clear_event_callbacks, &set_event_count, &add_event_callback, &vuderu_trigger_event)
    ->Name("BM_trigger_event_three");

}  // namespace
