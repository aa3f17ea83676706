// Through the player's main state with the real stand, gait, fall and ledge
// handlers: A at rest jumps (the climb-onto test refusing), the fall loop rises
// past a ledge of type 8 and catches it, the player is pulled to the wall,
// shimmies toward side 1 for two steps, stops, climbs up and hands over to the
// climb-onto action (the turn classes come from the stick by the main state's
// rule); and a walk that runs and stops again. The collision code's motion is
// played by the test, blends finish after their frame count and then play their
// reference; the handlers of the other actions are recording fakes.
#include "tests/game/field_player/handler_fixture.h"

namespace player_ledge_sequence_test {

using gametest::HandlerTest;
namespace fp = game::field_player;
namespace fc = game::field_control;

class LedgeSequence : public HandlerTest {
protected:
    LedgeSequence() {
        for (uint32_t h : {fp::handler::player_climb_onto_handler, fp::handler::player_crawl_handler,
                           fp::handler::player_slide_handler, fp::handler::player_halt_handler,
                           fp::handler::player_turnabout_handler, fp::handler::player_pose_sequence_handler})
            others[h] = &fake(h);
        // The eased approach is the field services' own.
        for (auto part : game::code_file_rows(fp::kFile))
            for (const auto& row : part)
                if (row.vram == fp::vram::player_approach_point)
                    vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        put_f64(mem(), kArrivalDistance, 0.5);
        fake(fp::service::player_action_wind_down).returns({1});
        fake(fp::service::player_busy_bit_count);
        fake(fp::service::player_push_surface_step);
        add_ledge(8);
        place_player(0.0f, 0.5f, 16.0f, 0);
        set_anim(0x1680041);
        mem().u16(fp::at::view_heading, 0x800).u16(fp::at::field_sub_mode, 2);
    }
    // One frame of the main state with this frame's pad.
    void main_frame(int16_t sx, int16_t sy, uint16_t pressed = 0, uint16_t step = 0) {
        set_pad(sx, sy, pressed, pressed);
        if (step) steps.push_back(step);
        run(fp::vram::player_main_state, kPlayer, kPartTable);
    }
    static constexpr uint32_t kArrivalDistance = 0x802187A8;  // f64 of the eased approach
    std::map<uint32_t, gametest::Fake*> others;
};

TEST_F(LedgeSequence, TheMainStateJumpsOntoALedgeHangsShimmiesAndClimbs) {
    main_frame(0, 0, 0x8000);
    EXPECT_EQ(others[fp::handler::player_climb_onto_handler]->count(), 1u) << "A at rest asks the climb-onto first";
    EXPECT_EQ(anim(), 0x168004Fu);
    main_frame(0, 0);
    EXPECT_EQ(anim(), 0x168004Fu);
    main_frame(0, 0, 0, 1);
    EXPECT_EQ(anim(), 0x1680050u);
    EXPECT_EQ(play_flags(), fp::model::kTimeHeld);

    // Rising (y 3.5, 6.0, 8.0, 9.5): the ledge top at 30 lies between y + 16 and y + 22.
    float vy = 3.0f;
    int frames = 0;
    while (anim() == 0x1680050u && frames < 12) {
        const gametest::FieldPoint p = position();
        place_player(p[0], p[1] + vy, p[2], static_cast<int16_t>(heading()));
        mem().f32(kPlayer + 0x44, vy);
        vy -= 0.5f;
        main_frame(0, 0);
        ++frames;
    }
    ASSERT_EQ(anim(), 0x168000Du) << "caught after " << frames << " frames";
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(position()[1], static_cast<float>(30.0 - kFallHangDepth));
    EXPECT_EQ(flags() & 0x0006, 0x0006);
    EXPECT_EQ(mem().u8(fc::kFieldCameraMode), 9);

    // Pulled toward the hang point 2 units out from the wall at z 20.
    const std::size_t pulls = approach->count();
    for (int i = 0; i < 6; ++i) main_frame(-80, 0);
    EXPECT_EQ(approach->count(), pulls) << "the field services' own approach";
    EXPECT_EQ(anim(), 0x168000Du) << "the stick is not read during the pull";
    EXPECT_NEAR(position()[2], 18.0f, 2.0f * std::pow(0.75f, 6) + 1e-5f);

    // Stick toward side 1: a shimmy of two steps, then the stick released stops it.
    main_frame(-80, 0, 0, 1);
    EXPECT_EQ(anim(), 0x168000Eu);
    EXPECT_EQ(play_flags(), 0x10);
    EXPECT_EQ(mem().u8(fc::kCameraSide), 1);
    main_frame(-80, 0, 0, 1);
    EXPECT_EQ(anim(), 0x168000Fu);
    main_frame(-80, 0, 0, 1);
    EXPECT_EQ(anim(), 0x168000Fu);
    EXPECT_EQ(frame_field(), 0);
    main_frame(0, 0, 0, 1);
    EXPECT_EQ(anim(), 0x1680010u);
    EXPECT_EQ(mem().u8(fc::kCameraSide), 0);

    // Stick toward the wall: the climb, then the climb-onto action.
    main_frame(0, 80, 0, 1);
    EXPECT_EQ(anim(), 0x1680011u);
    EXPECT_EQ(rate(), 0.5f);
    main_frame(0, 80, 0, 1);
    EXPECT_EQ(anim(), 0x1680026u);
    EXPECT_EQ(mask(), 12u);
    const std::size_t climbs = others[fp::handler::player_climb_onto_handler]->count();
    main_frame(0, 0);
    EXPECT_EQ(others[fp::handler::player_climb_onto_handler]->count(), climbs + 1);
}

// The stored references as the blends play them: the stop to standing, the walk,
// the medium gait.
class WalkRunStop : public LedgeSequence {
protected:
    WalkRunStop() {
        boxes.resize(1);
        place_player(0.0f, 0.5f, 0.0f, 0);
        plant_reference(fp::ref::stand, 0x1680041);
        plant_reference(fp::ref::start, 0x168003E);
        plant_reference(fp::ref::medium, 0x168003F);
        blends->does([this](uint8_t* rdram, vuderu_context* c) {
            const uint32_t id = static_cast<uint32_t>(c->r6), frames = game::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x14);
            blend_frames = id == blend_id ? blend_frames + 1 : 1;
            blend_id = id;
            c->r2 = 0;
            if (blend_frames < frames) return;
            mem().u32(kHeader + fp::model::anim_id, id).u16(kHeader + fp::model::anim_frame, 0);
            blend_frames = 0;
            blend_id = 0;
            c->r2 = 1;
        });
    }
    // A frame of the main state, then the collision code moving the player by its motion.
    void walk_frame(int16_t sy) {
        main_frame(0, sy);
        const gametest::FieldPoint p = position(), m = motion();
        place_player(p[0] + m[0], p[1], p[2] + m[2], static_cast<int16_t>(heading()));
    }
    uint32_t blend_id = 0, blend_frames = 0;
};

TEST_F(WalkRunStop, TheStickWalksRunsAndStopsThePlayerAtTheGaitsSpeeds) {
    // Full stick straight ahead: the start of movement blends into the walk for 8
    // frames at (16 - 1) / 40 a frame.
    for (int i = 0; i < 8; ++i) walk_frame(80);
    EXPECT_EQ(position()[2], 3.0f);
    EXPECT_EQ(anim(), 0x168003Eu) << "the blend has finished";
    // The fast gait: one frame to start the run, then the speed eases toward 2.5.
    walk_frame(80);
    EXPECT_EQ(anim(), 0x1680040u);
    EXPECT_EQ(motion()[2], 0.5078125f) << "0.375 + (2.5 - 0.375) / 16";
    for (int i = 0; i < 120; ++i) walk_frame(80);
    EXPECT_EQ(anim(), 0x1680040u);
    EXPECT_NEAR(motion()[2], 2.5f, 1e-3f);
    EXPECT_EQ(position()[0], 0.0f);
    const float running = position()[2];

    // Stick released: the stop blends down through the medium and slow gaits to
    // standing, the motion divided by each stop's divisor every frame.
    const float run_speed = motion()[2];
    walk_frame(0);
    EXPECT_EQ(motion()[2], static_cast<float>(run_speed / kStopDivisorFast)) << "0x1680040 stops by D3";
    for (int i = 0; i < 4; ++i) walk_frame(0);
    EXPECT_EQ(anim(), 0x168003Fu);
    for (int i = 0; i < 5; ++i) walk_frame(0);
    EXPECT_EQ(anim(), 0x168003Eu);
    for (int i = 0; i < 5; ++i) walk_frame(0);
    EXPECT_EQ(anim(), 0x1680041u);
    walk_frame(0);
    EXPECT_EQ(motion()[2], 0.0f);
    EXPECT_EQ(mem().u16(fp::var::idle_frame_counter), 1);
    const float stopped = position()[2];
    EXPECT_GT(stopped, running);
    EXPECT_LT(stopped - running, 2.5f * 8.0f / 7.0f) << "the slide to a stop is short";
    walk_frame(0);
    EXPECT_EQ(position()[2], stopped);
}

TEST_F(WalkRunStop, ARunningJumpArmsFliesLandsAndRunsOn) {
    // The model advances the animation frame on each step.
    animate->does([this](uint8_t*, vuderu_context* c) {
        mem().u16(kHeader + fp::model::anim_frame, static_cast<uint16_t>(frame_field() + 1));
        c->r2 = 0;
        if (!steps.empty()) c->r2 = steps.front(), steps.pop_front();
    });
    set_anim(0x1680040, 11, 0x0100);
    mem().u32(kPlayer + fp::obj::flags, 0x60);
    set_motion(0.0f, 0.0f, 2.0f);
    main_frame(0, 80, 0x8000);
    EXPECT_EQ(anim(), 0x168004Cu) << "A while running takes off";
    EXPECT_EQ(play_flags(), 0x10) << "from frame 12 of the run";
    EXPECT_EQ(mem().u8(fp::var::jump_kind), 0);
    EXPECT_EQ(motion()[2], 0.0f);
    main_frame(0, 80);
    EXPECT_EQ(frame_field(), 2);
    EXPECT_EQ(mem().u8(kPlayer + 0x3F), 4);
    EXPECT_EQ(flags() & fp::ps::kLedgeArmed, fp::ps::kLedgeArmed);

    // The collision code's arc: up at 2.0, down by 0.25 a frame, back on the floor.
    float vy = 2.0f;
    int frames = 0;
    while (anim() == 0x168004Cu && frames < 40) {
        const gametest::FieldPoint p = position();
        const float y = std::max(0.5f, p[1] + vy);
        place_player(p[0], y, p[2], static_cast<int16_t>(heading()));
        mem().f32(kPlayer + 0x44, vy);
        set_contact(y <= 0.5f && vy < 0.0f);
        vy -= 0.25f;
        main_frame(0, 80);
        ++frames;
    }
    EXPECT_EQ(anim(), 0x168004Du);
    EXPECT_EQ(frames, 17);
    EXPECT_EQ(mem().u16(fp::var::fall_frame_counter), 5) << "frames 14 to 18 of the jump counted";
    EXPECT_TRUE(rumble->calls().empty());
    set_contact(true);
    main_frame(0, 80, 0, 1);
    EXPECT_EQ(flags() & fp::ps::kLedgeArmed, 0) << "cleared by the landing animation";
    EXPECT_EQ(anim(), 0x168004Eu) << "the stick held forward runs on";
    EXPECT_EQ(motion()[2], 2.5f);
    main_frame(0, 80, 0, 1);
    EXPECT_EQ(anim(), 0x1680040u);
    EXPECT_EQ(frame_field(), 1);
}

TEST_F(WalkRunStop, SteppingOffAnEdgeDropsAndLandsByItsCountedFrames) {
    for (int airborne : {19, 20}) {
        SCOPED_TRACE(airborne);
        const std::size_t rumbles = rumble->count();
        place_player(0.0f, 60.0f, 0.0f, 0);  // nothing below within 15 units
        set_anim(0x168003F, 3, 0x0100);
        set_contact(false);
        set_flags(0);
        set_motion(0.0f, 0.0f, 1.0f);
        main_frame(0, 80);
        EXPECT_EQ(anim(), 0x1680053u) << "walking off the edge";
        EXPECT_EQ(motion()[2], 0.5f) << "with half the motion";
        EXPECT_EQ(flags() & 0x0208, 0x0208);
        // The drop: each frame without ground counts.
        for (int i = 1; i < airborne; ++i) main_frame(0, 80);
        EXPECT_EQ(anim(), 0x1680053u);
        EXPECT_EQ(mem().u16(fp::var::fall_frame_counter), airborne - 1);
        main_frame(0, 80);
        EXPECT_EQ(mem().u16(fp::var::fall_frame_counter), airborne);
        set_contact(true);
        main_frame(0, 80);
        if (airborne == 20) {
            EXPECT_EQ(anim(), 0x1680052u) << "a hard landing";
            EXPECT_EQ(rumble->count(), rumbles + 1);
        } else {
            EXPECT_EQ(anim(), 0x1680040u) << "landing into the run, the stick held";
            EXPECT_EQ(frame_field(), 8);
            EXPECT_EQ(rumble->count(), rumbles);
        }
    }
}

}  // namespace player_ledge_sequence_test
