/*
 * Runs the game's heap routines on a 64 KB range of emulated RDRAM and checks the returned
 * addresses and the words left in memory. Blocks form a doubly linked list between two sentinels,
 * each block's data followed by a 16-byte header: data address, size, back link, forward link.
 * Allocation gives 0 on failure; freeing gives 0 on success and the passed address when refused.
 */
#include "game/core/core_vram.h"
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

class Heap : public GameTest {
protected:
    static constexpr uint32_t kBase = 0x80200000, kSize = 0x10000;
    void SetUp() override {
        // The alignment mask must be in place before any request. The 0xAB fill makes the clearing
        // done by init visible.
        mem().u32(0x80047940, 7);
        mem().fill(kBase, kSize, 0xAB);
        run(vram::heap_init, kBase, kSize);
    }
};

TEST_F(Heap, InitMakesTwoSentinelsOverAClearedRange) {
    EXPECT_EQ(mem().u32(0x80091BC8), kBase);
    EXPECT_EQ(mem().u32(0x80091BCC), kBase + kSize - 16);
    EXPECT_EQ(mem().u32(kBase + 0xC), kBase + kSize - 16);
    EXPECT_EQ(mem().u32(kBase + kSize - 16 + 0x8), kBase);
    EXPECT_EQ(mem().u8(kBase + 0x100), 0);
}

TEST_F(Heap, FirstFitFromTheLowEndWithTheHeaderBehindTheData) {
    const uint32_t a = run(vram::heap_alloc, 1);
    EXPECT_EQ(a, (kBase + 16 + 7) & ~7u);
    EXPECT_EQ(mem().u32(a + 8), a);       // header 8 bytes later: data address
    EXPECT_EQ(mem().u32(a + 8 + 4), 24u);  // block size
    EXPECT_EQ(run(vram::heap_alloc, 0), 0u);
    EXPECT_EQ(run(vram::heap_alloc, static_cast<uint32_t>(-5)), 0u);
    const uint32_t b = run(vram::heap_alloc, 100);
    const uint32_t c = run(vram::heap_alloc, 100);
    EXPECT_EQ(run(vram::heap_free, b), 0u);
    EXPECT_EQ(mem().u32(b + 100), 0u);  // cleared, header included
    EXPECT_EQ(run(vram::heap_free, b), b);
    EXPECT_EQ(run(vram::heap_alloc, 100), b);
    EXPECT_GT(c, b);
    EXPECT_EQ(run(vram::heap_free, kBase), kBase);  // the head sentinel is never freed
}

TEST_F(Heap, HighEndBlocksStackDownwards) {
    // 40 bytes plus the 16-byte header make a block of 56.
    const uint32_t a = run(vram::heap_alloc_top, 40);
    const uint32_t b = run(vram::heap_alloc_top, 40);
    EXPECT_EQ(a, kBase + kSize - 16 - 56);
    EXPECT_EQ(b, a - 56);
    EXPECT_EQ(run(vram::heap_alloc_top, kSize), 0u);
}

TEST_F(Heap, PageAlignedRequestsPutTheMaskBack) {
    const uint32_t a = run(0x8001F334, 10);
    EXPECT_EQ(a % 4096, 0u);
    // The page request works with a mask of its own, so 7 must return after success and failure
    // alike, or later blocks would be page-aligned too.
    EXPECT_EQ(mem().u32(0x80047940), 7u);
    EXPECT_EQ(run(0x8001F334, kSize * 2), 0u);
    EXPECT_EQ(mem().u32(0x80047940), 7u);
}

TEST_F(Heap, AlignmentPastTheNextBlockIsNoGap) {
    // Rounding kBase + 16 up to a page gives kBase + 0x1000, past this block at kBase + 0x10. The
    // gap's length is then negative, and would look huge if taken as unsigned.
    const uint32_t small = run(vram::heap_alloc, 16);  // right above the head sentinel
    EXPECT_EQ(run(0x8001F334, 10), kBase + 0x1000);
    EXPECT_EQ(mem().u32(kBase + 0xC), small + 16);  // the head still links to the small block's header
}

TEST_F(Heap, ClearingVariantsClearOnlyWhatTheyHandOut) {
    const uint32_t a = run(vram::heap_alloc, 32);
    run(vram::heap_free, a);
    // The free has already cleared the block, so it is dirtied again to show that the allocation
    // clears it.
    mem().fill(a, 32, 0x5A);
    EXPECT_EQ(run(0x8001F430, 32), a);
    EXPECT_EQ(mem().u8(a + 31), 0);
    auto& clear = fake(vram::mem_clear);
    EXPECT_EQ(run(0x8001F430, kSize * 2), 0u);
    EXPECT_EQ(clear.count(), 0u);
}

TEST_F(Heap, BrokenBackLinkIsMendedAndTheFreeRefused) {
    const uint32_t a = run(vram::heap_alloc, 16);
    const uint32_t b = run(vram::heap_alloc, 16);
    const uint32_t header_a = a + 32 - 16, header_b = b + 32 - 16;  // 16 bytes take 32-byte blocks
    mem().u32(header_b + 8, 0x80300000);  // b's back link points elsewhere
    EXPECT_EQ(run(vram::heap_free, b), b);
    EXPECT_EQ(mem().u32(header_b + 8), header_a);
    EXPECT_EQ(run(vram::heap_free, b), 0u);
}

TEST_F(Heap, NoHeapAnswersZeroAndRefuses) {
    mem().u32(0x80091BC8, 0).u32(0x80091BCC, 0);
    EXPECT_EQ(run(vram::heap_alloc, 8), 0u);
    EXPECT_EQ(run(vram::heap_free, 0x80200100), 0x80200100u);
}

}  // namespace
