// The model scene: its shots and caption by phase, confirm to the last shot and
// the video-mode request, the model's turn, and the kind-80 actor's steps and
// jump that drive the phase.
#include <bit>

#include "game/kernel/frame_loop.h"
#include "tests/game/screen_module/screens_b_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// The phase byte ties the two halves together: the actor's steps store 1 and 2 in it, the scene
// stores 3 and 4. kLastFrames is a halfword that ends right below that byte, so each address needs
// its own access width.
constexpr uint32_t kPhase = 0x801CFE02, kCaption = 0x801CFE03, kLastFrames = 0x801CFE00, kSpeed = 0x801CFE04;
constexpr uint32_t kVideoRequest = game::frame::kResolutionRequest;

class ModelScene : public ScreensBTest {
protected:
    // The camera fake answers 1, a move still running, until a test swaps the answers. All fakes
    // and floats must be in place before start(), which already creates, places and animates the
    // part.
    ModelScene() : cameras_(fake_camera_move_request({1})) {
        fake(game::vram::part_create).does([this](uint8_t*, vuderu_context* c) {
            // The part is linked to the object as well as returned in r2, the MIPS result
            // register, so code that reads either finds the same part(0).
            mem().u32(object_ + game::kernel::obj::first_part, part(0));
            have_parts(1);
            c->r2 = part(0);
        });
        places_part_ = &fake(game::vram::place_part_from_spawn_record);
        animation_ = &fake(game::vram::set_part_animation);
        priority_ = &fake(game::vram::part_set_priority);
        // Three different values tell the shots apart by look[2]: -11 is the last shot, -22 the
        // phase 2 shot and -33 the far shot.
        mem().f32(0x801CFCDC, -11.0f).f32(0x801CFCE0, -22.0f).f32(0x801CFCE4, -33.0f);
        start(scr::vram::model_scene_start);
    }
    uint8_t phase() { return mem().u8(kPhase); }
    uint16_t angle() { return mem().u16(state(0) + 0x12); }

    CameraRequests& cameras_;
    Fake *places_part_ = nullptr, *animation_ = nullptr, *priority_ = nullptr;
};

TEST_F(ModelScene, TheModelIsPlacedAnimatedAndScaledAndPhaseZeroWaits) {
    EXPECT_EQ(places_part_->calls().at(0).a[0], object_);
    EXPECT_EQ(animation_->calls().at(0).a[2], 232u);
    EXPECT_EQ(priority_->calls().at(0).a[0], part(0));
    EXPECT_EQ(priority_->calls().at(0).a[1], 0x80000C00u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(std::bit_cast<float>(mem().u32(state(0) + 0x18 + 4 * i)), 1.0f);
    EXPECT_EQ(state_of(object_), scr::vram::model_scene_run);
    for (int n = 0; n < 5; ++n) step();
    EXPECT_TRUE(cameras_.calls.empty());
    EXPECT_TRUE(prints_->empty());
    EXPECT_EQ(angle(), 0u);
}

TEST_F(ModelScene, EachPhaseRunsItsShotAndTheCaptionLeadsToTheLastShot) {
    // The actor does not run in this test, so phases 1 and 2 are written by hand where its steps
    // would store them.
    mem().u8(kPhase, 1);
    step();
    ASSERT_EQ(cameras_.calls.size(), 1u);
    EXPECT_EQ(cameras_.calls[0].mode, 1u);
    EXPECT_EQ(cameras_.calls[0].eye[1], 120.0f);
    EXPECT_EQ(cameras_.calls[0].look[2], -200.0f);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(angle(), 0u);  // no turn before phase 3

    mem().u8(kPhase, 2);
    step();  // the move still runs (1)
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(cameras_.calls.back().look_speed, 4294967296.0f);  // 2^32 keeps it
    EXPECT_EQ(cameras_.calls.back().look[2], -22.0f);
    // An answer of 0 reports the move as finished, which lets phase 2 end.
    cameras_.answers = {0};
    const std::size_t before = cameras_.calls.size();
    step();  // finished: phase 3, and the caption and far shot in the same frame
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(cameras_.calls.size(), before + 2);
    EXPECT_EQ(cameras_.calls.back().look[2], -33.0f);
    EXPECT_EQ(mem().u8(kCaption), 1u);
    EXPECT_EQ(prints_->back().w, (std::vector<uint32_t>{15, 2000, 180, 0x801CFC4C, 1, 4, 1, 0, 0, 0, 0, 0, 0}));
    // Each frame from phase 3 on adds 0x20, and a full turn is 0x2000, so 0x2000 / 0x20 = 256
    // frames bring the angle back to 0.
    EXPECT_EQ(angle(), 0x20u);
    // The caption count is 1 here, so 254 more frames fill the byte to 255 with the phase still 3.
    // The frame that finds it full moves to phase 4 instead of wrapping the count.
    for (int n = 0; n < 254; ++n) step();
    EXPECT_EQ(mem().u8(kCaption), 255u);
    EXPECT_EQ(phase(), 3u);
    step();
    EXPECT_EQ(phase(), 4u);
    EXPECT_EQ(prints_->back()[4], 255u);
    EXPECT_EQ(angle(), 0u);  // 256 frames of turning: a full turn
    // The step that entered phase 4 did not count a frame, so these 151 steps see counts 0 to 150,
    // none over the limit, and the next one sees 151.
    for (int n = 0; n < 151; ++n) step();
    EXPECT_EQ(mem().u16(kVideoRequest), 0u);
    step();  // the 152nd frame of phase 4: over 150 before the increment
    EXPECT_EQ(mem().u16(kVideoRequest), 1u);
}

TEST_F(ModelScene, ConfirmGoesToTheLastShotAndThenAsksForTheVideoModeChange) {
    // Starts 0x10 short of a turn: 0x1FF0 + 0x20 = 0x2010, which must come out as 0x10.
    mem().u16(state(0) + 0x12, 0x1FF0);
    press(0x2000);
    step();
    press(0);
    EXPECT_EQ(phase(), 4u);
    ASSERT_EQ(cameras_.calls.size(), 2u);  // the last shot, then the far shot
    EXPECT_EQ(cameras_.calls[0].mode, 2u);
    EXPECT_EQ(cameras_.calls[0].eye_speed, 0.0f);
    EXPECT_EQ(cameras_.calls[0].look[1], 160.0f);
    EXPECT_EQ(cameras_.calls[0].look[2], -11.0f);
    // Confirm skips the count-up: the caption's fifth word is 255 on its very first print.
    EXPECT_EQ(prints_->at(0).w, (std::vector<uint32_t>{15, 2000, 180, 0x801CFB80, 255, 4, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(mem().u16(kLastFrames), 1u);
    EXPECT_EQ(angle(), 0x10u);  // wraps at a turn
    EXPECT_EQ(mem().u16(kVideoRequest), 0u);
    // A frame without a button sends just the far shot and raises the frame count to 2. The press
    // after it makes the request before either is touched, which leaves three camera calls and a
    // count of 2.
    step();
    EXPECT_EQ(mem().u16(kVideoRequest), 0u);
    press(0x8000);
    step();
    EXPECT_EQ(mem().u16(kVideoRequest), 1u);
    EXPECT_EQ(cameras_.calls.size(), 3u);  // nothing more in that frame
    EXPECT_EQ(mem().u16(kLastFrames), 2u);
}

class SceneActor : public ScreensBTest {
protected:
    static constexpr uint32_t kHeader = 0x80360000;
    SceneActor() {
        animate_ = &fake(game::vram::model_animate).returns({0});
        poses_ = &fake(game::vram::set_parts_vector_18);
        mem().u32(object_ + 0x5C, kHeader).u32(object_ + game::kernel::obj::first_part, part(0));
        // Nine poses of three words each. With 0x100 + i in word i, the first word of a pose
        // reveals its address: 0x801CE6AC is 0x24 bytes in, so word 9, so 0x109.
        for (uint32_t i = 0; i < 27; ++i) mem().u32(0x801CE688 + 4 * i, 0x100 + i);  // to 0x801CE6F3
        // A double takes two words, the high one first in big-endian order.
        mem().u32(0x801CFCE8, 0x3FC33333).u32(0x801CFCEC, 0x33333333);  // 0.15
    }
    uint8_t phase() { return mem().u8(kPhase); }
    Fake *animate_ = nullptr, *poses_ = nullptr;
};

TEST_F(SceneActor, TheActorIsMadeAndStartsItsFirstPose) {
    Fake& actor = fake(game::vram::create_kind_actor_default);
    run(scr::vram::scene_actor_create, object_);
    ASSERT_EQ(actor.count(), 1u);
    EXPECT_EQ(actor.calls()[0].a[1], 80u);
    EXPECT_EQ(actor.calls()[0].a[2], 2u);
    EXPECT_EQ(actor.calls()[0].a[3], 3u);
    // The first four arguments travel in registers, so the fifth, the actor's start function, is
    // found on the stack.
    EXPECT_EQ(actor.calls()[0].stack[0], scr::vram::scene_actor_start);
    start(scr::vram::scene_actor_start);
    EXPECT_EQ(mem().u16(kHeader + 0x78), 1u);
    ASSERT_EQ(poses_->count(), 1u);
    EXPECT_EQ(poses_->calls()[0].a[1], 0x100u);
    EXPECT_EQ(poses_->calls()[0].a[3], 0x102u);
    EXPECT_EQ(animate_->calls()[0].a[1], kHeader);
    EXPECT_EQ(state_of(object_), scr::vram::scene_actor_step_1);
}

TEST_F(SceneActor, EachStepMovesOnWhenItsAnimationReportsAndEndsFromPhaseThree) {
    struct Case {
        uint32_t state;
        uint8_t phase;
        uint32_t result;
        uint32_t after;
        uint32_t pose;  // 0: none set
        uint8_t phase_after;
    };
    const uint32_t end = game::vram::release_kind_actor;
    // A nonzero low half of the result moves a step on, whether it is 1 or 2. Step 3 then stores
    // phase 1 and step 6 phase 2. In phase 3 a step that installs no successor ends the actor, so
    // step 4 lives on with result 1 but step 6 does not.
    const Case cases[] = {
        {scr::vram::scene_actor_step_1, 0, 0, scr::vram::scene_actor_step_1, 0, 0},
        {scr::vram::scene_actor_step_1, 0, 0x10000, scr::vram::scene_actor_step_1, 0, 0},  // the low 16 bits
        {scr::vram::scene_actor_step_1, 0, 1, scr::vram::scene_actor_step_2, 0x801CE6AC, 0},
        {scr::vram::scene_actor_step_2, 0, 1, scr::vram::scene_actor_rise, 0x801CE6B8, 0},
        {scr::vram::scene_actor_step_3, 0, 2, scr::vram::scene_actor_step_4, 0x801CE6D0, 1},
        {scr::vram::scene_actor_step_4, 1, 2, scr::vram::scene_actor_step_5, 0x801CE6DC, 1},
        {scr::vram::scene_actor_step_5, 1, 2, scr::vram::scene_actor_step_6, 0x801CE6E8, 1},
        {scr::vram::scene_actor_step_6, 1, 2, scr::vram::scene_actor_step_6, 0x801CE694, 2},
        {scr::vram::scene_actor_step_4, 3, 0, end, 0, 3},
        {scr::vram::scene_actor_step_4, 3, 1, scr::vram::scene_actor_step_5, 0x801CE6DC, 3},  // moved on instead
        {scr::vram::scene_actor_step_6, 3, 1, end, 0x801CE694, 2},                           // installs none: ends
    };
    for (const Case& c : cases) {
        mem().u8(kPhase, c.phase);
        run(game::vram::object_set_state, object_, c.state);
        animate_->returns({c.result});
        // The fake keeps its calls across the cases, so only the growth from here on belongs to
        // this one.
        const std::size_t poses = poses_->count();
        step();
        EXPECT_EQ(state_of(object_), c.after) << c.state << " " << int(c.phase) << " " << c.result;
        EXPECT_EQ(poses_->count(), poses + (c.pose != 0 ? 1 : 0)) << c.state;
        if (c.pose != 0) {
            EXPECT_EQ(poses_->calls().back().a[1], 0x100 + (c.pose - 0x801CE688) / 4) << c.state;
        }
        EXPECT_EQ(phase(), c.phase_after) << c.state;
    }
}

// Against the jump compiled for MIPS (screens_b_oracle.c): from y 10.0 at speed
// 3.0 with a fall of 0.15 (a double) the speed is spent in frame 20.
TEST_F(SceneActor, TheJumpRisesUntilItsSpeedIsSpentAsOnMips) {
    mem().f32(state(0) + 0x08, 10.0f);
    // Step 2 has to see one animation report before it installs the rise and loads the speed.
    run(game::vram::object_set_state, object_, scr::vram::scene_actor_step_2);
    animate_->returns({1});
    step();
    EXPECT_EQ(std::bit_cast<float>(mem().u32(kSpeed)), 3.0f);
    // With no more reports from the animation, the rise can end only through its speed.
    animate_->returns({0});
    EXPECT_EQ(steps_until(scr::vram::scene_actor_step_3, 100), 20u);
    // The height moves before the fall is taken off the speed: 20 frames add 3.0 + 2.85 + ... +
    // 0.15 = 31.5, giving 41.5 less a little rounding. The other order would stop near 38.5. The
    // speed ends just below zero, about -3.5e-7, and comparing raw bits pins that rounding too.
    EXPECT_EQ(mem().u32(state(0) + 0x08), 0x4225FFFEu);
    EXPECT_EQ(mem().u32(kSpeed), 0xB4BCCCCDu);
    EXPECT_EQ(poses_->calls().back().a[1], 0x100u + (0x801CE6C4 - 0x801CE688) / 4);
}

}  // namespace

namespace {

using namespace gametest;  // NOLINT

// The model part the pool could not make and an actor without its model header:
// reported once each, the scene's phases and the actor's state unchanged by them.
class ModelSceneWithoutParts : public ScreensBTest {};

TEST_F(ModelSceneWithoutParts, TheSceneRunsWithoutItsModelAndTheActorWaitsForItsHeader) {
    fake(game::vram::part_create).returns({0});
    for (uint32_t v : {game::vram::place_part_from_spawn_record, game::vram::set_part_animation,
                       game::vram::part_set_priority, game::vram::camera_move_request})
        fake(v);
    have_parts(0);
    start(scr::vram::model_scene_start);
    EXPECT_EQ(state_of(object_), scr::vram::model_scene_run);
    // The caption still counts in phase 3, so the scene's progress does not hang on having a part
    // to turn.
    mem().u8(kPhase, 3);
    step();
    EXPECT_EQ(mem().u8(kCaption), 1u);
    Fake& animate = fake(game::vram::model_animate);
    run(game::vram::object_set_state, object_, scr::vram::scene_actor_step_1);
    // object + 0x5C holds the model header's address, which the animation call takes as an
    // argument. With 0 there the step must neither animate nor advance.
    mem().u32(object_ + 0x5C, 0);
    step();
    EXPECT_EQ(animate.count(), 0u);
    EXPECT_EQ(state_of(object_), scr::vram::scene_actor_step_1);
}

}  // namespace
