// A raw RDP list through the renderer application with "Render to RAM" on, at
// native resolution and one sample, in a window on a virtual X server
// (lavapipe): shaded, textured triangles (100, or none) over a filled 320 x 240
// 16-bit image, then a full sync, whose write-back lands in RDRAM before the call
// returns. Figures: the first list after the start (the uber pipelines' creation
// included) and the warm time per list.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "renderer/app/application.h"
#include "renderer/frame/framebuffer_renderer.h"
#include "renderer/frame/workload_queue.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/display_lists/state/state.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/renderer/support/host_machine.h"
#include "tests/renderer/support/rdp_commands.h"

namespace {

constexpr uint32_t kList = 0x20000, kColorImage = 0x100000, kTexture = 0x30000;

// CPU seconds of every thread of the process (lavapipe's included).
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct RawListApplication {
    cvtest::HostMachine machine;
    std::unique_ptr<rhitest::VirtualDisplay> display;
    SDL_Window* window = nullptr;
    std::unique_ptr<VE64::Application> app;
    uint32_t end = kList;
    double setupMs = 0, firstListMs = 0;

    const char* start(uint32_t triangles) {
        display = std::make_unique<rhitest::VirtualDisplay>();
        if (display->name().empty()) return "no virtual X server";
        if (!display->startSDL(SDL_INIT_VIDEO)) return "SDL could not start";
        window = SDL_CreateWindow("ve64", 0, 0, 320, 240, SDL_WINDOW_VULKAN | SDL_WINDOW_SHOWN);
        if (window == nullptr) return "no window";
        VE64::Application::Core core = machine.core();
        core.window = window;
        app = std::make_unique<VE64::Application>(core, cvtest::noFiles());
        app->userConfig.idleWorkActive = false;
        app->userConfig.resolution = VE64::UserConfiguration::Resolution::Original;
        app->userConfig.antialiasing = VE64::UserConfiguration::Antialiasing::None;
        app->emulatorConfig.framebuffer.renderToRAM = true;
        app->emulatorConfig.dither.postBlendNoise = false;
        app->enhancementConfig.presentation.mode = VE64::EnhancementConfiguration::PresentationMode::Console;

        cvtest::writeRawListTexture(machine.rdram.data(), kTexture);
        const std::vector<uint32_t> list = cvtest::rawTriangleList(triangles, kColorImage, kTexture);
        std::memcpy(machine.rdram.data() + kList, list.data(), 4 * list.size());
        end = kList + uint32_t(4 * list.size());

        const auto t0 = std::chrono::steady_clock::now();
        if (app->setup(0) != VE64::Application::SetupResult::Success) return "set-up failed";
        const auto t1 = std::chrono::steady_clock::now();
        runList();
        const auto t2 = std::chrono::steady_clock::now();
        setupMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        firstListMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
        return nullptr;
    }

    void runList() { app->processDisplayLists(machine.rdram.data(), kList, end, false); }

    ~RawListApplication() {
        if (app) app->end();
        app.reset();
        if (window != nullptr) SDL_DestroyWindow(window);
        if (display && !display->name().empty()) SDL_Quit();
    }
};

// Second argument: 1 draws with the specialised pipelines (measured once the
// cache's workers have built the list's draw states), 0 with the uber pipelines
// only ("Ubershaders Only").
void BM_RawTriangleListRenderToRAM(benchmark::State& state) {
    RawListApplication running;
    if (const char* error = running.start(uint32_t(state.range(0)))) {
        state.SkipWithError(error);
        return;
    }
    const bool specialised = state.range(1) != 0;
    running.app->workloadQueue->ubershadersOnly = !specialised;
    running.runList();
    if (specialised) running.app->rasterShaderCache->waitUntilIdle();
    for (int i = 0; i < 5; ++i) running.runList();  // warm
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) running.runList();
    // The work of a list whatever the machine's load: CPU time of all threads.
    state.counters["process_cpu_ms_per_list"] =
        1000.0 * (processCpuSeconds() - cpuBefore) / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["setup_ms"] = running.setupMs;
    state.counters["first_list_ms"] = running.firstListMs;
    uint16_t corner;
    std::memcpy(&corner, running.machine.rdram.data() + ((kColorImage + 2 * (12 * 320 + 10)) ^ 2), 2);
    state.counters["drawn"] = corner != 0x0001 ? 1 : 0;  // a triangle's pixel reached RDRAM
    state.counters["specialised_shaders"] = running.app->rasterShaderCache->shaderCount();
    state.counters["specialised_draws"] = running.app->state->framebufferRenderer()->specialisedDrawCount();
}
// 100 triangles, and none (the fill and the write-back alone); uber or specialised.
BENCHMARK(BM_RawTriangleListRenderToRAM)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
