// Kind 50 (code file 96): engaged within 15 (kept at 20, left beyond), the
// buttons from 71, the wait of 31 frames (a frame out of its move sets it to
// 1), A with the special move 3, the circle at 15; out of engagement the
// ranged A on category 12, the sway of its word +0x9C, Z for 20 frames after
// the foe was beyond 60; the chooser's far plan 26 / 27; the second state's
// far flag set before its choice.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind50_test {

namespace m50 = game::kind_modules::kind50::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

// Filled by position; the tests then pick a routine by its role, as k50.chooser or k50.second. Two
// functions swapped here would run the wrong state against the expected values.
const gametest::ModuleUnderTest k50{50, 96, 0x8038DBC0, m50::func_8038CFC0_13639C0, m50::func_8038CFF4_13639F4,
                                    m50::func_8038D694_1364094, m50::func_8038D860_1364260, m50::func_8038D8F0_13642F0};
// An object in the emulated memory. SetUp makes the player's word +0x5C point to it and gives it a
// word at +0x1C, so a routine that follows that pointer reads planted data.
constexpr uint32_t kActor = 0x80331000;

class Kind50 : public gametest::ModuleFrames {
protected:
    void SetUp() override {
        load(k50);
        mem().u32(player() + 0x5C, kActor).u32(kActor + 0x1C, 0x80201234);
        // The index is faked so that a row can choose it. The pointer is kept because at() and one
        // of the rows change the answer after SetUp.
        index_ = &fake(ev::state_routine_list_index).returns({20});
    }
    // Puts the usual inputs of a row in place: both distances get the same value, and gauge and
    // step are 0 unless given. It also sets the index back to 20, which undoes the 21 that one row
    // asks for. Call it first in a row: a later set_ground_distance(15.0f) or
    // index_->returns({21}) must overwrite what it wrote.
    void at(float dist, uint8_t category, int16_t g = 0, uint8_t step = 0) {
        set_distance(dist);
        set_ground_distance(dist);
        mem().u8(kOpponentSide + 0x2D8, category).u8(driver_ + 0x92, step);
        set_gauge(kOpponentSide, g);
        index_->returns({20});
    }
    // Starts the frame as already engaged, which changes the limit under test: at 20 an engaged
    // driver stays engaged, while one that is not engaged runs in from 15 on.
    void engaged(uint8_t step) { mem().u8(driver_ + 0x95, 1).u8(driver_ + 0x92, step); }
    Fake* index_ = nullptr;
};

TEST_F(Kind50, DriverFrames) {
    // Checks the wait counter in byte +0x90. In step 3 and in its move, 30 becomes 31 and the step
    // stays; 31 ends the wait, so the step goes to 4 and the counter to 0. Out of its move a
    // planted 9 becomes 1, not 10.
    const auto hold = [&](uint8_t n) {
        return [this, n](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), n) << w; };
    };
    // Checks the Z counter, read as signed because it runs below zero. Beyond 60 it is set to 20
    // and one is spent in the same frame, so the row expects 19; at 60 exactly the row expects -1
    // and no Z.
    const auto slow = [&](int16_t n) {
        return [this, n](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x98), n) << w; };
    };
    // Writes the opponent's own action word. The wait rows set bits 31 and 29 to be in the move; a
    // row that leaves this out is out of its move.
    const auto move = [&](uint32_t bits) { mem().u32(kOpponentSide + 0x38, bits); };
    // A row holds its name, a setup that gets the driver's address, then the expected stick
    // direction and length, two button words, the engaged byte, the step and an optional check.
    // Directions count 0x2000 to a turn from the line to the foe, so 1024 is 45 degrees off it and
    // 0x800 a quarter turn. Limits are tested on both sides: 14.9 engages and 15 does not, gauge
    // 71 presses and 70 circles. The last row's check puts phase 5 back after its phase 9.
    run_frames({
        {"14.9, category 11: engaged", [&](uint32_t) { at(14.9f, 11); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"15: runs in, the half stick", [&](uint32_t) { at(15.0f, 0); }, 0, 40, kSentinel, kSentinel, 0, 0, slow(-1)},
        {"20, index 21: the long stick", [&](uint32_t) { at(20.0f, 0); index_->returns({21}); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"beyond 60: Z, the half stick, 19 on", [&](uint32_t) { at(60.5f, 0); }, 0, 40, 0x2000, kSentinel, 0, 0, slow(19)},
        {"at 60: the long stick", [&](uint32_t) { at(60.0f, 0); }, 0, 80, kSentinel, kSentinel, 0, 0, slow(-1)},
        {"the sway at word 32: a quarter of 1024", [&](uint32_t d) { at(30.0f, 0); mem().u32(d + 0x9C, 32); }, 1024, 80, kSentinel, kSentinel, 0, 0},
        {"category 12, full, facing: A", [&](uint32_t d) { at(30.0f, 12, 100); facing(true); mem().u8(d + 0x91, 1); }, kNone, 0, kSentinel, 0x8000, 0, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x91), 0u) << w; }},
        {"category 11, full, facing: runs in", [&](uint32_t) { at(30.0f, 11, 100); facing(true); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"engaged at 20: kept", [&](uint32_t) { at(20.0f, 0, 100, 2); engaged(2); mem().u8(kOpponentSide + 0x32, 0x21); }, kNone, 0, kSentinel, kSentinel, 1, 2},
        {"engaged beyond 20: left", [&](uint32_t) { at(20.5f, 0, 0, 2); engaged(2); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"step 1, 71: the buttons", [&](uint32_t) { at(5.0f, 0, 71, 1); engaged(1); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"step 1, 70 at 5 on the ground: circles, turned back inside 15", [&](uint32_t) { at(5.0f, 0, 70, 1); engaged(1); }, 0x800, 40, kSentinel, kSentinel, 1, 1},
        {"step 1, 70 at 15 on the ground: circles across", [&](uint32_t) { at(5.0f, 0, 70, 1); engaged(1); set_ground_distance(15.0f); }, 0x1800, 40, kSentinel, kSentinel, 1, 1},
        {"step 3 out of its move: the wait at 1, kept", [&](uint32_t d) { at(5.0f, 0, 0, 3); engaged(3); mem().u8(d + 0x90, 9); }, kNone, 0, kSentinel, kSentinel, 1, 3, hold(1)},
        {"step 3, the wait at 30: on", [&](uint32_t d) { at(5.0f, 0, 0, 3); engaged(3); move(1u << 31 | 1u << 29); mem().u8(d + 0x90, 30); }, kNone, 0, kSentinel, kSentinel, 1, 3, hold(31)},
        {"step 3, the wait at 31: step 4", [&](uint32_t d) { at(5.0f, 0, 0, 3); engaged(3); move(1u << 31 | 1u << 29); mem().u8(d + 0x90, 31); }, kNone, 0, kSentinel, kSentinel, 1, 4, hold(0)},
        {"step 4, full at max, facing: A, the special 10 / 3", [&](uint32_t) { at(5.0f, 0, 100, 4); engaged(4); facing(true); mem().u16(kOpponentSide + 0x04, 100); }, kNone, 0, kSentinel, 0x8000, 1, 4,
         [&](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 10u) << w; EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 3u) << w; }},
        {"step 4, 99: circles", [&](uint32_t) { at(5.0f, 0, 99, 4); engaged(4); facing(true); }, 0x800, 40, kSentinel, kSentinel, 1, 4},
        {"the foe's kind 2, full: A", [&](uint32_t) { at(5.0f, 0, 100, 1); engaged(1); set_status(kPlayerSide, 2u << 25); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"the foe's stance and action kind 1, full: A", [&](uint32_t) { at(5.0f, 0, 100, 1); engaged(1); set_status(kPlayerSide, 1u << 19 | 1u << 25); mem().u16(kPlayerSide + 0x312, 0); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"the foe's stance standing 11, full: A", [&](uint32_t) { at(5.0f, 0, 100, 1); engaged(1); set_status(kPlayerSide, 1u << 19); mem().u16(kPlayerSide + 0x312, 11); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"the foe's stance standing 10, kind 0: the buttons", [&](uint32_t) { at(5.0f, 0, 100, 1); engaged(1); set_status(kPlayerSide, 1u << 19); mem().u16(kPlayerSide + 0x312, 10); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"phase 9: dropped", [&](uint32_t d) { at(5.0f, 0, 0, 3); engaged(3); mem().u16(d + 0x98, 7).u8(enc::kPhase, 9); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u16(d + 0x98), 0u) << w; mem().u8(enc::kPhase, 5); }},
    });
}

// Runs the real chooser with the random draw and ai_choose_move faked, so the outcome depends on
// vitality, countdown, distance and the planted draw alone. Vitality 19 of 100 is low and takes
// precedence over the distance: at 30 it still gives category 11, and one is taken off the
// countdown.
TEST_F(Kind50, TheChooserPlansCategory12Beyond20) {
    Fake& draw = fake(ev::random_choice);
    fake(ev::ai_choose_move);
    struct Case {
        const char* what;
        int16_t vitality;
        uint8_t countdown;
        float dist;
        uint32_t draw;
        // p92 is expected in both +0x92 and +0x93. The loop plants 7 there, so 7 afterwards means
        // the chooser left the bytes alone, and the 1 of the last case means it wrote them.
        uint8_t category, move, p92, countdown_after;
    };
    const Case cases[] = {
        {"low, countdown 5: move 4", 19, 5, 30.0f, 0, 11, 4, 7, 4},
        {"low, countdown 4: move 1", 19, 4, 30.0f, 0, 11, 1, 7, 3},
        {"beyond 20, draw 0: 27", 100, 5, 20.5f, 0, 12, 27, 7, 5},
        {"beyond 20, draw 4: 26", 100, 5, 20.5f, 4, 12, 26, 7, 5},
        {"at 20, draw 1: category 1", 100, 5, 20.0f, 1, 1, 3, 1, 5},
    };
    for (const Case& c : cases) {
        clean();
        // The draw matters beyond 20, where 0 gives move 27 and 4 gives move 26.
        draw.returns({c.draw});
        set_vitality(kOpponentSide, 100, c.vitality);
        mem().u8(planner_ + 0xA0, c.countdown).u16(planner_ + 0x9A, 0).u8(planner_ + 0x92, 7).u8(planner_ + 0x93, 7);
        set_distance(c.dist);
        run(k50.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category) << c.what;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), c.move) << c.what;
        EXPECT_EQ(mem().u8(planner_ + 0x92), c.p92) << c.what;
        EXPECT_EQ(mem().u8(planner_ + 0x93), c.p92) << c.what;
        EXPECT_EQ(mem().u8(planner_ + 0xA0), c.countdown_after) << c.what;
    }
}

TEST_F(Kind50, SecondStateSetsTheFarFlagBeforeItsChoice) {
    Fake& chooser = fake(k50.chooser);
    fake(ev::ai_direction_mask_changed).returns({0});
    // Holds the flags as they were when the chooser was called. Reading them after the run could
    // not show whether 0x100 was set before the choice or after it.
    uint16_t seen = 0;
    chooser.does([&](uint8_t*, vuderu_context*) { seen = mem().u16(planner_ + 0x9A); });
    struct Step {
        const char* what;
        float dist;
        uint16_t flags, seen_by_chooser;
        std::size_t chosen;
    };
    // 0x120 at 15 loses 0x100, and the chooser sees the remaining 0x20. In the two steps without a
    // choice the expected 0 is the reset value of seen, not the flags: at 15.5 the flag 0x100 is
    // still there.
    for (const Step& k : {Step{"beyond 20, no flags: 0x100 first", 20.5f, 0, 0x100, 1}, Step{"at 20: nothing", 20.0f, 0, 0, 0},
                          Step{"at 15 with the far plan: dropped", 15.0f, 0x120, 0x20, 1},
                          Step{"at 15.5 with it: kept", 15.5f, 0x100, 0, 0}}) {
        clean();
        set_distance(k.dist);
        seen = 0;
        mem().u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0);
        // The fake counts calls over the whole test, so a step compares the difference.
        const std::size_t before = chooser.count();
        run(k50.second, planner_);
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.what;
        EXPECT_EQ(seen, k.seen_by_chooser) << k.what;
    }
}

}  // namespace kind50_test
