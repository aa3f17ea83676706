// The game's usual frame: its depth buffer cleared by a fill through the colour
// image, then a triangle drawn with depth compare and update. After the frame the
// render side's framebuffer at the depth address is stamped as depth (drawn type
// 2, format 5, the drawn depth rectangle), so that a later use of it as colour
// copies the depth image across; the colour image is stamped as colour.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "renderer/frame/workload_frame_renderer.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "tests/renderer/frame/workload_thread_fixture.h"
#include "tests/renderer/support/geometry_commands.h"
#include "tests/renderer/support/rdp_commands.h"
#include "tests/renderer/support/rsp_views.h"

namespace {

constexpr uint32_t kStampList = 0x20000, kStampColour = 0x100000, kStampDepth = 0x200000;

class DepthStampTest : public cvtest::WorkloadThreadFixture {
protected:
    void SetUp() override {
        WorkloadThreadFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        uber = std::make_unique<VE64::RasterShaderUber>(device.get(), rhi::RenderShaderFormat::SPIRV,
                                                        rhi::RenderMultisampling{}, library.get(), 3,
                                                        VE64::UberBuild::OnDemand);
        renderer = std::make_unique<VE64::PairFrameRenderer>(
            uber.get(), std::vector<VE64::BufferUploader*>{uploaders[0].get(), uploaders[1].get()});
        VE64::ComponentLinks links;
        emulatorConfig.framebuffer.renderToRAM = false;
        links.emulatorConfig = &emulatorConfig;
        links.enhancementConfig = &enhancementConfig;
        startWorkloads(renderer.get(), links);
    }
    void TearDown() override {
        stopWorkloads();
        renderer.reset();
        uber.reset();
        WorkloadThreadFixture::TearDown();
    }

    VE64::EmulatorConfiguration emulatorConfig;
    VE64::EnhancementConfiguration enhancementConfig;
    std::unique_ptr<VE64::RasterShaderUber> uber;
    std::unique_ptr<VE64::PairFrameRenderer> renderer;
};

TEST_F(DepthStampTest, ADepthBufferClearedAsColourAndDrawnWithDepthIsStampedAsDepth) {
    {
        std::lock_guard config(shared.configMutex);
        shared.userConfig.resolution = VE64::UserConfiguration::Resolution::Manual;
        shared.userConfig.resolutionMultiplier = 1.0;
    }
    cvtest::screenView(*dl->state().rsp());
    // A triangle over screen (100, 80)-(220, 140), near the eye.
    const std::array<cvtest::TestVertex, 3> triangle = {cvtest::TestVertex{-60, -20, -900},
                                                        cvtest::TestVertex{60, -20, -900},
                                                        cvtest::TestVertex{0, 40, -900}};
    for (uint32_t k = 0; k < 3; ++k) cvtest::plantVertex(dl->rdram(), 0x10000 + 16 * k, triangle[k]);
    dl->run(kStampList, {{0xFF10013Fu, kStampDepth},                     // the depth buffer as a colour image
                         {0xED000000u, (320u * 4 << 12) | 240u * 4},
                         {0xEF000000u | cvtest::kFillMode, 0},
                         {0xF7000000u, 0xFFFCFFFCu},
                         {cvtest::fillW0(1276, 956), cvtest::fillW1(0, 0)},  // cleared to far
                         {0xFF10013Fu, kStampColour},
                         {0xFE000000u, kStampDepth},
                         {0xF7000000u, 0x00010001u},
                         {cvtest::fillW0(1276, 956), cvtest::fillW1(0, 0)},
                         {0xEF000000u, 0x30u},                               // one cycle, depth compare and update
                         {cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1},
                         {0xD9000000u, 0},
                         {0xFA000000u, 0xC0A0E0FFu},
                         {cvtest::vtxW0(3, 0), 0x10000},
                         {cvtest::tri1W0(0, 1, 2), 0},
                         {cvtest::kFullSyncW0, 0},
                         {cvtest::kEndDL, 0}});
    ASSERT_EQ(queue->handedOn(), 1u);
    waitForFrame(1);

    const VE64::Framebuffer* depth = shared.framebufferManager.find(kStampDepth);
    ASSERT_NE(depth, nullptr);
    EXPECT_TRUE(depth->usedAsDepth);
    EXPECT_EQ(depth->drawnType, 2u);
    EXPECT_EQ(depth->format, 5u);
    ASSERT_FALSE(depth->drawnRect.isEmpty());
    // The triangle's box, in whole pixels at the native scale.
    EXPECT_LE(depth->drawnRect.left(false), 100);
    EXPECT_GE(depth->drawnRect.right(true), 220);
    EXPECT_LE(depth->drawnRect.top(false), 80);
    EXPECT_GE(depth->drawnRect.bottom(true), 140);
    const VE64::Framebuffer* colour = shared.framebufferManager.find(kStampColour);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->drawnType, 1u);
    EXPECT_EQ(colour->format, 0u);
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
