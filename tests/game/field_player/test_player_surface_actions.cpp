// The two surface actions file 56's player routine calls: the surface hold
// (give-up with nothing ahead, placement at type 10, 27 and corner surfaces,
// the hold played by the direction byte, the two let-go paths) and the
// alternating surface action (the start's 5-unit step unless the code is 42,
// the direction bit flipping at each cycle, the end and its finish).
#include "tests/game/field_player/handler_fixture.h"

namespace player_surface_actions_test {

using gametest::HandlerTest;
using gametest::SceneBox;
namespace fp = game::field_player;
namespace fpv = game::field_player::vram;

constexpr uint32_t kHold = 0x168001F;

class SurfaceAction : public HandlerTest {
protected:
    SurfaceAction() {
        for (uint32_t i = 0; i < 6; ++i) put_f64(mem(), 0x802185D8 + 8 * i, 5.0);  // every probe 5 above the root
        mem().f32(0x8021866C, 0.5f);
        hold = &fake(game::vram::model_anim_hold);
        backward = &fake(game::vram::model_anim_set_backward);
        forward = &fake(game::vram::model_anim_set_forward);
        camera = &fake(game::field_control::vram::field_camera_mode_set);
        place_player(0.0f, 2.0f, 0.0f, 0);
        mem().u16(fp::at::default_mask, 0x0F0F).u8(fp::at::surface_action, 12).u32(fp::at::action_request, 0x1234);
        set_flags(fp::ps::kActionRequest);
    }
    // A wall across +z from z = `at`, its face of surface type `type`; the caller's
    // surface vector is the face's normal.
    void wall(float at, uint8_t type) {
        boxes.push_back(SceneBox{{-50.0f, 0.0f, at}, {50.0f, 40.0f, at + 20.0f}, 1, type});
        mem().f32(fp::at::surface_vector, 0.0f).f32(fp::at::surface_vector + 4, 0.0f).f32(fp::at::surface_vector + 8, -1.0f);
    }
    void hold_frame(uint8_t d, uint16_t step = 0) {
        if (step != 0) steps = {step};
        handle_direction(fpv::player_surface_hold_handler, d);
    }
    void cycle_frame(uint8_t d, uint16_t step = 0) {
        if (step != 0) steps = {step};
        handle_direction(fpv::player_surface_cycle_handler, d);
    }
    void handle_direction(uint32_t vram, uint8_t d) { run(vram, kPlayer, kPartTable, kHeader, 0xFFFFFF00u | d); }
    gametest::Fake *hold, *backward, *forward, *camera;
};

TEST_F(SurfaceAction, WithNothingAheadThePlayerGivesUpWhereItStood) {
    set_anim(0x1680041);
    hold_frame(1);
    EXPECT_EQ(anim(), 0x1680007u);
    EXPECT_EQ(position(), (gametest::FieldPoint{0.0f, 2.0f, 0.0f}));
    EXPECT_EQ(flags() & fp::ps::kActionRequest, 0);
    EXPECT_EQ(mem().u8(fp::at::surface_action), 0u);
    EXPECT_EQ(mem().u32(fp::at::action_request), 0u);
    EXPECT_EQ(mask(), 0x0F0Fu);
    EXPECT_EQ(installed, std::vector<uint32_t>{fp::state::player_main_state}) << "in the same frame";
}

TEST_F(SurfaceAction, SurfacesOfType10And27PlaceThePlayerFacingThem) {
    struct Case {
        uint8_t type;
        float z;
        uint32_t id;
        uint16_t frame, flags;
        uint32_t camera_calls;
    };
    for (const Case& c : {Case{10, 3.0f, 0x168001E, 0, 0, 0}, Case{27, 5.0f, 0x1680020, 29, 2, 1}}) {
        SCOPED_TRACE(int(c.type));
        boxes.resize(1);
        wall(8.0f, c.type);
        place_player(0.0f, 2.0f, 0.0f, 100);
        set_anim(0x1680041);
        const size_t cams = camera->count(), a = animate->count();
        hold_frame(0);
        EXPECT_EQ(position()[2], c.z) << "the given distance back from the face";
        EXPECT_EQ(heading(), 0u) << "facing the surface";
        EXPECT_EQ(anim(), c.id);
        EXPECT_EQ(frame_field(), c.frame);
        EXPECT_EQ(play_flags(), c.flags);
        EXPECT_EQ(started().back(), c.id);
        EXPECT_EQ(camera->count() - cams, c.camera_calls);
        EXPECT_EQ(animate->count() - a, 2u) << "the entry steps the model once more";
        EXPECT_TRUE(installed.empty());
    }
}

TEST_F(SurfaceAction, TheHoldPlaysByTheDirectionByte) {
    set_anim(kHold, 4, fp::model::kTimeHeld);
    struct Case {
        uint8_t d;
        gametest::Fake** first;
        gametest::Fake** second;
    };
    for (const Case& c : {Case{0, &clear_repeat, &hold}, Case{4, &clear_repeat, &hold}, Case{1, &resume, &forward},
                          Case{2, &resume, &backward}}) {
        const size_t f = (*c.first)->count(), s = (*c.second)->count();
        hold_frame(c.d);
        EXPECT_EQ((*c.first)->count() - f, 1u) << int(c.d);
        EXPECT_EQ((*c.second)->count() - s, 1u) << int(c.d);
        EXPECT_EQ(mem().u8(fp::var::surface_hold_direction), c.d);
    }
    EXPECT_EQ(set_loop->count(), 2u);
    // Direction 3: a type-10 face ahead plays the entry backward from 29, else 0x1680020 forward.
    wall(8.0f, 10);
    set_anim(kHold, 4, 0x11);
    hold_frame(3);
    EXPECT_EQ(anim(), 0x168001Eu);
    EXPECT_EQ(frame_field(), 29);
    EXPECT_EQ(play_flags(), 0x12);
    boxes.resize(1);
    set_anim(kHold, 4, 0x11);
    hold_frame(3);
    EXPECT_EQ(anim(), 0x1680020u);
    EXPECT_EQ(play_flags(), 0x10);
}

TEST_F(SurfaceAction, TheLetGoFromTheEntryReturnsWithoutTheEndCheck) {
    set_anim(0x168001E, 20, fp::model::kBackward);
    hold_frame(0, 1);
    EXPECT_EQ(anim(), 0x1680041u);
    EXPECT_EQ(flags() & fp::ps::kActionRequest, 0);
    EXPECT_EQ(camera->calls().back().a[0], 13u);
    EXPECT_TRUE(installed.empty()) << "the caller's state stays this frame";
    // From 0x1680020 played forward the end check follows and installs the main state.
    set_flags(fp::ps::kActionRequest);
    set_anim(0x1680020, 20, 0);
    hold_frame(0, 1);
    EXPECT_EQ(anim(), 0x1680041u);
    EXPECT_EQ(installed, std::vector<uint32_t>{fp::state::player_main_state});
    // Ends of the entries go to the held animation (the corner keeps its direction bit).
    set_flags(fp::ps::kActionRequest);
    set_anim(0x168002F, 20, 0x12);
    hold_frame(0, 1);
    EXPECT_EQ(anim(), kHold);
    EXPECT_EQ(play_flags(), 0x11);
    set_anim(0x168001E, 20, 0);
    hold_frame(0, 1);
    EXPECT_EQ(play_flags(), fp::model::kTimeHeld);
}

TEST_F(SurfaceAction, TheCyclesAlternateTheirDirectionBitUntilDirectionThreeEndsThem) {
    for (const uint8_t code : {42, 41}) {
        SCOPED_TRACE(int(code));
        mem().u8(fp::at::surface_action, code);
        set_flags(fp::ps::kActionRequest);
        installed.clear();
        wall(20.0f, 1);
        place_player(0.0f, 2.0f, 0.0f, 0);
        set_anim(0x1680041);
        cycle_frame(0);
        const uint32_t start = code == 42 ? 0x1680018 : 0x168001B, cycle = code == 42 ? 0x1680019 : 0x1680030,
                       end = code == 42 ? 0x168001A : 0x168001D;
        EXPECT_EQ(anim(), start);
        EXPECT_EQ(play_flags(), 0x10);
        EXPECT_EQ(rate(), 0.5f);
        EXPECT_EQ(position()[2], code == 42 ? 0.0f : 5.0f);
        cycle_frame(0, 1);
        EXPECT_EQ(anim(), cycle);
        std::vector<uint16_t> bits;
        for (int i = 0; i < 3; ++i) {
            bits.push_back(play_flags() & 0x10);
            cycle_frame(0, 1);
        }
        EXPECT_EQ(bits, (std::vector<uint16_t>{0x10, 0, 0x10}));
        cycle_frame(3);  // while running: only the repeat is cleared
        EXPECT_EQ(anim(), cycle);
        cycle_frame(3, 1);
        EXPECT_EQ(anim(), end);
        EXPECT_EQ(play_flags() & 0x10, 0x10) << "flipped once more";
        EXPECT_TRUE(installed.empty());
        set_motion(1.0f, 1.0f, 1.0f);
        cycle_frame(3, 1);
        EXPECT_EQ(anim(), 0x1680041u);
        EXPECT_EQ(motion(), (gametest::FieldPoint{0.0f, 0.0f, 0.0f}));
        EXPECT_EQ(installed, std::vector<uint32_t>{fp::state::player_main_state});
        boxes.resize(1);
    }
}

// A corner (type 23): placed 2 from the first face, then a probe turned a
// quarter and a third probe refresh the hit; the player stands 4.5 from it,
// shifted back by the offset. Without the second face it gives up and steps the
// give-up animation once more.
TEST_F(SurfaceAction, ACornerPlacesThePlayerByItsSecondFaceOrGivesUp) {
    wall(8.0f, 23);
    boxes.push_back(SceneBox{{-8.0f, 0.0f, 0.0f}, {-5.0f, 40.0f, 30.0f}, 1, 1});
    set_anim(0x1680041);
    hold_frame(0);
    EXPECT_EQ(anim(), 0x168002Fu);
    EXPECT_EQ(frame_field(), 29);
    EXPECT_EQ(play_flags(), 2);
    EXPECT_EQ(heading(), 6144u) << "facing the second face";
    EXPECT_NEAR(position()[0], -0.5f, 1e-4f);
    EXPECT_NEAR(position()[2], 6.0f, 1e-4f);
    EXPECT_TRUE(installed.empty());
    boxes.resize(1);
    wall(8.0f, 28);
    set_anim(0x1680041);
    place_player(0.0f, 2.0f, 0.0f, 0);
    const size_t a = animate->count();
    hold_frame(0);
    EXPECT_EQ(anim(), 0x1680007u);
    EXPECT_EQ(animate->count() - a, 2u) << "the give-up steps the model once more";
    EXPECT_EQ(position(), (gametest::FieldPoint{0.0f, 2.0f, 0.0f}));
    EXPECT_EQ(installed, std::vector<uint32_t>{fp::state::player_main_state});
}

}  // namespace player_surface_actions_test
