// Uber pipelines built on demand: none at construction, each made by the first
// call that asks for it (once, also when two threads ask at the same moment),
// with the switches of the state asked for; the rest only by a full wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "renderer/shaders/raster_pipeline.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "tests/renderer/shaders/raster_fixture.h"

namespace raster_uber_on_demand_test {

using rastertest::RasterTest;

std::mutex gMadeMutex;
std::vector<uint32_t> gMade;  // the index of each pipeline the factory was asked for
bool gFailFirst = false;

std::unique_ptr<rhi::RenderPipeline> countingFactory(const VE64::RasterPipelineSetup& setup) {
    const uint32_t index = VE64::RasterShaderUber::pipelineIndex(setup.depthCompare, setup.depthUpdate, setup.alphaAdd);
    {
        std::lock_guard<std::mutex> lock(gMadeMutex);
        gMade.push_back(index);
    }
    if (gFailFirst && index == 0) return nullptr;
    return VE64::createRasterPipeline(setup);
}

size_t madeCount() {
    std::lock_guard<std::mutex> lock(gMadeMutex);
    return gMade.size();
}

// Puts the counting factory in place for one test.
struct CountingFactory {
    explicit CountingFactory(bool failFirst) {
        gMade.clear();
        gFailFirst = failFirst;
        VE64::RasterShaderUber::pipelineFactory = &countingFactory;
    }
    ~CountingFactory() { VE64::RasterShaderUber::pipelineFactory = &VE64::createRasterPipeline; }
};

// The suite's device and library reach the tests only (protected members).
class OnDemandUber : public RasterTest {
protected:
    std::unique_ptr<VE64::RasterShaderUber> onDemandUber() const {
        return std::make_unique<VE64::RasterShaderUber>(gpu->device.get(), rhi::RenderShaderFormat::SPIRV,
                                                        rhi::RenderMultisampling{}, gpu->library.get(), 3,
                                                        VE64::UberBuild::OnDemand);
    }
};

struct Ask {
    bool depthCompare, depthUpdate, alphaAdd;
};

TEST_F(OnDemandUber, OnDemandUberPipelinesAreMadeWhenFirstAskedFor) {
    const CountingFactory factory(false);
    auto uber = onDemandUber();
    EXPECT_EQ(uber->build(), VE64::UberBuild::OnDemand);
    EXPECT_EQ(madeCount(), 0u) << "pipelines made at construction";
    for (const auto& pipeline : uber->pipelines) EXPECT_EQ(pipeline, nullptr);
    // What a drawing workload waits for: nothing is made by it.
    uber->waitForDrawing();
    EXPECT_EQ(madeCount(), 0u);
    // The post-blend pipelines and the layout are there as before.
    EXPECT_NE(uber->pipelineLayout, nullptr);
    EXPECT_NE(uber->postBlendNoiseAddPipeline, nullptr);

    const Ask asks[] = {{true, true, false}, {false, false, false}, {false, true, true}, {true, false, true}};
    std::vector<uint32_t> expected;
    for (const Ask& ask : asks) {
        const uint32_t index = VE64::RasterShaderUber::pipelineIndex(ask.depthCompare, ask.depthUpdate, ask.alphaAdd);
        const rhi::RenderPipeline* first = uber->getPipeline(ask.depthCompare, ask.depthUpdate, ask.alphaAdd);
        expected.push_back(index);
        ASSERT_NE(first, nullptr) << index;
        EXPECT_EQ(first, uber->pipelines[index].get()) << index;
        EXPECT_EQ(uber->getPipeline(ask.depthCompare, ask.depthUpdate, ask.alphaAdd), first) << index;
        EXPECT_EQ(gMade, expected) << "the pipeline asked for, made once, after " << index;
    }
    for (uint32_t i = 0; i < VE64::RasterShaderUber::kPipelineCount; i++) {
        const bool asked = std::find(expected.begin(), expected.end(), i) != expected.end();
        EXPECT_EQ(uber->pipelines[i] != nullptr, asked) << i;
    }

    // A full wait makes the four not asked for, and only those.
    uber->waitForPipelineCreation();
    EXPECT_EQ(madeCount(), size_t(VE64::RasterShaderUber::kPipelineCount));
    for (const auto& pipeline : uber->pipelines) EXPECT_NE(pipeline, nullptr);
    std::vector<uint32_t> sorted = gMade;
    std::sort(sorted.begin(), sorted.end());
    for (uint32_t i = 0; i < VE64::RasterShaderUber::kPipelineCount; i++) EXPECT_EQ(sorted[i], i);
    EXPECT_EQ(gpu->log.errorCount(), errorsBefore);
}

// Two threads asking for the same pipeline at once get the one pipeline, made once.
TEST_F(OnDemandUber, OnDemandUberPipelineAskedByTwoThreadsIsMadeOnce) {
    const CountingFactory factory(false);
    auto uber = onDemandUber();
    std::atomic<bool> go{false};
    const rhi::RenderPipeline* seen[2] = {};
    std::thread threads[2];
    for (int t = 0; t < 2; t++) {
        threads[t] = std::thread([&, t] {
            while (!go.load()) std::this_thread::yield();
            seen[t] = uber->getPipeline(true, false, true);
        });
    }
    go = true;
    for (std::thread& thread : threads) thread.join();
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(gMade, std::vector<uint32_t>{VE64::RasterShaderUber::pipelineIndex(true, false, true)});
}

// A pipeline the device cannot make: null when asked (asked again, not tried
// again), and the full wait names it.
TEST_F(OnDemandUber, AFailedOnDemandUberPipelineIsNamedByTheFullWait) {
    const CountingFactory factory(true);
    auto uber = onDemandUber();
    EXPECT_EQ(uber->getPipeline(false, false, false), nullptr);
    EXPECT_EQ(uber->getPipeline(false, false, false), nullptr);
    EXPECT_EQ(madeCount(), 1u);
    EXPECT_NE(uber->getPipeline(true, false, false), nullptr);
    try {
        uber->waitForPipelineCreation();
        ADD_FAILURE() << "no error raised";
    } catch (const VE64::RasterShaderError& error) {
        EXPECT_NE(std::string(error.what()).find("uber pipeline 0"), std::string::npos) << error.what();
    }
    EXPECT_EQ(madeCount(), size_t(VE64::RasterShaderUber::kPipelineCount));
}

}  // namespace raster_uber_on_demand_test
