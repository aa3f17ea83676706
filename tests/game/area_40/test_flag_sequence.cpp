// The flag sequence in area 41, through the frame's object pass: the wait for
// flags 307-310 (the shape by the encounter flag), the 600-frame countdown and
// its switch-over, the orbit with the light blend and part 2's rise and fade,
// flag 311, the camera back, the two spots, flag 312 and the player placed.
#include <bit>

#include "game/records/game_state.h"
#include "game/vram/field_control.h"
#include "game/vram/state.h"
#include "tests/game/area_40/area_40_fixture.h"

namespace flag_sequence_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

// SetUp places one sequence object and runs its set-up frame, so each test starts with it waiting
// for flags. A test then either sets the flags or jumps to a later state with object_set_state, in
// which case it must also write the counters and alpha that the earlier states would have left.
class FlagSequence : public Area40Test {
protected:
    // Three separate blocks stand for a listed object, its part and the part's state;
    // listed_object() links them by the pointers at 0x24 and 0x30.
    static constexpr uint32_t kTpl = 0x80241040, kListed = 0x80371800, kListedPart = 0x80371900,
                              kListedState = 0x80371A00;
    // These values are exact in float, so a single step can be compared with EXPECT_EQ: the orbit
    // test sees 1.0 lowered by kSlowing to 0.75.
    static constexpr float kFar = 640.0f, kBack = 0.5f;
    static constexpr double kSlowing = 0.25;
    FlagSequence() {
        image_template(kTpl, 0x464C4147, a40::flag_sequence_init);
        image_f32(0x8025DD88, kFar);
        image_f64(0x8025DD90, kSlowing);
        image_f32(0x8025DD98, kBack);
    }
    void SetUp() override {
        Area40Test::SetUp();
        // The returned address carries the entry number, which lets a test read the chosen shape
        // from the object's word at 0x74: 0x80390030 is entry 3.
        fake(vram::kind_entry_pointer).does([](uint8_t*, vuderu_context* c) { c->r2 = 0x80390000 + 0x10 * c->r5; });
        // The fakes read approach, takes and pending at the time of each call, so a test can
        // change the answers between frames.
        approaches = &fake(fcv::camera_approach_step).does([this](uint8_t*, vuderu_context* c) { c->r2 = approach; });
        groups = &fake(vram::area_event_request).returns({1});
        actions = &fake(fcv::player_request_action).returns({1});
        fake(fcv::player_can_take_request).does([this](uint8_t*, vuderu_context* c) { c->r2 = takes; });
        fake(fcv::player_action_get).does([this](uint8_t*, vuderu_context* c) { c->r2 = pending; });
        run(vram::main_frame);
        // Written before the object is placed, because the set-up copies from here: the fourth
        // byte, 6, is found again at 0x4F in part 2.
        mem().u8(0x801BCB22, 9).u8(0x801BCB23, 8).u8(0x801BCB24, 7).u8(0x801BCB25, 6);
        seq = place(kTpl, 4, 0, 0, 0, 0);
        run(vram::main_frame);
    }
    // Makes a list of one object. Its starting values differ from those expected after the
    // switch-over (word 0x74 becomes 0, part byte 0x22 becomes 0, height 50 becomes 30), so each
    // change can be seen. Call it before the countdown ends.
    void listed_object() {
        mem().u16(gs::at(0x3B8), 1).u32(gs::at(0x3BC), kListed);
        mem().u32(kListed + 0x24, kListedPart).u32(kListed + 0x74, 0x1234).u8(kListedPart + 0x22, 1)
            .u32(kListedPart + 0x30, kListedState).f32(kListedState + 8, 50.0f);
    }
    // The defaults let the sequence run on: approach 0 means the camera has arrived, takes 1 that
    // the player accepts a request, pending 0 that no action is under way.
    uint32_t seq = 0, approach = 0, takes = 1, pending = 0;
    Fake *approaches{}, *groups{}, *actions{};
};

TEST_F(FlagSequence, TheSetUpMakesThreePartsAndTheShape) {
    EXPECT_EQ(state(seq), a40::flag_sequence_wait_flags);
    EXPECT_EQ(mem().u32(part(seq, 0) + 0x24), 0x80000900u);
    EXPECT_EQ(mem().u32(part(seq, 1) + 0x24), 0x80000900u);
    EXPECT_EQ(mem().u32(part(seq, 2) + 0x24), 0x800002FFu);
    EXPECT_EQ(mem().u32(compact(seq, 1) + 0x30), 0xC025A1D8u);
    EXPECT_EQ(mem().u8(compact(seq, 2) + 0x4B), 255u);
    EXPECT_EQ(mem().u8(compact(seq, 2) + 0x4F), 6u);
    // Part 2 starts switched off although its alpha is already full; the end of the countdown
    // switches it on and part 1 off.
    EXPECT_EQ(mem().u8(part(seq, 2) + 0x22), 0u);
    EXPECT_EQ(mem().u32(seq + 0x2C), 0x800u);
}

TEST_F(FlagSequence, ThreeFlagsOfFourKeepItWaitingWithTheShapeByTheEncounterFlag) {
    for (uint32_t f : {307u, 308u, 310u}) run(vram::event_flag_set, f);
    // The shape is chosen anew on each waiting frame: entry 3 during an encounter, entry 1 outside
    // one.
    encounter = 1;
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(seq + 0x74), 0x80390030u);
    encounter = 0;
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(seq + 0x74), 0x80390010u);
    EXPECT_EQ(state(seq), a40::flag_sequence_wait_flags);
    run(vram::event_flag_set, 309);
    run(vram::main_frame);
    EXPECT_EQ(state(seq), a40::flag_sequence_countdown);
}

TEST_F(FlagSequence, TheCountdownSwitchesOverOnItsSixHundredAndFirstCall) {
    listed_object();
    for (uint32_t f = 307; f <= 310; ++f) run(vram::event_flag_set, f);
    run(vram::main_frame);
    ASSERT_EQ(state(seq), a40::flag_sequence_countdown);
    // Set to a non-zero value so that the clearing at the switch-over is visible.
    mem().f32(mem().u32(gs::at(gs::player_object)) + 0x40, 3.0f);
    // The counter is tested against 600, so 600 calls leave the state unchanged and the next one
    // switches over.
    EXPECT_EQ(frames_in(seq, a40::flag_sequence_countdown), 601u);
    EXPECT_EQ(mem().u8(part(seq, 1) + 0x22), 0u);
    EXPECT_EQ(mem().u8(part(seq, 2) + 0x22), 1u);
    EXPECT_EQ(mem().u32(seq + 0x74), 0x80390020u);
    EXPECT_EQ(f32(mem().u32(gs::at(gs::player_object)) + 0x40), 0.0f);
    EXPECT_EQ(mem().u8(kListedPart + 0x22), 0u);
    EXPECT_EQ(f32(kListedState + 8), 30.0f);
    EXPECT_EQ(mem().u32(kListed + 0x74), 0u);
    ASSERT_EQ(groups->count(), 1u);
    EXPECT_EQ(groups->calls()[0].a[0], 32u);
    EXPECT_EQ(sounds->calls().back().a[0], 395u);
    EXPECT_EQ(state(seq), a40::flag_sequence_orbit);
}

TEST_F(FlagSequence, AnEmptyListSkipsTheListedObjectsChanges) {
    mem().u16(gs::at(0x3B8), 0);
    run(vram::object_set_state, seq, a40::flag_sequence_countdown);
    // Puts the countdown at its last call, so one frame is enough. No listed object exists in this
    // test; the count of 0 has to keep the list's pointer from being followed, while the area
    // event is still requested.
    mem().u16(seq + 0x3C, 600);
    run(vram::main_frame);
    EXPECT_EQ(state(seq), a40::flag_sequence_orbit);
    EXPECT_EQ(groups->count(), 1u);
}

TEST_F(FlagSequence, TheOrbitBlendsCirclesRisesAndFadesThenSetsFlag311) {
    run(vram::object_set_state, seq, a40::flag_sequence_orbit);
    mem().u16(seq + 0x3C, 0).f32(seq + 0x44, 1.0f).u8(compact(seq, 2) + 0x4B, 255);
    const uint32_t c2 = compact(seq, 2);
    const float y0 = f32(c2 + 8);
    place_player(0.0f, 0.0f, 10.0f, 0);  // atan2 angle 0 around the origin
    mem().u8(gs::at(gs::env_colours) + 3, 240).f32(gs::at(gs::far_clip), 600.0f);
    // Later frames append more requests, so the first orbit frame's request is found by its index.
    const std::size_t before = requests->calls.size();
    run(vram::main_frame);
    const auto& r = requests->calls.at(before);
    EXPECT_EQ(r.number, 346u);
    // A = 0 + 10 - 455 = -445 & 0x1FFF; the eye 20 units around the player.
    EXPECT_EQ(r.eye[1], 4.0f);
    EXPECT_EQ(r.look[1], 80.0f);
    EXPECT_EQ(r.fov, 55.0f);
    EXPECT_EQ(mem().u8(gs::at(gs::env_colours) + 3), 242u) << "toward 255 by 2";
    EXPECT_EQ(f32(gs::at(gs::far_clip)), 603.0f) << "toward the far target by 3.0";
    EXPECT_EQ(f32(c2 + 8), y0 + 1.0f);
    EXPECT_EQ(f32(seq + 0x44), 0.75f);
    ASSERT_EQ(actions->count(), 1u);
    EXPECT_EQ(actions->calls()[0].a[0], 5u);
    // Set after the first frame's request has been counted; from here on the orbit must not ask
    // again, and the count stays at 1.
    pending = 5;
    // The 1 is the frame already run above. The fade takes 42 steps, since 255 - 6 x 41 = 9 is
    // still not below 6 and the next step gives 3; 45 + 42 = 87.
    const uint32_t frames = 1 + frames_in(seq, a40::flag_sequence_orbit);
    EXPECT_EQ(frames, 87u) << "45 frames, then 255 down by 6 below 6";
    EXPECT_EQ(actions->count(), 1u) << "no request while an action is pending";
    EXPECT_TRUE(flag(311));
    EXPECT_EQ(mem().u8(part(seq, 2) + 0x22), 0u);
    EXPECT_EQ(state(seq), a40::flag_sequence_camera_back);
}

TEST_F(FlagSequence, TheCameraComesBackThenTheSpotsSetFlag312AndPlaceThePlayer) {
    run(vram::object_set_state, seq, a40::flag_sequence_camera_back);
    place_player(5.0f, 1.0f, 2.0f, 0);
    // While the approach reports 1 the state must hold. The target follows the player's position:
    // x is the player's 5.0, and z is 2.0 - 40.0 = -38.0.
    approach = 1;
    run(vram::main_frame);
    EXPECT_EQ(state(seq), a40::flag_sequence_camera_back);
    const auto& a = approaches->calls().back();
    EXPECT_EQ(std::bit_cast<float>(a.a[1]), 5.0f);
    EXPECT_EQ(std::bit_cast<float>(a.a[3]), -38.0f);
    EXPECT_EQ(std::bit_cast<float>(a.stack[3]), kBack);
    approach = 0;
    run(vram::main_frame);
    EXPECT_EQ(requests->calls.back().kind, 2u);
    EXPECT_EQ(requests->calls.back().number, 370u);
    EXPECT_EQ(requests->calls.back().site, 0x8025DD18u);
    EXPECT_EQ(requests->calls.back().mode, 1u);
    EXPECT_EQ(requests->calls.back().fov_step, 0.0f);
    EXPECT_EQ(requests->calls.back().fov, 35.0f);
    EXPECT_EQ(requests->calls.back().roll_step, -1);
    EXPECT_EQ(requests->calls.back().roll, -1);
    EXPECT_EQ(actions->calls().back().a[0], 1u);
    EXPECT_EQ(state(seq), a40::flag_sequence_wait_spot);
    struct Spot {
        float x, z;
        bool passes;
    };
    // The failing spot comes first, because a passing one sets flag 312 and moves the state on.
    // Being 30 units off in z is too far, while 6 units off in x is accepted.
    for (const Spot s : {Spot{-76.0f, 30.0f, false}, Spot{-70.0f, 0.0f, true}}) {
        place_player(s.x, 0.0f, s.z, 0);
        run(vram::main_frame);
        EXPECT_EQ(flag(312), s.passes) << s.x << ", " << s.z;
    }
    EXPECT_EQ(requests->calls.back().number, 390u);
    EXPECT_EQ(state(seq), a40::flag_sequence_place_player);
    // The placing happens one frame after the flag. The player stood at x = -70 and is moved to
    // exactly -76, with a heading of 2048, a quarter of the 8192 units in a turn.
    run(vram::main_frame);
    EXPECT_EQ(player_at()[0], -76.0f);
    EXPECT_EQ(player_at()[2], 0.0f);
    EXPECT_EQ(mem().u16(kState + 0x12), 2048u);
    EXPECT_EQ(mem().u8(part(seq, 0) + 0x22), 0u);
    EXPECT_EQ(mem().u32(seq + 0x74), 0u);
    EXPECT_EQ(state(seq), a40::flag_sequence_idle);
}

}  // namespace flag_sequence_test
