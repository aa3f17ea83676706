// The sliding doors as a table of cases (side, flag bit 0, event flags, the
// player's walk refused, field event codes, a pending action, the camera
// refusing): every service call and phase change with the frame it came in.
// The slide distances bit for bit against the MIPS oracle (movers_oracle.c).
#include "tests/game/field_effects/mover_fixture.h"

namespace doors_test {

using namespace gametest;
namespace v = game::field_effects::vram;

// One run of a door routine: the fields up to the frame limit set up the mover and script what the
// faked services answer, and the expected list is the whole timeline in order. The tests load a
// case into the mover, step the routine frame by frame and compare the notes left by the services
// with those of phase changes. A frame of -1 means that the event code never comes. The limit
// stops cases that are meant to wait for ever.
struct DoorCase {
    const char* name;
    uint32_t routine;
    uint8_t side, flags;
    std::vector<uint32_t> event_flags;
    int walk_refusals, event_code_frame, other_code_frame, pending_until;
    uint16_t sound;
    uint32_t camera_answer;
    int frames;
    std::vector<std::string> expected;  // "<frame> <call or phase or done>"
};

// Other tests pick rows by position: 0, 2, 3 and the last, so new rows must not shift these. With
// a travel of 3 at speed 1.0 the opening ends in frame 3. An ordinary closing also takes 3 frames
// (12 to 15), a double-speed one only 2 (10 to 12), as the second step passes the travel.
const std::vector<DoorCase> kDoorCases = {
    {"pass, flag 11 set", v::door_slide_pass_flag_step, 1, 0, {11}, 0, -1, -1, 0, 0, 0, 60,
     {"3 phase 2", "16 action 3 1000 04100045 1 10", "24 phase 3", "27 phase 0", "27 done"}},
    {"pass, flag 11 never set", v::door_slide_pass_flag_step, 1, 0, {}, 0, -1, -1, 0, 0, 0, 60,
     {"3 phase 2", "16 action 3 1000 04100045 1 10"}},
    {"walk through, camera", v::door_walk_through_camera_step, 1, 0, {}, 0, 6, -1, 0, 0, 0, 120,
     {"3 walk taken", "3 phase 2", "6 action 3 1000 01680041 1 10", "6 phase 3", "9 phase 4", "99 camera 1206",
      "99 action 1", "99 done"}},
    {"walk through b, player blocked twice, a code 1 lost, camera refused", v::door_walk_through_camera_step_b, 2, 0, {},
     2, 8, 6, 0, 0, 2, 120,
     {"3 walk refused", "4 walk refused", "5 walk taken", "5 phase 2", "8 action 3 1000 01680041 1 10", "8 phase 3",
      "11 phase 4", "101 camera 1290", "101 action 1", "101 done"}},
    {"walk in, snap, flag 122 view", v::door_walk_in_step, 1, 0, {122}, 0, 12, -1, 0, 0, 0, 60,
     {"3 walk taken", "3 phase 2", "9 view", "12 action 1", "12 done"}},
    {"walk in, slide shut, no view", v::door_walk_in_step, 2, 1, {}, 0, 12, -1, 0, 0, 0, 60,
     {"3 walk taken", "3 phase 2", "12 action 1", "12 phase 3", "15 done"}},
    {"walk in with sound, side 1: double speed, sound 0x127 plays 0x21D", v::door_walk_in_sound_step, 1, 0, {}, 0, -1, -1,
     10, 0x127, 0, 60, {"3 walk taken", "3 phase 2", "10 action 1", "10 sound at door 541", "10 phase 3", "12 done"}},
    {"walk in with sound, side 1, sound 0x128 plays 0x21E", v::door_walk_in_sound_step, 1, 0, {}, 0, -1, -1, 4, 0x128, 0,
     60, {"3 walk taken", "3 phase 2", "4 action 1", "4 sound at door 542", "4 phase 3", "6 done"}},
    {"walk in with sound, side 1, sound 0 plays none", v::door_walk_in_sound_step, 1, 0, {}, 0, -1, -1, 4, 0, 0, 60,
     {"3 walk taken", "3 phase 2", "4 action 1", "4 phase 3", "6 done"}},
    {"walk in with sound, side 2: view, snap, no sound", v::door_walk_in_sound_step, 2, 1, {}, 0, -1, -1, 10, 0x127, 0,
     60, {"3 walk taken", "3 phase 2", "9 view", "10 action 1", "10 done"}},
    {"double door: step through, area change 15 frames later", v::double_door_area_exit_step, 1, 0, {}, 0, -1, -1, 0, 0,
     0, 60, {"3 action 5 1100 0168003E 1 10", "3 phase 2", "18 area change 16 261 6 1 0"}},
};

// Adds the case runner to the mover fixture. The fixture's timeline, frame count, event flags and
// camera calls outlive a run, so a test that runs several cases has to clear them in between.
class Doors : public MoverTest {
protected:
    // Runs the case from phase 1: travel 3 at speed 1.0 along heading 0.
    void run_case(const DoorCase& c) {
        place(100, 20, -50, 0);
        // Travel and speed come from the mode's row and not from the mover, so the row has to be
        // in place before the first step.
        mode_row(3, 1.0f, c.sound);
        mem().u8(kMover + mv::kMode, kMode).u8(kMover + mv::kSide, c.side).u8(kMover + mv::kFlags, c.flags);
        mem().u8(kMover + mv::kPhase, 1);
        mem().f32(kMover + mv::kCounter, 0.0f);
        for (uint32_t f : c.event_flags) set_flag(f);
        // The scripted answers are fixture fields that the faked services consult, so they are all
        // set before stepping starts.
        walk_refusals = c.walk_refusals;
        event_code_frame = c.event_code_frame;
        other_code_frame = c.other_code_frame;
        action_pending_until = c.pending_until;
        camera_answer = c.camera_answer;
        for (int i = 0; i < c.frames; ++i) {
            // The phase is compared around the step and noted after it, so a call made in the same
            // frame stands ahead of the phase change it causes, as in "3 walk taken", "3 phase 2".
            const uint8_t before = phase();
            const uint32_t busy = step(c.routine);
            if (phase() != before) note("phase " + std::to_string(phase()));
            // A routine returns 0 once it has finished. Stopping there keeps a finished door from
            // being stepped again, which could add further notes.
            if (busy == 0) {
                note("done");
                break;
            }
        }
    }
};

TEST_F(Doors, EachCaseMakesItsCallsAndEndsItsPhasesOnItsFrames) {
    for (const DoorCase& c : kDoorCases) {
        SCOPED_TRACE(c.name);
        timeline.clear();
        camera_calls.clear();
        frame = 0;
        // Without this, flag 11 set by the first case would still be set in the second, which
        // expects the door to wait for it without end.
        mem().fill(game::event_flags::kFirst, 100, 0);
        run_case(c);
        EXPECT_EQ(timeline, c.expected);
        // The walk goes to the sequence target point; a snapped door stands closed.
        if (c.routine == v::door_walk_in_step || c.routine == v::door_walk_in_sound_step ||
            c.routine == v::door_walk_through_camera_step || c.routine == v::door_walk_through_camera_step_b) {
            // The door was placed at 100 tenths, so 10.0 is its closed position. The exact
            // comparison holds whether it snapped shut or slid back.
            EXPECT_EQ(at(0).x, 10.0f);
            EXPECT_EQ(at(0).z, -5.0f);
        }
    }
}

// When the door is done it leaves its object in another mode at phase 0, so whatever steps the
// object next starts that mode from its beginning.
TEST_F(Doors, ThePassDoorHandsItsObjectOverToMode14) {
    run_case(kDoorCases[0]);
    EXPECT_EQ(mem().u8(kMover + mv::kMode), 14);
    EXPECT_EQ(mem().u16(kMover + mv::kHandOver), 8);
    EXPECT_EQ(phase(), 0);
}

TEST_F(Doors, TheWalkThroughDoorHandsTheCameraBackToThePlayer) {
    // The test seeds the two sources the routine reads: the point handed over as the camera's eye,
    // and the x and z the player is walked to.
    mem().f32(0x801BBF18, 7.0f).f32(0x801BBF1C, 8.0f).f32(0x801BBF20, 9.0f);
    mem().f32(0x801BBD88, 33.0f).f32(0x801BBD90, -44.0f);
    place_player(2.0f, 3.0f, 4.0f, 0);
    run_case(kDoorCases[2]);
    EXPECT_EQ(walked_to, (std::array<float, 2>{33.0f, -44.0f}));
    ASSERT_EQ(camera_calls.size(), 1u);
    const auto b = [](float f) { return std::bit_cast<uint32_t>(f); };
    // The eye is the seeded (7, 8, 9). The look-at point is the player's place raised by 15: (2,
    // 3, 4) becomes (2, 18, 4).
    EXPECT_EQ(camera_calls[0], (std::vector<uint32_t>{0x801E3994, 1206, kMover, 2, 1, b(0.0f), b(7.0f), b(8.0f), b(9.0f),
                                                      b(0.0f), b(2.0f), b(18.0f), b(4.0f), b(0.0f), b(35.0f),
                                                      0xFFFFFFFF, 0xFFFFFFFF}));
}

// The opening phase ends only when the player's walk is accepted, not when the travel is reached.
// Two refusals add two more steps, so the door goes from 10.0 to 15.0 and not to 13.0.
TEST_F(Doors, ABlockedWalkKeepsTheDoorOpeningBeyondItsTravel) {
    DoorCase c = kDoorCases[3];
    // The case is a copy, so cutting it to 5 frames, the one in which the walk is accepted, leaves
    // the shared table as it is.
    c.frames = 5;
    run_case(c);
    EXPECT_EQ(at(0).x, 15.0f) << "five steps of 1.0 for a travel of 3";
    EXPECT_EQ(phase(), 2);
}

// Both leaves start at 10.0 and go 3 in opposite directions, to 13.0 and 7.0. Area 0x105 is the
// 261 in the case's timeline.
TEST_F(Doors, TheDoubleDoorMovesItsLeavesApartAndSetsTheArea) {
    run_case(kDoorCases.back());
    EXPECT_EQ(at(0).x, 13.0f);
    EXPECT_EQ(at(1).x, 7.0f);
    EXPECT_EQ(mem().u16(gs(game::gs::area_number)), 0x105);
}

// Goldens from movers_oracle.c: x, z and the counter after each step.
constexpr uint32_t kForward[5][3] = {
    {0x411BB6C5, 0xC0AFD6D5, 0x3F333333}, {0x41176D8A, 0xC0BFADAA, 0x3FB33333}, {0x4113244F, 0xC0CF847F, 0x40066666},
    {0x410EDB14, 0xC0DF5B54, 0x40333333}, {0x410A91D9, 0xC0EF3229, 0x40600000},
};
// Each step back covers 1.4, twice the 0.7 of the way out, so the first two rows land exactly on
// the third and first forward positions. The third row lies beyond the closed position and is not
// compared, because the door snaps shut there.
constexpr uint32_t kBackDouble[3][3] = {
    {0x4113244F, 0xC0CF847F, 0x3FB33333}, {0x411BB6C5, 0xC0AFD6D5, 0x40333333}, {0x4124493B, 0xC090292B, 0x40866666}};
// Each row holds the heights of the three stages, which rise by one third, two thirds and the
// whole of the step: from 2.0 to about 2.23, 2.47 and 2.7. The last value, 0x40AFFFFF, is one bit
// below 5.5, the rounding gathered over five additions, so a height worked out in one go would not
// match.
constexpr uint32_t kLiftRise[5][3] = {
    {0x400EEEEF, 0x401DDDDE, 0x402CCCCD}, {0x401DDDDE, 0x403BBBBC, 0x4059999A}, {0x402CCCCD, 0x4059999A, 0x40833333},
    {0x403BBBBC, 0x40777778, 0x40999999}, {0x404AAAAB, 0x408AAAAB, 0x40AFFFFF}};

TEST_F(Doors, SlideDistancesMatchTheMipsOracle) {
    // Fixed sine and cosine answers keep the host's maths library out of the bit comparison. They
    // need not belong to one angle: x moves by the cosine times the step, z by minus the sine
    // times the step.
    fake(game::vram::angle_sin).does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.70710677f; });
    fake(game::vram::angle_cos).does([](uint8_t*, vuderu_context* c) { c->f0.fl = -0.38268343f; });
    mode_row(3, 0.7f, 0);
    mem().u8(kMover + mv::kSide, 1).u8(kMover + mv::kPhase, 1);
    action_pending_until = 0;
    const auto expect_row = [&](const uint32_t (&g)[3], const char* what, int i) {
        EXPECT_EQ(mem().u32(record(0) + 4), g[0]) << what << " " << i;
        EXPECT_EQ(mem().u32(record(0) + 0xC), g[1]) << what << " " << i;
    };
    for (int i = 0; i < 5; ++i) {
        step(v::door_walk_in_sound_step);
        expect_row(kForward[i], "forward", i);
        // The fifth step brings the counter to 3.5, past the travel of 3, and ends the phase, so
        // the counter is compared only while the slide is still running.
        if (i < 4) {
            EXPECT_EQ(mem().u32(kMover + mv::kCounter), kForward[i][2]);
        }
    }
    ASSERT_EQ(phase(), 2) << "the slide ended on the step that passed the travel";
    step(v::door_walk_in_sound_step);  // the player has no action: phase 3
    ASSERT_EQ(phase(), 3);
    for (int i = 0; i < 3; ++i) {
        const uint32_t busy = step(v::door_walk_in_sound_step);
        // After two steps the counter is at 2.8, still short of 3. The third would make 4.2, so
        // that step ends the slide and is checked for the snap instead.
        if (i < 2) {
            expect_row(kBackDouble[i], "back", i);
            EXPECT_EQ(mem().u32(kMover + mv::kCounter), kBackDouble[i][2]);
            EXPECT_EQ(busy, 1u);
        } else {
            EXPECT_EQ(busy, 0u);
            EXPECT_EQ(at(0).x, 10.0f) << "snapped shut at the end";
        }
    }
    // The lift's three stages rising at 0.7 from the bottom (y = 2.0).
    mem().u8(kMover + mv::kPhase, 4).u8(game::listed::kLiftState, 1);
    // This step comes ahead of the goldens: the first row belongs to the step after it, so
    // dropping it would shift every comparison by one.
    step(v::lift_three_stage_step);
    for (int i = 0; i < 5; ++i) {
        step(v::lift_three_stage_step);
        for (uint32_t s = 0; s < 3; ++s) EXPECT_EQ(mem().u32(record(s) + 8), kLiftRise[i][s]) << "rise " << i << " stage " << s;
    }
    EXPECT_EQ(mem().u8(game::listed::kLiftState), 3) << "at the top after the step that passed the travel";
}

}  // namespace doors_test
