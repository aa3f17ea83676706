// The framebuffer records: sizes, recency and the RDRAM check, bounded by RDRAM.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>
#include <xxhash.h>

#include "renderer/frame/framebuffer_manager.h"
#include "runtime/rdram.h"

namespace {

using VE64::Framebuffer;
using VE64::FramebufferManager;

// Every later get at 0x100000 has to return the same record, since fb is taken once and read after
// each of them. At size 2 a pixel takes 2 bytes, so a row of 320 is 640 bytes.
TEST(FramebufferManager, HeightGrowsWithinAFrameAndResetsOnANewShape) {
    FramebufferManager manager;
    Framebuffer& fb = manager.get(0x100000, 2, 320, 240);
    fb.loadedHeight = 240;
    // A lower request in the same frame cannot shrink the record: the height stays at the larger
    // of 240 and 100, and the end stays 240 rows on, at 0x125800.
    manager.get(0x100000, 2, 320, 100);
    EXPECT_EQ(fb.height, 240u);
    EXPECT_EQ(fb.maxHeight, 240u);
    EXPECT_EQ(fb.addressEnd, 0x100000u + 640 * 240);
    EXPECT_EQ(fb.loadedHeight, 240u);

    // Only the frame's maximum is cleared here. The height itself survives until the next get,
    // which then sets it from its own request alone.
    manager.resetFrameCounters();
    EXPECT_EQ(fb.maxHeight, 0u);
    EXPECT_EQ(fb.height, 240u);
    manager.get(0x100000, 2, 320, 100);  // first get of the frame: may shrink
    EXPECT_EQ(fb.height, 100u);

    // A new width starts the record over: the height is 50 although this frame already reached
    // 100, and loadedHeight falls to 0 because rows loaded at the old width no longer fit the
    // layout.
    manager.get(0x100000, 2, 640, 50);
    EXPECT_TRUE(fb.widthChanged);
    EXPECT_EQ(std::tie(fb.height, fb.maxHeight, fb.loadedHeight), std::tuple(50u, 50u, 0u));
    // Size 3 takes 4 bytes a pixel, so a row of 640 is 2560 bytes and the end lies 20 rows on, not
    // 50.
    manager.get(0x100000, 3, 640, 20);
    EXPECT_TRUE(fb.sizChanged);
    EXPECT_EQ(fb.addressEnd, 0x100000u + 2560 * 20);
}

TEST(FramebufferManager, RecencyOverlapAndTimestamps) {
    FramebufferManager manager;
    EXPECT_EQ(manager.nextWriteTimestamp(), 1u);
    EXPECT_EQ(manager.nextWriteTimestamp(), 2u);
    Framebuffer& a = manager.get(0x100000, 2, 320, 240);  // [0x100000, 0x125800)
    Framebuffer& b = manager.get(0x120000, 2, 320, 240);
    a.timestamp = 5;
    b.timestamp = 7;
    // The range meets both records, as a runs to 0x125800 and b starts at 0x120000. The higher
    // timestamp decides, 7 over 5.
    EXPECT_EQ(manager.findMostRecent(0x110000, 0x121000), &b);
    EXPECT_EQ(manager.findMostRecent(0x0F0000, 0x100000), nullptr) << "touching the start is no overlap";
    // 0x125800 is a's exclusive end, so only b, which reaches 0x145800, overlaps.
    EXPECT_EQ(manager.findMostRecent(0x125800, 0x130000), &b);
    // The record passed first is left out of the marking even though it lies inside the range.
    manager.markOverlapped(&a, 0x100000, 0x200000);
    EXPECT_FALSE(a.overlapped);
    EXPECT_TRUE(b.overlapped);
    EXPECT_EQ(manager.find(0x100000), &a);
    // find matches start addresses only. An address inside a record gives null, so range questions
    // belong to findMostRecent.
    EXPECT_EQ(manager.find(0x100002), nullptr);
}

TEST(FramebufferManager, RDRAMCheckStaysInsideRDRAM) {
    std::vector<uint8_t> rdram(vuderu::kRdramSize, 0x5A);
    FramebufferManager manager;
    // A game-written width puts the drawn extent past the end of RDRAM.
    Framebuffer& edge = manager.get(vuderu::kRdramSize - 4096, 2, 640, 100);
    // The record claims 128000 bytes, but only 4096 remain before the end of RDRAM. Hashing and
    // storing must both stop there.
    edge.RAMBytes = 1280 * 100;
    edge.maxHeight = 100;
    // This record starts 64 bytes beyond RDRAM, so there is nothing to read and its hash is that
    // of zero bytes.
    Framebuffer& outside = manager.get(vuderu::kRdramSize + 64, 2, 320, 10);
    outside.RAMBytes = 640 * 10;

    std::vector<Framebuffer*> changed;
    manager.collectChangedRAM(rdram.data(), changed, true);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(edge.RAMHash, XXH3_64bits(rdram.data() + vuderu::kRdramSize - 4096, 4096));
    EXPECT_EQ(outside.RAMHash, XXH3_64bits(nullptr, 0));

    VE64::RDRAMSnapshots store;
    // The last argument becomes the pair index of the entries. A record wholly outside still gets
    // an entry, of size 0.
    manager.storeRAM(store, rdram.data(), 3);
    ASSERT_EQ(store.entries().size(), 2u);
    for (const auto& entry : store.entries()) {
        EXPECT_EQ(entry.pairIndex, 3u);
        EXPECT_EQ(entry.size, entry.address == edge.addressStart ? 4096u : 0u);
    }

    // The last byte of RDRAM belongs to edge's 4096 bytes. The first check stored the new hashes,
    // so only edge differs now, while the hash over zero bytes stays the same.
    rdram.back() = 1;
    manager.collectChangedRAM(rdram.data(), changed, true);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], &edge);
}

TEST(FramebufferManager, NeverDrawnRecordIsReportedAndDiscardedOnUpload) {
    std::vector<uint8_t> rdram(vuderu::kRdramSize);
    FramebufferManager manager;
    manager.get(0x200000, 2, 320, 240);  // RAMBytes 0, never hashed
    std::vector<Framebuffer*> changed;
    manager.collectChangedRAM(rdram.data(), changed, false);
    ASSERT_EQ(changed.size(), 1u);
    manager.hashDrawnRAM(rdram.data());
    EXPECT_EQ(changed[0]->RAMHash, 0u) << "hashDrawnRAM skips a record with no drawn bytes";
    std::vector<VE64::FramebufferOperation> uploads;
    std::vector<uint32_t> discards;
    // With no drawn bytes there is nothing to upload, so the record's address goes to the discard
    // list instead.
    manager.uploadRAM(changed, rdram.data(), true, uploads, discards);
    EXPECT_TRUE(uploads.empty());
    EXPECT_EQ(discards, std::vector<uint32_t>{0x200000});
    // An address without a record, here 0x300000, is ignored.
    manager.discard({0x200000, 0x300000});
    EXPECT_EQ(manager.size(), 0u);
}

TEST(FramebufferManager, TileCopiesAreHandedOutOncePerFrameAndRecycledBySize) {
    FramebufferManager manager;
    EXPECT_EQ(manager.allocateTileCopy(100, 50), 1u);
    EXPECT_EQ(manager.allocateTileCopy(100, 50), 2u) << "not twice in one frame";
    // Preparation gives copy 1 a texture of 128x64 and copy 2 one of 128x128.
    manager.findTileCopy(1)->textureWidth = 128;
    manager.findTileCopy(1)->textureHeight = 64;
    manager.findTileCopy(2)->textureWidth = 128;
    manager.findTileCopy(2)->textureHeight = 128;
    manager.reinterpretCache()[77] = 1;

    // Ending the frame raises the generation, which makes the copies available again, and empties
    // the reinterpretation cache.
    manager.endFrame();
    EXPECT_EQ(manager.generation(), 1u);
    EXPECT_TRUE(manager.reinterpretCache().empty());
    EXPECT_EQ(manager.allocateTileCopy(120, 40), 1u) << "same allocated size, free this frame";
    // A recycled copy takes the newly requested size and the current generation, and that keeps it
    // from being handed out again this frame.
    EXPECT_EQ(manager.findTileCopy(1)->width, 120u);
    EXPECT_EQ(manager.findTileCopy(1)->generation, 1u);
    EXPECT_EQ(manager.allocateTileCopy(120, 40), 3u) << "copy 2 is of another size: a new id";
    // 97x100 calls for the 128x128 texture that copy 2 holds, so id 2 comes back although id 3 was
    // given out before it.
    EXPECT_EQ(manager.allocateTileCopy(97, 100), 2u);
    EXPECT_EQ(manager.findTileCopy(9), nullptr);
    // A new copy starts neutral: scale 1 and a mask with all bits set, which changes no texel
    // coordinate.
    const VE64::TileCopy& fresh = *manager.findTileCopy(3);
    EXPECT_EQ(fresh.ulScaleS, 1u);
    EXPECT_EQ(fresh.texelMask[0], 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(fresh.scale, 1.0f);
    // Ids restart at 1 after a clear, so an id kept from before would name a different copy.
    manager.clearTileCopies();
    EXPECT_EQ(manager.allocateTileCopy(8, 8), 1u);
}

}  // namespace
