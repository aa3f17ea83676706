// The Gfx thread's side of the workload ring: what it costs to hand workloads
// over when the workload thread is slower and the ring is full.
//
// HandOverFullRing: the workload thread takes 2 ms per frame (a sleep standing
// for the GPU), the benchmark's thread hands workloads over as fast as it can, so
// after the first two every hand-over waits for a slot. "Time" is the wall time
// per hand-over (about the 2 ms), "CPU" the handing thread's own CPU time per
// hand-over, which stays near zero while it sleeps at the retained slot.
// HandOverFreeRing: the same with an instant workload thread, for the cost of a
// hand-over that does not wait.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "renderer/frame/present_queue.h"
#include "renderer/frame/workload_queue.h"

namespace {

class SleepingRenderer : public VE64::WorkloadFrameRenderer {
public:
    explicit SleepingRenderer(std::chrono::microseconds duration) : duration_(duration) {}
    void renderFrame(VE64::WorkloadQueue&, const VE64::FrameRenderRequest&) override {
        if (duration_.count() != 0) std::this_thread::sleep_for(duration_);
    }

private:
    std::chrono::microseconds duration_;
};

void handOver(benchmark::State& state, std::chrono::microseconds frameTime) {
    VE64::FrameSharedState shared;
    VE64::PresentQueue presentQueue;
    SleepingRenderer renderer(frameTime);
    VE64::WorkloadQueue queue;
    VE64::WorkloadQueueSetup setup;
    setup.sharedState = &shared;
    setup.presentQueue = &presentQueue;
    setup.frameRenderer = &renderer;
    {
        std::lock_guard config(shared.configMutex);
        shared.userConfig.idleWorkActive = false;
    }
    queue.setup(setup);
    uint64_t id = 0;
    for (auto _ : state) {
        VE64::Workload& w = queue.current();
        w.workloadId = ++id;
        w.gameRate = 30;
        queue.advanceWriteCursor();
    }
    queue.waitForWorkloadId(id);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_HandOverFullRing(benchmark::State& state) { handOver(state, std::chrono::microseconds(2000)); }
BENCHMARK(BM_HandOverFullRing)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_HandOverFreeRing(benchmark::State& state) { handOver(state, std::chrono::microseconds(0)); }
BENCHMARK(BM_HandOverFreeRing)->Unit(benchmark::kMicrosecond);

}  // namespace
