// The display-list state's share of each command, and microcode detection.
//
// DisplayListWalk: a 20,480-command frame in an 8 MB RDRAM (a top list calling 1,024
// sub-lists of 19 commands, each ended by an end-of-list), dispatched through
// the F3DEX2 slot; commands with no handler yet cost the table load only, so the
// figure is the walk, the return stack and the call/end handlers per command.
// DetectGBI: one detection against databases with the shipped rows' sizes (35
// text rows up to 0x1630 bytes, 37 data rows up to 0x800), the planted microcode
// matching one F3DEX2 row of each.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>
#include <xxhash.h>

#include "renderer/display_lists/processor/display_list_processor.h"
#include "renderer/display_lists/records/gbi_database.h"
#include "renderer/display_lists/processor/gbi_manager.h"
#include "renderer/display_lists/state/state.h"
#include "runtime/rdram.h"

namespace {

const VE64::GBIDescription kBuild{"F3DEX2 bench build", VE64::GBIFamily::F3DEX2, false, false, false, false, false};

void plant(uint8_t* rdram, uint32_t address, uint32_t bytes, uint32_t seed) {
    uint32_t x = seed;
    for (uint32_t i = 0; i < bytes; ++i) {
        x = x * 1664525u + 1013904223u;
        rdram[address + i] = static_cast<uint8_t>(x >> 24);
    }
}

void command(uint8_t* rdram, uint32_t address, uint32_t w0, uint32_t w1) {
    std::memcpy(rdram + address, &w0, 4);
    std::memcpy(rdram + address + 4, &w1, 4);
}

// The shipped rows' sizes with hashes no microcode has, except one row of each
// database, which gets the planted microcode's hash.
std::vector<VE64::GBIDatabaseEntry> rowsLike(std::span<const VE64::GBIDatabaseEntry> shipped, uint32_t matchSize,
                                            uint64_t matchHash) {
    std::vector<VE64::GBIDatabaseEntry> rows;
    uint64_t other = 1;
    bool matched = false;
    for (const auto& e : shipped) {
        const bool match = !matched && e.size == matchSize;
        matched |= match;
        rows.push_back({e.size, match ? matchHash : other++, {&kBuild}});
    }
    return rows;
}

constexpr uint32_t kText = 0x100000, kData = 0x102000, kTextSize = 0x1390, kDataSize = 0x420;

void DisplayListWalk(benchmark::State& bench) {
    std::vector<uint8_t> rdram(vuderu::kRdramSize, 0);
    plant(rdram.data(), kText, 0x1630, 1);
    plant(rdram.data(), kData, 0x800, 2);
    const uint64_t textHash = XXH3_64bits(rdram.data() + kText, kTextSize);
    const uint64_t dataHash = XXH3_64bits(rdram.data() + kData, kDataSize);
    VE64::DisplayListProcessor processor(rowsLike(VE64::gbiTextDatabase(), kTextSize, textHash),
                                         rowsLike(VE64::gbiDataDatabase(), kDataSize, dataHash));
    uint32_t miIntr = 0;
    VE64::State state(rdram.data(), &miIntr, nullptr);
    processor.setState(&state);
    VE64::ComponentLinks links;
    links.displayListProcessor = &processor;
    state.setup(links);
    processor.loadUcodeGBI(kText, kData, true);
    if (!processor.currentGBI()) {
        bench.SkipWithError("the planted microcode was not detected");
        return;
    }

    constexpr uint32_t kTop = 0x200000, kSubs = 0x300000, kCalls = 1024, kSubLength = 19;
    uint32_t commands = 0;
    for (uint32_t i = 0; i < kCalls; ++i) {
        const uint32_t sub = kSubs + i * 0x100;
        command(rdram.data(), kTop + i * 8, 0xDE000000, sub);
        for (uint32_t k = 0; k < kSubLength - 1; ++k)
            command(rdram.data(), sub + k * 8, (k % 2) ? 0xE7000000 : 0x05000000, k);  // no handler yet
        command(rdram.data(), sub + (kSubLength - 1) * 8, 0xDF000000, 0);
        commands += 1 + kSubLength;
    }
    command(rdram.data(), kTop + kCalls * 8, 0xDF000000, 0);
    commands += 1;

    for (auto _ : bench) {
        processor.processDisplayList(kTop);
        benchmark::ClobberMemory();
    }
    bench.SetItemsProcessed(bench.iterations() * commands);
    bench.counters["ns_per_command"] = benchmark::Counter(
        static_cast<double>(bench.iterations() * commands), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DisplayListWalk)->Unit(benchmark::kMicrosecond);

void DetectGBI(benchmark::State& bench) {
    std::vector<uint8_t> rdram(vuderu::kRdramSize, 0);
    plant(rdram.data(), kText, 0x1630, 3);
    plant(rdram.data(), kData, 0x800, 4);
    VE64::GBIManager manager(rowsLike(VE64::gbiTextDatabase(), kTextSize, XXH3_64bits(rdram.data() + kText, kTextSize)),
                             rowsLike(VE64::gbiDataDatabase(), kDataSize, XXH3_64bits(rdram.data() + kData, kDataSize)));
    for (auto _ : bench) {
        VE64::GBI* gbi = manager.detectGBI(rdram.data(), kText, kData);
        benchmark::DoNotOptimize(gbi);
        if (!gbi) {
            bench.SkipWithError("the planted microcode was not detected");
            break;
        }
    }
}
BENCHMARK(DetectGBI)->Unit(benchmark::kMicrosecond);

}  // namespace
