// Render targets, the render-target manager, framebuffer storage and the
// texture pool on the GPU.
#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <vector>

#include "renderer/base/render_worker.h"
#include "renderer/frame/render_target_manager.h"
#include "renderer/frame/texture_pool.h"
#include "tests/renderer/rhi/draw_fixture.h"

namespace {

using namespace rhi;
using VE64::FramebufferKey;
using VE64::FramebufferStorage;
using VE64::RenderTarget;
using VE64::RenderTargetKey;
using VE64::RenderTargetManager;
using VE64::RenderWorker;
using VE64::RenderWorkerExecution;
using VE64::TexturePool;

// The quoted gaps fit half of the width left beside an image scaled by the vertical factor: (739 -
// 320 * 2) / 2 = 49 and (1280 - 320 * 3) / 2 = 160. The misalignment is what the gap lacks to the
// next multiple of that factor: 49 needs 1 to reach 50, 160 needs 2 to reach 162.
TEST(RenderTargetSizes, ScaledSizeClampsAndAlignsTheHorizontalGap) {
    struct Case {
        uint32_t w, h;
        float sx, sy;
        uint32_t width, height, misalign;
    };
    const Case cases[] = {
        {320, 240, 2.0f, 2.0f, 640, 480, 0},
        {320, 240, 2.31f, 2.0f, 739, 480, 1},  // gap 49 on an integer scale of 2
        {320, 240, 4.0f, 3.0f, 1280, 720, 2},  // gap 160, scale 3: 2 more to a multiple
        {1, 1, 1.0f, 1.0f, 1, 1, 0},           // sides below 2 become 1
        {0, 0, 2.0f, 2.0f, 1, 1, 0},
        {10000, 9000, 2.0f, 2.0f, 16384, 16384, 0},
    };
    for (const Case& c : cases) {
        const auto size = RenderTarget::computeScaledSize(c.w, c.h, {c.sx, c.sy, 0, 0});
        // std::tie compares the three fields as one tuple, so a failing case is reported once,
        // with its input.
        EXPECT_EQ(std::tie(size.width, size.height, size.misalignX), std::tie(c.width, c.height, c.misalign))
            << c.w << "x" << c.h << " at " << c.sx << "," << c.sy;
    }
}

TEST(RenderTargetSizes, EvenScaleWidensAnOddWidthByOnePixel) {
    // 320 * 2.31 gives a width of 739, which is odd, so the scale becomes 740 / 320 = 2.3125. A
    // width that is already even, such as 640, keeps its scale, and the vertical scale passes
    // through.
    EXPECT_FLOAT_EQ(RenderTarget::makeEvenScale(320, {2.31f, 2.0f, 0, 0})[0], 740.0f / 320.0f);
    EXPECT_FLOAT_EQ(RenderTarget::makeEvenScale(320, {2.0f, 2.0f, 0, 0})[0], 2.0f);
    EXPECT_FLOAT_EQ(RenderTarget::makeEvenScale(320, {2.0f, 3.0f, 0, 0})[1], 3.0f);
}

TEST(RenderTargetKeys, ManagerKeepsTargetsApartByEveryKeyField) {
    // The key's fields are address, width, pixel size and usage, where usage 1 is colour and 2 is
    // depth. Each lookup below changes one field of the first key, and an unknown key creates a
    // target.
    RenderTargetManager manager;
    RenderTarget* color = manager.get({0x100000, 320, 2, 1});
    RenderTarget* depth = manager.get({0x100000, 320, 2, 2});
    EXPECT_NE(color, depth);
    EXPECT_EQ(color->usage, 1u);
    EXPECT_EQ(depth->usage, 2u);
    EXPECT_EQ(color->address, 0x100000u);
    EXPECT_NE(manager.get({0x100000, 640, 2, 1}), color);
    EXPECT_NE(manager.get({0x100000, 320, 3, 1}), color);
    EXPECT_EQ(manager.get({0x100000, 320, 2, 1}), color);
    // Six lookups used four distinct keys; repeating the first key returned the existing target.
    EXPECT_EQ(manager.targetCount(), 4u);
    // A target from the manager holds no textures until it is resized.
    EXPECT_TRUE(color->isEmpty());

    RenderTarget other(0, 1, {}, false);
    // An alias redirects lookups of a key to another target without replacing the one stored
    // there: passing true as the second argument still reaches the original, and removing the
    // alias brings it back.
    manager.setAlias({0x100000, 320, 2, 1}, &other);
    EXPECT_EQ(manager.get({0x100000, 320, 2, 1}), &other);
    EXPECT_EQ(manager.get({0x100000, 320, 2, 1}, true), color);
    manager.removeAlias({0x100000, 320, 2, 1});
    EXPECT_EQ(manager.get({0x100000, 320, 2, 1}), color);

    // New targets take the settings in force when they are made.
    rhi::RenderMultisampling four;
    four.sampleCount = 4;
    manager.setMultisampling(four);
    manager.setUsesHDR(true);
    // Targets made earlier keep their sample count, so a change of settings reaches them only if
    // they are released and made again.
    EXPECT_EQ(color->multisampling.sampleCount, 1u);
    RenderTarget* fresh = manager.get({0x200000, 320, 2, 1});
    EXPECT_EQ(fresh->multisampling.sampleCount, 4u);
    EXPECT_TRUE(fresh->usesHDR);
    manager.releaseAll();
    EXPECT_EQ(manager.targetCount(), 0u);
    EXPECT_EQ(manager.releaseCount(), 1u);
}

TEST(TexturePoolSizes, RoundsUpToThirtyTwoAndNeverToZero) {
    // Sizes go up to the next multiple of 32: 33 becomes 64 and 240 becomes 256, while exact
    // multiples such as 320 stay. Zero is raised to 32, since a texture needs a nonzero size.
    for (auto [size, rounded] : {std::pair{0u, 32u}, {1u, 32u}, {32u, 32u}, {33u, 64u}, {240u, 256u}, {320u, 320u}}) {
        EXPECT_EQ(TexturePool::roundSize(size), rounded) << size;
    }
}

// Fixture for the tests that need a device but no shader library. The worker lives strictly inside
// the base fixture's lifetime, because it is built on that device.
class RenderTargetTest : public rhitest::DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        // Without this return a failed base SetUp would go on to build a worker on a device that
        // may not exist.
        if (HasFatalFailure()) return;
        worker = std::make_unique<RenderWorker>(device.get(), "Framebuffer Graphics", RenderCommandListType::DIRECT);
    }
    void TearDown() override {
        worker.reset();
        DrawTest::TearDown();
    }
    std::unique_ptr<RenderWorker> worker;
};

TEST_F(RenderTargetTest, ResizeOnlyGrows) {
    RenderTarget target(0x1000, 1, {}, false);
    EXPECT_TRUE(target.resize(worker.get(), 100, 50));
    EXPECT_EQ(target.textureGeneration, 1u);
    EXPECT_EQ(target.format, RenderFormat::R8G8B8A8_UNORM);
    EXPECT_FALSE(target.isMultisampled());
    EXPECT_EQ(target.readableTexture(), target.texture.get());
    // resize returns whether textures were made, so an equal or smaller request gives false and
    // leaves the generation alone.
    EXPECT_FALSE(target.resize(worker.get(), 100, 50));
    EXPECT_FALSE(target.resize(worker.get(), 80, 10));
    EXPECT_TRUE(target.resize(worker.get(), 120, 40));
    // Each side grows on its own: asking for 120x40 on a 100x50 target gives 120x50, not a shorter
    // texture.
    EXPECT_EQ(std::tie(target.width, target.height), std::tuple(120u, 50u));
    EXPECT_EQ(target.textureGeneration, 2u);
    target.releaseTextures();
    EXPECT_TRUE(target.isEmpty());
}

TEST_F(RenderTargetTest, FourSamplesResolveOnlyColour) {
    rhi::RenderMultisampling four;
    four.sampleCount = 4;
    RenderTarget color(0x2000, 1, four, true), depth(0x2000, 2, four, false);
    ASSERT_TRUE(color.resize(worker.get(), 64, 32));
    ASSERT_TRUE(depth.resize(worker.get(), 64, 32));
    EXPECT_TRUE(color.isMultisampled());
    EXPECT_EQ(color.readableTexture(), color.resolvedTexture.get());
    EXPECT_EQ(color.format, RenderFormat::R16G16B16A16_UNORM);
    // Depth was given four samples too, yet reports false: the flag tells whether a resolve step
    // is needed, not the sample count.
    EXPECT_FALSE(depth.isMultisampled());
    EXPECT_EQ(depth.format, RenderFormat::D32_FLOAT);
    {
        RenderWorkerExecution execution(worker.get());
        color.clearColorTarget(worker.get());
        depth.clearDepthTarget(worker.get());
    }
    // Clearing writes the multisampled texture, so the resolved copy is out of date until the next
    // resolve.
    EXPECT_TRUE(color.dirty);
    EXPECT_NE(depth.dummyTexture, nullptr);
}

TEST_F(RenderTargetTest, ClearFillsOpaqueBlack) {
    RenderTarget target(0x3000, 1, {}, false);
    ASSERT_TRUE(target.resize(worker.get(), 8, 4));
    const RenderTexture* colors[] = {target.texture.get()};
    RenderFramebufferDesc desc;
    desc.colorAttachments = colors;
    desc.colorAttachmentsCount = 1;
    auto fb = device->createFramebuffer(desc);
    run([&](RenderCommandList& l) {
        // Something other than the clear colour first.
        transition(l, target.texture.get(), RenderTextureLayout::COLOR_WRITE);
        l.setFramebuffer(fb.get());
        // Red, blue and alpha all differ from the opaque black expected later, so a clear that did
        // nothing, or skipped alpha, would show.
        l.clearColor(0, RenderColor{1.0f, 0.0f, 1.0f, 0.0f});
    });
    EXPECT_EQ(readPixels(target.texture.get(), 8, 4)[5], rhitest::rgba(255, 0, 255, 0));
    {
        RenderWorkerExecution execution(worker.get());
        target.clearColorTarget(worker.get());
    }
    for (uint32_t pixel : readPixels(target.texture.get(), 8, 4)) EXPECT_EQ(pixel, rhitest::rgba(0, 0, 0, 255));
}

TEST_F(RenderTargetTest, AnImpossibleSizeIsRefusedAndTheOldTexturesKept) {
    rhi::RenderMultisampling four;
    four.sampleCount = 4;
    RenderTarget target(0x4000, 1, four, true);
    ASSERT_TRUE(target.resize(worker.get(), 640, 480));
    const RenderTexture* kept = target.texture.get();
    // A 32x scale of a 640x480 image at 4 samples: gigabytes.
    EXPECT_FALSE(target.resize(worker.get(), 16384, 15360));
    // A refusal also returns false, just like a request that needs no growth. A caller that must
    // tell them apart has to look at the target's size or at isEmpty.
    EXPECT_EQ(target.texture.get(), kept);
    EXPECT_EQ(std::tie(target.width, target.height), std::tuple(640u, 480u));
    EXPECT_EQ(target.textureGeneration, 1u);
    // A new target refusing its first size stays empty.
    RenderTarget fresh(0x5000, 2, four, true);
    EXPECT_FALSE(fresh.resize(worker.get(), 16384, 16384));
    EXPECT_TRUE(fresh.isEmpty());
}

TEST_F(RenderTargetTest, StorageRemakesEntriesForNewTextures) {
    RenderTargetManager manager;
    FramebufferStorage storage(device.get());
    const RenderTargetKey colorKey{0x100000, 64, 2, 1}, depthKey{0x200000, 64, 2, 2};
    RenderTarget* color = manager.get(colorKey);
    RenderTarget* depth = manager.get(depthKey);
    ASSERT_TRUE(color->resize(worker.get(), 64, 48));
    ASSERT_TRUE(depth->resize(worker.get(), 64, 48));
    // The framebuffer is looked up by the keys of its targets, not by their textures, so the key
    // stays the same when a target grows.
    const FramebufferKey key{colorKey, depthKey, 0};
    auto& entry = storage.get(key, color, depth);
    ASSERT_NE(entry.framebuffer, nullptr);
    ASSERT_NE(entry.readOnlyDepthFramebuffer, nullptr);
    const RenderFramebuffer* first = entry.framebuffer.get();
    EXPECT_EQ(storage.get(key, color, depth).framebuffer.get(), first);
    // The width is read before the targets grow, because `first` is a plain pointer and the entry
    // that owns the framebuffer is remade below.
    EXPECT_EQ(first->getWidth(), 64u);

    // Grown without removeTarget: the entry binds the old textures and is remade.
    ASSERT_TRUE(color->resize(worker.get(), 128, 96));
    // Both targets grow together so that the remade framebuffer has attachments of one size.
    ASSERT_TRUE(depth->resize(worker.get(), 128, 96));
    auto& remade = storage.get(key, color, depth);
    // Width and generation show the remake. Comparing addresses would not, since a new framebuffer
    // may be placed where the old one was.
    EXPECT_EQ(remade.framebuffer->getWidth(), 128u);
    EXPECT_EQ(remade.colorGeneration, 2u);

    // Colour alone, and removeTarget drops every entry binding the target.
    const FramebufferKey colorOnly{colorKey, {}, 0};
    // With no depth target there is nothing to bind read-only, so that framebuffer stays null.
    // This key differs from the earlier one and adds a second entry.
    EXPECT_EQ(storage.get(colorOnly, color, nullptr).readOnlyDepthFramebuffer, nullptr);
    EXPECT_EQ(storage.size(), 2u);
    storage.removeTarget(depth);
    // Only the colour and depth pair binds the depth target; the colour-only entry survives until
    // the colour target is removed.
    EXPECT_EQ(storage.size(), 1u);
    storage.removeTarget(color);
    EXPECT_EQ(storage.size(), 0u);
}

TEST_F(RenderTargetTest, PoolReusesFreeTexturesOfTheSameKindAndSize) {
    TexturePool pool;
    auto* first = pool.use(worker.get(), false, 320, 240, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::tie(first->width, first->height), std::tuple(320u, 256u));
    EXPECT_EQ(first->id, 1u);
    // 300x250 rounds to 320x256 like the first request, but the first texture is still in use, so
    // a second one is made.
    auto* second = pool.use(worker.get(), false, 300, 250, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->id, 2u);
    auto* depth = pool.use(worker.get(), true, 320, 240, false);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->id, 3u);
    auto* empty = pool.use(worker.get(), false, 0, 0, false);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(std::tie(empty->width, empty->height), std::tuple(32u, 32u));

    pool.markAllUnused();
    // Once everything is free, matching textures are handed out in the order they were made. Each
    // is taken again by the call, so the same request next gets the second.
    EXPECT_EQ(pool.use(worker.get(), false, 320, 240, false), first);
    EXPECT_EQ(pool.use(worker.get(), false, 320, 240, false), second);
    pool.release(2);
    // Releasing an unknown id has no effect.
    pool.release(99);
    // 310x230 also rounds to 320x256, and only the second texture was released, so it is the one
    // free match.
    EXPECT_EQ(pool.use(worker.get(), false, 310, 230, false), second);
    EXPECT_EQ(pool.find(3), depth);
    EXPECT_EQ(pool.find(99), nullptr);
    // Four textures were made: two colour, one depth and the 32x32 one. Reuse added none, and
    // releasing a texture keeps it in the pool.
    EXPECT_EQ(pool.size(), 4u);
}

}  // namespace
