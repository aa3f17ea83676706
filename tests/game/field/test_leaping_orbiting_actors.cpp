// The leaping actor and the orbiting-camera actor: the frames on which they
// begin the talk, move the camera and end in the encounter start, and their
// motions and camera points bit for bit against the MIPS oracle
// (actor_types_oracle.c).
#include <bit>

#include "tests/game/field/actor_b_fixture.h"

namespace leaping_orbiting_test {

namespace fv = game::field::vram;
namespace abc = game::field::actor_steps::callee;

// Goldens from actor_types_oracle.c (actor at (30, 40, 50) heading 1000, the
// player at y 2, the placement point (12.3, 45.6, -78.9), point 6 at
// (106, 206, 306), the eye at (40, 60, -20), the rise 0.25).
constexpr uint32_t kLeapVelocity[3] = {0x3F853E16, 0x40000000, 0x3F8A3D90};
// About (25.91, 54, 33.5): the eye is 14 above the actor's y of 40, while the look-at below stays
// at 40.
constexpr uint32_t kLeapEye[3] = {0x41CF4222, 0x42580000, 0x42060002};
constexpr uint32_t kLeapLook[3] = {0x4221A367, 0x42200000, 0x4273333D};
// About (71.29, 8, -10.93), which lies 90 away from the placement point measured on x and z.
constexpr uint32_t kCutEye[3] = {0x428E96B6, 0x41000000, 0xC12EE8F8};
// The placement point's x and z, 12.3 and -78.9, with y 0: the point's own height of 45.6 is
// dropped.
constexpr uint32_t kCutLook[3] = {0x4144CCCD, 0x00000000, 0xC29DCCCD};
// About (19.28, 58.79, -18.55), one swing on from the eye at (40, 60, -20).
constexpr uint32_t kOrbitEye[3] = {0x419A332C, 0x426B28F8, 0xC1946C00};

// Sets the scene in which the goldens were taken. The actor's place and heading and the placement
// point feed straight into them, so changing one here means taking the goldens again.
class ActorTypesTest : public gametest::ActorBTest {
protected:
    void SetUp() override {
        place_actor(30.0f, 40.0f, 50.0f, 1000);
        // One fraction serves the eye, the look-at and the field of view in the leap's first ease.
        mem().f32(0x80218D08, 0.2f);
        // The faked service returns its point through the pointer in r5.
        service(fv::placement_point_get).does([this](uint8_t*, vuderu_context* c) {
            mem().f32(static_cast<uint32_t>(c->r5), 12.3f).f32(static_cast<uint32_t>(c->r5) + 4, 45.6f)
                .f32(static_cast<uint32_t>(c->r5) + 8, -78.9f);
        });
    }
    // Compares the stored bits and not the values, so a last-bit rounding difference, or -0.0 in
    // place of 0.0, counts as a failure.
    static void expect_bits(const float (&v)[3], const uint32_t (&golden)[3]) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(std::bit_cast<uint32_t>(v[i]), golden[i]) << "component " << i;
    }
};

TEST_F(ActorTypesTest, TheLeaperBeginsItsTalkOnlyInSubModeZeroWithThePlayerBelowOutsideItsRadius) {
    mem().u8(kActor + 0xAE, 35);
    // The player would qualify here, but the sub-mode is tested first: the count of 0 shows that
    // the position is not even asked for.
    submode(2);
    service(fv::player_below_object_far).returns({1});
    frames_in(fv::actor_leap_wait, 3);
    EXPECT_EQ(service(fv::player_below_object_far).count(), 0u);
    submode(0);
    // Two refusals and then a yes, so the talk begins on the third frame and no further question
    // is asked.
    service(fv::player_below_object_far).returns({0, 0, 1});
    frames_in(fv::actor_leap_wait, 5);
    EXPECT_EQ(service(fv::player_below_object_far).count(), 3u);
    EXPECT_EQ(std::bit_cast<float>(service(fv::player_below_object_far).calls()[0].a[1]), 35.0f);
    EXPECT_EQ(installed, (std::vector<uint32_t>{fv::actor_leap_camera}));
    EXPECT_EQ(service(fv::actor_talk_begin).count(), 1u);
    EXPECT_EQ(service(fv::object_make_solid).count(), 1u);
}

// Camera to the player, beside the actor, leap pose, leap, the cut on the
// eleventh frame, the fall, the landing counted to 10 and 28.
TEST_F(ActorTypesTest, TheLeapRunsFromTheCameraToTheEncounterStartOnItsFrames) {
    auto& camera = fake_camera_move_request({0});
    // The eases toward the player last three frames; only when the third has settled is the move
    // to the actor's side requested, and its answer of 0 ends the state.
    ease_answers = {0, 0, 1};
    frames_in(fv::actor_leap_camera, 5);
    ASSERT_EQ(eases.size(), 3u);
    EXPECT_EQ(eases[0].tolerance, 0.1f);
    EXPECT_EQ(eases[0].eye_fraction, 0.2f);
    EXPECT_EQ(eases[0].look_fraction, 0.2f);
    EXPECT_EQ(eases[0].fov_fraction, 0.2f);
    EXPECT_EQ(eases[0].eye, (std::array<float, 3>{10.0f, 27.0f, -5.0f}));
    EXPECT_EQ(eases[0].look, (std::array<float, 3>{106.0f, 206.0f, 306.0f}));
    EXPECT_EQ(eases[0].fov, 50.0f);
    ASSERT_EQ(camera.calls.size(), 1u);
    expect_bits(camera.calls[0].eye, kLeapEye);
    expect_bits(camera.calls[0].look, kLeapLook);
    EXPECT_EQ(camera.calls[0].mode, 1);
    EXPECT_EQ(camera.calls[0].eye_speed, 3.0f);
    EXPECT_EQ(camera.calls[0].fov_step, 0.0f);
    EXPECT_EQ(camera.calls[0].fov, 35.0f);
    EXPECT_EQ(camera.calls[0].owner, kActor);
    EXPECT_EQ(blend_counter(), 1);
    EXPECT_EQ(state(), fv::actor_leap_start);

    mem().words(0x80216F0C, {0x0F0C, 1, 2});
    // The pose blends for two frames, and the third, which finds it done, sets the velocity and
    // leaves.
    blending = {1, 1, 0};
    frames_in(fv::actor_leap_start, 5);
    EXPECT_EQ(blends->count(), 3u);
    EXPECT_EQ(blends->calls()[0].a[2], 0x0F0Cu);
    EXPECT_EQ(blends->calls()[0].stack[1], 10u);
    // About (1.041, 2.0, 1.080): 1.5 along heading 1000 and 2 up.
    const float velocity[3] = {f(kActor + 0x40), f(kActor + 0x44), f(kActor + 0x48)};
    expect_bits(velocity, kLeapVelocity);
    EXPECT_EQ(mem().u8(kActor + 0x3E), 3);
    EXPECT_EQ(state(), fv::actor_leap_camera_cut);

    camera.calls.clear();
    // The counter is tested before it is lowered. Ten frames bring it from 10 to 0, and the
    // eleventh finds 0, makes the cut and leaves 0xFFFF behind.
    for (int n = 1; n <= 10; ++n) frame();
    EXPECT_TRUE(camera.calls.empty()) << "counter 10, 9, ..., 1";
    EXPECT_EQ(mem().u16(kActor + 0x3C), 0);
    frame();
    ASSERT_EQ(camera.calls.size(), 1u) << "the eleventh frame cuts";
    expect_bits(camera.calls[0].eye, kCutEye);
    expect_bits(camera.calls[0].look, kCutLook);
    EXPECT_EQ(camera.calls[0].fov, 50.0f);
    EXPECT_EQ(mem().u16(kActor + 0x3C), 0xFFFF);
    EXPECT_EQ(service(game::vram::clear_parts_state_34).calls()[0].a[0], kActor);
    EXPECT_EQ(state(), fv::actor_leap_fall);

    // Time alone does not end the fall: three frames change nothing until the value at +0x30 is
    // set to 4.
    frames_in(fv::actor_leap_fall, 3);
    EXPECT_EQ(state(), fv::actor_leap_fall);
    // The slot's blend counter is cleared as well, so that the 1 expected below must come from the
    // landing.
    mem().u32(kActor + 0x30, 4).u16(kSlot + 0x78, 0);
    frame();
    EXPECT_EQ(state(), fv::actor_leap_land);
    // The landing stops x and z and leaves the vertical component at the leap's 2.0.
    EXPECT_EQ(f(kActor + 0x40), 0.0f);
    EXPECT_EQ(f(kActor + 0x48), 0.0f);
    EXPECT_EQ(f(kActor + 0x44), 2.0f) << "the fall speed is the movement's";
    EXPECT_EQ(blend_counter(), 1);

    // Two blending frames do not count. The cut left the counter at 0xFFFF, so reading 9 after
    // nine more frames also shows that it was started again from 0.
    blending = {1, 1};
    mem().u16(kActor + 0x70, 3);
    installed.clear();
    for (int n = 0; n < 2 + 9; ++n) frame();
    EXPECT_EQ(mem().u16(kActor + 0x3C), 9);
    EXPECT_EQ(ensures->count(), 0u);
    EXPECT_EQ(sounds->count(), 9u) << "frame 3 of the animation on every frame after the blend";
    EXPECT_EQ(sounds->calls()[0].a[0], 316u);
    frame();
    EXPECT_EQ(ensures->count(), 1u) << "the service object on the 10th";
    // Off animation frame 3 the sound stops, which fixes the total at ten: nine frames before this
    // and the tenth.
    mem().u16(kActor + 0x70, 4);
    // These are counts 11 to 27; the next frame is the 28th.
    for (int n = 0; n < 17; ++n) frame();
    EXPECT_TRUE(installed.empty());
    frame();
    EXPECT_EQ(installed, (std::vector<uint32_t>{fv::actor_encounter_start})) << "the encounter on the 28th";
    // Still one, so the service object is requested on the tenth count alone and not from then on.
    EXPECT_EQ(ensures->count(), 1u);
    EXPECT_EQ(sounds->count(), 10u);
}

TEST_F(ActorTypesTest, TheOrbiterDrawsItsOffsetThenWaitsForTheCameraAndSwingsFiftyOneFramesAfterThePose) {
    service(fv::player_near_object).returns({1});
    // The same seed is used twice: first to draw the expected x, y and z in the state's own order,
    // then, set again, for the state itself.
    set_seed(77);
    const uint16_t seed = 77;
    const int32_t rx = static_cast<int32_t>(run(game::vram::random_number, 10));
    const int32_t ry = static_cast<int32_t>(run(game::vram::random_number, 20));
    const int32_t rz = static_cast<int32_t>(run(game::vram::random_number, 10));
    set_seed(seed);
    frames_in(fv::actor_orbit_wait, 1);
    EXPECT_EQ(std::bit_cast<float>(service(fv::player_near_object).calls()[0].a[1]), 60.0f);
    // 5 is taken from the x and z draws and nothing from y.
    EXPECT_EQ(f(game::field::actor_var::field_camera_offset), static_cast<float>(rx - 5));
    EXPECT_EQ(f(game::field::actor_var::field_camera_offset + 4), static_cast<float>(ry));
    EXPECT_EQ(f(game::field::actor_var::field_camera_offset + 8), static_cast<float>(rz - 5));
    EXPECT_EQ(state(), fv::actor_orbit_approach);

    // Heading 0: 25 straight ahead; the offset's x and z only.
    place_actor(30.0f, 40.0f, 50.0f, 0);
    // The y offset of 11 is there to be ignored. The eye comes to 30 - 3 = 27 and 50 + 25 + 4 =
    // 79, and its height to 40 + 8 = 48; with the offset it would be 59.
    mem().f32(game::field::actor_var::field_camera_offset, -3.0f).f32(game::field::actor_var::field_camera_offset + 4, 11.0f).f32(game::field::actor_var::field_camera_offset + 8, 4.0f);
    service(fv::heading_vector_20).does([this](uint8_t*, vuderu_context* c) {
        mem().f32(static_cast<uint32_t>(c->r5), 0.0f).f32(static_cast<uint32_t>(c->r5) + 4, 0.0f).f32(static_cast<uint32_t>(c->r5) + 8, 20.0f);
    });
    auto& camera = fake_camera_move_request({2, 1, 0});
    frames_in(fv::actor_orbit_approach, 5);
    ASSERT_EQ(camera.calls.size(), 3u) << "refused (2) and moving (1) keep it waiting";
    EXPECT_EQ(camera.calls[2].eye[0], 27.0f);
    EXPECT_EQ(camera.calls[2].eye[1], 48.0f);
    EXPECT_EQ(camera.calls[2].eye[2], 79.0f);
    EXPECT_EQ(camera.calls[2].mode, 2);
    EXPECT_EQ(faces->count(), 3u);
    EXPECT_EQ(service(abc::actor_effect_stop).count(), 1u);
    // The approach loads the counter that the spin runs down.
    EXPECT_EQ(mem().u16(kActor + 0x3C), 50);
    EXPECT_EQ(state(), fv::actor_orbit_spin);

    put_f64(mem(), 0x80218D10, 0.25);
    // The swing starts from the camera's present eye, so the golden holds for this one alone.
    set_eye(40.0f, 60.0f, -20.0f);
    camera.calls.clear();
    // Two frames of blending, during which the camera already swings but the counter stands still
    // and the service object is not requested.
    blending = {1, 1};
    installed.clear();
    frame();
    ASSERT_EQ(camera.calls.size(), 1u);
    const float eye[3] = {camera.calls[0].eye[0], camera.calls[0].eye[1], camera.calls[0].eye[2]};
    expect_bits(eye, kOrbitEye);
    EXPECT_EQ(camera.calls[0].look[0], 106.0f);
    EXPECT_EQ(camera.calls[0].mode, 1);
    frame();
    EXPECT_EQ(ensures->count(), 0u);
    // Fifty frames lower the counter from 50 to 0. The next finds 0, starts the encounter and
    // leaves 0xFFFF, so the camera is asked 2 + 51 = 53 times.
    for (int n = 0; n < 50; ++n) frame();
    EXPECT_TRUE(installed.empty());
    EXPECT_EQ(mem().u16(kActor + 0x3C), 0);
    frame();
    EXPECT_EQ(installed, (std::vector<uint32_t>{fv::actor_encounter_start})) << "51 frames after the pose";
    EXPECT_EQ(ensures->count(), 51u) << "requested on every frame after the pose";
    EXPECT_EQ(camera.calls.size(), 53u) << "the camera swings in every frame";
    EXPECT_EQ(mem().u16(kActor + 0x3C), 0xFFFF);
}

}  // namespace leaping_orbiting_test

namespace leaping_orbiting_test {

// An actor without a first part (or a player without a root part) would have
// these states read and write near address 0: each reports it and leaves the
// frame, installing nothing and asking nothing of the camera.
TEST_F(ActorTypesTest, StatesOfAnActorWithoutAPartOrAPlayerWithoutARootDoNothing) {
    // A state that reads the actor's first part or the player's root belongs in this list, so that
    // its early return is covered.
    const uint32_t states[] = {fv::resident_wander_state, fv::resident_watch_state, fv::resident_home_watch_state,
                               fv::resident_guard_circle_state, fv::resident_guard_square_state,
                               fv::resident_pace_state, fv::resident_pace_noticed_state, fv::actor_leap_camera,
                               fv::actor_leap_start, fv::actor_leap_camera_cut, fv::actor_orbit_approach,
                               fv::actor_orbit_spin, fv::actor_about_face_turn, fv::actor_greet_camera,
                               fv::actor_greet_pose, fv::actor_greet_finish, fv::actor_hop_start, fv::actor_hop_fall,
                               fv::actor_hop_finish, fv::actor_drop_wait, fv::actor_drop_camera, fv::actor_drop_fall,
                               fv::actor_drop_land, fv::actor_drop_finish};
    auto& camera = fake_camera_move_request({0});
    // One pointer is cleared per pass and the other put back, so that neither check can hide
    // behind the other.
    for (const bool no_player : {false, true}) {
        mem().u32(kActor + 0x24, no_player ? kActorPart : 0);
        mem().u32(gs(game::gs::player_root_part), no_player ? 0 : kRoot);
        for (uint32_t s : states) {
            SCOPED_TRACE(s);
            // The answers are renewed for each state and all favour progress. A state that went on
            // in spite of the missing part would then install its successor or ask the camera, and
            // be caught below.
            ease_answers = {1};
            steps = {1};
            service(fv::player_in_home_circle).returns({1});
            service(fv::player_below_object_near).returns({1});
            frames_in(s, 1);
        }
    }
    // None of the lists is cleared inside the loops, so these checks cover both passes over the
    // states.
    EXPECT_TRUE(installed.empty());
    EXPECT_TRUE(camera.calls.empty());
    EXPECT_TRUE(eases.empty());
}

}  // namespace leaping_orbiting_test
