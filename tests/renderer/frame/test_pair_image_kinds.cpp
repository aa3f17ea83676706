// A framebuffer last drawn as depth and now drawn as colour (the game clears its
// depth buffer through the colour image, then draws there): before the pair's
// draws its colour target takes a copy of the depth target over every pixel the
// depth image drew, its first row and column too, and nowhere else. So on the
// workload thread and in the display-list state's render to RAM alike.
#include <gtest/gtest.h>

#include <vector>

#include "renderer/frame/workload.h"
#include "renderer/frame/workload_frame_renderer.h"
#include "tests/renderer/support/render_to_ram_fixture.h"

namespace frametest {
namespace {

using VE64::FixedRect;
using VE64::Framebuffer;
using VE64::RenderTarget;
using VE64::RenderWorkerExecution;

constexpr uint32_t kKindAddress = 0x4000, kKindW = 8, kKindH = 4;
// Depth 1.0 as an N64 depth word read as RGBA16, and the cleared colour target.
constexpr uint32_t kKindDepthAsColour = rhitest::rgba(255, 255, 247, 0);
constexpr uint32_t kKindCleared = rhitest::rgba(0, 0, 0, 255);

class PairImageKindTest : public rendertoram::StateRenderToRAM {};

TEST_F(PairImageKindTest, ADepthDrawnFramebufferIsCopiedIntoItsColourTargetOverItsDrawnRectangle) {
    const struct {
        const char* name;
        FixedRect drawn;  // quarter pixels
        int ulx, uly, lrx, lry;  // the pixels expected copied, lower-right exclusive
    } cases[] = {
        {"the whole image", FixedRect(0, 0, 4 * kKindW, 4 * kKindH), 0, 0, kKindW, kKindH},
        {"from the upper-left corner", FixedRect(0, 0, 12, 8), 0, 0, 3, 2},
        {"an inner rectangle", FixedRect(8, 4, 20, 12), 2, 1, 5, 3},
        {"reaching left of and above the image", FixedRect(-8, -4, 8, 8), 0, 0, 2, 2},
    };
    VE64::State& state = dl->state();
    uint32_t address = kKindAddress;
    for (const bool workloadThread : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(workloadThread ? "the workload thread" : "the display-list state");
            address += 0x1000;  // a framebuffer and targets of its own
            RenderTarget* depth = state.renderTargetManager.get({address, kKindW, 2, RenderTarget::kUsageDepth});
            RenderTarget* color = state.renderTargetManager.get({address, kKindW, 2, RenderTarget::kUsageColor});
            ASSERT_TRUE(depth->resize(worker.get(), kKindW, kKindH));
            ASSERT_TRUE(color->resize(worker.get(), kKindW, kKindH));
            Framebuffer& fb = state.framebufferManager.get(address, 2, kKindW, kKindH);
            fb.loadedHeight = kKindH;  // its rows are on the GPU already
            fb.drawnType = Framebuffer::kChangeDepth;
            fb.drawnRect = c.drawn;
            VE64::Workload workload;
            {
                RenderWorkerExecution execution(worker.get());
                depth->clearDepthTarget(worker.get());
                color->clearColorTarget(worker.get());
                if (workloadThread) {
                    VE64::PairFrameRenderer::loadFramebuffer(worker.get(), state.renderTargetManager,
                                                             state.texturePool, workload, 0, fb, *color, false, 0,
                                                             library.get());
                } else {
                    std::vector<uint64_t> pooled;
                    state.syncPairTarget(worker.get(), fb, *color, false, 0, pooled);
                    EXPECT_TRUE(pooled.empty()) << "nothing uploaded";
                }
            }
            EXPECT_EQ(fb.drawnType, 0u);
            const std::vector<uint32_t> pixels = readPixels(color->texture.get(), kKindW, kKindH);
            for (int y = 0; y < int(kKindH); ++y)
                for (int x = 0; x < int(kKindW); ++x) {
                    const bool copied = x >= c.ulx && x < c.lrx && y >= c.uly && y < c.lry;
                    EXPECT_EQ(pixels[y * kKindW + x], copied ? kKindDepthAsColour : kKindCleared) << x << "," << y;
                }
        }
    }
}

}  // namespace
}  // namespace frametest
