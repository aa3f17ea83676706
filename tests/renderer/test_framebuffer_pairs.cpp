// Framebuffer pairs: the five reasons a pair closes, what closing tells the
// framebuffer bookkeeping, and the RDRAM check at the start of a list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "renderer/frame/configuration.h"
#include "renderer/display_lists/state/rdp.h"
#include "support/renderer_fixture.h"
#include "tests/renderer/support/rdp_commands.h"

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

// A block load of 16-bit texels 0 to lrs reads (lrs >> 2) + 1 words: from 64
// bytes before the drawn rows, 9 words reach into them, 8 stop where they begin.
TEST_F(Pairs, ABlockLoadClosesThePairOnlyWhenItsWordsReachTheDrawnRows) {
    for (const uint16_t lrs : {31, 35}) {
        SCOPED_TRACE(lrs);
        cvtest::RendererFixture fresh;
        VE64::RDP& r = *fresh.state().rdp();
        r.setColorImage(0, 2, kWidth, kColorA);
        r.fillRectangle(0, 4 * 10, 4 * 320 - 1, 4 * 20 - 1);  // rows 10-19
        r.setTextureImage(0, 2, kWidth, kColorA + 10 * kWidth * 2 - 64);
        r.setTile(0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        r.loadBlock(0, 0, 0, lrs, 0);
        EXPECT_EQ(fresh.state().workload().closedPairCount, lrs == 35 ? 1u : 0u);
    }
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

// Closing a pair stamps its depth framebuffer as drawn (format 5, the colour
// framebuffer's write timestamp) only when the pair updates depth; a later pair
// that only compares against it leaves it as it was.
TEST_F(Pairs, OnlyAPairThatUpdatesDepthStampsItsDepthFramebuffer) {
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rdp().setDepthImage(kDepth);
    rdp().setOtherMode(0, VE64::kOtherModeLDepthCompare | VE64::kOtherModeLDepthUpdate);
    rect(0, 0, 320, 20);
    s().flush();
    s().submitFramebufferPair(3);
    const VE64::Framebuffer* depth = s().framebufferManager.find(kDepth);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->format, 5);
    const uint64_t drawn = depth->timestamp;
    EXPECT_EQ(drawn, s().framebufferManager.find(kColorA)->timestamp);

    rdp().setColorImage(0, 2, kWidth, kColorB);
    rdp().setOtherMode(0, VE64::kOtherModeLDepthCompare);
    rect(0, 0, 320, 20);
    s().flush();
    s().submitFramebufferPair(3);
    EXPECT_GT(s().framebufferManager.find(kColorB)->timestamp, drawn);
    EXPECT_EQ(depth->timestamp, drawn) << "compared against, not drawn";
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
    s().pendingFramebufferOperations.push_back({1, 0x340000, 9});
    EXPECT_TRUE(s().hasPendingUploads());
    s().submitFramebufferPair(3);
    EXPECT_EQ(w().pairs[0].discardedFramebuffers, std::vector<uint32_t>{0x300000});
    EXPECT_EQ(w().pairs[0].startOperations.size(), 1u);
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

// Closing a pair flags every other framebuffer that the bytes it drew overlap,
// from its own address on: A drawn 240 rows high flags the framebuffers starting
// 40 and 100 rows into it, not the one starting at row 250.
TEST_F(Pairs, ThePairsDrawnBytesOverlapTheFramebuffersAfterItsStart) {
    constexpr uint32_t kRow = kWidth * 2;
    const uint32_t rows[] = {100, 40, 250};
    for (uint32_t row : rows) {
        rdp().setColorImage(0, 2, kWidth, kColorA + row * kRow);
        rect(0, 0, 320, 10);
    }
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rect(0, 0, 320, 240);
    for (uint32_t row : rows) s().framebufferManager.find(kColorA + row * kRow)->clearChangeFlags();
    s().submitFramebufferPair(3);
    EXPECT_TRUE(s().framebufferManager.find(kColorA + 100 * kRow)->overlapped) << "100 rows in";
    EXPECT_TRUE(s().framebufferManager.find(kColorA + 40 * kRow)->overlapped) << "40 rows in";
    EXPECT_FALSE(s().framebufferManager.find(kColorA + 250 * kRow)->overlapped) << "past the drawn rows";
}

// A pair drawing into a framebuffer that is new, or was drawn with another width
// or another pixel size, reads it again; one drawn as before does not.
TEST_F(Pairs, AFramebufferDrawnWithAnotherWidthOrPixelSizeIsReadAgain) {
    struct Step {
        const char* name;
        uint8_t siz;
        uint16_t width;
        uint32_t address;
        bool changed;
    };
    const Step steps[] = {
        {"first drawing", 2, kWidth, kColorA, true},
        {"another width", 2, kWidth / 2, kColorA, true},
        {"another pixel size", 3, kWidth / 2, kColorA, true},
        {"another image between", 2, kWidth, kColorB, true},
        {"as before", 3, kWidth / 2, kColorA, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        rdp().setColorImage(0, step.siz, step.width, step.address);
        rect(0, 0, 16, 16);
        s().submitFramebufferPair(3);
        EXPECT_EQ(w().pairs.back().colorChanged, step.changed);
    }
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
    ASSERT_EQ(s().pendingFramebufferOperations.size(), 1u);
    EXPECT_EQ(s().pendingFramebufferOperations[0].address, kColorA);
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
    EXPECT_EQ(w().pairs.back().startOperations.size(), 1u);
    EXPECT_EQ(w().pairs.back().discardedFramebuffers, std::vector<uint32_t>{kColorA});
}

// The RDRAM check at a list's start keeps a copy of each framebuffer's bytes for
// the pair the workload is at: its last pair, or pair 0 while it has none yet, so
// that pair 0 finds the bytes as they were.
TEST_F(Pairs, TheRDRAMCheckCopiesTheBytesForTheWorkloadsLastPair) {
    rdp().setColorImage(0, 2, kWidth, kColorA);
    rect(0, 0, 320, 240);
    s().submitFramebufferPair(3);
    s().framebufferManager.hashDrawnRAM(f.rdram());  // its bytes in RDRAM are the drawn ones
    const struct {
        const char* what;
        uint32_t pairs, index;
    } cases[] = {{"no pair yet", 0, 0}, {"one pair", 1, 0}, {"three pairs", 3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w().reset();
        for (uint32_t i = 0; i < c.pairs; ++i) w().pairs.emplace_back();
        s().checkFramebuffers = true;
        s().checkFramebufferChanges();  // as a list's start does
        ASSERT_EQ(w().pairs.size(), c.pairs);
        ASSERT_NE(s().framebufferManager.find(kColorA), nullptr) << "unchanged in RDRAM: kept";
        ASSERT_FALSE(w().ramStore.empty());
        for (const auto& entry : w().ramStore.entries()) EXPECT_EQ(entry.pairIndex, c.index);
        const VE64::RDRAMSnapshots::Entry* copy = w().ramStore.find(c.index, kColorA);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->size, kWidth * 2 * 240);
    }
}

// A tile or block load from a framebuffer drawn before asks for a tile copy of
// the region it reads: once per region and drawing of the framebuffer, as a copy
// operation of the next pair that closes; tiles sampling those TMEM words read
// the copy. A TLUT load makes none. Ids are handed out again in the next workload.
TEST_F(Pairs, LoadsFromADrawnFramebufferAskForOneTileCopyPerRegion) {
    VE64::EmulatorConfiguration config;
    config.framebuffer.copyWithGPU = true;
    config.framebuffer.renderToRAM = false;
    VE64::ComponentLinks links;
    links.displayListProcessor = &f.processor();
    links.emulatorConfig = &config;
    s().setup(links);
    const auto frame = [&] {
        f.run(0x20000, {{0xFF10013Fu, kColorA},                       // colour image A, 320 wide, 16-bit
                        {0xED000000u, (320u * 4 << 12) | 240u * 4},
                        {0xEF000000u | 0x00300000u, 0},               // fill mode
                        {0xF6000000u | (1276u << 12) | 76u, 0},        // rows 0-19 of A
                        {0xFF10013Fu, kColorB},
                        {0xF6000000u | (40u << 12) | 40u, 0},          // closes A's pair
                        {0xEF000000u, 0},                              // one cycle
                        {cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1},
                        {0xFD10013Fu, kColorA},                        // texture image: A
                        {0xF5100000u | 4u << 9, 7u << 24},             // tile 7: 4 words a line
                        {0xF4000000u | (16u * 4) << 12 | 4u * 4, 7u << 24 | (31u * 4) << 12 | 7u * 4},
                        {0xF4000000u | (16u * 4) << 12 | 4u * 4, 7u << 24 | (31u * 4) << 12 | 7u * 4},
                        {0xF5100000u | 4u << 9, 0},                    // tile 0 samples those words
                        {0xF2000000u, (15u * 4) << 12 | 3u * 4},
                        {0xE4000000u | (48u * 4) << 12 | 40u * 4, (16u * 4) << 12 | 36u * 4},
                        {0x01000000u, 0},
                        {0x01000000u, 0x04000400u},
                        {0xF5100000u | 4u << 9, 7u << 24 | 128u},      // a second region, at TMEM 128
                        {0xF4000000u | 1u * 4, 7u << 24 | (15u * 4) << 12 | 2u * 4},
                        {0xF0000000u, 7u << 24 | (15u * 4) << 12},     // a TLUT load from A
                        {cvtest::kFullSyncW0, 0},
                        {cvtest::kEndDL, 0}});
    };
    frame();
    VE64::Workload& first = s().workloadQueue().slot(0);
    ASSERT_EQ(first.pairs.size(), 2u);
    const auto& operations = first.pairs[1].startOperations;
    ASSERT_EQ(operations.size(), 2u);
    EXPECT_EQ(operations[0].type, VE64::FramebufferOperation::kCopy);
    EXPECT_EQ(operations[0].address, kColorA);
    const VE64::FramebufferRegion& region = operations[0].region;
    EXPECT_EQ(region.left, 16u);
    EXPECT_EQ(region.right, 32u);
    EXPECT_EQ(region.top, 4u);
    EXPECT_EQ(region.bottom, 8u);
    EXPECT_EQ(region.lineWidth, 16u);
    EXPECT_EQ(operations[1].region.top, 1u);
    EXPECT_EQ(operations[1].region.bottom, 3u);
    EXPECT_NE(operations[0].tileCopyId, operations[1].tileCopyId);
    // The rectangle's tile reads the first copy.
    const auto& tiles = first.drawData.callTiles;
    const auto sampled = std::find_if(tiles.begin(), tiles.end(), [](const VE64::DrawCallTile& t) { return t.valid; });
    ASSERT_NE(sampled, tiles.end());
    EXPECT_TRUE(sampled->fromFramebuffer);
    EXPECT_EQ(sampled->textureReference, operations[0].tileCopyId);
    EXPECT_EQ(sampled->framebufferWidth, 16u);
    EXPECT_EQ(sampled->framebufferHeight, 4u);

    // The next workload draws A again and reuses the ids.
    frame();
    VE64::Workload& second = s().workloadQueue().slot(1);
    ASSERT_EQ(second.pairs.size(), 2u);
    ASSERT_EQ(second.pairs[1].startOperations.size(), 2u);
    EXPECT_EQ(second.pairs[1].startOperations[0].tileCopyId, operations[0].tileCopyId);
    EXPECT_EQ(second.pairs[1].startOperations[1].tileCopyId, operations[1].tileCopyId);
}

}  // namespace

namespace {

// A palette load reads two bytes an entry: 16 entries are 32 bytes and 256 are
// 512. Ending two bytes into the drawn rows, it closes the pair (the palette
// is read from what was drawn); ending where the rows begin, it leaves it open.
TEST(PalettePairs, APaletteLoadClosesThePairOnlyWhenItsBytesReachTheDrawnRows) {
    struct Case {
        uint16_t entries;
        uint32_t before;  // bytes from the palette's start to the drawn rows
        bool closes;
    };
    const Case cases[] = {{16, 30, true}, {16, 32, false}, {256, 510, true}, {256, 512, false}, {1, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, " << c.before << " bytes before");
        cvtest::RendererFixture fresh;
        VE64::RDP& r = *fresh.state().rdp();
        r.setColorImage(0, 2, kWidth, kColorA);
        r.fillRectangle(0, 4 * 10, 4 * 320 - 1, 4 * 20 - 1);  // rows 10-19
        r.setTextureImage(0, 2, kWidth, kColorA + 10 * kWidth * 2 - c.before);
        r.setTile(7, 0, 2, 0, 256, 0, 0, 0, 0, 0, 0, 0);
        r.loadTLUT(7, 0, 0, uint16_t((c.entries - 1) << 2), 0);
        EXPECT_EQ(fresh.state().workload().closedPairCount, c.closes ? 1u : 0u);
    }
}

}  // namespace
