// The combatants' movement and standing: the eight sectors of the stick about
// the heading, walking and running, mirroring, the turn toward a heading, the
// stick state, the settle and standing states and the turn in place.
#include "tests/game/encounter/combatant_fixture.h"
#include "tests/game/trig_tables.h"

namespace combatant_movement_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;

// Drives a combatant's movement and standing states a frame at a time in game memory and checks
// what they leave there. A test plants the heading, status word, pad and playing animation, calls
// a state function directly, then reads back the animation, status bits and heading. Scripted
// returns of the animate and blend fakes stand for an animation or blend that has finished.
// Headings run 0x2000 to the full turn. Status bits 13-15 hold the kind of movement (1 walk, 2
// run, 4 turning), and bits 21-22 the facing variant, planted as 3 for mirrored and 1 for not
// mirrored.
class CombatantMovement : public gametest::CombatantTest {
protected:
    // The tables sit in game memory, so they have to be in place before a test body runs code that
    // looks angles up there.
    CombatantMovement() { plant_trig_tables(mem()); }
};

// (stick direction - heading, mirrored, squared deflection) -> move table entry, walk (1) or run (2).
TEST_F(CombatantMovement, TheStickFallsInEightSectorsAboutTheHeading) {
    struct Case {
        int32_t ahead;
        bool mirrored;
        float deflection;
        uint32_t entry, kind;
    };
    // The expected sector is ((ahead + 0x200) & 0x1FFF) >> 10, so each sector is 0x400 wide and
    // centred on its direction. For -0x201 the sum wraps to 0x1FFF, which gives 7, while -0x200
    // gives 0. Mirroring negates the angle first, so 0x400 becomes sector 7. A squared deflection
    // of 10.0 or more adds 8 to the entry, and 0x2400 shows that a whole extra turn changes
    // nothing.
    const Case cases[] = {
        {0, false, 4.0f, 0, 1},       {0x1FF, false, 4.0f, 0, 1},   {0x200, false, 4.0f, 1, 1},
        {0x5FF, false, 4.0f, 1, 1},   {0x600, false, 4.0f, 2, 1},   {-0x200, false, 4.0f, 0, 1},
        {-0x201, false, 4.0f, 7, 1},  {0x1000, false, 4.0f, 4, 1},  {0x400, true, 4.0f, 7, 1},
        {0x400, false, 9.99f, 1, 1},  {0x400, false, 10.0f, 9, 2},  {-0x400, true, 10.0f, 9, 2},
        {0x2400, false, 4.0f, 1, 1},
    };
    for (const Case& k : cases) {
        // The second heading proves that the difference decides the sector and not the stick's
        // absolute direction.
        for (uint32_t h : {0u, 0x1800u}) {
            set_heading(kPlayerState, h);
            playing(0);
            // Writing the whole status word also zeroes the walk or run bits, so the value checked
            // below comes from this pass and not from the one before.
            set_status(kPlayerSide, k.mirrored ? 3u << 21 : 1u << 21);
            run_args(ev::side_move_by_stick, {player(), kPlayerParts, static_cast<uint32_t>(static_cast<int32_t>(h) + k.ahead),
                                              game::f32_bits(k.deflection)});
            // The move table begins at move 10: walks take moves 10 to 17 and runs 18 to 25.
            EXPECT_EQ(mem().u32(kPlayerSlot + 0x1C), animation(0, 10 + k.entry))
                << "ahead " << k.ahead << " mirrored " << k.mirrored << " deflection " << k.deflection << " heading " << h;
            EXPECT_EQ((status(kPlayerSide) >> 13) & 7, k.kind) << k.ahead << " " << k.deflection;
        }
    }
    // The walk is restarted with the actor's own reference.
    EXPECT_EQ(restart_->calls().back().a[1], mem().u32(kPlayerSlot + 0x1C));
}

// The pad's stick through the move decision's stick input: (x, y, view
// heading, mirrored) -> move table entry, walk (1) or run (2); the stick's up
// points along (0x2800 - view heading).
TEST_F(CombatantMovement, TheStickAndTheViewHeadingGiveTheSectorAndTheGait) {
    struct Case {
        int16_t x, y;
        uint16_t view;
        bool mirrored;
        int entry;  // -1: not moved
        uint32_t gait;
    };
    // A tilt of 20 units counts as 1.0, and the square of that is compared: 64 gives 3.2 squared,
    // 10.24, and runs; 63 gives 9.92 and walks; 20 gives exactly 1.0 and does not move. With view
    // 0x800, up points along 0x2000, the same as heading 0, hence entry 8 at a run. With view
    // 0x400 it points along 0x2400, one sector on, hence entry 9, or 15 when mirrored.
    const Case cases[] = {
        {0, 80, 0x800, false, 8, 2},  {-80, 0, 0x800, false, 10, 2}, {80, 0, 0x800, false, 14, 2},
        {0, -50, 0x800, false, 4, 1}, {0, 80, 0x400, false, 9, 2},   {0, 80, 0x400, true, 15, 2},
        {0, 21, 0x800, false, 0, 1},  {0, 20, 0x800, false, -1, 0},  {0, 63, 0x800, false, 0, 1},
        {0, 64, 0x800, false, 8, 2},
    };
    for (const Case& k : cases) {
        playing(0);
        set_heading(kPlayerState, 0);
        mem().u16(enc::kEncounterAxis, 0).u16(0x801BBE22, k.view);
        set_status(kPlayerSide, k.mirrored ? 3u << 21 : 1u << 21);
        stick(enc::kPlayerPad, k.x, k.y);
        // 0x55 is neither of the two results, so the checks prove that the byte is written in both
        // outcomes: 0 for a stick at rest and 1 for movement.
        mem().u8(enc::kPlayerActionByte, 0x55);
        run_player(ev::side_stick_input);
        if (k.entry < 0) {
            EXPECT_EQ(mem().u32(kPlayerSlot + 0x1C), animation(0, 0)) << k.x << " " << k.y;
            EXPECT_EQ(mem().u8(enc::kPlayerActionByte), 0u);
            continue;
        }
        EXPECT_EQ(mem().u32(kPlayerSlot + 0x1C), animation(0, 10 + static_cast<uint32_t>(k.entry)))
            << k.x << " " << k.y << " view " << k.view << " mirrored " << k.mirrored;
        EXPECT_EQ((status(kPlayerSide) >> 13) & 7, k.gait) << k.x << " " << k.y;
        EXPECT_EQ(mem().u8(enc::kPlayerActionByte), 1u) << "moving: the action byte 1";
    }
}

// Positions 2 and 3 clear the animation's repeat before walking on; position 0 does not.
TEST_F(CombatantMovement, WalkingOnFromPositions2And3ClearsTheRepeat) {
    gametest::Fake& clear = fake(game::vram::model_anim_clear_repeat);
    for (auto [position, clears] : {std::pair{0u, 0u}, {2u, 1u}, {3u, 1u}}) {
        set_heading(kPlayerState, 0);
        playing(position);
        // The fake keeps its calls across the loop, so the test compares the growth of the count
        // per position and not the total.
        const std::size_t before = clear.count();
        run_args(ev::side_move_by_stick, {player(), kPlayerParts, 0, game::f32_bits(4.0f)});
        EXPECT_EQ(clear.count() - before, clears) << position;
        if (clears != 0) {
            EXPECT_EQ(clear.calls().back().a[0], kPlayerParts);
        }
        EXPECT_EQ(mem().u32(kPlayerSlot + 0x1C), animation(0, 10)) << position;
    }
}

// The button is tested with a stick deflection that would otherwise start a walk, so the unchanged
// move 0 and the absent restart show that B takes precedence over the stick.
TEST_F(CombatantMovement, BPressedWhileStandingIsTheBButtonAction) {
    playing(0);
    mem().u16(enc::kPlayerPad + 0x04, 0x4000);
    run_args(ev::side_move_by_stick, {player(), kPlayerParts, 0, game::f32_bits(4.0f)});
    EXPECT_EQ(mem().u32(kPlayerSlot + 0x1C), animation(0, 0)) << "no walk";
    EXPECT_EQ(restart_->count(), 0u);
}

TEST_F(CombatantMovement, AFinishedQuarterTurnTurnsTheHeadingAndWalksOn) {
    // Position 5 (a quarter turn), not mirrored: +0x800.
    set_heading(kPlayerState, 0x1C00);
    playing(5);
    animate_->returns({1});
    // The stick points along the heading held before the turn. Measured from the new heading
    // 0x0400 it would fall in sector 6, so the expected walk of direction 0 shows that the new
    // heading does not choose the sector.
    run_args(ev::side_move_by_stick, {player(), kPlayerParts, 0x1C00, game::f32_bits(4.0f)});
    // 0x1C00 + 0x800 is 0x2400, which wraps at the full turn 0x2000 to 0x0400.
    EXPECT_EQ(heading(kPlayerState), 0x0400u);
    EXPECT_EQ(mem().u32(kPlayerSlot + 0x1C), animation(0, 10)) << "the walk of direction 0";
    // One call finds the quarter turn finished and a second follows in the same frame.
    EXPECT_EQ(animate_->count(), 2u);
    // Position 6, a half turn, flips the facing variant.
    set_status(kPlayerSide, 2u << 21);
    playing(6);
    run_args(ev::side_move_by_stick, {player(), kPlayerParts, 0x1400, game::f32_bits(4.0f)});
    // The half turn starts from the 0x0400 left by the step above and adds 0x1000. Its sign does
    // not matter, because half a turn either way lands on the same heading.
    EXPECT_EQ(heading(kPlayerState), 0x1400u);
    EXPECT_EQ((status(kPlayerSide) >> 21) & 3, 3u);
    // Other positions blend back to move 0 over 10 frames.
    playing(11);
    // Reporting the blend as finished lets the same call go on to clear the movement bits, which
    // the last check reads.
    blend_->returns({1});
    run_args(ev::side_move_by_stick, {player(), kPlayerParts, 0, game::f32_bits(4.0f)});
    EXPECT_EQ(blend_->calls().back().a[2], animation(0, 0));
    EXPECT_EQ(blend_->calls().back().stack[1], 10u);
    EXPECT_EQ((status(kPlayerSide) >> 13) & 7, 0u);
}

// Turning on the spot: 256 a frame, snapping once within 256.
TEST_F(CombatantMovement, TheTurnTowardSnapsWithin256) {
    struct Case {
        uint32_t heading, target, result;
    };
    // The turn takes the shorter way round, and a step is stored without wrapping to 0x2000. From
    // 0x1F00 toward 0x100 the gap is 0x200 forward, so one step gives 0x2000. From 0 toward 0x1100
    // going back is shorter, and -0x100 is kept as 0xFF00 in 16 bits. From 0x10 to 0x1FF0 the gap
    // across zero is just 0x20, so it snaps.
    const Case cases[] = {{0, 0x100, 0x100},     {0, 0x101, 0x100},     {0x100, 0, 0},     {0x300, 0, 0x200},
                          {0x10, 0x1FF0, 0x1FF0}, {0x1F00, 0x100, 0x2000}, {0, 0x1100, 0xFF00}};
    for (const Case& k : cases) {
        playing(1);
        set_heading(kPlayerState, k.heading);
        run_player(ev::side_turn_toward, k.target);
        EXPECT_EQ(heading(kPlayerState), k.result & 0xFFFF) << std::hex << k.heading << " -> " << k.target;
        EXPECT_EQ((status(kPlayerSide) >> 13) & 7, 4u);
    }
}

// Not yet turning: the turning action by how far the target lies.
TEST_F(CombatantMovement, TheTurningActionByTheDistanceToTheTarget) {
    // The first number is heading minus target. Up to 1024, an eighth of a turn, either way gives
    // move 1; beyond that and up to 3072 gives 7 or 8 by the sign; anything farther gives 9 on
    // both sides. Both limits belong to the nearer band.
    const std::pair<int32_t, uint32_t> cases[] = {{0, 1},     {1024, 1},  {1025, 7},  {3072, 7}, {3073, 9},
                                                  {-1024, 1}, {-1025, 8}, {-3072, 8}, {-3073, 9}};
    for (auto [d, move] : cases) {
        playing(0);
        set_heading(kPlayerState, 0x1000);
        // The target is built backwards from the wanted difference: with heading 0x1000 and d =
        // 3073 it is 1023.
        run_player(ev::side_turn_toward, static_cast<uint32_t>(0x1000 - d));
        EXPECT_EQ(blend_->calls().back().a[2], animation(0, move)) << d;
        EXPECT_EQ(blend_->calls().back().stack[1], 2u);
    }
    // Mirrored, the direction is reversed.
    set_status(kPlayerSide, 3u << 21);
    // A difference of 2000 gives move 7 when not mirrored, so 8 here comes from the facing variant
    // alone.
    run_player(ev::side_turn_toward, 0x1000 - 2000);
    EXPECT_EQ(blend_->calls().back().a[2], animation(0, 8));
}

// The playing position 1 counts as already turning, so a held stick changes the heading at once
// instead of first blending into a turning action.
TEST_F(CombatantMovement, TheStickStateTurnsTowardTheStickOrHandsBack) {
    playing(1);
    set_heading(kPlayerState, 0);
    mem().u16(0x801BBE22, 0x800);
    stick(enc::kPlayerPad, 80, 0);
    run_player(ev::combatant_stick_state);
    const uint32_t turned = heading(kPlayerState);
    EXPECT_NE(turned, 0u) << "turned toward the stick";
    EXPECT_EQ(mem().u8(enc::kPlayerActionByte), 1u);
    // A view heading half a turn on turns it elsewhere.
    set_heading(kPlayerState, 0);
    mem().u16(0x801BBE22, 0x800 + 0x1000);
    run_player(ev::combatant_stick_state);
    // The stick is unchanged, so the different result must come from the view heading. Half a turn
    // on, the same push points to the opposite side of heading 0.
    EXPECT_NE(heading(kPlayerState), turned);
    // Released (a deflection of exactly 20 is not above 1.0): the move decision.
    stick(enc::kPlayerPad, 20, 0);
    run_player(ev::combatant_stick_state);
    EXPECT_EQ(mem().u8(enc::kPlayerActionByte), 0u);
    EXPECT_EQ(state_of(player()), ev::side_move_decision_state);
}

// A single call does two things: it starts the run and also moves the heading toward the axis, so
// code that reads the heading afterwards sees the stepped value.
TEST_F(CombatantMovement, TheStickInputOfTheDecisionWalksAndFacesTheAxis) {
    playing(0);
    set_heading(kPlayerState, 0x400);
    mem().u16(enc::kEncounterAxis, 0);
    stick(enc::kPlayerPad, 0, 80);
    run_player(ev::side_move_decision_state);
    EXPECT_EQ((status(kPlayerSide) >> 13) & 7, 2u) << "a deflection of 4 runs";
    EXPECT_LT(heading(kPlayerState), 0x400u) << "a step toward the axis";
    // Outside the fight, nothing moves.
    mem().u8(enc::kPhase, 6);
    // A zeroed status makes a stray movement visible, because a walk, run or turn would set bits
    // 13-15 even though the stick is still held up.
    set_status(kPlayerSide, 0);
    run_player(ev::side_move_decision_state);
    EXPECT_EQ(status(kPlayerSide), 0u);
}

TEST_F(CombatantMovement, TheMoveEndReturnsToMoveZero) {
    set_status(kPlayerSide, 2u << 13);
    mem().u8(kPlayerSide + 0x328, 4);
    playing(12);
    run_player(ev::combatant_move_end_state);
    // The state word still holds 0 because the move's animation has not finished; the status and
    // the byte at 0x328 are cleared once it has.
    EXPECT_EQ(state_of(player()), 0u);
    animate_->returns({1});
    run_player(ev::combatant_move_end_state);
    EXPECT_EQ(status(kPlayerSide), 0u);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x328), 0u);
    EXPECT_EQ(mem().u32(kPlayerSlot + 0x1C), animation(0, 0));
    EXPECT_EQ(state_of(player()), ev::side_move_decision_state);
}

// Keeps the facing test from ending the stand, so that the counter, stick and button tests each
// see their own reason for leaving. The footstep test undoes this with heading 0 and a tolerance
// of 0x200.
class CombatantStanding : public gametest::CombatantTest {
protected:
    CombatantStanding() {
        // Facing well away from the axis with no tolerance: the facing test does not step.
        set_heading(kPlayerState, 0x1000);
        mem().u16(kPlayerSide + 0x310, 0);
    }
};

TEST_F(CombatantStanding, TheSettleBlendsIntoMove33AndStandsFor90Frames) {
    // Each entry of the animation list is a 4-byte word, so move 33 lies 132 bytes in. The planted
    // word has to come back as the blend's third argument.
    mem().u32(kListArea + 4 * 33, 0x03480010);
    // The settle must drop the movement kind and the facing variant but keep bit 7, which lasts
    // through the stand and is cleared when the stand ends.
    set_status(kPlayerSide, 3u << 13 | 3u << 21 | 1u << 7);
    mem().u32(kPlayerSide + 0x38, 0xF0000001);
    run_player(ev::combatant_settle_state);
    ASSERT_EQ(blend_->count(), 1u);
    EXPECT_EQ(blend_->calls()[0].a[2], 0x03480010u);
    EXPECT_EQ(blend_->calls()[0].a[3] & 0x100, 0x100u);
    EXPECT_EQ(game::f32_bits(4.0f), blend_->calls()[0].stack[0]) << "that animation's speed is 4.0";
    EXPECT_EQ(status(kPlayerSide), 1u << 7);
    EXPECT_EQ(mem().u32(kPlayerSide + 0x38), 1u);
    // Until the blend reports that it has finished, the settle stays in its own state; this return
    // lets the second call load the counter and hand over.
    blend_->returns({1});
    run_player(ev::combatant_settle_state);
    EXPECT_EQ(mem().u16(kPlayerSide + 0x312), 90u);
    EXPECT_EQ(state_of(player()), ev::combatant_stand_state);
    // The stand leaves on its 90th frame at the latest.
    int frames = 0;
    // The limit of 200 ends the loop if the stand never leaves, so that a failure shows as a wrong
    // count instead of a hang.
    while (state_of(player()) == ev::combatant_stand_state && frames < 200) {
        run_player(ev::combatant_stand_state);
        ++frames;
    }
    EXPECT_EQ(frames, 90);
    EXPECT_EQ(state_of(player()), ev::side_move_decision_state);
    EXPECT_EQ(status(kPlayerSide), 0u) << "bit 7 cleared on leaving";
}

TEST_F(CombatantStanding, AStickAbove20UnitsLeavesTheStand) {
    for (auto [x, leaves] : {std::pair{20, false}, std::pair{21, true}, std::pair{-21, true}}) {
        // The counter and the state are planted again in each pass. A counter of 50 is far from
        // running out, so leaving can be put down to the stick.
        mem().u16(kPlayerSide + 0x312, 50).u32(player() + game::kernel::obj::state, ev::combatant_stand_state);
        stick(enc::kPlayerPad, static_cast<int16_t>(x), 0);
        run_player(ev::combatant_stand_state);
        EXPECT_EQ(state_of(player()) == ev::side_move_decision_state, leaves) << x;
    }
    // Code 3 keeps the stance; the opponent never leaves by the stick.
    mem().u32(kPlayerSide + 0x30, 3u << 25).u16(kPlayerSide + 0x312, 50);
    mem().u32(player() + game::kernel::obj::state, ev::combatant_stand_state);
    // The pad still holds -21 from the last case, which made the combatant leave there; the code
    // in bits 25 and up is what holds the stance now.
    run_player(ev::combatant_stand_state);
    EXPECT_EQ(state_of(player()), ev::combatant_stand_state);
}

TEST_F(CombatantStanding, OutsideTheFightOrWithBit31TheStandOnlyClears) {
    for (auto [ph, s] : {std::pair{6, 0u}, std::pair{5, 1u << 31}}) {
        // A counter of 1 is on its last frame, so finding it still 1 afterwards proves that the
        // countdown did not run.
        mem().u8(enc::kPhase, static_cast<uint8_t>(ph)).u8(kPlayerSide + 0x392, 2).u16(kPlayerSide + 0x312, 1);
        set_status(kPlayerSide, s | 5u << 13);
        run_player(ev::combatant_stand_state);
        // The movement bits are gone while bit 31 survives, so the stand clears selected bits here
        // and not the whole word.
        EXPECT_EQ(status(kPlayerSide), s);
        EXPECT_EQ(mem().u8(kPlayerSide + 0x392), 0u);
        EXPECT_EQ(mem().u16(kPlayerSide + 0x312), 1u);
        EXPECT_EQ(animate_->count(), 0u);
    }
}

TEST_F(CombatantStanding, TheAButtonActionNeedsAGaugeAbove30) {
    mem().u16(enc::kPlayerPad + 0x04, 0x8000).u16(kPlayerSide + 0x312, 50);
    mem().words(0x8023E3C4, {0x70200000, 0x100, 0, 0, 0});  // the action's child
    for (auto [gauge, acts] : {std::pair{30, false}, std::pair{31, true}}) {
        // Clearing the state word first keeps a result of the previous pass from being taken for
        // this one. A gauge of exactly 30 is refused.
        mem().u16(kPlayerSide + 0x06, static_cast<uint16_t>(gauge)).u32(player() + game::kernel::obj::state, 0);
        run_player(ev::combatant_stand_state);
        EXPECT_EQ(state_of(player()) == ev::combatant_inert_state, acts) << gauge;
    }
}

// Facing the axis within half the tolerance: a footstep by the surface, then the move decision.
TEST_F(CombatantStanding, FacingTheAxisStepsWithTheKindsFootstep) {
    mem().u16(0x8023C290, 501).u16(0x8023C292, 502).u16(0x8023C294, 503).u16(0x8023C296, 504);
    mem().u16(kPlayerSide + 0x310, 0x200).u16(kPlayerSide + 0x312, 50);
    set_heading(kPlayerState, 0);
    mem().u16(player() + 0x36, 284);
    // Surface 2 with kind 284 selects 504, the last of the four planted sounds and not the third,
    // so the surface number is not a plain index into them.
    logged(game::field_effects::vram::surface_type_at_object).returns({2});
    run_player(ev::combatant_stand_state);
    ASSERT_EQ(calls_to(game::vram::play_sound_at_position), 1u);
    EXPECT_EQ(logged(game::vram::play_sound_at_position).calls()[0].a[3], 504u);
    EXPECT_EQ(calls_to(enc::callee::side_step_effect), 1u);
    EXPECT_EQ(state_of(player()), ev::side_move_decision_state);
    // The state is reset and the kind changed to 7, which has no sound of its own here: the step
    // goes through the pose function instead.
    mem().u16(player() + 0x36, 7).u32(player() + game::kernel::obj::state, 0);
    run_player(ev::combatant_stand_state);
    EXPECT_EQ(calls_to(game::vram::actor_step_pose), 1u) << "other kinds step by their pose";
}

TEST_F(CombatantStanding, TheTurnInPlaceEndsWithMoveZero) {
    playing(4);
    set_heading(kPlayerState, 0x100);
    run_player(ev::combatant_turn_in_place_state);
    EXPECT_EQ(state_of(player()), 0u) << "still turning";
    animate_->returns({1});
    run_player(ev::combatant_turn_in_place_state);
    // Position 4 turns the opposite way to position 5: 0x100 - 0x800 is negative and wraps at
    // 0x2000 to 0x1900. Unlike a step of the turn on the spot, the result is kept within one full
    // turn.
    EXPECT_EQ(heading(kPlayerState), 0x1900u) << "a quarter turn by position 4";
    EXPECT_EQ(state_of(player()), ev::side_move_decision_state);
    EXPECT_EQ(restart_->calls().back().a[1], animation(0, 0));
}

}  // namespace combatant_movement_test
