// The lookup every call between game routines pays.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "runtime/overlays.h"

namespace {

void routine(uint8_t*, vuderu_context*) {}

// A section of 4096 routines spread over 1 MiB, loaded at its link address.
struct LoadedSection {
    std::vector<vuderu::overlays::CodeSectionFunction> funcs;
    vuderu::overlays::CodeSection rows[1];
    LoadedSection() {
        for (uint32_t i = 0; i < 4096; ++i) funcs.push_back({routine, i * 256, 256});
        rows[0] = vuderu::overlays::code_section(0x1000, 0x80000400, 0x100000, 0, funcs);
        vuderu::overlays::register_section_table(vuderu::overlays::section_table(rows, 1), {});
        vuderu::overlays::prepare_sections();
        vuderu::overlays::load_sections_in_rom_range(0x1000, static_cast<int32_t>(0x80000400), 0x100000);
    }
};

// Lookups of different addresses, as a game's call pattern mostly is.
void BM_GetFunctionDistinct(benchmark::State& state) {
    static LoadedSection section;
    std::vector<int32_t> addrs;
    for (uint32_t i = 0; i < 1024; ++i)
        addrs.push_back(static_cast<int32_t>(0x80000400 + ((i * 2654435761u) % 4096) * 256));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(get_function(addrs[i]));
        i = (i + 1) & 1023;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetFunctionDistinct);

// The same address again and again (a loop calling one routine).
void BM_GetFunctionRepeated(benchmark::State& state) {
    static LoadedSection section;
    for (auto _ : state) benchmark::DoNotOptimize(get_function(static_cast<int32_t>(0x80000500)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetFunctionRepeated);

}  // namespace
