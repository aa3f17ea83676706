// Scene 117's kind-41 cast through file 43's rows on the kit's fakes: the
// set-up and the chain of two; member 0 placed at 8.85 s before its request;
// the two-phase step (transition on the frame the animation ends, the
// animation once the transition is taken, the phase left at 1, another
// phase staying); the phase cleared after the request that precedes it.
#include <algorithm>
#include <bit>
#include <tuple>
#include <vector>

#include "game/scene_117/cast.h"
#include "game/scene_117/scene_117.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_117_cast_test {

namespace sv = ::game::step_services;
namespace s117 = ::game::scene_117;

// The cast tests run on the same fixture arguments as the camera's. Member 0 is the kind-41 object
// and member 1 the kind-45 one, and each has its own phase word, kPhase0 and kPhase1.
class Scene117Cast : public scenetest::SupportSceneTest {
protected:
    Scene117Cast() : SupportSceneTest(s117::kFile, 2, 5) {}
};

// Step 0 loads the files and adds the resources, and step 1 creates the objects, so the steps are
// run in script order.
TEST_F(Scene117Cast, TheSetUpLoadsKinds41And45AndMakesTheChainOfTwo) {
    EXPECT_EQ(run_step(0x801E41C0), 1);
    const auto kinds = calls_to(sv::load_kind_files);
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0].a[0], 41u);
    EXPECT_EQ(kinds[1].a[0], 45u);
    EXPECT_EQ(calls_to(sv::cast_resource_add).size(), 2u);
    // Drops step 0's calls, so that the last call checked below belongs to step 1.
    clear_calls();
    EXPECT_EQ(run_step(0x801E4254), 2);
    const auto made = calls_to(sv::object_create_child);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].a[1], 0x801DAC5Cu);
    EXPECT_EQ(made[1].a[1], 0x801DAD14u);
    const auto order = called();
    // Updates are switched on last, when both objects have been made.
    EXPECT_EQ(order.back(), sv::cast_enable_updates);
}

TEST_F(Scene117Cast, MemberZeroIsPlacedAt8850000BeforeItsRequest) {
    // One microsecond early, the step stays at 6 and must not have asked for the animation.
    set_clock_us(8'849'999);
    EXPECT_EQ(run_step(0x801E4428), 6);
    EXPECT_TRUE(requests(sv::cast_request_anim).empty());
    set_clock_us(8'850'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4428), 7);
    // Offsets 0x04, 0x08 and 0x0C hold the member's x, y and z.
    EXPECT_EQ(member(0, 0x04), -86.0f);
    EXPECT_EQ(member(0, 0x08), 0.0f);
    EXPECT_EQ(member(0, 0x0C), 113.0f);
    EXPECT_EQ(heading(0), 5006u);
    // Comparing the whole list checks the count too: a second request would fail here as surely as
    // a wrong argument. The first field is the member's slot and the second the animation.
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{0, 0x03480066, 0, 1, 1.0f}}));
}

// kPhase0 carries the step's progress from one call to the next. Phase 0 waits for the running
// animation to end, asks for the transition and stores 1; phase 1 waits until no transition is
// pending, asks for the animation and moves to the next step.
TEST_F(Scene117Cast, TheTwoPhaseStepAsksTheTransitionThenTheAnimationAndLeavesThePhaseAtOne) {
    mem().u32(s117::kPhase0, 0);
    // The animation has not ended, so phase 0 holds, even though no transition is pending.
    answer(sv::cast_k41.anim_done, 0);
    answer(sv::cast_k41.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E4568), 8);
    EXPECT_TRUE(requests(sv::cast_request_anim_transition).empty());
    answer(sv::cast_k41.anim_done, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4568), 8) << "the transition asked, still in the step";
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{0, 0x04100036, 0, 0, 30.0f}}));
    EXPECT_TRUE(requests(sv::cast_request_anim).empty());
    EXPECT_EQ(mem().u32(s117::kPhase0), 1u);
    // A transition under way holds phase 1, although the animation still reports itself done.
    answer(sv::cast_k41.transition_pending, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4568), 8);
    EXPECT_TRUE(requests(sv::cast_request_anim).empty());
    answer(sv::cast_k41.transition_pending, 0);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4568), 9);
    // The same animation as the transition led to, now asked for through the other service with
    // its own last two arguments.
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{0, 0x04100036, 0, 256, 10.0f}}));
    EXPECT_EQ(mem().u32(s117::kPhase0), 1u) << "left at 1";
    // Entered again with 1 left: straight to the transition's wait (step 28's).
    answer(sv::cast_k41.anim_done, 0);
    clear_calls();
    // The animation is reported as not done, so the step can only get through if it starts in
    // phase 1. It asks for its animation at once and skips its transition request.
    EXPECT_EQ(run_step(0x801E4B24), 29);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{0, 0x0348007A, 0, 256, 10.0f}}));
    // Neither value is one of the step's two phases. The second is -1 when read as signed, which
    // guards against a comparison that takes every phase below 1 for the first.
    for (uint32_t phase : {2u, 0xFFFFFFFFu}) {
        mem().u32(s117::kPhase0, phase);
        // With the animation done and no transition pending, the waits of both phases would pass,
        // so the silence can only come from the phase value.
        answer(sv::cast_k41.anim_done, 1);
        clear_calls();
        EXPECT_EQ(run_step(0x801E4B24), 28);
        EXPECT_TRUE(calls().empty()) << phase;
    }
}

// Step 28 starts from whatever phase it finds, as the test above shows. Step 27 therefore has to
// hand it a 0, or its transition would never be asked for.
TEST_F(Scene117Cast, StepsSixteenAndTwentySevenAskFirstThenClearThePhase) {
    mem().u32(s117::kPhase0, 1);
    EXPECT_EQ(run_step(0x801E479C), 17);
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{0, 0x0348004D, 0, 0, 5.0f}}));
    EXPECT_EQ(mem().u32(s117::kPhase0), 0u);
    mem().u32(s117::kPhase0, 1);
    // While the step is held it must leave the phase alone: the clear belongs to the call that
    // gets through.
    answer(sv::cast_k41.transition_pending, 1);
    EXPECT_EQ(run_step(0x801E4AC4), 27);
    EXPECT_EQ(mem().u32(s117::kPhase0), 1u) << "nothing while a transition is pending";
    answer(sv::cast_k41.transition_pending, 0);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4AC4), 28);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{0, 0x0348004D, 0, 2, 6.0f}}));
    EXPECT_EQ(mem().u32(s117::kPhase0), 0u);
}

TEST_F(Scene117Cast, MemberOneWaitsForItsFirstPartThenIsPlacedBeforeItsRequest) {
    // Two loads lead to the object: the manager's word at 0x08, then the word at 0x08 of what that
    // points to.
    const uint32_t object = mem().u32(mem().u32(kManager + 0x08) + 0x08);
    ASSERT_NE(object, 0u);
    // Kept so that the same part can be put back after the null case.
    const uint32_t part = mem().u32(object + 0x24);
    mem().u32(object + 0x24, 0);
    // With a null first part the step returns its own number, and asks for no animation.
    EXPECT_EQ(run_step(0x801E5278), 1) << "an object without parts";
    EXPECT_TRUE(requests(sv::cast_request_anim).empty());
    mem().u32(object + 0x24, part);
    // The z comes from the module's data, while the x of -8.0 is the step's own number.
    setf(0x801EA200, 120.5f);
    EXPECT_EQ(run_step(0x801E5278), 2);
    EXPECT_EQ(member(1, 0x04), -8.0f);
    EXPECT_EQ(member(1, 0x0C), 120.5f);
    EXPECT_EQ(heading(1), 3117u);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{1, 0x03480012, 0, 17, 1.0f}}));
}

// (phase before, anim done, transition pending) -> (returned, phase after, transitions, animations, loop switches).
TEST_F(Scene117Cast, TheFourPhaseStepTurnsTheLoopOffBeforeTheWayBack) {
    // The step runs through phases 0 to 3: out to animation 0x02A80042 in the first two, back to
    // 0x02A80029 in the last two.
    mem().u32(s117::kPhase1, 0);
    // Runs step 21 for one frame with the two given answers. Calls are cleared first, so the
    // checks after it see that frame alone.
    const auto frame = [&](uint32_t done, uint32_t pending) {
        answer(sv::cast_k45.anim_done, done);
        answer(sv::cast_k45.transition_pending, pending);
        clear_calls();
        return run_step(0x801E5AF4);
    };
    EXPECT_EQ(frame(0, 0), 21);
    EXPECT_EQ(mem().u32(s117::kPhase1), 0u);
    EXPECT_EQ(frame(1, 0), 21);
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{1, 0x02A80042, 0, 0, 5.0f}}));
    // Phase 1 with its transition pending: no request for the animation yet.
    EXPECT_EQ(frame(1, 1), 21);
    EXPECT_TRUE(requests(sv::cast_request_anim).empty());
    // The animation is reported as not done, which shows that phase 1 looks at the transition
    // alone.
    EXPECT_EQ(frame(0, 0), 21);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{1, 0x02A80042, 0, 0, 4.0f}}));
    EXPECT_EQ(mem().u32(s117::kPhase1), 2u);
    // Phase 2 waits for the animation to end, then turns the loop off and asks for the way back in
    // the same frame.
    EXPECT_EQ(frame(1, 0), 21);
    const auto order = called();
    // Gives the place of a service's first call in this frame. A service that was not called gives
    // the size of the log, so the presence of both calls is checked separately.
    const auto at = [&](uint32_t v) { return std::find(order.begin(), order.end(), v) - order.begin(); };
    ASSERT_EQ(calls_to(sv::cast_k45.set_anim_loop).size(), 1u);
    EXPECT_EQ(calls_to(sv::cast_k45.set_anim_loop)[0].a[0], 0u);
    EXPECT_LT(at(sv::cast_k45.set_anim_loop), at(sv::cast_request_anim_transition)) << "the loop off first";
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{1, 0x02A80029, 0, 0, 5.0f}}));
    // Phase 3 asks for the animation and returns 22, leaving the 3 in kPhase1 for a later step to
    // find.
    EXPECT_EQ(frame(0, 0), 22);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{1, 0x02A80029, 0, 256, 6.0f}}));
    EXPECT_EQ(mem().u32(s117::kPhase1), 3u) << "left at its last phase";
    // Values just past the last phase and, read as signed, just below the first.
    for (uint32_t phase : {4u, 0xFFFFFFFFu}) {
        mem().u32(s117::kPhase1, phase);
        EXPECT_EQ(frame(1, 0), 21);
        EXPECT_TRUE(calls().empty()) << phase;
    }
}

// Step 6 puts a clock wait ahead of the transition and animation phases, and the phase word
// remembers that it has passed.
TEST_F(Scene117Cast, StepSixAsksTheClockInItsFirstPhaseOnlyAndStepSixtyOnesSecondPhaseAsksNothing) {
    mem().u32(s117::kPhase1, 0);
    set_clock_us(9'099'999);
    EXPECT_EQ(run_step(0x801E54C0), 6);
    EXPECT_EQ(mem().u32(s117::kPhase1), 0u);
    // Reaching the time only raises the phase; the step returns 6 again and leaves the rest to
    // later calls.
    set_clock_us(9'100'000);
    EXPECT_EQ(run_step(0x801E54C0), 6);
    EXPECT_EQ(mem().u32(s117::kPhase1), 1u);
    clear_calls();
    answer(sv::cast_k45.anim_done, 1);
    EXPECT_EQ(run_step(0x801E54C0), 6);
    // With the log cleared after phase 0, a second look at the clock would show here.
    EXPECT_TRUE(calls_to(sv::scene_clock_passed).empty());
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{1, 0x02A80029, 0, 0, 20.0f}}));
    answer(sv::cast_k45.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E54C0), 6);
    EXPECT_EQ(mem().u32(s117::kPhase1), 3u);
    // No answer is changed since the call before, so the move to 7 comes from the phase alone.
    EXPECT_EQ(run_step(0x801E54C0), 7);
    // Step 61 shares kPhase1, so its second phase is set by hand. That phase only lets a frame go
    // by, from 1 to 2; the next call turns the loop off and moves on to 62.
    mem().u32(s117::kPhase1, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E6D90), 61);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(mem().u32(s117::kPhase1), 2u);
    EXPECT_EQ(run_step(0x801E6D90), 62);
    ASSERT_EQ(calls_to(sv::cast_k45.set_anim_loop).size(), 1u);
    EXPECT_EQ(calls_to(sv::cast_k45.set_anim_loop)[0].a[0], 0u);
}

// Member 1's second placing at 8,850,000 us: the module's floats, heading
// 3640, its animation, the phase cleared.
TEST_F(Scene117Cast, MemberOneIsPlacedAgainAt8850000) {
    // The x and z are planted as floats the step must read; the y of 0.0 is not among them.
    setf(0x801EA204, -81.25f);
    setf(0x801EA208, 113.5f);
    // Marks the old x, so that a placing before the time would be seen.
    set_member(1, 0x04, 9.0f);
    set_clock_us(8'849'999);
    EXPECT_EQ(run_step(0x801E53D4), 5);
    EXPECT_EQ(member(1, 0x04), 9.0f);
    set_clock_us(8'850'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E53D4), 6);
    EXPECT_EQ((std::vector<float>{member(1, 0x04), member(1, 0x08), member(1, 0x0C)}), (std::vector<float>{-81.25f, 0.0f, 113.5f}));
    EXPECT_EQ(heading(1), 3640u);
    // The same animation and arguments as member 0 gets at the same clock time, with slot 1 in
    // place of 0.
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{1, 0x03480066, 0, 1, 1.0f}}));
}

// Member 0's single-request steps with their waits met: each its one
// request (a transition or the animation) and the step after it.
TEST_F(Scene117Cast, Member0sRequestStepsAskTheirOwnAnimations) {
    // Both animation waits are answered as met, so each step below gets through on its first call.
    answer(sv::cast_k41.transition_pending, 0);
    answer(sv::cast_k41.anim_done, 1);
    set_clock_us(1'000'000);
    // The flag says which of the two services the request goes to. Several rows come in pairs:
    // step 26 asks for the transition to 0x0348004D, and step 27 then asks for that animation
    // itself.
    const std::tuple<uint32_t, int32_t, bool, Request> rows[] = {
        {0x801E4644, 11, true, {0, 0x04100036, 0, 0, 30.0f}}, {0x801E479C, 16, true, {0, 0x0348004D, 0, 0, 5.0f}},
        {0x801E4A7C, 26, true, {0, 0x0348004D, 0, 0, 30.0f}}, {0x801E4AC4, 27, false, {0, 0x0348004D, 0, 2, 6.0f}},
        {0x801E4D60, 36, true, {0, 0x0348004D, 0, 0, 5.0f}},  {0x801E4DA8, 37, false, {0, 0x0348004D, 0, 0, 3.0f}},
        {0x801E4E00, 38, true, {0, 0x0348004E, 0, 0, 5.0f}},  {0x801E4F68, 43, true, {0, 0x0348004F, 0, 0, 30.0f}},
        {0x801E4FB0, 44, false, {0, 0x0348004F, 0, 0, 5.0f}}, {0x801E5008, 45, true, {0, 0x0348004E, 0, 0, 5.0f}},
        {0x801E5060, 46, false, {0, 0x0348004E, 0, 256, 7.0f}}, {0x801E513C, 51, true, {0, 0x03480050, 0, 0, 5.0f}},
        {0x801E519C, 52, false, {0, 0x03480050, 0, 0, 6.0f}},
    };
    for (const auto& [vram, i, transition, want] : rows) {
        SCOPED_TRACE(i);
        clear_calls();
        EXPECT_EQ(run_step(vram), i + 1);
        EXPECT_EQ(requests(transition ? sv::cast_request_anim_transition : sv::cast_request_anim), (std::vector<Request>{want}));
        // The other service must stay silent, so a row with its flag the wrong way round cannot
        // pass.
        EXPECT_TRUE(requests(transition ? sv::cast_request_anim : sv::cast_request_anim_transition).empty());
    }
}

// These steps lie five apart, from 14 to 59, and differ in the transition they ask for. Step 44 is
// the one that leaves the loop switch alone.
TEST_F(Scene117Cast, TheKind45TransitionStepsAskTheirOwnTransitionAndTurnTheLoopOnWhereTheRowSays) {
    // (vram, step, transition id, loop on); every transition is (slot 1, id, 0, 0, 5.0) and goes on.
    const std::tuple<uint32_t, int32_t, uint32_t, bool> rows[] = {
        {0x801E5824, 14, 0x02A8002B, true}, {0x801E5A44, 19, 0x02A80041, true}, {0x801E5CF4, 24, 0x02A8002E, true},
        {0x801E5F14, 29, 0x02A8002B, true}, {0x801E6134, 34, 0x02A8002E, true}, {0x801E6354, 39, 0x02A80043, true},
        {0x801E6604, 44, 0x02A80048, false}, {0x801E6810, 49, 0x02A8002E, true}, {0x801E6AC0, 54, 0x02A80047, true},
        {0x801E6CE0, 59, 0x02A80044, true},
    };
    for (const auto& [vram, i, id, loop] : rows) {
        SCOPED_TRACE(i);
        clear_calls();
        EXPECT_EQ(run_step(vram), i + 1);
        EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{1, id, 0, 0, 5.0f}}));
        EXPECT_TRUE(requests(sv::cast_request_anim).empty());
        const auto loops = calls_to(sv::cast_k45.set_anim_loop);
        // Zero calls in the row without the loop means it is turned neither on nor off.
        ASSERT_EQ(loops.size(), loop ? 1u : 0u);
        // The first entry exists only when the row expects a call, hence the condition.
        if (loop) { EXPECT_EQ(loops[0].a[0], 1u); }
    }
}

}  // namespace scene_117_cast_test
