// The module's services: status lighting (the colour wave against MIPS
// goldens, tests/game/oracle/module_oracle.c), the action lists, a player
// stat's level, a side's scaled amount (MIPS goldens) and the side flags.
#include <map>

#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// Runs single routines of the module on memory laid out by each test, then checks the returned v0,
// the bytes left behind or the calls made. ModuleTest supplies the memory, the two combatants and
// the side records, while ActionListTest adds the move-row layout and a reader for finished lists.
// Several tests call a routine again without clearing, because what survives from the previous
// call is part of the rule. Fakes placed at a routine's address record its calls or fix its
// answer.
TEST_F(ModuleTest, LightTreePositionIsTheFirstMappedToTheIndex) {
    constexpr uint32_t kMap = 0x8038CCE0;
    mem().u16(kPlayerActor + 0xC, 5).bytes(kMap, {4, 2, 9, 2, 7, 3});
    // The map is searched by value, up to the count of 5. Index 2 sits at positions 1 and 3 and
    // the first wins; 3 sits at position 5, just past the count, so it gives 255 like the absent
    // 11; 0x109 is cut to its low byte 9 and gives 2.
    const struct {
        uint32_t index, position;
    } cases[] = {{4, 0}, {2, 1}, {7, 4}, {3, 255}, {0x109, 2}, {11, 255}};
    for (const auto& c : cases) EXPECT_EQ(run(em::vram::light_part_tree_position, player(), c.index), c.position) << c.index;
    // With a count of 0 even index 4, the first byte of the map, is not found.
    mem().u16(kPlayerActor + 0xC, 0);
    EXPECT_EQ(run(em::vram::light_part_tree_position, player(), 4), 255u);
}

TEST_F(ModuleTest, StatusLightControllerKnowsItsCombatantSideAndPartCount) {
    constexpr uint32_t kTemplate = 0x803883E0;
    plant_template(kTemplate, 0x80399998);
    const uint32_t parent = run(gv::object_create, object_template(7, 0x70000007, 0x10));
    // The controller keeps the part count in one byte, so 0x123 is stored as 0x23, while 17 fits
    // unchanged.
    mem().u16(kPlayerActor + 0xC, 0x123).u16(kOtherActor + 0xC, 17);
    Fake& clear = fake(gv::clear_parts_state_34);
    const uint32_t a = run(em::vram::status_light_create, player(), parent);
    const uint32_t b = run(em::vram::status_light_create, other(), parent);
    ASSERT_EQ(clear.count(), 2u);
    EXPECT_EQ(clear.calls()[0].a[0], player());
    EXPECT_EQ(clear.calls()[1].a[0], other());
    ASSERT_EQ(children(parent), (std::vector<uint32_t>{a, b}));
    EXPECT_EQ(mem().u32(a + 0x2C), player());
    EXPECT_EQ(mem().u8(a + 0x30), 0u);
    EXPECT_EQ(mem().u8(a + 0x31), 0x23u);
    EXPECT_EQ(mem().u8(b + 0x30), 1u);
    EXPECT_EQ(mem().u8(b + 0x31), 17u);
    EXPECT_EQ(state_of(a), 0x80399998u);
}

TEST_F(ModuleTest, ColourChannelWaveMatchesMips) {
    // The t column holds float bits. Each row agrees with (peak + base) / 2 + (peak - base) / 2 *
    // t, with both halves cut to integers and the result cut to a byte: 200 and 13 at t = 1 give
    // 106 + 93 = 199, or 0xC7. For 0 and 255 at t = 1.5, 127 - 190.5 is cut to -63, which is 0xC1
    // as a byte. In the 0 and 10 row, single-precision rounding carries the sum up to 10.
    const struct {
        uint32_t peak, base, t, v0;
    } golden[] = {{255, 0, 0x3F3504F3, 0xD8}, {0, 255, 0xBE99999A, 0xA5}, {200, 13, 0x3F800000, 0xC7},
                  {7, 250, 0x3DFCD680, 0x71}, {128, 128, 0x3F000000, 0x80}, {255, 1, 0xBF800000, 0x01},
                  {0, 255, 0x3FC00000, 0xC1}, {31, 200, 0xBF7FFF58, 0xC6},
                  {0, 10, 0xBF7FFFFE, 0x0A},  {0, 35, 0xBF7FFFFE, 0x22}};
    for (const auto& g : golden) EXPECT_EQ(run(em::vram::colour_channel_wave, g.peak, g.base, g.t), g.v0) << g.peak << " " << g.base;
}

class ActionListTest : public ModuleTest {
protected:
    static constexpr uint32_t kRows = 0x801842A0;
    // Move rows are 28 bytes apart, so row(14) is 0x801842A0 + 392.
    static uint32_t row(uint32_t m) { return kRows + 28 * m; }
    // The side record holds a 6-byte entry for each move from +0xA8, and its first byte decides
    // whether the move can be listed. The tests treat 1 as usable, and 0 or 2 as not.
    void usable(uint32_t side_record, uint32_t m, uint8_t state = 1) { mem().u8(side_record + 0xA8 + 6 * m, state); }
    // Reads back as many entries as the count byte claims. Entries are 8 bytes apart: the enabled
    // byte is at count + 4 + 8 * k and the row's address at count + 8 + 8 * k, so stale entries
    // beyond the count are not seen.
    std::vector<std::pair<uint32_t, uint8_t>> list(uint32_t count) {
        std::vector<std::pair<uint32_t, uint8_t>> out;
        for (uint32_t k = 0; k < mem().u8(count); ++k) out.push_back({mem().u32(count + 8 + 8 * k), mem().u8(count + 4 + 8 * k)});
        return out;
    }
};

TEST_F(ActionListTest, SecondListTakesUsableRows14To33EnabledByRegionCodes2And3) {
    constexpr uint32_t kCount = 0x8038CE18;
    const uint32_t s = kPlayerSide;
    // Moves 13 and 34 are usable but lie just outside the range, and 22 gets state 2; none of the
    // three may appear.
    for (uint32_t m : {13u, 14u, 20u, 21u, 25u, 33u, 34u}) usable(s, m);
    usable(s, 22, 2);
    // The code at row + 9 picks a signed halfword at side + 0x2BC + 2 * code. Code 2 reads 0 and
    // enables rows 14 and 25; code 3 reads 0xFFFF, which is -1, and disables 20 and 33. Row 21 has
    // code 1, which this list does not accept, so it is listed but disabled.
    mem().u8(row(14) + 9, 2).u8(row(20) + 9, 3).u8(row(21) + 9, 1).u8(row(25) + 9, 2).u8(row(33) + 9, 3);
    mem().u16(s + 0x2C0, 0).u16(s + 0x2C2, 0xFFFF);
    run(em::vram::action_list_fill_second, s);
    using E = std::pair<uint32_t, uint8_t>;
    EXPECT_EQ(list(kCount), (std::vector<E>{{row(14), 1}, {row(20), 0}, {row(21), 0}, {row(25), 1}, {row(33), 0}}));
    // None usable: the count is written all the same.
    for (uint32_t m = 14; m <= 33; ++m) usable(s, m, 0);
    run(em::vram::action_list_fill_second, s);
    EXPECT_EQ(mem().u8(kCount), 0u);
}

TEST_F(ActionListTest, ThirdAltListTakesRows57To61WithinTheLevelAndKeepsTheOldListWhenNoneQualifies) {
    constexpr uint32_t kCount = 0x8038CEC0;
    const uint32_t s = kOpponentSide;
    // A made-up old list of three entries is put in place first, so that the run with no usable
    // row can be seen to leave it alone.
    mem().u8(kCount, 3).u32(kCount + 8, 0x1234);
    run(em::vram::action_list_fill_third_alt, s);
    EXPECT_EQ(mem().u8(kCount), 3u);
    EXPECT_EQ(mem().u32(kCount + 8), 0x1234u);
    for (uint32_t m : {56u, 57u, 59u, 61u, 62u}) usable(s, m);
    // The byte at row + 6 is a cost compared with the level at side + 0x0A: with level 10, a cost
    // of 10 or 0 is enabled and 11 is not. Too high a cost disables a row but does not remove it.
    mem().u8(row(57) + 6, 10).u8(row(59) + 6, 11).u8(row(61) + 6, 0);
    mem().u16(s + 0x0A, 10);
    run(em::vram::action_list_fill_third_alt, s);
    using E = std::pair<uint32_t, uint8_t>;
    EXPECT_EQ(list(kCount), (std::vector<E>{{row(57), 1}, {row(59), 0}, {row(61), 1}}));
    // 0xFFFF is read as -1, so even row 61 with its cost of 0 is disabled.
    mem().u16(s + 0x0A, 0xFFFF);  // a negative level reaches no cost
    run(em::vram::action_list_fill_third_alt, s);
    EXPECT_EQ(list(kCount), (std::vector<E>{{row(57), 0}, {row(59), 0}, {row(61), 0}}));
}

TEST_F(ActionListTest, StanceListAsksWhetherTheFoeFacesTheSide) {
    Fake& facing = fake(0x80376300).returns({1});
    // The byte at +0x2D8 must still hold 9 after the list has been built.
    mem().u8(kPlayerSide + 0x2D8, 9);
    run(em::vram::action_list_fill_stance, kPlayerSide);
    ASSERT_EQ(facing.count(), 1u);
    EXPECT_EQ(facing.calls()[0].a[0], kPlayerSide);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D8), 9u);
}

TEST_F(ActionListTest, FirstListTakesRows0To13EnabledByRegionCodes0And1) {
    constexpr uint32_t kCount = 0x8038CD70;
    const uint32_t s = kPlayerSide;
    for (uint32_t m : {0u, 3u, 5u, 13u, 14u}) usable(s, m);
    mem().u8(row(0) + 9, 0).u8(row(3) + 9, 1).u8(row(5) + 9, 2).u8(row(13) + 9, 0);
    // Code 0 reads -1 and code 1 reads 3, so row 3 alone is enabled. Row 5 stays disabled although
    // its halfword for code 2 holds 5, because this list accepts codes 0 and 1.
    mem().u16(s + 0x2BC, 0xFFFF).u16(s + 0x2BE, 3).u16(s + 0x2C0, 5);
    run(em::vram::action_list_fill_first, s);
    using E = std::pair<uint32_t, uint8_t>;
    EXPECT_EQ(list(kCount), (std::vector<E>{{row(0), 0}, {row(3), 1}, {row(5), 0}, {row(13), 0}}));
    for (uint32_t m = 0; m <= 13; ++m) usable(s, m, 2);
    mem().u32(kCount + 8, 0x5555);
    run(em::vram::action_list_fill_first, s);
    EXPECT_EQ(mem().u8(kCount), 0u) << "no usable row: a count of 0";
    EXPECT_EQ(mem().u32(kCount + 8), 0x5555u) << "and no entry written";
}

TEST_F(ActionListTest, ThirdListTakesTheRowsOfTheStatesRowCode) {
    constexpr uint32_t kCount = 0x8038CEC0;
    const uint32_t s = kOpponentSide;
    for (uint32_t m : {36u, 37u, 40u, 44u, 56u, 57u}) usable(s, m);
    // Rows are matched by the byte at +0x10 against a code taken from the side's state word, where
    // bit 28 set means 1. Rows 36 and 57 have no code planted and stay out of both lists, which
    // keeps the range within 37 to 56.
    mem().u8(row(37) + 0x10, 1).u8(row(40) + 0x10, 0).u8(row(44) + 0x10, 1).u8(row(56) + 0x10, 1);
    mem().u8(row(37) + 6, 5).u8(row(44) + 6, 6).u8(row(56) + 6, 0).u16(s + 0x0A, 5);
    mem().u32(s + 0x38, 1u << 28);
    run(em::vram::action_list_fill_third, s);
    using E = std::pair<uint32_t, uint8_t>;
    EXPECT_EQ(list(kCount), (std::vector<E>{{row(37), 1}, {row(44), 0}, {row(56), 1}}));
    mem().u32(s + 0x38, 0);
    run(em::vram::action_list_fill_third, s);
    EXPECT_EQ(list(kCount), (std::vector<E>{{row(40), 1}}));
    usable(s, 40, 0);
    run(em::vram::action_list_fill_third, s);
    EXPECT_EQ(list(kCount), (std::vector<E>{{row(40), 1}})) << "none qualifies: the list kept";
}

TEST_F(ActionListTest, SecondAltListNeedsTheCostAndTheCombatantsClose) {
    constexpr uint32_t kCount = 0x8038CE18;
    const uint32_t s = kPlayerSide;
    for (uint32_t m : {61u, 62u, 64u, 65u}) usable(s, m);
    mem().u8(row(62) + 6, 3).u8(row(64) + 6, 4).u16(s + 0x0A, 3);
    using E = std::pair<uint32_t, uint8_t>;
    // Row 62 costs exactly the level of 3, so the distance decides it: 19.5 passes, 20.0 does not,
    // and a NaN fails because a less-than comparison with it is false. Row 64 costs 4 and stays
    // disabled at each distance.
    const struct {
        float distance;
        uint8_t enabled62;
    } cases[] = {{19.5f, 1}, {20.0f, 0}, {std::bit_cast<float>(0x7FC00000u), 0}, {-100.0f, 1}};
    for (const auto& c : cases) {
        mem().f32(0x801BC784, c.distance);
        run(em::vram::action_list_fill_second_alt, s);
        EXPECT_EQ(list(kCount), (std::vector<E>{{row(62), c.enabled62}, {row(64), 0}})) << c.distance;
    }
}

TEST_F(ActionListTest, PrepareChoosesTheBuildersByTheSidesState) {
    std::map<uint32_t, int> calls;
    // Each fake returns the low byte of its own address, so the final v0 tells which builder ran
    // last.
    for (uint32_t at : {0x803763D4u, 0x803764CCu, 0x803765D4u, 0x80376708u, 0x803767F4u, 0x80376900u})
        fake(at).does([&calls, at](uint8_t*, vuderu_context* c) { calls[at] += 1; c->r2 = at & 0xFF; });
    // The top four bits of the state choose first: 0 looks at the foe's status, 8 and 9 go
    // straight to a third list whatever that status is. 0x0FFFFFFF still counts as 0, and
    // 0xFFE7FFFF has every status bit but 19 and 20, so both belong to the plain pair.
    const struct {
        uint32_t state, foe_status;
        std::vector<uint32_t> builders;
        uint32_t v0;
    } cases[] = {
        {0, 0, {0x803763D4, 0x803764CC}, 0xCC},
        {0x0FFFFFFF, 0xFFE7FFFF, {0x803763D4, 0x803764CC}, 0xCC},
        {0, 1u << 19, {0x803767F4, 0x80376900}, 0x00},
        {0, 1u << 20, {0x803767F4, 0x80376900}, 0x00},
        {0x80000000, 0xFFFFFFFF, {0x803765D4}, 0xD4},
        {0x90000000, 0, {0x80376708}, 0x08},
    };
    for (const auto& c : cases) {
        calls.clear();
        mem().u32(kPlayerSide + 0x38, c.state).u32(kOpponentSide + 0x30, c.foe_status);
        EXPECT_EQ(run(em::vram::action_lists_prepare, kPlayerSide), c.v0) << std::hex << c.state;
        std::vector<uint32_t> got;
        // The map yields builders by address, not by time of call, so this comparison proves which
        // ones ran and how often; the order rests on v0.
        for (auto [at, n] : calls) got.insert(got.end(), n, at);
        EXPECT_EQ(got, c.builders) << std::hex << c.state << " " << c.foe_status;
    }
    mem().u32(kOpponentSide + 0x38, 0).u32(kPlayerSide + 0x30, 1u << 19);
    calls.clear();
    run(em::vram::action_lists_prepare, kOpponentSide);
    EXPECT_EQ(calls[0x803767F4], 1) << "the opponent's foe is the player side";
}

TEST_F(ModuleTest, FoeFacingWithinAQuarterTurn) {
    mem().u16(0x801BC788, 0x0300);
    // A full turn is 0x2000, so a quarter is 0x800, and both limits are excluded: 0x0300 + 0x7FF
    // faces and 0x0300 + 0x800 does not. 0xFB01 is 0x7FF below 0x0300 after wrapping and faces
    // too. For the player side the reference is turned by half, to 0x1300.
    const struct {
        uint32_t side_record;
        uint16_t foe_heading;
        uint32_t facing;
    } cases[] = {
        {kOpponentSide, 0x0300, 1}, {kOpponentSide, 0x0300 + 0x7FF, 1}, {kOpponentSide, 0x0300 + 0x800, 0},
        {kOpponentSide, 0xFB00, 0}, {kOpponentSide, 0xFB01, 1}, {kOpponentSide, 0x1300, 0},
        {kOpponentSide, 0x0300 + 0x2000, 1}, {kPlayerSide, 0x1300, 1}, {kPlayerSide, 0x0300, 0},
        {kPlayerSide, 0x1300 + 0x800, 0}, {kPlayerSide, 0x1300 - 0x400, 1},
    };
    for (const auto& c : cases) {
        // The heading is planted on the foe of the side being asked about, not on the side itself.
        place(c.side_record == kOpponentSide ? kPlayerState : kOtherState, 0, 0, 0, c.foe_heading);
        EXPECT_EQ(run(em::vram::side_foe_facing, c.side_record), c.facing) << std::hex << c.side_record << " " << c.foe_heading;
    }
}

TEST_F(ModuleTest, MoveCategoriesByMoveRange) {
    constexpr uint32_t kRows = 0x801842A0;
    mem().u8(kRows + 28 * 65 + 0x10, 9).u8(kRows + 28 * 66 + 0x10, 8).u8(kRows + 28 * 70 + 0x10, 7);
    mem().u8(kRows + 28 * 71 + 0x10, 10).u8(kRows + 28 * 77 + 0x10, 3);
    // Moves 0 to 64 are sorted by range alone. From 65 to 77 the row's byte at +0x10 decides: 9
    // gives 5, 8 gives 6, 10 gives 7, and the other values tried, 7 and 3, give 4. From 78 on
    // nothing is written, so the planted 0xEE survives.
    const struct {
        uint8_t move, category;
    } cases[] = {{0, 0},  {13, 0}, {14, 1}, {33, 1}, {34, 3}, {36, 3}, {37, 2}, {61, 2}, {62, 8}, {64, 8},
                 {65, 5}, {66, 6}, {70, 4}, {71, 7}, {77, 4}, {78, 0xEE}, {255, 0xEE}};
    for (const auto& c : cases) {
        mem().u8(kOpponentSide + 0x2D8, 0xEE).u8(kOpponentSide + 0x2D9, c.move);
        run(em::vram::move_category_set, kOpponentSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category) << int{c.move};
    }
    for (uint8_t m : {0, 19, 20, 29, 30, 255}) {
        mem().u8(kPlayerSide + 0x2D9, m);
        run(em::vram::move_category_set_b, kPlayerSide);
        EXPECT_EQ(mem().u8(kPlayerSide + 0x2D8), m >= 20 && m <= 29 ? 12u : 11u) << int{m};
    }
}

TEST_F(ModuleTest, PlayerStatLevelIsItsLevelBytePlusOne) {
    mem().u8(em::kPlayerStats + 4, 10).u8(em::kPlayerStats + 0xA, 20);
    mem().bytes(em::kPlayerStats + 0x52, {30, 31, 33, 32});
    // Stats 4 and 5 read their bytes in swapped order: 4 takes the 32 at +0x55 and 5 the 33 at
    // +0x54. A stat outside 0 to 5 falls back to stat 0, hence 11 for both 6 and 0xFFFFFFFF.
    const struct {
        uint32_t stat, level;
    } cases[] = {{0, 11}, {1, 21}, {2, 31}, {3, 32}, {4, 33}, {5, 34}, {6, 11}, {0xFFFFFFFF, 11}};
    for (const auto& c : cases) EXPECT_EQ(run(em::vram::player_stat_level, c.stat), c.level) << c.stat;
    // The one is added after the byte is widened, so 255 gives 256 and does not wrap to 0.
    mem().u8(em::kPlayerStats + 4, 255);
    EXPECT_EQ(run(em::vram::player_stat_level, 0), 256u);
}

TEST_F(ModuleTest, SideScaledAmountMatchesMipsAndTheOpponentsFactors) {
    constexpr uint32_t kFactor = 0x8038BA70;
    mem().f32(kFactor, 0.9f);
    const uint32_t scene = game::gs::at(game::gs::scene_id), level = game::gs::at(game::gs::level);
    // value, percentage, factor, then v0 (MIPS) for k = 1.0, 1.5 and 0.9.
    const struct {
        uint32_t side;
        uint16_t scene;
        uint8_t level, acting;
        uint32_t value, pct, factor, v0;
    } cases[] = {
        {kPlayerSide, 12, 2, 0, 1234, 37, 0x3FA66666, 0x0251},   // the player side: k = 1
        {kOpponentSide, 12, 0, 0, 1234, 37, 0x3FA66666, 0x0251}, // level 0: k = 1
        {kOpponentSide, 12, 2, 0, 1234, 37, 0x3FA66666, 0x037A}, // level 2: k = 1.5
        {kOpponentSide, 10, 2, 0, 1234, 37, 0x3FA66666, 0x0251}, // scene 10: k = 1
        {kOpponentSide, 3, 1, 0, 65535, 255, 0x3F451EB8, 0xC462},// level 1: the module's factor
        {kPlayerSide, 3, 1, 0, 100, 100, 0x40000000, 0x00C8},
        {kOpponentSide, 3, 2, 1, 999, 3, 0x3DCCCCCD, 0x0004},
        {kOpponentSide, 3, 1, 1, 4321, 77, 0x3F800000, 0x0BB2},
        {kOpponentSide, 3, 1, 0x08, 4321, 77, 0x3F800000, 0},   // bit 3: nothing for the opponent
        {kPlayerSide, 3, 1, 0x08, 100, 100, 0x40000000, 0x00C8},
        {kOpponentSide, 10, 0, 0x09, 100, 100, 0x40000000, 0},
        {kOpponentSide, 12, 2, 0, 622, 239, 0x3F451EB8, 0x06B5},
        {kOpponentSide, 12, 2, 0, 5596, 71, 0x3F451EB8, 0x11ED},
    };
    for (const auto& c : cases) {
        mem().u16(scene, c.scene).u8(level, c.level).u8(em::kActingSide, c.acting);
        // The extra high bits show that the value is taken as 16 bits and the percentage as 8.
        EXPECT_EQ(run(em::vram::side_scaled_amount, c.side, 0xFFFF0000 | c.value, 0xF00 | c.pct, c.factor), c.v0)
            << std::hex << c.side << " scene " << std::dec << c.scene << " level " << int(c.level) << " value " << c.value;
    }
}

TEST_F(ModuleTest, ActingRegionGrowthAnswersNoRegions) {
    // v0 starts at a nonzero value, so a leftover there cannot be mistaken for the answer 0.
    ctx().r2 = 0x1234;
    EXPECT_EQ(run(em::vram::acting_region_growth, kPlayerSide, kOpponentSide), 0u);
}

TEST_F(ModuleTest, SidesClearFlag10TouchesOnlyThatBit) {
    mem().u8(kPlayerSide + 0x2D0, 0xFF).u8(kOpponentSide + 0x2D0, 0x13).u8(kPlayerSide + 0x2D1, 0x10);
    run(em::vram::sides_clear_flag_10);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D0), 0xEFu);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D0), 0x03u);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D1), 0x10u);
}

TEST_F(ModuleTest, SidesSetFlag10TouchesOnlyThatBit) {
    mem().u8(kPlayerSide + 0x2D0, 0x01).u8(kOpponentSide + 0x2D0, 0x93).u8(kPlayerSide + 0x2D1, 0);
    run(em::vram::sides_set_flag_10);
    // The second run tells setting from toggling: a toggle would take the bit away again.
    run(em::vram::sides_set_flag_10);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D0), 0x11u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D0), 0x93u);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D1), 0u);
}

TEST_F(ModuleTest, ShatterStartMakesOneEffectAndAnswersOnceItHasFinished) {
    constexpr uint32_t kTemplate = 0x803897CC, kStatus = 0x801BC78A;
    plant_template(kTemplate, 0x80399990);
    fake(0x80399990);
    // The status word drives the sequence: 0 starts an effect and moves to 1, 1 means running, and
    // 2 makes the next call answer 1. At 3 the call answers 0 and starts nothing new.
    mem().u16(kStatus, 0).u32(0x8038CFB0, 0);
    EXPECT_EQ(run(em::vram::shatter_start, other()), 0u);
    const std::vector<uint32_t> made = children(other());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(state_of(made[0]), 0x80399990u);
    EXPECT_EQ(mem().u32(0x8038CFB0), other()) << "the combatant, not the effect";
    EXPECT_EQ(mem().u16(kStatus), 1u);
    EXPECT_EQ(run(em::vram::shatter_start, other()), 0u);
    EXPECT_EQ(children(other()).size(), 1u) << "one effect at a time";
    mem().u16(kStatus, 2);
    EXPECT_EQ(run(em::vram::shatter_start, other()), 1u);
    mem().u16(kStatus, 3);
    EXPECT_EQ(run(em::vram::shatter_start, other()), 0u);
    EXPECT_EQ(children(other()).size(), 1u);
}

TEST_F(ModuleTest, AShatterThePoolCouldNotMakeStaysRunning) {
    constexpr uint32_t kStatus = 0x801BC78A;
    // Child creation answers 0 here, yet the status still moves to 1, so the second call takes the
    // running path and answers 0 again.
    fake(game::vram::object_create_child).returns({0});
    mem().u16(kStatus, 0);
    EXPECT_EQ(run(em::vram::shatter_start, other()), 0u);
    EXPECT_EQ(mem().u16(kStatus), 1u) << "the game's way: the host polls on";
    EXPECT_EQ(run(em::vram::shatter_start, other()), 0u);
}

}  // namespace
