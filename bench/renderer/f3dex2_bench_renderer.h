#pragma once
// A renderer on an 8 MB RDRAM with the F3DEX2 handlers in place, for benchmarks:
// synthetic microcode is planted and recognised as an F3DEX2 build, so display
// lists written into `rdram` walk through the family's table.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>
#include <xxhash.h>

#include "renderer/display_lists/processor/display_list_processor.h"
#include "renderer/display_lists/state/state.h"
#include "runtime/rdram.h"

namespace bench_renderer {

inline const VE64::GBIDescription kBuild{"F3DEX2 bench build", VE64::GBIFamily::F3DEX2, false, false, false, false, false};
inline constexpr uint32_t kText = 0x100000, kData = 0x102000, kTextSize = 0x200, kDataSize = 0x100;

// One display-list command (two host words, as RDRAM holds them).
inline void command(uint8_t* rdram, uint32_t address, uint32_t w0, uint32_t w1) {
    std::memcpy(rdram + address, &w0, 4);
    std::memcpy(rdram + address + 4, &w1, 4);
}

struct Renderer {
    Renderer() : rdram(vuderu::kRdramSize, 0) {
        for (uint32_t i = 0; i < 0x4000; ++i) rdram[kText + i] = static_cast<uint8_t>(next() >> 24);
        std::vector<VE64::GBIDatabaseEntry> text{{kTextSize, XXH3_64bits(rdram.data() + kText, kTextSize), {&kBuild}}};
        std::vector<VE64::GBIDatabaseEntry> data{{kDataSize, XXH3_64bits(rdram.data() + kData, kDataSize), {&kBuild}}};
        processor = std::make_unique<VE64::DisplayListProcessor>(std::move(text), std::move(data));
        state = std::make_unique<VE64::State>(rdram.data(), &miIntr, nullptr);
        processor->setState(state.get());
        VE64::ComponentLinks links;
        links.displayListProcessor = processor.get();
        state->setup(links);
        processor->loadUcodeGBI(kText, kData, true);
    }
    // The planting's random numbers (a fixed linear congruential sequence).
    uint32_t next() { return seed = seed * 1664525u + 1013904223u; }

    uint32_t seed = 7;
    std::vector<uint8_t> rdram;
    uint32_t miIntr = 0;
    std::unique_ptr<VE64::DisplayListProcessor> processor;
    std::unique_ptr<VE64::State> state;
};

}  // namespace bench_renderer
