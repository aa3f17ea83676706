// Framebuffer operations on the GPU: a tile copy of a framebuffer region whose
// render target had to be made (and so filled from the rows stored for the
// pair), of one last drawn as depth, its reinterpretation at another pixel size,
// and the records they keep.
#include <gtest/gtest.h>

#include <random>
#include <unordered_set>
#include <vector>

#include "tests/renderer/frame/framebuffer_gpu_fixture.h"
#include "tests/renderer/shaders/cpu_models.h"

namespace frametest {
namespace {

using namespace rhi;
using VE64::Framebuffer;
using VE64::FramebufferOperation;
using VE64::FramebufferRegion;
using VE64::RenderTarget;
using VE64::RenderWorkerExecution;
using VE64::TileCopy;

constexpr uint32_t kAddress = 0x2000, W = 24, H = 16;

uint32_t rgba8Of(const shadertest::Float4& c) {
    return rhitest::rgba(uint8_t(shadertest::floatToUint8(c[0])), uint8_t(shadertest::floatToUint8(c[1])),
                         uint8_t(shadertest::floatToUint8(c[2])), uint8_t(shadertest::floatToUint8(c[3])));
}

class FramebufferOperationTest : public FramebufferGpuTest {
protected:
    void SetUp() override {
        FramebufferGpuTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::mt19937 random(21);
        pixels.resize(W * H);
        for (uint32_t i = 0; i < W * H; ++i) {
            pixels[i] = random() & 0xFFFF;
            writeN64(rdram, kAddress + i * 2, pixels[i], 2);
        }
        Framebuffer& fb = manager->get(kAddress, 2, W, H);
        fb.RAMBytes = W * H * 2;
        fb.format = 0;
        fb.drawnType = Framebuffer::kChangeColor;
        manager->storeRAM(snapshots, rdram.data(), 0);
    }
    uint32_t expected(uint32_t x, uint32_t y) const {
        return rgba8Of(shadertest::uintToFloat4(pixels[y * W + x], 2, 0));
    }

    std::vector<uint32_t> pixels;
    VE64::RDRAMSnapshots snapshots;
};

TEST_F(FramebufferOperationTest, TileCopyFillsANewTargetFromStoredRowsAndReinterpretationsFollowIt) {
    Framebuffer& fb = *manager->find(kAddress);
    // A load of 8x4 texels at column 4, row 2.
    FramebufferRegion region;
    ASSERT_TRUE(VE64::computeRegion(fb, kAddress + (2 * W + 4) * 2, kAddress + (5 * W + 12) * 2, 8, 4, region));
    const uint64_t copyId = manager->allocateTileCopy(8, 4);
    const uint64_t wideId = manager->allocateTileCopy(4, 4);
    const uint32_t shift[2] = {0, 0}, mask[2] = {~0u, ~0u};
    const std::vector<FramebufferOperation> operations = {
        VE64::FramebufferManager::makeReinterpretOperation(copyId, 2, 0, wideId, 3, 0, 0, 1, shift, mask, 0, 0),
        VE64::FramebufferManager::makeTileCopyOperation(copyId, region),
    };
    const std::array<float, 4> scale = {2.0f, 2.0f, 0.0f, 0.0f};
    std::unordered_set<RenderTarget*> resized;
    {
        RenderWorkerExecution execution(worker.get());
        manager->runOperations(worker.get(), *pool, snapshots, library.get(), nullptr, operations, *targets, scale, 0,
                               1, resized);
    }
    // The reinterpretation came first in the list, before its source had a
    // texture: it was skipped, and the copy was still made.
    const TileCopy* copy = manager->findTileCopy(copyId);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->skip);
    EXPECT_EQ(copy->left, 8u);
    EXPECT_EQ(copy->top, 4u);
    EXPECT_EQ(copy->width, 16u);
    EXPECT_EQ(copy->height, 8u);
    EXPECT_EQ(copy->textureWidth, 32u);
    EXPECT_TRUE(copy->colorTargetRecreated);
    RenderTarget* color = targets->get({kAddress, W, 2, RenderTarget::kUsageColor});
    EXPECT_EQ(resized, std::unordered_set<RenderTarget*>{color});
    EXPECT_EQ(color->width, 2 * W);
    const std::vector<uint32_t> copied = readPixels(copy->texture.get(), 32, 32);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            ASSERT_EQ(copied[y * 32 + x], expected(4 + x / 2, 2 + y / 2)) << x << "," << y;
    EXPECT_EQ(manager->findTileCopy(wideId)->texture, nullptr);

    // Next frame, in order: the 16-bit copy read as 32-bit pixels takes every
    // other column of it; read as 8-bit pixels sampled every fourth texel from
    // texel 3, its copy is twice as wide and keeps that step and offset.
    manager->endFrame();
    const uint64_t narrowId = manager->allocateTileCopy(200, 100);  // a size no other copy has
    const uint32_t narrowShift[2] = {3, 0}, narrowMask[2] = {0xFFFFFFFCu, ~0u};
    const std::vector<FramebufferOperation> again = {
        operations[1], operations[0],
        VE64::FramebufferManager::makeReinterpretOperation(copyId, 2, 0, narrowId, 1, 4, 1, 1, narrowShift,
                                                           narrowMask, 0, 0)};
    resized.clear();
    {
        RenderWorkerExecution execution(worker.get());
        manager->runOperations(worker.get(), *pool, snapshots, library.get(), nullptr, again, *targets, scale, 0, 2,
                               resized);
    }
    EXPECT_TRUE(resized.empty()) << "the target is large enough now";
    EXPECT_FALSE(copy->colorTargetRecreated);
    const TileCopy* wide = manager->findTileCopy(wideId);
    ASSERT_NE(wide->texture, nullptr);
    EXPECT_EQ(wide->width, 8u);
    EXPECT_FLOAT_EQ(wide->scale, 2.0f);
    EXPECT_EQ(wide->offset[0], 8u);
    const TileCopy* narrow = manager->findTileCopy(narrowId);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow->width, 32u);
    EXPECT_EQ(narrow->texelShift[0], 3u);
    EXPECT_EQ(narrow->texelShift[1], 0u);
    EXPECT_EQ(narrow->texelMask[0], 0xFFFFFFFCu);
    EXPECT_EQ(narrow->texelMask[1], ~0u);
    const std::vector<uint32_t> reinterpreted = readPixels(wide->texture.get(), 32, 32);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            ASSERT_EQ(reinterpreted[y * 32 + x], copied[y * 32 + 2 * x]) << x << "," << y;
}

// A tile copy of a framebuffer last drawn as depth: its colour target, made for
// the copy, is filled from the rows stored for the pair, and then takes the depth
// target's contents over the framebuffer's drawn area and nowhere else. The depth
// target is kept (it is large enough) and holds depth 1.0.
TEST_F(FramebufferOperationTest, ATileCopyOfADepthDrawnFramebufferTakesTheDepthOverItsDrawnAreaOnly) {
    // Depth 1.0 as an N64 depth word (0xFFFC) read as RGBA16.
    constexpr uint32_t kDepthAsColour = rhitest::rgba(255, 255, 247, 0);
    const struct {
        const char* name;
        VE64::FixedRect drawn;  // quarter pixels
        uint32_t ulx, uly, lrx, lry;  // the pixels expected from the depth target, lower-right exclusive
    } cases[] = {
        {"an inner rectangle", VE64::FixedRect(16, 8, 48, 40), 4, 2, 12, 10},
        {"edges between pixels: every pixel touched", VE64::FixedRect(18, 10, 46, 38), 4, 2, 12, 10},
        {"the upper-left corner", VE64::FixedRect(0, 0, 10, 6), 0, 0, 3, 2},
        {"reaching past the lower-right corner", VE64::FixedRect(80, 48, 4 * W + 8, 4 * H + 8), 20, 12, W, H},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        targets = std::make_unique<VE64::RenderTargetManager>();
        Framebuffer& fb = *manager->find(kAddress);
        fb.drawnType = Framebuffer::kChangeDepth;
        fb.usedAsDepth = true;
        fb.drawnRect = c.drawn;
        RenderTarget* depth = targets->get({kAddress, W, 2, RenderTarget::kUsageDepth});
        ASSERT_TRUE(depth->resize(worker.get(), W, H));
        FramebufferRegion region;
        ASSERT_TRUE(VE64::computeRegion(fb, kAddress, kAddress + W * H * 2, W, H, region));
        manager->endFrame();
        const uint64_t id = manager->allocateTileCopy(W, H);
        std::unordered_set<RenderTarget*> resized;
        {
            RenderWorkerExecution execution(worker.get());
            depth->clearDepthTarget(worker.get());
            manager->runOperations(worker.get(), *pool, snapshots, library.get(), nullptr,
                                   {VE64::FramebufferManager::makeTileCopyOperation(id, region)}, *targets,
                                   {1.0f, 1.0f, 0.0f, 0.0f}, 0, 1, resized);
        }
        const TileCopy* copy = manager->findTileCopy(id);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->colorTargetRecreated);
        EXPECT_FALSE(copy->depthTargetRecreated);
        EXPECT_EQ(fb.drawnType, 0u) << "the depth drawn is colour now";
        const std::vector<uint32_t> copied = readPixels(copy->texture.get(), 32, 32);
        for (uint32_t y = 0; y < H; ++y)
            for (uint32_t x = 0; x < W; ++x) {
                const bool fromDepth = x >= c.ulx && x < c.lrx && y >= c.uly && y < c.lry;
                EXPECT_EQ(copied[y * 32 + x], fromDepth ? kDepthAsColour : expected(x, y)) << x << "," << y;
            }
    }
}

TEST_F(FramebufferOperationTest, CopiesOfUnknownFramebuffersAndUploadsOfUndrawnOnesDoNothing) {
    FramebufferRegion region{0x9000, 2, 0, 0, 0, 4, 4, 4, 0};
    const uint64_t id = manager->allocateTileCopy(4, 4);
    Framebuffer& fb = *manager->find(kAddress);
    fb.drawnType = 0;
    FramebufferOperation upload;
    upload.type = FramebufferOperation::kUpload;
    upload.address = kAddress;
    upload.textureId = 1;
    std::unordered_set<RenderTarget*> resized;
    {
        RenderWorkerExecution execution(worker.get());
        ASSERT_NE(pool->use(worker.get(), false, W, H, false), nullptr);
        manager->runOperations(worker.get(), *pool, snapshots, library.get(), nullptr,
                               {VE64::FramebufferManager::makeTileCopyOperation(id, region), upload}, *targets,
                               {1.0f, 1.0f, 0.0f, 0.0f}, 0, 1, resized);
    }
    EXPECT_TRUE(manager->findTileCopy(id)->skip);
    EXPECT_EQ(manager->findTileCopy(id)->texture, nullptr);
    EXPECT_TRUE(resized.empty());
    EXPECT_EQ(targets->targetCount(), 0u) << "no render target was asked for";
}

// The display-list side counts CPU changes without a GPU: its uploads name no
// pooled texture, and the rows stored for the pair are drawn into the target.
TEST_F(FramebufferOperationTest, AnUploadWithoutAPooledTextureDrawsTheRowsStoredForThePair) {
    RenderTarget* color = targets->get({kAddress, W, 2, RenderTarget::kUsageColor});
    std::unordered_set<RenderTarget*> resized;
    FramebufferOperation upload;
    upload.type = FramebufferOperation::kUpload;
    upload.address = kAddress;
    upload.textureId = 77;  // not in the pool
    {
        RenderWorkerExecution execution(worker.get());
        ASSERT_TRUE(color->resize(worker.get(), W, H));
        color->clearColorTarget(worker.get());
        manager->runOperations(worker.get(), *pool, snapshots, library.get(), nullptr, {upload}, *targets,
                               {1.0f, 1.0f, 0.0f, 0.0f}, 0, 1, resized);
    }
    const std::vector<uint32_t> drawn = readPixels(color->texture.get(), W, H);
    for (uint32_t y = 0; y < H; ++y)
        for (uint32_t x = 0; x < W; ++x) ASSERT_EQ(drawn[y * W + x], expected(x, y)) << x << "," << y;
    EXPECT_EQ(manager->find(kAddress)->loadedHeight, H);
}

TEST_F(FramebufferOperationTest, TileCopySizesClampToOnePixelAndPositionsTo16384) {
    Framebuffer& fb = manager->get(0x10000, 2, 4000, 2);
    fb.format = 0;
    const FramebufferRegion tiny{0x10000, 2, 0, 3999, 0, 4000, 1, 1, 0};
    const uint64_t id = manager->allocateTileCopy(1, 1);
    std::unordered_set<RenderTarget*> resized;
    // At a scale of 0.25 the copy is a quarter pixel: one pixel; at 5 its left
    // edge lies at 19995: clamped.
    manager->prepareTileCopy(worker.get(), VE64::FramebufferManager::makeTileCopyOperation(id, tiny),
                             {0.25f, 0.25f, 0.0f, 0.0f}, *targets, resized);
    const TileCopy* copy = manager->findTileCopy(id);
    EXPECT_EQ(copy->width, 1u);
    EXPECT_EQ(copy->height, 1u);
    EXPECT_EQ(copy->left, 1000u);
    manager->prepareTileCopy(worker.get(), VE64::FramebufferManager::makeTileCopyOperation(id, tiny),
                             {5.0f, 5.0f, 0.0f, 0.0f}, *targets, resized);
    EXPECT_EQ(copy->left, 16384u);
    EXPECT_EQ(copy->width, 5u);
}

}  // namespace
}  // namespace frametest
