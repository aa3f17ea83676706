// The default kind module (code file 58): its entries, the driver's frames by
// distance, gauge, vitality, phase and status (pad words and steps after the
// frame), the approach round blocked ways, and the planner's choices.
#include "game/kind_modules/kind_modules.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/kind_fixture.h"

namespace default_module_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;
namespace m_default = game::kind_modules::default_module::vram;
using gametest::Fake;

// Drives one module's driver and planner by setting words in game memory, running a single state
// routine and reading back what it left. The constructor prepares both objects, so every test
// starts with an initialised driver at phase 5, while the planner's entry is run by the tests that
// need it. The two objects are linked through memory: the planner's count of low-vitality moves at
// +0xA0 also decides whether the driver flees or approaches. Segment probes are answered by the
// `blocked` predicate and recorded, which lets the tests check both the path chosen and the probes
// behind it.
constexpr uint32_t kPad = enc::kOpponentPad;
// A pad word still holding this after a frame was not written; zero could not show that, as a
// routine may write it.
constexpr uint16_t kSentinel = 0x7777;

// The base fixture is built first, so the trig tables, the profile for kind 80 and the probe
// answers are in place before the constructor here runs any routine.
class DefaultModule : public gametest::KindTest {
protected:
    // Rows must be mapped and templates planted before the objects are made and the entry is run.
    // The driver template also names the clock routine, but the tests call the state routines
    // directly, so a case that depends on the clock writes +0x9C itself.
    DefaultModule() {
        map_module(58);
        plant_block(game::kind_modules::default_module::kBlock, m_default::func_8038CFC0_1347890, m_default::func_8038D94C_134821C,
                    ev::kind_clock_step);
        mem().u16(other() + 0x36, 80);
        make_objects(other(), game::kind_modules::default_module::kBlock);
        place(kPlayerState, 0.0f, 0.0f);
        place(kOtherState, 30.0f, 40.0f);
        mem().u16(enc::kViewHeading, 0x2800);
        mem().u8(enc::kPhase, 5);
        run(m_default::func_8038CFC0_1347890, driver_);
        // Measured after both sides are placed, and masked to 13 bits, where 0x2000 is a full
        // turn. Every expected heading is an offset from this value.
        toward_ = run(ev::side_angle_to_foe, driver_) & 0x1FFF;
    }
    void clear_pad() { mem().u16(kPad + 2, kSentinel).u16(kPad + 4, kSentinel).u16(kPad + 6, kSentinel).u16(kPad + 8, kSentinel); }
    // The quarter-turn offset of 2048 gives a cosine, negated for the pad's x axis and cut toward
    // zero as an integer.
    static int16_t stick_x(uint32_t h, float l) { return static_cast<int16_t>(std::trunc(gametest::table_sine((h + 2048) & 0x1FFF) * -l)); }
    // No offset or sign change here, unlike x. Adding 0x1000 to the heading is half a turn and
    // reverses both words, which is how the fleeing rows differ from the approaching ones.
    static int16_t stick_y(uint32_t h, float l) { return static_cast<int16_t>(std::trunc(gametest::table_sine(h & 0x1FFF) * l)); }
    uint32_t toward_ = 0;
};

// The planner's entry grants three low-vitality moves and makes its first choice in the same run,
// so 3 - 1 = 2 remain. Vitality has to be lowered to 20 of 100 before that run for the choice to
// be taken.
TEST_F(DefaultModule, TheEntriesResetTheDriverAndPresetThreeLowMoves) {
    EXPECT_EQ(state_of(driver_), m_default::func_8038CFF4_13478C4);
    set_vitality(kOpponentSide, 100, 20);
    run(m_default::func_8038D94C_134821C, planner_);
    EXPECT_EQ(state_of(planner_), m_default::func_8038D9DC_13482AC);
    // The first choice already took the low-vitality move: two left.
    EXPECT_EQ(mem().u8(planner_ + 0xA0), 2u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 11u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 1u);
    // The planner keeps its own copy of the category and move it gave the opponent's side, at
    // +0xA1 and +0xA2.
    EXPECT_EQ(mem().u8(planner_ + 0xA1), 11u);
    EXPECT_EQ(mem().u8(planner_ + 0xA2), 1u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0x20u);
}

// One frame of the main state: the case's set-up, then the pad words and the
// driver's mode, step and engagement after it.
TEST_F(DefaultModule, DriverFramesByDistanceGaugeAndPhase) {
    // Set once, since the reset in the loop leaves the move table alone. The row that presses the
    // class buttons expects 0x28 because of it.
    mem().u8(0x801842A0 + 28 * 3 + 9, 1);  // move 3's class: C-up with L
    struct Case {
        const char* what;
        std::function<void()> setup;
        // Real headings may be negative too, such as -0x800, so -1 is reserved and can't be used
        // as a one-unit offset.
        int heading;  // stick heading relative to the foe's direction; -1: stick untouched
        float length;
        uint16_t held, pressed;
        uint8_t engaged, step, mode;
    };
    const auto far = [&](float d) { set_distance(d); };
    // Low vitality alone is not enough to change the driver's behaviour: the planner must also
    // have such moves left, hence the 2 at +0xA0.
    const auto low = [&] { set_vitality(kOpponentSide, 100, 20); mem().u8(planner_ + 0xA0, 2); };
    // Fixes the distance at 10, inside the close range. Rows that need another distance or gauge
    // set it after calling this, as the last write counts.
    const auto close = [&](uint8_t step, int16_t gauge) {
        set_distance(10.0f);
        mem().u8(driver_ + 0x95, 1).u8(driver_ + 0x92, step);
        set_gauge(kOpponentSide, gauge);
    };
    // The weave follows a sine of the clock: 16 gives the full swing of 1024, and 8 gives 724,
    // which is 1024 times the sine of 45 degrees. The predicate that blocks probes shorter than 30
    // stops the 20-unit look ahead but not the 60-unit one, so the driver turns by 0x800. Circling
    // uses 0x800 + 0x1000 = 0x1800, the same direction as -0x800. In the close cycle, step 2
    // stays, advances to 3 or returns to 1 as the opponent's +0x32 holds 0x21, 0x22 or 0x20.
    const Case cases[] = {
        {"no status bits 21-22", [&] { set_status(kOpponentSide, 0); far(40); }, -1, 0, kSentinel, kSentinel, 0, 0, 0},
        {"action kind 1", [&] { set_status(kOpponentSide, 1u << 21 | 1u << 25); far(40); }, -1, 0, kSentinel, kSentinel, 0, 0, 0},
        {"phase 8 disengages", [&] { close(3, 0); mem().u8(enc::kPhase, 8); }, -1, 0, kSentinel, kSentinel, 0, 0, 0},
        {"phase 15 keeps the step", [&] { close(3, 0); mem().u8(enc::kPhase, 15); }, -1, 0, kSentinel, kSentinel, 1, 3, 0},
        {"acting bits", [&] { far(40); set_status(kOpponentSide, 1u << 21 | 1u << 16); }, -1, 0, kSentinel, kSentinel, 0, 0, 0},
        {"foe state a counting", [&] { far(40); mem().u32(kOpponentSide + 0x38, 1u << 31); }, -1, 0, kSentinel, kSentinel, 0, 0, 0},
        {"far: straight at the foe", [&] { far(40); }, 0, 80, kSentinel, kSentinel, 0, 0, 0},
        {"far: weave of clock byte 16", [&] { far(40); mem().u32(driver_ + 0x9C, 0x310); }, 1024, 80, kSentinel, kSentinel, 0, 0, 0},
        {"far: weave of clock byte 8", [&] { far(40); mem().u32(driver_ + 0x9C, 8); }, 724, 80, kSentinel, kSentinel, 0, 0, 0},
        {"far: blocked, the quarter turn free", [&] { far(40); blocked = [](const Probe& p) { return std::hypot(p.x1 - p.x0, p.z1 - p.z0) < 30; }; },
         0x800, 80, kSentinel, kSentinel, 0, 0, 0},
        {"far: both blocked, slowed", [&] { far(60); blocked = [](const Probe&) { return true; }; }, -0x800, 40, 0x2000, kSentinel, 0, 0, 0},
        {"low: flees with little gauge", [&] { far(40); low(); set_gauge(kOpponentSide, 30); }, 0x1000, 80, kSentinel, kSentinel, 0, 0, 0},
        {"low: A when far", [&] { far(31); low(); set_gauge(kOpponentSide, 31); }, -1, 0, kSentinel, 0x8000, 0, 0, 0},
        {"low: near, the way back free", [&] { far(25); low(); set_gauge(kOpponentSide, 50); }, 0x1000, 80, kSentinel, kSentinel, 0, 0, 0},
        {"low: near, the way back blocked", [&] { far(25); low(); set_gauge(kOpponentSide, 50); blocked = [](const Probe&) { return true; }; },
         -1, 0, kSentinel, 0x8000, 0, 0, 0},
        {"low and close: still far range", [&] { close(1, 50); low(); set_gauge(kOpponentSide, 20); }, 0x1000, 80, kSentinel, kSentinel, 1, 1, 0},
        {"close: engages", [&] { set_distance(14.9f); }, -1, 0, kSentinel, kSentinel, 1, 1, 0},
        {"close: step 1 circles below 71", [&] { close(1, 70); }, 0x800 + 0x1000, 40, kSentinel, kSentinel, 1, 1, 0},
        {"close: step 1 gives the class buttons", [&] { close(1, 71); mem().u8(kOpponentSide + 0x2D9, 3); }, -1, 0, 0x28, kSentinel, 1, 2, 1},
        {"close: step 2 waits on 1", [&] { close(2, 0); mem().u8(kOpponentSide + 0x32, 0x21); }, -1, 0, kSentinel, kSentinel, 1, 2, 0},
        {"close: step 2 goes on at 2", [&] { close(2, 0); mem().u8(kOpponentSide + 0x32, 0x22); }, -1, 0, kSentinel, kSentinel, 1, 3, 0},
        {"close: step 2 back at 0", [&] { close(2, 0); mem().u8(kOpponentSide + 0x32, 0x20); }, -1, 0, kSentinel, kSentinel, 1, 1, 0},
        {"close: mode 2 jumps to step 3", [&] { close(1, 0); mem().u8(driver_ + 0x91, 2); }, 0x1800, 40, kSentinel, kSentinel, 1, 3, 3},
        {"close: step 3 facing with a full gauge", [&] { close(3, 100); mem().u16(kOpponentSide + 0x310, 0x2000); }, -1, 0, kSentinel, kSentinel, 1, 4, 0},
        {"close: step 4 presses A", [&] { close(4, 100); mem().u8(driver_ + 0x91, 1); mem().u8(kOpponentSide + 0x32, 0x23); }, -1, 0, kSentinel, 0x8000, 1, 5, 0},
        {"close: step 5", [&] { close(5, 0); }, -1, 0, kSentinel, kSentinel, 1, 1, 0},
        {"close: beyond 20 lets go", [&] { close(3, 0); set_distance(20.5f); }, -1, 0, kSentinel, kSentinel, 0, 0, 0},
        {"close: the foe's stance, full gauge", [&] { close(3, 100); set_status(kPlayerSide, 1u << 19); mem().u8(kPlayerSide + 0x2D1, 5); }, -1, 0, kSentinel, 0x8000, 1, 3, 0},
        {"close: the foe's stance, gauge 99", [&] { close(3, 99); set_status(kPlayerSide, 2u << 25); mem().u8(kPlayerSide + 0x2D1, 6); }, -1, 0, kSentinel, kSentinel, 1, 3, 0},
    };
    // All rows share one driver and one planner, so whatever a row or its frame changes must be
    // put back here. The distance is left out: each row sets its own.
    for (const Case& c : cases) {
        set_status(kOpponentSide, 1u << 21);
        set_status(kPlayerSide, 0);
        mem().u32(kOpponentSide + 0x38, 0).u8(kOpponentSide + 0x32, 0x20).u8(kPlayerSide + 0x2D1, 0);
        set_vitality(kOpponentSide, 100, 100);
        set_gauge(kOpponentSide, 0);
        // Phase and the low-move count are restored because some rows change them; a leftover
        // count would matter to a later row with low vitality. Clearing +0x9A ends any slowing a
        // previous frame began.
        mem().u8(enc::kPhase, 5).u8(planner_ + 0xA0, 0).u32(driver_ + 0x9C, 0).u16(driver_ + 0x9A, 0);
        mem().u8(driver_ + 0x91, 0).u8(driver_ + 0x92, 0).u8(driver_ + 0x95, 0);
        mem().u16(kOpponentSide + 0x310, 0);
        // An empty predicate makes the probe report a free way.
        blocked = nullptr;
        clear_pad();
        c.setup();
        run(m_default::func_8038CFF4_13478C4, driver_);
        // Lets -0x800 through while keeping -1 as the mark for an untouched stick.
        if (c.heading >= -0x1000 && !(c.heading == -1)) {
            // Added as signed numbers, then wrapped by the mask: a direction of 0x100 with -0x800
            // gives -0x700, which becomes 0x1900.
            const uint32_t h = static_cast<uint32_t>(static_cast<int>(toward_) + c.heading) & 0x1FFF;
            EXPECT_EQ(pad_s16(kPad, 6), stick_x(h, c.length)) << c.what;
            EXPECT_EQ(pad_s16(kPad, 8), stick_y(h, c.length)) << c.what;
        } else {
            EXPECT_EQ(mem().u16(kPad + 6), kSentinel) << c.what;
        }
        EXPECT_EQ(mem().u16(kPad + 2), c.held) << c.what;
        EXPECT_EQ(mem().u16(kPad + 4), c.pressed) << c.what;
        EXPECT_EQ(mem().u8(driver_ + 0x95), c.engaged) << c.what;
        EXPECT_EQ(mem().u8(driver_ + 0x92), c.step) << c.what;
        EXPECT_EQ(mem().u8(driver_ + 0x91), c.mode) << c.what;
    }
}

// Follows a single blocked frame in detail, from the constructor's state. At 60 units the approach
// is slowed even though the second way is free; the row at 40 units with the same predicate keeps
// the full stick.
TEST_F(DefaultModule, TheBlockedApproachProbesTwentyThenSixtyAndSlowsFarAway) {
    set_status(kOpponentSide, 1u << 21);
    set_distance(60.0f);
    // Separates the two probes by length: 20 is under 30 and blocked, 60 is over it and free.
    blocked = [](const Probe& p) { return std::hypot(p.x1 - p.x0, p.z1 - p.z0) < 30; };
    run(m_default::func_8038CFF4_13478C4, driver_);
    // Stops the test before the indexing below if a probe is absent. The list has been filling
    // since construction, so this also requires that the driver's entry probed nothing.
    ASSERT_EQ(probes_.size(), 2u);
    // Compared with a tolerance because the end points are rounded floats. The start is the
    // opponent's own position and is compared exactly.
    EXPECT_NEAR(std::hypot(probes_[0].x1 - probes_[0].x0, probes_[0].z1 - probes_[0].z0), 20.0f, 1e-3);
    EXPECT_NEAR(std::hypot(probes_[1].x1 - probes_[1].x0, probes_[1].z1 - probes_[1].z0), 60.0f, 1e-3);
    EXPECT_EQ(probes_[0].x0, 30.0f);
    EXPECT_EQ(probes_[0].z0, 40.0f);
    // Twenty slowed frames: Z held and half stick on the first, 19 left.
    EXPECT_EQ(mem().u16(kPad + 2), 0x2000u);
    EXPECT_EQ(mem().u16(driver_ + 0x9A), 19u);
    EXPECT_EQ(mem().u16(driver_ + 0x96), 0u) << "the aim is used up";
}

// The planner: the low-vitality move three times, then ordinary choices; the
// foe's stance; choosing again on a new direction mask; held in phase 6.
TEST_F(DefaultModule, ThePlannersChoices) {
    // Entry 0 is the single filled move; the constructor's profile had none, so it is planted
    // again with this list.
    std::vector<uint8_t> moves(29, 0xFF);
    moves[0] = 7;
    plant_profile(kProfileRow, 80, 50, 500, moves);
    mem().u8(kOpponentSide + 0x385, 1);
    set_vitality(kOpponentSide, 100, 20);
    // Uses up the first of the three low-vitality moves; the loop takes the other two.
    run(m_default::func_8038D94C_134821C, planner_);
    for (int i = 0; i < 2; ++i) {
        // Clears the flag left by the previous choice, so the next run chooses again instead of
        // holding on to it.
        mem().u16(planner_ + 0x9A, 0);
        run(m_default::func_8038D9DC_13482AC, planner_);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 11u) << i;
    }
    EXPECT_EQ(mem().u8(planner_ + 0xA0), 0u);
    // Counted out: the chooser picks ordinarily (category 0 or 1), the driver approaches.
    mem().u8(planner_ + 0xA8, 2);
    run(m_default::func_8038D9DC_13482AC, planner_);
    // Either ordinary category may come up, so the test accepts both and then checks that the
    // planner's copies agree.
    EXPECT_LE(mem().u8(kOpponentSide + 0x2D8), 1u);
    EXPECT_EQ(mem().u8(planner_ + 0xA8), 0u);
    EXPECT_EQ(mem().u8(planner_ + 0xA1), mem().u8(kOpponentSide + 0x2D8));
    EXPECT_EQ(mem().u8(planner_ + 0xA2), mem().u8(kOpponentSide + 0x2D9));
    // Vitality is still 20 of 100 and the gauge is small, much like the row that flees. The
    // difference is that no low-vitality moves remain, so the driver goes toward the foe.
    set_status(kOpponentSide, 1u << 21);
    set_distance(40.0f);
    set_gauge(kOpponentSide, 20);
    clear_pad();
    run(m_default::func_8038CFF4_13478C4, driver_);
    EXPECT_EQ(pad_s16(kPad, 6), stick_x(toward_, 80)) << "approaches, not flees";
    // Phase 6 holds the planner.
    mem().u8(enc::kPhase, 6);
    run(m_default::func_8038D9DC_13482AC, planner_);
    EXPECT_EQ(mem().u8(planner_ + 0xA8), 1u);
    // A new direction mask chooses again (and clears +0x91).
    mem().u8(enc::kPhase, 5).u8(planner_ + 0x91, 9).u8(kOpponentSide + 0x2D8, 0xEE);
    mem().u16(kOpponentSide + 0x2BC, 0xFFFF);
    run(m_default::func_8038D9DC_13482AC, planner_);
    EXPECT_EQ(mem().u8(planner_ + 0x91), 0u);
    EXPECT_NE(mem().u8(kOpponentSide + 0x2D8), 0xEEu);
    // The foe's stance with +0x2D1 at 5: the stance move, flag 8; then chosen again with the flag turned off.
    set_status(kPlayerSide, 1u << 19);
    mem().u8(kPlayerSide + 0x2D1, 5);
    // With the stance move faked, the flag 8 seen below is set by its caller, not by the move
    // routine.
    Fake& stance = fake(ev::ai_choose_stance_move);
    run(m_default::func_8038D9DC_13482AC, planner_);
    EXPECT_EQ(stance.count(), 1u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 8u);
    // Ending the stance drops flag 8. The check masks that one bit, as the new choice may set
    // others.
    set_status(kPlayerSide, 0);
    run(m_default::func_8038D9DC_13482AC, planner_);
    EXPECT_EQ(mem().u16(planner_ + 0x9A) & 8, 0u);
}

}  // namespace default_module_test
