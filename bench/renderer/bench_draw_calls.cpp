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

#include "bench/renderer/f3dex2_bench_renderer.h"
#include "renderer/display_lists/processor/display_list_processor.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/state.h"
#include "runtime/rdram.h"

namespace {

using bench_renderer::command;
using bench_renderer::Renderer;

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
    const VE64::Workload& last = r.state->workloadQueue().slot(r.state->workloadQueue().previousWriteIndex());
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
        s.workload().begin(0);
    }
    bench.SetItemsProcessed(bench.iterations() * kBatch);
    bench.counters["ns_per_draw_call"] = benchmark::Counter(
        static_cast<double>(bench.iterations() * kBatch), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FlushAndUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
