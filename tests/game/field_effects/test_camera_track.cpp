// The camera track: its trigger within 40 units when the four field conditions
// allow it, and its steps (jump, timed move, pause, hold, end) frame by frame
// against a recording camera move request.
#include "game/support/routine.h"
#include "game/vram/field_effects.h"
#include "tests/game/field_effects/mover_fixture.h"

namespace camera_track_test {

using namespace gametest;
namespace v = game::field_effects::vram;

constexpr uint32_t kTrack = 0x80630000;
constexpr auto* b = &game::f32_bits;

// Builds a track of 32-byte entries in emulated memory and records the state changes the track
// routines ask for. The trigger reads entry 0 as its position, and the steps run from entry 1 on.
// What the camera answers decides whether a step waits or moves on, so tests set the answer before
// each frame.
class CameraTrack : public MoverTest {
protected:
    CameraTrack() {
        // Clearing the eight entries also gives each one kind 0, which ends a track. Entries a
        // test does not write therefore cannot run as stray steps.
        mem().u32(kMover + 0x38, kTrack).fill(kTrack, 32 * 8, 0);
        states = &fake(game::vram::object_set_state);
        // These values together let the trigger fire. A test then spoils one at a time, so a
        // refusal can be put down to that one alone.
        mem().u8(0x801BBCE5, 1).u8(0x801BCAE5, 0).u32(0x801BCAE8, 0x80500100).u16(0x801BCAE0, 0x20);
    }
    void entry(uint32_t i, int16_t x, int16_t y, int16_t z, uint8_t kind, uint16_t count, int32_t lx = 0, int32_t ly = 0,
               int32_t lz = 0) {
        // Positions are in tenths of a unit: 100 stands for 10.0. The eye is stored in 16-bit
        // halves and the look-at point in 32-bit words.
        const uint32_t e = kTrack + 32 * i;
        mem().u16(e + 6, static_cast<uint16_t>(x)).u16(e + 8, static_cast<uint16_t>(y)).u16(e + 0xA, static_cast<uint16_t>(z));
        // Kind and frame count share a halfword, the kind in the top four bits. Kind 2 with count
        // 4 gives 0x2004; a count of 0x1000 or more would spill into the kind.
        mem().u16(e + 0xC, static_cast<uint16_t>((kind << 12) | count));
        mem().u32(e + 0x10, static_cast<uint32_t>(lx)).u32(e + 0x14, static_cast<uint32_t>(ly)).u32(e + 0x18, static_cast<uint32_t>(lz));
    }
    uint8_t index() { return mem().u8(kMover + 0x98); }
    Fake* states = nullptr;
};

// The distance must be strictly below 40: the player at x = 50.0 against an entry at 10.0 is
// exactly 40.0 away and is refused. The later calls keep the player 39.9 away, so only the field
// conditions can refuse them.
TEST_F(CameraTrack, StartsWithinFortyUnitsOnlyWhenTheFieldAllowsIt) {
    entry(0, 100, 20, -50, 0, 0);
    place_player(10.0f + 40.0f, 2.0f, -5.0f, 0);
    run(v::camera_track_trigger, kMover);
    EXPECT_EQ(states->count(), 0u) << "exactly 40.0 away";
    place_player(10.0f, 2.0f, -5.0f + 39.9f, 0);
    mem().u16(0x801BCAE0, 0x1F);
    run(v::camera_track_trigger, kMover);
    EXPECT_EQ(states->count(), 0u) << "player-state bit 0x20 clear";
    mem().u16(0x801BCAE0, 0x20).u8(0x801BCAE5, 3);
    run(v::camera_track_trigger, kMover);
    EXPECT_EQ(states->count(), 0u) << "a contact action";
    // The step index, the mover's counter and the halfword at 0x801E405C start with leftovers, so
    // their values afterwards prove that the trigger resets them.
    mem().u8(0x801BCAE5, 0).u16(0x801E405C, 7).u8(kMover + 0x98, 9).u16(kMover + 0x9C, 4);
    run(v::camera_track_trigger, kMover);
    ASSERT_EQ(states->count(), 1u) << "39.9 away";
    EXPECT_EQ(states->calls()[0].a[1], v::camera_track_step);
    EXPECT_EQ(index(), 1);
    EXPECT_EQ(mem().u16(kMover + 0x9C), 0);
    EXPECT_EQ(mem().u16(0x801E405C), 0);
}

// Ten frames take the track through each kind but the hold. A jump makes one request and advances,
// a pause makes none, and a timed move repeats its request until the camera answers 0. The end
// makes one last request and returns the object to its trigger state, ready to start again.
TEST_F(CameraTrack, RunsJumpsPausesTimedMovesAndHandsTheCameraBack) {
    entry(1, 100, 200, 300, 1, 0, 10, 20, -30);
    entry(2, 0, 0, 0, 3, 0);
    entry(3, 0, 0, 0, 3, 3);
    // The distances are measured from the camera's place, eye (1, 2, 3) and look-at (4, 5, 6),
    // which the last request also shows. The eye goes to (4, 6, 3), a 3-4-5 triangle, and the
    // look-at to (4, 5, 14).
    entry(4, 40, 60, 30, 2, 4, 40, 50, 140);  // eye 5.0 away, look-at 8.0 away, in 4 frames
    entry(5, 7, 8, 9, 1, 0, 1, 2, 3);
    entry(6, 0, 0, 0, 0, 0);
    mem().u8(kMover + 0x98, 1);
    std::vector<size_t> per_frame;
    for (int f = 1; f <= 10; ++f) {
        // Answer 1 means the move is still under way, so frames 7 and 8 keep the timed move on its
        // step. In frame 9 the answer 0 lets it arrive, and the jump behind it runs in the same
        // frame.
        camera_answer = (f == 7 || f == 8) ? 1 : 0;
        const size_t before = camera_calls.size();
        run(v::camera_track_step, kMover);
        per_frame.push_back(camera_calls.size() - before);
    }
    EXPECT_EQ(per_frame, (std::vector<size_t>{1, 0, 0, 0, 0, 0, 1, 1, 2, 1}))
        << "the pause of 0 advances at once, the pause of 3 in its fourth frame; the arriving timed move runs the jump after it";
    ASSERT_EQ(camera_calls.size(), 6u);
    EXPECT_EQ(camera_calls[0], (std::vector<uint32_t>{0x801E2FA4, 892, kMover, 0, 1, b(1.0f), b(10.0f), b(20.0f), b(30.0f),
                                                      b(1.0f), b(1.0f), b(2.0f), b(-3.0f), b(0.0f), b(35.0f), 0xFFFFFFFF,
                                                      0xFFFFFFFF}));
    for (size_t i : {1u, 2u, 3u}) {
        EXPECT_EQ(camera_calls[i][4], 2u);
        EXPECT_EQ(camera_calls[i][5], b(1.25f)) << "eye speed: 5.0 over 4 frames, the same each frame";
        // The look-at point gets its own speed, 8.0 over 4 frames, so that it arrives together
        // with the eye.
        EXPECT_EQ(camera_calls[i][9], b(2.0f));
    }
    EXPECT_EQ(camera_calls[4][4], 1u);
    EXPECT_EQ(camera_calls[4][6], b(0.7f));
    EXPECT_EQ(camera_calls[5], (std::vector<uint32_t>{0x801E2FE8, 904, kMover, 2, 1, b(1.0f), b(1.0f), b(2.0f), b(3.0f),
                                                      b(1.0f), b(4.0f), b(5.0f), b(6.0f), b(0.0f), b(35.0f), 0xFFFFFFFF,
                                                      0xFFFFFFFF}))
        << "handed back where the camera is";
    ASSERT_EQ(states->count(), 1u);
    EXPECT_EQ(states->calls()[0].a[1], v::camera_track_trigger);
}

// Answer 2 leaves the index alone, so the jump is asked for again each frame and is not lost. Once
// it is granted the track reaches the hold, which makes no request and never returns to the
// trigger: 3 refused requests and 1 granted make the 4 counted.
TEST_F(CameraTrack, WaitsWhileAnotherOwnerHoldsTheCameraAndHoldsOnAHoldStep) {
    entry(1, 10, 20, 30, 1, 0);
    entry(2, 0, 0, 0, 4, 0);
    mem().u8(kMover + 0x98, 1);
    camera_answer = 2;
    for (int f = 0; f < 3; ++f) run(v::camera_track_step, kMover);
    EXPECT_EQ(index(), 1);
    EXPECT_EQ(camera_calls.size(), 3u);
    EXPECT_EQ(camera_calls[2], camera_calls[0]) << "the same request again";
    camera_answer = 0;
    run(v::camera_track_step, kMover);
    for (int f = 0; f < 5; ++f) run(v::camera_track_step, kMover);
    EXPECT_EQ(index(), 2) << "a hold keeps the track on its step";
    EXPECT_EQ(camera_calls.size(), 4u);
    EXPECT_EQ(states->count(), 0u);
}

// The player stands within range and the index is set to a step, so nothing but the missing track
// keeps the two routines from acting.
TEST_F(CameraTrack, AnObjectWithoutATrackIsReportedAndLeftIdle) {
    mem().u32(kMover + 0x38, 0);
    place_player(10.0f, 2.0f, -5.0f, 0);
    run(v::camera_track_trigger, kMover);
    mem().u8(kMover + 0x98, 1);
    run(v::camera_track_step, kMover);
    EXPECT_EQ(states->count(), 0u);
    EXPECT_TRUE(camera_calls.empty());
}

}  // namespace camera_track_test
