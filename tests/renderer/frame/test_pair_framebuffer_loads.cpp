// A pair's target brought up to date before its draws: the RDRAM rows stored
// for the pair land in a new target, a target without stored rows starts
// cleared, and a changed framebuffer is reloaded from scratch.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "renderer/frame/workload.h"
#include "renderer/frame/workload_frame_renderer.h"
#include "tests/renderer/frame/framebuffer_gpu_fixture.h"
#include "tests/renderer/shaders/cpu_models.h"

namespace frametest {
namespace {

using VE64::Framebuffer;
using VE64::RenderTarget;
using VE64::RenderWorkerExecution;

// Fills a 20 x 12 block of emulated RDRAM with 16-bit pixels, runs the frame renderer's
// framebuffer load against a colour target at twice that size, and reads the target back to
// compare it with a CPU conversion of the same pixels. Each test first puts rows into the
// workload's store, since the load draws on that store, and then judges the return value, the
// loaded height and the picture together.
constexpr uint32_t kPairAddress = 0x1000, kPairW = 20, kPairH = 12;

uint32_t pairRgba8Of(const shadertest::Float4& c) {
    return rhitest::rgba(uint8_t(shadertest::floatToUint8(c[0])), uint8_t(shadertest::floatToUint8(c[1])),
                         uint8_t(shadertest::floatToUint8(c[2])), uint8_t(shadertest::floatToUint8(c[3])));
}

class PairFramebufferLoadTest : public FramebufferGpuTest {
protected:
    void SetUp() override {
        FramebufferGpuTest::SetUp();
        // A fatal failure or skip in the base set-up only returns from that function, so it must
        // be checked here before the worker and managers are used.
        if (HasFatalFailure() || IsSkipped()) return;
        // The fixed seed gives the same picture on every run.
        std::mt19937 random(5);
        pixels.resize(kPairW * kPairH);
        for (uint32_t i = 0; i < kPairW * kPairH; ++i) {
            // Keeps 16 bits and sets the lowest, the alpha bit of a 5-5-5-1 pixel, so every pixel
            // is opaque.
            pixels[i] = (random() & 0xFFFE) | 1;
            writeN64(rdram, kPairAddress + i * 2, pixels[i], 2);
        }
        target = targets->get({kPairAddress, kPairW, 2, RenderTarget::kUsageColor});
        const VE64::ScaledSize size = RenderTarget::computeScaledSize(kPairW, kPairH, scale);
        ASSERT_TRUE(target->resize(worker.get(), size.width, size.height));
        target->resolutionScale = scale;
    }

    bool load(Framebuffer& fb, uint32_t pairIndex, bool changed) {
        // Lives only for this call, so the execution has ended before a test reads the target
        // back.
        RenderWorkerExecution execution(worker.get());
        return VE64::PairFrameRenderer::loadFramebuffer(worker.get(), *targets, *pool, workload, pairIndex, fb,
                                                        *target, changed, 0, library.get());
    }
    // Halving undoes the scale of 2: scaled pixel (5, 3) comes from source pixel (2, 1), index 1 *
    // 20 + 2 = 22.
    uint32_t expected(uint32_t x, uint32_t y) const {
        return pairRgba8Of(shadertest::uintToFloat4(pixels[(y / 2) * kPairW + x / 2], 2, 0));
    }

    const std::array<float, 4> scale = {2.0f, 2.0f, 0.0f, 0.0f};
    std::vector<uint32_t> pixels;
    VE64::Workload workload;
    RenderTarget* target = nullptr;
};

TEST_F(PairFramebufferLoadTest, StoredRowsLandInANewTargetAndAChangedOneIsReloaded) {
    workload.ramStore.add(0, kPairAddress, rdram.data() + kPairAddress, kPairW * kPairH * 2);
    Framebuffer& fb = manager->get(kPairAddress, 2, kPairW, kPairH);
    ASSERT_EQ(fb.loadedHeight, 0u);
    EXPECT_TRUE(load(fb, 0, false));
    EXPECT_EQ(fb.loadedHeight, kPairH);
    std::vector<uint32_t> scaled = readPixels(target->texture.get(), 2 * kPairW, 2 * kPairH);
    for (uint32_t y = 0; y < 2 * kPairH; ++y)
        for (uint32_t x = 0; x < 2 * kPairW; ++x) ASSERT_EQ(scaled[y * 2 * kPairW + x], expected(x, y)) << x << "," << y;

    // Rows already loaded are not loaded again; a changed framebuffer is.
    EXPECT_FALSE(load(fb, 0, false));
    // A non-zero mark, so that the zero checked after the reload shows the load reset it.
    fb.drawnType = Framebuffer::kChangeColor;
    EXPECT_TRUE(load(fb, 0, true));
    EXPECT_EQ(fb.drawnType, 0u);
    scaled = readPixels(target->texture.get(), 2 * kPairW, 2 * kPairH);
    EXPECT_EQ(scaled[0], expected(0, 0));
    // Index 40 * 24 - 1 = 959 is the last scaled pixel, (39, 23).
    EXPECT_EQ(scaled[2 * kPairW * 2 * kPairH - 1], expected(2 * kPairW - 1, 2 * kPairH - 1));
}

TEST_F(PairFramebufferLoadTest, ATargetWithoutStoredRowsStartsCleared) {
    {
        RenderWorkerExecution execution(worker.get());
        target->clearColorTarget(worker.get());
    }
    const std::vector<uint32_t> cleared = readPixels(target->texture.get(), 2 * kPairW, 2 * kPairH);
    workload.ramStore.add(0, kPairAddress, rdram.data() + kPairAddress, kPairW * kPairH * 2);
    Framebuffer& fb = manager->get(kPairAddress, 2, kPairW, kPairH);
    // Puts the random picture over the clear; otherwise the last comparison would pass even if the
    // second load left the target untouched.
    ASSERT_TRUE(load(fb, 0, false));
    // Makes the rows count as not loaded again. With the store emptied, the load returns false yet
    // still raises the height to 12.
    fb.loadedHeight = 0;
    workload.ramStore.reset();
    EXPECT_FALSE(load(fb, 0, false));  // nothing stored
    EXPECT_EQ(fb.loadedHeight, kPairH);
    EXPECT_EQ(readPixels(target->texture.get(), 2 * kPairW, 2 * kPairH), cleared);
}

}  // namespace
}  // namespace frametest
