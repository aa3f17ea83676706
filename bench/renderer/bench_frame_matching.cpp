// Frame matching and interpolation on the workload thread, for a workload of
// 2,000 world transforms (four vertices each), 200 perspective projections
// under four cameras and 4,000 draw calls (two per transform, 20 per
// projection), every transform moving a little each game frame.
//
// GameFrame/4000: one game frame's record built and matched against the
// previous one, then the four interpolations of its first presented frame
// (goal < 1 ms), every draw call with a combiner of its own; GameFrame/64: the
// same with 64 combiners only, so about 16 draw calls of a camera share each
// key (the case where every alike draw call would meet every other).
// Matching: the record built and matched alone. PresentedFrame: the four
// interpolations of one presented frame alone (goal < 0.3 ms), with both
// frames' decompositions held as in a running game.
#include <benchmark/benchmark.h>

#include <memory>

#include "renderer/frame/interpolation.h"
#include "renderer/frame/workload_queue.h"
#include "tests/renderer/support/synthetic_workloads.h"

namespace {

constexpr uint32_t kTransforms = 2000, kProjections = 200, kCallsPerProjection = 20;

void fill(VE64::WorkloadQueue& queue, uint32_t slot, float t, uint32_t keys) {
    cvtest::SyntheticWorkload w(queue.slot(slot));
    for (uint32_t i = 0; i < kTransforms; ++i) {
        const float x = float(i % 50) * 10.0f + t, y = float(i / 50) * 10.0f;
        w.world(cvtest::translation(x, y, -100.0f), 0,
                {{0, 0, 0, 0, 0}, {1, 0, 0, 32, 0}, {0, 1, 0, 0, 32}, {1, 1, 0, 32, 32}});
    }
    VE64::Matrix4 p;
    p.m[0][0] = 1, p.m[1][1] = 1, p.m[2][2] = -1, p.m[2][3] = -1, p.m[3][2] = -2;
    uint32_t call = 0;
    for (uint32_t j = 0; j < kProjections; ++j) {
        w.projection(cvtest::translation(float(j % 4), 0, t), p);
        for (uint32_t k = 0; k < kCallsPerProjection; ++k, ++call) {
            const uint32_t transform = 1 + call / 2;
            w.drawCall(transform, transform, 0x1000 + call % keys, 1);
            w.tile(4.0f * t, 0.0f);
        }
    }
}

struct Frames {
    std::unique_ptr<VE64::WorkloadQueue> queue = std::make_unique<VE64::WorkloadQueue>();
    bool tiles = false, lookAts = false;

    explicit Frames(uint32_t keys) {
        fill(*queue, 0, 0.0f, keys);
        fill(*queue, 1, 1.0f, keys);
        // Three game frames, so that the records hold the decompositions of
        // both frames and interpolate as they do in a running game.
        cvtest::buildAndMatch(*queue, 0, tiles, lookAts);
        cvtest::buildAndMatch(*queue, 1, tiles, lookAts);
        fill(*queue, 0, 2.0f, keys);
        cvtest::buildAndMatch(*queue, 0, tiles, lookAts);
    }
    VE64::InterpolationContext context() {
        VE64::InterpolationContext c;
        c.queue = queue.get();
        c.current = &queue->frameMatches[queue->currentMatch];
        c.previous = &queue->frameMatches[queue->previousMatch];
        c.curFrameWeight = 0.5f;
        c.prevFrameWeight = 0.0f;
        return c;
    }
    void interpolate() {
        const VE64::InterpolationContext c = context();
        VE64::interpolateViewProjections(c);
        VE64::interpolateWorldTransforms(c);
        VE64::interpolateTiles(c);
        VE64::interpolateLookAts(c);
    }
};

void GameFrame(benchmark::State& state) {
    Frames frames(uint32_t(state.range(0)));
    uint32_t slot = 0;
    for (auto _ : state) {
        slot ^= 1;  // the two workloads take turns as the new game frame
        cvtest::buildAndMatch(*frames.queue, slot, frames.tiles, frames.lookAts);
        frames.interpolate();
    }
    state.counters["paired"] = double(frames.queue->frameMatches[frames.queue->currentMatch]
                                          .workloadMatches[slot]
                                          .worldInterpolations[1]
                                          .matched);
}
BENCHMARK(GameFrame)->Arg(4000)->Arg(64)->Unit(benchmark::kMicrosecond);

// The record built and matched alone, without the interpolations.
void Matching(benchmark::State& state) {
    Frames frames(uint32_t(state.range(0)));
    uint32_t slot = 0;
    for (auto _ : state) {
        slot ^= 1;
        cvtest::buildAndMatch(*frames.queue, slot, frames.tiles, frames.lookAts);
    }
}
BENCHMARK(Matching)->Arg(4000)->Arg(64)->Unit(benchmark::kMicrosecond);

void PresentedFrame(benchmark::State& state) {
    Frames frames(4000);
    for (auto _ : state) frames.interpolate();
}
BENCHMARK(PresentedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
