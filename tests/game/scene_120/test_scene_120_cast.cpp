// Scene 120's cast, fade and dialogue steps through code file 46's rows on the
// kit's fakes: the request slots and the six chained controllers (a missing
// parent reported, that creation skipped), the placements, the kind-45
// attachment ramp against the MIPS oracle, the chained requests of kinds 328
// and 49 with their phases as a table, and the fade steps held by a running fade.
#include "game/scene_120/cast.h"
#include "game/scene_120/fades.h"
#include "tests/game/scene_120/scene_120_golden.h"
#include "tests/game/scene_120/scene_120_steps.h"

namespace scene_120_test {

namespace golden = scene_120_oracle;
using V = std::vector<uint32_t>;

// Each transition word lies four bytes past its slot's animation word, and each animation word
// lies 0x14 past the address the next step hands to object_create_child. For slot 0, 0x801DAC5C +
// 0x14 = 0x801DAC70, with the transition word at 0x801DAC74. If one of those addresses moves, all
// three lists have to move together.
TEST_F(Scene120Steps, TheSetUpBindsSlotsZeroToFiveToTheirControllersDeliveryWords) {
    EXPECT_EQ(run_step(at<&s120::cast_setup_script>(0)), 1);
    // Five files serve six request slots, so the number of kinds loaded and the number of slots
    // bound are separate counts; one kind is not one slot.
    EXPECT_EQ(args_of(sv::load_kind_files, 2),
              (std::vector<V>{{41, 0x801E0A48}, {45, 0x801E0A60}, {328, 0x801E0A78}, {49, 0x801E0A90}, {47, 0x801E0AA8}}));
    EXPECT_EQ(calls_to(sv::cast_resource_add).size(), 5u);
    EXPECT_EQ(args_of(sv::cast_set_anim_request_slot, 2),
              (std::vector<V>{{0, 0x801DAC70}, {1, 0x801DAD28}, {2, 0x801DB374}, {3, 0x801DB198}, {4, 0x801DB314}, {5, 0x801DB334}}));
    EXPECT_EQ(args_of(sv::cast_set_transition_request_slot, 2),
              (std::vector<V>{{0, 0x801DAC74}, {1, 0x801DAD2C}, {2, 0x801DB378}, {3, 0x801DB19C}, {4, 0x801DB318}, {5, 0x801DB338}}));
    EXPECT_EQ(services().back(), sv::cast_set_transition_request_slot);
}

TEST_F(Scene120Steps, SixControllersAreChainedOneBelowTheOtherWithTheirSettingsFirst) {
    const uint32_t s1 = at<&s120::cast_setup_script>(1);
    // Step 1 is gated on the step of actor 3's slot 0. At 1 it only looks up the actor record and
    // stays; at 2 the whole chain is built in a single call.
    set_slot_step(3, 0, 1);
    EXPECT_EQ(run_step(s1), 1);
    EXPECT_EQ(services(), V{sv::actor_record});
    set_slot_step(3, 0, 2);
    clear_calls();
    EXPECT_EQ(run_step(s1), 2);
    // The full order matters here: the attachment and kind settings are made before the
    // object_create_child they belong to, and updates are enabled only once the sixth controller
    // exists.
    EXPECT_EQ(services(), (V{sv::actor_record, sv::object_create_child, sv::cast_k45_set_attachment,
                             sv::cast_k45_set_attachment_variant, sv::object_create_child, sv::lib::cast_k328_use_kind_47,
                             sv::object_create_child, sv::cast_k49_set_attachment, sv::cast_k49_set_attachment_variant,
                             sv::object_create_child, sv::object_create_child, sv::object_create_child, sv::cast_enable_updates,
                             sv::support_sound_play}));
    // The fake children sit 0x1000 apart, so controller n is at kManager + 0x1000 * n. Each
    // creation names the previous controller as its parent, which makes a single chain and not six
    // children of the manager.
    EXPECT_EQ(args_of(sv::object_create_child, 2),
              (std::vector<V>{{kManager, 0x801DAC5C}, {kManager + 0x1000, 0x801DAD14}, {kManager + 0x2000, 0x801DB360},
                              {kManager + 0x3000, 0x801DB184}, {kManager + 0x4000, 0x801DB300}, {kManager + 0x5000, 0x801DB320}}));
    EXPECT_EQ(args_of(sv::cast_k45_set_attachment, 1), (std::vector<V>{{1}}));
    EXPECT_EQ(args_of(sv::cast_k49_set_attachment, 1), (std::vector<V>{{0}}));
    EXPECT_EQ(sounds(), V{8});
}

TEST_F(Scene120Steps, AControllerWhoseParentReadsZeroIsReportedAndThatCreationSkipped) {
    set_slot_step(3, 0, 2);
    // The word at +0x08 is the child link the step follows to find the next parent. Clearing C3's
    // link leaves the manager, C1, C2 and C3 as usable parents, hence four creation calls: the one
    // for C4 is still made, under C3.
    mem().u32(kManager + 0x3000 + 0x08, 0);  // C4 was not made: C3 has no child
    int32_t next = 0;
    const std::string said = said_by(at<&s120::cast_setup_script>(1), next);
    // A missing parent is reported but does not stop the script: the step still goes on to 2,
    // enables updates and plays its sound.
    EXPECT_EQ(next, 2);
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(calls_to(sv::object_create_child).size(), 4u) << "C5's and C6's parents are missing";
    EXPECT_EQ(calls_to(sv::cast_enable_updates).size(), 1u);
    EXPECT_EQ(sounds(), V{8});
}

// The placements of all six actors: (step, controller, x, y, z, heading, request).
TEST_F(Scene120Steps, EachPlacementWaitsForItsControllersPartThenPlacesAndRequestsOnce) {
    // The member is the zero-based cast slot and i the step's own index, expected back while it
    // waits. The request holds the four register arguments and the first stack word, so its last
    // entry is the raw bits of a float.
    struct Row {
        uint32_t vram;
        int32_t i;
        uint32_t member;
        float x, y, z;
        uint16_t heading;
        V request;
    };
    // Coordinates written as f(address) come from the fixture's ramp, which gives each word its
    // own value, so a step reading a neighbouring word fails. For example 0x801EB3B4 is 0x114 past
    // the start: 1 + 276 / 64 = 5.3125.
    const Row rows[] = {
        {at<&s120::cast_setup_script>(2), 2, 0, 0.0f, 0.0f, -300.0f, 0, {0, 0x03480028, 0, 0x100, bits(10.0f)}},
        {at<&s120::kind45_script>(1), 1, 1, 33.0f, 10.0f, 210.0f, 4096, {1, 0x02A80064, 0, 0x100, bits(10.0f)}},
        {at<&s120::kind328_script>(1), 1, 2, f(0x801EB3B4), 12.0f, 5120.0f, 4096, {2, 0x03200053, 0, 0x100, bits(15.0f)}},
        {at<&s120::kind49_script>(1), 1, 3, 0.0f, 0.0f, 100.0f, 4096, {3, 0x019100FD, 0, 0x100, bits(10.0f)}},
        {at<&s120::kind47_script_a>(1), 1, 4, f(0x801EB3C0), 10.0f, f(0x801EB3C4), 3959, {4, 0x03200038, 0, 0x100, bits(6.0f)}},
        {at<&s120::kind47_script_b>(1), 1, 5, f(0x801EB3C8), 10.0f, f(0x801EB3CC), 4209, {5, 0x03200038, 0, 0x110, bits(6.0f)}},
    };
    for (const Row& r : rows) {
        // Slot 0 belongs to the first controller below the manager, hence the + 1: member 4 is at
        // kManager + 0x5000. Its word at +0x24 is the part pointer the step waits for.
        const uint32_t c = kManager + 0x1000 * (r.member + 1);
        mem().u32(c + 0x24, 0);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.i) << r.member;
        EXPECT_TRUE(calls_to(sv::cast_request_anim).empty()) << r.member;
        // Any nonzero pointer releases the step; here it points into the fake controller's own
        // block, 0x100 bytes in.
        mem().u32(c + 0x24, c + 0x100);
        EXPECT_EQ(run_step(r.vram), r.i + 1) << r.member;
        EXPECT_EQ((std::vector<float>{member(r.member, 4), member(r.member, 8), member(r.member, 12)}),
                  (std::vector<float>{r.x, r.y, r.z}))
            << r.member;
        EXPECT_EQ(heading(r.member), r.heading) << r.member;
        // The calls are not cleared between the waiting run and the placing run, so a count of one
        // covers both.
        const auto req = calls_to(sv::cast_request_anim);
        ASSERT_EQ(req.size(), 1u) << r.member;
        EXPECT_EQ((V{req[0].a[0], req[0].a[1], req[0].a[2], req[0].a[3], req[0].stack[0]}), r.request) << r.member;
        // Only member 2 may switch bobbing on. For the other rows the expected list is empty, so a
        // stray call fails too.
        EXPECT_EQ(args_of(sv::lib::cast_k328_set_bobbing, 1), r.member == 2 ? std::vector<V>{{1}} : std::vector<V>{}) << "the hop";
        EXPECT_EQ(sounds(), r.member == 0 ? V{507} : V{}) << r.member;
    }
}

// Step 19: the attachment alpha of the oracle at frames 0-74, never 0; from 75
// on nothing is written and it waits for both the animation and the fade.
TEST_F(Scene120Steps, TheAttachmentAlphaFollowsTheOracleThenWaitsForTheAnimationAndTheFade) {
    const uint32_t s18 = at<&s120::kind45_script>(18), s19 = at<&s120::kind45_script>(19);
    EXPECT_EQ(run_step(s18), 19);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{1, 0x02A80067, 0, 0, 2.0f}}));
    EXPECT_EQ(args_of(sv::actor_frame_timer_start, 2), (std::vector<V>{{3, 9843}}));
    const auto fade = calls_to(sv::lib::cast_k45_fade_start);
    ASSERT_EQ(fade.size(), 1u);
    // The fade is compared with its stack arguments because its end level is the first of them:
    // 255 in the last register, 0 on the stack, with 2.5 as the length.
    EXPECT_EQ((V{fade[0].a[0], fade[0].a[1], fade[0].a[2], fade[0].a[3], fade[0].stack[0], fade[0].stack[1], fade[0].stack[2]}),
              (V{1, 1, bits(2.5f), 255, 0, 1, 1}));
    EXPECT_EQ(args_of(sv::lib::cast_k45_set_attachment_list, 1), (std::vector<V>{{1}}));
    EXPECT_EQ(sounds(), V{516});
    // The frame advances after the step has run, so n is the elapsed count the step sees. The loop
    // leaves the timer at 75, the first frame without an alpha write, which the cases after it
    // rely on.
    for (uint32_t n = 0; n < 75; ++n) {
        clear_calls();
        EXPECT_EQ(run_step(s19), 19) << n;
        // Both completion tests are asked on every frame, ahead of the timer, even while the ramp
        // is still running.
        EXPECT_EQ(services(), (V{sv::cast_k45.anim_done, sv::lib::cast_k45_fade_done, sv::actor_frame_timer_passed,
                                 sv::actor_frame_timer_elapsed, sv::lib::cast_k45_set_attachment_alpha}))
            << n;
        EXPECT_EQ(calls_to(sv::lib::cast_k45_set_attachment_alpha)[0].a[0], golden::kAttachment[n]) << n;
        next_frame();
    }
    // These four samples fit 255 - 3.4 * n with the fraction dropped: n = 1 gives 251.6, so 251; n
    // = 37 gives 129.2, so 129; n = 74 gives 3.4, so 3. The ramp therefore ends above zero.
    EXPECT_EQ((V{golden::kAttachment[0], golden::kAttachment[1], golden::kAttachment[37], golden::kAttachment[74]}),
              (V{255, 251, 129, 3}));
    // (animation done, fade done): on only with both.
    for (const auto& [a, b, next] : std::vector<std::tuple<uint32_t, uint32_t, int32_t>>{{0, 0, 19}, {1, 0, 19}, {0, 1, 19}, {1, 1, 20}}) {
        answer(sv::cast_k45.anim_done, a);
        answer(sv::lib::cast_k45_fade_done, b);
        clear_calls();
        EXPECT_EQ(run_step(s19), next) << a << b;
        EXPECT_TRUE(calls_to(sv::lib::cast_k45_set_attachment_alpha).empty());
        // The frame timer is stopped only by the call that leaves the step; a waiting call must
        // leave it running.
        EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), next == 20 ? 1u : 0u);
    }
}

// The chained requests: (routine, W before, anim done, transition pending) ->
// (next, W after, transitions, requests).
TEST_F(Scene120Steps, TheChainedRequestsMoveThroughTheirPhasesAndHoldOnPhasesTheyDoNotKnow) {
    struct Case {
        // Each row is one call from a chosen phase. The last two numbers are the transition and
        // animation requests made by that call alone.
        const char* what;
        uint32_t vram, word;
        int32_t w;
        uint32_t done, pending;
        int32_t next, w_after;
        size_t transitions, requests;
    };
    const uint32_t s25 = at<&s120::kind328_script>(25), s30 = at<&s120::kind328_script>(30),
                   s40 = at<&s120::kind328_script>(40), s7 = at<&s120::kind49_script>(7);
    const uint32_t w328 = s120::kChain328, w49 = s120::kChain49;
    // Step 25 takes three calls: W goes 0 to 1 with the transition, 1 to 2 with the animation
    // request, then 2 lets it leave. It leaves W at 2, a phase on which step 30 holds, so the word
    // has to be set again before step 30 can move.
    const Case cases[] = {
        {"25 waits for the animation", s25, w328, 0, 0, 0, 25, 0, 0, 0},
        {"25 starts the transition", s25, w328, 0, 1, 0, 25, 1, 1, 0},
        {"25 waits for the transition", s25, w328, 1, 1, 1, 25, 1, 0, 0},
        {"25 requests and stays", s25, w328, 1, 0, 0, 25, 2, 0, 1},
        {"25 goes on a call later", s25, w328, 2, 0, 0, 26, 2, 0, 0},
        {"30 at W = 1 skips the animation test", s30, w328, 1, 0, 0, 31, 1, 0, 1},
        {"30 holds at 2", s30, w328, 2, 1, 0, 30, 2, 0, 0},
        {"40 requests and goes on", s40, w328, 1, 1, 0, 41, 1, 0, 1},
        {"40 holds at 3", s40, w328, 3, 1, 0, 40, 3, 0, 0},
        {"25 holds at -1", s25, w328, -1, 1, 0, 25, -1, 0, 0},
        {"kind 49 starts the transition", s7, w49, 0, 1, 0, 7, 1, 1, 0},
        {"kind 49 requests, stops the loop and goes on", s7, w49, 1, 1, 0, 8, 1, 0, 1},
        {"kind 49 holds at 2", s7, w49, 2, 1, 0, 7, 2, 0, 0},
    };
    for (const Case& c : cases) {
        // W is signed to the steps but stored as an unsigned word, so -1 goes in as 0xFFFFFFFF and
        // is cast back for the comparison.
        mem().u32(c.word, static_cast<uint32_t>(c.w));
        const bool k49 = c.word == w49;
        answer(k49 ? sv::cast_k49.anim_done : sv::cast_k328.anim_done, c.done);
        answer(k49 ? sv::cast_k49.transition_pending : sv::cast_k328.transition_pending, c.pending);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.next) << c.what;
        EXPECT_EQ(static_cast<int32_t>(mem().u32(c.word)), c.w_after) << c.what;
        EXPECT_EQ(calls_to(sv::cast_request_anim_transition).size(), c.transitions) << c.what;
        EXPECT_EQ(calls_to(sv::cast_request_anim).size(), c.requests) << c.what;
        // For kind 49 the loop call has to come with the animation request: one each in the call
        // that goes on, none while starting the transition or holding.
        if (k49) {
            EXPECT_EQ(calls_to(sv::cast_k49.set_anim_loop).size(), c.requests) << c.what;
        }
    }
    // The requests' words: 25's transition (id, ft) and animation (h2, fa); kind 49's loop stop.
    mem().u32(w328, 0);
    answer(sv::cast_k328.anim_done, 1);
    answer(sv::cast_k328.transition_pending, 0);
    clear_calls();
    // With the animation done and no transition pending, two calls walk W from 0 to 2: the first
    // makes the transition request, the second the animation request, both for 0x03200056.
    run_step(s25);
    run_step(s25);
    const auto t = calls_to(sv::cast_request_anim_transition), r = calls_to(sv::cast_request_anim);
    ASSERT_EQ(t.size(), 1u);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ((V{t[0].a[0], t[0].a[1], t[0].a[3], t[0].stack[0]}), (V{2, 0x03200056, 0, bits(5.0f)}));
    EXPECT_EQ((V{r[0].a[0], r[0].a[1], r[0].a[3], r[0].stack[0]}), (V{2, 0x03200056, 0x100, bits(20.0f)}));
}

TEST_F(Scene120Steps, TheKind328FadeInHoldRewritesThePlaceOnEveryCallThenStartsTheShortFade) {
    const uint32_t s7 = at<&s120::kind328_script>(7), s8 = at<&s120::kind328_script>(8);
    // Step 7 watches actor 4's slot 1 and is released at 29; at 28 it stays.
    set_slot_step(4, 1, 28);
    EXPECT_EQ(run_step(s7), 7);
    set_slot_step(4, 1, 29);
    EXPECT_EQ(run_step(s7), 8);
    EXPECT_EQ(sounds(), V{517});
    // The position and heading are spoiled before every call, so the checks pass only if step 8
    // writes them again each time, including on the call that finds the fade done and goes on.
    for (const uint32_t done : {0u, 0u, 1u}) {
        set_member(2, 0x04, -7.0f);
        mem().u16(member_state(2) + 0x12, 1);
        answer(sv::lib::cast_k328_fade_done, done);
        EXPECT_EQ(run_step(s8), done ? 9 : 8);
        EXPECT_EQ(member(2, 0x04), f(0x801EB3B8));
        EXPECT_EQ(member(2, 0x08), 10.0f);
        EXPECT_EQ(heading(2), 4096);
    }
    const auto fades = calls_to(sv::lib::cast_k328_fade_start);
    // Nothing is cleared in this test, so two is the total over all five calls. A hold that
    // restarted its fade on each call would give more.
    ASSERT_EQ(fades.size(), 2u);
    EXPECT_EQ((V{fades[0].a[2], fades[0].a[3], fades[0].stack[0], fades[0].stack[2]}), (V{bits(2.0f), 0, 255, 1}));
    EXPECT_EQ((V{fades[1].a[2], fades[1].a[3], fades[1].stack[0], fades[1].stack[2]}), (V{bits(0.5f), 254, 255, 0}));
}

TEST_F(Scene120Steps, TheKind45ActorLeavesForZ5120AndTheKind49LoopIsSwitchedWithEachTransition) {
    EXPECT_EQ(run_step(at<&s120::kind45_script>(29)), 30);
    EXPECT_EQ(member(1, 0x0C), 5120.0f);
    EXPECT_EQ(run_step(at<&s120::kind45_script>(17)), 18) << "T = 0 holds at once";
    clear_calls();
    // These three steps pass in one call each and turn the loop on with 1; step 21 turns it off
    // with 0 once the animation is done.
    for (const int i : {5, 14, 19}) EXPECT_EQ(run_step(at<&s120::kind49_script>(i)), i + 1);
    EXPECT_EQ(args_of(sv::cast_k49.set_anim_loop, 1), (std::vector<V>{{1}, {1}, {1}}));
    clear_calls();
    answer(sv::cast_k49.anim_done, 0);
    EXPECT_EQ(run_step(at<&s120::kind49_script>(16)), 16);
    EXPECT_TRUE(calls_to(sv::cast_k49.set_anim_loop).empty());
    answer(sv::cast_k49.anim_done, 1);
    EXPECT_EQ(run_step(at<&s120::kind49_script>(21)), 22);
    EXPECT_EQ(args_of(sv::cast_k49.set_anim_loop, 1), (std::vector<V>{{0}}));
}

// The kind-45 actor's blend and the kind-49 actor's guarded requests, word for word.
TEST_F(Scene120Steps, TheKind45BlendAndTheKind49GuardedRequestsAskTheirOwnWords) {
    // The steps in this test are given by address, not through the script table, so a moved row
    // does not change which routine is run.
    EXPECT_EQ(run_step(0x801E5D70), 7);
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{1, 0x02A80068, 0, 0, 5.0f}}));
    struct Case {
        uint32_t vram;
        int32_t i;
        Request want;
    };
    const Case cases[] = {{0x801E754C, 15, {3, 0x019100FE, 0, 0, 10.0f}},
                          {0x801E76DC, 20, {3, 0x03480006, 0, 0, 3.0f}},
                          {0x801E7830, 26, {3, 0x0348000C, 0, 0, 3.0f}}};
    for (const Case& c : cases) {
        // A pending transition must hold the step without any request. Clearing it lets the next
        // call make exactly one request and go on, so the request cannot be issued twice.
        answer(sv::cast_k49.transition_pending, 1);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.i) << c.i << " pending: stays";
        EXPECT_TRUE(calls_to(sv::cast_request_anim).empty()) << c.i;
        answer(sv::cast_k49.transition_pending, 0);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.i + 1) << c.i;
        EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{c.want})) << c.i;
    }
}

// ---- the fades -----------------------------------------------------------------------

TEST_F(Scene120Steps, TheFadeStepsWaitForARunningFadeEvenPastTheirTime) {
    const uint32_t s0 = at<&s120::fade_script>(0), s10 = at<&s120::fade_script>(10);
    // Set to 1 beforehand so that the later reading of 0 shows step 0 cleared it.
    mem().u16(0x80089354, 1);
    mem().u8(sv::kFadeRunningByte, 1);
    // Five seconds is past the time of both steps, since 3.2 seconds is enough for them further
    // down, so only the running fade can be holding them.
    set_clock_us(5'000'000);
    EXPECT_EQ(run_step(s0), 0);
    EXPECT_EQ(run_step(s10), 10);
    EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
    mem().u8(sv::kFadeRunningByte, 0);
    // With the fade over, the clock alone decides: 50,000 us is 0.05 s, short of step 0's 0.1 s.
    set_clock_us(50'000);
    EXPECT_EQ(run_step(s0), 0) << "before 0.1 s";
    set_clock_us(3'200'000);
    EXPECT_EQ(run_step(s0), 1);
    EXPECT_EQ(mem().u16(0x80089354), 0);
    EXPECT_EQ(run_step(s10), 11);
    const auto fades = calls_to(sv::support_fade_begin);
    // The calls made while held are still in the record, so two fades in all means that waiting
    // started none.
    ASSERT_EQ(fades.size(), 2u);
    EXPECT_EQ((V{fades[0].a[1], fades[0].a[2], fades[0].a[3], fades[0].stack[0], fades[0].stack[1], fades[0].stack[2]}),
              (V{255, 255, 255, 9, 0, 2}));
    EXPECT_EQ((V{fades[1].a[1], fades[1].a[2], fades[1].a[3], fades[1].stack[0], fades[1].stack[1], fades[1].stack[2]}),
              (V{0, 0, 0, 15, 0, 1}));
    EXPECT_EQ(sounds(), V{10});
}

}  // namespace scene_120_test
