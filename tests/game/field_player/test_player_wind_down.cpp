// The wind-down before a hand-over: each call drives the current action one
// frame toward standing in place; 1 once the player stands, with the normal
// camera, the default mask and the settled flag.
#include "game/vram/field_player.h"
#include "tests/game/field_player/player_scene.h"

namespace player_wind_down_test {

using gametest::FieldPoint;
namespace fp = game::field_player;

// Calls the wind-down once per frame and checks its answer, 0 while an action still has to finish
// and 1 once the player stands. The faked animation step moves the player to a far position and
// returns the next queued step result, or 0 when the queue is empty. A test that finds the old
// position afterwards therefore shows that the routine put it back. The action's animation id
// selects the path: a reversed posture, a stand-up, an immediate replacement, an airborne handler
// or the stand handler.
class PlayerWindDown : public gametest::PlayerSceneTest {
protected:
    PlayerWindDown() {
        snapshot = &fake(game::field_control::vram::player_state_save);
        // Submode 2 is a neutral start: 5 and 6 finish at once, and 1 replaces the default mask.
        mem().u16(fp::at::default_mask, 0x1F).u16(fp::at::field_sub_mode, 2);
        animate->does([this](uint8_t*, vuderu_context* c) {
            place_player(50.0f, 60.0f, 70.0f, 0);  // the animation's own motion
            uint32_t step = 0;
            if (!steps.empty()) { step = steps.front(); steps.pop_front(); }
            // The step result goes back in r2, the return register, where the wind-down picks it
            // up to see whether the animation has ended.
            c->r2 = step;
        });
    }
    uint32_t wind_down() { return run(fp::vram::player_action_wind_down, kPlayer, kPartTable, kHeader); }
    gametest::Fake* snapshot;
};

TEST_F(PlayerWindDown, InSubmodes5And6ItFinishesAtOnceWithoutStepping) {
    for (const uint16_t submode : {5, 6}) {
        mem().u16(fp::at::field_sub_mode, submode);
        // All bits are set beforehand to show which ones the finish clears: those of 0x0F0E go,
        // and the settled flag 0x0020 is set in the result.
        set_flags(0xFFFF);
        set_anim(0x1680015);
        EXPECT_EQ(wind_down(), 1u);
        EXPECT_EQ(animate->count(), 0u);
        // The animation is left as it is, although in submode 2 the same id would be taken through
        // a stand-up first.
        EXPECT_EQ(anim(), 0x1680015u);
        EXPECT_EQ(flags(), 0xF0F1 | 0x0020);
        EXPECT_EQ(camera_mode(), 1);
        EXPECT_EQ(mask(), 0x1Fu);
        EXPECT_EQ(player_flags() & 0xE0, 0u);
    }
    // One save for each finished wind-down, hence two for the two submodes.
    EXPECT_EQ(snapshot->count(), 2u);
}

TEST_F(PlayerWindDown, ALowPostureIsPlayedBackwardOutOfItInPlace) {
    // The standing reference: the id, a zero word and 0x3F800000, the bits of the rate 1.0.
    mem().words(fp::ref::stand, {0x1680041, 0, 0x3F800000});
    place_player(1.0f, 2.0f, 3.0f, 0);
    // The settled flag is set going in, so finding it clear after the first call proves that an
    // unfinished wind-down takes it away.
    set_flags(0x0120);
    set_anim(0x1680013, 20, 0);
    EXPECT_EQ(wind_down(), 0u);
    EXPECT_EQ(play() & 0x0002, 0x0002) << "turned backward";
    EXPECT_EQ(flags() & 0x0020, 0) << "not settled yet";
    EXPECT_EQ(position(), (FieldPoint{1.0f, 2.0f, 3.0f}));
    // Two animations have to end in turn: the end of 0x1680013 leads to 0x1680012 at frame 30, and
    // only the end of that one reaches standing and returns 1.
    steps = {1};
    EXPECT_EQ(wind_down(), 0u);
    EXPECT_EQ(anim(), 0x1680012u);
    EXPECT_EQ(frame(), 30);
    steps = {1};
    EXPECT_EQ(wind_down(), 1u);
    EXPECT_EQ(anim(), 0x1680041u);
    EXPECT_EQ(flags(), 0x0020);
    EXPECT_EQ(player_flags() & 0xE0, 0xE0u);
    EXPECT_EQ(position(), (FieldPoint{1.0f, 2.0f, 3.0f}));
}

TEST_F(PlayerWindDown, RestingAndSteppingStandUpAtHalfRate) {
    for (const uint32_t id : {0x1680015u, 0x1680017u}) {
        // Both ids lead to the same stand-up, 0x1680016, on the first call, with camera mode 13
        // until the wind-down finishes.
        set_anim(id, 5, 0x12);
        EXPECT_EQ(wind_down(), 0u);
        EXPECT_EQ(anim(), 0x1680016u);
        EXPECT_EQ(rate(), 0.5f);
        EXPECT_EQ(camera_mode(), 13);
    }
    steps = {1};
    EXPECT_EQ(wind_down(), 1u);
    EXPECT_EQ(anim(), 0x1680041u);
}

TEST_F(PlayerWindDown, IdleVariantsAreReplacedByStandingOnTheSameCall) {
    for (uint32_t id = 0x1680054; id <= 0x1680058; ++id) {
        set_anim(id, 3, 0x100, 2.0f);
        EXPECT_EQ(wind_down(), 1u) << std::hex << id;
        EXPECT_EQ(anim(), 0x1680041u);
        EXPECT_EQ(rate(), 1.0f);
    }
    // No animation step was taken for any of the five ids, so the replacement does not wait for an
    // idle to end.
    EXPECT_EQ(animate->count(), 0u);
}

TEST_F(PlayerWindDown, AirborneActionsGetTheirHandlerWithTheStepAndStayInPlace) {
    auto& drop = fake(fp::handler::player_drop_land_handler);
    auto& jump = fake(fp::handler::player_jump_handler);
    auto& fall = fake(fp::handler::player_fall_handler);
    const std::pair<uint32_t, gametest::Fake*> rows[] = {
        {0x168002A, &drop}, {0x1680051, &drop}, {0x1680053, &drop}, {0x168004C, &jump}, {0x1680050, &fall},
    };
    for (const auto& [id, handler] : rows) {
        place_player(1.0f, 2.0f, 3.0f, 0);
        set_flags(0);
        set_anim(id);
        mem().f32(kPlayer + 0x40, 4.0f);
        // The animation reports its end, and the handler must receive that 1 as its fourth
        // argument. The answer is still 0, because the faked handler leaves the airborne animation
        // in place.
        steps = {1};
        const size_t before = handler->count();
        EXPECT_EQ(wind_down(), 0u);
        ASSERT_EQ(handler->count(), before + 1) << std::hex << id;
        const auto& c = handler->calls().back();
        EXPECT_EQ(c.a[3], 1u);
        if (handler == &fall) {
            // The fall handler alone is checked for a fifth argument, the pad, which is passed on
            // the stack.
            EXPECT_EQ(c.stack[0], kPad);
        }
        EXPECT_EQ(flags(), 0x0200);
        EXPECT_EQ(position(), (FieldPoint{1.0f, 2.0f, 3.0f}));
        EXPECT_EQ(motion()[0], 0.0f);
    }
}

TEST_F(PlayerWindDown, OtherAnimationsSettleThroughTheStandHandlerAndSubmode1SetsMask3F) {
    auto& stand = fake(fp::handler::player_stand_handler).does([this](uint8_t*, vuderu_context*) {
        // The fake puts the player into standing during the call. The 1 expected below shows that
        // the animation is looked at after the handler has run, so no extra frame is spent.
        set_anim(0x1680041);
    });
    mem().u16(fp::at::field_sub_mode, 1);
    set_anim(0x168003F, 4, 0x100);
    EXPECT_EQ(wind_down(), 1u);
    EXPECT_EQ(stand.count(), 1u);
    EXPECT_EQ(mask(), 0x3Fu);
    EXPECT_EQ(snapshot->count(), 1u);
}

}  // namespace player_wind_down_test
