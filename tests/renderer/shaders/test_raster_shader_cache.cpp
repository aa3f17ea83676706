// The raster shader cache's queue and workers with a builder that records what it is
// asked (no device): each state built once until reset, keys compared whole, a build
// in progress finished before stopCompilation returns, a failing build leaving its
// state to the uber pipelines; and the per-draw choice between specialised and uber.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "renderer/frame/framebuffer_renderer.h"
#include "renderer/shaders/raster_shader_cache.h"

namespace {

using VE64::RasterShader;
using VE64::RasterShaderCache;
using VE64::RenderParams;

// Gives the tests a pipeline without a device. They compare just its address, so the empty program
// it returns has no effect on any result.
struct FakePipeline : rhi::RenderPipeline {
    void setName(const std::string&) const override {}
    rhi::RenderPipelineProgram getProgram(const std::string&) const override { return {}; }
};

// Records every build; a build of a state with `flags` 0xB10C waits until released.
struct Recorder {
    // Guards `built`, `blocking` and `released`: the builder runs on the cache's worker threads
    // while the test thread reads and sets the same fields.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<RenderParams> built;
    bool blocking = false, released = false;

    RasterShaderCache::Builder builder() {
        // The lambda keeps a pointer to this recorder, so the recorder must outlive the cache that
        // holds it. The tests declare the recorder first, which destroys the cache, and with it
        // the workers, before the recorder.
        return [this](const RenderParams& params) {
            std::unique_lock<std::mutex> lock(mutex);
            // Recorded before the build can block or throw, so count() gives attempts rather than
            // finished shaders: the failing 0xBAD state is counted too.
            built.push_back(params);
            changed.notify_all();
            if (params.flags == 0xB10Cu) {
                blocking = true;
                changed.notify_all();
                // Waiting gives up the mutex, so the test can still call count() and set
                // `released` while the build hangs here. The predicate covers spurious wakeups and
                // a release that came before the wait.
                changed.wait(lock, [this] { return released; });
            }
            if (params.flags == 0xBAD) throw std::runtime_error("the device could not make its pipeline");
            return std::make_unique<RasterShader>(params, nullptr, std::make_unique<FakePipeline>());
        };
    }
    size_t count() {
        std::lock_guard<std::mutex> lock(mutex);
        return built.size();
    }
};

// Equal arguments give equal keys, since the other fields keep the values RenderParams starts
// with. `omL` tells states apart; `flags` also selects how the recorder's builder behaves.
RenderParams state(uint32_t omL, uint32_t flags = 0) {
    RenderParams params;
    params.omL = omL;
    params.flags = flags;
    return params;
}

TEST(RasterShaderCache, BuildsEachStateOnceUntilReset) {
    Recorder recorder;
    RasterShaderCache cache(2, 1);
    cache.setBuilder(recorder.builder());
    EXPECT_EQ(cache.getRasterShader(state(1)), nullptr) << "never submitted";
    cache.submit(state(1));
    cache.submit(state(2));
    // The first request for this state may still be queued or building, so the cache has to
    // remember what was requested, not merely what is finished.
    cache.submit(state(1));
    cache.waitUntilIdle();
    // The count is compared and not the order, because two workers may record states 1 and 2
    // either way round.
    EXPECT_EQ(recorder.count(), 2u);
    EXPECT_EQ(cache.shaderCount(), 2u);
    ASSERT_NE(cache.getRasterShader(state(1)), nullptr);
    EXPECT_EQ(cache.getRasterShader(state(1))->params, state(1));
    cache.submit(state(2));
    cache.waitUntilIdle();
    EXPECT_EQ(recorder.count(), 2u) << "already built";
    // Reset has to forget the requests as well as the shaders: state 2 is then built again, giving
    // 2 + 1 = 3 recorded builds but one stored shader.
    cache.reset();
    EXPECT_EQ(cache.shaderCount(), 0u);
    EXPECT_EQ(cache.getRasterShader(state(1)), nullptr);
    cache.submit(state(2));
    cache.waitUntilIdle();
    EXPECT_EQ(recorder.count(), 3u) << "requested again after reset";
    EXPECT_EQ(cache.shaderCount(), 1u);
}

// Two states whose bucket hashes collide keep a shader each (the key is the whole
// draw state, not its hash).
TEST(RasterShaderCache, StatesWithOneHashKeepAShaderEach) {
    // The hash function is shared by every cache in the process, so it is saved here and put back
    // at the end; otherwise later tests would run with the constant hash.
    const RasterShaderCache::KeyHash original = RasterShaderCache::keyHash;
    RasterShaderCache::keyHash = [](const RenderParams&) { return uint64_t{42}; };
    {
        // The cache lives in its own scope so that it is gone before the hash is put back.
        // Changing the hash under stored entries would send lookups to other buckets.
        Recorder recorder;
        RasterShaderCache cache(1, 1);
        cache.setBuilder(recorder.builder());
        cache.submit(state(1));
        cache.submit(state(2));
        cache.waitUntilIdle();
        EXPECT_EQ(recorder.count(), 2u);
        ASSERT_NE(cache.getRasterShader(state(1)), nullptr);
        ASSERT_NE(cache.getRasterShader(state(2)), nullptr);
        EXPECT_EQ(cache.getRasterShader(state(1))->params, state(1));
        EXPECT_EQ(cache.getRasterShader(state(2))->params, state(2));
    }
    RasterShaderCache::keyHash = original;
}

TEST(RasterShaderCache, StopCompilationWaitsForTheBuildInProgressAndDropsTheQueue) {
    Recorder recorder;
    // With a single worker, the blocked first build keeps states 2 and 3 waiting in the queue.
    RasterShaderCache cache(1, 1);
    cache.setBuilder(recorder.builder());
    cache.stopCompilation();  // idle: returns at once
    cache.submit(state(1, 0xB10C));
    cache.submit(state(2));
    cache.submit(state(3));
    EXPECT_GE(cache.queuedCount(), 1u);
    {
        std::unique_lock<std::mutex> lock(recorder.mutex);
        // The build must have started before stopCompilation is called; otherwise the blocking
        // state could be dropped from the queue with the others and no build would be in progress.
        // The time limit turns a hang into a failure.
        ASSERT_TRUE(recorder.changed.wait_for(lock, std::chrono::seconds(30), [&] { return recorder.blocking; }));
    }
    std::atomic<bool> stopped{false};
    // Called from a second thread because it blocks until the build ends, and this thread is the
    // one that lets the build end.
    std::thread stopper([&] {
        cache.stopCompilation();
        stopped = true;
    });
    // The queue is dropped first; the build in progress still holds stopCompilation.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (cache.queuedCount() != 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_EQ(cache.queuedCount(), 0u);
    EXPECT_FALSE(stopped.load());
    {
        std::lock_guard<std::mutex> lock(recorder.mutex);
        // Set under the mutex so the worker cannot miss the notification between testing the
        // predicate and going to sleep.
        recorder.released = true;
    }
    recorder.changed.notify_all();
    stopper.join();
    EXPECT_EQ(cache.shaderCount(), 1u) << "the build in progress is stored before stopCompilation returns";
    EXPECT_EQ(recorder.count(), 1u) << "the queued states were dropped";
    cache.submit(state(2));
    cache.waitUntilIdle();
    EXPECT_EQ(recorder.count(), 1u) << "dropped states stay requested until reset";
}

TEST(RasterShaderCache, AFailedBuildLeavesTheStateToTheUberPipelines) {
    Recorder recorder;
    RasterShaderCache cache(1, 1);
    cache.setBuilder(recorder.builder());
    // One worker handles both states, so the build of state 2 also shows that the exception did
    // not end the worker's thread.
    cache.submit(state(1, 0xBAD));
    cache.submit(state(2));
    cache.waitUntilIdle();
    EXPECT_EQ(cache.getRasterShader(state(1, 0xBAD)), nullptr);
    EXPECT_NE(cache.getRasterShader(state(2)), nullptr) << "the worker goes on";
    cache.submit(state(1, 0xBAD));
    cache.waitUntilIdle();
    EXPECT_EQ(recorder.count(), 2u) << "not tried again before reset";
}

// Threads of this process named `name` (their /proc comm).
size_t threadsNamed(const std::string& name) {
    // Linux lists one directory per thread under /proc/self/task. The kernel keeps at most 15
    // characters of a thread's name, so a longer `name` would match nothing.
    size_t count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        // A thread can end between the listing and this open; getline then fails and the thread is
        // not counted.
        std::ifstream comm(task.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name) ++count;
    }
    return count;
}

TEST(RasterShaderCache, ItsWorkersAreTheVE64ShaderThreads) {
    // Other live caches may own threads of the same name, so the test compares against this count
    // instead of zero.
    const size_t before = threadsNamed("VE64 Shader");
    {
        RasterShaderCache cache(3, 1);
        EXPECT_EQ(cache.workerCount(), 3u);
        // The names may show up a little after the constructor returns, so the count is polled
        // with a time limit.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (threadsNamed("VE64 Shader") < before + 3 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        EXPECT_EQ(threadsNamed("VE64 Shader"), before + 3);
    }
    EXPECT_EQ(threadsNamed("VE64 Shader"), before) << "joined when the cache goes";
}

TEST(RasterShaderCache, ACacheWithoutADeviceBuildsNothing) {
    RasterShaderCache cache(1, 1);
    cache.submit(state(1));
    // Must return even though no builder was set and the submitted state cannot be built.
    cache.waitUntilIdle();
    EXPECT_EQ(cache.shaderCount(), 0u);
}

// A draw takes its specialised pipeline once it is ready, unless ubershaders only;
// otherwise, and for a state without one, the uber object answers (here: none).
TEST(RasterShaderCache, DrawsPickTheSpecialisedPipelineUnlessUbershadersOnly) {
    Recorder recorder;
    RasterShaderCache cache(1, 1);
    cache.setBuilder(recorder.builder());
    const VE64::RasterPipelineSource source = VE64::rasterPipelineSource(nullptr, &cache);
    EXPECT_EQ(source.pipeline(state(1), false), nullptr) << "not built yet";
    cache.submit(state(1));
    cache.waitUntilIdle();
    // Dereferenced without a check, which holds because waitUntilIdle has let the build finish.
    // The raw pointer stays valid while the cache keeps the shader.
    const rhi::RenderPipeline* specialised = cache.getRasterShader(state(1))->pipeline.get();
    EXPECT_EQ(source.pipeline(state(1), false), specialised);
    EXPECT_EQ(source.pipeline(state(1), true), nullptr) << "ubershaders only";
    EXPECT_EQ(source.pipeline(state(2), false), nullptr);
}

}  // namespace
