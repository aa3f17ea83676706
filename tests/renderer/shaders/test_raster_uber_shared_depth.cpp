// Uber pipelines on a device that sets depth state while recording: the four of each
// alpha-accumulation switch share one device pipeline, so two compilations make the
// eight; each carries its own depth test and write.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "renderer/rhi/vulkan_interface.h"
#include "renderer/rhi/vulkan_pipeline.h"
#include "renderer/shaders/raster_pipeline.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/shaders/shader_library.h"
#include "tests/renderer/rhi/gpu_fixture.h"
#include "tests/renderer/shaders/raster_fixture.h"

namespace raster_uber_shared_depth_test {

using rastertest::RasterTest;
using Order = std::vector<std::vector<uint32_t>>;

// One call of the pipeline factory, as the tests need it to tell compiled pipelines from derived
// ones.
struct Made {
    uint32_t index;
    bool dynamicDepth;
    bool shared;  // made from a base: no compilation
};

// Pipelines built ahead can reach the factory from several threads at once. The tests read `gMade`
// without the lock, after a wait or a getPipeline call has returned.
std::mutex gMadeMutex;
std::vector<Made> gMade;

std::unique_ptr<rhi::RenderPipeline> recordingFactory(const VE64::RasterPipelineSetup& setup) {
    {
        // The lock covers the record alone, so compilations on different threads do not wait for
        // one another.
        std::lock_guard<std::mutex> lock(gMadeMutex);
        gMade.push_back({VE64::RasterShaderUber::pipelineIndex(setup.depthCompare, setup.depthUpdate, setup.alphaAdd),
                         setup.dynamicDepth, setup.dynamicDepthBase != nullptr});
    }
    return VE64::createRasterPipeline(setup);
}

// Swaps the static factory for the lifetime of this object. It has to be declared before the uber
// object, so that pipelines are recorded from the first one and the normal factory returns after
// the uber object is gone.
struct RecordingFactory {
    RecordingFactory() {
        gMade.clear();
        VE64::RasterShaderUber::pipelineFactory = &recordingFactory;
    }
    ~RecordingFactory() { VE64::RasterShaderUber::pipelineFactory = &VE64::createRasterPipeline; }
};

class UberSharedDepth : public RasterTest {
protected:
    std::unique_ptr<VE64::RasterShaderUber> uberOf(VE64::UberBuild build) const {
        return std::make_unique<VE64::RasterShaderUber>(gpu->device.get(), rhi::RenderShaderFormat::SPIRV,
                                                        rhi::RenderMultisampling{}, gpu->library.get(), 3, build);
    }

    // Pipeline i shares pipeline `with`'s device pipeline and binds its own depth state.
    static void expectShared(const VE64::RasterShaderUber& uber, uint32_t i, uint32_t with) {
        // A failed ASSERT leaves this helper, not the calling test, which goes on with its next
        // pipeline.
        ASSERT_NE(uber.pipelines[i], nullptr) << i;
        // The unchecked casts rely on the device coming from the Vulkan interface, whose pipelines
        // have this type.
        const auto& pipeline = static_cast<const rhi::VulkanGraphicsPipeline&>(*uber.pipelines[i]);
        const auto& base = static_cast<const rhi::VulkanGraphicsPipeline&>(*uber.pipelines[with]);
        EXPECT_EQ(pipeline.vk, base.vk) << i;
        EXPECT_TRUE(pipeline.dynamicDepthState) << i;
        // Bit 0 of the index is the depth comparison, bit 1 the depth update and bit 2 the alpha
        // switch. Index 6 therefore updates without comparing: test on, write on, operation
        // ALWAYS.
        const bool compare = (i & 1u) != 0, update = (i & 2u) != 0;
        // Vulkan writes depth only while the depth test is enabled, so an update without a
        // comparison still needs the test, with an operation that passes everything.
        EXPECT_EQ(pipeline.depthState.testEnable, VkBool32(compare || update)) << i;
        EXPECT_EQ(pipeline.depthState.writeEnable, VkBool32(update)) << i;
        EXPECT_EQ(pipeline.depthState.compareOp, compare ? VK_COMPARE_OP_LESS : VK_COMPARE_OP_ALWAYS) << i;
    }
};

TEST_F(UberSharedDepth, EachAlphaGroupIsBuiltWholeOnOneThread) {
    // Each inner list is the work of one thread, in order. Splitting stops at the two alpha
    // groups, so 3 and 12 threads both give two lists, and the pipeline the others derive from
    // comes first in its group.
    EXPECT_EQ(VE64::RasterShaderUber::jobOrder(1, true), (Order{{0, 1, 2, 3, 4, 5, 6, 7}}));
    EXPECT_EQ(VE64::RasterShaderUber::jobOrder(3, true), (Order{{0, 1, 2, 3}, {4, 5, 6, 7}}));
    EXPECT_EQ(VE64::RasterShaderUber::jobOrder(12, true).size(), 2u);
}

TEST_F(UberSharedDepth, EightPipelinesAheadComeFromTwoCompilations) {
    ASSERT_TRUE(gpu->device->getCapabilities().dynamicDepthState);
    const RecordingFactory factory;
    auto uber = uberOf(VE64::UberBuild::Ahead);
    EXPECT_TRUE(uber->sharedDepthState());
    uber->waitForPipelineCreation();
    // The factory is called for all eight; two of the calls compile and the other six pass a base.
    ASSERT_EQ(gMade.size(), size_t(VE64::RasterShaderUber::kPipelineCount));
    std::vector<uint32_t> compiled;
    for (const Made& made : gMade) {
        EXPECT_TRUE(made.dynamicDepth) << made.index;
        if (!made.shared) compiled.push_back(made.index);
    }
    // The two groups may be built on different threads, so the order of the records is not fixed.
    std::sort(compiled.begin(), compiled.end());
    EXPECT_EQ(compiled, (std::vector<uint32_t>{0, 4}));
    // Masking with 4 gives the first index of the group: 0 to 3 compare with 0, and 4 to 7 with 4.
    for (uint32_t i = 0; i < VE64::RasterShaderUber::kPipelineCount; i++) expectShared(*uber, i, i & 4u);
    const auto& first = static_cast<const rhi::VulkanGraphicsPipeline&>(*uber->pipelines[0]);
    const auto& accumulating = static_cast<const rhi::VulkanGraphicsPipeline&>(*uber->pipelines[4]);
    EXPECT_NE(first.vk, accumulating.vk) << "the alpha switch is a device pipeline of its own";
    // getPipeline hands out the pipeline of the switches asked for, not a shared one.
    EXPECT_EQ(uber->getPipeline(true, true, false), uber->pipelines[3].get());
    // Index 6 is update (2) plus alpha (4); index 3 above is compare (1) plus update (2).
    EXPECT_EQ(uber->getPipeline(false, true, true), uber->pipelines[6].get());
    EXPECT_EQ(gpu->log.errorCount(), errorsBefore);
}

// On demand, the first pipeline asked for in a group is compiled, the rest of the
// group shares it, whichever it is.
TEST_F(UberSharedDepth, OnDemandTheFirstAskedInAGroupIsCompiled) {
    const RecordingFactory factory;
    auto uber = uberOf(VE64::UberBuild::OnDemand);
    ASSERT_NE(uber->getPipeline(true, false, true), nullptr);   // 5
    ASSERT_NE(uber->getPipeline(false, true, true), nullptr);   // 6
    ASSERT_NE(uber->getPipeline(false, true, false), nullptr);  // 2
    // The requests come one after another from this thread, so here the records can be checked by
    // position.
    ASSERT_EQ(gMade.size(), 3u);
    EXPECT_EQ(gMade[0].index, 5u);
    EXPECT_FALSE(gMade[0].shared);
    EXPECT_EQ(gMade[1].index, 6u);
    EXPECT_TRUE(gMade[1].shared);
    EXPECT_EQ(gMade[2].index, 2u);
    EXPECT_FALSE(gMade[2].shared) << "the other group has nothing to share yet";
    expectShared(*uber, 6, 5);
    // Makes the five pipelines not yet asked for. Both groups already have a base, so the number
    // of compilations stays at two.
    uber->waitForPipelineCreation();
    size_t compiled = 0;
    for (const Made& made : gMade) compiled += made.shared ? 0 : 1;
    EXPECT_EQ(compiled, 2u);
    // The base is whichever pipeline came first, here 2 and 5, and not the lowest index as in the
    // build ahead.
    for (uint32_t i = 0; i < 4; i++) expectShared(*uber, i, 2);
    for (uint32_t i = 4; i < 8; i++) expectShared(*uber, i, 5);
}

// A device without the extension: each uber pipeline is compiled with its depth
// state fixed, as before.
TEST(UberFixedDepth, WithoutTheExtensionEachUberPipelineIsCompiled) {
    // Declared first because the options hold its address: the log must outlive the interface and
    // the device that report to it.
    rhitest::ValidationLog log;
    rhi::VulkanInterfaceOptions options = rhitest::validatedOptions(&log);
    // Has to be set before the device is created, which is why this test makes its own device
    // instead of using the suite's.
    options.disabledDeviceExtensions.insert(VK_EXT_EXTENDED_DYNAMIC_STATE_EXTENSION_NAME);
    auto renderInterface = rhi::createVulkanInterface(options);
    if (renderInterface == nullptr) GTEST_SKIP() << "no Vulkan device with the validation layer on this machine";
    auto device = renderInterface->createDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->getCapabilities().dynamicDepthState);
    VE64::ShaderLibrary library(false, false);
    library.setupCommonShaders(renderInterface.get(), device.get());
    const RecordingFactory factory;
    {
        // The inner scope destroys the uber object while its device and library still exist, and
        // lets the log check below include errors raised by its destruction.
        VE64::RasterShaderUber uber(device.get(), rhi::RenderShaderFormat::SPIRV, rhi::RenderMultisampling{}, &library,
                                    3, VE64::UberBuild::OnDemand);
        EXPECT_FALSE(uber.sharedDepthState());
        const rhi::RenderPipeline* first = uber.getPipeline(false, false, false);
        const rhi::RenderPipeline* second = uber.getPipeline(true, true, false);
        ASSERT_TRUE(first && second);
        // Indices 0 and 3 are in the same alpha group and would share one compilation on a device
        // with dynamic depth state; here each needs its own.
        ASSERT_EQ(gMade.size(), 2u);
        for (const Made& made : gMade) {
            EXPECT_FALSE(made.dynamicDepth) << made.index;
            EXPECT_FALSE(made.shared) << made.index;
        }
        const auto& a = static_cast<const rhi::VulkanGraphicsPipeline&>(*first);
        const auto& b = static_cast<const rhi::VulkanGraphicsPipeline&>(*second);
        EXPECT_NE(a.vk, b.vk);
        EXPECT_FALSE(a.dynamicDepthState || b.dynamicDepthState);
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace raster_uber_shared_depth_test
