// The look mode states: the exit tests and what each mode's end asks of the
// camera, the head look's easing divisor, wall probe and turning heading, and
// the aim look's pitch limit, with fakes for the camera move request, the
// snaps, the model's pose step and the filtered query.
#include <cmath>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "tests/game/camera_fixture.h"

namespace {

using namespace game;
using gametest::fbits;

constexpr uint32_t kPlayer = 0x80310000, kFirstPart = 0x80310200, kRoot = 0x80304000, kState = 0x80304100;
// The pose record shared by the look modes: yaw at +0 and pitch at +2, an eye point from +0x0C, a
// look-at point from +0x18, and the easing divisor at +0x28.
constexpr uint32_t kParts = 0x8008DA88, kPose = 0x801BBB90;
// The two routines an ended look can hand over to; the state bits decide which.
constexpr uint32_t kFieldState = 0x801E5010, kEndState = 0x80379970;

// The player object, its first part and its root state are planted by hand, and the routines that
// would move the camera or change the state are recorded fakes. A test runs one frame at a time
// and reads what was asked for.
class LookStates : public gametest::CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        const float eye[3] = {0.0f, 30.0f, -60.0f}, at[3] = {0.0f, 15.0f, 0.0f}, up[3] = {0.0f, 1.0f, 0.0f};
        place_camera(eye, at, up, 45.0f);
        // Flag 0x4 must be set for a look to go on, and the byte at +0x22 of the first part shows
        // or hides the model.
        mem().u32(kPlayer + 0x24, kFirstPart).u32(kPlayer + 0x30, 0x4).u8(kFirstPart + 0x22, 1);
        // The velocity starts nonzero so that its clearing at the end of a look can be seen.
        mem().f32(kPlayer + 0x40, 3.0f).f32(kPlayer + 0x44, 4.0f).f32(kPlayer + 0x48, 5.0f);
        mem().u32(gs(gs::player_root_part), kRoot).u32(kRoot + 0x2C, kState);
        mem().f32(kState + 4, 0.0f).f32(kState + 8, 0.0f).f32(kState + 12, 0.0f);
        f64(0x80189B40, 80.0);
        f64(0x80189B48, 10.0);
        mem().u8(gs(gs::stick_factor_y), 1);
        requests = &fake_camera_move_request({0});
        set_state = &fake(vram::object_set_state);
        behind = &fake(vram::camera_snap_behind_player);
        at_angle = &fake(vram::camera_snap_at_angle);
        // By default the query finds no wall; a test that needs one replaces the answer.
        query = &fake(vram::segment_hit_test_filter1).returns({0});
        for (uint32_t a : {vram::look_pose_animate, vram::label_print, vram::camera_probe_label}) fake(a);
    }
    void hold(uint16_t buttons) { mem().u16(gs(gs::player_pad + 2), buttons); }
    // Runs one frame of a state routine on the player object.
    void run_state(uint32_t routine) { run(routine, kPlayer, kParts); }
    uint8_t visible() { return mem().u8(kFirstPart + 0x22); }
    gametest::CameraRequests* requests = nullptr;
    gametest::Fake *set_state = nullptr, *behind = nullptr, *at_angle = nullptr, *query = nullptr;
};

TEST_F(LookStates, ExitsEndTheLookInTheFrameWithTheModesOwnRequest) {
    struct Case {
        uint32_t routine;
        uint16_t button;
    };
    // Each mode lasts while its own button is held, so the buttons differ by mode.
    const Case modes[] = {{vram::head_look_state, 0x0004}, {vram::fixed_look_state, 0x0001}, {vram::aim_look_state, 0x0002}};
    struct Exit {
        uint16_t held_extra, bits, field_mode;
        uint32_t flags;
        bool release;
        uint32_t next;
    };
    // Each row breaks one condition and keeps the others as they are during a look, so each exit
    // is shown to work alone. Only the 0x1000 bit leads to the end state; the other three return
    // to the field state.
    const Exit exits[] = {
        {0, 0x1000, 0, 0x4, false, kEndState},  // bit 0x1000 first, even with the button held
        {0, 0, 0, 0x4, true, kFieldState},      // released
        {0, 0, 1, 0x4, false, kFieldState},     // the field control taken
        {0, 0, 0, 0x0, false, kFieldState},     // object flag 0x4 clear
    };
    mem().f32(kPose + 0x0C, 1.0f).f32(kPose + 0x10, 2.0f).f32(kPose + 0x14, 3.0f);
    mem().f32(kPose + 0x18, 4.0f).f32(kPose + 0x1C, 5.0f).f32(kPose + 0x20, 6.0f);
    mem().u16(kPose, 0x0123);
    for (const Case& m : modes) {
        for (const Exit& x : exits) {
            // Requests are cleared and the other calls counted anew for each case, so the checks
            // see this frame alone.
            requests->calls.clear();
            const std::size_t snaps = behind->count() + at_angle->count(), states = set_state->count();
            // A released mode button is tested with another button down, so a mode that only
            // looked for an empty pad would fail.
            hold(x.release ? 0x8000 : m.button);
            mem().u16(gs(gs::player_state_bits), x.bits).u16(gs(gs::field_mode), x.field_mode).u32(kPlayer + 0x30, x.flags);
            // The model is hidden beforehand, so a visible model afterwards is the exit's own
            // work.
            mem().u8(kFirstPart + 0x22, 0);
            run_state(m.routine);
            ASSERT_EQ(set_state->count(), states + 1);
            EXPECT_EQ(set_state->calls().back().a[1], x.next);
            EXPECT_EQ(mem().u32(kPlayer + 0x40), 0u) << "velocity cleared";
            // The fixed look asks for a camera move back to the eye and look-at stored in the pose
            // record, while the head and aim looks use one of the two snaps and send no request.
            if (m.routine == vram::fixed_look_state) {
                ASSERT_EQ(requests->calls.size(), 1u);
                const auto& r = requests->calls[0];
                EXPECT_EQ(r.kind, 2);
                EXPECT_EQ(r.mode, 1);
                EXPECT_EQ(r.eye[2], 3.0f);
                EXPECT_EQ(r.look[0], 4.0f);
                EXPECT_EQ(r.fov, 45.0f);
                EXPECT_EQ(r.roll, -1);
            } else {
                EXPECT_TRUE(requests->calls.empty());
                EXPECT_EQ(behind->count() + at_angle->count(), snaps + 1);
                EXPECT_EQ(visible(), 1u) << "the model shown again";
            }
        }
    }
    EXPECT_EQ(behind->calls().back().a[0], kPlayer);
    EXPECT_EQ(at_angle->calls().back().a[0], kPlayer);
    // The angle snap is given the yaw stored in the pose record.
    EXPECT_EQ(at_angle->calls().back().a[1], 0x0123u);
}

TEST_F(LookStates, HeadLookDivisorTurnsToFourWithinOneAndAHalfAndTheHeadingFollows) {
    hold(0x0004);
    mem().u16(kPose, 0x0800).u16(kPose + 2, 0).u16(kPose + 8, 0);
    mem().f32(kPose + 0x28, 8.0f);
    // The head eye: 3 behind the head at (0, 18, 0) along yaw 0x800 (+z): (0, 18, -3).
    std::vector<float> divisors;
    // The move request is a fake and moves nothing, so the loop writes the requested eye into the
    // camera slot. Without that the camera would stay far from the head and the divisor would
    // remain 8.
    for (int f = 0; f < 30; ++f) {
        run_state(vram::head_look_state);
        ASSERT_FALSE(requests->calls.empty());
        const auto& r = requests->calls.back();
        const float e[3] = {r.eye[0], r.eye[1], r.eye[2]};
        mem().f32(kSlot + 0x30, e[0]).f32(kSlot + 0x34, e[1]).f32(kSlot + 0x38, e[2]);  // the camera follows
        divisors.push_back(f32(kPose + 0x28));
        EXPECT_EQ(r.eye_speed, 10.0f);
        EXPECT_EQ(r.kind, 0);
    }
    EXPECT_EQ(divisors.front(), 8.0f);
    EXPECT_EQ(divisors.back(), 4.0f);
    bool seen_four = false;
    for (float d : divisors) {
        if (d == 4.0f) seen_four = true;
        // Once the divisor has dropped to 4 it must not go back to 8, whatever the distance does
        // later.
        if (seen_four) {
            EXPECT_EQ(d, 4.0f) << "stays 4.0";
        }
    }
    EXPECT_EQ(visible(), 0u) << "hidden during the head look";
    // The heading is a quarter turn minus the yaw, wrapped: yaw 0x0800 gives 0.
    EXPECT_EQ(mem().u16(kState + 0x12), static_cast<uint16_t>((2048 - 0x0800) & 0x1FFF));
    // The stick turns the view and the heading with it.
    mem().u16(gs(gs::player_pad + 6), 80);
    run_state(vram::head_look_state);
    EXPECT_EQ(mem().u16(kState + 0x12), static_cast<uint16_t>((2048 - (0x0800 + 64)) & 0x1FFF));
}

TEST_F(LookStates, HeadLookAWallAheadPullsTheEyeBack) {
    hold(0x0004);
    mem().u16(kPose, 0x0800).u16(kPose + 2, 0).f32(kPose + 0x28, 4.0f);
    // The camera already stands at the head eye, so a change in the request comes from the wall
    // and not from the approach.
    mem().f32(kSlot + 0x30, 0.0f).f32(kSlot + 0x34, 18.0f).f32(kSlot + 0x38, -3.0f);
    // A wall 2 units ahead of the head eye: the contact 2 along +z from the probe's start.
    query->does([](uint8_t* r, vuderu_context* c) {
        const uint32_t at = game::gs::at(game::gs::query_contact);
        vuderu::store_f32(r, at, c->f12.fl);
        vuderu::store_f32(r, at + 4, c->f14.fl);
        vuderu::store_f32(r, at + 8, gametest::bitsf(static_cast<uint32_t>(c->r6)) + 2.0f);
        c->r2 = 1;
    });
    run_state(vram::head_look_state);
    ASSERT_EQ(query->count(), 1u);
    const auto& q = query->calls()[0];
    // The probe's first two coordinates arrive in float registers, the third as bits in a general
    // register, and the end point in the last register argument and two stack words.
    const float sx = q.f12, sy = q.f14, sz = gametest::bitsf(q.a[2]);
    const float tx = gametest::bitsf(q.a[3]), ty = gametest::bitsf(q.stack[0]), tz = gametest::bitsf(q.stack[1]);
    EXPECT_NEAR(tz - sz, 7.5f, 1e-4) << "the probe reaches 7.5 along the view";
    // The eye is moved by the contact minus the probe's end. The contact is 2 ahead and the end
    // 7.5 ahead, so the eye goes back 5.5 along the view.
    const float ex = sx + (sx - tx), ey = sy + (sy - ty), ez = sz + ((sz + 2.0f) - tz);
    const auto& r = requests->calls.back();
    // x and z are eased by the divisor 4, but y is taken over whole.
    EXPECT_EQ(fbits(r.eye[0]), fbits(0.0f + (ex - 0.0f) / 4.0f));
    EXPECT_EQ(fbits(r.eye[1]), fbits(ey));
    EXPECT_EQ(fbits(r.eye[2]), fbits(-3.0f + (ez - -3.0f) / 4.0f));
}

TEST_F(LookStates, AimLookNeverStoresAPitchBeyond1536) {
    hold(0x0002);
    // Stands in for the stick by adding 300 to the pitch each frame: 1000 becomes 1300, then 1600,
    // which the state must cut to 1536.
    fake(vram::look_stick_angles).does([](uint8_t* r, vuderu_context*) {
        vuderu::store_u16(r, 0x801BBB92, static_cast<uint16_t>(vuderu::load_u16(r, 0x801BBB92) + 300));
    });
    fake(vram::camera_eye_collision_correct);
    mem().u16(kPose, 0x0800).u16(kPose + 2, 1000).f32(kPose + 0x24, 40.0f);
    for (int f = 0; f < 6; ++f) {
        run_state(vram::aim_look_state);
        const int16_t p = static_cast<int16_t>(mem().u16(kPose + 2));
        EXPECT_LE(p, 1536);
    }
    EXPECT_EQ(static_cast<int16_t>(mem().u16(kPose + 2)), 1536);
    // The limit holds on the negative side too: -3000 + 300 is -2700, which is stored as -1536.
    mem().u16(kPose + 2, static_cast<uint16_t>(-3000));
    run_state(vram::aim_look_state);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(kPose + 2)), -1536);
    // The eye stays far from the player's head: the model is shown.
    EXPECT_EQ(visible(), 1u);
    EXPECT_EQ(requests->calls.back().kind, 0);
}

TEST_F(LookStates, EntriesWaitForTheBlendThenSaveAndGoOn) {
    // The blend answers 1 in the first frame and 0 in the second. While it is nonzero the entry
    // stays in place; when it reaches 0 the pose is saved and the look state is set.
    auto& blend = fake(vram::look_pose_blend).returns({1, 0});
    auto& save = fake(vram::camera_pose_save);
    run_state(vram::fixed_look_enter);
    EXPECT_EQ(set_state->count(), 0u);
    run_state(vram::fixed_look_enter);
    EXPECT_EQ(save.count(), 1u);
    EXPECT_EQ(set_state->calls().back().a[1], vram::fixed_look_state);
    // The head entry eases the camera a quarter of the way toward the head points every frame.
    mem().u16(kState + 0x12, 0x0400);
    blend.returns({0});
    run_state(vram::head_look_enter);
    EXPECT_EQ(set_state->calls().back().a[1], vram::head_look_state);
    EXPECT_EQ(mem().u16(kPose), static_cast<uint16_t>((2048 - 0x0400) & 0x1FFF));
    EXPECT_EQ(f32(kPose + 0x28), 8.0f);
    ASSERT_EQ(requests->calls.size(), 1u);
    EXPECT_EQ(requests->calls[0].eye_speed, 10.0f);
    // A quarter of the way from the camera's height of 30 to the head eye's 18 is 27.
    EXPECT_NEAR(requests->calls[0].eye[1], 30.0f + (18.0f - 30.0f) * 0.25f, 0.01f);
}

}  // namespace
