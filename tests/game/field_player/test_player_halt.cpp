// The halt and its settling, the turn-about asked for during the halt, and the
// settle that the wind-down hands to the stand handler.
#include "game/vram/field_player.h"
#include "tests/game/field_player/player_scene.h"

namespace player_halt_test {

using gametest::FieldPoint;
namespace fp = game::field_player;

constexpr uint32_t kHalt = fp::handler::player_halt_handler, kTurn = fp::handler::player_turnabout_handler;

// Drives the halt through its animations: 0x1680007 is the halt, 0x1680021 the settling and
// 0x1680022 the turn-about. In the handle() calls the second argument is the animation step's
// answer, 1 at its end, and the third asks for a turn-about.
class PlayerHalt : public gametest::PlayerSceneTest {
protected:
    uint8_t request() { return mem().u8(fp::var::turnabout_request); }
};

TEST_F(PlayerHalt, AHaltStartedFromAnotherAnimationStopsThePlayer) {
    // A request left over from before and the one passed in with the first frame are both dropped,
    // since the starting frame clears the byte.
    mem().u8(fp::var::turnabout_request, 1).f32(kPlayer + 0x40, 2.0f).f32(kPlayer + 0x48, 3.0f);
    set_anim(0x168003F, 9, 0x100);
    handle(kHalt, 0, 1);
    EXPECT_EQ(anim(), 0x1680007u);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(play(), 0);
    EXPECT_EQ(request(), 0);
    EXPECT_EQ(motion()[0], 0.0f);
    EXPECT_EQ(motion()[2], 0.0f);
    EXPECT_EQ(player_flags() & 0x80, 0x80u);
}

TEST_F(PlayerHalt, ATurnAskedEarlyInTheHaltSelectsTheTurnAboutAtItsEnd) {
    for (const bool asked : {false, true}) {
        set_anim(0x1680007);
        handle(kHalt, 0, asked ? 1 : 0);  // an early frame
        // A later frame without the request must not erase it; the byte holds it until the
        // animation ends and then uses it up.
        handle(kHalt, 0, 0);
        EXPECT_EQ(request(), asked ? 1 : 0);
        handle(kHalt, 1, 0);
        EXPECT_EQ(anim(), asked ? 0x1680022u : 0x1680021u);
        EXPECT_EQ(request(), 0);
    }
}

TEST_F(PlayerHalt, SettlingClearsTheRequestAndEndsInTheStandBlend) {
    mem().words(fp::ref::stand, {0x1680041, 0x00020000, 0x3F800000});
    set_anim(0x1680021);
    mem().u8(fp::var::turnabout_request, 1);
    handle(kHalt, 0, 0);
    EXPECT_EQ(request(), 0);
    EXPECT_EQ(blends->count(), 0u);
    // Motion is put in just before the last step to show that settling stops the player. It also
    // sets bit 0x80, which makes the next start of movement turn in place first.
    mem().f32(kPlayer + 0x40, 1.0f);
    handle(kHalt, 1, 0);
    ASSERT_EQ(blends->count(), 1u);
    EXPECT_EQ(blends->calls()[0].a[2], 0x1680041u);
    EXPECT_EQ(blends->calls()[0].a[3], 0x00020000u);
    EXPECT_EQ(blends->calls()[0].stack[1], 10u);
    EXPECT_EQ(motion()[0], 0.0f);
    EXPECT_EQ(player_flags() & 0x80, 0x80u);
}

TEST_F(PlayerHalt, TheHalfTurnComesAfterTheTurnAboutAnimation) {
    place_player(0.0f, 0.0f, 0.0f, 0x1800);
    set_anim(0x1680021);
    handle(kTurn);
    EXPECT_EQ(anim(), 0x1680022u);
    EXPECT_EQ(heading(), 0x1800);
    handle(kTurn, 0);
    EXPECT_EQ(heading(), 0x1800) << "not during it";
    EXPECT_EQ(animate->count(), 0u);
    handle(kTurn, 1);
    EXPECT_EQ(anim(), 0x168003Eu);
    // Half a circle is 0x1000: 0x1800 + 0x1000 = 0x2800, which wraps at 0x2000 to 0x0800.
    EXPECT_EQ(heading(), 0x0800);
    EXPECT_EQ(animate->count(), 1u) << "the slow gait stepped once";
}

TEST_F(PlayerHalt, SettlingToStandNeverMovesTheRootAndHandsTheStepToTheStandHandler) {
    auto& stand = fake(fp::handler::player_stand_handler);
    // The fake step moves the root part, as an animation with its own motion would; the settle has
    // to put the old position back afterwards.
    fake(game::vram::model_animate).does([this](uint8_t*, vuderu_context* c) {
        place_player(5.0f, 6.0f, 7.0f, 0x0123);
        c->r2 = 1;
    });
    place_player(1.0f, 2.0f, 3.0f, 0x0100);
    set_anim(0x1680030, 12, 0x0103, 2.0f);
    run(game::field_player::vram::player_settle_to_stand, kPlayer, kPartTable, kHeader);
    EXPECT_EQ(position(), (FieldPoint{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(play(), 0);
    EXPECT_EQ(last_start()[0], 0x1680030u);
    // The start word carries the frame in its upper half and the flags in its lower half, so frame
    // 12 with no flags is 12 << 16.
    EXPECT_EQ(last_start()[1], 12u << 16) << "frame kept, flags cleared";
    EXPECT_EQ(mem().u8(gs(game::gs::side_action)), 1);
    ASSERT_EQ(stand.count(), 1u);
    EXPECT_EQ(stand.calls()[0].a[0], kPlayer);
    EXPECT_EQ(stand.calls()[0].a[2], kHeader);
    // The stand handler gets the answer of the step already made, here the fake's 1, as its fourth
    // argument.
    EXPECT_EQ(stand.calls()[0].a[3], 1u);
}

}  // namespace player_halt_test
