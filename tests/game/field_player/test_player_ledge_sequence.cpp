// Through the player's main state: A at rest jumps (the climb-onto test refusing),
// the fall loop rises past a ledge of type 8 and catches it, the player is
// pulled to the wall, shimmies toward side 1 for two steps, stops, climbs up and
// hands over to the climb-onto action; the turn classes come from the stick by
// the main state's rule. The collision code's vertical motion is played by the
// test; the handlers of the other actions are recording fakes.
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
    for (int i = 0; i < 6; ++i) main_frame(-80, 0);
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

}  // namespace player_ledge_sequence_test
