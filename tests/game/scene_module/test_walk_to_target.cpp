// The walk to a target: the turn and the 30 walking frames with the velocity
// the game divides in double, the loop while game state +0x24 names the target
// (skipped when it is already clear), the turn to the target's heading (half a
// turn goes the negative way), the 60 frames onward and the hand-back. The root
// part does not move with the animation. Golden words:
// tests/game/oracle/player_hits_oracle.c.
#include "tests/game/scene_module/player_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace act = game::scene_module::act;
namespace vr = game::scene_module::vram;

// Walks the target chain the sequence reads: the target's +0x24 leads to a part, whose +0x30 leads
// to a state holding x at +4, z at +12 and the heading at +0x12. The animation fake answers from
// `steps`, and once that queue is empty it answers 0, so a loop ends only in a frame where the
// test queued a 1.
class WalkToTarget : public PlayerSequenceTest {
protected:
    static constexpr uint32_t kTarget = 0x80313000, kTargetPart = 0x80313100, kTargetState = 0x80313200;

    WalkToTarget() {
        mem().fill(kTarget, 0x40, 0).fill(kTargetPart, 0x40, 0).fill(kTargetState, 0x50, 0);
        mem().u32(kTarget + 0x24, kTargetPart).u32(kTargetPart + 0x30, kTargetState);
        mem().f32(kTargetState + 4, 8.0f).f32(kTargetState + 12, 4.75f).u16(kTargetState + 0x12, 0x0590);
        // The 0x0F0F is a marker: player +0x54 reads 1 during the walk and must read 0x0F0F after
        // the hand-back.
        mem().u32(act::target, kTarget).u32(0x801BCAEC, 0x0F0F);
        mem().words(act::loop_refs, {0x1680050, 0, game::f32_bits(1.0f), 0x1680051, 0, game::f32_bits(1.0f)});
        mem().words(0x80216B90, {0x1680041, 0, game::f32_bits(1.0f)});
        place(1.25f, 3.0f, -2.5f, 0x0100);
        set_flags(0x0040);
        atan2_answer = 0x0500;
        // Angles count 0x2000 to a full turn, so each cosine is the sine entry 0x800 further on:
        // 0x0500 pairs with 0x0D00, and 0x0590 with 0x0D90.
        sines[0x0500] = 0.6f;
        sines[0x0D00] = 0.8f;
        sines[0x0590] = -0.5f;
        sines[0x0D90] = 0.8660254f;
        // The model step would carry the root along; the sequence puts it back.
        animate->does([this](uint8_t*, vuderu_context* c) {
            mem().f32(kRootState + 4, f32(kRootState + 4) + 100.0f);
            uint32_t s = 0;
            if (!steps.empty()) { s = steps.front(); steps.pop_front(); }
            c->r2 = s;
        });
    }
    void walk_frames(int n) {
        for (int i = 0; i < n; ++i) run(vr::walk_to_target_sequence, player(), kParts, kHeader, 0);
    }
    uint8_t sub() { return mem().u8(act::sub_state); }
    uint32_t last_copy() { return copies->calls().back().a[1]; }
};

TEST_F(WalkToTarget, TheWalkTurnsToTheTargetAndWalksUpToItInThirtyFrames) {
    walk_frames(1);
    EXPECT_EQ(anim(), 0x168003Eu);
    EXPECT_EQ(mem().u16(kHeader + 0x22), 0x1100);
    EXPECT_EQ(heading(), 0x0500);
    // From (1.25, -2.5) to (8, 4.75) the deltas are 6.75 and 7.25, so the distance is about 9.906.
    // A thirtieth of it, times 0.6 and 0.8, gives the velocity words below, about 0.198 and 0.264.
    EXPECT_EQ(mem().u32(act::walk_distance), 0x411E7E2Fu);
    EXPECT_EQ(mem().u32(player() + 0x40), 0x3E4ADEF5u);
    EXPECT_EQ(mem().u32(player() + 0x48), 0x3E873F4Eu);
    EXPECT_EQ(f32(0x801BBD88), 8.0f);
    EXPECT_EQ(f32(0x801BBD90), 4.75f);
    EXPECT_EQ(mem().u32(player() + 0x54), 1u);
    EXPECT_EQ(animate->count(), 2u) << "the step of every call, then the start's own";
    EXPECT_EQ(sub(), 1) << "sub-states 0 and 1 share the first frame";
    EXPECT_EQ(mem().u16(act::counter), 1);
    const float x = position()[0];
    walk_frames(28);
    EXPECT_EQ(sub(), 1);
    EXPECT_EQ(position()[0], x) << "the step of every call leaves the root where it was";
    walk_frames(1);
    EXPECT_EQ(sub(), 2) << "the 30th frame ends the walk";
    EXPECT_TRUE(installs->calls().empty());
}

TEST_F(WalkToTarget, TheLoopRunsWhileGameStateNamesTheTargetThenTheTurnAndTheWalkOnHandBack) {
    // Starting at sub-state 2 skips the walk up, so the leftover velocity is planted by hand to
    // show that this sub-state clears it.
    mem().u8(act::sub_state, 2);
    set_velocity(1.0f, 0.0f, 1.0f);
    walk_frames(1);
    EXPECT_EQ(last_copy(), 0x1680050u);
    EXPECT_EQ(mem().u32(act::waited_target), kTarget);
    EXPECT_EQ(velocity(), (Pt{0, 0, 0}));
    ASSERT_EQ(sub(), 3);
    walk_frames(2);
    EXPECT_EQ(sub(), 3) << "until the first loop's end";
    steps = {0, 1};
    walk_frames(2);
    EXPECT_EQ(sub(), 4);
    steps = {0, 1};
    walk_frames(2);
    EXPECT_EQ(last_copy(), 0x1680051u);
    EXPECT_EQ(sub(), 4);
    mem().u32(act::waited_target, 0);
    walk_frames(1);
    ASSERT_EQ(sub(), 5);

    // Each frame turns by 0x40: 0x0500 becomes 0x0540, then 0x0580. The third frame finds 0x10
    // left and takes the target's heading instead of passing it.
    place(1.25f, 3.0f, -2.5f, 0x0500);
    walk_frames(2);
    EXPECT_EQ(heading(), 0x0580);
    EXPECT_EQ(sub(), 5);
    walk_frames(1);
    EXPECT_EQ(heading(), 0x0590) << "within 0x20: the target's heading";
    ASSERT_EQ(sub(), 6);
    walk_frames(1);
    EXPECT_EQ(anim(), 0x168003Eu);
    EXPECT_EQ(f32(kHeader + 0x24), 1.0f);
    // The speed is 10 / 30 a frame although this leg lasts 60 frames: a third times -0.5 is about
    // -0.167, and a third times 0.8660254 is about 0.289.
    EXPECT_EQ(mem().u32(player() + 0x40), 0xBE2AAAABu);
    EXPECT_EQ(mem().u32(player() + 0x48), 0x3E93CD3Au);
    EXPECT_EQ(f32(act::walk_distance), 10.0f);
    ASSERT_EQ(sub(), 7);
    walk_frames(59);
    EXPECT_EQ(sub(), 7);
    walk_frames(1);
    ASSERT_EQ(sub(), 8);
    EXPECT_TRUE(installs->calls().empty());
    walk_frames(1);
    EXPECT_EQ(blend_frames.back(), 5u);
    EXPECT_EQ(sub(), 0);
    EXPECT_EQ(flags(), 0);
    EXPECT_EQ(mem().u32(act::target), 0u);
    EXPECT_EQ(mem().u32(player() + 0x54), 0x0F0Fu);
    EXPECT_EQ(mem().u32(player() + 0x2C) & 0xC0, 0xC0u);
    EXPECT_EQ(state(), kMain);
}

TEST_F(WalkToTarget, AClearedWordSkipsTheLoopAndHalfATurnTurnsTheNegativeWay) {
    mem().u8(act::sub_state, 3).u32(act::waited_target, 0);
    walk_frames(1);
    EXPECT_EQ(sub(), 5);
    // 0x1500 lies exactly 0x1000 from 0x0500, so neither direction is shorter; the expected 0x04C0
    // is one 0x40 step down.
    mem().u16(kTargetState + 0x12, 0x1500);
    place(1.25f, 3.0f, -2.5f, 0x0500);
    walk_frames(1);
    EXPECT_EQ(heading(), 0x04C0);
    place(1.25f, 3.0f, -2.5f, 0x0000);
    mem().u16(kTargetState + 0x12, 0x1FF0);
    walk_frames(1);
    EXPECT_EQ(heading(), 0x1FF0) << "0x10 below, the negative way: within 0x20";
    // The frame before reached its heading and so finished the turn; sub-state 5 is set again to
    // test the boundary.
    mem().u8(act::sub_state, 5).u16(kTargetState + 0x12, 0x0520);
    place(1.25f, 3.0f, -2.5f, 0x0500);
    walk_frames(1);
    EXPECT_EQ(heading(), 0x0540) << "exactly 0x20 apart is not yet within";
    EXPECT_EQ(sub(), 5);
}

}  // namespace
