// Render-target operations that run the shader library's programs: colour and
// depth conversion, resolves and box-filter downsampling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "renderer/base/render_worker.h"
#include "renderer/frame/render_target.h"
#include "tests/renderer/shaders/shader_fixture.h"

namespace {

using namespace rhi;
using VE64::RenderTarget;
using VE64::RenderWorker;
using VE64::RenderWorkerExecution;

// Fixture for target operations that need both a device and the shader library. The worker is
// built on the base fixture's device, so it is made after the base SetUp and destroyed before the
// base TearDown.
class TargetOperationTest : public shadertest::ShaderTest {
protected:
    void SetUp() override {
        ShaderTest::SetUp();
        // A skipped or failed base SetUp may leave no device to build on. The worker then stays
        // null, and resetting a null pointer in TearDown does nothing.
        if (IsSkipped() || HasFatalFailure()) return;
        worker = std::make_unique<RenderWorker>(device.get(), "Framebuffer Graphics", RenderCommandListType::DIRECT);
    }
    void TearDown() override {
        worker.reset();
        ShaderTest::TearDown();
    }
    // Fills rectangles of the target with colours, on the worker.
    void paint(RenderTarget& target, const std::vector<std::pair<RenderRect, RenderColor>>& areas) {
        RenderWorkerExecution execution(worker.get());
        // The whole target is cleared to opaque black first, so pixels outside the areas have a
        // known value. The rectangle clears below bind no framebuffer themselves and rely on the
        // one this call leaves bound.
        target.clearColorTarget(worker.get());
        for (const auto& [rect, color] : areas) worker->commandList->clearColor(0, color, &rect, 1);
    }
    std::unique_ptr<RenderWorker> worker;
};

TEST_F(TargetOperationTest, DownsampleGivesBoxFilteredPixels) {
    RenderTarget target(0x1000, 1, {}, false);
    ASSERT_TRUE(target.resize(worker.get(), 8, 4));
    // Columns 0-2 white, 3-7 black (opaque): block 1 of a 2x downsample is half white.
    paint(target, {{{0, 0, 3, 4}, {1, 1, 1, 1}}});
    target.downsampleMultiplier = 2;
    {
        RenderWorkerExecution execution(worker.get());
        target.downsample(worker.get(), library.get());
    }
    ASSERT_NE(target.downsampledTexture, nullptr);
    EXPECT_EQ(target.downsampledFactor, 2u);
    // 8x4 divided by the factor 2 gives 4x2 pixels, each the average of a 2x2 block.
    const std::vector<uint32_t> pixels = readPixels(target.downsampledTexture.get(), 4, 2);
    for (uint32_t row = 0; row < 2; ++row) {
        EXPECT_EQ(pixels[row * 4 + 0], rhitest::rgba(255, 255, 255));
        const uint32_t half = pixels[row * 4 + 1];
        // Block 1 covers columns 2 (white) and 3 (black): (255 + 0) / 2 = 127.5, so either
        // rounding has to pass. Alpha is 255 in both columns and stays exact.
        EXPECT_NEAR(int(half & 0xFF), 128, 1);
        EXPECT_EQ(half >> 24, 255u);
        EXPECT_EQ(pixels[row * 4 + 2], rhitest::rgba(0, 0, 0));
    }

    // A factor larger than the target: one pixel averaging the clamped block.
    target.downsampleMultiplier = 16;
    {
        RenderWorkerExecution execution(worker.get());
        target.downsample(worker.get(), library.get());
    }
    EXPECT_EQ(target.downsampledFactor, 16u);
    const uint32_t one = readPixels(target.downsampledTexture.get(), 1, 1)[0];
    // Three of eight columns are white, which averages to about 96. If the block's missing columns
    // repeat the black edge, 3 of 16 gives about 48. The bounds accept either, and reject only a
    // result that sampled a single colour.
    EXPECT_GT(one & 0xFF, 0u);
    EXPECT_LT(one & 0xFF, 255u);
}

TEST_F(TargetOperationTest, DepthCopiedIntoColourBecomesTheDepthWord) {
    RenderTarget depth(0x2000, 2, {}, false), color(0x2000, 1, {}, false);
    ASSERT_TRUE(depth.resize(worker.get(), 8, 2));
    ASSERT_TRUE(color.resize(worker.get(), 8, 2));
    {
        RenderWorkerExecution execution(worker.get());
        depth.clearDepthTarget(worker.get());
        color.clearColorTarget(worker.get());
        // Only columns 0-3 of both rows are copied; columns 4-7 keep the clear colour for
        // comparison.
        color.copyFromTarget(worker.get(), &depth, 0, 0, 4, 2, library.get());
    }
    const std::vector<uint32_t> pixels = readPixels(color.texture.get(), 8, 2);
    // Depth 1.0 as an N64 depth word, written as RGBA16 into the copied columns only.
    EXPECT_EQ(pixels[0], rhitest::rgba(255, 255, 247, 0));
    // Row 1, column 3 is the last copied pixel. Its 5-bit channels are 31, 31, 30 with alpha bit
    // 0, which packs to 0xFFFC; blue 30 widens to 30 * 8 + 30 / 4 = 247.
    EXPECT_EQ(pixels[8 + 3], rhitest::rgba(255, 255, 247, 0));
    EXPECT_EQ(pixels[4], rhitest::rgba(0, 0, 0, 255));
    EXPECT_TRUE(color.dirty);
}

TEST_F(TargetOperationTest, FourSampleTargetsResolveWithTheCopyEngineOrADraw) {
    RenderMultisampling four;
    four.sampleCount = 4;
    // The resolve programs depend on the sample count, so they are set up before either pass
    // resolves.
    library->setupMultisamplingShaders(renderInterface.get(), device.get(), four);
    for (const bool hardware : {true, false}) {
        SCOPED_TRACE(hardware ? "hardware resolve" : "shader resolve");
        library->usesHardwareResolve = hardware;
        // Both targets are made anew in each pass, so the shader resolve cannot succeed on pixels
        // left by the hardware one.
        RenderTarget multisampled(0x3000, 1, four, false), single(0x3000, 1, {}, false);
        ASSERT_TRUE(multisampled.resize(worker.get(), 8, 4));
        ASSERT_TRUE(single.resize(worker.get(), 8, 4));
        // Green over the top half (a clear: every sample of a pixel agrees).
        paint(multisampled, {{{0, 0, 8, 2}, {0, 1, 0, 1}}});
        // These two settings differ from those of `single`, so the checks below can tell that
        // resolveFrom carries them over along with the pixels.
        multisampled.resolutionScale = {2.0f, 2.0f, 0, 0};
        multisampled.downsampleMultiplier = 2;
        {
            RenderWorkerExecution execution(worker.get());
            // The first call fills the target's own resolvedTexture and clears its dirty flag; the
            // second writes into the texture of `single`. Both results are read back below.
            multisampled.resolveIfNeeded(worker.get(), library.get());
            single.resolveFrom(worker.get(), &multisampled, library.get());
        }
        EXPECT_FALSE(multisampled.dirty);
        EXPECT_EQ(single.downsampleMultiplier, 2u);
        EXPECT_FLOAT_EQ(single.resolutionScale[0], 2.0f);
        for (RenderTexture* texture : {multisampled.resolvedTexture.get(), single.texture.get()}) {
            const std::vector<uint32_t> pixels = readPixels(texture, 8, 4);
            EXPECT_EQ(pixels[0], rhitest::rgba(0, 255, 0));
            // Index 8 + 7 is the last pixel of row 1, the lower edge of the green half; 8 * 3 + 7
            // is the bottom right corner, which must still be black.
            EXPECT_EQ(pixels[8 + 7], rhitest::rgba(0, 255, 0));
            EXPECT_EQ(pixels[8 * 3 + 7], rhitest::rgba(0, 0, 0));
        }
    }
}

}  // namespace
