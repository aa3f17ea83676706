// The framebuffer record's own arithmetic and bookkeeping, the RDRAM snapshots of
// a workload and the word swap between RDRAM and GPU byte order.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "renderer/frame/framebuffer.h"
#include "renderer/frame/framebuffer_region.h"
#include "renderer/frame/framebuffer_transfer.h"
#include "renderer/frame/rdram_snapshots.h"

namespace {

using VE64::Framebuffer;

// Each size code doubles the row: 320 pixels take 160 bytes at code 0, half a byte per pixel, and
// 1280 at code 3. imageBytes must agree with imageRowBytes, so two rows cost exactly twice one.
TEST(Framebuffer, RowBytesOverlapsAndPendingChanges) {
    Framebuffer fb;
    const uint32_t rowBytes[] = {160, 320, 640, 1280};
    for (uint8_t siz = 0; siz < 4; ++siz) {
        fb.siz = siz;
        EXPECT_EQ(fb.imageRowBytes(320), rowBytes[siz]) << int(siz);
        EXPECT_EQ(VE64::FramebufferTransfer::imageBytes(320, 2, siz), 2 * rowBytes[siz]);
    }
    // 320 * 240 is 76800 pixels, so two bytes each give 153600 and half a byte each gives 38400.
    EXPECT_EQ(VE64::FramebufferTransfer::imageBytes(320, 240, 2), 153600u);
    EXPECT_EQ(VE64::FramebufferTransfer::imageBytes(320, 240, 0), 38400u);
    EXPECT_EQ(VE64::FramebufferTransfer::viewFormat(2), rhi::RenderFormat::R16_UINT);
    // Codes past 3 have no format and must yield UNKNOWN.
    EXPECT_EQ(VE64::FramebufferTransfer::viewFormat(4), rhi::RenderFormat::UNKNOWN);

    // The end address is exclusive: 0x1FFF is the last byte inside, so a range starting at 0x2000
    // misses.
    fb.addressStart = 0x1000;
    fb.addressEnd = 0x2000;
    EXPECT_FALSE(fb.overlaps(0x2000, 0x3000)) << "touching is not overlapping";
    EXPECT_FALSE(fb.overlaps(0x0800, 0x1000));
    EXPECT_TRUE(fb.overlaps(0x1FFF, 0x3000));

    EXPECT_FALSE(fb.hasOtherChange(Framebuffer::kChangeColor));
    // A pending change counts as "other" only when its type differs from the one asked about.
    fb.drawnType = Framebuffer::kChangeColor;
    fb.drawnRect = VE64::FixedRect(0, 0, 40, 40);
    EXPECT_FALSE(fb.hasOtherChange(Framebuffer::kChangeColor));
    fb.drawnType = Framebuffer::kChangeDepth;
    EXPECT_TRUE(fb.hasOtherChange(Framebuffer::kChangeColor));
    fb.clearChanges();
    EXPECT_EQ(fb.drawnType, 0u);
    EXPECT_TRUE(fb.drawnRect.isEmpty());
}

TEST(Framebuffer, BestDitherPatternIsTheMostUsedAndTheLowestOnTies) {
    struct Case {
        uint32_t counts[4];
        uint32_t best;
    };
    // In the first case patterns 1 and 2 tie at 7 and the lower index wins. With no counts at all
    // the answer is 0.
    for (const Case& c : {Case{{5, 7, 7, 1}, 1}, Case{{0, 0, 0, 0}, 0}, Case{{0, 0, 0, 2}, 3}, Case{{9, 1, 1, 1}, 0}}) {
        Framebuffer fb;
        fb.addDrawCounters(c.counts);
        EXPECT_EQ(fb.bestDitherPattern(), c.best);
        EXPECT_EQ(VE64::counterIndex(fb), c.best);
    }
}

TEST(RDRAMSnapshots, FindGivesTheLatestCopyAtOrBeforeThePair) {
    VE64::RDRAMSnapshots snapshots;
    // Different fill values and lengths let the checks below tell which copy was found.
    const std::vector<uint8_t> first(100, 1), second(300, 2), other(8, 3);
    snapshots.add(1, 0x1000, first.data(), 100);
    snapshots.add(1, 0x5000, other.data(), 8);
    snapshots.add(3, 0x1000, second.data(), 300);
    EXPECT_EQ(snapshots.find(0, 0x1000), nullptr);
    // Pair 2 stored nothing itself, so it falls back to the copy from pair 1.
    for (uint32_t pair : {1u, 2u}) {
        const auto* entry = snapshots.find(pair, 0x1000);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->size, 100u);
        EXPECT_EQ(snapshots.data(*entry)[99], 1);
    }
    for (uint32_t pair : {3u, 9u}) {
        const auto* entry = snapshots.find(pair, 0x1000);
        ASSERT_NE(entry, nullptr);
        // Copies are packed in the order added: 100 + 8 bytes precede this one, and its 300 bring
        // the total to 408.
        EXPECT_EQ(entry->offset, 108u);
        EXPECT_EQ(snapshots.data(*entry)[0], 2);
        EXPECT_EQ(snapshots.data(*entry)[299], 2);
    }
    EXPECT_EQ(snapshots.find(9, 0x1004), nullptr) << "only start addresses match";
    EXPECT_EQ(snapshots.usedBytes(), 408u);
    snapshots.reset();
    EXPECT_TRUE(snapshots.empty());
    EXPECT_EQ(snapshots.find(9, 0x1000), nullptr);
    // After a reset, offsets restart at 0 and a lower pair number than before is accepted again.
    snapshots.add(0, 0x1000, other.data(), 8);
    EXPECT_EQ(snapshots.find(0, 0x1000)->offset, 0u);
}

TEST(Framebuffer, WordSwapMatchesAByteReversalOfEveryWord) {
    std::mt19937 random(4);
    // Zero words must write nothing, and 7, 8 and 9 would expose a mistake at the edge of an
    // eight-word block.
    for (size_t words : {0u, 1u, 7u, 8u, 9u, 61u, 1024u}) {
        // The extra last word is a guard that reveals a write past the end.
        std::vector<uint32_t> source(words + 1), swapped(words + 1, 0xDEADBEEF);
        for (uint32_t& w : source) w = random();
        VE64::swapWords(swapped.data(), source.data(), words);
        for (size_t i = 0; i < words; ++i) ASSERT_EQ(swapped[i], __builtin_bswap32(source[i])) << words << ":" << i;
        EXPECT_EQ(swapped[words], 0xDEADBEEFu) << "nothing past the words";
        VE64::swapWords(source.data(), source.data(), words);  // in place
        for (size_t i = 0; i < words; ++i) ASSERT_EQ(source[i], swapped[i]);
    }
}

TEST(Framebuffer, TileCopyKeysHashTheRegionWithoutItsCounter) {
    VE64::FramebufferRegion a{0x1000, 2, 0, 4, 2, 12, 6, 8, 0}, b = a;
    b.counterIndex = 3;
    EXPECT_EQ(VE64::regionKeyHash(a), VE64::regionKeyHash(b));
    // The counters still differ here, but the hash ignores them, so only top can change the
    // result.
    b.top = 3;
    EXPECT_NE(VE64::regionKeyHash(a), VE64::regionKeyHash(b));
    EXPECT_FALSE(VE64::FramebufferRegion{}.isValid());
    EXPECT_TRUE(a.isValid());
}

}  // namespace
