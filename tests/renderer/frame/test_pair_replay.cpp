// What the replay of a workload's pairs leaves for later draws, on whole frames
// through the workload thread with the uber pipelines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "renderer/textures/pixel_conversions.h"
#include "tests/renderer/frame/pair_renderer_fixture.h"
#include "tests/renderer/support/geometry_commands.h"
#include "tests/renderer/support/rdp_commands.h"
#include "tests/renderer/support/rsp_views.h"

namespace {

constexpr uint32_t kStampList = 0x20000, kStampColour = 0x100000, kStampDepth = 0x200000;

class PairReplayTest : public cvtest::PairRendererFixture {
protected:
    bool withUber() const override { return true; }
};

// The game's usual frame: its depth buffer cleared by a fill through the colour
// image, then a triangle drawn with depth compare and update. After the frame the
// render side's framebuffer at the depth address is stamped as depth (drawn type
// 2, format 5, the drawn depth rectangle), so that a later use of it as colour
// copies the depth image across; the colour image is stamped as colour.
TEST_F(PairReplayTest, ADepthBufferClearedAsColourAndDrawnWithDepthIsStampedAsDepth) {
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

// A pair that loads a tile from a drawn framebuffer but draws nothing on screen
// (its one rectangle lies past the scissor) still makes the tile copy at the
// frame's resolution scale, and the next pair, sampling the same TMEM without a
// load of its own, shows the framebuffer's pixels.
TEST_F(PairReplayTest, ATileCopiedInAPairThatDrawsNothingIsSampledByTheNextPair) {
    constexpr uint32_t kSource = 0x180000, kUnseen = 0x140000;
    const uint32_t colors[4] = {0xF801F801u, 0x07C107C1u, 0x003F003Fu, 0xFFFFFFFFu};
    const uint32_t black = 0x00010001u;
    const auto block = [](uint32_t x, uint32_t y) {  // an 8 x 4 fill at (x, y)
        return std::pair<uint32_t, uint32_t>{cvtest::fillW0((x + 7) * 4, (y + 3) * 4), cvtest::fillW1(x * 4, y * 4)};
    };
    const auto rectangle = [](uint32_t x, uint32_t y) {  // a 16 x 8 texture rectangle at (x, y), tile 0
        return std::pair<uint32_t, uint32_t>{0xE4000000u | ((x + 16) * 4) << 12 | (y + 8) * 4, (x * 4) << 12 | y * 4};
    };
    dl->run(kStampList, {{0xFF10013Fu, kSource},
                         {0xED000000u, (320u * 4 << 12) | 240u * 4},
                         {0xEF000000u | cvtest::kFillMode, 0},
                         {0xF7000000u, colors[0]},
                         block(0, 0),
                         {0xF7000000u, colors[1]},
                         block(8, 0),
                         {0xF7000000u, colors[2]},
                         block(0, 4),
                         {0xF7000000u, colors[3]},
                         block(8, 4),
                         {0xFF10013Fu, kUnseen},
                         {0xEF000000u, 0},
                         {cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1},
                         {0xFD10013Fu, kSource},                               // texture image: the source
                         {0xF5100000u | 4u << 9, 7u << 24},
                         {0xF4000000u, 7u << 24 | (15u * 4) << 12 | 7u * 4},   // its 16 x 8 corner
                         {0xF5100000u | 4u << 9, 0},
                         {0xF2000000u, (15u * 4) << 12 | 7u * 4},
                         rectangle(330, 32),                                    // right of the scissor
                         {0x01000000u, 0},
                         {0x01000000u, 0x04000400u},
                         {0xFF10013Fu, kStampColour},
                         {0xEF000000u | cvtest::kFillMode, 0},
                         {0xF7000000u, black},
                         {cvtest::fillW0(1276, 956), cvtest::fillW1(0, 0)},
                         {0xEF000000u, 0},
                         rectangle(16, 32),
                         {0x01000000u, 0},
                         {0x01000000u, 0x04000400u},
                         {cvtest::kFullSyncW0, 0},
                         {cvtest::kEndDL, 0}});
    ASSERT_EQ(queue->handedOn(), 1u);
    waitForFrame(1);

    VE64::RenderTarget* target = shared.renderTargetManager.get({kStampColour, 320, 2, 1}, true);
    ASSERT_FALSE(target->isEmpty());
    const uint32_t width = target->width, height = target->height;
    const auto bytes = readTexture(target->texture.get(), width, height, rhi::RenderFormat::R8G8B8A8_UNORM);
    const uint32_t scale = width / 320;
    ASSERT_GE(scale, 1u);
    const auto at = [&](uint32_t x, uint32_t y) {  // in N64 pixels, the centre of the scaled pixel block
        uint32_t v;
        std::memcpy(&v, bytes.data() + (size_t(y * scale + scale / 2) * width + x * scale + scale / 2) * 4, 4);
        return v & 0xFFFFFFu;
    };
    const auto rgb = [](uint32_t c) {  // a 16-bit fill colour as the target's RGB bytes
        const rhi::RenderColor f = VE64::renderColor(VE64::unpackRGBA16(uint16_t(c & 0xFFFF)));
        return uint32_t(std::lround(f.r * 255)) | uint32_t(std::lround(f.g * 255)) << 8 |
               uint32_t(std::lround(f.b * 255)) << 16;
    };
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            EXPECT_EQ(at(16 + x, 32 + y), rgb(colors[(y / 4) * 2 + x / 8])) << x << "," << y;
    EXPECT_EQ(at(15, 32), rgb(black));
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
