// The versus set-up: the stat change of a level offset, the level adjustment
// of a side record, the command menu's two look-ups, and the adjustment as the
// host's loading state reaches it in a two-controller scene.
#include "game/encounter/encounter_callees.h"
#include "game/vram/encounter.h"
#include "game/code_files.h"
#include "runtime/overlays.h"
#include "tests/game/encounter_extras/extras_fixture.h"

namespace versus_setup_test {

namespace ev = game::encounter::vram;
using gametest::ex::command_code_to_cell;
using gametest::ex::func_80244174_110DED4;
using gametest::ex::func_80244410_110E170;
using gametest::ex::menu_position_to_move;

// Runs the level-offset routines and the two menu look-ups on planted memory and compares them
// with sums worked out here. VersusSetup fills the six increment tables with values that differ by
// stat and level and clears both sides' set-up records, so a read from the wrong table, level byte
// or side shows in the total. The stat change is called directly first; LevelAdjustment then adds
// a known opponent record and runs the whole adjustment, which goes on to the stats set-up
// routine, a recording fake except in the threshold test. The look-ups are checked by plain
// argument and result tables.
constexpr uint32_t kSetup[2] = {0x8017DC40, 0x8017DCDE};
// The offsets are one signed byte for each side: the player's at kOffsets, the opponent's at
// kOffsets + 1.
constexpr uint32_t kOffsets = 0x8017DD8A, kCapSelector = 0x801BBC0D, kTables = 0x80388410;
constexpr uint32_t kTableOf[6] = {1782, 2178, 198, 594, 1386, 990};
// Indexed by the same stat number as kTableOf, so the two must be reordered together. Neither is
// in address order: stat 4 has its level at 0x55 and stat 5 at 0x54.
constexpr uint32_t kLevelByte[6] = {0x04, 0x0A, 0x52, 0x53, 0x55, 0x54};

class VersusSetup : public gametest::ExtrasTest {
protected:
    VersusSetup() {
        // Stat k's increment at level n: 100 k + n + 1 (k 0 and 1 a little over 0x100).
        for (uint32_t k = 0; k < 6; ++k)
            for (uint32_t n = 0; n < 100; ++n) mem().u16(kTables + kTableOf[k] + 2 * n, static_cast<uint16_t>(100 * k + n + 1));
        // 158 is 0x9E, the distance between the two records, so they lie back to back and each
        // fill ends where the next record begins.
        for (uint32_t s = 0; s < 2; ++s) mem().fill(kSetup[s], 158, 0);
    }
    // The offset is sign-extended to a full argument word, so -1 goes in as 0xFFFFFFFF; the result
    // is read back as a signed halfword.
    int16_t change(uint32_t k, uint32_t side, int8_t b) {
        return static_cast<int16_t>(run(func_80244174_110DED4, k, side, static_cast<uint32_t>(static_cast<int32_t>(b))));
    }
    static int inc(uint32_t k, int n) { return 100 * static_cast<int>(k) + n + 1; }
};

// Going up from level n adds entry n, and going down from n takes away entry n - 1, so a step up
// and a step down cancel.
TEST_F(VersusSetup, StatChangeStopsAtTheCapAndAtLevelZero) {
    struct Case {
        uint8_t cap_selector;
        uint8_t level;
        int8_t offset;
        int want;  // for stat 2 of the opponent
    };
    // From level 5 an offset of 3 gives 206 + 207 + 208 = 621, and -1 gives -205. From 77 with cap
    // 79 two of the three steps count, 278 + 279 = 557. Selector 7 behaves like 2 here: from 98
    // one step is left before 99.
    const Case cases[] = {
        {0, 5, 0, 0},
        {0, 5, 1, inc(2, 5)},
        {0, 5, 3, inc(2, 5) + inc(2, 6) + inc(2, 7)},
        {0, 5, -1, -inc(2, 4)},
        {0, 5, -3, -(inc(2, 4) + inc(2, 3) + inc(2, 2))},
        {0, 2, -3, -(inc(2, 1) + inc(2, 0))},  // stops at level 0
        {0, 0, -2, 0},
        {0, 77, 3, inc(2, 77) + inc(2, 78)},  // cap 79
        {0, 79, 1, 0},
        {1, 87, 3, inc(2, 87) + inc(2, 88)},  // cap 89
        {2, 97, 3, inc(2, 97) + inc(2, 98)},  // cap 99
        {7, 98, 2, inc(2, 98)},
    };
    for (const Case& c : cases) {
        mem().u8(kCapSelector, c.cap_selector).u8(kSetup[1] + 0x52, c.level);
        EXPECT_EQ(change(2, 1, c.offset), c.want) << int(c.level) << " " << int(c.offset);
    }
}

TEST_F(VersusSetup, EachStatReadsItsOwnLevelTableAndSide) {
    // All twelve levels are planted before the first call, and each differs. Stat 3 must give 314
    // for the player (level 13) and 344 for the opponent (level 43), so a neighbouring level byte
    // would be noticed.
    for (uint32_t k = 0; k < 6; ++k) {
        mem().u8(kSetup[0] + kLevelByte[k], static_cast<uint8_t>(10 + k)).u8(kSetup[1] + kLevelByte[k], static_cast<uint8_t>(40 + k));
    }
    for (uint32_t k = 0; k < 6; ++k) {
        EXPECT_EQ(change(k, 0, 1), inc(k, 10 + static_cast<int>(k))) << k;
        EXPECT_EQ(change(k, 1, 1), inc(k, 40 + static_cast<int>(k))) << k;
    }
    EXPECT_EQ(change(6, 0, 1), 0);  // no such stat
}

// A side record with known values: its fields after the adjustment by offset b.
class LevelAdjustment : public VersusSetup {
protected:
    // +0x00 starts at 900, away from +0x02 at 500, to show that it is overwritten with the
    // adjusted +0x02 and not adjusted itself. +0x58 and +0x5A start at 7 and 8 for the same
    // reason: they must end as copies of +0x4E and +0x50.
    LevelAdjustment() {
        for (uint32_t k = 0; k < 6; ++k) mem().u8(kSetup[1] + kLevelByte[k], 20);
        mem().u16(kOpponentSide + 0x00, 900).u16(kOpponentSide + 0x02, 500);
        mem().u16(kOpponentSide + 0x4E, 1000).u16(kOpponentSide + 0x50, 2000).u16(kOpponentSide + 0x52, 3000);
        mem().u16(kOpponentSide + 0x54, 4000).u16(kOpponentSide + 0x58, 7).u16(kOpponentSide + 0x5A, 8);
        // The values straddle the signed halfword limit; the second array holds each value plus
        // one, which adds 0x8000 itself.
        const uint16_t arrays[6] = {1, 2, 3, 0x7FFF, 0x8001, 100};
        for (uint32_t i = 0; i < 6; ++i) mem().u16(kOpponentSide + 0x82 + 2 * i, arrays[i]).u16(kOpponentSide + 0x8E + 2 * i, static_cast<uint16_t>(arrays[i] + 1));
        stats_ = &fake(ev::side_record_setup_stats);
    }
    std::vector<uint16_t> arrays() {
        std::vector<uint16_t> v;
        for (uint32_t base : {0x82u, 0x8Eu})
            for (uint32_t i = 0; i < 6; ++i) v.push_back(mem().u16(kOpponentSide + base + 2 * i));
        return v;
    }
    gametest::Fake* stats_ = nullptr;
};

// The other side's offset is 5 and the low bytes at +0x48 differ, so the opponent's own zero
// offset is what has to stop the change.
TEST_F(LevelAdjustment, OffsetZeroLeavesTheRecordUntouched) {
    const std::vector<uint8_t> before = mem().bytes(kOpponentSide, 0x100);
    mem().u8(kOffsets + 1, 0).u8(kOffsets, 5).u16(kSetup[0] + 0x48, 1).u16(kSetup[1] + 0x48, 2);
    run(func_80244410_110E170, kOpponentSide);
    EXPECT_EQ(mem().bytes(kOpponentSide, 0x100), before);
    EXPECT_EQ(stats_->count(), 0u);
}

TEST_F(LevelAdjustment, StatsAndHalfwordArraysByOffset) {
    struct Case {
        int8_t offset;
        uint16_t low_own, low_other;  // the set-up records' +0x48
        std::vector<uint16_t> arrays;
    };
    const std::vector<uint16_t> kept = {1, 2, 3, 0x7FFF, 0x8001, 100, 2, 3, 4, 0x8000, 0x8002, 101};
    // The arrays move by half the offset, rounded toward zero, when the low bytes at +0x48 differ.
    // The sum wraps to 16 bits and a result below 1 as a signed halfword becomes 1. For -3 the
    // half is -1: 1 becomes 0 and so 1, 0x8001 becomes 0x8000 and so 1, but 0x8000 wraps to 0x7FFF
    // and stays.
    const Case cases[] = {
        {1, 0x0105, 0x0205, kept},  // equal low bytes: the arrays stay
        {2, 0x0001, 0x0002, {2, 3, 4, 1, 1, 101, 3, 4, 5, 1, 1, 102}},
        {-1, 0x0001, 0x0002, {1, 2, 3, 0x7FFF, 1, 100, 2, 3, 4, 1, 1, 101}},  // -1 halved is 0: 0x8000 and over become 1
        {-3, 0x0001, 0x0002, {1, 1, 2, 0x7FFE, 1, 99, 1, 2, 3, 0x7FFF, 1, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.offset));
        // Each run leaves adjusted values behind, so the record is planted afresh for every case.
        mem().u16(kOpponentSide + 0x00, 900).u16(kOpponentSide + 0x02, 500);
        mem().u16(kOpponentSide + 0x4E, 1000).u16(kOpponentSide + 0x50, 2000).u16(kOpponentSide + 0x52, 3000).u16(kOpponentSide + 0x54, 4000);
        const uint16_t arrays0[6] = {1, 2, 3, 0x7FFF, 0x8001, 100};
        for (uint32_t i = 0; i < 6; ++i) mem().u16(kOpponentSide + 0x82 + 2 * i, arrays0[i]).u16(kOpponentSide + 0x8E + 2 * i, static_cast<uint16_t>(arrays0[i] + 1));
        mem().u8(kOffsets + 1, static_cast<uint8_t>(c.offset)).u16(kSetup[1] + 0x48, c.low_own).u16(kSetup[0] + 0x48, c.low_other);
        const size_t calls = stats_->count();
        // Repeats the stepping rule from level 20: for stat 0, offset 2 gives 21 + 22 = 43 and
        // offset -3 gives -(20 + 19 + 18) = -57, so +0x02 ends at 543 or 443.
        auto sum = [&](uint32_t k) {
            int t = 0;
            if (c.offset > 0) for (int i = 0; i < c.offset; ++i) t += inc(k, 20 + i);
            else for (int i = 0; i < -c.offset; ++i) t -= inc(k, 19 - i);
            return t;
        };
        run(func_80244410_110E170, kOpponentSide);
        EXPECT_EQ(mem().u16(kOpponentSide + 0x02), static_cast<uint16_t>(500 + sum(0)));
        EXPECT_EQ(mem().u16(kOpponentSide + 0x00), static_cast<uint16_t>(500 + sum(0)));
        EXPECT_EQ(mem().u16(kOpponentSide + 0x4E), static_cast<uint16_t>(1000 + sum(2)));
        EXPECT_EQ(mem().u16(kOpponentSide + 0x50), static_cast<uint16_t>(2000 + sum(3)));
        EXPECT_EQ(mem().u16(kOpponentSide + 0x54), static_cast<uint16_t>(4000 + sum(4)));
        EXPECT_EQ(mem().u16(kOpponentSide + 0x52), static_cast<uint16_t>(3000 + sum(5)));
        EXPECT_EQ(mem().u16(kOpponentSide + 0x58), mem().u16(kOpponentSide + 0x4E));
        EXPECT_EQ(mem().u16(kOpponentSide + 0x5A), mem().u16(kOpponentSide + 0x50));
        EXPECT_EQ(arrays(), c.arrays);
        ASSERT_EQ(stats_->count(), calls + 1);
        EXPECT_EQ(stats_->calls().back().a[0], kOpponentSide);
    }
}

TEST_F(LevelAdjustment, TheThresholdsFollowTheAdjustedVitality) {
    // Encounters I's routine at 0x8022C5AC, not the stand-in.
    for (const auto part : game::code_file_rows(11))
        for (const auto& row : part)
            if (row.vram == ev::side_record_setup_stats)
                vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    // A threshold is the adjusted +0x00 times its percentage over 100, cut toward zero: 521 gives
    // 52, 130, 260, 390, 521 and -104. Taken from the old 900 the first would be 90, so +0x00 must
    // be written before the stats routine runs. The 0x5555 filling exposes a threshold that was
    // not written.
    const int16_t percent[6] = {10, 25, 50, 75, 100, -20};
    for (uint32_t i = 0; i < 6; ++i)
        mem().u16(kOpponentSide + 0x2C4 + 2 * i, static_cast<uint16_t>(percent[i])).u16(kOpponentSide + 0x2B8 + 2 * i, 0x5555);
    mem().u16(kOpponentSide + 0x00, 900).u16(kOpponentSide + 0x02, 500).u8(kOffsets + 1, 1).u16(kSetup[1] + 0x48, 1).u16(kSetup[0] + 0x48, 1);
    run(func_80244410_110E170, kOpponentSide);
    const int most = 500 + inc(0, 20);
    ASSERT_EQ(mem().u16(kOpponentSide + 0x00), most);
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<int16_t>(mem().u16(kOpponentSide + 0x2B8 + 2 * i)), most * percent[i] / 100) << i;
    EXPECT_EQ(mem().u16(kOpponentSide + 0x2C4), 10u) << "the percentages stay";
}

// The record's address picks the side. With player levels of 3 the sums are 50 + 4 = 54 and 60 +
// 204 = 264, while the opponent's record keeps its 1000.
TEST_F(LevelAdjustment, ThePlayerSideReadsItsOwnOffsetAndLevels) {
    for (uint32_t k = 0; k < 6; ++k) mem().u8(kSetup[0] + kLevelByte[k], 3);
    mem().u8(kOffsets, 1).u8(kOffsets + 1, 0).u16(kPlayerSide + 0x02, 50).u16(kPlayerSide + 0x4E, 60);
    run(func_80244410_110E170, kPlayerSide);
    EXPECT_EQ(mem().u16(kPlayerSide + 0x02), 50 + inc(0, 3));
    EXPECT_EQ(mem().u16(kPlayerSide + 0x00), 50 + inc(0, 3));
    EXPECT_EQ(mem().u16(kPlayerSide + 0x4E), 60 + inc(2, 3));
    EXPECT_EQ(mem().u16(kOpponentSide + 0x4E), 1000);
}

TEST_F(VersusSetup, MenuPositionToMove) {
    struct Case {
        uint8_t page, base, column, row, want;
    };
    // The base is added to the cell's value: 0x1A + 0x21 = 0x3B. Too large a row or column reads
    // as the last one, so row 9 equals row 3, and column 5 equals column 1 on page 0. A page above
    // 1 gives 0 without adding the base.
    const Case cases[] = {
        {0, 0, 0, 0, 0x00}, {0, 0, 0, 1, 0x02}, {0, 0, 0, 2, 0x06}, {0, 0, 0, 3, 0x04}, {0, 0, 0, 9, 0x04},
        {0, 0, 1, 0, 0x08}, {0, 0, 5, 1, 0x0A}, {0, 0, 1, 2, 0x06}, {0, 0, 1, 3, 0x0C},
        {1, 0, 0, 0, 0x1A}, {1, 0, 0, 1, 0x0E}, {1, 0, 0, 2, 0x20}, {1, 0, 0, 3, 0x14},
        {1, 0, 1, 0, 0x1C}, {1, 0, 1, 1, 0x10}, {1, 0, 1, 2, 0x20}, {1, 0, 1, 7, 0x16},
        {1, 0, 2, 0, 0x1E}, {1, 0, 9, 1, 0x12}, {1, 0, 2, 2, 0x20}, {1, 0, 2, 3, 0x18},
        {0, 1, 0, 1, 0x03}, {1, 0x21, 0, 0, 0x3B}, {2, 5, 0, 0, 0}, {255, 5, 1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(menu_position_to_move, c.page, c.base, c.column, c.row), c.want)
            << int(c.page) << " " << int(c.base) << " " << int(c.column) << " " << int(c.row);
}

TEST_F(VersusSetup, CommandCodeToCell) {
    // The tens digit of a cell counts groups of four codes and the units digit the place in the
    // group. From 37 to 56 that is code - 37 split by four: 48 gives 11, group 2 and place 3, so
    // 23. The count restarts at 57 and again at 71, and codes outside the runs give 0.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 0},  {36, 0}, {37, 0}, {40, 3}, {41, 10}, {44, 13}, {45, 20}, {48, 23}, {49, 30}, {52, 33}, {53, 40},
        {56, 43}, {57, 0}, {60, 3}, {61, 10}, {62, 0}, {64, 2},  {65, 0},  {66, 1},  {67, 2},  {68, 0},  {69, 0},
        {70, 1}, {71, 0}, {72, 1}, {73, 2}, {74, 3}, {75, 10}, {76, 1}, {77, 0}, {200, 0},
    };
    for (auto [code, cell] : cases) EXPECT_EQ(run(command_code_to_cell, code), cell) << code;
}

}  // namespace versus_setup_test
