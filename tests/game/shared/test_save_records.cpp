// The progress records: set-up for a new game and a demo, the collected-flag
// count, locations by rank, the resume location and its area, the counters.
#include "game/records/save_records.h"
#include "game/vram/shared.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;
using namespace game::save;

// Runs the save routines on emulated memory: a test plants tables and flags, fakes the pak-entry
// and random-number calls where needed, calls run() and reads back memory or the result. The
// helpers plant values that tell where they came from, so a wrong source or offset gives a wrong
// number. Later steps in a test often build on memory left by earlier ones, so their order
// matters.
class SaveRecords : public gametest::MainTest {
protected:
    // Byte i is seed + 3 * i modulo 256, so 0x10 starts 0x10, 0x13, 0x16. Values repeat only after
    // 256 bytes, which exposes a copy that is a few bytes off.
    std::vector<uint8_t> pattern(uint32_t n, uint8_t seed) {
        std::vector<uint8_t> b(n);
        for (uint32_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + 3 * i);
        return b;
    }
    // The five areas get neighbouring seeds: 0x10 for the record leads to 0x11 for the items and
    // 0x14 for the counters. A counters address of 0 means the template has none, so nothing is
    // planted there.
    void plant_templates(const Templates& t, uint8_t seed) {
        mem().bytes(t.record, pattern(kRecordBytes, seed));
        mem().bytes(t.items, pattern(kItemBytes, seed + 1));
        mem().bytes(t.table, pattern(kTableEntries * kTableEntryBytes, seed + 2));
        mem().bytes(t.block, pattern(kBlockBytes, seed + 3));
        if (t.counters != 0) mem().bytes(t.counters, pattern(kCounterBytes, seed + 4));
    }
    // Location-table rows: id 1000 + g, word 0x10000 + g, area 500 + g.
    void plant_locations() {
        // One row for each of the 48 bits in a flag set, which goes past the last row that the
        // searches tested below will look at.
        for (uint32_t g = 0; g < 48; ++g) {
            const uint32_t row = kLocations + kLocationRow * g;
            mem()
                .u16(row, static_cast<uint16_t>(1000 + g))
                .u32(row + 4, 0x10000 + g)
                .u16(row + 8, static_cast<uint16_t>(500 + g));
        }
    }
    // Clears the set's six bytes, then makes flag g bit g % 8 of byte g / 8. The OR keeps flags
    // that share a byte: 3 and 4 give 0x18. Flags must stay below 48, as 48 in set 0 would land in
    // set 1.
    void set_flags(uint32_t set, std::initializer_list<uint32_t> flags) {
        mem().fill(kFlagSets + 6 * set, 6, 0);
        for (uint32_t g : flags)
            mem().u8(kFlagSets + 6 * set + g / 8,
                     static_cast<uint8_t>(mem().u8(kFlagSets + 6 * set + g / 8) | (1u << (g % 8))));
    }
};

TEST_F(SaveRecords, NewGameAndDemoSetUpFromTheirTemplates) {
    plant_templates(kNewGame, 0x10);
    plant_templates(kDemo, 0x90);
    // 0xEE marks bytes not yet written; the second fill runs four bytes past the cleared run to
    // expose an overrun.
    mem().fill(0x8017DC40, 0x8017E180 - 0x8017DC40, 0xEE);
    mem().fill(kTableA, kTableBytes86 + 90 - kTableA, 0xEE);
    run(vram::save_setup_new_game);
    EXPECT_EQ(mem().bytes(kRecord0, kRecordBytes), pattern(kRecordBytes, 0x10));
    EXPECT_EQ(mem().bytes(kRecord1, kRecordBytes), pattern(kRecordBytes, 0x10)) << "record 1 on a halfword boundary";
    EXPECT_EQ(mem().bytes(kItemsA, kItemBytes), pattern(kItemBytes, 0x11));
    EXPECT_EQ(mem().bytes(kItemsB, kItemBytes), pattern(kItemBytes, 0x11));
    EXPECT_EQ(mem().bytes(kTableA, 516), pattern(516, 0x12));
    EXPECT_EQ(mem().bytes(kTableB, 516), pattern(516, 0x12));
    EXPECT_EQ(mem().bytes(kTableBytes86, 86), std::vector<uint8_t>(86, 0));
    EXPECT_EQ(mem().u8(kTableBytes86 + 86), 0xEEu);
    EXPECT_EQ(mem().bytes(kBlock, kBlockBytes), pattern(kBlockBytes, 0x13));
    EXPECT_EQ(mem().bytes(kCounters, kCounterBytes), pattern(kCounterBytes, 0x14));
    EXPECT_EQ(mem().u8(kCounters + kCounterBytes), 0xEEu);
    for (uint32_t i = 0; i < 45; ++i) {
        EXPECT_EQ(mem().u8(kEntries8 + 8 * i + 4), i == 39 || i == 40 ? 1u : 0u) << i;
        EXPECT_EQ(mem().u8(kEntries8 + 8 * i + 3), 0xEEu) << "only byte +4";
    }
    EXPECT_EQ(mem().u8(kItemsA + kItemBytes), 0xEEu);

    // Runs on top of the new game's result. The template seeds are 0x80 apart, so patterns from
    // 0x90 up show what the demo replaced and those from 0x10 up what it left.
    run(vram::save_setup_demo);
    EXPECT_EQ(mem().bytes(kRecord0, kRecordBytes), pattern(kRecordBytes, 0x90));
    EXPECT_EQ(mem().bytes(kRecord1, kRecordBytes), pattern(kRecordBytes, 0x10)) << "record 1 stays";
    EXPECT_EQ(mem().bytes(kItemsA, kItemBytes), pattern(kItemBytes, 0x91));
    EXPECT_EQ(mem().bytes(kItemsB, kItemBytes), pattern(kItemBytes, 0x11));
    EXPECT_EQ(mem().bytes(kTableA, 516), pattern(516, 0x92));
    EXPECT_EQ(mem().bytes(kTableB, 516), pattern(516, 0x12));
    EXPECT_EQ(mem().bytes(kBlock, kBlockBytes), pattern(kBlockBytes, 0x93));
    EXPECT_EQ(mem().bytes(kCounters, kCounterBytes), pattern(kCounterBytes, 0x14)) << "counters stay";
    // The first 37 entries cycle through 1 to 4: entry 3 holds 4, entry 4 holds 1 again. The rest
    // are as the new game left them.
    for (uint32_t i = 0; i < 45; ++i)
        EXPECT_EQ(mem().u8(kEntries8 + 8 * i + 4), i < 37 ? i % 4 + 1 : (i == 39 || i == 40 ? 1u : 0u)) << i;
}

// The count is the set bits among the first 42 plus an amount for the stage, in these rows 2 at
// stages 0 and 2 and 1 at stage 1. A full set has 5 * 8 + 2 = 42 flags, hence 44 and 43.
TEST_F(SaveRecords, FlagCountPerSetAndStage) {
    struct Case {
        uint32_t selector;
        std::vector<uint8_t> set;
        uint8_t stage;
        uint32_t count;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0}, 0, 2},
        {0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 3}, 0, 44},
        {0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 3}, 1, 43},
        {0, {0x01, 0x80, 0, 0, 0x10, 0xFC}, 0, 5},  // bits 2..7 of byte 5 do not count
        {1, {0x0F, 0, 0, 0, 0, 1}, 0, 7},
        {7, {0x0F, 0, 0, 0, 0, 1}, 2, 7},  // any selector but 0 is set 1
    };
    for (const Case& c : cases) {
        mem().fill(kFlagSets, 12, 0).bytes(kFlagSets + 6 * (c.selector == 0 ? 0 : 1), c.set).u8(kStage, c.stage);
        EXPECT_EQ(run(vram::save_flag_count, c.selector), c.count) << c.count;
    }
}

// Ranks 0 and 1 give locations outside the planted ids; from 2 on, rank r is set flag number r -
// 2, counted from 0 at the lowest. The walk reaches flag 47, a bit the flag count leaves out.
TEST_F(SaveRecords, LocationsByRankTheCandidatesAndTheResumeLocation) {
    plant_locations();
    auto& pak_a = fake(vram::pak_entry_value_a).returns({3});
    auto& pak_b = fake(vram::pak_entry_value_b).returns({2});
    set_flags(0, {5, 9, 40, 47});
    set_flags(1, {1});
    EXPECT_EQ(run(vram::save_location_by_rank, 0, 0), 41u);
    EXPECT_EQ(run(vram::save_location_by_rank, 0, 1), 43u);
    EXPECT_EQ(run(vram::save_location_by_rank, 1, 0), 284u);
    EXPECT_EQ(run(vram::save_location_by_rank, 1, 1), 283u);
    EXPECT_EQ(pak_b.count(), 2u);
    EXPECT_EQ(run(vram::save_location_by_rank, 0, 2), 1005u) << "the lowest set flag";
    EXPECT_EQ(run(vram::save_location_by_rank, 0, 3), 1009u);
    EXPECT_EQ(run(vram::save_location_by_rank, 0, 4), 1040u) << "flag 40 is bit 0 of byte 5";
    EXPECT_EQ(run(vram::save_location_by_rank, 0, 5), 1047u);
    EXPECT_EQ(run(vram::save_location_by_rank, 0, 0x106), 0u) << "past the set flags (rank as a byte: 6)";
    EXPECT_EQ(run(vram::save_location_by_rank, 1, 2), 1001u);
    EXPECT_GT(pak_a.count(), 0u);

    // Fewer than five collected: the fixed list.
    run(vram::save_pick_candidates);
    const uint16_t fixed[] = {81, 82, 80, 83, 249};
    for (uint32_t j = 0; j < 5; ++j) EXPECT_EQ(mem().u16(kCandidates + 2 * j), fixed[j]);
    // Exactly five: drawn ranks 2..6 (a repeat drawn again), in flag order.
    set_flags(0, {3, 4, 11, 20, 33});
    // A draw d means rank d + 2: 3 gives rank 5, the second 3 is a repeat, then 1, 0, 4 and 2 give
    // ranks 3, 2, 6 and 4. That makes six calls for five candidates.
    auto& random = fake(vram::random_number).returns({3, 3, 1, 0, 4, 2});
    run(vram::save_pick_candidates);
    EXPECT_EQ(random.count(), 6u);
    EXPECT_EQ(random.calls()[0].a[0], 5u) << "drawn among the collected flags";
    const uint16_t drawn[] = {1003, 1004, 1011, 1020, 1033};
    for (uint32_t j = 0; j < 5; ++j) EXPECT_EQ(mem().u16(kCandidates + 2 * j), drawn[j]);

    // The resume location: the chosen candidate, or by rank at stage 2.
    mem().u8(kChosen, 3).u8(kStage, 0);
    run(vram::save_choose_resume_location);
    EXPECT_EQ(mem().u16(kLocation + 2), 1020u);
    mem().u8(kStage, 2).u8(kChosen, 1);
    run(vram::save_choose_resume_location);
    EXPECT_EQ(mem().u16(kLocation + 2), 1004u) << "rank 3";
    // The candidates still hold 1003 to 1033, so 1000 cannot have come from them.
    set_flags(0, {});
    run(vram::save_choose_resume_location);
    EXPECT_EQ(mem().u16(kLocation + 2), 1000u) << "a count below three (no flag): row 0";
    EXPECT_EQ(run(vram::save_resume_area), 500u);
    mem().u16(kLocation + 2, 1030);
    EXPECT_EQ(run(vram::save_resume_area), 530u);
    // Row 43 does hold this id, but the search ends before it and falls back to area 500 + 41.
    mem().u16(kLocation + 2, 1043);
    EXPECT_EQ(run(vram::save_resume_area), 541u) << "found nowhere in rows 0..41: row 41";
    EXPECT_EQ(run(vram::location_word, 1044), 0x1002Cu);
    EXPECT_EQ(run(vram::location_word, 1045), 0x1002Cu) << "found nowhere in rows 0..44: row 44";
    EXPECT_EQ(run(vram::location_word, 1002), 0x10002u);
}

TEST_F(SaveRecords, CountersSettersAndSmallQueries) {
    // The sum wraps within one byte and is not clamped: 0 plus 0xFFFFFFFF gives 0xFF.
    mem().u8(kCounter, 0).u8(kCounter + 1, 0x7F);
    run(vram::save_counter_add, 0, 0xFFFFFFFF);
    run(vram::save_counter_add, 1, 1);
    EXPECT_EQ(mem().u8(kCounter), 0xFFu);
    EXPECT_EQ(mem().u8(kCounter + 1), 0x80u);
    for (uint32_t v : {0u, 98u, 99u, 100u, 255u}) {
        mem().u8(kCapped + 1, static_cast<uint8_t>(v));
        EXPECT_EQ(run(vram::save_value_capped, 1), std::min(v, 99u)) << v;
    }
    run(vram::save_set_location, 1, 0x12345);
    EXPECT_EQ(mem().u16(kLocation + 2), 0x2345u);
    run(vram::save_set_stage, 0xFF);
    EXPECT_EQ(mem().u8(kStage), 0u);
    run(vram::save_set_default_location, 0x100);
    EXPECT_EQ(mem().u16(kLocation), 284u) << "only the low byte counts";
    run(vram::save_set_default_location, 1);
    EXPECT_EQ(mem().u16(kLocation), 41u);
    run(vram::save_set_byte_93, 0x1AB);
    EXPECT_EQ(mem().u8(kByte93), 0xABu);
    mem().u8(kRecord0 + 0x49, 5).u8(kRecord1 + 0x49, 6);
    EXPECT_EQ(run(vram::save_record_byte_49, 0), 5u);
    EXPECT_EQ(run(vram::save_record_byte_49, 2), 6u);
    const uint32_t sp = static_cast<uint32_t>(ctx().r29), a0 = 0x1234;
    run(vram::empty_routine, a0);
    run(vram::empty_routine_2, a0);
    EXPECT_EQ(static_cast<uint32_t>(ctx().r29), sp);
}

using SaveRecordsDeathTest = SaveRecords;
TEST_F(SaveRecordsDeathTest, ARandomSourceThatRepeatsForeverEndsTheDrawWithAReport) {
    fake(vram::pak_entry_value_a).returns({0});
    // Six flags are enough for the random draw, so the fixed list is not used.
    set_flags(0, {0, 1, 2, 3, 4, 5});
    fake(vram::random_number).returns({0});  // rank 2 again and again
    EXPECT_DEATH(run(vram::save_pick_candidates),
                 "save_pick_candidates \\(0x80152D4C\\): random_number gives no new rank");
}

}  // namespace
