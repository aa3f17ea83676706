// Scene 126's cast and fade scripts through code file 52's rows on the kit's
// fakes: the cast set-up and start, the kind-41 actor's placing and delayed
// second animation, the kind-285 actor's placing with its scale multiplied,
// its showing, trembling and fade-out (against the MIPS oracle), the kind-286
// actor's three placings and animations, and the fade to black.
#include <bit>
#include <string>

#include "game/scene_126/cast.h"
#include "game/scene_126/fades.h"
#include "tests/game/scene_126/scene_126_golden.h"
#include "tests/game/scene_126/scene_126_steps.h"

namespace scene_126_test {

namespace golden = scene_126_oracle;

// Runs step 0 once on the fakes and reads back what it called. A step returns the number of the
// step to run next, so 1 here means it goes on, while a step that returns its own number waits or
// rests.
TEST_F(Scene126Steps, TheCastSetUpLoadsTheThreeKindsAndRegistersTheirRequestWords) {
    EXPECT_EQ(run_step(at<&s126::cast_script>(0)), 1);
    EXPECT_EQ(args_of(sv::load_kind_files, 2), (std::vector<V>{{41, 0x801E0A48}, {285, 0x801E0A60}, {286, 0x801E0A78}}));
    EXPECT_EQ(args_of(sv::cast_set_anim_request_slot, 2), (std::vector<V>{{0, 0x801DAC70}, {1, 0x801DBAD4}, {2, 0x801DBB74}}));
    EXPECT_EQ(args_of(sv::cast_set_transition_request_slot, 2), (std::vector<V>{{0, 0x801DAC74}, {1, 0x801DBAD8}, {2, 0x801DBB78}}));
    // The four calls made for one kind, in order. Repeating them three times and comparing the
    // whole list pins that one kind is finished before the next begins, and that no other service
    // is called.
    const V one = {sv::load_kind_files, sv::cast_resource_add, sv::cast_set_anim_request_slot, sv::cast_set_transition_request_slot};
    V all;
    for (int k = 0; k < 3; ++k) all.insert(all.end(), one.begin(), one.end());
    EXPECT_EQ(services(), all);
}

// Each controller under the first child of the one before, the parents read again.
TEST_F(Scene126Steps, TheCastStartChainsTheThreeControllersAndEnablesTheUpdates) {
    EXPECT_EQ(run_step(at<&s126::cast_script>(1)), 2);
    // Each object's address lies 0x14 below the animation request word and 0x18 below the
    // transition word registered in step 0: 0x801DAC5C + 0x14 = 0x801DAC70. The parents 0x1000
    // apart show the chain of controllers under the manager.
    EXPECT_EQ(args_of(sv::object_create_child, 2),
              (std::vector<V>{{kManager, 0x801DAC5C}, {kManager + 0x1000, 0x801DBAC0}, {kManager + 0x2000, 0x801DBB60}}));
    // The updates are enabled last, once the three controllers exist.
    EXPECT_EQ(services().back(), sv::cast_enable_updates);
}

// Takes the kind-41 script from its placing to its rest, with the state each step waits on set by
// hand just below and just at its limit.
TEST_F(Scene126Steps, TheKind41ActorIsPlacedAndChangesOnTheThirtySecondFrameAfterEightPointThree) {
    const uint32_t s2 = at<&s126::cast_script>(2);
    // With the controller's word at 0x24 cleared there is no root part to place, so step 2 must
    // return its own number and request nothing. The word is put back below for the same step to
    // succeed.
    mem().u32(kManager + 0x1000 + 0x24, 0);
    EXPECT_EQ(run_step(s2), 2) << "no root part yet";
    EXPECT_TRUE(requests(sv::cast_request_anim).empty());
    mem().u32(kManager + 0x1000 + 0x24, kManager + 0x1000 + 0x100);
    // A nonzero halfword is planted first, since a heading of 0 would otherwise pass even if the
    // step never wrote it.
    mem().u16(member_state(0) + 0x12, 0x1234);
    EXPECT_EQ(run_step(s2), 3);
    EXPECT_EQ((std::vector<float>{member(0, 4), member(0, 8), member(0, 0xC)}), (std::vector<float>{0.0f, 0.0f, f(0x801E5A64)}));
    EXPECT_EQ(heading(0), 0u);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{0, 0x04100026, 0, 272, 3.0f}}));
    EXPECT_EQ(run_step(at<&s126::cast_script>(3)), 4);
    const uint32_t s4 = at<&s126::cast_script>(4), s5 = at<&s126::cast_script>(5);
    set_clock_us(8'299'999);
    EXPECT_EQ(run_step(s4), 4);
    set_clock_us(8'300'000);
    // The stale 77 proves that step 4 clears the counter as it passes. Step 5 counts its frames
    // from there, so a value left over would spoil the 32-frame delay.
    mem().u32(s126::kKind41Delay, 77);
    EXPECT_EQ(run_step(s4), 5);
    EXPECT_EQ(mem().u32(s126::kKind41Delay), 0u);
    for (int frame = 1; frame <= 31; ++frame) EXPECT_EQ(run_step(s5), 5) << frame;
    EXPECT_TRUE(requests(sv::cast_request_anim_transition).empty());
    EXPECT_EQ(run_step(s5), 6) << "the 32nd frame";
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{0, 0x04100044, 0, 0, 5.0f}}));
    const uint32_t s6 = at<&s126::cast_script>(6);
    // Step 6 holds while the transition is pending, then requests the same animation, 0x04100044,
    // as a plain one.
    answer(sv::cast_k41.transition_pending, 1);
    EXPECT_EQ(run_step(s6), 6);
    answer(sv::cast_k41.transition_pending, 0);
    EXPECT_EQ(run_step(s6), 7);
    EXPECT_EQ(requests(sv::cast_request_anim).back(), (Request{0, 0x04100044, 0, 0, 3.0f}));
    EXPECT_EQ(run_step(at<&s126::cast_script>(7)), 8);
    for (int k = 8; k <= 10; ++k) EXPECT_EQ(run_step(at<&s126::cast_script>(k)), k);
}

TEST_F(Scene126Steps, TheKind285ActorIsPlacedTurnedAndScaledByTheFactor) {
    // The script waits at step 0 until the cast script, actor 4's slot 0, is at step 2, which it
    // reaches after creating the controllers.
    EXPECT_EQ(run_step(at<&s126::kind285_script>(0)), 0);
    set_slot_step(4, 0, 2);
    EXPECT_EQ(run_step(at<&s126::kind285_script>(0)), 1);
    // The scale already in the record is multiplied, not replaced: with 1.5, the values 2.0, -4.0
    // and 0.25 become 3.0, -6.0 and 0.375. Three different values show that no axis is copied from
    // another, and the products are exact in binary, so plain equality works. Running the step
    // again would scale again.
    setf(0x801E5A68, 1.5f);
    set_member(1, 0x18, 2.0f);
    set_member(1, 0x1C, -4.0f);
    set_member(1, 0x20, 0.25f);
    EXPECT_EQ(run_step(at<&s126::kind285_script>(1)), 2);
    EXPECT_EQ((std::vector<float>{member(1, 4), member(1, 8), member(1, 0xC)}), (std::vector<float>{0.0f, 0.0f, f(0x801E5A6C)}));
    EXPECT_EQ(heading(1), 0x1000u);
    EXPECT_EQ((std::vector<float>{member(1, 0x18), member(1, 0x1C), member(1, 0x20)}), (std::vector<float>{3.0f, -6.0f, 0.375f}));
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{1, 0x01B80046, 0, 1, 1.0f}}));
    EXPECT_EQ(run_step(at<&s126::kind285_script>(2)), 3);
}

// At 10.3 s: the place captured (the random numbers reseeded), alpha 255, the
// animation, sound 529; until 11.3 s a tremble each frame.
TEST_F(Scene126Steps, TheKind285ActorIsShownAtTenPointThreeAndTremblesUntilElevenPointThree) {
    set_member(1, 0x04, 12.5f);
    set_member(1, 0x08, 2.0f);
    set_member(1, 0x0C, 30.0f);
    const uint32_t s3 = at<&s126::kind285_script>(3), s4 = at<&s126::kind285_script>(4);
    set_clock_us(10'299'999);
    EXPECT_EQ(run_step(s3), 3);
    set_clock_us(10'300'000);
    // Drops the calls of the waiting frame, so the list below holds just those of the frame that
    // passes.
    clear_calls();
    EXPECT_EQ(run_step(s3), 4);
    EXPECT_EQ(services(), (V{sv::scene_clock_passed, sv::effect_random_seed_reset, sv::cast_k285_set_alpha,
                                           sv::cast_request_anim, sv::support_sound_play}));
    EXPECT_EQ(calls_to(sv::cast_k285_set_alpha)[0].a[0], 255u);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{1, 0x01B80046, 0, 256, 6.0f}}));
    EXPECT_EQ(sounds(), V{529});
    EXPECT_EQ((std::vector<float>{f(s126::kCaptured), f(s126::kCaptured + 4), f(s126::kCaptured + 8)}),
              (std::vector<float>{12.5f, 2.0f, 30.0f}));
    // The same three words by literal address, so that a changed kCaptured cannot move the test
    // along with the code.
    EXPECT_EQ((std::vector<float>{f(0x801E5A80), f(0x801E5A84), f(0x801E5A88)}), (std::vector<float>{12.5f, 2.0f, 30.0f}))
        << "the module words the place is kept in";
    for (uint32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(run_step(s4), 4);
        // Compared as bits, because the oracle's values must match to the last rounding. The
        // sequence holds only from a fresh seed with one number drawn per frame, which is why step
        // 3 reseeds.
        EXPECT_EQ(mem().u32(member_state(1) + 4), golden::kTrembleX[k]) << k;
        EXPECT_EQ(member(1, 8), 2.0f) << "only x trembles";
    }
    set_clock_us(11'300'000);
    clear_calls();
    EXPECT_EQ(run_step(s4), 5);
    EXPECT_EQ(services(), (V{sv::scene_clock_passed, sv::actor_frame_timer_start}));
    EXPECT_EQ(mem().u32(member_state(1) + 4), golden::kTrembleX[3]) << "no tremble on the passing frame";
}

// Step 4 holds to the microsecond: at 11,299,999 us it trembles and stays,
// at 11,300,000 us it starts frame timer (4, 1) instead and goes on.
TEST_F(Scene126Steps, TheKind285FadeOutTimerStartsAtElevenPointThreeAndNotBefore) {
    // Step 3 is not run here, so the captured x and the seed it would leave are set by hand.
    // Without both, the first tremble could not match the oracle's.
    setf(s126::kCaptured, 12.5f);
    run(sv::effect_random_seed_reset);
    const uint32_t s4 = at<&s126::kind285_script>(4);
    set_clock_us(11'299'999);
    clear_calls();
    EXPECT_EQ(run_step(s4), 4);
    EXPECT_EQ(services(), (V{sv::scene_clock_passed, sv::effect_random_unit}));
    EXPECT_EQ(mem().u32(member_state(1) + 4), golden::kTrembleX[0]);
    set_clock_us(11'300'000);
    clear_calls();
    EXPECT_EQ(run_step(s4), 5);
    EXPECT_EQ(services(), (V{sv::scene_clock_passed, sv::actor_frame_timer_start}));
    EXPECT_EQ(args_of(sv::actor_frame_timer_start, 2), (std::vector<V>{{4, 1}}));
}

// The fade-out from e = 0 to 160: the alpha every frame, y from e = 80, the
// tremble while it stays; at 160 alpha 0 and y = -15.0 first, then the timer
// stopped and x = 5120.0 without a tremble.
TEST_F(Scene126Steps, TheKind285ActorFadesOutOverOneSixtyFramesSinkingFromFrameEighty) {
    setf(s126::kCaptured, 12.5f);
    run(sv::effect_random_seed_reset);
    // Started by hand because step 4 is not run. The first pass of the loop then reads e = 0, and
    // next_frame at its end moves e on by one.
    run(sv::actor_frame_timer_start, 4, 1);
    // A y the sinking would not give, so the frames before 80 show that y is left alone.
    set_member(1, 0x08, 7.0f);
    const uint32_t s5 = at<&s126::kind285_script>(5);
    for (uint32_t e = 0; e <= 160; ++e) {
        clear_calls();
        EXPECT_EQ(run_step(s5), e < 160 ? 5 : 6) << e;
        const auto alpha = calls_to(sv::cast_k285_set_alpha);
        ASSERT_EQ(alpha.size(), 1u) << e;
        EXPECT_EQ(alpha[0].a[0], golden::kFadeAlpha[e]) << e;
        if (e < 80) {
            EXPECT_EQ(member(1, 8), 7.0f) << e;
        } else {
            // The table starts at frame 80, so e = 80 reads entry 0 and e = 160 reads entry 80,
            // the final -15.0.
            EXPECT_EQ(mem().u32(member_state(1) + 8), golden::kSinkY[e - 80]) << e;
        }
        const V order = services();
        if (e < 160) {
            // The alpha is set before the timer's end is asked for, so the last frame still gets
            // its 0.
            EXPECT_EQ(order, (V{sv::actor_frame_timer_elapsed, sv::cast_k285_set_alpha, sv::actor_frame_timer_passed,
                                sv::effect_random_unit}))
                << e;
            if (e < 8) {
                EXPECT_EQ(mem().u32(member_state(1) + 4), golden::kTrembleX[e]) << e;
            }
            // Holds on all 160 staying frames, so the tremble is measured from the captured x and
            // does not drift; the bit-for-bit check above covers the first eight.
            EXPECT_LE(std::abs(member(1, 4) - 12.5f), 0.5f) << e;
        } else {
            EXPECT_EQ(order, (V{sv::actor_frame_timer_elapsed, sv::cast_k285_set_alpha, sv::actor_frame_timer_passed,
                                sv::actor_frame_timer_stop}));
            EXPECT_EQ(member(1, 4), 5120.0f);
        }
        next_frame();
    }
    // The oracle's edges: e = 0, 79, 80, 159, 160.
    EXPECT_EQ((V{golden::kFadeAlpha[0], golden::kFadeAlpha[79], golden::kFadeAlpha[80], golden::kFadeAlpha[159],
                 golden::kFadeAlpha[160]}),
              (V{255, 129, 127, 1, 0}));
    EXPECT_EQ(golden::kSinkY[80], bits(-15.0f));
    EXPECT_EQ(run_step(at<&s126::kind285_script>(6)), 6);
    for (int k = 7; k <= 10; ++k) EXPECT_EQ(run_step(at<&s126::kind285_script>(k)), k);
}

// Without the kind-285 controller (a broken chain, reported once) no root is
// written, yet the alpha is set and the tremble's random number drawn.
TEST_F(Scene126Steps, TheFadeOutWithoutTheActorWritesNoRootAndStillSetsTheAlpha) {
    mem().u32(kManager + 0x1000 + 0x08, 0);  // no kind-285 controller
    run(sv::actor_frame_timer_start, 4, 1);
    // At e = 90 the step would write both the sinking y and the trembling x, and is still short of
    // its end at 160, so both root writes are put to the test.
    for (int k = 0; k < 90; ++k) next_frame();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(at<&s126::kind285_script>(5)), 5);
    const std::string reported = testing::internal::GetCapturedStderr();
    // 0x801E43AC is the address of step 5's own routine, so the report names the step that met the
    // broken chain.
    EXPECT_NE(reported.find("(0x801E43AC): a word on the way to a field is 0x00000000"), std::string::npos) << "reported: " << reported;
    EXPECT_EQ(calls_to(sv::cast_k285_set_alpha).size(), 1u);
    EXPECT_EQ(calls_to(sv::effect_random_unit).size(), 1u);
    EXPECT_EQ(member(1, 8), 0.0f) << "the unlinked member's record untouched";
}

// Follows the kind-286 script through its waits on the cast script, the clock, the kind-285 script
// and its own controller's answers.
TEST_F(Scene126Steps, TheKind286ActorIsPlacedAwayBroughtInAndAnimatedAfterTheKind285Script) {
    set_slot_step(4, 0, 2);
    EXPECT_EQ(run_step(at<&s126::kind286_script>(0)), 1);
    EXPECT_EQ(run_step(at<&s126::kind286_script>(1)), 2);
    // x = 5120.0 is also where the kind-285 actor is put after its fade-out; this one stays there
    // until step 3 brings it to x = 0 at 10.3 s.
    EXPECT_EQ((std::vector<float>{member(2, 4), member(2, 8), member(2, 0xC)}), (std::vector<float>{5120.0f, 0.0f, f(0x801E5A70)}));
    EXPECT_EQ(heading(2), 0x1000u);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{2, 0x03480066, 0, 1, 1.0f}}));
    EXPECT_EQ(run_step(at<&s126::kind286_script>(2)), 3);
    const uint32_t s3 = at<&s126::kind286_script>(3);
    set_clock_us(10'299'999);
    EXPECT_EQ(run_step(s3), 3);
    set_clock_us(10'300'000);
    EXPECT_EQ(run_step(s3), 4);
    EXPECT_EQ((std::vector<float>{member(2, 4), member(2, 8), member(2, 0xC)}), (std::vector<float>{0.0f, 0.0f, f(0x801E5A74)}));
    const uint32_t s4 = at<&s126::kind286_script>(4);
    // Slot 1 of actor 4 is the kind-285 script: step 5 is its fade-out and step 6 its rest, so
    // this animation starts once the fade-out is over.
    set_slot_step(4, 1, 5);
    EXPECT_EQ(run_step(s4), 4);
    set_slot_step(4, 1, 6);
    EXPECT_EQ(run_step(s4), 5);
    EXPECT_EQ(requests(sv::cast_request_anim).back(), (Request{2, 0x03480066, 0, 0, 4.0f}));
    const uint32_t s5 = at<&s126::kind286_script>(5);
    EXPECT_EQ(run_step(s5), 5);
    answer(sv::cast_k286.anim_done, 1);
    EXPECT_EQ(run_step(s5), 6);
    const uint32_t s6 = at<&s126::kind286_script>(6);
    set_clock_us(16'999'999);
    EXPECT_EQ(run_step(s6), 6);
    set_clock_us(17'000'000);
    EXPECT_EQ(run_step(s6), 7);
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{2, 0x01900016, 0, 0, 30.0f}}));
    const uint32_t s7 = at<&s126::kind286_script>(7);
    // As with kind 41, the plain request for the new animation must wait until the transition to
    // it is no longer pending.
    answer(sv::cast_k286.transition_pending, 1);
    EXPECT_EQ(run_step(s7), 7);
    answer(sv::cast_k286.transition_pending, 0);
    EXPECT_EQ(run_step(s7), 8);
    EXPECT_EQ(requests(sv::cast_request_anim).back(), (Request{2, 0x01900016, 0, 256, 1.0f}));
    for (int k = 8; k <= 10; ++k) EXPECT_EQ(run_step(at<&s126::kind286_script>(k)), k);
}

TEST_F(Scene126Steps, TheFadeToBlackBeginsAtTwentyOneSecondsWithSoundTen) {
    set_clock_us(299'999);
    EXPECT_EQ(run_step(at<&s126::fade_script>(0)), 0);
    set_clock_us(300'000);
    EXPECT_EQ(run_step(at<&s126::fade_script>(0)), 1);
    // Steps 1 to 5 wait for nothing and hand on to the next at once.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(run_step(at<&s126::fade_script>(k)), k + 1);
    const uint32_t s6 = at<&s126::fade_script>(6);
    // A nonzero value shows that the halfword is kept while step 6 waits and cleared on the frame
    // that starts the fade.
    mem().u16(sv::kSkipHalfword, 5);
    set_clock_us(20'999'999);
    EXPECT_EQ(run_step(s6), 6);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 5u);
    set_clock_us(21'000'000);
    mem().u8(sv::kFadeRunningByte, 1);  // a fade running at 21.0 s does not hold it: only the clock is asked
    clear_calls();
    EXPECT_EQ(run_step(s6), 7);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    const auto fade = calls_to(sv::support_fade_begin);
    ASSERT_EQ(fade.size(), 1u);
    // The first argument is not compared; the next three come from registers and the last three
    // from the stack.
    EXPECT_EQ((V{fade[0].a[1], fade[0].a[2], fade[0].a[3], fade[0].stack[0], fade[0].stack[1], fade[0].stack[2]}), (V{0, 0, 0, 60, 0, 1}));
    EXPECT_EQ(sounds(), V{10});
    const uint32_t s7 = at<&s126::fade_script>(7);
    // Unlike step 6, step 7 does ask for the running byte and holds until it is 0.
    mem().u8(sv::kFadeRunningByte, 1);
    EXPECT_EQ(run_step(s7), 7);
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(s7), 8);
    EXPECT_EQ(run_step(at<&s126::fade_script>(8)), 8);
}

}  // namespace scene_126_test
