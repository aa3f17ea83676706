// The gates named by the field event word, the lift's handshake with the area
// modules through byte 0x801BC024, and the riser on its event flag.
#include "tests/game/field_effects/mover_fixture.h"

namespace gates_and_lifts_test {

using namespace gametest;
namespace v = game::field_effects::vram;
// The byte is written from both ends. These tests write 1 (go up) and 4 (go down) in place of an
// area module, and the lift's step writes back 2 and 3 on the way up, then 5 and 0 on the way
// down.
constexpr uint32_t kLift = game::listed::kLiftState;

class GatesAndLifts : public MoverTest {};

// Phases run 0 closed, 1 opening, 2 open, 3 closing. The step that takes the naming only changes
// the phase, and three more steps carry the gate from x 10 to 13.
TEST_F(GatesAndLifts, TheSlidingGateMovesOncePerNamingAndIgnoresNamingsWhileMoving) {
    mem().u8(kMover + mv::kPhase, 0);
    step(v::gate_event_word_slide_step);
    EXPECT_EQ(phase(), 0) << "not named";
    mem().u32(kEventWord, kMover);
    EXPECT_EQ(step(v::gate_event_word_slide_step), 1u);
    EXPECT_EQ(phase(), 1);
    EXPECT_EQ(mem().u32(kEventWord), 0u) << "the naming consumed";
    // Named again while opening: the word stays until the gate is open.
    mem().u32(kEventWord, kMover);
    for (int i = 0; i < 3; ++i) step(v::gate_event_word_slide_step);
    EXPECT_EQ(phase(), 2);
    EXPECT_EQ(at(0).x, 13.0f);
    EXPECT_EQ(mem().u32(kEventWord), kMover);
    step(v::gate_event_word_slide_step);  // open and named: closing
    EXPECT_EQ(phase(), 3);
    for (int i = 0; i < 3; ++i) step(v::gate_event_word_slide_step);
    EXPECT_EQ(phase(), 0);
    EXPECT_EQ(at(0).x, 10.0f);
    // The number before a sound is the step it fell on. Step 1 found no naming, step 2 began the
    // opening, steps 3 to 5 moved the gate, and step 6 began the closing.
    EXPECT_EQ(timeline, (std::vector<std::string>{"2 sound 290", "6 sound 290"}));
    // Event flag 127 switches it to mode 42 wherever it stands.
    mem().u32(kEventWord, kMover);
    step(v::gate_event_word_slide_step);
    set_flag(127);
    // Table rows are 20 bytes, so this writes the halfword at +0xE of row 42. The switch adds it
    // to the saved address: 0x80700000 + 0x4D00 + 9 = 0x80704D09. The flags start at 0xFF so that
    // clearing them shows.
    mem().u16(game::listed::kTable + 20 * 42 + 0xE, 9).u8(kMover + mv::kFlags, 0xFF);
    EXPECT_EQ(step(v::gate_event_word_slide_step), 0u);
    EXPECT_EQ(mem().u8(kMover + mv::kMode), 42);
    EXPECT_EQ(phase(), 0);
    EXPECT_EQ(mem().u8(kMover + mv::kFlags), 0);
    EXPECT_EQ(mem().u32(kMover + mv::kSaved), 0x80700000u + 0x100 * 77 + 9);
}

// The row for mode 101 is filled by hand with a travel of 2, a speed of 1.0 and sound 600. The
// rise therefore takes two steps after the starting one, from height 2.0 to 4.0.
TEST_F(GatesAndLifts, TheLiftingGateRisesAndSinksAndSwitchesOnlyInMode100) {
    mode_row(2, 1.0f, 600);
    mem().u8(kMover + mv::kMode, 101).u8(kMover + mv::kPhase, 0);
    mem().u16(game::listed::kTable + 20 * 101 + 6, 2).f32(game::listed::kTable + 20 * 101 + 8, 1.0f);
    mem().u16(game::listed::kTable + 20 * 101 + 0x12, 600);
    set_flag(327);  // not mode 100: no effect
    mem().u32(kEventWord, kMover);
    step(v::gate_event_word_lift_step);
    EXPECT_EQ(phase(), 1);
    EXPECT_EQ(timeline, (std::vector<std::string>{"1 sound at door 600", "1 sound 1721"}));
    // Flag 321 is bit 1 of byte 40 (321 = 40 * 8 + 1), and it is set by the time the rise has
    // started.
    EXPECT_EQ(mem().u8(game::event_flags::kFirst + 321 / 8) & (1 << (321 % 8)), 1 << (321 % 8));
    mem().u32(kEventWord, kMover);  // named while rising: cleared at the end of the move
    EXPECT_EQ(step(v::gate_event_word_lift_step), 1u) << "busy while it rises";
    EXPECT_EQ(step(v::gate_event_word_lift_step), 1u) << "busy in the frame the rise ends";
    EXPECT_EQ(phase(), 2);
    EXPECT_EQ(at(0).y, 4.0f);
    EXPECT_EQ(mem().u32(kEventWord), 0u);
    mem().u32(kEventWord, kMover);
    step(v::gate_event_word_lift_step);
    EXPECT_EQ(phase(), 3);
    mem().f32(record(0) + 8, 2.5f);  // moved by something else: the end restores the placement height
    // Two steps of 1.0 down from 2.5 would reach 0.5, so the 2.0 expected below has to come from
    // the placement and not from the running height.
    step(v::gate_event_word_lift_step);
    step(v::gate_event_word_lift_step);
    EXPECT_EQ(phase(), 0);
    EXPECT_EQ(at(0).y, 2.0f);
    EXPECT_EQ(timeline.size(), 3u) << "the second start plays only the row's sound";
    // In mode 100 the set flag 327 switches it to mode 103.
    mem().u8(kMover + mv::kMode, 100);
    // Flag 327 is still set from the top of the test, so the mode alone decides here. No naming is
    // needed, and the step returns 0.
    EXPECT_EQ(step(v::gate_event_word_lift_step), 0u);
    EXPECT_EQ(mem().u8(kMover + mv::kMode), 103);
}

// Phase 4 is the rest at the bottom, 1 the rise, 2 the rest at the top and 3 the descent. The step
// leaves a resting phase only on its own request value, 1 at the bottom and 4 at the top.
TEST_F(GatesAndLifts, TheLiftAnswersTheHandshakeByte) {
    mode_row(2, 1.0f, 610);
    mem().u8(kMover + mv::kPhase, 4).u32(kMover + mv::kEntry, 0x80377000).u8(kLift, 0);
    step(v::lift_three_stage_step);
    EXPECT_EQ(phase(), 4) << "waits at the bottom";
    mem().u8(kLift, 1);
    step(v::lift_three_stage_step);
    EXPECT_EQ(mem().u8(kLift), 2);
    EXPECT_EQ(phase(), 1);
    // The entry is parked in the saved word for the ride and put back on arrival at the bottom, so
    // a change must keep both writes paired.
    EXPECT_EQ(mem().u32(kMover + mv::kEntry), 0u) << "no collision shape while it moves";
    EXPECT_EQ(mem().u32(kMover + mv::kSaved), 0x80377000u);
    step(v::lift_three_stage_step);
    EXPECT_EQ(mem().u8(kLift), 2);
    step(v::lift_three_stage_step);
    EXPECT_EQ(mem().u8(kLift), 3) << "at the top";
    EXPECT_EQ(phase(), 2);
    EXPECT_EQ(at(2).y, 4.0f);
    step(v::lift_three_stage_step);
    EXPECT_EQ(phase(), 2) << "waits at the top";
    mem().u8(kLift, 4);
    step(v::lift_three_stage_step);
    EXPECT_EQ(mem().u8(kLift), 5);
    EXPECT_EQ(phase(), 3);
    step(v::lift_three_stage_step);
    step(v::lift_three_stage_step);
    EXPECT_EQ(mem().u8(kLift), 0);
    EXPECT_EQ(phase(), 4);
    EXPECT_EQ(mem().u32(kMover + mv::kEntry), 0x80377000u);
    for (uint32_t s = 0; s < 3; ++s) EXPECT_EQ(at(s).y, 2.0f) << "the exact bottom height, stage " << s;
    EXPECT_EQ(timeline, (std::vector<std::string>{"2 sound at door 610"}));
}

TEST_F(GatesAndLifts, TheRiserStandsRaisedAtOnceOrRisesStepByStep) {
    mode_row(3, 1.5f, 620);
    for (uint8_t variant : {5, 2}) {
        SCOPED_TRACE(variant);
        // Both flags are set by the end of a pass. Left standing, they would raise variant 2 on
        // its first step and break the phase 0 check.
        mem().fill(game::event_flags::kFirst, 100, 0);
        mem().u8(kMover + mv::kVariant, variant).u8(kMover + mv::kPhase, 0);
        step(v::riser_three_stage_step);
        EXPECT_EQ(phase(), 0);
        set_flag(variant == 5 ? 370 : 369);  // the other variant's flag
        step(v::riser_three_stage_step);
        EXPECT_EQ(phase(), 0);
        set_flag(variant == 5 ? 369 : 370);
        step(v::riser_three_stage_step);
        EXPECT_EQ(phase(), 2);
        // The three stages share the travel of 3 in thirds, which gives heights 1, 2 and 3.
        EXPECT_EQ(at(0).y, 1.0f);
        EXPECT_EQ(at(1).y, 2.0f);
        EXPECT_EQ(at(2).y, 3.0f);
    }
    EXPECT_TRUE(timeline.empty()) << "raised at once without sound";
    // Armed into phase 1: the sound on the first step, raised after two steps of 1.5.
    place(100, 0, -50, 0);
    // The counter starts from 0 so that two steps of 1.5 add up to the full travel of 3.
    mem().u8(kMover + mv::kPhase, 1).f32(kMover + mv::kCounter, 0.0f);
    step(v::riser_three_stage_step);
    step(v::riser_three_stage_step);
    EXPECT_EQ(phase(), 2);
    EXPECT_EQ(at(2).y, 3.0f);
    EXPECT_EQ(at(0).y, 1.0f);
    EXPECT_EQ(timeline.size(), 1u);
}

}  // namespace gates_and_lifts_test
