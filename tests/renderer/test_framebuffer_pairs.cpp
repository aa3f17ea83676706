// Framebuffer pairs: the five reasons a pair closes, what closing tells the
// framebuffer bookkeeping, and the RDRAM check at the start of a list.
#include <gtest/gtest.h>

#include <cstring>

#include "renderer/rdp.h"
#include "support/renderer_fixture.h"

namespace {

using VE64::FixedRect;
constexpr uint32_t kColorA = 0x100000, kColorB = 0x180000, kDepth = 0x200000;
constexpr uint32_t kWidth = 320;

class Pairs : public testing::Test {
protected:
    VE64::State& s() { return f.state(); }
    VE64::RDP& rdp() { return *f.state().rdp(); }
    VE64::Workload& w() { return f.state().workload(); }
    // A rectangle in whole pixels, lower-right exclusive.
    void rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) { rdp().fillRectangle(4 * x0, 4 * y0, 4 * x1 - 1, 4 * y1 - 1); }
    cvtest::RendererFixture f;
};

TEST_F(Pairs, ColourImageChangeClosesWithReason3AndOpensTheNextPair) {
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rect(0, 0, 320, 240);
    rdp().setColorImage(0, 2, kWidth, kColorB);
    EXPECT_EQ(w().pairs.size(), 1u);  // nothing happens before the next draw
    rect(0, 0, 10, 10);
    ASSERT_EQ(w().pairs.size(), 2u);
    EXPECT_EQ(w().pairs[0].reason, 3u);
    EXPECT_EQ(w().closedPairCount, 1u);
    EXPECT_EQ(w().pairs[1].colorAddress, kColorB);
    EXPECT_EQ(w().pairs[0].drawCallCount, 1u);
    const VE64::Framebuffer* fb = s().framebufferManager.find(kColorA);
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->height, 240u);
    EXPECT_EQ(fb->RAMBytes, kWidth * 2 * 240);
    EXPECT_EQ(fb->timestamp, 1u);
}

TEST_F(Pairs, DepthImageChangeAloneClosesWithReason4) {
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rect(0, 0, 10, 10);
    rdp().setDepthImage(kDepth);
    rect(0, 0, 10, 10);
    EXPECT_EQ(w().pairs.at(0).reason, 4u);
    EXPECT_EQ(w().pairs.at(1).depthAddress, kDepth);
}

TEST_F(Pairs, LoadFromTheDrawnColourAreaClosesWithReason1) {
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rect(0, 0, 320, 20);
    // A 16-bit texture image over row 10 of the framebuffer.
    rdp().setTextureImage(0, 2, kWidth, kColorA);
    rdp().setTile(0, 0, 2, 80, 0, 0, 0, 0, 0, 0, 0, 0);
    rdp().loadTile(0, 0, 4 * 10, 4 * 31, 4 * 11);
    EXPECT_EQ(w().pairs.at(0).reason, 1u);
    EXPECT_EQ(w().closedPairCount, 1u);
    rect(0, 0, 10, 10);
    EXPECT_EQ(w().pairs.size(), 2u);
    EXPECT_EQ(w().pairs[1].colorAddress, kColorA);
}

TEST_F(Pairs, LoadOutsideTheDrawnRowsLeavesThePairOpen) {
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rect(0, 0, 320, 20);
    rdp().setTextureImage(0, 2, kWidth, kColorA);
    rdp().setTile(0, 0, 2, 80, 0, 0, 0, 0, 0, 0, 0, 0);
    rdp().loadTile(0, 0, 4 * 30, 4 * 31, 4 * 31);
    EXPECT_EQ(w().closedPairCount, 0u);
}

TEST_F(Pairs, LoadFromTheDrawnDepthAreaClosesWithReason2) {
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rdp().setDepthImage(kDepth);
    rdp().setOtherMode(0, VE64::kOtherModeLDepthUpdate | VE64::kOtherModeLDepthCompare);
    rect(0, 0, 320, 20);
    rdp().setTextureImage(0, 2, kWidth, kDepth);
    rdp().setTile(0, 0, 2, 80, 0, 0, 0, 0, 0, 0, 0, 0);
    rdp().loadTile(0, 0, 4 * 5, 4 * 31, 4 * 5);
    EXPECT_EQ(w().pairs.at(0).reason, 2u);
    const VE64::Framebuffer* depth = s().framebufferManager.find(kDepth);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->format, 5);
    EXPECT_TRUE(depth->usedAsDepth);
}

TEST_F(Pairs, FullSyncClosesWithReason5AndHandsTheWorkloadOn) {
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rect(0, 0, 10, 10);
    f.run(0x1000, {{cvtest::kFullSyncW0, 0}, {cvtest::kEndDL, 0}});
    const VE64::Workload& done = s().workloadQueue().slot(0);
    EXPECT_EQ(done.pairs.at(0).reason, 5u);
    EXPECT_EQ(done.closedPairCount, 1u);
    EXPECT_EQ(done.id, 0u);
    EXPECT_EQ(w().id, 1u);
    EXPECT_TRUE(w().pairs.empty());
    EXPECT_EQ(s().frameCounter, 1u);
}

TEST_F(Pairs, EmptyPairStillTakesThePendingListsButTouchesNoFramebuffer) {
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rdp().setScissor(0, 400, 400, 800, 800);  // everything drawn is clipped away
    rect(0, 0, 10, 10);
    s().pendingFramebufferDiscards.push_back(0x300000);
    s().pendingFramebufferUploads.push_back({1, 0x340000, 9});
    EXPECT_TRUE(s().hasPendingUploads());
    s().submitFramebufferPair(3);
    EXPECT_EQ(w().pairs[0].discardedFramebuffers, std::vector<uint32_t>{0x300000});
    EXPECT_EQ(w().pairs[0].uploads.size(), 1u);
    EXPECT_FALSE(s().hasPendingUploads());
    EXPECT_EQ(w().closedPairCount, 1u);
    EXPECT_EQ(s().framebufferManager.size(), 0u);
    s().submitFramebufferPair(3);  // every pair closed already: nothing
    EXPECT_EQ(w().closedPairCount, 1u);
}

TEST_F(Pairs, ASingleRowMarksOnlyTheBytesItDrew) {
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rect(0, 0, 40, 1);
    s().submitFramebufferPair(3);
    const VE64::Framebuffer* fb = s().framebufferManager.find(kColorA);
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->RAMBytes, 40u * 2);
}

TEST_F(Pairs, FillOnlyPairBecomesTheNextPairsDepthClear) {
    rdp().setOtherMode(0x00300000u, 0);  // fill mode
    rdp().setColorImage(0, 2, kWidth, kDepth);
    rect(0, 0, 320, 240);
    rdp().setOtherMode(0, VE64::kOtherModeLDepthCompare | VE64::kOtherModeLDepthUpdate);
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rdp().setDepthImage(kDepth);
    rect(0, 0, 320, 240);
    s().flush();
    s().submitFramebufferPair(3);
    ASSERT_EQ(w().pairs.size(), 2u);
    EXPECT_TRUE(w().pairs[0].fillRectOnly);
    EXPECT_EQ(w().pairs[0].flags & VE64::FramebufferPair::kDepthClear, VE64::FramebufferPair::kDepthClear);
    EXPECT_FALSE(w().pairs[1].fillRectOnly);
    EXPECT_EQ(w().pairs[1].flags, 0u);
}

TEST_F(Pairs, OverlappedFramebufferIsReadByTheNextPairDrawingIntoIt) {
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rect(0, 0, 320, 240);
    s().submitFramebufferPair(3);
    // A second image starting inside the first: drawing it overlaps A's bytes.
    rdp().setColorImage(0, 2, kWidth, kColorA + kWidth * 2 * 100);
    rect(0, 0, 320, 10);
    s().submitFramebufferPair(3);
    EXPECT_TRUE(s().framebufferManager.find(kColorA)->overlapped);
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rect(0, 0, 320, 240);
    s().submitFramebufferPair(3);
    EXPECT_TRUE(w().pairs.back().colorChanged);
    EXPECT_TRUE(w().pairs.back().readsFramebuffer);
    EXPECT_FALSE(s().framebufferManager.find(kColorA)->overlapped);
}

TEST_F(Pairs, RDRAMCheckHashesOnlyWhenAskedAndTurnsCPUWritesIntoUploadsOrDiscards) {
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rect(0, 0, 320, 240);
    s().submitFramebufferPair(3);
    VE64::FramebufferManager& m = s().framebufferManager;
    m.hashDrawnRAM(f.rdram());
    // The screen update uploads it once (never discarding): the baseline copy.
    std::vector<VE64::FramebufferUpload> uploads;
    std::vector<uint32_t> discards;
    m.uploadRAM({m.find(kColorA)}, f.rdram(), false, uploads, discards);
    ASSERT_EQ(uploads.size(), 1u);
    // The GPU draws it again: its modified count drops back.
    rdp().setColorImage(0, 2, kWidth, kColorB);
    rect(0, 0, 1, 1);
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rect(0, 0, 320, 240);
    s().submitFramebufferPair(3);
    EXPECT_EQ(m.find(kColorA)->modifiedBytes, 0u);
    m.hashDrawnRAM(f.rdram());

    s().checkFramebuffers = false;
    const uint64_t hashes = m.hashCount();
    f.command(0x1000, cvtest::kEndDL, 0);
    f.processor().processDisplayList(0x1000);  // (an empty list: its first command ends it)
    EXPECT_EQ(m.hashCount(), hashes);

    // The CPU writes 100 pixels: a small change becomes an upload.
    std::memset(f.rdram() + kColorA, 0xAB, 200);
    s().checkFramebuffers = true;
    f.run(0x1000, {{cvtest::kEndDL, 0}});
    EXPECT_GT(m.hashCount(), hashes);
    EXPECT_FALSE(s().checkFramebuffers);
    ASSERT_EQ(s().pendingFramebufferUploads.size(), 1u);
    EXPECT_EQ(s().pendingFramebufferUploads[0].address, kColorA);
    EXPECT_NE(m.find(kColorA), nullptr);
    ASSERT_FALSE(w().ramStore.empty());
    EXPECT_EQ(w().ramStore.entries().back().size, kWidth * 2 * 240);

    // Then a quarter of it: discarded, and forgotten.
    std::memset(f.rdram() + kColorA, 0xCD, kWidth * 2 * 60);
    s().checkFramebuffers = true;
    f.processor().processDisplayList(0x1000);
    EXPECT_EQ(s().pendingFramebufferDiscards, std::vector<uint32_t>{kColorA});
    EXPECT_EQ(m.find(kColorA), nullptr);
    // Both land in the next pair that closes.
    rdp().setColorImage(0, 2, kWidth, kColorB);
    rect(0, 0, 4, 4);
    s().submitFramebufferPair(3);
    EXPECT_EQ(w().pairs.back().uploads.size(), 1u);
    EXPECT_EQ(w().pairs.back().discardedFramebuffers, std::vector<uint32_t>{kColorA});
}

}  // namespace
