/*
 * Exercises the game's heap routines on a 64 KiB range of emulated memory, checking both their
 * return values and the bytes they leave behind. The chain runs between two 16-byte sentinels
 * whose addresses sit in two global words; a block's header follows its data and holds data
 * address, size, back link and next link, in that order. Fixed cases cover placement, alignment
 * and refusals. The last fixture then mixes allocators and frees at random, keeps its own list of
 * live blocks and walks the chain after each step.
 */
#include <random>
#include <vector>

#include "game/vram/core.h"
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

class GameHeap : public GameTest {
protected:
    static constexpr uint32_t kBase = 0x80200000, kSize = 0x10000;
    // The range starts as 0xAB so that bytes heap_init fails to clear show up. The word at
    // 0x80047940 is the alignment mask, 7 for 8-byte steps, and has to be in place before the
    // allocators run.
    void SetUp() override {
        mem().u32(0x80047940, 7);
        mem().fill(kBase, kSize, 0xAB);
        run(vram::heap_init, kBase, kSize);
    }
};

TEST_F(GameHeap, InitMakesTwoSentinelsOverAClearedRange) {
    EXPECT_EQ(mem().u32(0x80091BC8), kBase);
    EXPECT_EQ(mem().u32(0x80091BCC), kBase + kSize - 16);
    EXPECT_EQ(mem().u32(kBase + 0xC), kBase + kSize - 16);
    EXPECT_EQ(mem().u32(kBase + kSize - 16 + 0x8), kBase);
    EXPECT_EQ(mem().u8(kBase + 0x100), 0);
}

// A one-byte request is rounded up to 8 and gains a 16-byte header, hence block size 24 with the
// header at a + 8. Sizes count as signed, so -5 is refused like 0.
TEST_F(GameHeap, FirstFitFromTheLowEndWithTheHeaderBehindTheData) {
    const uint32_t a = run(vram::heap_alloc, 1);
    EXPECT_EQ(a, (kBase + 16 + 7) & ~7u);
    EXPECT_EQ(mem().u32(a + 8), a);       // header 8 bytes later: data address
    EXPECT_EQ(mem().u32(a + 8 + 4), 24u);  // block size
    EXPECT_EQ(run(vram::heap_alloc, 0), 0u);
    EXPECT_EQ(run(vram::heap_alloc, static_cast<uint32_t>(-5)), 0u);
    const uint32_t b = run(vram::heap_alloc, 100);
    const uint32_t c = run(vram::heap_alloc, 100);
    // heap_free answers 0 on success and hands back its argument when it refuses. The freed gap
    // between a and c is the lowest that fits, so the next equal request gets b again.
    EXPECT_EQ(run(vram::heap_free, b), 0u);
    EXPECT_EQ(mem().u32(b + 100), 0u);  // cleared, header included
    EXPECT_EQ(run(vram::heap_free, b), b);
    EXPECT_EQ(run(vram::heap_alloc, 100), b);
    EXPECT_GT(c, b);
    EXPECT_EQ(run(vram::heap_free, kBase), kBase);  // the head sentinel is never freed
}

TEST_F(GameHeap, HighEndBlocksStackDownwards) {
    const uint32_t a = run(vram::heap_alloc_top, 40);
    const uint32_t b = run(vram::heap_alloc_top, 40);
    // 40 data bytes and a 16-byte header make 56, so the first block ends right where the tail
    // sentinel begins.
    EXPECT_EQ(a, kBase + kSize - 16 - 56);
    EXPECT_EQ(b, a - 56);
    EXPECT_EQ(run(vram::heap_alloc_top, kSize), 0u);
}

// The mask must read 7 again on the failing path too; a page mask left behind would align later
// requests to 4096.
TEST_F(GameHeap, PageAlignedRequestsPutTheMaskBack) {
    const uint32_t a = run(0x8001F334, 10);
    EXPECT_EQ(a % 4096, 0u);
    EXPECT_EQ(mem().u32(0x80047940), 7u);
    EXPECT_EQ(run(0x8001F334, kSize * 2), 0u);
    EXPECT_EQ(mem().u32(0x80047940), 7u);
}

// The small block takes kBase + 16 to kBase + 48. Rounding the start of the space before it up to
// a page gives kBase + 0x1000, already beyond that block, so the search has to move on and link
// the new block after it.
TEST_F(GameHeap, AlignmentPastTheNextBlockIsNoGap) {
    const uint32_t small = run(vram::heap_alloc, 16);  // right above the head sentinel
    EXPECT_EQ(run(0x8001F334, 10), kBase + 0x1000);
    EXPECT_EQ(mem().u32(kBase + 0xC), small + 16);  // the head still links to the small block's header
}

TEST_F(GameHeap, ClearingVariantsClearOnlyWhatTheyHandOut) {
    const uint32_t a = run(vram::heap_alloc, 32);
    run(vram::heap_free, a);
    // The free has already cleared these bytes, so they are dirtied again; a zero at a + 31 then
    // has to come from the allocator.
    mem().fill(a, 32, 0x5A);
    EXPECT_EQ(run(0x8001F430, 32), a);
    EXPECT_EQ(mem().u8(a + 31), 0);
    auto& clear = fake(vram::mem_clear);
    EXPECT_EQ(run(0x8001F430, kSize * 2), 0u);
    EXPECT_EQ(clear.count(), 0u);
}

// A free that meets a wrong back link repairs it and refuses, so b stays allocated and the second
// call succeeds.
TEST_F(GameHeap, BrokenBackLinkIsMendedAndTheFreeRefused) {
    const uint32_t a = run(vram::heap_alloc, 16);
    const uint32_t b = run(vram::heap_alloc, 16);
    const uint32_t header_a = a + 32 - 16, header_b = b + 32 - 16;  // 16 bytes take 32-byte blocks
    mem().u32(header_b + 8, 0x80300000);  // b's back link points elsewhere
    EXPECT_EQ(run(vram::heap_free, b), b);
    EXPECT_EQ(mem().u32(header_b + 8), header_a);
    EXPECT_EQ(run(vram::heap_free, b), 0u);
}

TEST_F(GameHeap, NoHeapAnswersZeroAndRefuses) {
    mem().u32(0x80091BC8, 0).u32(0x80091BCC, 0);
    EXPECT_EQ(run(vram::heap_alloc, 8), 0u);
    EXPECT_EQ(run(vram::heap_free, 0x80200100), 0x80200100u);
}

}  // namespace

namespace {

// Random sequences of requests from both ends, page-aligned and clearing ones,
// and frees (valid, repeated and stray), each followed by a walk of the chain.
class HeapSequence : public GameHeap {
protected:
    struct Live {
        uint32_t data, size;  // size: the caller's request
        uint8_t pattern;
    };
    std::vector<Live> live_;

    // Chain ascending with consistent links, no block overlapping another,
    // every free byte between blocks zero, every live block's data intact.
    void check_chain() {
        const uint32_t head = mem().u32(0x80091BC8), tail = mem().u32(0x80091BCC);
        uint32_t cur = head, blocks = 0;
        while (cur != tail) {
            const uint32_t next = mem().u32(cur + 0xC);
            ASSERT_NE(next, 0u);
            ASSERT_GT(next, cur);
            ASSERT_EQ(mem().u32(next + 0x8), cur);
            // The walk also arrives at the tail, so the tail's own data address and size must fit
            // together like a block's.
            const uint32_t data = mem().u32(next), size = mem().u32(next + 4);
            ASSERT_EQ(data + size - 16, next) << "header at the end of its block";
            ASSERT_GE(data, cur + 16) << "blocks overlap";
            for (uint32_t a = cur + 16; a < data; ++a) ASSERT_EQ(mem().u8(a), 0) << std::hex << a;
            cur = next;
            ++blocks;
        }
        ASSERT_EQ(mem().u32(tail + 0xC), 0u);
        // The count includes the arrival at the tail: three live blocks give four steps.
        ASSERT_EQ(blocks, live_.size() + 1);
        for (const Live& l : live_)
            for (uint32_t i = 0; i < l.size; ++i) ASSERT_EQ(mem().u8(l.data + i), l.pattern);
    }
};

TEST_F(HeapSequence, RandomRequestsAndFreesKeepTheChainSound) {
    std::mt19937 rng(1234);
    // Positions 2 and 3 are the page-aligned entries; the check below picks them by index, so keep
    // the order.
    const uint32_t kAllocators[] = {vram::heap_alloc, vram::heap_alloc_top, 0x8001F334, 0x8001F400,
                                    0x8001F430, 0x8001F464};
    unsigned refused = 0, aligned = 0;
    for (int step = 0; step < 3000; ++step) {
        const unsigned op = rng() % 8;
        if (op < 5 || live_.empty()) {
            const uint32_t which = rng() % 6;
            const uint32_t n = 1 + rng() % (rng() % 4 == 0 ? 8000 : 300);
            const uint32_t a = run(kAllocators[which], n);
            EXPECT_EQ(mem().u32(0x80047940), 7u);
            if (a == 0) {
                ++refused;
            } else {
                if (which == 2 || which == 3) {
                    EXPECT_EQ(a % 4096, 0u);
                    ++aligned;
                }
                EXPECT_EQ(a % 8, 0u);
                // This holds for plain heap_alloc too, because the range is cleared at init and
                // blocks are cleared when freed.
                for (uint32_t i = 0; i < n; ++i) ASSERT_EQ(mem().u8(a + i), 0) << "fresh blocks are zero";
                // Patterns run from 1 to 255, never 0, so a live block cleared by mistake can't
                // pass check_chain.
                const uint8_t pattern = static_cast<uint8_t>(1 + rng() % 255);
                mem().fill(a, n, pattern);
                live_.push_back({a, n, pattern});
            }
        } else if (op < 7) {
            const std::size_t i = rng() % live_.size();
            const Live l = live_[i];
            live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(i));
            ASSERT_EQ(run(vram::heap_free, l.data), 0u);
            ASSERT_EQ(run(vram::heap_free, l.data), l.data) << "a second free is refused";
        } else {
            const uint32_t stray = kBase + 8 * (rng() % (kSize / 8));
            bool is_block = false;
            // Only the data address of a live block may be freed; sentinels, headers and block
            // interiors must be refused.
            for (const Live& l : live_) is_block |= l.data == stray;
            if (!is_block) {
                ASSERT_EQ(run(vram::heap_free, stray), stray);
            }
        }
        check_chain();
        // A failed ASSERT in check_chain only leaves that helper, so the loop has to stop itself.
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(refused, 0u);
    EXPECT_GT(aligned, 0u);
}

}  // namespace
