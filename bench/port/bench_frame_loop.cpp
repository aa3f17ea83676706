// The frame loop's own cost with an empty scene: the synthetic game booted
// through the real entry (tests/port/boot_run.h) on a manual clock. One
// iteration is one frame: the clock moves to the end of the previous frame's
// pacing wait, and the time runs until the renderer holds the frame's display
// list (the game thread wakes, reads the pads, runs the empty object pass and
// part drawing, closes the list and hands it to the Gfx thread). The retraces
// between frames and the framebuffer swap are moved on outside the timing.
//
// The pacing wait polls the clock between spin yields that wait up to
// CV_YIELD_MS for a message (1 ms by default): that puts up to a poll period
// of latency, not work, before each frame. The benchmark spins (CV_YIELD_MS=0)
// unless the caller sets the variable, so that the figure is the loop's work
// and its hand-offs between threads; run it with CV_YIELD_MS=1 to see the
// default's latency.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "tests/port/boot_run.h"

namespace {

const bool kSpinUnlessSet = setenv("CV_YIELD_MS", "0", 0) == 0;

void BM_FrameLoopEmptyScene(benchmark::State& state) {
    cvtest::BootRun run;
    run.boot();
    run.retrace(1);
    std::size_t frames = 1;
    if (run.wait_for_display_lists(1).tasks.size() != 1) {
        state.SkipWithError("the first frame never reached the renderer");
        return;
    }
    if (!run.settle_after_frame(0x80400000u)) {
        state.SkipWithError("the first frame's swap never settled");
        return;
    }
    for (auto _ : state) {
        run.retraces_before_pacing_end();
        const auto t0 = std::chrono::steady_clock::now();
        run.end_pacing_wait();
        const std::size_t got = run.wait_for_display_lists(frames + 1).tasks.size();
        const auto t1 = std::chrono::steady_clock::now();
        if (got != frames + 1) {
            state.SkipWithError("a frame's display list never reached the renderer");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (!run.settle_after_frame(0x80400000u + static_cast<uint32_t>(frames % 3) * 0x100000u)) {
            state.SkipWithError("a frame's swap never settled");
            break;
        }
        ++frames;
    }
    run.shutdown();
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_FrameLoopEmptyScene)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
