// Vertex loading: vertices loaded and transformed per second.
//
// VertexFrame: one frame of 30,016 vertices through the F3DEX2 slot: a projection
// and a viewport, then 938 G_VTX commands of 32 vertices each from distinct
// RDRAM, with a modelview multiply every 32 loads (so world-transform records are
// appended as a scene of objects would); lighting and fog on, so every load
// fills the light and fog indices. Each iteration starts from empty draw data.
// The goal is 30k vertices in at most 1 ms, 30M vertices per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>
#include <xxhash.h>

#include "bench/renderer/f3dex2_bench_renderer.h"
#include "renderer/display_lists/processor/display_list_processor.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/display_lists/state/state.h"
#include "runtime/rdram.h"

namespace {

constexpr uint32_t kList = 0x200000, kVertices = 0x300000, kMatrices = 0x280000;
constexpr uint32_t kLoads = 938, kPerLoad = 32;

using bench_renderer::command;

void putS16(uint8_t* rdram, uint32_t address, int16_t v) { std::memcpy(rdram + (address ^ 2), &v, 2); }

// A 16.16 matrix from floats.
void plantMatrix(uint8_t* rdram, uint32_t address, const float m[16]) {
    for (int k = 0; k < 16; ++k) {
        const int32_t v = static_cast<int32_t>(m[k] * 65536.0f);
        const uint16_t integer = static_cast<uint16_t>(static_cast<uint32_t>(v) >> 16);
        const uint16_t fraction = static_cast<uint16_t>(v & 0xFFFF);
        std::memcpy(rdram + address + 2 * (k ^ 1), &integer, 2);
        std::memcpy(rdram + address + 32 + 2 * (k ^ 1), &fraction, 2);
    }
}

// The shared renderer with this frame's vertices, matrices and list planted.
struct Renderer : bench_renderer::Renderer {
    Renderer() {
        for (uint32_t v = 0; v < kLoads * kPerLoad; ++v) {
            const uint32_t x = next();
            const uint32_t at = kVertices + 16 * v;
            putS16(rdram.data(), at, static_cast<int16_t>(x >> 20));
            putS16(rdram.data(), at + 2, static_cast<int16_t>(x >> 8));
            putS16(rdram.data(), at + 4, static_cast<int16_t>(-1000 - static_cast<int16_t>(x & 0x3FF)));
            putS16(rdram.data(), at + 8, static_cast<int16_t>(x));
        }
        const float projection[16] = {1.5f, 0, 0, 0, 0, 2, 0, 0, 0, 0, -1.01f, -1, 0, 0, -20, 0};
        const float modelview[16] = {0.99f, 0.1f, 0, 0, -0.1f, 0.99f, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
        plantMatrix(rdram.data(), kMatrices, projection);
        plantMatrix(rdram.data(), kMatrices + 64, modelview);
        const int16_t viewport[8] = {640, 480, 511, 0, 640, 480, 511, 0};
        for (int k = 0; k < 8; ++k) putS16(rdram.data(), kMatrices + 128 + 2 * k, viewport[k]);

        uint32_t at = kList;
        const auto add = [&](uint32_t w0, uint32_t w1) {
            command(rdram.data(), at, w0, w1);
            at += 8;
        };
        add(0xDA380000u | ((0x4 | 0x2) ^ 0x1), kMatrices);  // projection load
        add(0xDA380000u | (0x2 ^ 0x1), kMatrices + 64);       // modelview load
        add(0xDC080008u, kMatrices + 128);                 // viewport
        add(0xD9FFFFFFu, 0x00030000u);                     // lighting and fog
        for (uint32_t load = 0; load < kLoads; ++load) {
            if (load % 32 == 31) add(0xDA380000u | (0x0 ^ 0x1), kMatrices + 64);  // multiply
            add(0x01000000u | (kPerLoad << 12) | (kPerLoad << 1), kVertices + 16 * kPerLoad * load);
        }
        add(0xDF000000u, 0);
    }
    void startFrame() {
        state->workload().drawData.clear();
        state->workload().pairs.clear();
        state->rsp()->reset();
    }
};

void VertexFrame(benchmark::State& bench) {
    Renderer r;
    if (!r.processor->currentGBI()) {
        bench.SkipWithError("the planted microcode was not detected");
        return;
    }
    for (auto _ : bench) {
        r.startFrame();
        r.processor->processDisplayList(kList);
        benchmark::DoNotOptimize(r.state->workload().drawData.posScreen.data());
    }
    if (r.state->workload().drawData.vertexCount() != kLoads * kPerLoad) {
        bench.SkipWithError("not every vertex was loaded");
        return;
    }
    bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kLoads * kPerLoad);
    bench.counters["world_transforms"] = static_cast<double>(r.state->workload().drawData.worldTransforms.size());
}
BENCHMARK(VertexFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
