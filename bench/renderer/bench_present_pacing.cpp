// Present pacing: the interval jitter of paced presents at a 60 Hz target (the
// deadline rule and the precise sleep the present thread uses), the latency
// from handing a record over to its id being published, and the CPU an idle
// present thread uses.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "os/clock.h"
#include "renderer/frame/frame_pacing.h"
#include "renderer/frame/frame_shared_state.h"
#include "renderer/frame/present_queue.h"
#include "renderer/frame/profiling_timer.h"

namespace {

void BM_PacedIntervalJitter60Hz(benchmark::State& state) {
    std::vector<double> intervals;
    for (auto _ : state) {
        intervals.clear();
        uint64_t last = 0;
        for (int i = 0; i < 31; ++i) {
            const uint64_t deadline = VE64::presentDeadline(last, 60, 30);
            if (deadline != 0) VE64::preciseSleep(static_cast<int64_t>(deadline));
            const uint64_t now = static_cast<uint64_t>(n64os::clock_ns());
            if (last != 0) intervals.push_back(static_cast<double>(now - last) / 1e6);
            last = now;
        }
    }
    double mean = 0;
    for (double v : intervals) mean += v;
    mean /= static_cast<double>(intervals.size());
    double variance = 0;
    for (double v : intervals) variance += (v - mean) * (v - mean);
    state.counters["interval_ms"] = mean;
    state.counters["stddev_ms"] = std::sqrt(variance / static_cast<double>(intervals.size()));
}
BENCHMARK(BM_PacedIntervalJitter60Hz)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_HandOverToPublished(benchmark::State& state) {
    VE64::FrameSharedState shared;
    VE64::PresentQueue queue;
    VE64::PresentQueueSetup setup;
    setup.sharedState = &shared;
    queue.setup(setup);
    uint64_t id = 0;
    for (auto _ : state) {
        queue.current().presentId = ++id;
        queue.advanceWriteCursor();
        queue.waitForPresentId(id);
    }
}
BENCHMARK(BM_HandOverToPublished)->Unit(benchmark::kMicrosecond);

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_IdlePresentThreadCpu(benchmark::State& state) {
    VE64::FrameSharedState shared;
    VE64::PresentQueue queue;
    VE64::PresentQueueSetup setup;
    setup.sharedState = &shared;
    queue.setup(setup);
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double before = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += processCpuSeconds() - before;
    }
    state.counters["cpu_percent_of_core"] = 100.0 * cpu / wall;
}
BENCHMARK(BM_IdlePresentThreadCpu)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
