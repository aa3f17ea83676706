// The greeting, about-face, hopping and dropping actors: the frames on which
// they begin the talk, turn, move the camera and end in the encounter start;
// the two finish rows with their own fractions; the hop's velocity against the
// MIPS oracle (actor_types_oracle.c).
#include <bit>

#include "tests/game/field/actor_b_fixture.h"

namespace greeting_dropping_test {

namespace fv = game::field::vram;
namespace abc = game::field::actor_steps::callee;

// Float bit patterns, compared as words so that a difference in the last bit fails. They decode to
// about (-0.694, 2.0, -0.720): with 8192 units to a turn, heading 1000 is about 43.9 degrees,
// whose sine and cosine are 0.694 and 0.720, so the hop goes 1 unit backwards and 2 up.
constexpr uint32_t kHopVelocity[3] = {0xBF31A81D, 0x40000000, 0xBF385216};  // heading 1000

// Shared ground for the greeting, about-face and hopping tests: an actor at heading 0, the idle
// template's words and a run of fractions. The fractions are all different, so a state that read
// its neighbour's slot would fail on the number.
class GreetTest : public gametest::ActorBTest {
protected:
    void SetUp() override {
        place_actor(30.0f, 40.0f, 50.0f, 0);
        // The first word, 0x1D1E, is what the finish state must hand to the blend call.
        mem().words(0x80216EE8, {0x1D1E, 1, 2});
        // 0.3 is read by the greeting camera, 0.4 and 0.5 by the pose, 0.6 and 0.7 by the
        // greeting's finish, and 0.8 and 0.9 by the hop's finish.
        mem().f32(0x80218D18, 0.3f).f32(0x80218D1C, 0.4f).f32(0x80218D20, 0.5f);
        mem().f32(0x80218D24, 0.6f).f32(0x80218D28, 0.7f).f32(0x80218D2C, 0.8f).f32(0x80218D30, 0.9f);
        // The faked service writes its result through the pointer in its second argument, r5. It
        // gives (0, 0, 20) whatever the heading, so expected camera points can be added up by
        // hand.
        service(fv::heading_vector_20).does([this](uint8_t*, vuderu_context* c) {
            mem().f32(static_cast<uint32_t>(c->r5), 0.0f).f32(static_cast<uint32_t>(c->r5) + 4, 0.0f)
                .f32(static_cast<uint32_t>(c->r5) + 8, 20.0f);
        });
    }
};

// greet_wait and hop_wait: rows of one form, each installing its own next state.
TEST_F(GreetTest, TheTwoWaitRowsBeginTheTalkWithinTheRadiusInSubModeZeroAndInstallTheirOwnState) {
    // The radius is kept as a byte and reaches the distance test as a float, hence 40.0f below.
    mem().u8(kActor + 0xAE, 40);
    // Both rows run through the same checks, so only the installed state may differ between them.
    for (const auto& [wait, next] : {std::pair{fv::actor_greet_wait, fv::actor_greet_camera},
                                     std::pair{fv::actor_hop_wait, fv::actor_hop_start}}) {
        SCOPED_TRACE(wait);
        // The list of installed states grows across calls, so the second row must start from an
        // empty one.
        installed.clear();
        service(fv::player_near_object).returns({1});
        // The player already counts as near here, so the sub-mode alone holds the talk back.
        submode(1);
        frames_in(wait, 2);
        EXPECT_TRUE(installed.empty());
        submode(0);
        // Far on the first frame and near on the second. More frames are asked for than are
        // needed, to show that the talk begins once.
        service(fv::player_near_object).returns({0, 1});
        frames_in(wait, 3);
        EXPECT_EQ(installed, (std::vector<uint32_t>{next}));
        EXPECT_EQ(std::bit_cast<float>(service(fv::player_near_object).calls().back().a[1]), 40.0f);
    }
    // One call for each row.
    EXPECT_EQ(service(fv::actor_talk_begin).count(), 2u);
}

TEST_F(GreetTest, TheGreeterTurnsWhileTheCameraClosesInThenPosesAndFinishesWhenBothEndInOneFrame) {
    // An answer of 0 means the camera is still closing in and 1 that it has settled, so the state
    // makes two eases and turns the greeter by 256 on both frames.
    ease_answers = {0, 1};
    frames_in(fv::actor_greet_camera, 4);
    ASSERT_EQ(eases.size(), 2u);
    EXPECT_EQ(eases[0].tolerance, 1.0f);
    EXPECT_EQ(eases[0].eye_fraction, 0.3f);
    EXPECT_EQ(eases[0].eye, (std::array<float, 3>{10.0f, 27.0f, -5.0f}));
    EXPECT_EQ(eases[0].fov, 35.0f);
    EXPECT_EQ(faces->count(), 2u);
    EXPECT_EQ(faces->calls()[0].a[1], 256u);
    EXPECT_EQ(state(), fv::actor_greet_pose);

    // The pose ignores its ease; sound on animation frame 34; the offset drawn at its end.
    eases.clear();
    // The ease reports settled from the first frame, yet the pose must last until the third, when
    // the animation ends. This is what shows that the answer is ignored.
    ease_answers = {1, 1, 1};
    steps = {0, 0, 1};
    // Nothing advances the animation frame here, so it stays at 34 and the sound is heard on each
    // of the three frames.
    mem().u16(kActor + 0x70, 34);
    // The expected offset is drawn first from a known seed, in the order x, y, z with bounds 10,
    // 20, 10. The seed is then set again so that the state draws the same three numbers; another
    // order or an extra draw in the state would break the match.
    set_seed(5);
    const int32_t rx = static_cast<int32_t>(run(game::vram::random_number, 10));
    const int32_t ry = static_cast<int32_t>(run(game::vram::random_number, 20));
    const int32_t rz = static_cast<int32_t>(run(game::vram::random_number, 10));
    set_seed(5);
    frames_in(fv::actor_greet_pose, 5);
    EXPECT_EQ(animate->count(), 3u);
    EXPECT_EQ(sounds->count(), 3u);
    EXPECT_EQ(service(fv::object_make_solid).count(), 3u);
    EXPECT_EQ(eases[0].tolerance, 0.01f);
    EXPECT_EQ(eases[0].eye_fraction, 0.1f);
    EXPECT_EQ(eases[0].look_fraction, 0.4f);
    EXPECT_EQ(eases[0].fov_fraction, 0.5f);
    EXPECT_EQ(eases[0].eye[1], 25.0f);
    EXPECT_EQ(state(), fv::actor_greet_finish);
    EXPECT_EQ(blend_counter(), 1);
    // x and z are shifted down by 5 and y is kept as drawn: draws of 7, 12 and 3 would give (2,
    // 12, -2).
    const float ox = static_cast<float>(rx - 5), oy = static_cast<float>(ry), oz = static_cast<float>(rz - 5);
    EXPECT_EQ(f(game::field::actor_var::field_camera_offset), ox);
    EXPECT_EQ(f(game::field::actor_var::field_camera_offset + 4), oy);
    EXPECT_EQ(f(game::field::actor_var::field_camera_offset + 8), oz);

    // Finish: needs the pose blended, the ease settled and the animation's end in one frame.
    eases.clear();
    installed.clear();
    // The pose has already left the blend counter at 1, so it is cleared to make the final check
    // prove that the finish sets it too.
    mem().u16(kSlot + 0x78, 0);
    blending = {1};
    // Frame 1 eases while the pose blends. On frame 2 the animation ends but the camera has not
    // settled; on frames 3 and 4 the camera has settled but the animation runs; on frame 5 both
    // hold and the encounter starts. A state that remembered the earlier end would leave on frame
    // 3.
    ease_answers = {0, 0, 1, 1, 1};
    steps = {1, 0, 0, 1};  // the finish's frames 2-5, after the blend
    frames_in(fv::actor_greet_finish, 6);
    EXPECT_EQ(eases.size(), 5u);
    EXPECT_EQ(eases[0].eye_fraction, 0.6f);
    EXPECT_EQ(eases[0].look_fraction, 0.7f);
    EXPECT_EQ(eases[0].fov_fraction, 0.6f);
    // The eye stands 5 above the actor and 22 ahead of it, which at heading 0 lies wholly on z,
    // with the random offset from the pose added on all three axes.
    EXPECT_EQ(eases[0].eye, (std::array<float, 3>{30.0f + ox, 40.0f + 5.0f + oy, 50.0f + 22.0f + oz}));
    EXPECT_EQ(eases[0].look, (std::array<float, 3>{106.0f, 206.0f, 306.0f}));
    EXPECT_EQ(blends->calls()[0].a[2], 0x1D1Eu);
    EXPECT_EQ(blends->calls()[0].stack[1], 20u);
    // One request on each of frames 2 to 5; the blending frame makes none.
    EXPECT_EQ(ensures->count(), 4u);
    EXPECT_EQ(installed, (std::vector<uint32_t>{fv::actor_encounter_start}));
    EXPECT_EQ(blend_counter(), 1);
}

TEST_F(GreetTest, TheHopFinishRowReadsItsOwnFractions) {
    frames_in(fv::actor_hop_finish, 1);
    ASSERT_EQ(eases.size(), 1u);
    // The eye and the field of view share the first fraction, 0.8, and the look-at has its own,
    // 0.9.
    EXPECT_EQ(eases[0].eye_fraction, 0.8f);
    EXPECT_EQ(eases[0].look_fraction, 0.9f);
    EXPECT_EQ(eases[0].fov_fraction, 0.8f);
}

TEST_F(GreetTest, TheAboutFaceTurnsSixteenStepsOf256OnItsSideUnlessItFacesThePlayerAlready) {
    // One about-face: the answers of the two services, then the heading and the number of camera
    // requests expected at the end.
    struct Case {
        uint32_t side, facing;
        uint16_t end_heading;
        uint32_t requests;
    };
    // Sixteen steps of 256 make 4096, half a turn. Side 0 adds them, 100 + 4096 = 4196; side 1
    // subtracts them, and 100 - 4096 wraps to 61540 in the unsigned halfword. An actor that
    // already faces the player keeps heading 100.
    for (const Case& c : {Case{0, 0, 4196, 16}, Case{1, 0, static_cast<uint16_t>(100 - 4096), 16}, Case{0, 1, 100, 1}}) {
        SCOPED_TRACE(c.side * 10 + c.facing);
        // The case before has turned the actor, so its heading is put back to 100.
        place_actor(30.0f, 40.0f, 50.0f, 100);
        installed.clear();
        service(fv::player_near_object).returns({1});
        service(fv::player_on_turn_side).returns({c.side});
        service(fv::object_faces_player).returns({c.facing});
        frames_in(fv::actor_about_face_wait, 1);
        // The wait state settles the turn in advance: the side goes to +0x90 and the steps left to
        // +0x92, 0 when no turn is needed.
        EXPECT_EQ(mem().u8(kActor + 0x90), c.side);
        EXPECT_EQ(mem().u8(kActor + 0x92), c.facing ? 0 : 16);
        auto& camera = fake_camera_move_request({0});
        // The bound of 30 frames makes a state that never leaves fail the checks instead of
        // hanging the test.
        for (int n = 0; n < 30 && state() != fv::actor_greet_pose; ++n) frame();
        // The camera is asked on each turning frame, and its answer of 0 does not cut the turn
        // short: 16 requests for 16 steps, and a single one when there is nothing to turn.
        EXPECT_EQ(camera.calls.size(), c.requests);
        EXPECT_EQ(mem().u16(kActorState + 0x12), c.end_heading);
        EXPECT_EQ(camera.calls[0].mode, 2);
        EXPECT_EQ(camera.calls[0].eye[1], 22.0f);
        EXPECT_EQ(installed.back(), fv::actor_greet_pose);
    }
}

TEST_F(GreetTest, ARefusedMoveKeepsTheAboutFaceWaitingAfterItsTurn) {
    service(fv::player_near_object).returns({1});
    frames_in(fv::actor_about_face_wait, 1);
    // An answer of 2 is a refusal. Twenty frames outlast the sixteen steps, so the last ones show
    // the state waiting with the step count held at 0 and not running below it.
    auto& camera = fake_camera_move_request({2});
    for (int n = 0; n < 20; ++n) frame();
    EXPECT_EQ(state(), fv::actor_about_face_turn);
    EXPECT_EQ(mem().u8(kActor + 0x92), 0);
    camera.answers = {0};
    frame();
    EXPECT_EQ(state(), fv::actor_greet_pose);
}

TEST_F(GreetTest, TheHopStartsAfterTheTimedMoveAndStopsOnAnimationFrame51) {
    place_actor(30.0f, 40.0f, 50.0f, 1000);
    // Refused, then moving, then over: the hop begins on the third request.
    auto& camera = fake_camera_move_request({2, 1, 0});
    frames_in(fv::actor_hop_start, 5);
    ASSERT_EQ(camera.calls.size(), 3u);
    EXPECT_EQ(camera.calls[0].fov_step, 3.0f);
    EXPECT_EQ(camera.calls[0].fov, 50.0f);
    EXPECT_EQ(camera.calls[0].eye[1], 24.0f);
    const uint32_t velocity[3] = {mem().u32(kActor + 0x40), mem().u32(kActor + 0x44), mem().u32(kActor + 0x48)};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(velocity[i], kHopVelocity[i]) << i;
    EXPECT_EQ(mem().u8(kActor + 0x3E), 2);
    EXPECT_EQ(service(fv::object_make_solid).count(), 1u);
    EXPECT_EQ(state(), fv::actor_hop_fall);

    camera.calls.clear();
    // Frame 50 must leave the velocity alone and frame 51 must clear its x and z, which fixes the
    // boundary from both sides.
    mem().u16(kActor + 0x70, 50);
    frame();
    EXPECT_EQ(mem().u32(kActor + 0x40), kHopVelocity[0]);
    mem().u16(kActor + 0x70, 51);
    frame();
    EXPECT_EQ(f(kActor + 0x40), 0.0f);
    EXPECT_EQ(f(kActor + 0x48), 0.0f);
    EXPECT_EQ(sounds->count(), 1u);
    EXPECT_EQ(camera.calls.size(), 2u) << "the camera follows the player every frame";
    EXPECT_EQ(camera.calls[1].mode, 1);
    EXPECT_EQ(camera.calls[1].eye_speed, 10.0f);
    // With the animation's end reported, the fall hands over to the finish.
    steps = {1};
    mem().u16(kActor + 0x70, 52);
    frame();
    EXPECT_EQ(state(), fv::actor_hop_finish);
    EXPECT_EQ(blend_counter(), 1);
}

// Adds to the greeting set-up what the dropping states read: three words of which the first, 0xD0,
// is expected at the landing, a radius of 35, and a camera look-at of (1, 2, 3) that the landing
// must pass on unchanged.
class DropTest : public GreetTest {
protected:
    void SetUp() override {
        GreetTest::SetUp();
        mem().words(0x80216EDC, {0xD0, 0xD4, 0xD8});
        mem().u8(kActor + 0xAE, 35);
        set_look(1.0f, 2.0f, 3.0f);
    }
};

TEST_F(DropTest, TheDropperFacesThePlayerBy64UntilThePlayerIsBelowItThenShowsItselfAndTalks) {
    // The dropper starts hidden: 0 in this byte of its part hides it, and the wait must set it to
    // 1.
    mem().u8(kActorPart + 0x22, 0);
    service(fv::player_below_object_near).returns({0, 0, 1});
    // The ground level kept at +0x94 is the actor's y less this height plus 3: 40 - 499 + 3 =
    // -456.
    service(fv::object_height_above_ground).returns({499});
    // Over 150 the parts vector is applied as the talk begins; the lower case is applied by the
    // camera state, as a later test shows.
    service(fv::object_height_over_150).returns({1});
    submode(1);
    frames_in(fv::actor_drop_wait, 2);
    EXPECT_EQ(faces->count(), 2u) << "also while the sub-mode is not 0";
    EXPECT_EQ(faces->calls()[0].a[1], 64u);
    submode(0);
    frames_in(fv::actor_drop_wait, 5);
    EXPECT_EQ(state(), fv::actor_drop_camera);
    EXPECT_EQ(mem().u8(kActorPart + 0x22), 1);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(kActor + 0x92)), 499);
    EXPECT_EQ(f(kActor + 0x94), 40.0f - 499.0f + 3.0f) << "496 below the actor when no ground is found";
    EXPECT_EQ(service(fv::field_parts_vector_apply).count(), 1u);
    // Two frames in sub-mode 1 and three in sub-mode 0, the third being the one that begins the
    // talk.
    EXPECT_EQ(animate->count(), 5u);
}

// Landing needs the ground level above the actor's y: level with it the fall goes on.
TEST_F(DropTest, LevelWithTheGroundTheDropFallsOnAndLandsOnlyOnceBelowIt) {
    mem().f32(kActor + 0x94, 10.0f);
    fake_camera_move_request({0});
    // The faked movement puts the actor at 10.0, level with the ground, then at 9.5. It takes one
    // height per call, so the list must hold as many as there are falling frames.
    std::deque<float> ys{10.0f, 9.5f};
    service(fv::object_fall_speed_step).does([&](uint8_t*, vuderu_context*) {
        mem().f32(kActorState + 8, ys.front());
        ys.pop_front();
    });
    frames_in(fv::actor_drop_fall, 1);
    EXPECT_EQ(state(), fv::actor_drop_fall);
    EXPECT_EQ(service(fv::object_make_solid).count(), 0u);
    frames_in(fv::actor_drop_fall, 1);
    EXPECT_EQ(state(), fv::actor_drop_land);
    // The actor is put back from 9.5 to the ground level itself, so it does not stay sunk.
    EXPECT_EQ(f(kActorState + 8), 10.0f);
    EXPECT_EQ(service(fv::object_make_solid).count(), 1u);
}

TEST_F(DropTest, TheDropFallsLandsOnceAndEndsWhenTheMoveAndTheAnimationEndTogether) {
    mem().f32(kActor + 0x94, 10.0f);
    service(fv::object_height_over_150).returns({0});
    auto& camera = fake_camera_move_request({1, 0});
    frames_in(fv::actor_drop_camera, 4);
    ASSERT_EQ(camera.calls.size(), 2u);
    EXPECT_EQ(camera.calls[0].look_speed, 4294967296.0f);
    EXPECT_EQ(camera.calls[0].look[0], 101.0f);
    EXPECT_EQ(camera.calls[0].look[1], 45.0f);
    EXPECT_EQ(camera.calls[0].eye[1], 22.0f);
    EXPECT_EQ(service(fv::field_parts_vector_apply).count(), 1u) << "150 or less: after the move";
    // The vertical speed is cleared before the fall, so the drop starts from rest.
    EXPECT_EQ(f(kActor + 0x44), 0.0f);
    EXPECT_EQ(state(), fv::actor_drop_fall);

    // The movement lowers y; the frame it first lies below 10 it lands at 10.
    camera.answers = {0};
    float y = 40.0f;
    // The heights run 29, 18, 7. The third is the first below 10, so there are three movement
    // steps and then the snap back to 10.
    service(fv::object_fall_speed_step).does([&](uint8_t*, vuderu_context*) { mem().f32(kActorState + 8, y -= 11.0f); });
    installed.clear();
    camera.calls.clear();
    // The calls have been counted since the start of the test, so the number so far is kept and
    // used as the index of the first falling frame.
    const size_t faced = faces->count();
    frames_in(fv::actor_drop_fall, 10);
    ASSERT_FALSE(camera.calls.empty());
    EXPECT_EQ(camera.calls[0].site, 0x80218BB0u);
    EXPECT_EQ(camera.calls[0].number, 2408u);
    EXPECT_EQ(camera.calls[0].mode, 1);
    EXPECT_EQ(camera.calls[0].fov, 35.0f);
    ASSERT_EQ(faces->count(), faced + 3) << "faces the player every falling frame";
    EXPECT_EQ(faces->calls()[faced].a[1], 256u) << "by 256";
    EXPECT_EQ(service(fv::object_fall_speed_step).count(), 3u);
    EXPECT_EQ(f(kActorState + 8), 10.0f);
    EXPECT_EQ(sounds->count(), 1u);
    EXPECT_EQ(service(fv::object_make_solid).count(), 1u);
    EXPECT_EQ(mem().u32(kActor + 0x2C) & 0x20, 0x20u);
    ASSERT_EQ(service(game::vram::set_parts_vector_18).count(), 1u);
    // The first of the three words written in this fixture's set-up.
    EXPECT_EQ(service(game::vram::set_parts_vector_18).calls()[0].a[1], 0xD0u);
    EXPECT_EQ(installed, (std::vector<uint32_t>{fv::actor_drop_land}));

    camera.calls.clear();
    // The camera move is over from the start, so the animation's end on the second step is what
    // releases the landing.
    steps = {0, 1};
    frames_in(fv::actor_drop_land, 4);
    const auto& look = camera.calls[0].look;
    EXPECT_EQ((std::array<float, 3>{look[0], look[1], look[2]}), (std::array<float, 3>{1.0f, 2.0f, 3.0f}))
        << "the camera's own look-at";
    EXPECT_EQ(state(), fv::actor_drop_finish);

    // After the idle blend: a mode-2 move every frame; the end needs the move
    // over and the animation's end in one frame.
    camera.calls.clear();
    // Frame 1 blends and asks nothing of the camera. On frame 2 the animation ends while the
    // camera moves, on frame 3 the move is over but the animation runs, and on frame 4 both hold.
    // That gives three requests in four frames.
    camera.answers = {1, 0, 0};
    blending = {1};
    steps = {1, 0, 1};
    installed.clear();
    mem().words(0x80216EE8, {0x1680B11, 0x1680B22, 0x1680B33});
    // Earlier states have made blend calls too; this count is the index of the first one made by
    // the finish.
    const std::size_t blended = blends->count();
    frames_in(fv::actor_drop_finish, 6);
    ASSERT_GT(blends->count(), blended);
    const gametest::FakeCall& idle = blends->calls()[blended];
    EXPECT_EQ((std::array<uint32_t, 4>{idle.a[2], idle.a[3], idle.stack[0], idle.stack[1]}),
              (std::array<uint32_t, 4>{0x1680B11, 0x1680B22, 0x1680B33, 10}))
        << "the idle template's three words by value, over 10 frames";
    EXPECT_EQ(camera.calls.size(), 3u);
    EXPECT_EQ(camera.calls[0].mode, 2);
    EXPECT_EQ(camera.calls[0].eye_speed, 1.0f);
    EXPECT_EQ(camera.calls[0].look[0], 106.0f);
    EXPECT_EQ(ensures->count(), 3u);
    EXPECT_EQ(installed, (std::vector<uint32_t>{fv::actor_encounter_start}));
}

}  // namespace greeting_dropping_test
