// Placement inside one memory block: best fit with coalescing, and linear mode,
// checked against a reference set of intervals.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "renderer/rhi/free_list.h"

namespace rhitest {
namespace {

using rhi::FreeList;

TEST(FreeList, BestFitTakesTheSmallestRangeThatHolds) {
    FreeList list(1000);
    const uint64_t a = list.allocate(100, 1);
    const uint64_t b = list.allocate(50, 1);
    const uint64_t c = list.allocate(200, 1);
    const uint64_t d = list.allocate(60, 1);
    ASSERT_EQ(a, 0u);
    ASSERT_EQ(b, 100u);
    ASSERT_EQ(c, 150u);
    ASSERT_EQ(d, 350u);
    list.free(a, 100);  // hole of 100 at 0
    list.free(c, 200);  // hole of 200 at 150
    // 80 bytes fit both holes; the 100-byte one is the better fit.
    EXPECT_EQ(list.allocate(80, 1), 0u);
    // 150 bytes only fit the 200-byte hole.
    EXPECT_EQ(list.allocate(150, 1), 150u);
}

TEST(FreeList, AlignmentPaddingStaysFree) {
    FreeList list(4096);
    ASSERT_EQ(list.allocate(3, 1), 0u);
    const uint64_t aligned = list.allocate(100, 256);
    EXPECT_EQ(aligned, 256u);
    // The padding between 3 and 256 can still be used.
    EXPECT_EQ(list.allocate(200, 4), 4u);
}

TEST(FreeList, FreeingMergesWithBothNeighbours) {
    FreeList list(300);
    const uint64_t a = list.allocate(100, 1);
    const uint64_t b = list.allocate(100, 1);
    const uint64_t c = list.allocate(100, 1);
    EXPECT_EQ(list.allocate(1, 1), FreeList::NoSpace);
    list.free(a, 100);
    list.free(c, 100);
    EXPECT_EQ(list.freeRanges().size(), 2u);
    list.free(b, 100);
    ASSERT_EQ(list.freeRanges().size(), 1u);
    EXPECT_EQ(list.freeRanges()[0], std::make_pair(uint64_t(0), uint64_t(300)));
    EXPECT_EQ(list.allocate(300, 1), 0u);
}

TEST(FreeList, RefusesWhatDoesNotFit) {
    FreeList list(128);
    EXPECT_EQ(list.allocate(129, 1), FreeList::NoSpace);
    ASSERT_EQ(list.allocate(100, 1), 0u);
    EXPECT_EQ(list.allocate(16, 64), FreeList::NoSpace);
    EXPECT_EQ(list.allocate(28, 1), 100u);
}

// Random allocations and frees; after every step the live ranges must not overlap,
// must be aligned, and the free ranges must be exactly the gaps, merged.
TEST(FreeList, RandomSequencesAgreeWithAReferenceIntervalSet) {
    for (uint32_t seed = 1; seed <= 8; seed++) {
        std::mt19937 random(seed);
        constexpr uint64_t blockSize = 1 << 16;
        FreeList list(blockSize);
        std::map<uint64_t, uint64_t> live;  // offset -> size
        for (int step = 0; step < 3000; step++) {
            const bool allocate = live.empty() || random() % 100 < 55;
            if (allocate) {
                const uint64_t size = 1 + random() % 2000;
                const uint64_t alignment = uint64_t(1) << (random() % 9);
                const uint64_t offset = list.allocate(size, alignment);
                if (offset == FreeList::NoSpace) {
                    continue;
                }
                ASSERT_EQ(offset % alignment, 0u);
                ASSERT_LE(offset + size, blockSize);
                auto next = live.lower_bound(offset);
                if (next != live.end()) {
                    ASSERT_LE(offset + size, next->first) << "overlaps the next range";
                }
                if (next != live.begin()) {
                    auto prev = std::prev(next);
                    ASSERT_LE(prev->first + prev->second, offset) << "overlaps the previous range";
                }
                live.emplace(offset, size);
            } else {
                auto it = live.begin();
                std::advance(it, random() % live.size());
                list.free(it->first, it->second);
                live.erase(it);
            }
            // Free ranges are the exact gaps between live ranges, never adjacent.
            std::vector<std::pair<uint64_t, uint64_t>> gaps;
            uint64_t cursor = 0;
            for (const auto& [offset, size] : live) {
                if (offset > cursor) {
                    gaps.emplace_back(cursor, offset - cursor);
                }
                cursor = offset + size;
            }
            if (cursor < blockSize) {
                gaps.emplace_back(cursor, blockSize - cursor);
            }
            ASSERT_EQ(list.freeRanges(), gaps) << "seed " << seed << " step " << step;
            ASSERT_EQ(list.allocationCount(), live.size());
        }
        for (const auto& [offset, size] : live) {
            list.free(offset, size);
        }
        EXPECT_TRUE(list.isEmpty());
        EXPECT_EQ(list.freeRanges().size(), 1u);
    }
}

TEST(FreeList, LinearModeStacksAndResetsWhenEmpty) {
    FreeList list(1024, true);
    const uint64_t a = list.allocate(100, 1);
    const uint64_t b = list.allocate(10, 64);
    const uint64_t c = list.allocate(10, 1);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 128u);
    EXPECT_EQ(c, 138u);
    // Freeing the top gives its space back; freeing below the top does not.
    list.free(c, 10);
    EXPECT_EQ(list.allocate(10, 1), 138u);
    list.free(a, 100);
    EXPECT_EQ(list.freeRanges()[0].first, 148u);
    EXPECT_EQ(list.allocate(900, 1), FreeList::NoSpace);
    list.free(b, 10);
    list.free(138, 10);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.allocate(1024, 1), 0u);
}

}  // namespace
}  // namespace rhitest
