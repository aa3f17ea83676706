// The lookup every call between game routines pays.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "runtime/overlays.h"

namespace {

void routine(uint8_t*, vuderu_context*) {}

constexpr uint32_t kEvenVram = 0x80000400;
constexpr uint32_t kVariedVram = 0x80200000;

// Two sections of 4096 routines each, loaded at their link addresses: one of
// routines 256 bytes long over 1 MiB, one of routines of varied lengths (4 to
// 512 bytes in steps of 4, about 256 on average) as a game's code has them.
struct LoadedSections {
    std::vector<vuderu::overlays::CodeSectionFunction> even;
    std::vector<vuderu::overlays::CodeSectionFunction> varied;
    std::vector<uint32_t> varied_addrs;
    vuderu::overlays::CodeSection rows[2];
    LoadedSections() {
        for (uint32_t i = 0; i < 4096; ++i) even.push_back({routine, i * 256, 256});
        uint32_t seed = 12345, offset = 0;
        for (uint32_t i = 0; i < 4096; ++i) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t size = 4 + ((seed >> 16) % 128) * 4;
            varied.push_back({routine, offset, size});
            varied_addrs.push_back(kVariedVram + offset);
            offset += size;
        }
        rows[0] = vuderu::overlays::code_section(0x1000, kEvenVram, 0x100000, 0, even);
        rows[1] = vuderu::overlays::code_section(0x101000, kVariedVram, (offset + 15) & ~15u, 1, varied);
        vuderu::overlays::register_section_table(vuderu::overlays::section_table(rows, 2), {});
        vuderu::overlays::prepare_sections();
        vuderu::overlays::load_sections_in_rom_range(0x1000, static_cast<int32_t>(kEvenVram), 0x100000);
        vuderu::overlays::load_sections_in_rom_range(0x101000, static_cast<int32_t>(kVariedVram), rows[1].size);
    }
};

LoadedSections& sections() {
    static LoadedSections s;
    return s;
}

// 1024 of the routines' addresses in a scattered order.
std::vector<int32_t> scattered(const std::vector<uint32_t>& all) {
    std::vector<int32_t> addrs;
    for (uint32_t i = 0; i < 1024; ++i) addrs.push_back(static_cast<int32_t>(all[(i * 2654435761u) % all.size()]));
    return addrs;
}

void lookup_each(benchmark::State& state, const std::vector<int32_t>& addrs) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(get_function(addrs[i]));
        i = (i + 1) & 1023;
    }
    state.SetItemsProcessed(state.iterations());
}

// Lookups of different addresses, as a game's call pattern mostly is.
void BM_GetFunctionDistinct(benchmark::State& state) {
    sections();
    std::vector<uint32_t> all;
    for (uint32_t i = 0; i < 4096; ++i) all.push_back(kEvenVram + i * 256);
    lookup_each(state, scattered(all));
}
BENCHMARK(BM_GetFunctionDistinct);

// The same over routines of varied lengths.
void BM_GetFunctionDistinctVariedLengths(benchmark::State& state) {
    lookup_each(state, scattered(sections().varied_addrs));
}
BENCHMARK(BM_GetFunctionDistinctVariedLengths);

// The same address again and again (a loop calling one routine).
void BM_GetFunctionRepeated(benchmark::State& state) {
    sections();
    for (auto _ : state) benchmark::DoNotOptimize(get_function(static_cast<int32_t>(0x80000500)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetFunctionRepeated);

}  // namespace
