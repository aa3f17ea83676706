// Scene 123's kind-45 and kind-47 actors and its message script on the kit's
// fakes: the placements that wait for their parts, the loop switched around
// one pair, the turn over 20 frames (MIPS golden) held once 20 have passed,
// the moves with footsteps, the park at x 5120.0, and the four messages with
// their wait lists.
#include <tuple>
#include <vector>

#include "game/scene_123/kind45.h"
#include "game/scene_123/kind47.h"
#include "game/scene_123/messages.h"
#include "tests/game/scene_123/scene_123_golden.h"
#include "tests/game/scene_123/scene_123_steps.h"

namespace scene_123_kind45_47_messages_test {

using namespace scene_123_test;
namespace golden = scene_123_oracle;
namespace s = game::scene_123;

class Scene123Cast : public Scene123Steps {
protected:
    // Gives the address of row i of the kind-45 script, which run_step takes; some tests below
    // pass the address itself instead.
    static uint32_t k45(int i) { return at<&s::kind45_script>(i); }
};

TEST_F(Scene123Cast, TheKind45ActorIsPlacedOnceItsPartExists) {
    // Slot (4, 0) holds the cast script, whose step 1 creates the controllers and returns 2.
    // Waiting for 2 thus means that the kind-45 object has been created.
    set_slot_step(4, 0, 1);
    EXPECT_EQ(run_step(k45(0)), 0);
    set_slot_step(4, 0, 2);
    EXPECT_EQ(run_step(k45(0)), 1);
    EXPECT_EQ(calls_to(sv::actor_record_copy).size(), 2u) << "read from a copy";
    // The object may exist before its part does. Step 1 has to test word 0x24 and hold on zero
    // before it places anything.
    mem().u32(kManager + 0x2000 + 0x24, 0);
    EXPECT_EQ(run_step(k45(1)), 1);
    mem().u32(kManager + 0x2000 + 0x24, kManager + 0x2000 + 0x100);
    EXPECT_EQ(run_step(k45(1)), 2);
    expect_place(1, data(0x801E7724), 0.0f, data(0x801E7728), 3413);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{1, 0x02A80045, 0, 0x100, 10.0f}}));
}

TEST_F(Scene123Cast, TheKind45RequestStepsAskTheirOwnAnimations) {
    // (vram, step, a transition?, id, flags, speed), each guard satisfied.
    const std::tuple<uint32_t, int32_t, bool, uint32_t, uint32_t, float> rows[] = {
        {0x801E4BF0, 6, true, 0x02A8004D, 0, 5.0f},      {0x801E4C40, 7, false, 0x02A8004D, 0, 5.0f},
        {0x801E4C98, 8, true, 0x02A80045, 0, 5.0f},      {0x801E4CF8, 9, false, 0x02A80045, 0x100, 10.0f},
        {0x801E4DC4, 13, true, 0x02A80051, 0, 5.0f},     {0x801E4E24, 14, false, 0x02A80051, 0, 2.0f},
        {0x801E4E7C, 15, true, 0x02A80059, 0, 20.0f},    {0x801E4ED4, 16, false, 0x02A80059, 0x100, 10.0f},
        {0x801E4F2C, 17, true, 0x02A80058, 0, 3.0f},     {0x801E4F90, 18, false, 0x02A80058, 0, 3.5f},
    };
    // These three settings satisfy the guards of all ten rows at once, whether a step waits for a
    // transition, an animation's end or the clock, so each must go on in a single call.
    answer(sv::cast_k45.transition_pending, 0);
    answer(sv::cast_k45.anim_done, 1);
    set_clock_us(3'000'000);
    for (const auto& [vram, i, transition, id, flags, speed] : rows) {
        SCOPED_TRACE(i);
        clear_calls();
        EXPECT_EQ(run_step(vram), i + 1);
        const std::vector<Request> none, asked{{1, id, 0, flags, speed}};
        // Both lists are checked for each row, so a step that asked through the wrong service, or
        // through both, would fail.
        EXPECT_EQ(requests(sv::cast_request_anim_transition), transition ? asked : none);
        EXPECT_EQ(requests(sv::cast_request_anim), transition ? none : asked);
    }
    // Steps 13 and 17 wait for their times on the scene clock.
    set_clock_us(0);
    // Step 13 already goes on with the clock at zero, while step 17 still holds one microsecond
    // before 3.0 seconds.
    EXPECT_EQ(run_step(0x801E4DC4), 14);
    set_clock_us(2'999'999);
    EXPECT_EQ(run_step(0x801E4F2C), 17);
}

TEST_F(Scene123Cast, TheLoopRunsFromStepSixUntilStepEightSeesTheAnimationDone) {
    EXPECT_EQ(run_step(k45(6)), 7);
    EXPECT_EQ(called(), (V{sv::cast_request_anim_transition, sv::cast_k45.set_anim_loop}));
    // The animation is not done yet, so step 8 holds and must not touch the loop flag; the list
    // below would otherwise contain an extra entry.
    EXPECT_EQ(run_step(k45(8)), 8);
    answer(sv::cast_k45.anim_done, 1);
    EXPECT_EQ(run_step(k45(8)), 9);
    // The flag is set to 1 once and back to 0 once. If step 8 left it at 1, the animations that
    // follow would inherit the looping.
    EXPECT_EQ(args_of(sv::cast_k45.set_anim_loop, 1), (std::vector<V>{{1}, {0}}));
    EXPECT_EQ(requests(sv::cast_request_anim_transition),
              (std::vector<Request>{{1, 0x02A8004D, 0, 0, 5.0f}, {1, 0x02A80045, 0, 0, 5.0f}}));
}

// Step 20: the heading over frames 0-19, the last 719 units (31.6 degrees);
// from frame 20 on nothing is written however long the camera takes; at the
// camera's step 11 the timer is restarted for the move.
TEST_F(Scene123Cast, TheTurnRunsTwentyFramesAndThenHolds) {
    // Step 19 starts the timer, so e = 0 in the loop below is the frame of that start.
    EXPECT_EQ(run_step(k45(19)), 20);
    for (uint32_t e = 0; e < 20; ++e) {
        ASSERT_EQ(run_step(k45(20)), 20);
        EXPECT_EQ(heading(1), golden::kTurn[e]) << e;
        next_frame();
    }
    EXPECT_EQ(heading(1), 719u);
    // Offset 0x12 is the heading. The 5 replaces the turn's last value, so a step that went on
    // writing 719 after its end would be noticed.
    mem().u16(member_state(1) + 0x12, 5);
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_EQ(run_step(k45(20)), 20);
        next_frame();
    }
    EXPECT_EQ(heading(1), 5u);
    // The hold ends with the camera script, not with the timer: only when slot (0, 0) reaches 11
    // does step 20 return 21.
    set_slot_step(0, 0, 11);
    clear_calls();
    EXPECT_EQ(run_step(k45(20)), 21);
    // The timer is stopped before it is started again, so that step 21 counts from zero and not
    // from the 50 frames that have passed.
    EXPECT_EQ(called(), (V{sv::actor_record, sv::actor_frame_timer_stop, sv::actor_frame_timer_start}));
}

TEST_F(Scene123Cast, TheMovesAndTheirFootstepsThenThePark) {
    // Step 20 is left out, so step 21 uses the timer that step 19 started, and its first call
    // falls on e = 0.
    run_step(k45(19));
    answer(sv::cast_k45.current_anim_is, 1);
    for (uint32_t e = 0; e < 135; ++e) {
        clear_calls();
        ASSERT_EQ(run_step(k45(21)), 21);
        // The move starts from 105.5, the z given to this actor by the camera script's step 10. At
        // e = 27 a fifth is done and z is 105.5 + 16.7 = 122.2.
        EXPECT_EQ(member(1, 0x0C), 83.5f * (static_cast<float>(e) / 135.0f) + 105.5f);
        ASSERT_EQ(calls_to(sv::scene_sound_at_point).size(), 1u);
        next_frame();
    }
    EXPECT_EQ(run_step(k45(21)), 22);
    // Releases step 22, which starts the timer for the second move; that move changes x and z
    // together over 75 frames.
    set_slot_step(0, 0, 13);
    EXPECT_EQ(run_step(k45(22)), 23);
    for (uint32_t e = 0; e < 75; ++e) {
        ASSERT_EQ(run_step(k45(23)), 23);
        const float t = static_cast<float>(e) / 75.0f;
        EXPECT_EQ(member(1, 0x04), data(0x801E7734) + data(0x801E7730) * t);
        EXPECT_EQ(member(1, 0x0C), data(0x801E7738) + t * 34.0f);
        next_frame();
    }
    EXPECT_EQ(run_step(k45(23)), 24);
    // The move is over, but step 24 still asks for footsteps while it waits for the camera.
    // Clearing the calls first leaves just this step's sound in the list.
    clear_calls();
    EXPECT_EQ(run_step(k45(24)), 24);
    const auto s24 = calls_to(sv::scene_sound_at_point);
    ASSERT_EQ(s24.size(), 1u) << "footsteps until the park";
    EXPECT_EQ(s24[0].stack[0], bits(data(0x801E7740)));
    set_slot_step(0, 0, 15);
    EXPECT_EQ(run_step(k45(24)), 25);
    EXPECT_EQ(member(1, 0x04), 5120.0f);
}

// The second move waits for the camera script's step 13 and the park for its
// step 15: one step short, each holds and neither starts a timer nor parks.
TEST_F(Scene123Cast, TheCameraScriptsStepsThirteenAndFifteenReleaseTheSecondMoveAndThePark) {
    struct Gate {
        int step;
        int32_t camera, next;
    };
    for (const Gate& g : {Gate{22, 13, 23}, Gate{24, 15, 25}}) {
        // An x of 1.0 is a marker: a park that came too early would replace it with 5120.0, and
        // step 22 must leave it alone in both calls.
        set_member(1, 0x04, 1.0f);
        set_slot_step(0, 0, g.camera - 1);
        clear_calls();
        EXPECT_EQ(run_step(k45(g.step)), g.step) << g.step;
        EXPECT_TRUE(calls_to(sv::actor_frame_timer_start).empty()) << g.step;
        EXPECT_EQ(member(1, 0x04), 1.0f) << g.step;
        set_slot_step(0, 0, g.camera);
        clear_calls();
        EXPECT_EQ(run_step(k45(g.step)), g.next) << g.step;
        // The two gates differ in what they release: step 22 starts a timer and does not move the
        // actor, step 24 moves the actor and starts none.
        EXPECT_EQ(calls_to(sv::actor_frame_timer_start).size(), g.step == 22 ? 1u : 0u) << g.step;
        EXPECT_EQ(member(1, 0x04), g.step == 24 ? 5120.0f : 1.0f) << g.step;
    }
}

// The kind-47 actors: each placed once its part exists; the first's pair at
// once (no guard), the second's after meeting 23.
TEST_F(Scene123Cast, TheKind47ActorsArePlacedAndPlayTheirPairs) {
    // Here x and z are the addresses of the module's floats, turned into values by data() in the
    // check; heading and idle are the expected results themselves.
    struct Placement {
        uint32_t member;
        uint32_t step1;
        uint32_t x, z;
        uint16_t heading;
        Request idle;
    };
    const Placement placements[] = {
        {2, at<&s::kind47_first_script>(1), 0x801E7744, 0x801E7748, 4096, {2, 0x0320001A, 0, 0x100, 10.0f}},
        {3, at<&s::kind47_second_script>(1), 0x801E774C, 0x801E7750, 3429, {3, 0x0320001A, 0, 0x1100, 3.0f}},
        {4, at<&s::kind47_third_script>(1), 0x801E7754, 0x801E7758, 4824, {4, 0x0320001A, 0, 0x1100, 10.0f}},
    };
    for (const Placement& p : placements) {
        // Member n's object lies n + 1 blocks of 0x1000 above the manager, so member 2 is found at
        // kManager + 0x3000.
        const uint32_t object = kManager + 0x1000 * (p.member + 1);
        mem().u32(object + 0x24, 0);
        EXPECT_EQ(run_step(p.step1), 1) << p.member;
        mem().u32(object + 0x24, object + 0x100);
        clear_calls();
        EXPECT_EQ(run_step(p.step1), 2) << p.member;
        expect_place(p.member, data(p.x), 0.0f, data(p.z), p.heading);
        EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{p.idle})) << p.member;
    }
    clear_calls();
    // No answer is set up for these two calls: steps 5 and 11 of the first script request at once
    // and go on.
    EXPECT_EQ(run_step(at<&s::kind47_first_script>(5)), 6);
    EXPECT_EQ(run_step(at<&s::kind47_first_script>(11)), 12);
    EXPECT_EQ(requests(sv::cast_request_anim_transition),
              (std::vector<Request>{{2, 0x0320001C, 0, 0, 5.0f}, {2, 0x0320001C, 0, 0, 5.0f}}));
    // The second kind-47 actor has its own set of services. An answer given here does not reach
    // cast_k47, so asking the wrong one would leave step 8 holding.
    answer(sv::cast_k47b.anim_done, 1);
    EXPECT_EQ(run_step(at<&s::kind47_second_script>(8)), 9);
    EXPECT_EQ(calls_to(sv::cast_k47.anim_done).size(), 0u) << "the second actor asks its own controller";
    EXPECT_EQ(run_step(at<&s::kind47_second_script>(9)), 10);
    EXPECT_EQ(requests(sv::cast_request_anim).back(), (Request{3, 0x0320001A, 0, 0x100, 3.0f}));
}

// The message script: the four records, the wait lists set from their
// triples (counts 2, 1, 1, 2, 2, 1, 1) and each cleared before the next.
TEST_F(Scene123Cast, TheMessageScriptOpensFourMessagesAndSetsSevenLists) {
    using game::scene_123::message_script;
    const auto m = [](int i) { return at<&message_script>(i); };
    std::vector<uint32_t> texts;
    // Each of these steps opens a message and the step after it holds while the message is shown.
    // It has to be closed here, or the next round would begin with the old one still open.
    for (int i : {1, 8, 16, 24}) {
        clear_calls();
        EXPECT_EQ(run_step(m(i)), i + 1);
        // The second argument is the address of the message's record; the four are collected to
        // check their order.
        texts.push_back(calls_to(sv::message_sequence_start)[0].a[1]);
        EXPECT_EQ(calls_to(sv::message_sequence_start)[0].f12, 0.0f);
        EXPECT_EQ(run_step(m(i + 1)), i + 1) << "the message shown";
        close_message();
    }
    EXPECT_EQ(texts, (V{0x801E6810, 0x801E690C, 0x801E6B18, 0x801E6EE4}));
    // A wait entry is a triple: two numbers that name a slot and the step it must reach. This one
    // asks for slot (0, 0), the camera script, at step 5.
    mem().u32(0x801E7344, 0).u32(0x801E7348, 0).u32(0x801E734C, 5);
    clear_calls();
    EXPECT_EQ(run_step(m(6)), 7);
    EXPECT_EQ(wait_count(), 1u);
    // The slot has not reached step 5 yet, so step 7 holds although the list has been set; one
    // entry still unmet is enough for that.
    EXPECT_EQ(run_step(m(7)), 7);
    set_slot_step(0, 0, 5);
    EXPECT_EQ(run_step(m(7)), 8);
    // Step 10 empties the list, so that the entry already met cannot release a later wait.
    EXPECT_EQ(run_step(m(10)), 11);
    EXPECT_EQ(wait_count(), 0u);
    std::vector<uint32_t> counts;
    for (int i : {3, 6, 11, 14, 19, 22, 27}) {
        clear_calls();
        EXPECT_EQ(run_step(m(i)), i + 1);
        // The first argument is the number of triples, so these are the list lengths in script
        // order.
        counts.push_back(calls_to(sv::step_wait_set)[0].a[0]);
    }
    EXPECT_EQ(counts, (V{2, 1, 1, 2, 2, 1, 1}));
    // Step 31 returns its own index, so the script stays there.
    EXPECT_EQ(run_step(m(31)), 31);
}

}  // namespace scene_123_kind45_47_messages_test
