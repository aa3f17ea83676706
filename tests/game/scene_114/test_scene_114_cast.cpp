// Scene 114's cast and closing fade through file 40's rows on the kit's
// fakes: the set-up of kinds 41 and 45; step 16's twelve requests on the
// stage word, cut short by the clock at 13,966,667 us whatever the stage;
// step 21's sound 1414 at most once while it waits, then member 0 placed
// before its request; step 24's three requests; the jumps over steps 27-34;
// member 1 placed at 20.6 s, its move started from its height, and step 6's
// rise towards 147.0 (the request delayed by a pending transition, the rise
// on every frame but the one that restarts the timer); the white fade.
#include <bit>
#include <vector>

#include "game/scene_114/cast.h"
#include "game/scene_114/scene_114.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_114_cast_test {

namespace sv = ::game::step_services;
namespace s114 = ::game::scene_114;

class Scene114Cast : public scenetest::SupportSceneTest {
protected:
    Scene114Cast() : SupportSceneTest(s114::kFile, 2, 7) {}
};

TEST_F(Scene114Cast, TheSetUpLoadsKinds41And45IntoTheirSlots) {
    EXPECT_EQ(run_step(0x801E5C3C), 1);
    const auto kinds = calls_to(sv::load_kind_files);
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0].a[0], 41u);
    EXPECT_EQ(kinds[0].a[1], 0x801E0A48u);
    EXPECT_EQ(kinds[1].a[0], 45u);
    EXPECT_EQ(kinds[1].a[1], 0x801E0A60u);
    const auto anims = calls_to(sv::cast_set_anim_request_slot);
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_EQ(anims[1].a[1], 0x801DAD28u);
    EXPECT_EQ(calls_to(sv::cast_set_transition_request_slot).at(0).a[1], 0x801DAC74u);
}

// Member 0's placement, then its timed transitions and their follow-ups:
// a microsecond early nothing, then the one request of the row.
TEST_F(Scene114Cast, Member0sRowsAskTheirAnimationsAtTheirTimes) {
    for (uint32_t field : {0x04u, 0x08u, 0x0Cu}) set_member(0, field, 9.0f);
    mem().u16(member_state(0) + 0x12, 77);
    EXPECT_EQ(run_step(0x801E5D38), 3);
    EXPECT_EQ((std::vector<float>{member(0, 0x04), member(0, 0x08), member(0, 0x0C)}), (std::vector<float>{7.0f, 0.0f, 0.0f}));
    EXPECT_EQ(heading(0), 0u);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{0, 0x04100026, 0, 0, 3.0f}}));
    answer(sv::cast_k41.transition_pending, 0);
    answer(sv::cast_k41.anim_done, 1);
    struct Row {
        uint32_t vram;
        int32_t index;
        uint64_t at_us;  // 0: no clock wait
        bool transition;
        Request request;
    };
    const Row rows[] = {
        {0x801E5DF4, 3, 0, true, {0, 0x0348005E, 0, 0, 60.0f}},          {0x801E5EB4, 6, 3'299'999, true, {0, 0x03480043, 0, 0, 5.0f}},
        {0x801E5F58, 9, 4'300'000, true, {0, 0x03480044, 0, 0, 2.0f}},   {0x801E6024, 12, 5'300'000, true, {0, 0x03480044, 0, 0, 2.0f}},
        {0x801E6088, 13, 0, false, {0, 0x03480044, 0, 0, 4.0f}},         {0x801E60F0, 15, 5'966'666, true, {0, 0x0410002B, 0, 0, 5.0f}},
        {0x801E64AC, 18, 13'966'667, true, {0, 0x01B80024, 0, 0, 5.0f}}, {0x801E6510, 19, 0, false, {0, 0x01B80024, 0, 0, 2.0f}},
        {0x801E6688, 22, 14'666'666, false, {0, 0x03480066, 0, 0, 3.0f}}, {0x801E66EC, 23, 0, true, {0, 0x0348007B, 0, 0, 5.0f}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        if (r.at_us != 0) {
            set_clock_us(r.at_us - 1);
            clear_calls();
            EXPECT_EQ(run_step(r.vram), r.index) << "a microsecond early";
            EXPECT_TRUE(requests(sv::cast_request_anim).empty());
            EXPECT_TRUE(requests(sv::cast_request_anim_transition).empty());
        }
        set_clock_us(r.at_us);
        mem().u32(0x801E83B4, 9);  // the stage word
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.index + 1);
        EXPECT_EQ(mem().u32(0x801E83B4), r.index == 15 || r.index == 23 ? 0u : 9u) << "steps 15 and 23 clear the stage word";
        EXPECT_EQ(requests(r.transition ? sv::cast_request_anim_transition : sv::cast_request_anim), std::vector<Request>{r.request});
        EXPECT_TRUE(requests(r.transition ? sv::cast_request_anim : sv::cast_request_anim_transition).empty());
    }
}

TEST_F(Scene114Cast, StepSixteensSequenceRunsOnItsStageWordUntilTheClockEndsIt) {
    // (stage, clock, pending, done, return, stage after, request (0: none), a transition?)
    struct Row {
        int32_t stage;
        uint64_t us;
        uint32_t pending, done;
        int32_t next, after;
        Request asked;
        bool transition;
    };
    const Row rows[] = {
        {0, 6'000'000, 1, 0, 16, 0, {}, false},
        {0, 6'000'000, 0, 0, 16, 1, {0, 0x0410002B, 0, 0, 5.0f}, false},
        {1, 6'000'000, 0, 0, 16, 1, {}, false},
        {1, 6'000'000, 0, 1, 16, 2, {0, 0x0410002E, 0, 0, 5.0f}, true},
        {2, 6'000'000, 0, 0, 16, 3, {0, 0x0410002E, 0, 0, 3.0f}, false},
        {5, 6'000'000, 1, 1, 16, 6, {0, 0x03480044, 0, 0, 5.0f}, true},
        {9, 6'000'000, 0, 1, 16, 10, {0, 0x0348005F, 0, 0, 5.0f}, true},
        {10, 6'000'000, 0, 0, 16, 11, {0, 0x0348005F, 0, 0, 3.0f}, false},
        {11, 6'000'000, 0, 0, 16, 11, {}, false},
        {11, 6'000'000, 0, 1, 17, 11, {}, false},
        {12, 6'000'000, 0, 1, 16, 12, {}, false},
        {-1, 6'000'000, 0, 1, 16, -1, {}, false},
        {5, 13'966'666, 0, 1, 16, 6, {0, 0x03480044, 0, 0, 5.0f}, true},
        {5, 13'966'667, 0, 1, 17, 5, {}, false},
        {0, 13'966'667, 0, 1, 17, 0, {}, false},
        {12, 13'966'667, 0, 1, 17, 12, {}, false},
    };
    for (const Row& r : rows) {
        mem().u32(s114::kCastStage, static_cast<uint32_t>(r.stage));
        set_clock_us(r.us);
        answer(sv::cast_k41.transition_pending, r.pending);
        answer(sv::cast_k41.anim_done, r.done);
        clear_calls();
        EXPECT_EQ(run_step(0x801E615C), r.next) << r.stage << " at " << r.us;
        EXPECT_EQ(static_cast<int32_t>(mem().u32(s114::kCastStage)), r.after) << r.stage << " at " << r.us;
        const auto anims = requests(sv::cast_request_anim), blends = requests(sv::cast_request_anim_transition);
        const std::vector<Request> none, asked{r.asked};
        EXPECT_EQ(anims, r.asked.id != 0 && !r.transition ? asked : none) << r.stage << " at " << r.us;
        EXPECT_EQ(blends, r.asked.id != 0 && r.transition ? asked : none) << r.stage << " at " << r.us;
        if (r.us >= 13'966'667) {
            EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed})) << "no stage tested";
        }
    }
}

TEST_F(Scene114Cast, StepTwentyOnePlays1414AtMostOnceWhileItWaitsThenPlacesMemberZero) {
    mem().u32(s114::kSoundFlag, 0);
    set_clock_us(14'000'000);
    answer(sv::cast_k41.anim_done, 0);
    EXPECT_EQ(run_step(0x801E6580), 21);
    EXPECT_TRUE(sounds().empty()) << "not while the animation runs";
    answer(sv::cast_k41.anim_done, 1);
    EXPECT_EQ(run_step(0x801E6580), 21);
    EXPECT_EQ(run_step(0x801E6580), 21);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{1414})) << "once while the flag stays 1";
    EXPECT_EQ(mem().u32(s114::kSoundFlag), 1u);
    clear_calls();
    mem().u32(s114::kSoundFlag, 0);
    set_clock_us(14'466'667);
    EXPECT_EQ(run_step(0x801E6580), 22);
    EXPECT_TRUE(sounds().empty()) << "the frame it goes on plays nothing";
    EXPECT_EQ(member(0, 0x04), -28.0f);
    EXPECT_EQ(member(0, 0x08), 0.0f);
    EXPECT_EQ(member(0, 0x0C), 31.0f);
    EXPECT_EQ(heading(0), 0x1C00u);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{0, 0x03480066, 0, 1, 1.0f}}));
    // Step 35 places it the same way without the sound part.
    set_member(0, 0x04, 5.0f);
    clear_calls();
    set_clock_us(27'066'667);
    EXPECT_EQ(run_step(0x801E68F0), 36);
    EXPECT_EQ(member(0, 0x04), -28.0f);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{0, 0x03480046, 0, 1, 1.0f}}));
}

TEST_F(Scene114Cast, StepTwentyFoursThreeRequestsAndTheJumpsOverTheUnreachedSteps) {
    // (stage, pending, done, return, stage after)
    const std::tuple<int32_t, uint32_t, uint32_t, int32_t, int32_t> rows[] = {
        {0, 1, 0, 24, 0}, {0, 0, 0, 24, 1}, {1, 0, 0, 24, 1}, {1, 0, 1, 24, 2}, {2, 1, 1, 24, 2}, {2, 0, 0, 25, 2}, {3, 0, 1, 24, 3}};
    for (const auto& [stage, pending, done, next, after] : rows) {
        mem().u32(s114::kCastStage, static_cast<uint32_t>(stage));
        answer(sv::cast_k41.transition_pending, pending);
        answer(sv::cast_k41.anim_done, done);
        EXPECT_EQ(run_step(0x801E674C), next) << stage;
        EXPECT_EQ(static_cast<int32_t>(mem().u32(s114::kCastStage)), after) << stage;
    }
    EXPECT_EQ(requests(sv::cast_request_anim),
              (std::vector<Request>{{0, 0x0348007B, 0, 0, 3.0f}, {0, 0x03480045, 0, 0, 3.0f}}));
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{0, 0x03480045, 0, 0, 5.0f}}));
    EXPECT_EQ(run_step(0x801E6860), 35);
    for (uint32_t vram : {0x801E6870u, 0x801E6880u, 0x801E6890u, 0x801E68A0u, 0x801E68C0u, 0x801E68D0u}) EXPECT_EQ(run_step(vram), 0);
    // Step 38 clears both stage words with its transition at 30,966,667 us.
    mem().u32(s114::kCastStage, 2).u32(s114::kLiftStage, 2);
    set_clock_us(30'966'667);
    clear_calls();
    EXPECT_EQ(run_step(0x801E6A38), 39);
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{0, 0x03480047, 0, 0, 15.0f}}));
    EXPECT_EQ(mem().u32(s114::kCastStage), 0u);
    EXPECT_EQ(mem().u32(s114::kLiftStage), 0u);
}

TEST_F(Scene114Cast, MemberOneIsPlacedAt20point6sAndItsMoveStartsFromItsHeight) {
    setf(0x801E88B8, 12.5f);
    setf(0x801E88BC, 145.0f);
    setf(0x801E88C0, -3.25f);
    set_clock_us(20'600'000);
    EXPECT_EQ(run_step(0x801E6E84), 3);
    EXPECT_EQ(member(1, 0x04), 12.5f);
    EXPECT_EQ(member(1, 0x08), 145.0f);
    EXPECT_EQ(member(1, 0x0C), -3.25f);
    EXPECT_EQ(heading(1), 0xC71u);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{1, 0x02A80039, 0, 256, 10.0f}}));
    mem().u32(s114::kRiseStage, 5);
    set_member(1, 0x08, 60.0f);
    set_clock_us(21'933'334);
    clear_calls();
    EXPECT_EQ(run_step(0x801E6F6C), 4);
    EXPECT_EQ(mem().u32(s114::kRiseStage), 0u);
    EXPECT_EQ(f(s114::kRiseFrom), 60.0f);
    ASSERT_EQ(calls_to(sv::actor_timer_start).size(), 1u);
    EXPECT_EQ(calls_to(sv::actor_timer_start)[0].a[0], 4u);
    EXPECT_EQ(calls_to(sv::actor_timer_start)[0].a[1], 1u);
    // Step 5: the same start, then the transition before the timer.
    mem().u32(s114::kRiseStage, 1);
    set_member(1, 0x08, 24.0f);
    set_clock_us(32'966'667);
    clear_calls();
    EXPECT_EQ(run_step(0x801E7158), 6);
    EXPECT_EQ(mem().u32(s114::kRiseStage), 0u);
    EXPECT_EQ(f(s114::kRiseFrom), 24.0f);
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{1, 0x02A80039, 0, 0, 5.0f}}));
    EXPECT_EQ(called().back(), sv::actor_timer_start);
}

TEST_F(Scene114Cast, StepSixRisesTowards147EveryFrameButTheOneThatRestartsItsTimer) {
    setd(0x801E88F8, 1'000'000.0);
    setf(s114::kRiseFrom, 60.0f);
    // (stage, pending, clock, return, stage after, requests, height (NaN: left alone))
    struct Row {
        int32_t stage;
        uint32_t pending;
        uint64_t us;
        int32_t next, after;
        size_t asked;
        float height;
    };
    const float kept = -7.0f;
    const Row rows[] = {
        {0, 1, 35'000'000, 6, 0, 0, 103.5f},  // a pending transition delays only the request: 60 + 87 x 0.5
        {0, 0, 35'000'000, 6, 1, 1, 103.5f},  // the request, stage 1, and the rise in the same call
        {1, 0, 35'000'000, 6, 1, 0, 103.5f},  // stage 1 before its time only rises
        {3, 0, 35'000'000, 6, 3, 0, 103.5f},  // any other stage rises too
        {-1, 0, 35'000'000, 6, -1, 0, 103.5f},
        {0, 0, 36'966'667, 6, 1, 1, 103.5f},  // stage 0 never tests the clock
        {1, 0, 36'966'667, 7, 1, 0, kept},    // the restart: no rise on that frame
    };
    for (const Row& r : rows) {
        mem().u32(s114::kRiseStage, static_cast<uint32_t>(r.stage));
        answer(sv::cast_k45.transition_pending, r.pending);
        // The timer 2 s on whatever the scene clock reads.
        set_clock_us(r.us - 2'000'000);
        run_args(sv::actor_timer_start, {4, 1});
        set_clock_us(r.us);
        set_member(1, 0x08, kept);
        clear_calls();
        EXPECT_EQ(run_step(0x801E71F4), r.next) << r.stage << " at " << r.us;
        EXPECT_EQ(static_cast<int32_t>(mem().u32(s114::kRiseStage)), r.after) << r.stage << " at " << r.us;
        const auto asked = requests(sv::cast_request_anim);
        ASSERT_EQ(asked.size(), r.asked) << r.stage << " at " << r.us;
        if (r.asked != 0) {
            EXPECT_EQ(asked[0], (Request{1, 0x02A80039, 0, 256, 10.0f}));
        }
        EXPECT_EQ(member(1, 0x08), r.height) << r.stage << " at " << r.us;
        if (r.next == 7) {
            EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::actor_timer_stop, sv::actor_timer_start}));
            EXPECT_EQ((std::vector<uint32_t>{calls()[1].a[0], calls()[1].a[1], calls()[2].a[0], calls()[2].a[1]}), (std::vector<uint32_t>{4, 1, 4, 1}))
                << "timer (4, 1) stopped and started again";
            EXPECT_EQ(f(s114::kRiseFrom), kept) << "the next move starts where this one stood";
            setf(s114::kRiseFrom, 60.0f);
        }
    }
}

TEST_F(Scene114Cast, TheFadeIsWhiteOverSixtyFramesWithTheSkipHalfwordCleared) {
    mem().u16(0x80089354, 7);
    EXPECT_EQ(run_step(0x801E743C), 2);
    EXPECT_EQ(run_step(0x801E7488), 4);
    EXPECT_EQ(mem().u16(0x80089354), 0u);
    const auto fades = calls_to(sv::support_fade_begin);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].a[1], 255u);
    EXPECT_EQ(fades[0].a[2], 255u);
    EXPECT_EQ(fades[0].a[3], 255u);
    EXPECT_EQ(fades[0].stack[0], 60u);
    EXPECT_EQ(fades[0].stack[1], 0u);
    EXPECT_EQ(fades[0].stack[2], 1u);
}

}  // namespace scene_114_cast_test

namespace scene_114_cast_test {

class Scene114NoCast : public scenetest::SupportSceneTest {
protected:
    Scene114NoCast() : SupportSceneTest(s114::kFile, 0, 7) {}
};

// With no cast under the manager the placings and the saved height say so and write nothing.
TEST_F(Scene114NoCast, APlacingOrMoveWithoutItsMemberSaysSoAndWritesNothing) {
    set_clock_us(27'066'667);
    int32_t next = 0;
    EXPECT_FALSE(said_by(0x801E68F0, next).empty());
    EXPECT_EQ(next, 36);
    setf(s114::kRiseFrom, 12.0f);
    mem().u32(s114::kRiseStage, 5);
    set_clock_us(21'933'334);
    EXPECT_FALSE(said_by(0x801E6F6C, next).empty());
    EXPECT_EQ(next, 4);
    EXPECT_EQ(f(s114::kRiseFrom), 12.0f) << "no height to keep";
    EXPECT_EQ(mem().u32(s114::kRiseStage), 0u) << "the stage word set all the same";
}

// The hand-written lift and approach into a missing member say so and write
// nothing. (The kit's ramps end the run naming the address instead:
// StepFormsDeathTest.)
TEST_F(Scene114NoCast, TheHandWrittenRampsIntoAMissingMemberSayItAndWriteNothing) {
    for (uint32_t d : {s114::kLiftPerSecond1, s114::kApproachPerSecond}) setd(d, 1'000'000.0);
    setf(s114::kApproachSeconds, 4.0f);
    set_clock_us(30'000'000);
    run_args(sv::actor_timer_start, {4u, 1u});
    run_args(sv::actor_timer_start, {4u, 0u});
    advance_us(1'000'000);
    int32_t next = 0;
    mem().u32(s114::kCastStage, 5).u32(s114::kLiftStage, 1);
    EXPECT_FALSE(said_by(0x801E6AAC, next).empty());
    EXPECT_EQ(next, 39);
    mem().u32(s114::kRiseStage, 0);
    EXPECT_FALSE(said_by(0x801E6FE4, next).empty());
    EXPECT_EQ(next, 4);
}

}  // namespace scene_114_cast_test
