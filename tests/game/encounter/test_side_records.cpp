// Side records: loaded from the stats blocks, copied, initialised from the kind
// profile, the animation list from the part totals, the level-gap counters and
// the three queries.
#include "tests/game/encounter/encounter_fixture.h"

namespace side_records_test {

namespace ev = game::encounter::vram;
namespace cal = game::encounter::callee;
using gametest::EncounterTest;
using gametest::Fake;
namespace enc = game::encounter;

// The tests plant stats blocks, profiles or record fields in memory, run one routine and compare
// the side record byte by byte. Most expected values are worked out from the planted source, so a
// field read from a wrong offset or written to a wrong one shows up.
class SideRecords : public EncounterTest {
protected:
    // Stats block bytes i at S + i = (i * 7 + seed) & 0xFF.
    void plant_stats(uint32_t s, uint8_t seed) {
        // A step of 7 is odd, so the 0x90 bytes of a block all differ and a neighbouring offset
        // cannot pass by chance. With seed 5, byte 2 is 2 * 7 + 5 = 19.
        for (uint32_t i = 0; i < 0x90; ++i) mem().u8(s + i, static_cast<uint8_t>(i * 7 + seed));
    }
    // Returns the raw halfword without a sign. The one place where the sign matters casts the
    // result itself.
    uint16_t s16(uint32_t s, uint32_t off) { return mem().u16(s + off); }
};

TEST_F(SideRecords, LoadStatsWritesTheFieldsAndCallsTheSetUpStepsInOrder) {
    // The three rows pair each scene with another selector: scene 5 is the one that keeps a
    // separate current value, and selector 0 the one that runs the module's set-up.
    for (const auto& [record, stats, scene, selector] :
         {std::tuple<uint32_t, uint32_t, uint16_t, uint8_t>{kPlayerSide, enc::kPlayerStats, 5, 0},
          {kOpponentSide, enc::kOpponentStats, 10, 1}, {kPlayerSide, enc::kPlayerStats, 11, 2}}) {
        std::vector<uint32_t> order;
        const auto log = [&](uint32_t at) {
            // The address is captured by value because the fake outlives this call. The list is
            // captured by reference and is new on each pass, so the fakes must be set again each
            // time.
            fake(at).does([&order, at](uint8_t*, vuderu_context*) { order.push_back(at); });
        };
        for (uint32_t at : {ev::side_record_setup_stats, ev::side_record_setup_step_b, ev::side_record_setup_step_c,
                            cal::encounter_side_setup})
            log(at);
        // Filling with 0xEE makes a field that was never written differ from one that was set to
        // zero.
        mem().fill(record, enc::kSideRecordSize, 0xEE);
        plant_stats(stats, static_cast<uint8_t>(scene));
        mem().u16(enc::kSceneId, scene).u8(enc::kSetupSelector, selector);
        run(ev::side_record_load_stats, record);
        EXPECT_EQ(mem().u16(record + 0x00), s16(stats, 0x00));
        // Scene 5 takes the current value from stats +0x02. Scenes 10 and 11 take +0x00, the same
        // source as record +0x00, so the two halfwords start equal.
        const uint16_t current = scene == 5 ? s16(stats, 0x02) : s16(stats, 0x00);
        EXPECT_EQ(mem().u16(record + 0x02), current) << scene;
        EXPECT_EQ(mem().u16(record + 0x46), current) << scene;
        // The source is signed and the product is cut to 16 bits. The planted values are large
        // enough to overflow, so the wrapped result is what gets compared.
        EXPECT_EQ(mem().u16(record + 0x04), static_cast<uint16_t>(100 * static_cast<int16_t>(s16(stats, 0x0E))));
        for (uint32_t off : {0x06u, 0x40u, 0x42u, 0x44u, 0x48u, 0x4Cu, 0x5Eu, 0x60u, 0x66u, 0x68u, 0x9Eu, 0xA0u,
                             0x300u, 0x302u, 0x30Eu})
            EXPECT_EQ(mem().u16(record + off), 0u) << std::hex << off;
        for (uint32_t off : {0x08u, 0x0Au, 0x4Au}) EXPECT_EQ(mem().u16(record + off), s16(stats, 0x08)) << off;
        EXPECT_EQ(mem().u16(record + 0x4E), s16(stats, 0x40));
        EXPECT_EQ(mem().u16(record + 0x5A), s16(stats, 0x42));
        EXPECT_EQ(mem().u16(record + 0x52), s16(stats, 0x44));
        EXPECT_EQ(mem().u16(record + 0x5C), s16(stats, 0x46));
        EXPECT_EQ(mem().u16(record + 0x62), 10u);
        // The two 24-byte blocks are in opposite order in the two layouts: record +0x6A comes from
        // stats +0x28, and the later +0x82 from the earlier +0x10.
        EXPECT_EQ(mem().bytes(record + 0x6A, 24), mem().bytes(stats + 0x28, 24));
        EXPECT_EQ(mem().bytes(record + 0x82, 24), mem().bytes(stats + 0x10, 24));
        EXPECT_EQ(mem().bytes(record + 0x2C4, 12), mem().bytes(stats + 0x56, 12));
        EXPECT_EQ(mem().bytes(record + 0xA2, 4), mem().bytes(stats + 0x62, 4));
        EXPECT_EQ(f32(record + 0x20), 1.0f);
        EXPECT_EQ(mem().u8(record + 0x2F9), mem().u8(stats + 0x8C));
        EXPECT_EQ(mem().u8(record + 0x2D1), mem().u8(stats + 0x49));
        EXPECT_EQ(mem().u16(record + 0x310), 0x1000u);
        EXPECT_EQ(mem().u8(record + 0x384), 100u);
        EXPECT_EQ(mem().u8(record + 0x399), 100u);
        // Nine bytes, +0x385 to +0x38D, are cleared. The group counts have eleven, so the last two
        // keep the fill value.
        EXPECT_EQ(mem().bytes(record + 0x385, 9), std::vector<uint8_t>(9, 0));
        EXPECT_EQ(mem().u8(record + 0x38E), 0xEEu) << "groups 9 and 10 left alone";
        EXPECT_EQ(mem().u8(record + 0x2FD), 0u);
        std::vector<uint32_t> want = {ev::side_record_setup_stats, ev::side_record_setup_step_b,
                                      ev::side_record_setup_step_c};
        // The module's set-up comes last and only for selector 0, and the whole sequence is
        // compared, so an extra or swapped call fails as well.
        if (selector == 0) want.push_back(cal::encounter_side_setup);
        EXPECT_EQ(order, want) << int(selector);
    }
}

TEST_F(SideRecords, TheSetUpCallsTakeTheRecordAndItsStatsBlock) {
    // The stats step sees +0x384 already 100 and +0x399 not yet (written after it).
    uint8_t seen_384 = 0, seen_399 = 0;
    // The fake reads the record at the moment of the call, which the final memory could not show.
    Fake& stats = fake(ev::side_record_setup_stats).does([&](uint8_t* r, vuderu_context*) {
        seen_384 = vuderu::load_u8(r, kOpponentSide + 0x384);
        seen_399 = vuderu::load_u8(r, kOpponentSide + 0x399);
    });
    // Without this 7, a byte not yet written could not be told from one already set to 100.
    mem().u8(kOpponentSide + 0x399, 7);
    Fake& module = fake(cal::encounter_side_setup);
    mem().u8(enc::kSetupSelector, 0);
    run(ev::side_record_load_stats, kOpponentSide);
    ASSERT_EQ(stats.count(), 1u);
    EXPECT_EQ(stats.calls()[0].a[0], kOpponentSide);
    EXPECT_EQ(stats.calls()[0].a[1], enc::kOpponentStats);
    ASSERT_EQ(module.count(), 1u);
    // The module gets the side as a number, 1 for the opponent.
    EXPECT_EQ(module.calls()[0].a[1], 1u);
    EXPECT_EQ(seen_384, 100u);
    EXPECT_EQ(seen_399, 7u);
}

TEST_F(SideRecords, TheCopyTakesEveryByteOfThePlayersRecord) {
    for (uint32_t i = 0; i < enc::kSideRecordSize; ++i) mem().u8(kPlayerSide + i, static_cast<uint8_t>(i * 13 + 1));
    // A guard word right after the record catches a copy that runs too far.
    mem().u32(kOpponentSide + enc::kSideRecordSize, 0x12345678);
    run(ev::side_record_copy_player_to_opponent);
    EXPECT_EQ(mem().bytes(kOpponentSide, enc::kSideRecordSize), mem().bytes(kPlayerSide, enc::kSideRecordSize));
    EXPECT_EQ(mem().u32(kOpponentSide + enc::kSideRecordSize), 0x12345678u) << "nothing past the record";
}

TEST_F(SideRecords, InitTakesTheKindsProfileStrengthAndGroupCounts) {
    // Groups of 3, 3, 1, 5, 4, 1, 3, 2, 1, 2, 4 bytes; 0xFF holds no move.
    const std::vector<uint8_t> moves = {1, 2, 0xFF,  4, 0xFF, 0xFF,  0,  9, 9, 9, 9, 0xFF,  5, 5, 5, 5,  0xFF,
                                        7, 7, 0xFF,  0xFF, 0xFF,  3,  0xFF, 0xFF,  8, 8, 8, 0xFF};
    // The cap is an upper limit: 300 under 500 stays 300, while 700 is cut to 500. Both the full
    // and the current halfword get the result.
    for (const auto& [strength, cap, want] : {std::tuple<int16_t, int16_t, int16_t>{300, 500, 300}, {700, 500, 500}}) {
        plant_profile(kProfileRow, 91, strength, cap, moves);
        mem().u16(other() + 0x36, 91);
        run(ev::side_record_init, other());
        EXPECT_EQ(mem().u32(kOpponentSide + 0x334), kProfileRow);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(kOpponentSide + 0x00)), want);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(kOpponentSide + 0x02)), want);
        // Each count is the number of bytes in a group that are not 0xFF. The first group, 1, 2,
        // 0xFF, gives 2, and the third holds only move 0 and gives 1, because 0 is a real move.
        EXPECT_EQ(mem().bytes(kOpponentSide + 0x385, 11), (std::vector<uint8_t>{2, 1, 1, 4, 4, 0, 2, 0, 1, 0, 3}));
        EXPECT_EQ(mem().u16(kOpponentSide + 0x310), 0x1000u);
    }
    mem().u16(player() + 0x36, 91);
    run(ev::side_record_init, player());
    EXPECT_EQ(mem().u32(kPlayerSide + 0x334), kProfileRow) << "the player's combatant fills the player's record";
}

TEST_F(SideRecords, AKindWithoutAProfileLeavesTheRecordsStrengthAndCounts) {
    mem().u16(kOpponentSide + 0x00, 77).u16(kOpponentSide + 0x02, 66).u8(kOpponentSide + 0x385, 9);
    mem().u16(other() + 0x36, 999);  // no row of the 64 holds it (every other row holds kind 0)
    // A profile row keeps its kind at +0x4E. Writing 1 to all the rows makes sure that the search
    // for 999 runs to the end of the table without a match.
    for (uint32_t i = 0; i < enc::kProfileRows; ++i) mem().u16(enc::kProfiles + enc::kProfileSize * i + 0x4E, 1);
    run(ev::side_record_init, other());
    // The profile pointer is cleared even though strength and counts stay as they were, and +0x310
    // is still set.
    EXPECT_EQ(mem().u32(kOpponentSide + 0x334), 0u);
    EXPECT_EQ(mem().u16(kOpponentSide + 0x00), 77u);
    EXPECT_EQ(mem().u16(kOpponentSide + 0x02), 66u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x385), 9u);
    EXPECT_EQ(mem().u16(kOpponentSide + 0x310), 0x1000u);
}

TEST_F(SideRecords, PartTotalsChooseTheListOfTheRangeHoldingMoreThanFortyPercent) {
    struct Case {
        int16_t a, b, c;
        uint8_t list;
    };
    // The first total selects list 3, the second 1, the third 2, and none gives 0. The share must
    // be above 40: 41 of 100 counts, 40 does not. A sum of 99 gives 0 even with 50 in one range,
    // and the row with -10 selects list 3 despite two totals of 60.
    const Case cases[] = {{50, 30, 20, 3}, {40, 40, 20, 0}, {30, 50, 20, 1}, {20, 30, 50, 2}, {50, 30, 19, 0},
                          {35, 33, 32, 0}, {20, 41, 39, 1}, {0, 0, 100, 2}, {-10, 60, 60, 3}, {99, 0, 0, 0},
                          {40, 30, 30, 0}, {41, 30, 29, 3}, {30, 40, 30, 0}, {29, 30, 41, 2}};
    // The totals: A over moves 0..13, B over 14..33, C over 37..73; moves 34..36 and 74 on do not count.
    const auto put = [&](uint32_t move, int16_t v) { mem().u16(kOpponentSide + 0xAA + 6 * move, static_cast<uint16_t>(v)); };
    mem().u16(other() + 0x36, 283);
    for (const Case& k : cases) {
        mem().fill(kOpponentSide + 0xA8, 6 * 80, 0);
        // Splitting a total between the first and last move of its range checks both ends. For 35
        // that is 17 on move 0 and 18 on move 13.
        put(0, k.a / 2), put(13, k.a - k.a / 2), put(14, k.b), put(37, k.c / 2), put(73, k.c - k.c / 2);
        // Large values on moves that belong to no range: counting even one of them would change
        // the shares completely.
        put(34, 500), put(36, 500), put(74, 500);
        // No list has the number 0xAA, so it stays only if the routine does not write.
        mem().u8(kOtherSlot + 0x75, 0xAA);
        run(ev::combatant_part_totals, other());
        EXPECT_EQ(mem().u8(kOtherSlot + 0x75), k.list) << k.a << " " << k.b << " " << k.c;
    }
    // Kinds 41, 43 and 284 get a list like 283 above, while 285, 42 and 0 leave the byte alone.
    // Here it matters only whether it was written.
    for (const auto& [kind, changes] : {std::pair<uint16_t, bool>{41, true}, {43, true}, {284, true}, {285, false},
                                        {42, false}, {0, false}}) {
        mem().u16(player() + 0x36, kind).u8(kPlayerSlot + 0x75, 0xAA);
        run(ev::combatant_part_totals, player());
        EXPECT_EQ(mem().u8(kPlayerSlot + 0x75) != 0xAA, changes) << kind;
    }
}

TEST_F(SideRecords, LevelGapsOfTenOrMoreCountWithinTheirLimits) {
    struct Case {
        uint8_t p, o, base_a, count_a, base_b, count_b, want_a, want_b;
    };
    // A gap of 10 counts and 9 does not. Base and count together are limited, to 5 for A and 2 for
    // B: 2 + 2 still steps to 3, but 3 + 2 stays at 2. The last row needs unsigned levels, as 255
    // read as -1 would be below 0.
    const Case cases[] = {{20, 10, 0, 0, 0, 0, 1, 0}, {19, 10, 0, 0, 0, 0, 0, 0}, {10, 19, 0, 0, 0, 0, 0, 0},
                          {10, 20, 0, 0, 0, 0, 0, 1}, {30, 10, 2, 2, 0, 0, 3, 0}, {30, 10, 3, 2, 0, 0, 2, 0},
                          {0, 40, 0, 0, 1, 0, 0, 1}, {0, 40, 0, 0, 1, 1, 0, 1}, {255, 0, 0, 4, 0, 0, 5, 0}};
    for (const Case& k : cases) {
        mem().u8(kPlayerSide + 0x2FC, k.p).u8(kOpponentSide + 0x2FC, k.o);
        mem().u8(enc::kGapBaseA, k.base_a).u8(enc::kGapCountA, k.count_a);
        mem().u8(enc::kGapBaseB, k.base_b).u8(enc::kGapCountB, k.count_b);
        run(ev::level_gap_counters_step);
        EXPECT_EQ(mem().u8(enc::kGapCountA), k.want_a) << int(k.p) << " " << int(k.o);
        EXPECT_EQ(mem().u8(enc::kGapCountB), k.want_b) << int(k.p) << " " << int(k.o);
    }
}

TEST_F(SideRecords, Queries) {
    // Either combatant can turn the answer to 0: 245 does it as the player's kind, 328 as the
    // opponent's. 247 as the opponent's kind still passes.
    for (const auto& [pk, ok, want] : {std::tuple<uint16_t, uint16_t, uint32_t>{41, 85, 1}, {245, 85, 0}, {41, 328, 0},
                                       {41, 247, 1}, {285, 285, 0}, {326, 41, 0}}) {
        mem().u16(player() + 0x36, pk).u16(other() + 0x36, ok);
        EXPECT_EQ(run(ev::encounter_kinds_ordinary), want) << pk << " " << ok;
    }
    // 0x9C has its top bit set, so a sign-extended result would be 0xFFFFFF9C and fail.
    mem().u32(kOpponentSide + 0x334, kProfileRow).u8(kProfileRow + 0x56, 0x9C);
    for (const auto& [record, side_byte, want] : {std::tuple<uint32_t, uint8_t, uint32_t>{kOpponentSide, 3, 0x9C},
                                                  {kOpponentSide, 2, 0}, {kPlayerSide, 3, 0}}) {
        mem().u8(kOtherSlot + 0x74, side_byte);
        // The player's record gets a valid profile too, so its 0 comes from being the wrong side
        // and not from a missing pointer.
        mem().u32(kPlayerSide + 0x334, kProfileRow);
        EXPECT_EQ(run(ev::opponent_profile_byte_56, record), want);
    }
    // One signed halfword per part from +0x2B8, so part 5 is at +0x2C2. Zero and 0x7FFF count as
    // intact, while 0xFFFF is -1 and does not. Index 0x101 is cut to 1 and gives the answer of
    // part 1.
    mem().u16(kPlayerSide + 0x2B8, 0).u16(kPlayerSide + 0x2BA, 0xFFFF).u16(kPlayerSide + 0x2C2, 0x7FFF);
    for (const auto& [index, want] : {std::pair<uint32_t, uint32_t>{0, 1}, {1, 0}, {5, 1}, {0x101, 0}})
        EXPECT_EQ(run(ev::side_part_intact, kPlayerSide, index), want) << index;
}

}  // namespace side_records_test
