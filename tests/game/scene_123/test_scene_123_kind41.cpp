// Scene 123's cast script on the kit's fakes: the cast set-up (three kind-47
// slots on one record) and the five controllers chained under the cast
// manager, the kind-41 actor's move in on its stage word, the counted
// requests on their 12th frame, step 13's two sounds, the 32-frame count and
// the move off (MIPS golden at e = 0, 1, 359; nothing written once 360
// frames have passed).
#include <vector>

#include "game/scene_123/kind41.h"
#include "tests/game/scene_123/scene_123_golden.h"
#include "tests/game/scene_123/scene_123_steps.h"

namespace scene_123_kind41_test {

using namespace scene_123_test;
namespace golden = scene_123_oracle;
using game::scene_123::kind41_script;

class Scene123Kind41 : public Scene123Steps {
protected:
    static uint32_t step(int i) { return at<&kind41_script>(i); }
    // One word serves several steps in turn, as a stage number in steps 3, 19 and 22 and as a call
    // counter in steps 8, 12 and 20. A step that uses it therefore relies on an earlier one having
    // cleared it.
    uint32_t state() { return mem().u32(s123::kKind41State); }
};

TEST_F(Scene123Kind41, TheCastSetUpFillsFiveSlotsFromThreeRecords) {
    EXPECT_EQ(run_step(step(0)), 1);
    EXPECT_EQ(args_of(sv::load_kind_files, 2), (std::vector<V>{{41, 0x801E0A48}, {45, 0x801E0A60}, {47, 0x801E0A78}}));
    EXPECT_EQ(calls_to(sv::cast_resource_add).size(), 3u);
    // Slots 2, 3 and 4 are all filled from the single kind-47 load, but each has its own pair of
    // request words, 0x20 apart. In all five slots the transition word lies 4 bytes after the
    // animation word.
    EXPECT_EQ(args_of(sv::cast_set_anim_request_slot, 2),
              (std::vector<V>{{0, 0x801DAC70}, {1, 0x801DAD28}, {2, 0x801DB314}, {3, 0x801DB334}, {4, 0x801DB354}}));
    EXPECT_EQ(args_of(sv::cast_set_transition_request_slot, 2),
              (std::vector<V>{{0, 0x801DAC74}, {1, 0x801DAD2C}, {2, 0x801DB318}, {3, 0x801DB338}, {4, 0x801DB358}}));
    const uint32_t load = sv::load_kind_files, add = sv::cast_resource_add, anim = sv::cast_set_anim_request_slot,
                   trans = sv::cast_set_transition_request_slot;
    // The order is part of the contract: each kind is loaded and added before its slots are set,
    // and the last two slots follow with no further load.
    EXPECT_EQ(called(), (V{load, add, anim, trans, load, add, anim, trans, load, add, anim, trans, anim, trans, anim, trans}));
}

// Each controller is created under the one before, the parent read from the
// chain at its call; a link missing on the way is reported and that creation skipped.
TEST_F(Scene123Kind41, TheCastStartChainsFiveControllers) {
    EXPECT_EQ(run_step(step(1)), 2);
    EXPECT_EQ(called(), (V{sv::object_create_child, sv::cast_k45_set_attachment, sv::cast_k45_set_attachment_variant,
                           sv::object_create_child, sv::object_create_child, sv::object_create_child, sv::object_create_child,
                           sv::cast_enable_updates}));
    const uint32_t m = kManager;
    // The kit's objects lie 0x1000 apart, so the parent column reads as the chain itself: the
    // manager first, then each object made by the creation before. Passing the manager five times
    // would give siblings and not a chain.
    EXPECT_EQ(args_of(sv::object_create_child, 2), (std::vector<V>{{m, 0x801DAC5C}, {m + 0x1000, 0x801DAD14}, {m + 0x2000, 0x801DB300},
                                                                   {m + 0x3000, 0x801DB320}, {m + 0x4000, 0x801DB340}}));
    clear_calls();
    // The third creation still succeeds because its parent is this object itself. The fourth has
    // to step through the cleared link and the fifth lies below it, so both drop out, while
    // updates are still enabled once at the end.
    mem().u32(m + 0x2000 + 0x08, 0);  // the kind-45 object without its child
    EXPECT_FALSE(said_by(step(1)).empty());
    EXPECT_EQ(args_of(sv::object_create_child, 2),
              (std::vector<V>{{m, 0x801DAC5C}, {m + 0x1000, 0x801DAD14}, {m + 0x2000, 0x801DB300}}))
        << "the two kind-47 controllers below the missing link not created";
    EXPECT_EQ(calls_to(sv::cast_enable_updates).size(), 1u);
}

// The move in: x = [E8] + [E4] t and z = [EC] t + 50.0 for e = 0 ... 69; the
// 70th passed frame writes nothing and requests the turn; once taken, a
// sound and the turn's idle; then the step goes on.
TEST_F(Scene123Kind41, TheMoveInRunsSeventyFramesThenTheTurn) {
    // Word 0x24 of an object points to its part. Without it the step must hold, since there is
    // nothing to place yet.
    mem().u32(kManager + 0x1000 + 0x24, 0);
    EXPECT_EQ(run_step(step(2)), 2) << "no part yet";
    mem().u32(kManager + 0x1000 + 0x24, kManager + 0x1000 + 0x100);
    // A leftover 9 shows that the placing step clears the stage word; step 3 would otherwise start
    // in an unknown stage and hold for good.
    mem().u32(s123::kKind41State, 9);
    EXPECT_EQ(run_step(step(2)), 3);
    expect_place(0, data(0x801E76E0), 0.0f, 50.0f, 0);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{0, 0x01B8001B, 0, 0x1100, 1.0f}}));
    // With this answer the first footstep test succeeds on every frame, so one sound and one
    // question per call are expected.
    answer(sv::cast_k41.current_anim_is, 1);
    for (uint32_t e = 0; e < 70; ++e) {
        clear_calls();
        ASSERT_EQ(run_step(step(3)), 3) << e;
        // Halfway, at e = 35, t is 0.5: with the fixture's floats x is 7.75 + 7.625 * 0.5 =
        // 11.5625 and z is 7.875 * 0.5 + 50.0 = 53.9375.
        const float t = static_cast<float>(e) / 70.0f;
        EXPECT_EQ(member(0, 0x04), data(0x801E76E8) + data(0x801E76E4) * t) << e;
        EXPECT_EQ(member(0, 0x0C), data(0x801E76EC) * t + 50.0f) << e;
        ASSERT_EQ(calls_to(sv::scene_sound_at_point).size(), 1u) << "at most one footstep " << e;
        EXPECT_EQ(calls_to(sv::cast_k41.current_anim_is).size(), 1u) << "the second test only when the first fails";
        EXPECT_EQ((V{calls_to(sv::cast_k41.current_anim_is)[0].a[0], calls_to(sv::cast_k41.current_anim_is)[0].a[1]}),
                  (V{0x01B8001B, 12}))
            << e;
        next_frame();
    }
    const float last_x = member(0, 0x04);
    clear_calls();
    EXPECT_EQ(run_step(step(3)), 3);
    EXPECT_EQ(member(0, 0x04), last_x) << "the passing frame writes nothing";
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{0, 0x0348007A, 0, 0, 5.0f}}));
    EXPECT_TRUE(calls_to(sv::scene_sound_at_point).empty());
    // Stage 1 waits for the requested transition to be taken. While it is pending the stage word
    // must stay at 1, or the idle would be requested too early.
    answer(sv::cast_k41.transition_pending, 1);
    EXPECT_EQ(run_step(step(3)), 3);
    EXPECT_EQ(state(), 1u);
    answer(sv::cast_k41.transition_pending, 0);
    clear_calls();
    EXPECT_EQ(run_step(step(3)), 3);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(calls_to(sv::scene_sound_at_point)[0].stack[0], bits(data(0x801E76F4)));
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{0, 0x0348007A, 0, 0x100, 10.0f}}));
    // Going on takes a call of its own: the call that set stage 2 still returned 3, and this one
    // returns 4.
    EXPECT_EQ(run_step(step(3)), 4);
    mem().u32(s123::kKind41State, 7);
    EXPECT_EQ(run_step(step(3)), 3) << "an unknown stage holds";
}

TEST_F(Scene123Kind41, TheCountedRequestsComeOnTheirTwelfthFrame) {
    for (int i : {8, 12}) {
        // The pairs are steps 7 and 8, then 11 and 12. Running the clearing step first matters in
        // the second round, because the count was left at 11 by the first.
        EXPECT_EQ(run_step(step(i - 1)), i) << "the step before clears the count";
        EXPECT_EQ(state(), 0u);
        clear_calls();
        for (int call = 1; call <= 11; ++call) ASSERT_EQ(run_step(step(i)), i) << call;
        EXPECT_TRUE(calls_to(sv::cast_request_anim_transition).empty());
        EXPECT_EQ(run_step(step(i)), i + 1);
        EXPECT_EQ(requests(sv::cast_request_anim_transition),
                  (std::vector<Request>{{0, i == 8 ? 0x01B8003Cu : 0x01B8001Bu, 0, 0, 5.0f}}));
        // The twelfth call acts without counting itself, so the word stays at 11.
        EXPECT_EQ(state(), 11u);
        if (i == 8) {
            // Step 11 also waits for the clock. The hold is checked one microsecond early, then
            // the clock is left at 3.0 seconds so that the next round's step 11 is released.
            set_clock_us(2'999'999);
            EXPECT_EQ(run_step(step(11)), 11);
            set_clock_us(3'000'000);
        }
    }
}

TEST_F(Scene123Kind41, StepThirteenCanPlayTwoFootsteps) {
    answer(sv::cast_k41.transition_pending, 1);
    EXPECT_EQ(run_step(step(13)), 13);
    answer(sv::cast_k41.transition_pending, 0);
    answer(sv::cast_k41.current_anim_is, 1);
    clear_calls();
    EXPECT_EQ(run_step(step(13)), 14);
    // A single call does it all: it finds the transition taken, plays the turn's sound, requests
    // the animation, starts the timer for step 14 and then tests for a footstep. The two sounds
    // are thus independent, and both come when the footstep frame matches.
    EXPECT_EQ(called(), (V{sv::cast_k41.transition_pending, sv::scene_sound_at_point, sv::cast_request_anim,
                           sv::actor_frame_timer_start, sv::cast_k41.current_anim_is, sv::scene_sound_at_point}));
    const auto s = calls_to(sv::scene_sound_at_point);
    EXPECT_EQ(s[0].a[3], 1661u);
    EXPECT_EQ(s[0].stack[0], bits(data(0x801E76F8)));
    EXPECT_EQ(s[1].stack[0], bits(data(0x801E76FC)));
    EXPECT_EQ(s[1].stack[1], bits(1.0f));
}

TEST_F(Scene123Kind41, TheMovesOfFifteenAndOneHundredFiveFrames) {
    // Step 13 is run for its timer start; step 14 measures its 15 frames from it.
    EXPECT_EQ(run_step(step(13)), 14);
    for (uint32_t e = 0; e < 15; ++e) {
        ASSERT_EQ(run_step(step(14)), 14) << e;
        const float t = static_cast<float>(e) / 15.0f;
        // At e = 0 this gives x = -2.5, the x at which the camera script's step 6 places this
        // actor, so the move begins without a jump in x.
        EXPECT_EQ(member(0, 0x04), data(0x801E7700) * t + -2.5f);
        EXPECT_EQ(member(0, 0x0C), data(0x801E7708) + data(0x801E7704) * t);
        next_frame();
    }
    EXPECT_EQ(run_step(step(14)), 15);
    // Slot (0, 0) holds the camera script. Its step 10 places the cast and moves it on to 11, so
    // this wait keeps the next move from starting before that placement.
    set_slot_step(0, 0, 10);
    EXPECT_EQ(run_step(step(15)), 15);
    set_slot_step(0, 0, 11);
    EXPECT_EQ(run_step(step(15)), 16);
    for (uint32_t e = 0; e < 105; ++e) {
        ASSERT_EQ(run_step(step(16)), 16) << e;
        // The base 97.0 is the z given by the camera script's step 10. No timer is started in this
        // test, so the elapsed frames count from step 15's release.
        EXPECT_EQ(member(0, 0x0C), data(0x801E7710) * (static_cast<float>(e) / 105.0f) + 97.0f);
        next_frame();
    }
    EXPECT_EQ(run_step(step(16)), 17);
}

TEST_F(Scene123Kind41, ThePairThenThirtyTwoFramesThenTheWalkOff) {
    EXPECT_EQ(run_step(step(17)), 18);
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{0, 0x04100034, 0, 0, 20.0f}}));
    EXPECT_EQ(sounds(), (V{1661}));
    // Any nonzero value will do here; it shows that step 18 hands step 19 a cleared stage word.
    mem().u32(s123::kKind41State, 5);
    EXPECT_EQ(run_step(step(18)), 19);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(run_step(step(19)), 19);
    // Step 19 has two waits in sequence: first the animation's end, which sets stage 1, then the
    // pending transition. Only after both does it clear the word, which step 20 needs as a counter
    // starting from zero.
    answer(sv::cast_k41.anim_done, 1);
    EXPECT_EQ(run_step(step(19)), 19);
    EXPECT_EQ(state(), 1u);
    answer(sv::cast_k41.transition_pending, 1);
    EXPECT_EQ(run_step(step(19)), 19);
    answer(sv::cast_k41.transition_pending, 0);
    EXPECT_EQ(run_step(step(19)), 20);
    EXPECT_EQ(state(), 0u);
    // Calls 1 to 31 hold and the 32nd goes on, the same scheme as the twelve-call counts.
    for (int call = 1; call <= 31; ++call) ASSERT_EQ(run_step(step(20)), 20) << call;
    EXPECT_EQ(run_step(step(20)), 21) << "the 32nd";
    set_slot_step(0, 0, 14);
    EXPECT_EQ(run_step(step(21)), 21);
    set_slot_step(0, 0, 15);
    // Step 22 reads this word as its stage, so a count left over from step 20 must not reach it.
    // Step 21 clears it when released, not while it waits.
    mem().u32(s123::kKind41State, 31);
    EXPECT_EQ(run_step(step(21)), 22);
    EXPECT_EQ(state(), 0u);
}

// The move off from z0 = 180.3 with k = 0.0137: z written at e = 0 on the
// starting frame, the golden's values to e = 359, nothing once 360 frames
// have passed, and then only the hold.
TEST_F(Scene123Kind41, TheMoveOffAcceleratesOverThreeHundredSixtyFrames) {
    setf(0x801E771C, 0.0137f);
    set_member(0, 0x0C, 180.3f);
    answer(sv::cast_k41.transition_pending, 1);
    EXPECT_EQ(run_step(step(22)), 22);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(called(), (V{sv::cast_k41.transition_pending}));
    answer(sv::cast_k41.transition_pending, 0);
    clear_calls();
    // The starting call also performs the first frame: it requests the walk, stores the present z
    // as z0, sets stage 1 and writes the value for e = 0. Without that, the actor would lag one
    // frame behind the golden.
    EXPECT_EQ(run_step(step(22)), 22);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{0, 0x01680040, 0, 0x1100, 1.5f}}));
    EXPECT_EQ(f(s123::kMoveOffZ0), 180.3f);
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(mem().u32(member_state(0) + 0x0C), golden::kMoveOffZ[0]);
    // The frame is advanced before the call because e = 0 was already written above; the index e
    // and the timer therefore agree.
    for (uint32_t e = 1; e < 360; ++e) {
        next_frame();
        ASSERT_EQ(run_step(step(22)), 22);
        ASSERT_EQ(mem().u32(member_state(0) + 0x0C), golden::kMoveOffZ[e]) << e;
    }
    EXPECT_EQ(mem().u32(member_state(0) + 0x0C), golden::kMoveOffZ[359]);
    next_frame();
    clear_calls();
    EXPECT_EQ(run_step(step(22)), 22);
    EXPECT_EQ(mem().u32(member_state(0) + 0x0C), golden::kMoveOffZ[359]) << "the passing frame writes nothing";
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u);
    // The timer is named by two arguments, and the step has to stop the one that it started, or
    // the timer would run on after the move.
    EXPECT_EQ(calls_to(sv::actor_frame_timer_stop)[0].a[0], 4u) << "timer (4, 0)";
    EXPECT_EQ(calls_to(sv::actor_frame_timer_stop)[0].a[1], 0u);
    clear_calls();
    EXPECT_EQ(run_step(step(22)), 22);
    EXPECT_TRUE(calls().empty()) << "stage 2 only holds";
}

// Neither frame of the walk: both tests asked, (0x01B8001B, 12) then
// (0x01B8001B, 30), and no footstep.
TEST_F(Scene123Kind41, TheMoveInAsksBothFootstepFramesBeforeSayingNone) {
    mem().u32(s123::kKind41State, 0);
    // Step 2 is skipped here, so the stage word and timer (4, 0) are set by hand to what step 3
    // expects at its start.
    run(sv::actor_frame_timer_start, 4, 0);
    answer(sv::cast_k41.current_anim_is, 0);
    clear_calls();
    ASSERT_EQ(run_step(step(3)), 3);
    const auto asked = calls_to(sv::cast_k41.current_anim_is);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ((V{asked[0].a[0], asked[0].a[1], asked[1].a[0], asked[1].a[1]}), (V{0x01B8001B, 12, 0x01B8001B, 30}));
    EXPECT_TRUE(calls_to(sv::scene_sound_at_point).empty());
}

TEST_F(Scene123Kind41, TheMoveOffPlaysItsFootstepsAtThirteenOrTwentySeven) {
    set_member(0, 0x0C, 100.0f);
    answer(sv::cast_k41.current_anim_is, 1);
    // The stage starts at 0 and no transition is pending, so this one call starts the move and
    // already tests for a footstep on its first frame.
    EXPECT_EQ(run_step(step(22)), 22);
    const auto tests = calls_to(sv::cast_k41.current_anim_is);
    // The first question, for frame 13, is answered yes, so the second one is never asked and just
    // one sound plays.
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ((V{tests[0].a[0], tests[0].a[1]}), (V{0x01680040, 13}));
    const auto s = calls_to(sv::scene_sound_at_point);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].stack[0], bits(data(0x801E7720)));
}

}  // namespace scene_123_kind41_test
