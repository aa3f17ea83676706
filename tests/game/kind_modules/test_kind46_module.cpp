// Kind 46 (code file 94): step 0's range (12 to 60), its side factor by the
// counter and the foe, the ranged strike beyond 25, the steering probe (a
// blocked way writes no stick); the buttons, the wait of 31 frames, the strike
// or circle; the chooser's fixed moves and far moves; the second state's
// replans; the random evade hook.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include <bit>

#include "tests/game/kind_modules/kind_headings_golden.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind46_test {

namespace m46 = game::kind_modules::kind46::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

const gametest::ModuleUnderTest k46{46, 94, 0x8038E090, m46::func_8038CFC0_1361670, m46::func_8038CFF4_13616A4,
                                    m46::func_8038DA10_13620C0, m46::func_8038DC8C_136233C, m46::func_8038DD10_13623C0};
// A 16-bit count the driver reads in step 0. Bit 7 picks the side it steers to, and beyond 14
// units the values 10 and 12 send it straight while 13 steers again.
constexpr uint32_t kCounter = 0x801BBC20;

class Kind46 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k46); }
    // Puts the driver at a given distance and step with quiet defaults: counter 5 has bit 7 clear
    // and lies below 10, and a gauge of 0 rules out the A strike. It also resets `blocked`, so a
    // row that wants a blocked way must set it after this call, or the setting is lost.
    void at(float ground, uint16_t counter = 5, int16_t gauge = 0, uint8_t step = 0) {
        set_ground_distance(ground);
        mem().u16(kCounter, counter).u8(driver_ + 0x92, step);
        set_gauge(kOpponentSide, gauge);
        blocked = nullptr;
    }
    // In its move with bit 29 (a plain bit 31 is the opening's state A, whose timed press ends the frame).
    void in_move() { mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 29); }
};

// Each row is one frame: a setup, then the expected result. The result is the heading relative to
// the foe, the stick length, two button words, the bytes at +0x95 and +0x92 of the driver, and an
// optional extra check. A full turn is 0x2000, so -0x800 is a quarter turn to one side, 0x1800 is
// the same heading wrapped, and 0 is straight at the foe.
TEST_F(Kind46, DriverFrames) {
    const auto hold = [&](uint8_t n) {
        // The inner lambda copies `n` because it runs after `hold` has returned; a reference to
        // the parameter would dangle by then.
        return [this, n](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), n) << w; };
    };
    // Limits come in pairs that fix which side the equal value falls on: 60 still steers and 60.5
    // does not, 12 steers and 11.9 goes to step 1. Rows preset +0x90 to 9 where the driver must
    // restart the wait, so a left-over 9 would show. The wait itself goes 30 to 31 and stays in
    // step 3, then from 31 moves to step 4 and returns to 0. The phase row's check writes 5 back
    // after the frame.
    run_frames({
        {"12 on a full gauge: steers, no step 1", [&](uint32_t) { at(12.0f, 5, 100); }, -0x800, 80, kSentinel, kSentinel, 0, 0},
        {"11.9 from a gauge of 70: at the foe, step 1", [&](uint32_t d) { at(11.9f, 5, 70); mem().u8(d + 0x90, 9); }, 0, 80, kSentinel, kSentinel, 0, 1, hold(0)},
        {"beyond 60: at the foe", [&](uint32_t) { at(60.5f); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"at 60: steers", [&](uint32_t) { at(60.0f); }, -0x800, 80, kSentinel, kSentinel, 0, 0},
        {"counter bit 7: the other side", [&](uint32_t) { at(30.0f, 0x85); }, 0x800, 80, kSentinel, kSentinel, 0, 0},
        {"counter 10 beyond 14: straight", [&](uint32_t) { at(30.0f, 10); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"counter 12 beyond 14: straight", [&](uint32_t) { at(14.5f, 12); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"counter 13 beyond 14: steers", [&](uint32_t) { at(14.5f, 13); }, -0x800, 80, kSentinel, kSentinel, 0, 0},
        {"counter 10 at 14: steers", [&](uint32_t) { at(14.0f, 10); }, -0x800, 80, kSentinel, kSentinel, 0, 0},
        {"the foe in its stance: straight", [&](uint32_t) { at(30.0f); set_status(kPlayerSide, 1u << 19); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"the foe's action kind 3: straight", [&](uint32_t) { at(30.0f); set_status(kPlayerSide, 3u << 25); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"beyond 25, full, facing: A", [&](uint32_t) { at(25.5f, 5, 100); facing(true); mem().u8(kOpponentSide + 0x32, 0x23); }, kNone, 0, kSentinel, 0x8000, 0, 0,
         [&](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x32), 0x20u) << w; }},
        {"at 25, full, facing: steers", [&](uint32_t) { at(25.0f, 5, 100); facing(true); }, -0x800, 80, kSentinel, kSentinel, 0, 0},
        {"the way blocked: no stick", [&](uint32_t) { at(30.0f); blocked = [](const Probe&) { return true; }; }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"taken 2 cleared on the way", [&](uint32_t) { at(30.0f); mem().u8(kOpponentSide + 0x32, 0x22); }, -0x800, 80, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x32), 0x20u) << w; }},
        {"in its move, state A: the opening's press wait ends the frame", [&](uint32_t) { at(30.0f); mem().u32(kOpponentSide + 0x38, 1u << 31); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"in its move: step 3", [&](uint32_t d) { at(30.0f); in_move(); mem().u8(d + 0x90, 9); }, kNone, 0, kSentinel, kSentinel, 0, 3, hold(0)},
        {"below 20, the foe's kind 2, full: A only", [&](uint32_t) { at(19.9f, 5, 100); set_status(kPlayerSide, 2u << 25); }, kNone, 0, kSentinel, 0x8000, 0, 0},
        {"at 20, the foe's kind 2: steps on", [&](uint32_t) { at(20.0f, 5, 0); set_status(kPlayerSide, 2u << 25); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"step 1 beyond 15 not facing: step 0", [&](uint32_t) { at(15.5f, 5, 0, 1); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"step 1 beyond 15 facing: the buttons", [&](uint32_t) { at(15.5f, 5, 0, 1); facing(true); }, kNone, 0, 0x21, kSentinel, 0, 2,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x91), 1u) << w; }},
        {"step 1, mode 2: step 4", [&](uint32_t d) { at(10.0f, 5, 0, 1); mem().u8(d + 0x91, 2); }, kNone, 0, kSentinel, kSentinel, 0, 4},
        {"step 2, taken 2: at the foe, 40, step 4", [&](uint32_t) { at(10.0f, 5, 0, 2); mem().u8(kOpponentSide + 0x32, 0x22); }, 0, 40, kSentinel, kSentinel, 0, 4},
        {"step 2, taken 0: step 1", [&](uint32_t) { at(10.0f, 5, 0, 2); mem().u8(kOpponentSide + 0x32, 0x20); }, kNone, 0, kSentinel, kSentinel, 0, 1},
        {"step 2, taken 1: waits", [&](uint32_t) { at(10.0f, 5, 0, 2); mem().u8(kOpponentSide + 0x32, 0x21); }, kNone, 0, kSentinel, kSentinel, 0, 2},
        {"step 2 beyond 15: step 0", [&](uint32_t) { at(15.5f, 5, 0, 2); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"step 3, the wait at 30: goes on", [&](uint32_t d) { at(10.0f, 5, 0, 3); in_move(); mem().u8(d + 0x90, 30); }, kNone, 0, kSentinel, kSentinel, 0, 3, hold(31)},
        {"step 3, the wait at 31: step 4", [&](uint32_t d) { at(10.0f, 5, 0, 3); in_move(); mem().u8(d + 0x90, 31); }, kNone, 0, kSentinel, kSentinel, 0, 4, hold(0)},
        {"step 3 beyond 15 in its move: counted, step 0", [&](uint32_t d) { at(15.5f, 5, 0, 3); in_move(); mem().u8(d + 0x90, 4); }, kNone, 0, kSentinel, kSentinel, 0, 0, hold(5)},
        {"step 3 out of its move: step 0", [&](uint32_t) { at(10.0f, 5, 0, 3); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"step 4, full, facing: A, step 0, mode 0", [&](uint32_t d) { at(10.0f, 5, 100, 4); facing(true); mem().u8(d + 0x91, 2).u16(kOpponentSide + 0x04, 200); }, kNone, 0, kSentinel, 0x8000, 0, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x91), 0u) << w; EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 0u) << w; }},
        {"step 4 at 15, not facing: circles", [&](uint32_t) { at(15.0f, 5, 100, 4); }, 0x1800, 40, kSentinel, kSentinel, 0, 4},
        {"step 4 beyond 15: step 0", [&](uint32_t) { at(15.5f, 5, 100, 4); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"phase 9: the steps dropped", [&](uint32_t d) { at(10.0f, 5, 0, 3); mem().u8(d + 0x95, 1).u8(enc::kPhase, 9); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char*) { mem().u8(enc::kPhase, 5); }},
    });
}

// The probe of step 0 from the root part along p, 20 units out, against the
// MIPS golden; the foe's direction is p plus a quarter turn (the side factor
// 1, counter bit 7 clear).
TEST_F(Kind46, SteeringProbePointsMatchTheMipsGolden) {
    // Declared outside the loop because the fake captures it by reference: each pass stores a new
    // direction here before the run, and the driver's call then reads that value.
    uint32_t foe = 0;
    fake(ev::side_angle_to_foe).does([&](uint8_t*, vuderu_context* c) { c->r2 = foe; });
    for (const auto& k : kind_headings_golden::kProbes) {
        clean();
        // Inside 12 to 60 with counter 5 and an empty gauge the driver takes the steering path,
        // the one that probes. At 11.9 it would head straight for the foe instead, as the frame
        // table shows.
        at(30.0f);
        place(kOtherState, k.x, k.z);
        // Inverts the driver's quarter turn so that the probe runs along p. For p = 0x1C00 the sum
        // 0x2400 wraps to 0x400, and the driver's -0x800 leads back to 0x1C00.
        foe = (k.p + 0x800) & 0x1FFF;
        // Probes pile up across passes, so the list is emptied before each run; otherwise the
        // count of one below would hold only the first time.
        probes_.clear();
        run(k46.main, driver_);
        // An assertion that ends the test, since the checks after it index element 0 and would
        // read out of bounds on an empty list.
        ASSERT_EQ(probes_.size(), 1u) << k.p;
        // Compares the raw bits, not the values: a result off by the last bit of rounding fails,
        // and so does -0 in place of +0.
        EXPECT_EQ(std::bit_cast<uint32_t>(probes_[0].x1), k.end_x) << k.p << " " << k.x;
        EXPECT_EQ(std::bit_cast<uint32_t>(probes_[0].z1), k.end_z) << k.p << " " << k.x;
        EXPECT_EQ(probes_[0].x0, k.x) << k.p;
    }
}

TEST_F(Kind46, TheStrikeTakesTheSpecialOrCountsOffALowPlan) {
    fake(ev::random_choice).returns({1, 1, 1});
    // The word at +0x04 of the striker, its planned category and the planner's countdown go in;
    // the category, the move and the countdown are read back after the strike.
    struct Case {
        int16_t gauge_max;
        uint8_t category, countdown;
        uint8_t category_after, move_after, countdown_after;
    };
    // With 100 the strike rewrites the plan to category 10, move 1, and leaves the countdown
    // alone. With 200 the plan stays, and a category 11 strike takes one off the countdown, 3 to
    // 2. The count is a byte with no floor, so 0 becomes 255. Category 1 leaves it at 3.
    for (const Case& c : {Case{100, 11, 3, 10, 1, 3}, Case{200, 11, 3, 11, 3, 2}, Case{200, 11, 0, 11, 3, 255},
                          Case{200, 1, 3, 1, 3, 3}}) {
        clean();
        // Step 4 with a full gauge and, through the next line, facing the foe is where the driver
        // presses A, so all the cases reach the strike and differ only in what it does to the
        // plan.
        at(10.0f, 5, 100, 4);
        facing(true);
        mem().u16(kOpponentSide + 0x04, static_cast<uint16_t>(c.gauge_max)).u8(kOpponentSide + 0x2D8, c.category);
        mem().u8(planner_ + 0xA0, c.countdown);
        run(k46.main, driver_);
        EXPECT_EQ(mem().u16(kPad + 4), 0x8000u) << c.gauge_max;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category_after) << c.gauge_max;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), c.move_after) << c.gauge_max;
        // The cast makes a failure print the countdown as a number; a `uint8_t` would be streamed
        // as a character.
        EXPECT_EQ(mem().u8(planner_ + 0xA0), c.countdown_after) << int(c.countdown);
    }
}

TEST_F(Kind46, TheChooserTakesItsFixedMoves) {
    Fake& draw = fake(ev::random_choice);
    Fake& pick = fake(ev::ai_choose_move);
    // `far_done` is a bit set at +0x98 of the planner: bit 0 stands for move 30, bit 1 for 31 and
    // bit 2 for 32. `flags` is the plan word at +0x9A, where 0x20 marks the low plan and 0x100 the
    // far plan. `picks` counts the calls to `ai_choose_move`.
    struct Case {
        const char* what;
        int16_t vitality;
        uint8_t countdown;
        uint16_t h9e, ha0;
        float dist;
        uint16_t far_done;
        uint8_t category, move;
        uint16_t flags, far_after;
        std::size_t picks;
    };
    // The rows also fix the precedence. The low plan wins over the words at +0x9E and +0xA0 (first
    // row), those win over the far moves (move 15 at 30 units), and the coin comes last. The far
    // move is the lowest one whose bit is clear: with 2 done it is 30, and the set becomes 3. The
    // low plan needs a vitality below 20 and a countdown of 7 or less: 7 gives move 4, 6 gives
    // move 1, 8 gives none.
    const Case cases[] = {
        {"low, countdown 7: move 4", 19, 7, 1, 1, 30.0f, 0, 11, 4, 0x20, 0, 0},
        {"low, countdown 6: move 1", 19, 6, 0, 0, 30.0f, 0, 11, 1, 0x20, 0, 0},
        {"low, countdown 8: no low plan", 19, 8, 0, 0, 10.0f, 0, 1, 3, 0, 0, 1},
        {"vitality 20: no low plan", 20, 7, 0, 1, 10.0f, 0, 11, 13, 0, 0, 0},
        {"+0x9E and +0xA0: 15", 100, 7, 1, 1, 30.0f, 0, 11, 15, 0, 0, 0},
        {"+0x9E: 14", 100, 7, 1, 0, 30.0f, 0, 11, 14, 0, 0, 0},
        {"+0xA0: 13", 100, 7, 0, 1, 30.0f, 0, 11, 13, 0, 0, 0},
        {"far, none done: 30", 100, 7, 0, 0, 25.5f, 0, 11, 30, 0x100, 1, 0},
        {"far, 30 done: 31", 100, 7, 0, 0, 25.5f, 1, 11, 31, 0x100, 3, 0},
        {"far, 30 and 31 done: 32", 100, 7, 0, 0, 25.5f, 3, 11, 32, 0x100, 7, 0},
        {"far, 31 done only: 30", 100, 7, 0, 0, 25.5f, 2, 11, 30, 0x100, 3, 0},
        {"far, all done: category 12, 23", 100, 7, 0, 0, 25.5f, 7, 12, 23, 0x100, 7, 0},
        {"at 25: the coin", 100, 7, 0, 0, 25.0f, 7, 1, 3, 0, 7, 1},
    };
    for (const Case& c : cases) {
        clean();
        // Loaded anew for each case, so draws used by one case cannot shift those of the next. A
        // draw of 1 selects the second of two choices, which is why the category 12 row expects 23
        // and not 21.
        draw.returns({1, 1});
        set_vitality(kOpponentSide, 100, c.vitality);
        mem().u8(planner_ + 0xA0, c.countdown).u16(planner_ + 0x9A, 0).u16(planner_ + 0x98, c.far_done);
        // Zeroed so that the check for 0 further down shows these two bytes untouched, and the 3
        // can only come from the category 12 path.
        mem().u8(planner_ + 0x92, 0).u8(planner_ + 0x93, 0);
        mem().u16(kOpponentSide + 0x9E, c.h9e).u16(kOpponentSide + 0xA0, c.ha0);
        set_distance(c.dist);
        // The fake counts over the whole test, so the calls of one case are the difference from
        // this value.
        const std::size_t before = pick.count();
        run(k46.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category) << c.what;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), c.move) << c.what;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), c.flags) << c.what;
        EXPECT_EQ(mem().u16(planner_ + 0x98), c.far_after) << c.what;
        EXPECT_EQ(mem().u8(planner_ + 0xA0), c.countdown) << c.what;  // never counted here
        // The planner keeps its own copy of the chosen category and move at +0xA1 and +0xA2, which
        // must agree with the combatant's.
        EXPECT_EQ(mem().u8(planner_ + 0xA1), c.category) << c.what;
        EXPECT_EQ(mem().u8(planner_ + 0xA2), c.move) << c.what;
        EXPECT_EQ(mem().u8(planner_ + 0x92), c.category == 12 ? 3u : 0u) << c.what;
        EXPECT_EQ(mem().u8(planner_ + 0x93), c.category == 12 ? 3u : 0u) << c.what;
        EXPECT_EQ(pick.count() - before, c.picks) << c.what;
        if (c.category == 12) {
            // The argument of the last draw is the number of choices, so 2 proves a coin and not a
            // wider draw that happened to give 1.
            EXPECT_EQ(draw.calls().back().a[0], 2u) << "a coin between moves 21 and 23";
        }
    }
}

TEST_F(Kind46, TheSecondEntryPresetsTheCountdownAndClearsTheFarMoves) {
    fake(ev::random_choice).returns({0});
    clean();
    set_distance(10.0f);
    // Each field starts at a value the entry must replace, so leaving one alone fails. A countdown
    // of 7 makes the chooser's first low plan move 4; a category 11 strike then lowers it to 6,
    // which turns the low plan into move 1. With +0x98 at 0 the far moves begin again at 30.
    mem().u8(planner_ + 0x92, 5).u8(planner_ + 0x93, 5).u16(planner_ + 0x98, 7).u8(planner_ + 0xA0, 2);
    run(k46.second_entry, planner_);
    EXPECT_EQ(mem().u8(planner_ + 0x92), 0u);
    EXPECT_EQ(mem().u8(planner_ + 0x93), 0u);
    EXPECT_EQ(mem().u16(planner_ + 0x98), 0u);
    EXPECT_EQ(mem().u8(planner_ + 0xA0), 7u);
    EXPECT_EQ(state_of(planner_), k46.second);
}

TEST_F(Kind46, SecondStateReplans) {
    // Replacing the chooser isolates the second state: its calls can be counted, and the flags
    // read afterwards hold only the second state's own changes, not the 0x20 or 0x100 a real
    // choice would add.
    Fake& chooser = fake(k46.chooser);
    // Answers that the direction mask has not changed, which keeps that input from causing a
    // replan in any row.
    fake(ev::ai_direction_mask_changed).returns({0});
    struct Step {
        const char* what;
        float dist;
        int16_t vitality;
        uint32_t foe_status, own_state;
        uint16_t flags, flags_after;
        std::size_t chosen;
    };
    // Most rows sit at 22 units, in the band between 20 and 25 where the far plan is neither begun
    // nor dropped, so distance does not decide them. Some flags go singly, as 0x108 to 0x100 or
    // 0x120 to 0x20, while flag 4 out of the move clears the whole word, 0x104 to 0. Bit 31 of the
    // own state means in its move.
    const Step steps[] = {
        {"low, no low plan yet: chosen", 20.0f, 19, 0, 0, 0, 0, 1},
        {"low, the low plan made: not again", 22.0f, 19, 0, 0, 0x20, 0x20, 0},
        {"beyond 25 without the far plan: chosen", 25.5f, 100, 0, 0, 0x20, 0x20, 1},
        {"at 25 without it: nothing", 25.0f, 100, 0, 0, 0x20, 0x20, 0},
        {"at 20 with it: dropped", 20.0f, 100, 0, 0, 0x120, 0x20, 1},
        {"the foe's kind 2: chosen", 22.0f, 100, 2u << 25, 0, 0, 0, 1},
        {"flag 8: cleared, chosen", 22.0f, 100, 0, 0, 0x108, 0x100, 1},
        {"out of its move, flag 4: cleared", 22.0f, 100, 0, 0, 0x104, 0, 1},
        {"out of its move, flag 0x20: kept", 22.0f, 100, 0, 0, 0x120, 0x120, 0},
        {"in its move without flag 2: chosen", 22.0f, 100, 0, 1u << 31, 0x100, 0x100, 1},
        {"in its move, bit 28, flag 4: kept", 22.0f, 100, 0, 1u << 31 | 1u << 28, 0x104, 0x104, 0},
    };
    for (const Step& k : steps) {
        clean();
        set_distance(k.dist);
        set_vitality(kOpponentSide, 100, k.vitality);
        set_status(kPlayerSide, k.foe_status);
        mem().u32(kOpponentSide + 0x38, k.own_state);
        mem().u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0).u8(planner_ + 0xA0, 7);
        const std::size_t before = chooser.count();
        run(k46.second, planner_);
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.what;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.what;
    }
}

TEST_F(Kind46, TheHookDrawsItsOutcome) {
    Fake& evade = fake(ev::ai_choose_evade_move);
    Fake& draw = fake(ev::random_choice);
    constexpr uint32_t kMenu = 0x80300000;
    // `r` is the draw. The hook's answer is read from +0xA5 of the menu, and the byte at +0x333 of
    // the combatant is its counter.
    struct Case {
        uint32_t r;
        int16_t gauge;
        uint8_t counter, result, counter_after;
        std::size_t evades;
    };
    // Draws 0 and 1 raise the counter, 4 to 5, and it wraps from 255 to 0. Draw 2 resets it to 0
    // and gives result 2 only on a gauge of 100; at 99 the result is 0.
    for (const Case& c : {Case{0, 100, 4, 0, 5, 0}, Case{1, 100, 4, 9, 5, 1}, Case{2, 100, 4, 2, 0, 0},
                          Case{2, 99, 4, 0, 0, 0}, Case{0, 0, 255, 0, 0, 0}}) {
        draw.returns({c.r});
        set_gauge(kOpponentSide, c.gauge);
        // The preset 9 is none of the results the hook writes in these cases. On draw 1 it
        // survives because the hook leaves the answer to the evade routine, which is faked here
        // and writes nothing.
        mem().u8(kOpponentSide + 0x333, c.counter).u8(kMenu + 0xA5, 9);
        const std::size_t before = evade.count();
        run(m46::func_8038DFDC_136268C, kMenu, kOpponentSide);
        EXPECT_EQ(mem().u8(kMenu + 0xA5), c.result) << c.r;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x333), c.counter_after) << c.r;
        EXPECT_EQ(evade.count() - before, c.evades) << c.r;
    }
}

}  // namespace kind46_test
