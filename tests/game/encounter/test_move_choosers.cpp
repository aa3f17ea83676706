// The move choosers: the group by category, foe strength, preference and
// counts; the weighted pick; the handedness rules; the stance group; the
// choice by balance and the group-10 choosers.
#include <deque>
#include <vector>

#include "tests/game/encounter/encounter_fixture.h"

namespace move_choosers_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

constexpr uint32_t kKind = 0x80330000;  // a kind object (only its fields are read)

class MoveChoosers : public gametest::EncounterTest {
protected:
    // The foe starts at full strength and rule 7 leaves the picked move alone, so a test sees the
    // bare pick unless it changes these.
    MoveChoosers() {
        // Group g holds moves 10 * g + 1, 10 * g + 2, ...
        std::vector<uint8_t> moves;
        // The tens of a move number name its group and the units its place, from 1: 61 is the
        // first move of group 6, and 104 the fourth of group 10.
        for (uint32_t g = 0; g < 11; ++g)
            for (uint32_t i = 0; i < enc::profile::kGroupSizes[g]; ++i) moves.push_back(static_cast<uint8_t>(10 * g + 1 + i));
        plant_profile(kProfileRow, 85, 100, 100, moves);
        mem().u32(kOpponentSide + 0x334, kProfileRow).u8(kProfileRow + 0x4C, 7);  // handedness: none
        mem().u8(0x801842AA, 0xD0).u8(0x80184432, 0xD1).u8(0x801846D2, 0xD2);     // the default lists
        mem().u16(kPlayerSide + 0x00, 100).u16(kPlayerSide + 0x02, 100);
        // Stands in for the random source: it logs the range asked for in r4 and hands out the
        // scripted draws in order, then 0 once the script has run out.
        draws_ = &fake(ev::random_choice).does([this](uint8_t*, vuderu_context* c) {
            ranges_.push_back(static_cast<uint32_t>(c->r4));
            uint32_t v = 0;
            if (!script_.empty()) v = script_.front(), script_.pop_front();
            c->r2 = v;
        });
    }
    // One count byte for each group from +0x385 on. A short list leaves the later groups' counts
    // as they were.
    void counts(std::vector<uint8_t> c) { mem().bytes(kOpponentSide + 0x385, c); }
    // Sets up one choice and returns the move byte. That byte is preset to 0xEE, so 0xEE coming
    // back means nothing was written. The preference is passed with bit 8 set, which must not
    // matter: only its low byte counts.
    uint8_t choose(uint8_t cat, uint8_t pref, std::initializer_list<uint32_t> draws) {
        script_.assign(draws);
        ranges_.clear();
        mem().u8(kOpponentSide + 0x2D8, cat).u8(kOpponentSide + 0x2D9, 0xEE);
        run(ev::ai_choose_move, kKind, kOpponentSide, 0x100 | pref);
        return mem().u8(kOpponentSide + 0x2D9);
    }
    // Draws still to be handed out, front first.
    std::deque<uint32_t> script_;
    // Ranges asked for since the last clear, which shows how many draws were made and of what
    // size.
    std::vector<uint32_t> ranges_;
    Fake* draws_ = nullptr;
};

TEST_F(MoveChoosers, TheGroupByCategoryFoeStrengthPreferenceAndCounts) {
    struct Case {
        uint8_t cat;
        int16_t foe_now, foe_max;
        uint8_t pref;
        std::vector<uint8_t> counts;
        uint8_t move;  // r = 0: the group's first move
    };
    // At 19 of 100 the foe is weak enough for the finisher, at 20 it is not. Without a finisher
    // the weak foe falls back to the preferred group. An empty preferred group gives way to its
    // partner, and if both are empty the category's default list supplies the move (0xD0, 0xD1,
    // 0xD2). Preference 2 asks for the finisher outright and chooses nothing if its count is 0.
    const Case cases[] = {
        // category 0: groups 0, 1, finisher 2
        {0, 100, 100, 0, {3, 3, 1}, 1},  {0, 100, 100, 1, {3, 3, 1}, 11},  {0, 100, 100, 2, {3, 3, 1}, 21},
        {0, 19, 100, 0, {3, 3, 1}, 21},  {0, 20, 100, 0, {3, 3, 1}, 1},    {0, 19, 100, 1, {3, 3, 0}, 11},
        {0, 100, 100, 0, {0, 3, 1}, 11}, {0, 100, 100, 1, {3, 0, 1}, 1},   {0, 100, 100, 0, {0, 0, 1}, 0xD0},
        {0, -5, 100, 7, {3, 3, 1}, 21},  {0, 100, 100, 2, {3, 3, 0}, 0xEE},
        // category 1: groups 3, 4, finisher 5
        {1, 100, 100, 0, {0, 0, 0, 5, 4, 1}, 31}, {1, 100, 100, 1, {0, 0, 0, 5, 4, 1}, 41},
        {1, 10, 100, 0, {0, 0, 0, 5, 4, 1}, 51},  {1, 100, 100, 1, {0, 0, 0, 0, 0, 1}, 0xD1},
        // category 2: groups 6, 7, finisher 8; its finisher test is the other way round
        {2, 100, 100, 0, {0, 0, 0, 0, 0, 0, 3, 2, 1}, 61}, {2, 100, 100, 1, {0, 0, 0, 0, 0, 0, 3, 2, 1}, 71},
        {2, 10, 100, 0, {0, 0, 0, 0, 0, 0, 3, 2, 1}, 61},  {2, 100, 10, 0, {0, 0, 0, 0, 0, 0, 3, 2, 1}, 81},
        {2, 100, 100, 2, {0, 0, 0, 0, 0, 0, 3, 2, 1}, 81}, {2, 100, 100, 0, {0, 0, 0, 0, 0, 0, 0, 0, 1}, 0xD2},
        {2, 100, 100, 2, {0, 0, 0, 0, 0, 0, 3, 2, 0}, 0xEE},
        // categories 3 and above choose nothing
        {3, 100, 100, 0, {3, 3, 1}, 0xEE}, {9, 100, 100, 2, {3, 3, 1}, 0xEE},
    };
    for (const Case& k : cases) {
        std::vector<uint8_t> c = k.counts;
        // Pads to all eleven groups, so no count from the case before survives.
        c.resize(11, 0);
        counts(c);
        // The current value is at +0x02 and the maximum at +0x00. Category 2 compares them
        // swapped, so it takes its finisher at 100 of 10 and not at 10 of 100.
        mem().u16(kPlayerSide + 0x02, static_cast<uint16_t>(k.foe_now)).u16(kPlayerSide + 0x00,
                                                                          static_cast<uint16_t>(k.foe_max));
        EXPECT_EQ(choose(k.cat, k.pref, {0}), k.move)
            << "cat " << int(k.cat) << " foe " << k.foe_now << "/" << k.foe_max << " pref " << int(k.pref);
        // Holds for the cases that choose nothing too, so the draw does not depend on the category
        // or the counts.
        EXPECT_EQ(ranges_, std::vector<uint32_t>{100}) << "one draw of 100";
    }
}

TEST_F(MoveChoosers, TheWeightedPick) {
    struct Case {
        uint8_t count;
        uint32_t r;
        uint8_t entry;
    };
    // Group 3 (five bytes) and group 4 with its count forced up to 10 read on into later bytes.
    const Case cases[] = {{1, 99, 0}, {2, 66, 0}, {2, 67, 1}, {3, 49, 0}, {3, 50, 1}, {3, 83, 1}, {3, 84, 2},
                          {4, 39, 0}, {4, 89, 2}, {4, 90, 3}, {5, 32, 0}, {5, 33, 1}, {5, 92, 3}, {5, 93, 4},
                          {5, 99, 4}, {5, 0x100, 0}};
    // The entry is the first one whose bound exceeds the draw. With three moves the bounds are 50,
    // 84 and 100, so 83 gives entry 1 and 84 entry 2. A draw of 0x100 gives entry 0, as only its
    // low byte is compared.
    for (const Case& k : cases) {
        counts({0, 0, 0, k.count});
        EXPECT_EQ(choose(1, 0, {k.r}), 31 + k.entry) << int(k.count) << " r " << k.r;
    }
    // Counts 6 to 10 from a planted 10-byte list in group 3's place.
    for (uint32_t i = 0; i < 10; ++i) mem().u8(kProfileRow + 0x6D + i, static_cast<uint8_t>(0x40 + i));
    // With six moves the bounds are 50, 70, 80, 88, 95 and 100: a draw of 94 stops at entry 4,
    // while 95 passes on to entry 5.
    const Case wide[] = {{6, 49, 0}, {6, 50, 1}, {6, 94, 4}, {6, 95, 5}, {7, 24, 0}, {7, 25, 1}, {7, 99, 6},
                         {8, 21, 0}, {8, 97, 7}, {9, 19, 0}, {9, 98, 8}, {10, 17, 0}, {10, 18, 1}, {10, 98, 9}};
    for (const Case& k : wide) {
        counts({0, 0, 0, k.count});
        EXPECT_EQ(choose(1, 0, {k.r}), 0x40 + k.entry) << int(k.count) << " r " << k.r;
    }
    // Every bound of every count: a draw one below it takes its entry, the bound itself the next.
    const std::vector<std::vector<uint32_t>> bounds = {
        {100},
        {67, 100},
        {50, 84, 100},
        {40, 70, 90, 100},
        {33, 60, 80, 93, 100},
        {50, 70, 80, 88, 95, 100},
        {25, 46, 64, 78, 89, 96, 100},
        {22, 41, 58, 72, 83, 91, 97, 100},
        {20, 38, 54, 67, 78, 87, 94, 98, 100},
        {18, 34, 49, 62, 73, 82, 89, 94, 98, 100},
    };
    // Row n - 1 holds the running totals for n moves. Earlier moves are likelier: five moves have
    // the shares 33, 27, 20, 13 and 7 in a hundred.
    for (uint8_t n = 1; n <= 10; ++n)
        for (uint32_t k = 0; k < n; ++k) {
            counts({0, 0, 0, n});
            EXPECT_EQ(choose(1, 0, {bounds[n - 1][k] - 1}), 0x40 + k) << int(n) << " bound " << k;
            // The last bound is 100, which has no entry after it to move on to.
            if (k + 1 == n) continue;
            counts({0, 0, 0, n});
            EXPECT_EQ(choose(1, 0, {bounds[n - 1][k]}), 0x40 + k + 1) << int(n) << " at bound " << k;
        }
    // The bounds end at ten moves, so a count of 11 leaves the preset 0xEE in place.
    counts({0, 0, 0, 11});
    EXPECT_EQ(choose(1, 0, {0}), 0xEE) << "a count above 10 chooses nothing";
    counts({0, 0, 0, 5});
    EXPECT_EQ(choose(1, 0, {0xFF}), 0xEE) << "a draw no bound exceeds chooses nothing";
}

TEST_F(MoveChoosers, TheStanceGroupInCategoryTwo) {
    counts({0, 0, 0, 0, 0, 0, 3, 2, 1, 2});
    // Bit 28 of the side's word at +0x38 turns category 2 to group 9. The halfword at +0x9A starts
    // with other bits set, to show that they are kept.
    mem().u32(kOpponentSide + 0x38, 0x90000000u).u16(kKind + 0x9A, 0x0101);
    EXPECT_EQ(choose(2, 0, {1}), 92);
    // This group is drawn evenly over its count, here 2, in place of the weighted draw of 100.
    EXPECT_EQ(ranges_, std::vector<uint32_t>{2});
    // Bit 2 is added to what was there: 0x0101 becomes 0x0105.
    EXPECT_EQ(mem().u16(kKind + 0x9A), 0x0105u);
    counts({0, 0, 0, 0, 0, 0, 3, 2, 1, 0});
    EXPECT_EQ(choose(2, 0, {0}), 91) << "count 0: random_choice(0) and the first byte";
    EXPECT_EQ(ranges_, std::vector<uint32_t>{0});
    mem().u32(kOpponentSide + 0x38, 0x80000000u);
    EXPECT_EQ(choose(2, 0, {0}), 61) << "bit 28 clear: the groups";
}

TEST_F(MoveChoosers, PartValuesChangeTheCategory) {
    counts({3, 3, 1, 5, 4, 1, 3, 2, 1});
    struct Case {
        uint8_t cat;
        int16_t v2bc, v2be, v2c0, v2c2;
        uint8_t cat_after;
    };
    // Category 0 gives way to 1 when the values at 0x2BC and 0x2BE are both negative, and 1 gives
    // way to 0 when those at 0x2C0 and 0x2C2 are. One negative value of a pair is not enough. With
    // all four negative, category 1 ends at 0 and is not turned back, and category 2 stays as it
    // is.
    const Case cases[] = {{1, -1, -1, -1, -1, 0}, {0, -1, -1, 0, 0, 1}, {1, 0, 0, -1, -1, 0},
                          {4, -1, -1, 0, 0, 1},   {2, -1, -1, -1, -1, 2}, {0, -1, 0, 0, -1, 0}};
    for (const Case& k : cases) {
        mem().u16(kOpponentSide + 0x2BC, static_cast<uint16_t>(k.v2bc)).u16(kOpponentSide + 0x2BE, static_cast<uint16_t>(k.v2be));
        mem().u16(kOpponentSide + 0x2C0, static_cast<uint16_t>(k.v2c0)).u16(kOpponentSide + 0x2C2, static_cast<uint16_t>(k.v2c2));
        // The move returned does not matter here; the category byte that choose() wrote beforehand
        // is read back.
        choose(k.cat, 0, {0});
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), k.cat_after) << int(k.cat) << " " << k.v2bc << k.v2c0;
    }
}

TEST_F(MoveChoosers, TheHandednessRules) {
    counts({3, 3, 1, 5, 4, 1});
    struct Case {
        uint8_t cat, rule;
        int16_t first, second;      // part values 2/3 (category 0) or 4/5 (category 1)
        uint16_t lo, hi;            // +0x86/+0x88 or +0x8A/+0x8C
        std::vector<uint32_t> draws;  // after the pick's 0
        uint8_t move;               // the pick is 1 (category 0) or 31 (category 1)
        uint8_t status_bits = 0, mark = 0;
    };
    // Under rule 0 the move goes up by one when the second power is greater: 3 and 5 give 2, while
    // 5 and 5 leave 1. A negative part value settles it whatever the powers are. Rule 1 reverses
    // the outcome on a 3 drawn from 4. Rules 2 and 3 draw from 5 and differ at a draw of 3. Rule 4
    // follows the mark, rule 5 an even draw of 2, and rule 6 the status bits, where both set take
    // 1 down to 0.
    const Case cases[] = {
        {0, 0, 0, 0, 3, 5, {}, 2},      {0, 0, 0, 0, 5, 3, {}, 1},    {0, 0, 0, 0, 5, 5, {}, 1},
        {0, 0, -1, 0, 3, 5, {}, 2},     {0, 0, -1, 0, 5, 3, {}, 2},   {0, 0, 0, -1, 3, 5, {}, 1},
        {0, 1, 0, 0, 3, 5, {2}, 2},     {0, 1, 0, 0, 3, 5, {3}, 1},   {0, 1, 0, 0, 5, 3, {3}, 2},
        {0, 2, 0, 0, 3, 5, {3}, 1},     {0, 3, 0, 0, 3, 5, {3}, 2},   {0, 3, 0, 0, 3, 5, {4}, 1},
        {0, 4, 0, 0, 3, 5, {}, 1},      {0, 4, 0, 0, 3, 5, {}, 2, 0, 1}, {0, 5, 0, 0, 3, 5, {0}, 1},
        {0, 5, 0, 0, 3, 5, {1}, 2},     {0, 6, 0, 0, 3, 5, {}, 1, 2}, {0, 6, 0, 0, 3, 5, {}, 0, 3},
        {0, 6, 0, 0, 3, 5, {}, 1, 1},   {0, 7, 0, 0, 3, 5, {}, 1},    {1, 0, 0, 0, 3, 5, {}, 32},
        {1, 0, -1, 0, 5, 3, {}, 32},    {1, 0, 0, -1, 3, 5, {}, 31},
    };
    for (const Case& k : cases) {
        mem().u8(kProfileRow + 0x4C, k.rule).u8(kOpponentSide + 0x2FC, k.mark);
        // The two status bits sit at bits 21 and 22 of the word.
        mem().u32(kOpponentSide + 0x30, static_cast<uint32_t>(k.status_bits) << 21);
        const uint32_t a = k.cat == 0 ? 0x2BC : 0x2C0, p = k.cat == 0 ? 0x86 : 0x8A;
        // Clears the four part values, so the pair of the category not under test cannot carry a
        // negative over from the last case.
        mem().fill(kOpponentSide + 0x2BC, 8, 0);
        mem().u16(kOpponentSide + a, static_cast<uint16_t>(k.first)).u16(kOpponentSide + a + 2, static_cast<uint16_t>(k.second));
        mem().u16(kOpponentSide + p, k.lo).u16(kOpponentSide + p + 2, k.hi);
        // The weighted pick draws first and must get 0 to land on the group's first move; only
        // then does the rule draw.
        std::vector<uint32_t> d = {0};
        d.insert(d.end(), k.draws.begin(), k.draws.end());
        script_.assign(d.begin(), d.end());
        ranges_.clear();
        mem().u8(kOpponentSide + 0x2D8, k.cat);
        run(ev::ai_choose_move, kKind, kOpponentSide, 0);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), k.move) << "rule " << int(k.rule) << " " << k.first << k.second;
        // Indexed by rule: the pick's 100 comes first, followed by the rule's own draw where it
        // has one.
        const std::vector<uint32_t> ranges_by_rule[] = {{100}, {100, 4}, {100, 5}, {100, 5}, {100}, {100, 2}, {100}, {100}};
        if (k.first >= 0 && k.second >= 0) { EXPECT_EQ(ranges_, ranges_by_rule[k.rule]) << "rule " << int(k.rule); }
    }
}

TEST_F(MoveChoosers, TheMoveByteWraps) {
    counts({1});
    // The group's first byte is 0xFF and the second power is greater, so adding one leaves 0 in
    // the byte.
    mem().u8(kProfileRow + 0x66, 0xFF).u8(kProfileRow + 0x4C, 0);
    mem().u16(kOpponentSide + 0x86, 1).u16(kOpponentSide + 0x88, 2);
    EXPECT_EQ(choose(0, 0, {0}), 0u);
}

TEST_F(MoveChoosers, ByBalanceAndGroupTen) {
    // A greater first value draws from 3 and gives 1 plus the draw: 2 makes 3. A greater second
    // value turns the same draw into 7. Equal values draw from 8, where 7 gives move 7. The values
    // compare unsigned: 0xFFFF is greater than 1 and gives move 1.
    for (const auto& [a, b, draw, range, move] : {std::tuple<uint16_t, uint16_t, uint32_t, uint32_t, uint8_t>{5, 3, 2, 3, 3},
                                                  {3, 5, 2, 3, 7}, {4, 4, 7, 8, 7}, {0xFFFF, 1, 0, 3, 1}}) {
        mem().u16(kPlayerSide + 0x86, a).u16(kPlayerSide + 0x88, b).u8(kKind + 0xA5, 0);
        script_.assign({draw});
        ranges_.clear();
        run(ev::ai_choose_move_by_balance, kKind, kOpponentSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), move) << a << " " << b;
        EXPECT_EQ(ranges_, std::vector<uint32_t>{range});
        EXPECT_EQ(mem().u8(kKind + 0xA5), 2u);
    }
    counts({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4});
    // Both choosers draw evenly over the count of group 10, so a draw of 3 out of 4 is its fourth
    // move, 104.
    for (uint32_t at : {ev::ai_choose_random_move, ev::ai_choose_stance_move}) {
        script_.assign({3});
        ranges_.clear();
        mem().u8(kOpponentSide + 0x2D8, 0);
        // The random move takes the side record in a0 and sets category 8.
        if (at == ev::ai_choose_random_move) run(at, kOpponentSide, 0x80000000u);
        else run(at, kKind, kOpponentSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 104u);
        EXPECT_EQ(ranges_, std::vector<uint32_t>{4});
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), at == ev::ai_choose_random_move ? 8u : 0u);
    }
    // The balance cases left 2 here, so it is cleared to show that the evade chooser sets it
    // itself.
    mem().u8(kKind + 0xA5, 0);
    run(ev::ai_choose_evade_move, kKind, kOpponentSide);
    EXPECT_EQ(mem().u8(kKind + 0xA5), 2u);
}

}  // namespace move_choosers_test
