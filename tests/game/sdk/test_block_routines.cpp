/*
 * Runs the block clear, copy and compare routines on a small patch of emulated memory and checks
 * the bytes inside and around each range. The patch is first filled with 0xEE, so a byte written
 * outside the range stands out. Counts of zero and negative counts are covered as well, and these
 * must leave memory alone or compare as equal.
 */
#include "game/vram/sdk.h"
#include "tests/game/game_fixture.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

class BlockRoutines : public GameTest {
protected:
    static constexpr uint32_t kBase = 0x80100000;
    // The fill runs from 0x40 bytes below kBase to 0xBF above it, giving guard bytes on both
    // sides.
    void SetUp() override { mem().fill(kBase - 0x40, 0x100, 0xEE); }
};

TEST_F(BlockRoutines, ZeroClearsExactlyTheRange) {
    struct Case {
        uint32_t offset, count;
    } cases[] = {{1, 11}, {1, 45}, {0, 32}, {3, 70}, {5, 0}};
    for (const auto& c : cases) {
        // Refills the patch, because the zeros of the previous case would hide a byte that this
        // one failed to clear.
        SetUp();
        run(vram::block_zero, kBase + c.offset, c.count);
        for (uint32_t i = 0; i < 0x80; ++i) {
            const bool inside = i >= c.offset && i < c.offset + c.count;
            ASSERT_EQ(mem().u8(kBase + i), inside ? 0 : 0xEE) << "offset " << c.offset << " count " << c.count
                                                             << " byte " << i;
        }
        EXPECT_EQ(mem().u8(kBase - 1), 0xEE);
    }
    run(vram::block_zero, kBase, static_cast<uint32_t>(-4));
    EXPECT_EQ(mem().u8(kBase), 0xEE);
}

TEST_F(BlockRoutines, CopyMovesOverlappingRangesBothWays) {
    std::vector<uint8_t> data(16);
    for (int i = 0; i < 16; ++i) data[i] = static_cast<uint8_t>(i + 1);
    mem().bytes(kBase + 4, data);
    EXPECT_EQ(run(vram::block_copy, kBase + 4, kBase + 8, 16), kBase + 8);  // up by 4
    EXPECT_EQ(mem().bytes(kBase + 8, 16), data);
    // The upward copy overwrote the source from its fifth byte on, so the data is planted again.
    mem().bytes(kBase + 4, data);
    run(vram::block_copy, kBase + 4, kBase, 16);  // down by 4
    EXPECT_EQ(mem().bytes(kBase, 16), data);
    EXPECT_EQ(run(vram::block_copy, kBase, kBase + 0x40, 0), kBase + 0x40);
    EXPECT_EQ(run(vram::block_copy, kBase + 1, kBase + 0x41, 3), kBase + 0x41);
    EXPECT_EQ(mem().bytes(kBase + 0x41, 3), mem().bytes(kBase + 1, 3));
    EXPECT_EQ(mem().u8(kBase + 0x44), 0xEE);
}

TEST_F(BlockRoutines, CompareAnswersOnlyZeroOrOne) {
    mem().fill(kBase, 32, 5).fill(kBase + 0x40, 32, 5);
    EXPECT_EQ(run(vram::block_compare, kBase, kBase + 0x40, 32), 0u);
    // Only the last of 32 bytes differs, so length 32 answers 1 and length 31 answers 0.
    mem().u8(kBase + 0x40 + 31, 9);
    EXPECT_EQ(run(vram::block_compare, kBase, kBase + 0x40, 32), 1u);
    EXPECT_EQ(run(vram::block_compare, kBase, kBase + 0x40, 31), 0u);
    EXPECT_EQ(run(vram::block_compare, kBase, kBase + 0x40, 0), 0u);
    // The first bytes already differ, 5 against 0xEE, so an answer of 0 means a negative length
    // compares nothing.
    EXPECT_EQ(run(vram::block_compare, kBase, kBase + 0x80, static_cast<uint32_t>(-1)), 0u);
}

}  // namespace
