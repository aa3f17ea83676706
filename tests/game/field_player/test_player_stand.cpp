// The stand handler: the stop blends with their motion divisors, the standing
// animation counting idle frames (300 does not start an idle sequence, 301
// does), the two idle sequences driven by the step result, and the rate reset.
#include "tests/game/field_player/handler_fixture.h"

namespace player_stand_test {

using gametest::HandlerTest;
namespace fp = game::field_player;

// Calls the stand handler with chosen animations, counters and step results and checks which
// animation, blend and flags follow. The four references are planted with distinct values, 0xA0 to
// 0xA3, so a recorded blend tells by its argument which one the handler picked. The animation id
// and the idle flag decide the branch taken, and the idle frame counter is shared by the standing
// animation and the idle loops, so tests preset it to reach the limit without running hundreds of
// frames. Some tests call the handler directly, others run whole frames.
class PlayerStand : public HandlerTest {
protected:
    PlayerStand() {
        plant_reference(fp::ref::stand, 0xA0);
        plant_reference(fp::ref::start, 0xA1);
        plant_reference(fp::ref::medium, 0xA2);
        plant_reference(fp::ref::idle, 0xA3);
    }
    uint16_t idle_frames() { return mem().u16(fp::var::idle_frame_counter); }
    void stand(uint16_t step = 0) { handle(fp::handler::player_stand_handler, step); }
};

// The four rows cover three references and three divisors. 0x1680053 shares both with 0x168003E.
TEST_F(PlayerStand, AStopBlendsFromTheMovingAnimationAndSlowsTheMotionByItsDivisor) {
    struct Case {
        uint32_t id, reference;
        double divisor;
        bool turn_first;
    } cases[] = {{0x168003F, 0xA1, kStopDivisorSlow, true},
                 {0x1680040, 0xA2, kStopDivisorFast, false},
                 {0x168003E, 0xA0, kStopDivisor, true},
                 {0x1680053, 0xA0, kStopDivisor, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        set_anim(k.id);
        set_motion(3.0f, -1.0f, -0.3f);
        // Cleared for each row, since the 0x80 that the first row sets could otherwise reach the
        // second, which expects it to be clear.
        mem().u32(kPlayer + fp::obj::flags, 0);
        const std::size_t before = blends->count();
        stand();
        ASSERT_EQ(blends->count(), before + 1);
        EXPECT_EQ(blends->calls().back().a[2], k.reference);
        EXPECT_EQ(blends->calls().back().stack[1], 5u) << "over 5 frames";
        // The quotient is taken in double and rounded to float once. Dividing in float could
        // differ in the last bit and fail the exact comparison.
        EXPECT_EQ(motion()[0], static_cast<float>(3.0 / k.divisor));
        EXPECT_EQ(motion()[1], -1.0f) << "the vertical motion is not touched";
        EXPECT_EQ(motion()[2], static_cast<float>(-0.3f / k.divisor));
        EXPECT_EQ((object_flags() & 0x80) != 0, k.turn_first);
        EXPECT_EQ(object_flags() & 0x40, 0x40u) << "every call sets 0x40";
    }
}

TEST_F(PlayerStand, ThreeHundredIdleFramesKeepStandingTheThreeHundredAndFirstStartsAnIdle) {
    set_anim(0x1680041);
    set_motion(0.5f, 0.0f, 0.5f);
    // The limit is tested on the value before this frame's count: 300 is not above 300, so the
    // player stands on and the counter becomes 301. The next call finds 301 and starts an idle.
    mem().u16(fp::var::idle_frame_counter, 300);
    stand();
    EXPECT_EQ(idle_frames(), 301);
    EXPECT_TRUE(started().empty());
    EXPECT_EQ(set_loop->count(), 1u);
    EXPECT_EQ(motion()[0], 0.0f);
    // Plain standing sets all of 0x20, 0x40 and 0x80.
    EXPECT_EQ(object_flags() & 0xE0, 0xE0u);
    EXPECT_EQ(random->count(), 0u);

    // 301: the count restarts and random_number(4) chooses: 3 the short sequence...
    random->returns({3});
    stand();
    EXPECT_EQ(idle_frames(), 0);
    ASSERT_EQ(random->count(), 1u);
    EXPECT_EQ(random->calls()[0].a[0], 4u);
    EXPECT_EQ(started(), std::vector<uint32_t>{0x1680054});
    EXPECT_EQ(frame_field(), 0);
    EXPECT_EQ(play_flags(), 0);

    // ...anything else the idle blend, counted no more while it runs.
    set_anim(0x1680041);
    mem().u16(fp::var::idle_frame_counter, 301);
    // 2 stands for the answers other than 3, which lead to the idle blend instead of 0x1680054.
    random->returns({2});
    const std::size_t blended_before = blends->count();
    stand();
    EXPECT_EQ(reset_time->count(), 1u);
    EXPECT_EQ(mem().u8(fp::var::idle_flag), 1);
    ASSERT_EQ(blends->count(), blended_before + 1);
    EXPECT_EQ(blends->calls().back().a[2], 0xA3u);
    EXPECT_EQ(blends->calls().back().stack[1], 10u);
    // The flag keeps the handler in the blend on later calls. As long as the blend reports 0, the
    // counter stays at 0 and the flag at 1.
    for (int i = 0; i < 3; ++i) stand();
    EXPECT_EQ(idle_frames(), 0) << "the idle blend does not count";
    EXPECT_EQ(mem().u8(fp::var::idle_flag), 1);
    // A blend result of 1 ends it. That frame only clears the flag; counting resumes on the next
    // one, which is why the counter then reads 1.
    blends->returns({1});
    stand();
    EXPECT_EQ(mem().u8(fp::var::idle_flag), 0) << "the blend finished";
    blends->returns({0});
    stand();
    EXPECT_EQ(idle_frames(), 1);
}

TEST_F(PlayerStand, TheShortIdleSequenceRunsOnTheStepResultsAndReturnsToStanding) {
    set_anim(0x1680041);
    random->returns({3});
    // Counting from 0, frame 301 still sees 300 and leaves 301 behind, so the idle starts on frame
    // 302.
    for (int i = 0; i < 301; ++i) frame();
    EXPECT_EQ(anim(), 0x1680041u);
    EXPECT_EQ(idle_frames(), 301);
    frame();
    EXPECT_EQ(anim(), 0x1680054u) << "frame 302 starts the idle";
    frame();
    frame();
    EXPECT_EQ(anim(), 0x1680054u) << "nothing until its end";
    // An arbitrary non-zero count, so the 0 after the change of animation proves a reset. Without
    // it the loop would begin with part of its time used up.
    mem().u16(fp::var::idle_frame_counter, 77);
    frame(1);
    EXPECT_EQ(anim(), 0x1680055u);
    EXPECT_EQ(idle_frames(), 0);
    EXPECT_EQ(play_flags(), 0x0100);
    EXPECT_EQ(rate(), 3.0f);
    // The loop counts, and stops repeating once the counter passes 300.
    for (int i = 0; i < 301; ++i) frame();
    EXPECT_EQ(clear_repeat->count(), 0u);
    // This frame finds 301 and clears the repeat once. The loop is not cut off: 0x1680055 runs on
    // until a step result of 1 reports its end.
    frame();
    EXPECT_EQ(clear_repeat->count(), 1u);
    frame(1);
    EXPECT_EQ(anim(), 0x1680056u);
    EXPECT_EQ(rate(), 1.0f);
    frame();
    EXPECT_EQ(anim(), 0x1680056u);
    frame(1);
    EXPECT_EQ(anim(), 0x1680041u);
    EXPECT_EQ(idle_frames(), 0);
}

TEST_F(PlayerStand, TheLongIdleGoesForwardIntoItsLoopAndBackwardIntoTheStopBlend) {
    // Play flags 0 mean forward. The same id serves for both entering and leaving the long idle,
    // and bit 0x0002 tells the handler which way it is going.
    set_anim(0x1680057, 5, 0);
    set_motion(1.0f, 0.0f, 1.0f);
    mem().u32(kPlayer + fp::obj::flags, 0x80);
    stand();
    EXPECT_EQ(motion()[0], 0.0f) << "stopped every frame";
    EXPECT_EQ(object_flags() & 0x80, 0u);
    EXPECT_EQ(anim(), 0x1680057u);
    stand(1);
    EXPECT_EQ(anim(), 0x1680058u) << "played forward";
    EXPECT_EQ(play_flags(), 0x1100);
    EXPECT_EQ(rate(), 2.0f);
    mem().u16(fp::var::idle_frame_counter, 301);
    stand();
    EXPECT_EQ(clear_repeat->count(), 1u) << "the loop ends at the end of its cycle";
    stand(1);
    EXPECT_EQ(anim(), 0x1680057u);
    // The way back starts at frame 27 with 0x0002 set, so the entry animation runs in reverse.
    EXPECT_EQ(frame_field(), 27);
    EXPECT_EQ(play_flags(), 0x1002);
    mem().u16(fp::var::idle_frame_counter, 50);
    // The end of the backward run must not lead into the loop again. It resets the counter, here
    // from 50, and blends to the standing reference over 10 frames, not the 5 of a stop from
    // movement.
    stand(1);
    EXPECT_EQ(idle_frames(), 0);
    EXPECT_EQ(blended().back(), 0xA0u) << "played backward: the stop blend";
    EXPECT_EQ(blends->calls().back().stack[1], 10u);
}

TEST_F(PlayerStand, TheStandingCaseReappliesTheReferenceOnlyWhenTheRateIsNotOne) {
    // At rate 1 nothing is started, so the running animation is not restarted on every standing
    // frame.
    set_anim(0x1680041, 0, 0, 1.0f);
    stand();
    EXPECT_EQ(starts->count(), 0u);
    set_anim(0x1680041, 0, 0, 2.0f);
    stand();
    ASSERT_EQ(starts->count(), 1u);
    EXPECT_EQ(rate(), 1.0f);
    // The rate travels as a raw argument word, so its float bits are compared.
    EXPECT_EQ(starts->calls()[0].a[3], std::bit_cast<uint32_t>(1.0f));
}

}  // namespace player_stand_test
