// Workload completion and the screen update.
//
// CompleteWorkload: the full-sync step of a frame of 2,000 draw calls (fill and
// texture rectangles of changing states in one pair): tile checks, shader flags
// and descriptions, blender classes, the hand-off (goal under 2 ms). The calls are
// recorded outside the timed part.
// UpdateScreen: one VI update of a 320x240 16-bit picture flipping between two
// framebuffers, so each update copies and hashes the screen image and queues a
// present (goal under 0.5 ms per VI).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/renderer/f3dex2_bench_renderer.h"
#include "renderer/frame/configuration.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/display_lists/state/state.h"
#include "tests/renderer/support/host_machine.h"

namespace {

using bench_renderer::Renderer;

void CompleteWorkload(benchmark::State& bench) {
    Renderer r;
    VE64::UserConfiguration user;
    user.developerMode = true;
    VE64::EmulatorConfiguration emulator;
    emulator.framebuffer.renderToRAM = false;
    VE64::RasterShaderCache shaders;
    VE64::ComponentLinks links;
    links.displayListProcessor = r.processor.get();
    links.userConfig = &user;
    links.emulatorConfig = &emulator;
    links.rasterShaderCache = &shaders;
    r.state->setup(links);
    VE64::RDP& rdp = *r.state->rdp();
    constexpr uint32_t kCalls = 2000;
    for (auto _ : bench) {
        rdp.setColorImage(0, 2, 320, 0x400000);
        rdp.setCombine(1u << 5);
        rdp.setTile(0, 2, 0, 1, 0, 0, 0, 2, 4, 4, 0, 0);
        rdp.setTileSize(0, 0, 0, 60, 60);
        for (uint32_t i = 0; i < kCalls; ++i) {
            rdp.setPrimColor(0, 0, 0xFF000000u | i);
            rdp.setOtherMode((i & 1) ? (3u << 20) : (1u << 20), 0x4000u | (i & 0xFF) << 16);
            const int32_t x = int32_t(i % 64) * 4;
            if (i & 1) {
                rdp.fillRectangle(4 * x, 0, 4 * x + 15, 15);
            } else {
                rdp.drawTexRect(4 * x, 16, 4 * x + 64, 80, 0, 0, 0, 0x400, 0x400, false);
            }
        }
        const auto start = std::chrono::steady_clock::now();
        r.state->completeWorkload();
        const auto end = std::chrono::steady_clock::now();
        bench.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    VE64::WorkloadQueue& queue = r.state->workloadQueue();
    bench.counters["calls"] = static_cast<double>(queue.slot(queue.previousWriteIndex()).shaderDescriptions.size());
}
BENCHMARK(CompleteWorkload)->UseManualTime()->Unit(benchmark::kMillisecond);

VE64::VI screen(uint32_t address) {
    VE64::VI vi;
    cvtest::show320x240(vi.registers, address, 0x002501FF);
    return vi;
}

void UpdateScreen(benchmark::State& bench) {
    Renderer r;
    const VE64::VI screens[2] = {screen(0x400000), screen(0x480000)};
    uint32_t i = 0;
    for (auto _ : bench) r.state->updateScreen(screens[i++ & 1], false);
    bench.counters["presents"] = static_cast<double>(r.state->presentSlots.queued());
}
BENCHMARK(UpdateScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
