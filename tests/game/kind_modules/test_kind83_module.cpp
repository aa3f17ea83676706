// Kind 83 (code file 61): the engaged cycle (R, the wait for its move, A when
// both sides are in theirs), the far branch's Z approach and retreat with its
// sidestep; the chooser and the second state.
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind83_test {

namespace m83 = game::kind_modules::kind83::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

// The functions are matched to their roles by position. The tests below call the main routine, the
// chooser and the second state through this object, outside run_frames as well.
const gametest::ModuleUnderTest k83{83, 61, 0x8038D9B0, m83::func_8038CFC0_13498C0, m83::func_8038CFF4_13498F4,
                                    m83::func_8038D618_1349F18, m83::func_8038D6E8_1349FE8, m83::func_8038D770_134A070};

// Adds no planted data of its own, only the shared module loading and a helper. The helper writes
// both action words whole, so a row that wants one side held must overwrite that side's word after
// calling it.
class Kind83 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k83); }
    // Both sides in their moves (action state bit 31, bits 29-30 clear).
    void both_in_moves() { mem().u32(kOpponentSide + 0x38, 1u << 31).u32(kPlayerSide + 0x38, 1u << 31); }
};

TEST_F(Kind83, DriverFrames) {
    // Sets up the far branch. The foe's byte +0x38B at 10 is what sends the driver there even when
    // close, unless the gauge is above a fifth of the opponent's +0x04: with 49 there a fifth is
    // 9.8, so gauge 10 keeps it near. The clock goes to the driver's word +0x9C, which the far Z
    // approach and the A press of step 3 both depend on.
    const auto far = [&](float dist, int16_t gauge, uint32_t clock) {
        set_distance(dist);
        set_gauge(kOpponentSide, gauge);
        mem().u32(driver_ + 0x9C, clock);
        mem().u8(kPlayerSide + 0x38B, 10);
    };
    // The first near frame presses R and goes to step 2 while the engaged column still reads 0. In
    // step 3 the clock values tell possible rules apart: 8 presses A, 4 shows that a multiple of
    // four is not enough, and 9 that reaching 8 is not enough either. The far approach starts at
    // clock 129, not at 128. The probe set in blocked outlives its row, so the next row clears it,
    // and the last check puts phase 5 back; keep those rows in this order.
    run_frames({
        {"close: the first frame presses R", [&](uint32_t) { facing(true); }, kNone, 0, kSentinel, 0x10, 0, 2},
        {"close, not facing: back to 0", [&](uint32_t) { facing(false); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"close, foe with ten moves and a low gauge: far", [&](uint32_t) { mem().u8(kPlayerSide + 0x38B, 10); }, 0x1000, 40, kSentinel, kSentinel, 0, 0},
        {"gauge above a fifth of +0x04 keeps it near", [&](uint32_t) { mem().u8(kPlayerSide + 0x38B, 10).u16(kOpponentSide + 0x04, 49); set_gauge(kOpponentSide, 10); facing(true); }, kNone, 0, kSentinel, 0x10, 0, 2},
        {"the foe's action kind engages at 20", [&](uint32_t) { far(20, 0, 0); set_status(kPlayerSide, 3u << 25); facing(true); }, kNone, 0, kSentinel, 0x10, 0, 2},
        {"engaged beyond 25: back to 0", [&](uint32_t d) { far(26, 0, 0); set_status(kPlayerSide, 3u << 25); facing(true); (void)d; }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"step 2 in its move: step 3", [&](uint32_t d) { engage(d, 2); facing(true); mem().u32(kOpponentSide + 0x38, 1u << 31); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"step 2 with bit 24: waits", [&](uint32_t d) { engage(d, 2); facing(true); set_status(kOpponentSide, 1u << 21 | 1u << 24); }, kNone, 0, kSentinel, kSentinel, 1, 2},
        {"step 2 without: step 4", [&](uint32_t d) { engage(d, 2); facing(true); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 3, all met, clock 8: A", [&](uint32_t d) { engage(d, 3); facing(true); both_in_moves(); set_gauge(kOpponentSide, 100); mem().u32(d + 0x9C, 8); }, kNone, 0, kSentinel, 0x8000, 1, 4},
        {"step 3, all met, clock 4: nothing", [&](uint32_t d) { engage(d, 3); facing(true); both_in_moves(); set_gauge(kOpponentSide, 100); mem().u32(d + 0x9C, 4); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"step 3, all met, clock 9: nothing", [&](uint32_t d) { engage(d, 3); facing(true); both_in_moves(); set_gauge(kOpponentSide, 100); mem().u32(d + 0x9C, 9); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"step 3, foe held: circles", [&](uint32_t d) { engage(d, 3); facing(true); both_in_moves(); mem().u32(kPlayerSide + 0x38, 1u << 31 | 1u << 29); set_gauge(kOpponentSide, 100); }, 0x1800, 40, kSentinel, kSentinel, 1, 3},
        {"step 3 out of its move: circles, step 0", [&](uint32_t d) { engage(d, 3); facing(true); }, 0x1800, 40, kSentinel, kSentinel, 1, 0},
        {"step 4: step 0", [&](uint32_t d) { engage(d, 4); facing(true); }, kNone, 0, kSentinel, kSentinel, 1, 0},
        {"far, full gauge, clock 128: nothing", [&](uint32_t) { far(30, 100, 128); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"far, full gauge, clock 129: Z toward", [&](uint32_t) { far(30, 100, 129); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"far, full gauge within 10: nothing", [&](uint32_t) { far(10, 100, 200); mem().u8(kPlayerSide + 0x38B, 10); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"far below 50: straight back", [&](uint32_t) { far(49, 0, 0); }, 0x1000, 40, kSentinel, kSentinel, 0, 0},
        {"far below 50, blocked behind: sidestep", [&](uint32_t) { far(49, 0, 0); blocked = [](const Probe&) { return true; }; }, 0x800, 40, kSentinel, kSentinel, 0, 0},
        {"far at 50: nothing", [&](uint32_t) { blocked = nullptr; far(50, 0, 0); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"the foe's stance: nothing", [&](uint32_t) { set_status(kPlayerSide, 1u << 19); facing(true); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"phase 7 clears +0x98", [&](uint32_t d) { engage(d, 3); mem().u16(d + 0x98, 5).u8(enc::kPhase, 7); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x98), 0) << w; mem().u8(enc::kPhase, 5); }},
    });
    // The retreat's probe: 40 units straight back from the root part.
    probes_.clear();
    // From here the main routine is run directly for a single frame, so the probe list holds what
    // this one retreat asked for.
    clean();
    set_distance(30);
    // Ten moves of the foe, with no gauge set here, select the retreat, as in the third row above.
    mem().u8(kPlayerSide + 0x38B, 10);
    run(k83.main, driver_);
    // An assertion that ends the test, because the next lines read probes_[0] and an empty list
    // has no such element.
    ASSERT_EQ(probes_.size(), 1u);
    // The probe starts at (30, 40), which is 50 from the origin, so the unit vector away from the
    // player is (0.6, 0.8). Forty units along it end at z = 40 + 32 = 72. The length is checked
    // tightly and the direction more loosely: one heading unit, 1/0x2000 of a turn, already moves
    // the end by about 0.03.
    EXPECT_NEAR(std::hypot(probes_[0].x1 - 30.0f, probes_[0].z1 - 40.0f), 40.0, 1e-3);
    EXPECT_NEAR(probes_[0].z1, 40.0f + 40.0f * 0.8f, 0.05) << "away from the player at the origin";
}

// The first half runs the real chooser. The second half replaces it with a fake to count how often
// the second state asks for a choice, so the fake must not be installed any earlier.
TEST_F(Kind83, ChooserAndSecondState) {
    std::vector<uint8_t> moves(29, 0xFF);
    moves[0] = 7;
    plant_profile(kProfileRow, 83, 50, 500, moves);
    mem().u8(kOpponentSide + 0x385, 1).u8(kOpponentSide + 0x386, 1).u8(kOpponentSide + 0x387, 1);
    struct Case {
        uint32_t foe_status, own_state;
        uint8_t category, move;
        uint16_t flags;
    };
    // The foe's stance gives category 11 with flag 8, and its own move gives category 2 with flag
    // 2. With neither, the category stays at the planted 0xDD and the flags at 0. A move of 0xEE
    // in this table means that the move is not compared.
    for (const Case& c : {Case{1u << 19, 0, 11, 5, 8}, Case{0, 1u << 31, 2, 0xEE, 2}, Case{0, 0, 0xDD, 0xEE, 0}}) {
        clean();
        mem().u16(planner_ + 0x9A, 0).u8(kOpponentSide + 0x2D8, 0xDD).u8(kOpponentSide + 0x2D9, 0xEE);
        set_status(kPlayerSide, c.foe_status);
        mem().u32(kOpponentSide + 0x38, c.own_state);
        run(k83.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category) << c.foe_status << " " << c.own_state;
        if (c.move != 0xEE) {
            EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), c.move);
        }
        EXPECT_EQ(mem().u16(planner_ + 0x9A), c.flags);
        // The planner keeps a copy of category and move in +0xA1 and +0xA2. The third case expects
        // 0xDD there, so the copy is made even when nothing new was chosen.
        EXPECT_EQ(mem().u8(planner_ + 0xA1), c.category);
        EXPECT_EQ(mem().u8(planner_ + 0xA2), mem().u8(kOpponentSide + 0x2D9));
    }
    // The second state: flag 8 without the stance cleared and chosen; out of
    // its move flags 2 and 4 cleared; in its move a missing flag 2 (bit 28
    // clear) or 4 (bit 28 set) chosen; phase 7 parks without the word +0xAC.
    Fake& chooser = fake(k83.chooser);
    struct Step {
        uint16_t flags;
        uint32_t own_state;
        uint16_t flags_after;
        std::size_t chosen;
    };
    // Out of its move, 0x28 loses 8 and 0x26 loses 2 and 4, and both leave 0x20 and one choice;
    // 0x20 alone has nothing to clear and asks for none. In its move the flags stay as planted
    // even when a choice is made, because setting the new flag is the chooser's work and the
    // chooser is faked here.
    for (const Step& k : {Step{0x8 | 0x20, 0, 0x20, 1}, Step{0x26, 0, 0x20, 1}, Step{0x20, 0, 0x20, 0},
                          Step{0x4, 1u << 31, 0x4, 1}, Step{0x2, 1u << 31, 0x2, 0}, Step{0x2, 1u << 31 | 1u << 28, 0x2, 1},
                          Step{0x4, 1u << 31 | 1u << 28, 0x4, 0}}) {
        clean();
        // The fake's count grows through the whole loop, so the calls of one step are the
        // difference from this value.
        const std::size_t before = chooser.count();
        mem().u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0);
        mem().u32(kOpponentSide + 0x38, k.own_state);
        run(k83.second, planner_);
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.flags << " " << k.own_state;
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.flags << " " << k.own_state;
    }
    // Phase 7 comes last because it is not put back to 5 in this test. The word +0xAC is zeroed
    // first so that a write to it would show.
    mem().u8(enc::kPhase, 7).u32(planner_ + 0xAC, 0);
    run(k83.second, planner_);
    EXPECT_EQ(state_of(planner_), ev::planner_wait_for_turn);
    // The word +0xB0 receives the second state's own address while the planner's state becomes
    // planner_wait_for_turn.
    EXPECT_EQ(mem().u32(planner_ + 0xB0), k83.second);
    EXPECT_EQ(mem().u32(planner_ + 0xAC), 0u);
}

}  // namespace kind83_test
