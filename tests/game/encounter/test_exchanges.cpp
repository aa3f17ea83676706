// Exchange resolution: the contest by category pair, the three contests and
// their ties, the damage of a move, its spread over the parts, the loss at
// the end, and the gauge's tick pacing.
#include <map>

#include "tests/game/encounter/encounter_fixture.h"

namespace exchanges_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

// Move rows are 28 bytes apart. This one is index 5, and kCounterRow is index 9, the number the
// constructor stores at row +0x1A, so a contest that follows that byte ends at kCounterRow.
constexpr uint32_t kRow = 0x801842A0 + 28 * 5;  // A's move row
constexpr uint32_t kCounterRow = 0x801842A0 + 28 * 9;

// Sets up an attacker with one move row and a defender with a neutral guard. Both bonus functions
// are faked, so each contest test decides their results itself and can compute the sums by hand.
class Exchanges : public gametest::EncounterTest {
protected:
    // The defaults keep the arithmetic plain: defence bonus 0, attack bonus 1 as a factor, and
    // guard 100, which scales the defence by 100 / 100. Row +0x0A holds 3, which is why the tests
    // set per-move value 3 for both sides.
    Exchanges() {
        defence_ = &fake(ev::defence_bonus).returns({0});
        attack_ = &fake(ev::attack_bonus).returns({1});
        mem().fill(kRow, 28, 0).u8(kRow + 0x0A, 3).u8(kRow + 0x1A, 9);
        mem().u32(a() + 0x2D4, kRow);
        mem().u8(d() + 0x399, 100);
    }
    static constexpr uint32_t a() { return enc::kOpponentSide; }  // the attacker
    static constexpr uint32_t d() { return enc::kPlayerSide; }
    // Per-move entries are 6 bytes each and start at +0xA8, with the signed value 2 bytes in.
    // Entry 3 has its value at +0xBC. The tests write the entry's other bytes directly, +0 as 0xA8
    // + 6 * k and +4 as 0xAC + 6 * k.
    void pv(uint32_t r, uint32_t k, int16_t v) { mem().u16(r + 0xAA + 6 * k, static_cast<uint16_t>(v)); }
    Fake* defence_ = nullptr;
    Fake* attack_ = nullptr;
};

// All five possible targets become recorders that note who was called and the first argument, so
// only the choice made by exchange_prepare_values is under test. The recorders write no memory, so
// a changed category byte is that function's own work.
TEST_F(Exchanges, TheContestByCategoryPair) {
    const uint32_t c_a = ev::exchange_contest_a, c_b = ev::exchange_contest_b, c_c = ev::exchange_contest_c;
    const uint32_t r_c = ev::exchange_resolve_c, r_d = ev::exchange_resolve_d;
    std::vector<std::pair<uint32_t, uint32_t>> seen;
    for (uint32_t at : {c_a, c_b, c_c, r_c, r_d})
        fake(at).does([&seen, at](uint8_t*, vuderu_context* c) { seen.emplace_back(at, static_cast<uint32_t>(c->r4)); });
    struct Case {
        uint8_t a, d;
        uint32_t call;  // 0: none
        int d_after;    // -1: unchanged
    };
    // Category 2 shows the full pattern: against 18, 17 and 16 it starts contest a, b and c.
    // Against 13, 14 and 15 nothing is called, but the defender's category is rewritten, 13 to 1
    // and both 14 and 15 to 0, while 12 stays as it was.
    const Case cases[] = {{0, 13, r_c, -1}, {1, 13, r_c, -1}, {9, 13, r_c, -1}, {10, 13, r_c, -1}, {0, 14, 0, -1},
                          {2, 18, c_a, -1}, {2, 17, c_b, -1}, {2, 16, c_c, -1}, {2, 13, 0, 1},    {2, 14, 0, 0},
                          {2, 15, 0, 0},    {2, 12, 0, -1},   {4, 14, c_b, -1}, {7, 15, c_c, -1}, {5, 16, 0, -1},
                          {8, 15, c_c, -1}, {8, 14, 0, -1},   {12, 0, r_d, -1}, {19, 77, r_d, -1}, {3, 13, 0, -1},
                          {11, 13, 0, -1}};
    // Running the table with each side acting shows that attacker and defender are derived from
    // kActingSide and not tied to fixed addresses.
    for (uint8_t acting : {0, 1}) {
        const uint32_t att = acting == 0 ? enc::kPlayerSide : enc::kOpponentSide, def = enc::other_side(att);
        for (const Case& k : cases) {
            seen.clear();
            // Both categories are written again for every case, because the case before may have
            // replaced the defender's.
            mem().u8(enc::kActingSide, acting).u8(att + 0x2DB, k.a).u8(def + 0x2DB, k.d);
            run(ev::exchange_prepare_values);
            if (k.call == 0) {
                EXPECT_TRUE(seen.empty()) << int(k.a) << " " << int(k.d);
            } else {
                ASSERT_EQ(seen.size(), 1u) << int(k.a) << " " << int(k.d);
                EXPECT_EQ(seen[0].first, k.call) << int(k.a) << " " << int(k.d);
                if (k.call != r_c && k.call != r_d) { EXPECT_EQ(seen[0].second, def) << "a0 the defender"; }
            }
            EXPECT_EQ(mem().u8(def + 0x2DB), k.d_after < 0 ? k.d : k.d_after) << int(k.a) << " " << int(k.d);
        }
    }
}

// Each case runs twice. The first run uses guard 100 and the exact values to settle the tie rule,
// the second uses the case's own guard with a lopsided value to check how the guard moves.
TEST_F(Exchanges, ContestTiesGoToTheDefenderOnlyInContestB) {
    struct Case {
        uint32_t contest;
        int16_t defence, attack;
        bool defended;
        uint8_t guard_before, guard_after;
    };
    const uint32_t c_a = ev::exchange_contest_a, c_b = ev::exchange_contest_b, c_c = ev::exchange_contest_c;
    // A successful defence costs guard 5, 10 or 20 in contests a, b and c, but only if more than
    // that is left: in a, 6 drops to 1 while 5 stays 5. A lost one adds 20, 40 or 80, as in 100 to
    // 180 for c. At equal values a and c go to the attacker and b to the defender.
    const Case cases[] = {
        {c_a, 30, 30, false, 100, 120}, {c_a, 31, 30, true, 100, 95},  {c_a, 31, 30, true, 5, 5},
        {c_a, 31, 30, true, 6, 1},      {c_a, 29, 30, false, 234, 254}, {c_a, 29, 30, false, 235, 255},
        {c_b, 30, 30, true, 100, 90},   {c_b, 29, 30, false, 214, 254}, {c_b, 29, 30, false, 215, 255},
        {c_b, 40, 30, true, 10, 10},    {c_c, 30, 30, false, 100, 180}, {c_c, 31, 30, true, 21, 1},
        {c_c, 31, 30, true, 20, 20},    {c_c, 29, 30, false, 175, 255},
    };
    for (const Case& k : cases) {
        // With a guard of 100 the defence is the sum; the attack is row +0x04 with no per-move value.
        mem().u8(d() + 0x399, 100);
        pv(d(), 3, k.defence);
        mem().u8(kRow + 0x04, static_cast<uint8_t>(k.attack));
        // The 9s are markers outside the 0 and 1 the contests store, so a byte that was never
        // written is told apart from a real result. The defender's +0x2D9 starts at 0 instead,
        // because 9 is the value expected there after a counter.
        mem().u8(d() + 0x2DA, 9).u8(a() + 0x2DA, 9).u8(d() + 0x2DB, 9).u8(a() + 0x2DB, 9).u8(d() + 0x2D9, 0);
        mem().u32(d() + 0x2D4, 0);
        run(k.contest, d(), a());
        EXPECT_EQ(mem().u8(d() + 0x2DA), k.defended ? 1u : 0u) << k.contest << " " << k.defence;
        EXPECT_EQ(mem().u8(d() + 0x2DB), k.defended ? 1u : 0u);
        // Contest a sets the attacker's flag whatever the outcome; b and c set it only when the
        // defence fails.
        EXPECT_EQ(mem().u8(a() + 0x2DA), k.contest == c_a || !k.defended ? 1u : 0u);
        // Winning contest c turns the exchange round: the defender receives the row named by the
        // attacker's row +0x1A, and the attacker's category is cleared to 0. In every other
        // outcome the attacker's category keeps its marker.
        if (k.contest == c_c && k.defended) {
            EXPECT_EQ(mem().u32(d() + 0x2D4), kCounterRow);
            EXPECT_EQ(mem().u8(d() + 0x2D9), 9u);
            EXPECT_EQ(mem().u8(a() + 0x2DB), 0u);
        } else {
            EXPECT_EQ(mem().u8(a() + 0x2DB), 9u);
        }
        // The guard's change, the outcome made certain by a wide margin.
        mem().u8(d() + 0x399, k.guard_before);
        // The margin has to survive the guard scaling. At the smallest defended guard, 5, a value
        // of 1000 still gives 50 against an attack of 30, where the 31 of the first run would
        // shrink to 2 and lose.
        pv(d(), 3, k.defended ? 1000 : -1000);
        run(k.contest, d(), a());
        EXPECT_EQ(mem().u8(d() + 0x2DA), k.defended ? 1u : 0u) << "wide " << k.contest << " " << int(k.guard_before);
        EXPECT_EQ(mem().u8(d() + 0x399), k.guard_after) << k.contest << " " << int(k.guard_before);
    }
}

// The steps build on each other: fields set for contest a stay in force for b and c unless they
// are rewritten.
TEST_F(Exchanges, TheContestSums) {
    // Contest a: PV(D, k) + (D54 - A54) + ((D56 >> 8) & 0x3F) + D2D + (D52 - A52) + b, scaled by the guard.
    pv(d(), 3, 10);
    // 0xC500 >> 8 is 0xC5, and masking with 0x3F leaves 5, so the two top bits must be dropped for
    // the sum to come out.
    mem().u16(d() + 0x54, 7).u16(a() + 0x54, 2).u16(d() + 0x56, 0xC500).u16(d() + 0x52, 1).u16(a() + 0x52, 4);
    mem().u8(d() + 0x2D, 6).u8(d() + 0x399, 50);
    defence_->returns({0xFFFE});  // -2
    // sum = 10 + 5 + 5 + 6 - 3 - 2 = 21; defence = trunc(21 * 50 / 100 + 0.5) = 11.
    // Attack: (100 - 2 * 3) * (PV(A, k) * g + row4 + row(15 + s)) / 100 with PV 4, g 2, row4 3, s 2 -> row 0x17 = 1:
    // 94 * 12 / 100 = 11.28 -> 11: a tie, the attacker wins.
    pv(a(), 3, 4);
    // The shifted 2 is the s of the formula, which picks the row byte at 0x15 + 2 = 0x17. The 3
    // goes into byte +4 of the attacker's entry 3 and costs 2 percent per point, hence the factor
    // 94.
    mem().u8(a() + 0xAC + 18, 3).u8(kRow + 0x04, 3).u8(kRow + 0x17, 1).u32(a() + 0x38, 2u << 23);
    // Only the low byte of the bonus counts, so 0x102 acts as 2. Taken whole, 258 would lift the
    // attack far above 12 and the defended case further down would fail.
    attack_->returns({0x102});
    run(ev::exchange_contest_a, d(), a());
    EXPECT_EQ(mem().u8(d() + 0x2DA), 0u);
    EXPECT_EQ(defence_->calls().back().a[0], d());
    // The second argument differs by contest: 1 from contest a here, 3 from contest c at the end
    // of the test.
    EXPECT_EQ(defence_->calls().back().a[1], 1u);
    EXPECT_EQ(attack_->calls().back().a[0], a());
    // The guard is put back to 50 before each run because the contest itself changes it.
    mem().u8(d() + 0x2D, 7).u8(d() + 0x399, 50);  // sum 22: 11.0 + 0.5 truncates to 11, a tie again
    run(ev::exchange_contest_a, d(), a());
    EXPECT_EQ(mem().u8(d() + 0x2DA), 0u);
    mem().u8(d() + 0x2D, 8).u8(d() + 0x399, 50);  // sum 23: 11.5 + 0.5 = 12 > 11
    run(ev::exchange_contest_a, d(), a());
    EXPECT_EQ(mem().u8(d() + 0x2DA), 1u);
    // Contest b: a negative per-move value doubled, b taken as an unsigned halfword (+65534).
    pv(d(), 3, -10);
    mem().u8(d() + 0x399, 100);
    defence_->returns({0});
    attack_->returns({0});
    mem().u8(kRow + 0x04, 0).u8(kRow + 0x17, 0).u8(a() + 0xAC + 18, 0);
    // sum = -20 + 5 + 5 - 3 = -13 < attack 0: the attacker wins.
    run(ev::exchange_contest_b, d(), a());
    EXPECT_EQ(mem().u8(d() + 0x2DA), 0u);
    // The guard is not reset here. The loss just before raised it from 100 to 140, which scales 15
    // to 21 and leaves the outcome the same.
    pv(d(), 3, -6);  // -12 + 7 + b 20 = 15 > 0: the defender wins
    defence_->returns({20});
    run(ev::exchange_contest_b, d(), a());
    EXPECT_EQ(mem().u8(d() + 0x2DA), 1u);
    defence_->returns({0xFFFE});  // b as an unsigned halfword: -5 + 65534 = 65529, which as s16 is -7
    mem().u8(d() + 0x399, 100);
    run(ev::exchange_contest_b, d(), a());
    EXPECT_EQ(mem().u8(d() + 0x2DA), 0u);
    // Contest c: a negative value tripled, plus e * PV(D, c2), the sum taken as s16.
    defence_->returns({0});
    pv(d(), 3, -2);
    // Entry 9 matches the 9 at row +0x1A. Its value 5 times the multiplier 2, stored in the
    // entry's first byte, gives the 10 in the sum.
    pv(d(), 9, 5);
    mem().u8(d() + 0xA8 + 6 * 9, 2);
    // sum = -6 + 5 + 10 + 5 - 3 = 11 > 0: defended.
    run(ev::exchange_contest_c, d(), a());
    EXPECT_EQ(mem().u8(d() + 0x2DA), 1u);
    EXPECT_EQ(defence_->calls().back().a[1], 3u);
}

// Calls move_damage_compute with the attacker and reads the result from the defender's +0x42. The
// expected factors agree with |pv| plus power: 10 + 6 = 16 and 4 + 3 = 7.
TEST_F(Exchanges, MoveDamage) {
    mem().u32(0x8023FAE0, 0x40080000).u32(0x8023FAE4, 0);  // 3.0
    struct Case {
        uint8_t power;
        int16_t pv;
        uint8_t other_category;
        uint16_t pct;
        int16_t cap;
        int16_t before, after;
    };
    // The 77 is a marker: with power 0 the old damage must stay, not become 0. The cap is compared
    // as a signed value, so a cap of -5 yields -5. Halving truncates, 7 to 3.
    const Case cases[] = {
        {0, 10, 0, 100, 999, 77, 77},    // no power: nothing
        {6, 10, 0, 100, 999, 77, 32},    // 6 * 16 / 3 = 32
        {6, -10, 0, 100, 999, 77, 32},   // |v|
        {3, 4, 0, 100, 999, 0, 7},       // 3 * 7 / 3 = 7
        {3, 4, 1, 100, 999, 0, 3},       // halved: 7 -> 3
        {6, 10, 0, 50, 999, 0, 16},      // 50 %
        {6, 10, 0, 150, 999, 0, 32},     // 100 or more: no change
        {6, 10, 0, 100, 20, 0, 20},      // the cap +0x0A
        {6, 10, 0, 100, -5, 0, -5},
    };
    for (const Case& k : cases) {
        mem().u8(kRow + 0x08, k.power).u16(a() + 0x300, k.pct);
        pv(a(), 3, k.pv);
        mem().u8(d() + 0x2DB, k.other_category).u16(d() + 0x0A, static_cast<uint16_t>(k.cap));
        mem().u16(d() + 0x42, static_cast<uint16_t>(k.before));
        run(ev::move_damage_compute, 0, a());
        EXPECT_EQ(static_cast<int16_t>(mem().u16(d() + 0x42)), k.after) << int(k.power) << " " << k.pv;
    }
}

// Mask bit i selects part i, and a selected part's share is inversely proportional to its weight.
// Weights 1 and 3 split 100 as 1 to 1/3, so 75 and 25.
TEST_F(Exchanges, DamageSpreadOverTheParts) {
    struct Case {
        uint8_t mask;
        std::vector<int16_t> weights;
        uint16_t amount;
        std::vector<int16_t> loss;
    };
    // The 9s belong to parts outside the mask and must not influence the split. In the last case
    // each part gets 10 / 6 = 1, and the remaining 4 points are not handed out.
    const Case cases[] = {
        {0x00, {1, 1, 1, 1, 1, 1}, 100, {0, 0, 0, 0, 0, 0}},
        {0x04, {5, 5, 5, 5, 5, 5}, 99, {0, 0, 99, 0, 0, 0}},
        {0x03, {1, 3, 9, 9, 9, 9}, 100, {75, 25, 0, 0, 0, 0}},
        {0x21, {2, 9, 9, 9, 9, 0}, 30, {10, 0, 0, 0, 0, 20}},  // 0 counts as 1: weights 2 and 1
        {0x3F, {1, 1, 1, 1, 1, 1}, 10, {1, 1, 1, 1, 1, 1}},    // 10 / 6 each, truncated
    };
    for (const Case& k : cases) {
        const uint32_t r = d();
        mem().u8(r + 0x2F0, k.mask);
        for (uint32_t i = 0; i < 6; ++i) mem().u16(r + 0x8E + 2 * i, static_cast<uint16_t>(k.weights[i])).u16(r + 0x2B8 + 2 * i, 500);
        // The extra bit 16 checks that only the low halfword of the amount is used.
        run(ev::damage_spread_over_parts, r, 0x10000 | k.amount);
        for (uint32_t i = 0; i < 6; ++i)
            EXPECT_EQ(static_cast<int16_t>(mem().u16(r + 0x2B8 + 2 * i)), 500 - k.loss[i]) << int(k.mask) << " part " << i;
    }
}

TEST_F(Exchanges, TheLossAtTheEnd) {
    struct Case {
        uint8_t other_category, own_category, state;
        int16_t full, now;
        int16_t loss;  // -1: unchanged (77)
    };
    // The loss is full minus now, halved in the category 2 case: (200 - 50) / 2 = 75. A negative
    // now adds to it, 100 + 50 = 150, and a negative difference ends as 0, as with full 0 and now
    // 10. Categories 4 and 8, or an own category of 1, store 0, which differs from leaving the
    // marker 77 untouched.
    const Case cases[] = {{4, 0, 0, 100, 50, 0},  {8, 0, 3, 100, 50, 0},  {2, 1, 0, 100, 50, 0},
                          {2, 0, 0, 200, 50, 75}, {0, 0, 3, 100, 99, 1},  {0, 0, 4, 100, -50, 150},
                          {0, 0, 0, 100, 50, -1}, {9, 0, 5, 100, 50, -1}, {2, 0, 0, 0, 10, 0}};
    for (const Case& k : cases) {
        const uint32_t r = d(), o = a();
        mem().u8(o + 0x2DB, k.other_category).u8(r + 0x2DB, k.own_category).u8(r + 0x2F8, k.state);
        mem().u16(r + 0x08, static_cast<uint16_t>(k.full)).u16(r + 0x0A, static_cast<uint16_t>(k.now)).u16(r + 0x312, 77);
        run(ev::exchange_side_finish, r);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(r + 0x312)), k.loss < 0 ? 77 : k.loss)
            << int(k.other_category) << " " << int(k.own_category) << " " << k.full;
    }
}

TEST_F(Exchanges, TheTicksAndThePauseAtEachHundred) {
    const uint32_t r = enc::kPlayerSide;
    mem().u16(enc::kSceneId, 5).u8(kPlayerSlot + 0x74, 0).u8(kPlayerSlot + 0x75, 1);
    mem().u16(r + 0x62, 10).u16(r + 0x04, 1000).u16(r + 0x0A, 50);
    // Divisor 1: a tick every frame while the rate 10 - value / 100 keeps the sum at 10 or more.
    struct Frame {
        uint16_t clock;
        int16_t value;
        uint16_t acc_before;
        uint16_t tick, acc_after;
    };
    // The rate is added to the accumulator, and a tick takes 10 out of it. At value 150 the rate
    // is 9: from 0 it reaches 9 with no tick, then 9 + 9 = 18 ticks and leaves 8. At 950 the rate
    // is 1, so 5 becomes 6.
    const Frame frames[] = {{0, 0, 0, 1, 0}, {1, 150, 0, 0, 9}, {1, 150, 9, 1, 8}, {7, 950, 5, 0, 6}};
    for (const Frame& f : frames) {
        mem().u16(enc::kBaseFacing, f.clock).u16(r + 0x06, static_cast<uint16_t>(f.value)).u16(r + 0x66, f.acc_before);
        mem().u8(r + 0x398, 0);
        run(ev::side_update_action_values, r);
        EXPECT_EQ(mem().u16(r + 0x5E), f.tick) << f.value << " " << f.acc_before;
        EXPECT_EQ(mem().u16(r + 0x66), f.acc_after) << f.value << " " << f.acc_before;
    }
    // Divisors: bit 31 of the state word gives 2; a strength below 20 adds 2; states 1 and 2 give 0xFFFD.
    struct Div {
        uint32_t state, other_state;
        int16_t now;
        uint16_t clock;
        bool checked;
    };
    // A frame counts when the clock is a multiple of the divisor. With strength 10 the divisor is
    // 2 + 2 = 4, so clock 4 ticks and 6 does not. The last row shows that 0x20000000 on the other
    // side does not slow this one.
    const Div divs[] = {{0x80000000, 0, 50, 3, false}, {0x80000000, 0, 50, 4, true}, {0x80000000, 0, 10, 4, true},
                        {0x80000000, 0, 10, 6, false}, {0x20000000, 0, 50, 0xFFFD, true}, {0x40000000, 0, 50, 3, false},
                        {0, 0x40000000, 50, 0, true},   {0, 0x20000000, 50, 3, true}};
    for (const Div& k : divs) {
        mem().u32(r + 0x38, k.state).u32(enc::kOpponentSide + 0x38, k.other_state).u16(r + 0x0A, static_cast<uint16_t>(k.now));
        // Value 0 gives the full rate of 10, so every counted frame ticks and the result depends
        // on the divisor alone. The 7 shows that a frame without a tick writes 0. Since +0x398 is
        // not cleared between cases, they rely on value 0 starting no pause.
        mem().u16(enc::kBaseFacing, k.clock).u16(r + 0x06, 0).u16(r + 0x66, 0).u16(r + 0x5E, 7);
        run(ev::side_update_action_values, r);
        EXPECT_EQ(mem().u16(r + 0x5E), k.checked ? 1u : 0u) << std::hex << k.state << " " << k.clock;
    }
    mem().u32(r + 0x38, 0).u32(enc::kOpponentSide + 0x38, 0).u16(r + 0x0A, 50).u16(enc::kBaseFacing, 0);
    // The pause at a full hundred by the animation list: 31, 15, 8 frames or none.
    for (const auto& [list, frames_paused] : {std::pair<uint8_t, uint8_t>{1, 31}, {3, 15}, {0, 8}, {2, 0}}) {
        // The old pause count is cleared first; otherwise the next list would continue the
        // count-down instead of starting its own pause at 300.
        mem().u8(kPlayerSlot + 0x75, list).u8(r + 0x398, 0).u16(r + 0x06, 300);
        run(ev::side_update_action_values, r);
        EXPECT_EQ(mem().u8(r + 0x398), frames_paused) << int(list);
    }
    // The count-down: no tick until it reaches 0, then one.
    mem().u8(r + 0x398, 2).u16(r + 0x06, 301);
    run(ev::side_update_action_values, r);
    EXPECT_EQ(mem().u16(r + 0x5E), 0u);
    run(ev::side_update_action_values, r);
    EXPECT_EQ(mem().u16(r + 0x5E), 1u);
    EXPECT_EQ(mem().u8(r + 0x398), 0u);
    // Frames at the limit, saturating.
    mem().u16(r + 0x06, 1000).u16(r + 0x30E, 0xFFFE);
    run(ev::side_update_action_values, r);
    run(ev::side_update_action_values, r);
    EXPECT_EQ(mem().u16(r + 0x30E), 0xFFFFu);
}

// A separate fixture, because Exchanges replaces attack_bonus and defence_bonus with fakes and
// here the real ones must run.
class Bonuses : public gametest::EncounterTest {};

TEST_F(Bonuses, AttackAndDefenceByTheSidesLevel) {
    Fake& level = fake(game::encounter::callee::stat_level_from_value);
    // The entries are all different even after the cut to a byte, so each result identifies the
    // index that was read. The 0xEE just past the end would show up if level 130 were not limited
    // to 99.
    for (uint32_t i = 0; i < 100; ++i) mem().u8(0x8023E324 + i, static_cast<uint8_t>(3 * i + 1));
    mem().u8(0x8023E324 + 100, 0xEE);
    for (const auto& [lv, want] : {std::pair<uint32_t, uint32_t>{0, 1}, {7, 22}, {99, 255 & (3 * 99 + 1)}, {130, 255 & (3 * 99 + 1)}}) {
        level.returns({lv});
        EXPECT_EQ(run(ev::attack_bonus, enc::kOpponentSide), want) << lv;
        EXPECT_EQ(level.calls().back().a[0], enc::kOpponentSide);
    }
    // Defence: n draws of random_choice (200 / n); n = 0 draws nothing.
    std::vector<uint32_t> ranges;
    // Records the range asked for in r4 and returns 7 in r2 for every draw, so the expected bonus
    // is simply 7 times the number of draws.
    fake(ev::random_choice).does([&ranges](uint8_t*, vuderu_context* c) {
        ranges.push_back(static_cast<uint32_t>(c->r4));
        c->r2 = 7;
    });
    // The level is the number of draws and is also limited to 99. Level 3 asks for 200 / 3 = 66
    // three times and sums to 21; level 150 asks for 200 / 99 = 2 and sums to 99 * 7 = 693. Level
    // 0 must return before the division.
    for (const auto& [lv, range, draws, sum] : {std::tuple<uint32_t, uint32_t, size_t, uint32_t>{0, 0, 0, 0},
                                                {1, 200, 1, 7}, {3, 66, 3, 21}, {150, 2, 99, 693}}) {
        ranges.clear();
        level.returns({lv});
        EXPECT_EQ(run(ev::defence_bonus, enc::kPlayerSide, 2), sum) << lv;
        ASSERT_EQ(ranges.size(), draws) << lv;
        if (draws != 0) { EXPECT_EQ(ranges[0], range) << lv; }
    }
}

}  // namespace exchanges_test
