// The RDP command handlers and draw-call accumulation.
//
// RDPCommandFrame: a frame of 20,480 display-list commands through the F3DEX2 slot:
// 1,024 sub-lists, each a run of state setters (primitive and environment
// colours, combiner, other modes, tile and tile size, scissor) and three drawing
// commands (a fill rectangle and two texture rectangles), so about one command in
// five closes a draw call with changed attributes; the frame ends with a full sync,
// which closes the pair and hands the workload on.
// FlushAndUpdate: one draw call's close and the attribute copy of the next: a
// colour change marked, triangles pending, flushIfChanged and updateDrawCall with
// the texture records rebuilt (the combiner samples one tile).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>
#include <xxhash.h>

#include "renderer/display_list_processor.h"
#include "renderer/rdp.h"
#include "renderer/state.h"
#include "runtime/rdram.h"

namespace {

const VE64::GBIDescription kBuild{"F3DEX2 bench build", VE64::GBIFamily::F3DEX2, false, false, false, false, false};
constexpr uint32_t kText = 0x100000, kData = 0x102000, kTextSize = 0x200, kDataSize = 0x100;

void command(uint8_t* rdram, uint32_t address, uint32_t w0, uint32_t w1) {
    std::memcpy(rdram + address, &w0, 4);
    std::memcpy(rdram + address + 4, &w1, 4);
}

struct Renderer {
    Renderer() : rdram(vuderu::kRdramSize, 0) {
        uint32_t x = 7;
        for (uint32_t i = 0; i < 0x4000; ++i) {
            x = x * 1664525u + 1013904223u;
            rdram[kText + i] = static_cast<uint8_t>(x >> 24);
        }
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
    std::vector<uint8_t> rdram;
    uint32_t miIntr = 0;
    std::unique_ptr<VE64::DisplayListProcessor> processor;
    std::unique_ptr<VE64::State> state;
};

void RDPCommandFrame(benchmark::State& bench) {
    Renderer r;
    if (!r.processor->currentGBI()) {
        bench.SkipWithError("the planted microcode was not detected");
        return;
    }
    uint8_t* m = r.rdram.data();
    constexpr uint32_t kTop = 0x200000, kSubs = 0x300000, kCalls = 1024;
    uint32_t commands = 0;
    command(m, kTop, 0xFF10013Fu, 0x00400000u);  // colour image
    commands += 1;
    for (uint32_t i = 0; i < kCalls; ++i) {
        const uint32_t sub = kSubs + i * 0x100;
        command(m, kTop + 8 + i * 8, 0xDE000000u, sub);
        const uint32_t list[][2] = {
            {0xFA000000u, 0xFF000000u | i},                       // prim colour
            {0xFB000000u, 0x00FF0000u | (i & 0xFF)},              // env colour
            {0xFC121824u, 0xFF33FFFFu},                           // combiner: texel 0
            {0xEF000C00u | ((i & 1) ? 0x00300000u : 0u), 0},      // fill / 1-cycle
            {0xF5100000u | (8u << 9), 0x00094250u},               // tile 0
            {0xF2000000u, (124u << 12) | 124u},                   // tile size
            {0xED000000u, (1280u << 12) | 960u},                  // scissor
            {0xF7000000u, 0x00010001u * i},                       // fill colour
            {0xF6000000u | (400u << 12) | 400u, (i % 64) << 12},  // fill rectangle
            {0xE4000000u | (200u << 12) | 200u, 0},               // texture rectangle
            {0xE1000000u, 0},
            {0xF1000000u, 0x04000400u},
            {0xE7000000u, 0},                                     // pipe sync
            {0xE4000000u | (300u << 12) | 300u, (100u << 12) | 100u},
            {0xE1000000u, 0x00200020u},
            {0xF1000000u, 0x04000400u},
            {0xFA000000u, 0x0000FF00u},
            {0xFC000000u, 0},                                     // combiner: no texel
        };
        uint32_t k = 0;
        for (const auto& c : list) command(m, sub + 8 * k++, c[0], c[1]);
        command(m, sub + 8 * k++, 0xDF000000u, 0);
        commands += 1 + k;
    }
    command(m, kTop + 8 + kCalls * 8, 0xE9000000u, 0);  // full sync
    command(m, kTop + 16 + kCalls * 8, 0xDF000000u, 0);
    commands += 2;

    uint64_t drawCalls = 0;
    for (auto _ : bench) {
        r.processor->processDisplayList(kTop);
        benchmark::ClobberMemory();
    }
    const VE64::Workload& last = r.state->workloadQueue().slot(r.state->workloadQueue().writeIndex() + 3);
    drawCalls = last.drawCallCounter;
    bench.SetItemsProcessed(bench.iterations() * commands);
    bench.counters["commands"] = commands;
    bench.counters["draw_calls_per_frame"] = static_cast<double>(drawCalls);
    bench.counters["ns_per_command"] = benchmark::Counter(
        static_cast<double>(bench.iterations() * commands), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RDPCommandFrame)->Unit(benchmark::kMicrosecond);

void FlushAndUpdate(benchmark::State& bench) {
    Renderer r;
    VE64::State& s = *r.state;
    VE64::RDP& rdp = *s.rdp();
    rdp.setCombine(0x00121824u | (1u << 5));
    rdp.tiles[0].line = 8;
    rdp.tiles[0].masks = rdp.tiles[0].maskt = 5;
    constexpr uint32_t kBatch = 1000;
    uint32_t color = 0;
    for (auto _ : bench) {
        for (uint32_t i = 0; i < kBatch; ++i) {
            rdp.setPrimColor(0, 0, ++color);
            rdp.setTileSize(0, 0, 0, 124, 124);
            s.pendingDrawCall.triangleCount += 2;
            if (s.flushIfChanged()) s.updateDrawCall();
        }
        // Keep the workload from growing without bound.
        s.flush();
        s.workload().reset(0);
    }
    bench.SetItemsProcessed(bench.iterations() * kBatch);
    bench.counters["ns_per_draw_call"] = benchmark::Counter(
        static_cast<double>(bench.iterations() * kBatch), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FlushAndUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
