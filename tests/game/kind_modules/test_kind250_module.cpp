// Kind 250 (code file 80): the close cycle below 25 (left beyond 30), the far
// run only on a clock byte of 0xC0 or more, the far A from beyond 40, the
// chooser's category 19 by distance and its coin toss, the second state's far plan.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind250_test {

namespace m250 = game::kind_modules::kind250::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

// The tests run this module through the fields main, chooser and second, so the positional order
// of the functions decides which one each test exercises.
const gametest::ModuleUnderTest k250{250, 80, 0x8038D7D0, m250::func_8038CFC0_1357250, m250::func_8038CFF4_1357284,
                                     m250::func_8038D438_13576C8, m250::func_8038D548_13577D8, m250::func_8038D5D0_1357860};

class Kind250 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k250); }
    // The gauge defaults to 0, which rules out the A press; a row that wants A has to pass 100 and
    // also call facing(true).
    void far(float dist, uint32_t clock, int16_t g = 0) {
        set_distance(dist);
        mem().u32(driver_ + 0x9C, clock);
        set_gauge(kOpponentSide, g);
    }
};

TEST_F(Kind250, DriverFrames) {
    // Only the low byte of the clock counts: 0x1C0 reads as 0xC0 and runs, 0xBF does not. The run
    // also comes before the A press, as the row at 60 with clock 0xFF, a full gauge and facing
    // gets the stick. Up close, entry is below 25 but leaving is beyond 30, so 30.0 keeps the
    // engagement. The gauge must exceed 70 for the buttons: 70 circles, 71 presses.
    run_frames({
        {"at 25 far, clock byte 0xBF: no stick", [&](uint32_t) { far(25.0f, 0xBF); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"clock byte 0xC0: toward the foe", [&](uint32_t) { far(25.0f, 0x1C0); }, 0, 40, kSentinel, kSentinel, 0, 0},
        {"clock byte 0xFF: toward the foe", [&](uint32_t) { far(60.0f, 0xFF, 100); facing(true); }, 0, 40, kSentinel, kSentinel, 0, 0},
        {"beyond 40, full, facing: A", [&](uint32_t) { far(40.5f, 0, 100); facing(true); mem().u8(kOpponentSide + 0x32, 0x23); }, kNone, 0, kSentinel, 0x8000, 0, 0,
         [&](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x32), 0x20u) << w; }},
        {"at 40, full, facing: nothing", [&](uint32_t) { far(40.0f, 0, 100); facing(true); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"beyond 40, full, not facing: nothing", [&](uint32_t) { far(40.5f, 0, 100); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"beyond 40, gauge 99, facing: nothing", [&](uint32_t) { far(40.5f, 0, 99); facing(true); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"below 25: entered", [&](uint32_t) { far(24.9f, 0); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"engaged at 30: kept, gauge 70 circles", [&](uint32_t d) { engage(d, 1); set_distance(30.0f); set_gauge(kOpponentSide, 70); }, 0x1800, 40, kSentinel, kSentinel, 1, 1},
        {"engaged beyond 30: left", [&](uint32_t d) { engage(d, 1); set_distance(30.5f); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"step 1, gauge 71: the move's buttons", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 71); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"step 2, taken 2: step 3", [&](uint32_t d) { engage(d, 2); mem().u8(kOpponentSide + 0x32, 0x22); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"step 2, taken 0: step 1", [&](uint32_t d) { engage(d, 2); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 2, taken 1: waits", [&](uint32_t d) { engage(d, 2); mem().u8(kOpponentSide + 0x32, 0x21); }, kNone, 0, kSentinel, kSentinel, 1, 2},
        {"step 3, full, facing: A, mode 0", [&](uint32_t d) { engage(d, 3); set_gauge(kOpponentSide, 100); facing(true); mem().u8(d + 0x91, 1); }, kNone, 0, kSentinel, 0x8000, 1, 3,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x91), 0u) << w; }},
        {"mode 2 forces step 3, not facing: circles", [&](uint32_t d) { engage(d, 1); mem().u8(d + 0x91, 2); set_gauge(kOpponentSide, 100); }, 0x1800, 40, kSentinel, kSentinel, 1, 3},
        {"the foe's stance, +0x312 at 11, full: A", [&](uint32_t d) { engage(d, 1); set_status(kPlayerSide, 1u << 19); mem().u16(kPlayerSide + 0x312, 11); set_gauge(kOpponentSide, 100); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"the foe's stance, +0x312 at 10: the cycle", [&](uint32_t d) { engage(d, 1); set_status(kPlayerSide, 1u << 19); mem().u16(kPlayerSide + 0x312, 10); set_gauge(kOpponentSide, 100); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"phase 6: nothing", [&](uint32_t) { far(25.0f, 0xC0); mem().u8(enc::kPhase, 6); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char*) { mem().u8(enc::kPhase, 5); }},
    });
}

TEST_F(Kind250, ChooserByDistanceAndCoin) {
    Fake& draw = fake(ev::random_choice);
    Fake& pick = fake(ev::ai_choose_move);
    // dist and coin are the inputs, the rest what must follow; step is the planner's +0x92 after
    // the run and picks the number of calls to the move picker.
    struct Case {
        float dist;
        uint32_t coin;
        uint8_t category, move, step;
        std::size_t picks;
    };
    // Beyond 25 the category is 19 and the distance settles the move: 0 at 40.5, 5 at 40.0 and
    // 25.5. At 25.0 the coin decides: 0 takes move 35 without the picker, 1 calls the picker once
    // and sets the step to 1.
    for (const Case& c : {Case{40.5f, 1, 19, 0, 0, 0}, Case{40.0f, 1, 19, 5, 0, 0}, Case{25.5f, 1, 19, 5, 0, 0},
                          Case{25.0f, 0, 1, 35, 0, 0}, Case{25.0f, 1, 1, 3, 1, 1}}) {
        clean();
        draw.returns({c.coin});
        // A 7 is planted because no case expects it, so an untouched step cannot pass for a stored
        // 0 or 1.
        mem().u8(planner_ + 0x92, 7);
        set_distance(c.dist);
        const std::size_t before = pick.count();
        run(k250.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category) << c.dist;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), c.move) << c.dist;
        EXPECT_EQ(mem().u8(planner_ + 0x92), c.step) << c.dist;
        // The planner keeps its own copy of the category and move, which has to agree with what
        // was written to the opponent side.
        EXPECT_EQ(mem().u8(planner_ + 0xA1), c.category) << c.dist;
        EXPECT_EQ(mem().u8(planner_ + 0xA2), c.move) << c.dist;
        EXPECT_EQ(pick.count() - before, c.picks) << c.dist;
    }
    // The foe's stance: the random list, flags set to 8.
    clean();
    // Planting 0x101 shows that the flags are replaced here, not added to: a combined value would
    // read 0x109, while the expected one is exactly 8.
    mem().u16(planner_ + 0x9A, 0x101);
    set_status(kPlayerSide, 1u << 19);
    run(k250.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 8u);
}

TEST_F(Kind250, SecondStateFarPlan) {
    // Faked so that only the second state's own flag changes are seen, and each decision to choose
    // again shows up as one call.
    Fake& chooser = fake(k250.chooser);
    fake(ev::ai_direction_mask_changed).returns({0});
    struct Step {
        const char* what;
        float dist;
        uint32_t foe_status;
        uint16_t flags, flags_after;
        std::size_t chosen;
    };
    // The far plan is flag 0x100. It is taken beyond 25 but dropped only at 20, so 20.5 keeps it
    // and a foe hovering near 25 does not cause a new choice each time. Dropping it removes that
    // flag alone: 0x108 becomes 0x8, even with no stance to justify flag 8, which is cleared in a
    // case of its own, 0x9 to 0x1.
    const Step steps[] = {
        {"beyond 25, no flags: the far plan", 25.5f, 0, 0, 0x100, 1},
        {"at 25, no flags: nothing", 25.0f, 0, 0, 0, 0},
        {"at 20 with the far plan: dropped", 20.0f, 0, 0x108, 0x8, 1},
        {"at 20.5 with the far plan: kept", 20.5f, 0, 0x100, 0x100, 0},
        {"the foe's stance without flag 8: chosen", 22.0f, 1u << 20, 0x2, 0x2, 1},
        {"the foe's stance with flag 8: kept", 22.0f, 1u << 20, 0x8, 0x8, 0},
        {"flag 8 after the stance: cleared", 22.0f, 0, 0x9, 0x1, 1},
    };
    for (const Step& k : steps) {
        clean();
        set_distance(k.dist);
        set_status(kPlayerSide, k.foe_status);
        // Without flags planted afresh for each case, the result of one row would be the starting
        // point of the next.
        mem().u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0);
        const std::size_t before = chooser.count();
        run(k250.second, planner_);
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.what;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.what;
    }
}

}  // namespace kind250_test
