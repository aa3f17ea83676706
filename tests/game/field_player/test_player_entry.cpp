// The entry sequence: the arrival animation runs out (its repeat cleared from
// the 32nd frame on), the blend into the stored reference, and the hand-over to
// player_main_state with player_state_flags exactly 0x0080.
#include "game/vram/field_player.h"
#include "tests/game/field_player/player_scene.h"

namespace player_entry_test {

namespace fp = game::field_player;
namespace v = game::field_player::vram;

// Runs the entry states one call at a time and checks which state each call installs, without
// following the installation. The scripted steps supply the animation step's results, 1 meaning
// the animation has ended, while the blend, repeat and time-reset fakes record the requests made.
// The entry frame counter lives in memory, so it carries over from one call of the play state to
// the next.
class PlayerEntry : public gametest::PlayerSceneTest {
protected:
    PlayerEntry() {
        reset_time = &fake(game::vram::model_anim_reset_time);
        mem().words(fp::ref::pose_end, {0x1680042, 0, 0x3F800000});
        mem().words(fp::ref::stand, {0x1680043, 0, 0x3F800000});
    }
    void frame_of(uint32_t state) { run(state, kPlayer, kPartTable); }
    gametest::Fake* reset_time;
};

TEST_F(PlayerEntry, TheStartResetsTheCounterAndTheAnimationTime) {
    mem().u16(fp::var::entry_frame_counter, 77).u32(kPlayer + fp::obj::flags, 0xFF);
    frame_of(v::player_entry_start);
    EXPECT_EQ(mem().u16(fp::var::entry_frame_counter), 0);
    EXPECT_EQ(player_flags(), 0x7Fu);
    ASSERT_EQ(reset_time->count(), 1u);
    EXPECT_EQ(reset_time->calls()[0].a[1], kHeader);
    EXPECT_EQ(mem().u8(gs(game::gs::side_action)), 1);
    EXPECT_EQ(installed, (std::vector<uint32_t>{v::player_entry_play}));
}

TEST_F(PlayerEntry, ARepeatingAnimationHasItsRepeatClearedFromThe32ndFrameOn) {
    set_anim(0x1680030, 0, 0x100);
    // Call 31 must still leave the repeat alone, so 33 calls give two clears; the call after the
    // loop ends the animation and also puts the counter back to 0.
    for (int frame = 1; frame <= 33; ++frame) frame_of(v::player_entry_play);
    EXPECT_EQ(clear_repeat->count(), 2u) << "frames 32 and 33";
    EXPECT_EQ(clear_repeat->calls()[0].a[1], kHeader + fp::model::anim_flags);
    EXPECT_TRUE(installed.empty());
    steps = {1};
    frame_of(v::player_entry_play);
    EXPECT_EQ(mem().u16(fp::var::entry_frame_counter), 0);
    ASSERT_EQ(blends->count(), 1u);
    EXPECT_EQ(blends->calls()[0].a[2], 0x1680042u);
    EXPECT_EQ(blends->calls()[0].stack[1], 20u);
    EXPECT_EQ(installed, (std::vector<uint32_t>{v::player_entry_finish}));
}

TEST_F(PlayerEntry, AnAnimationEndingBeforeThe31stFrameIsNotTouched) {
    set_anim(0x1680030);
    steps = {0, 0, 1};
    for (int frame = 0; frame < 3; ++frame) frame_of(v::player_entry_play);
    EXPECT_EQ(clear_repeat->count(), 0u);
    EXPECT_EQ(installed, (std::vector<uint32_t>{v::player_entry_finish}));
}

TEST_F(PlayerEntry, TheFinishHandsOverWithExactly0x0080OnceStanding) {
    // With every bit set beforehand, a masked or or-ed write would leave a value other than
    // 0x0080.
    set_flags(0xFFFF);
    set_anim(0x1680030);
    frame_of(v::player_entry_finish);
    EXPECT_EQ(blends->calls().back().a[2], 0x1680042u);
    EXPECT_TRUE(installed.empty());
    // Only this animation id lets the finish state hand over; with 0x1680030 it asks for a blend
    // and installs nothing.
    set_anim(0x1680041);
    frame_of(v::player_entry_finish);
    EXPECT_EQ(flags(), 0x0080) << "a plain store: the pending request is discarded";
    EXPECT_EQ(installed, (std::vector<uint32_t>{fp::state::player_main_state}));
}

TEST_F(PlayerEntry, ThePose3480010IsSteppedTwiceAFrameThenBlendedToTheStandReference) {
    set_anim(0x3480010);
    steps = {0, 0};
    frame_of(v::player_entry_finish);
    EXPECT_EQ(animate->count(), 2u);
    EXPECT_EQ(blends->count(), 0u);
    // One frame uses up both results, so an animation that ends on the second step is blended in
    // that same frame.
    steps = {0, 1};
    frame_of(v::player_entry_finish);
    ASSERT_EQ(blends->count(), 1u);
    EXPECT_EQ(blends->calls()[0].a[2], 0x1680043u);
    EXPECT_EQ(blends->calls()[0].stack[1], 10u);
}

}  // namespace player_entry_test
