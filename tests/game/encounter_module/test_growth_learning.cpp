// Growth and learning: the level cap, the player's stat growth (its gain
// against MIPS goldens, tests/game/oracle/growth_oracle.c), the region levels
// of the defending side, the stat readers, learning from the foe, practice,
// the points balance and the side block kept between encounters.
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// kStats is the player's stat block, separate from the side record at kPlayerSide. kResult
// receives what growth and learning report: learned moves from +0 with their count at +0x20, and
// region rises from +0x1A with their total at +0x22.
constexpr uint32_t kStats = 0x8017DC40, kFactors = 0x80338000, kResult = 0x80240730;
// Per stat: value, experience, level, opponent field, factor, thresholds, increments.
struct StatAt {
    // value, experience and level are offsets into kStats, foe into the opponent's side record and
    // factor into kFactors. thresholds and increments are full addresses of halfword tables
    // indexed by the current level.
    uint32_t value, experience, level, foe, factor, thresholds, increments;
};
// The index is both the number player_stat_value takes and the bit player_stat_growth returns. It
// does not follow address order: stat 4 lies after stat 5 in the block. Each threshold table is 99
// halfwords, 0xC6 bytes, and its increments start right behind it.
constexpr StatAt kAt[6] = {
    {0x00, 0x06, 0x04, 0x00, 0x08, 0x80388A40, 0x80388B06}, {0x08, 0x0C, 0x0A, 0x08, 0x0A, 0x80388BCC, 0x80388C92},
    {0x40, 0x4A, 0x52, 0x58, 0x00, 0x80388410, 0x803884D6}, {0x42, 0x4C, 0x53, 0x5A, 0x02, 0x8038859C, 0x80388662},
    {0x46, 0x50, 0x55, 0x5C, 0x06, 0x803888B4, 0x8038897A}, {0x44, 0x4E, 0x54, 0x52, 0x04, 0x80388728, 0x803887EE},
};

// Fixture with all six stats at value 100, level 0 and no experience, and with thresholds that
// hold every stat back, so a test opens only the levels it wants to see taken.
class GrowthTest : public ModuleTest {
protected:
    GrowthTest() {
        // The factors are reached through the pointer planted at 0x801BC70C; the 12 bytes cleared
        // are the six halfword factors.
        mem().u32(0x801BC70C, kFactors).fill(kFactors, 12, 0).fill(kStats, 0x56, 0);
        // Every threshold out of reach and every increment 1 unless a test says otherwise.
        for (const StatAt& s : kAt)
            for (uint32_t i = 0; i < 99; ++i) mem().u16(s.thresholds + 2 * i, 0xFFFF).u16(s.increments + 2 * i, 1);
        // The value is the divisor of the gain, so it must not be 0 here: the goldens show a value
        // of 0 giving a gain of 0xFFFF.
        for (uint32_t k = 0; k < 6; ++k) mem().u16(kStats + kAt[k].value, 100);
        mem().u8(game::gs::at(0x1D), 2);
    }
    // The unnamed first parameter only shows at the call which stat is meant; the field offset
    // alone locates the halfword.
    uint16_t stat(uint32_t, uint32_t field) { return mem().u16(kStats + field); }
};

TEST_F(GrowthTest, LevelCapBySelector) {
    // Selector 200 gives the same cap as 2, so larger selectors do not raise it further.
    for (auto [selector, cap] : {std::pair{0, 79}, {1, 89}, {2, 99}, {200, 99}}) {
        mem().u8(0x801BBC0D, static_cast<uint8_t>(selector));
        EXPECT_EQ(run(em::vram::level_cap), static_cast<uint32_t>(cap)) << selector;
    }
}

// The goldens fit field * factor / value plus 0.5, cut toward zero and kept to 16 bits. 7 * 3 / 14
// = 1.5 becomes 2, while -500 * 40 / 33 = -606.06 becomes -605.56 and then -605, 0xFDA3. Negative
// gains are therefore not rounded to the nearest whole number.
TEST_F(GrowthTest, GainsMatchMipsAndAGainOf0CountsOne) {
    const struct {
        int field;
        uint32_t factor, value, gain;
    } golden[] = {
        {300, 12, 100, 0x24},      {30, 1, 100, 0x0},        {-500, 40, 33, 0xFDA3}, {1, 1, 3, 0x0},
        {1, 1, 2, 0x1},            {7, 3, 14, 0x2},          {32767, 65535, 1, 0x8000}, {65535, 65535, 7, 0x0},
        {9999, 250, 9990, 0xFA},   {120, 0, 55, 0x0},        {5, 5, 0, 0xFFFF},      {0, 9, 0, 0xFFFF},
        {12345, 678, 4321, 0x791}, {-1, 1, 1, 0x0},          {2, 5, 20, 0x1},
    };
    for (const auto& g : golden) {
        // Signed fields through stat 1, the others through stat 3; levels at the cap: no rise.
        const uint32_t k = g.field < 0 || g.field <= 32767 ? 1 : 3;
        mem().u16(kOpponentSide + kAt[k].foe, static_cast<uint16_t>(g.field)).u16(kFactors + kAt[k].factor, static_cast<uint16_t>(g.factor));
        mem().u16(kStats + kAt[k].value, static_cast<uint16_t>(g.value)).u16(kStats + kAt[k].experience, 0);
        // Level 99 is the highest cap there is, so the result stays 0 however large the experience
        // becomes.
        mem().u8(kStats + kAt[k].level, 99);
        EXPECT_EQ(run(em::vram::player_stat_growth), 0u);
        // A computed gain of 0, such as 30 * 1 / 100, still adds 1 to the experience.
        EXPECT_EQ(stat(k, kAt[k].experience), g.gain == 0 ? 1u : g.gain) << g.field << " " << g.factor << " " << g.value;
    }
}

// Each stat from its own opponent field (stats 0 and 1 signed, the others
// unsigned) and its own factor: 0xFED4 x 12 / 100 gives -35 (0xFFDD) signed
// and 7828 unsigned; the stats whose field or factor is 0 gain 1.
TEST_F(GrowthTest, EachStatGainsFromItsOwnOpponentFieldAndFactor) {
    // Each round zeroes every field and factor and then plants just one pair. If a stat read
    // another's field or factor, it would show up as a 1 in place of the large gain.
    for (uint32_t k = 0; k < 6; ++k) {
        for (const StatAt& s : kAt) {
            mem().u16(kOpponentSide + s.foe, 0).u16(kFactors + s.factor, 0).u16(kStats + s.experience, 0);
            mem().u16(kStats + s.value, 100).u8(kStats + s.level, 99);
        }
        // 0xFED4 is -300 signed: -36 plus 0.5 is cut to -35. Unsigned it is 65236, and 7828.32 is
        // cut to 7828.
        mem().u16(kOpponentSide + kAt[k].foe, 0xFED4).u16(kFactors + kAt[k].factor, 12);
        EXPECT_EQ(run(em::vram::player_stat_growth), 0u);
        for (uint32_t j = 0; j < 6; ++j)
            EXPECT_EQ(stat(j, kAt[j].experience), j != k ? 1u : k < 2 ? 0xFFDDu : 7828u) << "stat " << k << ", experience of " << j;
    }
}

TEST_F(GrowthTest, StatsRiseLevelByLevelToTheCapAndTheValueStopsAt9999) {
    // Stat 0 at 9990 with increment 20: 9999, the player side's strengths by 9.
    mem().u16(kAt[0].thresholds + 2 * 5, 10).u16(kAt[0].increments + 2 * 5, 20).u8(kStats + kAt[0].level, 5);
    // The halfword at +0x02 and both strengths in the side record move by the 9 points that really
    // fit under 9999, not by the 20 in the table. Stat 0 takes one level only, because its
    // threshold at level 6 is still 0xFFFF.
    mem().u16(kStats + 0x00, 9990).u16(kStats + 0x02, 9000).u16(kPlayerSide + 0x00, 500).u16(kPlayerSide + 0x02, 400);
    // Stat 2: experience 0xFFF0 plus 0x20 stays at 0xFFFF; every threshold 0 from level 3: up to the cap 89.
    mem().u8(0x801BBC0D, 1);
    // The gain is 32 * 100 / 100 = 0x20, which would carry 0xFFF0 past 16 bits; the experience
    // must stop at 0xFFFF rather than wrap.
    mem().u16(kStats + kAt[2].experience, 0xFFF0).u16(kOpponentSide + kAt[2].foe, 32).u16(kFactors + kAt[2].factor, 100);
    mem().u16(kStats + kAt[2].value, 100).u8(kStats + kAt[2].level, 3);
    for (uint32_t i = 3; i < 99; ++i) mem().u16(kAt[2].thresholds + 2 * i, 0);
    // In stat 2 the increment decides: the 0 at level 3 counts 1, and the 7 at level 4 counts in
    // full although the threshold there is 0. Levels 5 to 88 add 84 more, so 100 becomes 192.
    mem().u16(kAt[2].increments + 2 * 3, 0).u16(kAt[2].increments + 2 * 4, 7);
    // Stat 1: increment 1 where the threshold is 0, the entry itself (also 0) elsewhere.
    mem().u8(kStats + kAt[1].level, 10).u16(kAt[1].thresholds + 20, 0).u16(kAt[1].increments + 20, 50);
    // The gain of 0 counts 1, so the experience of 1 just meets the threshold of 1 at level 11,
    // where the increment of 0 adds nothing. The threshold of 2 then stops the stat at level 12
    // with a value of 101.
    mem().u16(kAt[1].thresholds + 22, 1).u16(kAt[1].increments + 22, 0).u16(kAt[1].thresholds + 24, 2);
    mem().u16(kStats + kAt[1].experience, 0).u16(kStats + kAt[0].experience, 100);
    // Bits 0 to 2 report the stats that rose; stats 3 to 5 still have thresholds out of reach.
    EXPECT_EQ(run(em::vram::player_stat_growth), 0b111u);
    EXPECT_EQ(stat(0, 0x00), 9999u);
    EXPECT_EQ(stat(0, 0x02), 9009u);
    EXPECT_EQ(mem().u16(kPlayerSide + 0x00), 509u);
    EXPECT_EQ(mem().u16(kPlayerSide + 0x02), 409u);
    EXPECT_EQ(mem().u8(kStats + kAt[0].level), 6u);
    EXPECT_EQ(stat(2, kAt[2].experience), 0xFFFFu);
    EXPECT_EQ(mem().u8(kStats + kAt[2].level), 89u) << "stopped at the cap";
    EXPECT_EQ(stat(2, kAt[2].value), 100u + 1 + 7 + 84u) << "a 0 increment counts 1";
    EXPECT_EQ(mem().u8(kStats + kAt[1].level), 12u);
    EXPECT_EQ(stat(1, kAt[1].value), 100u + 1 + 0u) << "threshold 0: 1; then the 0 entry as it stands";
}

TEST_F(GrowthTest, StatReaders) {
    for (uint32_t k = 0; k < 6; ++k) mem().u16(kStats + kAt[k].value, static_cast<uint16_t>(1000 + k));
    // Selector 6 falls back to stat 0, and 0x105 reads stat 5 because only the low byte counts.
    for (auto [k, v] : {std::pair{0u, 1000u}, {1u, 1001u}, {2u, 1002u}, {3u, 1003u}, {4u, 1004u}, {5u, 1005u}, {6u, 1000u}, {0x105u, 1005u}})
        EXPECT_EQ(run(em::vram::player_stat_value, k), v) << k;
    // With every increment 10, the level is the smallest L for which 100 + 10 * L reaches the
    // value: 110 is level 1 and 111 is level 2. The cap of 79 ends the search, so 891 and 0xFFFF
    // give 79 as well.
    for (uint32_t i = 0; i < 100; ++i) mem().u16(kAt[5].increments + 2 * i, 10);
    mem().u8(0x801BBC0D, 0);
    const struct {
        uint16_t v;
        uint32_t level;
    } cases[] = {{0, 0}, {100, 0}, {101, 1}, {110, 1}, {111, 2}, {890, 79}, {891, 79}, {0xFFFF, 79}};
    for (const auto& c : cases) {
        mem().u16(kPlayerSide + 0x52, c.v);
        EXPECT_EQ(run(em::vram::stat_level_from_value, kPlayerSide), c.level) << c.v;
    }
}

// Adds the region threshold tables and a move record for the player to the growth fixture. Region
// counters are halfwords from +0x76 of a side and levels from +0x8E, so clearing 0x24 bytes at
// +0x76 resets both.
class RegionTest : public GrowthTest {
protected:
    static constexpr uint32_t kMove = 0x80338100;
    RegionTest() {
        mem().u16(game::gs::at(game::gs::scene_id), 5).u8(em::kActingSide, 0).fill(kResult, 0x24, 0);
        // The threshold at level i is 4 * (i + 1) in every region. The tables lie 0xC6 bytes
        // apart, so entry 99 of one is entry 0 of the next, and filling them in rising order
        // leaves the right 4 there.
        for (uint32_t k = 0; k < 6; ++k)
            for (uint32_t i = 0; i < 100; ++i) mem().u16(0x803891FA + 0xC6 * k + 2 * i, static_cast<uint16_t>(4 * (i + 1)));
        mem().u32(kPlayerSide + 0x2D4, kMove);
    }
    uint16_t counter(uint32_t s, uint32_t k) { return mem().u16(s + 0x76 + 2 * k); }
    uint16_t level(uint32_t s, uint32_t k) { return mem().u16(s + 0x8E + 2 * k); }
};

TEST_F(RegionTest, TheDefendingSidesRegionsGainByItsAnswer) {
    // Categories 12 and 19 lie just outside the range that gains. flag_db raises category 13 from
    // 1 to 2, and flag_da lowers 16 from 2 to 1.
    const struct {
        uint8_t category, flag_da, flag_db;
        uint32_t amount;
    } cases[] = {{13, 0, 0, 1}, {13, 0, 1, 2}, {18, 1, 0, 2}, {18, 0, 1, 1}, {14, 1, 1, 1}, {15, 0, 0, 1},
                 {17, 0, 0, 1}, {16, 0, 0, 2}, {16, 1, 0, 1}, {12, 0, 0, 0}, {19, 1, 1, 0}};
    // The player acts with category 0 and part ids 6, 0, 5 (region 1 twice), 11, 16, 200.
    mem().u8(kPlayerSide + 0x2D8, 0).u8(kPlayerSide + 0x2DF, 6).bytes(kPlayerSide + 0x2E0, {6, 0, 5, 11, 16, 200});
    for (const auto& c : cases) {
        mem().fill(kOpponentSide + 0x76, 0x24, 0);
        mem().u8(kOpponentSide + 0x2D8, c.category).u8(kOpponentSide + 0x2DA, c.flag_da).u8(kOpponentSide + 0x2DB, c.flag_db);
        // No level can rise here: the largest amount is 2 and the threshold at level 0 is 4.
        EXPECT_EQ(run(em::vram::region_skill_growth), 0u) << int{c.category};
        // A region named by two parts still gains the amount once, and regions 3 and 5 stay at 0.
        for (uint32_t k = 0; k < 6; ++k)
            EXPECT_EQ(counter(kOpponentSide, k), k == 3 || k == 5 ? 0u : c.amount) << int{c.category} << " region " << k;
    }
    // By the move's region bits for another category; the opponent acting, the player grows.
    mem().u8(em::kActingSide, 1).u32(kOpponentSide + 0x2D4, kMove).u8(kMove + 0xC, 0b101000).u8(kOpponentSide + 0x2D8, 2);
    mem().u8(kPlayerSide + 0x2D8, 14).fill(kPlayerSide + 0x76, 0x24, 0);
    // The counters stop at 0xFFFD: region 3 is already there, and region 5 reaches it from 0xFFFC
    // with the gain of 1 for category 14.
    mem().u16(kPlayerSide + 0x76 + 6, 0xFFFD).u16(kPlayerSide + 0x76 + 10, 0xFFFC);
    run(em::vram::region_skill_growth);
    EXPECT_EQ(counter(kPlayerSide, 3), 0xFFFDu) << "from 0xFFFD nothing more";
    EXPECT_EQ(counter(kPlayerSide, 5), 0xFFFDu);
    EXPECT_EQ(counter(kPlayerSide, 0), 0u);
}

TEST_F(RegionTest, RegionsRiseOnceAtTheirThresholdsOneLevelPastTheCap) {
    // The opponent's answer 16 gives each of the six regions 2 points before the thresholds are
    // compared.
    mem().u8(kPlayerSide + 0x2D8, 2).u8(kMove + 0xC, 0b111111).u8(kOpponentSide + 0x2D8, 16);
    mem().u8(0x801BBC0D, 0);
    // Region 0 from 6 + 2: 8 reaches level 1's 8; region 1 at the cap 79 rises to 80; region 2 at 80 does not;
    // region 3 far past its threshold rises once; region 4 below.
    mem().u16(kOpponentSide + 0x76, 6).u16(kOpponentSide + 0x8E, 1);
    mem().u16(kOpponentSide + 0x78, 400).u16(kOpponentSide + 0x90, 79);
    mem().u16(kOpponentSide + 0x7A, 400).u16(kOpponentSide + 0x92, 80);
    // Unlike the player's stats, a region takes one level per call: 302 points would satisfy many
    // thresholds, yet the level goes from 0 to 1.
    mem().u16(kOpponentSide + 0x7C, 300).u16(kOpponentSide + 0x94, 0);
    mem().u16(kOpponentSide + 0x7E, 1).u16(kOpponentSide + 0x96, 0);
    // A counter already above 0xFFFD gains nothing but is still compared, so region 5 rises from 5
    // to 6.
    mem().u16(kOpponentSide + 0x80, 0xFFFF).u16(kOpponentSide + 0x98, 5);
    // Byte +0x1A + k counts the rises of region k and +0x22 counts them all: regions 0, 1, 3 and 5
    // rise, so 3 becomes 7.
    mem().u8(kResult + 0x1B, 255).u8(kResult + 0x22, 3);
    EXPECT_EQ(run(em::vram::region_skill_growth), 0b101011u);
    const uint16_t levels[] = {2, 80, 80, 1, 0, 6};
    for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(level(kOpponentSide, k), levels[k]) << k;
    EXPECT_EQ(mem().u8(kResult + 0x1A), 1u);
    EXPECT_EQ(mem().u8(kResult + 0x1B), 0u) << "the rise count wraps";
    EXPECT_EQ(mem().u8(kResult + 0x1C), 0u);
    EXPECT_EQ(mem().u8(kResult + 0x22), 7u);
    // Scenes 10 and 11: nothing.
    for (uint16_t scene : {10, 11}) {
        mem().u16(game::gs::at(game::gs::scene_id), scene);
        EXPECT_EQ(run(em::vram::region_skill_growth), 0u);
        // The 8 is left over from the first call, which shows that these scenes stop the counters
        // as well as the levels.
        EXPECT_EQ(counter(kOpponentSide, 0), 8u);
    }
}

// Fixture in which the conditions for learning hold: scene 5, the opponent acting, the gate byte
// at 3 and the opponent's move pointer aimed at kRow. The tests then choose the move and its
// threshold, or break one condition at a time.
class LearningTest : public ModuleTest {
protected:
    static constexpr uint32_t kRow = 0x80338200, kGate = 0x80338400;
    LearningTest() {
        mem().u16(game::gs::at(game::gs::scene_id), 5).u8(em::kActingSide, 1).fill(kResult, 0x24, 0);
        mem().u32(0x801BC038, kGate).u8(kGate + 0x74, 3).u32(kOpponentSide + 0x2D4, kRow);
    }
    void move(uint8_t m, uint8_t threshold) { mem().u8(kRow + 0xA, m).u8(kRow + 0xE, threshold); }
    // Each move has six bytes in the side record: a state byte, where 1 is usable and 2 newly
    // learned, and signed points at +2.
    uint32_t slot(uint32_t m) { return kPlayerSide + 0xA8 + 6 * m; }
    int16_t points(uint32_t m) { return static_cast<int16_t>(mem().u16(slot(m) + 2)); }
};

TEST_F(LearningTest, PointsSaturateAndTheMoveIsLearnedWithItsTwin) {
    move(20, 255);
    // One point more makes 255, which meets the threshold exactly and is also the most a move can
    // hold.
    mem().u16(slot(20) + 2, 254);
    EXPECT_EQ(run(em::vram::move_learn_from_foe), 1u);
    EXPECT_EQ(points(20), 255);
    EXPECT_EQ(mem().u8(slot(20)), 2u);
    // The twin is the move number with its lowest bit flipped, 20 ^ 1 = 21. It is learned without
    // any points of its own and is listed after the move itself.
    EXPECT_EQ(mem().u8(slot(21)), 2u);
    EXPECT_EQ(mem().u8(kResult + 0), 20u);
    EXPECT_EQ(mem().u8(kResult + 1), 21u);
    EXPECT_EQ(mem().u8(kResult + 0x20), 2u);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x388), 2u);
    // Move 7 learns 6 too (7 ^ 1); move 50 alone.
    move(7, 1);
    EXPECT_EQ(run(em::vram::move_learn_from_foe), 1u);
    EXPECT_EQ(mem().u8(slot(6)), 2u);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x385), 2u);
    move(50, 1);
    EXPECT_EQ(run(em::vram::move_learn_from_foe), 1u);
    EXPECT_EQ(std::vector<uint8_t>({mem().u8(kResult + 2), mem().u8(kResult + 3), mem().u8(kResult + 4)}), (std::vector<uint8_t>{7, 6, 50}));
    // Two pairs and one single move make 5.
    EXPECT_EQ(mem().u8(kResult + 0x20), 5u);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x38B), 1u);
    // Below the threshold: points only.
    move(40, 10);
    mem().u16(slot(40) + 2, 5);
    EXPECT_EQ(run(em::vram::move_learn_from_foe), 0u);
    EXPECT_EQ(points(40), 6);
    EXPECT_EQ(mem().u8(slot(40)), 0u);
    // Outside scene 5 a gain of 10 on 250 points: 255, not 260.
    mem().u16(game::gs::at(game::gs::scene_id), 4).u16(game::gs::at(game::gs::area_number), 95).u8(kRow + 28 * 41 + 0x14, 0);
    move(41, 0);
    mem().u16(slot(41) + 2, 250);
    EXPECT_EQ(run(em::vram::move_learn_from_foe), 1u);
    EXPECT_EQ(points(41), 255);
}

TEST_F(LearningTest, NoGainWhenTheConditionsFail) {
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"scene 10", [&] { mem().u16(game::gs::at(game::gs::scene_id), 10); }},
        {"scene 11", [&] { mem().u16(game::gs::at(game::gs::scene_id), 11); }},
        {"move 35", [&] { move(35, 0); }},
        {"move 36", [&] { move(36, 0); }},
        {"the player acts", [&] { mem().u8(em::kActingSide, 0); }},
        {"the gate closed", [&] { mem().u8(kGate + 0x74, 2); }},
        {"a usable slot", [&] { mem().u8(slot(40), 1); }},
        {"a newly learned slot", [&] { mem().u8(slot(40), 2); }},
    };
    for (const Case& c : cases) {
        // Every condition is restored before one is broken, since the cases share the same memory.
        mem().u16(game::gs::at(game::gs::scene_id), 5).u8(em::kActingSide, 1).u8(kGate + 0x74, 3).u8(slot(40), 0).u16(slot(40) + 2, 0);
        mem().u16(slot(35) + 2, 0).u16(slot(36) + 2, 0);
        // With a threshold of 0 the move would be learned at the first gain, so a result of 0 can
        // only come from the condition under test.
        move(40, 0);
        c.set();
        EXPECT_EQ(run(em::vram::move_learn_from_foe), 0u) << c.what;
        EXPECT_EQ(points(40), 0) << c.what;
        EXPECT_EQ(points(35) | points(36), 0) << c.what;
    }
}

TEST_F(LearningTest, OutsideScene5TheGainGrowsWithTheArea) {
    mem().u16(game::gs::at(game::gs::scene_id), 4);
    // The gains fit area / 10 less b, held at 0 or above, plus 1, kept to a byte: area 95 with b 3
    // gives 9 - 3 + 1 = 7, b 10 gives 1, and area 2559 gives 256, which wraps to 0.
    const struct {
        uint16_t area;
        uint8_t b;
        int16_t gain;
    } cases[] = {{95, 3, 7}, {95, 9, 1}, {95, 10, 1}, {9, 0, 1}, {2559, 0, 0}, {40, 2, 3}};
    for (const auto& c : cases) {
        move(40, 255);
        mem().u16(game::gs::at(game::gs::area_number), c.area).u8(kRow + 28 * 40 + 0x14, c.b).u16(slot(40) + 2, 0);
        run(em::vram::move_learn_from_foe);
        EXPECT_EQ(points(40), c.gain) << c.area << " " << int{c.b};
    }
}

TEST_F(LearningTest, PracticeAndBalance) {
    constexpr uint32_t kPractice = 0x801840E8, kLevels = 0x80183CE2;
    // Each use adds 50 to the move's practice. 80 + 50 = 130 passes 100, so 30 is kept and the
    // level goes up by one.
    mem().u8(em::kActingSide, 0).u8(kPlayerSide + 0x2D9, 12).u8(kPractice + 12, 80).u16(kLevels + 6 * 12, 254);
    run(em::vram::move_practice_count);
    EXPECT_EQ(mem().u8(kPractice + 12), 30u);
    EXPECT_EQ(mem().u16(kLevels + 6 * 12), 255u);
    mem().u8(kPractice + 12, 60);
    run(em::vram::move_practice_count);
    EXPECT_EQ(mem().u8(kPractice + 12), 10u);
    EXPECT_EQ(mem().u16(kLevels + 6 * 12), 255u) << "a level at 255 stays";
    // The acting side's move is the one counted, so the opponent's move 3 goes into the same
    // practice table.
    mem().u8(em::kActingSide, 1).u8(kOpponentSide + 0x2D9, 3).u8(kPractice + 3, 230);
    run(em::vram::move_practice_count);
    EXPECT_EQ(mem().u8(kPractice + 3), 24u) << "230 + 50 wraps to 24, below 100";
    // Balance: only the tested move holds points, or group 0's others 28 each.
    const uint32_t s = kOpponentSide;
    // For move 13 the limits fit points at most 20 above the group's average, cut to a whole
    // number. 21 alone over 14 moves averages 1 and passes, 22 does not; with 28 in the other 13
    // moves, 48 is 19 above the average of 29.
    const struct {
        uint32_t m;
        int16_t e;
        bool group0;
        uint32_t balanced;
    } cases[] = {{13, 21, false, 1}, {13, 22, false, 0}, {20, 21, false, 1}, {20, 22, false, 0}, {50, 20, false, 1},
                 {50, 21, false, 0}, {35, 50, false, 1}, {35, 51, false, 0}, {13, 48, true, 1}, {13, 100, true, 0},
                 {13, -5, false, 1}, {76, 21, false, 0}, {77, 21, false, 0}, {77, 20, false, 1}};
    for (const auto& c : cases) {
        for (uint32_t m = 0; m < 78; ++m) mem().u16(s + 0xA8 + 6 * m + 2, c.group0 && m < 14 ? 28 : 0);
        mem().u16(s + 0xA8 + 6 * c.m + 2, static_cast<uint16_t>(c.e));
        // The extra 0x100 shows that only the low byte of the move number counts.
        EXPECT_EQ(run(em::vram::move_points_balanced, s, 0x100 | c.m), c.balanced) << c.m << " " << c.e;
    }
}

TEST_F(ModuleTest, SideBytesGoToTheKeptRecordsAndComeBack) {
    // Bit 7 is set in every byte so that the comparison with plain i proves it is dropped on the
    // way to the records.
    for (uint32_t i = 0; i < 45; ++i) mem().u8(kPlayerSide + 0x338 + i, static_cast<uint8_t>(0x80 | i));
    // Marker bytes just before the first kept byte and where a 46th would fall show that the copy
    // stays within its 45.
    mem().u8(0x8017E000 + 8 * 45 + 4, 0xEE).u8(0x8017E000 + 3, 0xDD);
    // The direction is the low byte of the second argument, so 0x100 stores to the records like 0,
    // and 1 loads from them.
    run(em::vram::side_bytes_exchange, kPlayerSide, 0x100);
    for (uint32_t i = 0; i < 45; ++i) EXPECT_EQ(mem().u8(0x8017E000 + 8 * i + 4), i) << i;
    EXPECT_EQ(mem().u8(0x8017E000 + 8 * 45 + 4), 0xEEu);
    EXPECT_EQ(mem().u8(0x8017E000 + 3), 0xDDu);
    // Loading does not drop bit 7: 0xF1 comes back whole.
    mem().u8(0x8017E000 + 8 * 44 + 4, 0xF1);
    run(em::vram::side_bytes_exchange, kOpponentSide, 1);
    for (uint32_t i = 0; i < 44; ++i) EXPECT_EQ(mem().u8(kOpponentSide + 0x338 + i), i) << i;
    EXPECT_EQ(mem().u8(kOpponentSide + 0x338 + 44), 0xF1u);
}

}  // namespace
