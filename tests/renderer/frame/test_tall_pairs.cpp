// A framebuffer drawn much taller than the screen (a frame's whole scene drawn
// into one tall image, as a render-to-texture pass may be) is drawn at half the
// resolution scale and half the downsample multiplier, each at least 1, when the
// vertical scale is at least 2: the pair's render target and the framebuffer's
// drawn rectangle both take that scale. With no VI image the threshold is 360 rows.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/renderer/frame/pair_renderer_fixture.h"
#include "tests/renderer/support/rdp_commands.h"

namespace {

constexpr uint32_t kTallList = 0x20000, kTallImage = 0x100000, kTallWidth = 320;

struct TallCase {
    uint32_t rows;            // the fill's height, from the image's top
    double multiplier;        // the resolution multiplier asked for
    uint32_t downsample;      // the downsample multiplier asked for
    float scale;              // the pair's scale, both axes
    uint32_t usedDownsample;  // the pair's downsample multiplier
};
void PrintTo(const TallCase& c, std::ostream* os) { *os << c.rows << " rows at " << c.multiplier << "x"; }

class TallPairTest : public cvtest::PairRendererFixture, public ::testing::WithParamInterface<TallCase> {};

TEST_P(TallPairTest, ThePairsTargetAndDrawnRectangleTakeTheScaleOfItsHeight) {
    const TallCase& c = GetParam();
    {
        std::lock_guard config(shared.configMutex);
        shared.userConfig.resolution = VE64::UserConfiguration::Resolution::Manual;
        shared.userConfig.resolutionMultiplier = c.multiplier;
        shared.userConfig.downsampleMultiplier = int(c.downsample);
    }
    dl->run(kTallList, {{0xFF10013Fu, kTallImage},                                   // colour image 320 wide, 16-bit
                    {0xED000000u, (kTallWidth * 4 << 12) | c.rows * 4},          // scissor 320 x rows
                    {0xEF000000u | cvtest::kFillMode, 0},
                    {0xF7000000u, 0xF801F801u},
                    {cvtest::fillW0(4 * (kTallWidth - 1), 4 * (c.rows - 1)), cvtest::fillW1(0, 0)},  // all of it
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    ASSERT_EQ(queue->handedOn(), 1u);
    waitForFrame(1);

    VE64::RenderTarget* target = shared.renderTargetManager.get({kTallImage, kTallWidth, 2, 1}, true);
    ASSERT_NE(target, nullptr);
    EXPECT_FLOAT_EQ(target->resolutionScale[0], c.scale);
    EXPECT_FLOAT_EQ(target->resolutionScale[1], c.scale);
    EXPECT_EQ(target->downsampleMultiplier, c.usedDownsample);
    EXPECT_GE(target->width, uint32_t(kTallWidth * c.scale));
    EXPECT_GE(target->height, uint32_t(c.rows * c.scale));
    const VE64::Framebuffer* fb = shared.framebufferManager.find(kTallImage);
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->drawnRect.left(false), 0);
    EXPECT_EQ(fb->drawnRect.top(false), 0);
    EXPECT_EQ(fb->drawnRect.right(true), int32_t(kTallWidth * c.scale));
    EXPECT_EQ(fb->drawnRect.bottom(true), int32_t(c.rows * c.scale));
}

INSTANTIATE_TEST_SUITE_P(Heights, TallPairTest,
                         ::testing::Values(TallCase{240, 2.0, 4, 2.0f, 4},    // the screen's height
                                           TallCase{359, 2.0, 4, 2.0f, 4},    // one row short
                                           TallCase{360, 2.0, 4, 1.0f, 2},    // at the threshold
                                           TallCase{400, 3.0, 1, 1.5f, 1},    // a multiplier of 1 stays 1
                                           TallCase{400, 1.0, 2, 1.0f, 2}));  // a vertical scale under 2

}  // namespace
