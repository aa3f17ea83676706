// The renderer application in a window on a virtual X server (lavapipe): the
// latency from a screen update to its picture being presented, and the CPU the
// whole renderer uses while the game sends nothing.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "os/clock.h"
#include "renderer/app/application.h"
#include "renderer/display_lists/processor/display_list_processor.h"
#include "renderer/frame/frame_shared_state.h"
#include "renderer/frame/present_queue.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/display_lists/state/state.h"
#include "runtime/rdram.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/renderer/support/host_machine.h"

namespace {

constexpr uint32_t kList = 0x20000, kColorImage = 0x100000;

// A running application with one rendered 320 x 240 frame the VI shows.
struct RunningApplication {
    cvtest::HostMachine machine;
    std::unique_ptr<rhitest::VirtualDisplay> display;
    SDL_Window* window = nullptr;
    std::unique_ptr<VE64::Application> app;

    void (*configure)(VE64::Application&) = nullptr;

    const char* start() {
        display = std::make_unique<rhitest::VirtualDisplay>();
        if (display->name().empty()) return "no virtual X server";
        if (!display->startSDL(SDL_INIT_VIDEO)) return "SDL could not start";
        window = SDL_CreateWindow("ve64", 0, 0, 320, 240, SDL_WINDOW_VULKAN | SDL_WINDOW_SHOWN);
        if (window == nullptr) return "no window";
        VE64::Application::Core core = machine.core();
        core.window = window;
        app = std::make_unique<VE64::Application>(core, cvtest::noFiles());
        app->userConfig.idleWorkActive = false;
        app->emulatorConfig.framebuffer.renderToRAM = false;
        app->enhancementConfig.presentation.mode = VE64::EnhancementConfiguration::PresentationMode::Console;
        if (configure != nullptr) configure(*app);
        if (app->setup(0) != VE64::Application::SetupResult::Success) return "set-up failed";
        app->displayListProcessor->gbiManager().setForcedFamily(VE64::GBIFamily::F3DEX2);

        machine.writeFillList(kList, kColorImage, 0xF801F801u);
        runTask();
        cvtest::show320x240(machine.vi, kColorImage);
        return nullptr;
    }

    void runTask() {
        app->state->rsp()->reset();
        app->displayListProcessor->loadUcodeGBI(0x200000, 0x202000, true);
        app->processDisplayLists(machine.rdram.data(), kList, 0, true);
    }

    ~RunningApplication() {
        if (app) app->end();
        app.reset();
        if (window != nullptr) SDL_DestroyWindow(window);
        if (display && !display->name().empty()) SDL_Quit();
    }
};

// From `updateScreen` with changed VI registers to the present call having
// returned on the present thread.
void BM_UpdateToPresentLatency(benchmark::State& state) {
    RunningApplication running;
    if (const char* error = running.start()) {
        state.SkipWithError(error);
        return;
    }
    VE64::Application& app = *running.app;
    uint32_t line = 0;
    std::vector<double> samples;
    for (auto _ : state) {
        running.machine.vi[n64os::VI_V_CURRENT] = (line += 2) & 0x3FF;
        const auto start = std::chrono::steady_clock::now();
        app.updateScreen();
        app.presentQueue->waitForPresentId(app.state->lastPresentId);
        app.presentQueue->waitForProcessing();
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2];
    state.counters["p95_ms"] = samples[samples.size() * 95 / 100];
    state.counters["shown"] = static_cast<double>(app.presentQueue->shownFrames());
}
BENCHMARK(BM_UpdateToPresentLatency)->Iterations(200)->Unit(benchmark::kMillisecond);

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Every renderer thread running, no display list and no screen update.
void BM_IdleApplicationCpu(benchmark::State& state) {
    RunningApplication running;
    if (const char* error = running.start()) {
        state.SkipWithError(error);
        return;
    }
    running.app->updateScreen();
    running.app->presentQueue->waitForPresentId(running.app->state->lastPresentId);
    running.app->presentQueue->waitForProcessing();
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double before = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += processCpuSeconds() - before;
    }
    state.counters["cpu_percent_of_core"] = 100.0 * cpu / wall;
}
BENCHMARK(BM_IdleApplicationCpu)->Iterations(3)->Unit(benchmark::kMillisecond);

// A 30 fps game shown at a manual 60 Hz target: each game frame is drawn as two
// display frames, and every present waits for 1/60 s after the previous one.
// The figure is the spread of the intervals between presents (the present
// thread's own timer) once the game runs steadily.
void BM_PresentJitter60HzManual(benchmark::State& state) {
    RunningApplication running;
    running.configure = [](VE64::Application& app) {
        app.userConfig.refreshRate = VE64::UserConfiguration::RefreshRate::Manual;
        app.userConfig.refreshRateTarget = 60;
    };
    if (const char* error = running.start()) {
        state.SkipWithError(error);
        return;
    }
    VE64::Application& app = *running.app;
    constexpr int kGameFrames = 90;
    const int64_t frame = 1000000000 / 30;
    uint32_t line = 0;
    for (auto _ : state) {
        int64_t next = n64os::clock_ns();
        for (int k = 0; k < kGameFrames; ++k) {
            // The game's frame: its list, then a VI update with a new picture
            // and one half a frame later with the same (two VI updates a frame).
            running.runTask();
            running.machine.vi[n64os::VI_V_CURRENT] = (line += 2) & 0x3FF;
            app.updateScreen();
            VE64::preciseSleep(next + frame / 2);
            app.updateScreen();
            next += frame;
            VE64::preciseSleep(next);
        }
        app.presentQueue->waitForPresentId(app.state->lastPresentId);
        app.presentQueue->waitForProcessing();
    }
    // The newest intervals, oldest first; the first game frames warm up.
    const std::vector<double>& history = app.presentQueue->presentTimer.history();
    const uint32_t size = static_cast<uint32_t>(history.size());
    const uint32_t index = app.presentQueue->presentTimer.getIndex();
    std::vector<double> intervals;
    for (uint32_t i = 0; i < size; ++i) {
        const double v = history[(index + i) % size];
        if (v > 0.0) intervals.push_back(v);
    }
    if (intervals.size() > 100) intervals.erase(intervals.begin(), intervals.end() - 100);
    double mean = 0;
    for (double v : intervals) mean += v;
    mean /= static_cast<double>(intervals.size());
    double variance = 0;
    for (double v : intervals) variance += (v - mean) * (v - mean);
    std::vector<double> sorted = intervals;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_interval_ms"] = sorted[sorted.size() / 2];
    state.counters["p90_interval_ms"] = sorted[sorted.size() * 9 / 10];
    state.counters["interval_ms"] = mean;
    state.counters["stddev_ms"] = std::sqrt(variance / static_cast<double>(intervals.size()));
    {
        std::lock_guard config(app.frameSharedState->configMutex);
        state.counters["game_rate"] = app.frameSharedState->gameRate;
        state.counters["target_rate"] = app.frameSharedState->targetRate;
    }
    state.counters["presents_per_game_frame"] =
        static_cast<double>(app.presentQueue->shownFrames()) / static_cast<double>(kGameFrames + 1);
}
BENCHMARK(BM_PresentJitter60HzManual)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
