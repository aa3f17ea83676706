// Scene 114's steps written by hand and its phase-driven effect steps, on the
// kit's fakes: kind-41 step 39's animations (sound 580 on the 39th call spent
// in phase 1, phases outside 0-5 doing nothing) and member 0's lift in two
// stages on timer (4, 0); kind-45 step 4's eight phases with the ramp toward
// 25.0 below phase 6 (signed); member 1's placement out of view waiting for
// its part; the effect script's steps 8, 13 and 14 entered late, and the
// tracked-effect script's sixteen spawns in one call.
#include <bit>
#include <tuple>
#include <vector>

#include "game/scene_114/cast.h"
#include "game/scene_114/effects.h"
#include "game/scene_114/scene_114.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_114_later_steps_test {

namespace sv = ::game::step_services;
namespace s114 = ::game::scene_114;

// Fixture for the steps that read a timer or a phase word. SetUp fills the constants their ramps
// divide by, and start_timer puts timer (4, id) at a chosen age, so each expected height can be
// worked out by hand.
class Scene114LaterSteps : public scenetest::SupportSceneTest {
protected:
    // The 2 gives the manager members 0 and 1, which the lift and the approach move; the suite for
    // a missing cast passes 0 here.
    Scene114LaterSteps() : SupportSceneTest(s114::kFile, 2, 7) {}
    void SetUp() override {
        SupportSceneTest::SetUp();
        // The per-second divisors are written as doubles and the approach length below as the bits
        // of a float. With 1'000'000.0 a timer's microseconds become seconds, so 1'000'000 us into
        // a 4.0 s approach is a quarter of the way.
        for (uint32_t d : {s114::kLiftPerSecond1, s114::kLiftPerSecond2, s114::kApproachPerSecond}) setd(d, 1'000'000.0);
        mem().u32(s114::kApproachSeconds, std::bit_cast<uint32_t>(4.0f));
    }
    // Starts timer (4, id) at clock_us, then moves time on, so the step sees elapsed_us on the
    // timer and clock_us + elapsed_us on the scene clock. A caller that needs the scene clock at T
    // must pass T less the elapsed time.
    void start_timer(int32_t id, uint64_t clock_us, uint64_t elapsed_us) {
        set_clock_us(clock_us);
        run_args(sv::actor_timer_start, {4u, static_cast<uint32_t>(id)});
        advance_us(elapsed_us);
    }
};

// Each row writes the whole state, runs the step once and compares what it left, so no row depends
// on the one before. The return is 39 on every row, even when the phase moves, because here the
// lift half never finishes.
TEST_F(Scene114LaterSteps, StepThirtyNinesAnimationsRunOnTheirPhaseAndSound580IsThe39thCallOfPhaseOne) {
    // (phase, counter, pending, done, phase after, counter after, request, transition?, 580 played)
    struct Row {
        // The phase is kept signed so that -1 can stand for a word below the table; it is cast to
        // the unsigned word when written and cast back when read.
        int32_t a;
        uint32_t count, pending, done;
        int32_t a_after;
        uint32_t count_after;
        Request asked;
        bool transition, sound;
    };
    // The counter moves only in phase 1, and it is raised before the sound is tested: 37 becomes
    // 38 in silence, 38 becomes 39 and plays 580, 39 becomes 40 in silence. The row with 38 and a
    // finished animation shows that the call leaving phase 1 still counts and plays. Phase 0 sets
    // the counter to 0 with its request, and phases 3 and 4 move on without asking for an
    // animation.
    const Row rows[] = {
        {0, 5, 1, 0, 0, 5, {}, false, false},
        {0, 5, 0, 0, 1, 0, {0, 0x03480047, 0, 0, 3.0f}, false, false},
        {1, 0, 0, 0, 1, 1, {}, false, false},
        {1, 37, 0, 0, 1, 38, {}, false, false},
        {1, 38, 0, 0, 1, 39, {}, false, true},
        {1, 39, 0, 0, 1, 40, {}, false, false},
        {1, 10, 0, 1, 2, 11, {0, 0x0348006C, 0, 0, 5.0f}, true, false},
        {1, 38, 0, 1, 2, 39, {0, 0x0348006C, 0, 0, 5.0f}, true, true},
        {2, 3, 1, 0, 2, 3, {}, false, false},
        {2, 3, 0, 0, 3, 3, {0, 0x0348006C, 0, 0, 10.0f}, false, false},
        {3, 3, 0, 0, 3, 3, {}, false, false},
        {3, 3, 0, 1, 4, 3, {}, false, false},
        {4, 3, 1, 0, 5, 3, {}, false, false},
        {5, 3, 0, 1, 5, 3, {}, false, false},
        {6, 3, 0, 1, 6, 3, {}, false, false},
        {-1, 3, 0, 1, -1, 3, {}, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "phase " << r.a << ", counter " << r.count);
        // Lift stage 3 is one the lift ignores, which keeps timers and heights out of this test.
        // All three words are written again for each row because the step changes them.
        mem().u32(s114::kCastStage, static_cast<uint32_t>(r.a)).u32(s114::kPhaseOneCalls, r.count).u32(s114::kLiftStage, 3);
        answer(sv::cast_k41.transition_pending, r.pending);
        answer(sv::cast_k41.anim_done, r.done);
        // Dropping the earlier calls makes the request and sound lists below hold this row's call
        // alone.
        clear_calls();
        EXPECT_EQ(run_step(0x801E6AAC), 39);
        EXPECT_EQ(static_cast<int32_t>(mem().u32(s114::kCastStage)), r.a_after);
        EXPECT_EQ(mem().u32(s114::kPhaseOneCalls), r.count_after);
        const std::vector<Request> none, asked{r.asked};
        // An id of 0 marks a row without a request, and then both lists must be empty. Otherwise
        // the request must be in exactly one of the two, so asking through the wrong service fails
        // as well.
        EXPECT_EQ(requests(sv::cast_request_anim), r.asked.id != 0 && !r.transition ? asked : none);
        EXPECT_EQ(requests(sv::cast_request_anim_transition), r.asked.id != 0 && r.transition ? asked : none);
        EXPECT_EQ(sounds(), r.sound ? std::vector<uint32_t>{580} : std::vector<uint32_t>{});
    }
}

// Follows the lift through its stages in order. Later parts rely on what earlier ones left in the
// stage word, the timer and the height, so the blocks can't be reordered.
TEST_F(Scene114LaterSteps, StepThirtyNinesLiftStartsOnTheClockEndsEachStageOnTimerFourZeroAndGoesOnAfterTheSecond) {
    // Phase 5 does nothing in the animation half, so everything seen below comes from the lift.
    mem().u32(s114::kCastStage, 5);
    // Stage 0: the clock starts timer (4, 0).
    mem().u32(s114::kLiftStage, 0);
    // A height the lift doesn't produce at the times used here, so a write in stage 0 would show.
    set_member(0, 0x08, 99.0f);
    // One microsecond short of the start time nothing may happen; at 32'966'667 exactly the stage
    // moves, so the limit itself counts as passed.
    set_clock_us(32'966'666);
    EXPECT_EQ(run_step(0x801E6AAC), 39);
    EXPECT_EQ(mem().u32(s114::kLiftStage), 0u);
    EXPECT_TRUE(calls_to(sv::actor_timer_start).empty());
    set_clock_us(32'966'667);
    EXPECT_EQ(run_step(0x801E6AAC), 39);
    EXPECT_EQ(mem().u32(s114::kLiftStage), 1u);
    ASSERT_EQ(calls_to(sv::actor_timer_start).size(), 1u);
    EXPECT_EQ(calls_to(sv::actor_timer_start)[0].a[0], 4u);
    EXPECT_EQ(calls_to(sv::actor_timer_start)[0].a[1], 0u);
    EXPECT_EQ(member(0, 0x08), 99.0f) << "stage 0 writes no height";
    // Stage 1 at 1 s: 122.0 / 4; at 4 s the timer restarts and the height is from nearly 0.
    start_timer(0, 33'000'000, 1'000'000);
    EXPECT_EQ(run_step(0x801E6AAC), 39);
    EXPECT_EQ(member(0, 0x08), 30.5f);
    // Exactly 4 s also counts as the end of stage 1. The height is worked out after the restart,
    // from a timer that reads 0, which gives 0.0 where the full ramp would give 122.0.
    start_timer(0, 33'000'000, 4'000'000);
    EXPECT_EQ(run_step(0x801E6AAC), 39);
    EXPECT_EQ(mem().u32(s114::kLiftStage), 2u);
    EXPECT_EQ(member(0, 0x08), 0.0f) << "about 0.0, not 122.0, in the call that ends stage 1";
    // Stage 2 at 2 s: 122.0 + 121.0 / 2; at 4 s it goes on writing nothing.
    advance_us(2'000'000);
    EXPECT_EQ(run_step(0x801E6AAC), 39);
    EXPECT_EQ(member(0, 0x08), 182.5f);
    // These 2 s bring the same timer to 4 s. The step goes on to 40 before writing, so the height
    // stays at 182.5 and doesn't reach 122.0 + 121.0 = 243.0.
    advance_us(2'000'000);
    EXPECT_EQ(run_step(0x801E6AAC), 40);
    EXPECT_EQ(member(0, 0x08), 182.5f);
    EXPECT_EQ(mem().u32(s114::kLiftStage), 2u);
    // Any other stage stays and writes nothing.
    for (uint32_t h : {3u, 0xFFFFFFFFu}) {
        mem().u32(s114::kLiftStage, h);
        EXPECT_EQ(run_step(0x801E6AAC), 39);
        EXPECT_EQ(member(0, 0x08), 182.5f) << h;
    }
}

// The rows try each phase alone, with both waits tested a microsecond early and on time; the loop
// after them lets the step run through its phases by itself.
TEST_F(Scene114LaterSteps, StepFoursPhasesDelayTheApproachTowards25AndPhaseSevenGoesOn) {
    // (phase, clock, phase after, return, ramp written, timer stopped)
    const std::tuple<int32_t, uint64_t, int32_t, int32_t, bool, bool> rows[] = {
        {0, 22'000'000, 1, 4, true, false},  {2, 22'000'000, 3, 4, true, false},  {3, 27'966'666, 3, 4, true, false},
        {3, 27'966'667, 4, 4, true, false},  {4, 28'000'000, 5, 4, true, false},  {5, 30'966'666, 5, 4, true, false},
        {5, 30'966'667, 6, 4, false, false}, {6, 31'000'000, 7, 4, false, false}, {7, 31'000'000, 7, 5, false, true},
        {8, 31'000'000, 8, 4, false, false}, {-1, 31'000'000, -1, 4, true, false},
    };
    mem().u32(s114::kRiseFrom, std::bit_cast<uint32_t>(145.0f));
    for (const auto& [p, us, after, next, ramp, stopped] : rows) {
        SCOPED_TRACE(testing::Message() << "phase " << p << " at " << us);
        // The timer starts 1 s before the row's clock, so each row has the same 1 s elapsed while
        // the scene clock reads us when the step runs.
        start_timer(1, us - 1'000'000, 1'000'000);
        // 999.0 lies outside the ramp from 145.0 to 25.0, so finding it afterwards proves that no
        // height was written.
        set_member(1, 0x08, 999.0f);
        mem().u32(s114::kRiseStage, static_cast<uint32_t>(p));
        clear_calls();
        EXPECT_EQ(run_step(0x801E6FE4), next);
        EXPECT_EQ(static_cast<int32_t>(mem().u32(s114::kRiseStage)), after);
        // The ramp gives 145.0 - 120.0 / 4 = 115.0. Whether it is written depends on the phase
        // after the step's own change: phase 5 moving to 6 writes nothing, while 5 staying at 5
        // does. The comparison is signed, so -1 counts as below 6 and gets the ramp.
        EXPECT_EQ(member(1, 0x08), ramp ? 115.0f : 999.0f) << "145.0 + (25.0 - 145.0) x 1 s / 4.0 s";
        EXPECT_EQ(calls_to(sv::actor_timer_stop).size(), stopped ? 1u : 0u);
    }
    // Entered past 30,966,667 us: on after eight calls, the ramp in the first five.
    mem().u32(s114::kRiseStage, 0);
    // The scene clock then reads 31'500'000, past both waits, so each call moves one phase. Calls
    // one to five end in phases 1 to 5 and write the ramp, calls six and seven end in 6 and 7, and
    // the eighth returns 5.
    start_timer(1, 31'000'000, 500'000);
    int calls = 0, ramps = 0;
    // The call that leaves the step is counted too, because r is tested only after the body has
    // run. The limit of 20 ends the loop if the step never goes on.
    for (int32_t r = 4; r == 4 && calls < 20; ++calls) {
        // Must be set again before each call; otherwise a height left by an earlier ramp would be
        // counted as a new one.
        set_member(1, 0x08, 999.0f);
        r = run_step(0x801E6FE4);
        ramps += member(1, 0x08) != 999.0f;
    }
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(ramps, 5);
}

// Runs the same step twice, first without and then with the member's part word, to show that the
// wait returns the step's own index and leaves the position alone.
TEST_F(Scene114LaterSteps, MemberOneIsPlacedOutOfViewOnlyOnceItHasItsPart) {
    // Member 1's object: two links below the manager; its first part word cleared, then given back.
    const uint32_t object = kManager + 0x2000;
    mem().u32(object + 0x24, 0);
    EXPECT_EQ(run_step(0x801E6DDC), 1);
    EXPECT_NE(member(1, 0x04), 5120.0f);
    mem().u32(object + 0x24, object + 0x100);
    EXPECT_EQ(run_step(0x801E6DDC), 2);
    EXPECT_EQ(member(1, 0x04), 5120.0f);
    EXPECT_EQ(member(1, 0x08), 145.0f);
    EXPECT_EQ(member(1, 0x0C), 42.0f);
    // 3185 is 0xC71, the same heading the placing at 20.6 s gives member 1.
    EXPECT_EQ(heading(1), 3185u);
    EXPECT_TRUE(calls_to(sv::cast_request_anim).empty()) << "no request";
}

TEST_F(Scene114LaterSteps, TheEffectStepsEnteredLateSpawnOneACall) {
    // Later than the times steps 13 and 14 wait for, so only the stage word limits them to one
    // spawn a call.
    set_clock_us(45'000'000);
    // Step 13: four tracked effects on four calls, then on with the stage word at 0.
    mem().u32(s114::kEffectStage, 0);
    std::vector<uint32_t> words;
    int calls = 0;
    // Five calls for four words: going on takes a call of its own, which also puts the stage word
    // back to 0. Step 14 below differs, making its last spawn and going on in the same call, so
    // its word stays at 9.
    for (int32_t r = 13; r == 13 && calls < 10; ++calls) {
        clear_calls();
        r = run_step(0x801E4E38);
        for (const auto& c : calls_to(sv::lib::spawn_tracked_effect_b)) words.push_back(c.a[0]);
    }
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(words, (std::vector<uint32_t>{0x801E8920, 0x801E8924, 0x801E8928, 0x801E892C}));
    EXPECT_EQ(mem().u32(s114::kEffectStage), 0u);
    // Step 14: ten models on ten calls, the tenth going on with the word at 9.
    std::vector<float> xs;
    calls = 0;
    for (int32_t r = 14; r == 14 && calls < 20; ++calls) {
        clear_calls();
        r = run_step(0x801E5028);
        // The x coordinate arrives as the raw bits of a float in the second argument and is cast
        // back to be compared by value.
        for (const auto& c : calls_to(sv::lib::spawn_effect_model)) xs.push_back(std::bit_cast<float>(c.a[1]));
    }
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(xs, (std::vector<float>{1.0f, 19.0f, 19.0f, -12.0f, -36.0f, -12.0f, -12.0f, 17.0f, -12.0f, -12.0f}));
    EXPECT_EQ(mem().u32(s114::kEffectStage), 9u);
    // Stages past either step's table, or negative, stay and spawn nothing.
    for (const auto& [vram, i, stage] : {std::tuple{0x801E4E38u, 13, 5u}, std::tuple{0x801E4E38u, 13, 0xFFFFFFFFu},
                                         std::tuple{0x801E5028u, 14, 10u}, std::tuple{0x801E5028u, 14, 0xFFFFFFFFu},
                                         std::tuple{0x801E4A5Cu, 8, 2u}}) {
        // Step 14 has rows 0 to 9, so 10 is the first stage past them, and step 8 has phases 0 and
        // 1, so 2 is. 0xFFFFFFFF reads as -1 and must not be used as an index.
        mem().u32(s114::kEffectStage, stage);
        clear_calls();
        EXPECT_EQ(run_step(vram), i) << i << " at " << stage;
        EXPECT_TRUE(calls_to(sv::lib::spawn_effect_model).empty() && calls_to(sv::lib::spawn_tracked_effect_b).empty()) << i;
        EXPECT_EQ(mem().u32(s114::kEffectStage), stage);
    }
    // Step 14 on time: the clock short of row 0's time spawns nothing.
    set_clock_us(36'966'666);
    mem().u32(s114::kEffectStage, 0);
    clear_calls();
    EXPECT_EQ(run_step(0x801E5028), 14);
    EXPECT_TRUE(calls_to(sv::lib::spawn_effect_model).empty());
    // Step 8: phase 0 spawns and stays, phase 1 spawns and goes on, the word left at 1.
    mem().u32(s114::kEffectStage, 0);
    EXPECT_EQ(run_step(0x801E4A5C), 8);
    // Phase 1 goes on without touching the word, so whatever uses it next finds 1 and not 0.
    EXPECT_EQ(run_step(0x801E4A5C), 9);
    EXPECT_EQ(mem().u32(s114::kEffectStage), 1u);
}

// Checks the order and the grouping of the sixteen spawns; the test after this one checks each
// row's own numbers.
TEST_F(Scene114LaterSteps, TheTrackedEffectScriptSpawnsItsSixteenInOneCallTheFirstAndSeventhAlike) {
    mem().u32(0x801E8854, std::bit_cast<uint32_t>(12.5f));
    EXPECT_EQ(run_step(0x801E56A0), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::lib::tracked_effects_a_reset, sv::support_sound_play}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{576}));
    clear_calls();
    EXPECT_EQ(run_step(0x801E56D0), 3);
    const auto spawns = calls_to(sv::lib::spawn_tracked_effect_a);
    ASSERT_EQ(spawns.size(), 16u);
    // Each spawn gets its own output word, 4 bytes after the last, from 0x801E8990 for row 0 to
    // 0x801E89CC for row 15.
    for (uint32_t k = 0; k < 16; ++k) EXPECT_EQ(spawns[k].a[0], 0x801E8990u + 4 * k) << k;
    // Rows 0 and 6 are compared from the second argument on, since the first is the output word
    // and must differ. The end pointers are exclusive: three values from a, then seven from the
    // stack.
    EXPECT_EQ(std::vector<uint32_t>(spawns[0].a + 1, spawns[0].a + 4), std::vector<uint32_t>(spawns[6].a + 1, spawns[6].a + 4));
    EXPECT_EQ(std::vector<uint32_t>(spawns[0].stack, spawns[0].stack + 7), std::vector<uint32_t>(spawns[6].stack, spawns[6].stack + 7));
    // Row 3's first angle from the data; the texture set 0 for rows 0-9, 1 for 10-15.
    EXPECT_EQ(std::bit_cast<float>(spawns[3].stack[0]), 12.5f);
    EXPECT_EQ(spawns[9].stack[6], 0u);
    EXPECT_EQ(spawns[10].stack[6], 1u);
}

TEST_F(Scene114LaterSteps, TheTrackedEffectScriptsSixteenSpawnsCarryTheirOwnValues) {
    // Two different values, so that the fourth value of rows 3 and 5 shows which of the two words
    // each one reads.
    mem().u32(0x801E8854, std::bit_cast<uint32_t>(12.5f)).u32(0x801E8858, std::bit_cast<uint32_t>(-7.25f));
    // (out word, x, y, z, values 4-8, the two bytes)
    struct Row {
        uint32_t out;
        float v[8];
        uint32_t b0, b1;
    };
    const Row rows[16] = {
        {0x801E8990, {-62.0f, 72.0f, -45.0f, 90.0f, 26.0f, 90.0f, 4.0f, 2.0f}, 0, 0},
        {0x801E8994, {-37.0f, 50.0f, -62.0f, 0.0f, 0.0f, 63.0f, 2.0f, 2.0f}, 0, 0},
        {0x801E8998, {55.0f, 50.0f, -62.0f, 0.0f, 0.0f, 90.0f, 4.0f, 2.0f}, 0, 0},
        {0x801E899C, {64.0f, 112.0f, -20.0f, 12.5f, 37.0f, 270.0f, 4.0f, 2.0f}, 0, 0},
        {0x801E89A0, {64.0f, 25.0f, -27.0f, 270.0f, 39.0f, 270.0f, 4.0f, 2.0f}, 0, 0},
        {0x801E89A4, {62.0f, 112.0f, 43.0f, -7.25f, 37.0f, 270.0f, 4.0f, 2.0f}, 0, 0},
        {0x801E89A8, {-62.0f, 72.0f, -45.0f, 90.0f, 26.0f, 90.0f, 4.0f, 2.0f}, 0, 0},
        {0x801E89AC, {16.0f, 135.0f, 66.0f, 0.0f, 0.0f, 26.0f, 4.0f, 2.0f}, 0, 0},
        {0x801E89B0, {-67.0f, 72.0f, 45.0f, 90.0f, 27.0f, 90.0f, 4.0f, 2.0f}, 0, 0},
        {0x801E89B4, {-67.0f, 17.0f, 8.0f, 90.0f, 27.0f, 90.0f, 4.0f, 2.0f}, 0, 0},
        {0x801E89B8, {-33.0f, 99.0f, -62.0f, 0.0f, 34.0f, 0.0f, 2.0f, 2.0f}, 0, 1},
        {0x801E89BC, {23.0f, 107.0f, -62.0f, 0.0f, 0.0f, 0.0f, 2.0f, 4.0f}, 0, 1},
        {0x801E89C0, {23.0f, 70.0f, -62.0f, 0.0f, 0.0f, 34.0f, 2.0f, 2.0f}, 0, 1},
        {0x801E89C4, {69.0f, 28.0f, 9.0f, 0.0f, 270.0f, 0.0f, 2.0f, 4.0f}, 0, 1},
        {0x801E89C8, {62.0f, 205.0f, 44.0f, 90.0f, 90.0f, 270.0f, 4.0f, 4.0f}, 0, 1},
        {0x801E89CC, {29.0f, 45.0f, 67.0f, 0.0f, 0.0f, 153.0f, 2.0f, 4.0f}, 0, 1},
    };
    EXPECT_EQ(run_step(0x801E56D0), 3);
    const auto spawns = calls_to(sv::lib::spawn_tracked_effect_a);
    ASSERT_EQ(spawns.size(), 16u);
    for (uint32_t k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        const Row& r = rows[k];
        EXPECT_EQ(spawns[k].a[0], r.out);
        // The first four arguments are in a and the rest on the stack, so a row's eight floats are
        // split: v[0] to v[2] follow the output word in a[1] to a[3], and v[3] to v[7] are
        // stack[0] to stack[4]. The two bytes come after them in stack[5] and stack[6].
        for (int j = 0; j < 3; ++j) EXPECT_EQ(std::bit_cast<float>(spawns[k].a[1 + j]), r.v[j]) << "value " << j + 1;
        for (int j = 0; j < 5; ++j) EXPECT_EQ(std::bit_cast<float>(spawns[k].stack[j]), r.v[3 + j]) << "value " << j + 4;
        EXPECT_EQ(spawns[k].stack[5], r.b0);
        EXPECT_EQ(spawns[k].stack[6], r.b1);
    }
}

// Writes the phase for each row, so either model can be checked without the other's call having
// run.
TEST_F(Scene114LaterSteps, StepEightsTwoFlameModelsCarryTheirPhasesValues) {
    // spawn_effect_model(1, x, y, z, 0, ry, 0, 3.0, 3.0, 255, 255, 112, 216, 32, 0, 40) per phase.
    const std::tuple<uint32_t, float, float, float, uint32_t> rows[] = {{0, -47.0f, 34.0f, 38.0f, 113},
                                                                        {1, -35.0f, 41.0f, 43.0f, 116}};
    for (const auto& [phase, x, y, z, ry] : rows) {
        SCOPED_TRACE(phase);
        mem().u32(s114::kEffectStage, phase);
        clear_calls();
        EXPECT_EQ(run_step(0x801E4A5C), phase == 0 ? 8 : 9);
        // The word is 1 after both rows for different reasons: phase 0 moves it there, and phase 1
        // leaves it as it was.
        EXPECT_EQ(mem().u32(s114::kEffectStage), 1u);
        const auto models = calls_to(sv::lib::spawn_effect_model);
        ASSERT_EQ(models.size(), 1u);
        const auto& c = models[0];
        EXPECT_EQ(c.a[0], 1u);
        EXPECT_EQ(std::bit_cast<float>(c.a[1]), x);
        EXPECT_EQ(std::bit_cast<float>(c.a[2]), y);
        EXPECT_EQ(std::bit_cast<float>(c.a[3]), z);
        // The two 3.0 values are compared as raw bits, because the list below holds them together
        // with plain integers such as ry.
        const uint32_t three = std::bit_cast<uint32_t>(3.0f);
        EXPECT_EQ(std::vector<uint32_t>(c.stack, c.stack + 12),
                  (std::vector<uint32_t>{0, ry, 0, three, three, 255, 255, 112, 216, 32, 0, 40}));
    }
}

// Runs each step a microsecond before its time and again at it. Early, the clock test must be the
// only call and the step must return its own index; on time, the listed calls must follow the
// clock test in that order.
TEST_F(Scene114LaterSteps, TheTimedStepsWaitForTheirTimesThenMakeTheirCallsInOrder) {
    namespace lib = sv::lib;
    // (vram, step, its next, T, the calls at T after the clock's)
    const std::tuple<uint32_t, int32_t, int32_t, uint64_t, std::vector<uint32_t>> rows[] = {
        {0x801E36E4, 3, 4, 21'933'334, {sv::actor_timer_start}},
        {0x801E39E4, 1, 2, 20'600'000, {}},
        {0x801E3B48, 4, 5, 32'966'667, {sv::support_sound_play, sv::actor_timer_start}},
        {0x801E7400, 0, 1, 300'000, {}},
        {0x801E744C, 2, 3, 38'966'667, {}},
        {0x801E42A8, 2, 3, 5'300'000, {lib::spawn_effect_model, lib::spawn_effect_model, lib::tracked_effects_b_reset}},
        {0x801E4BFC, 11, 12, 27'966'667, {lib::spawn_effect_model, lib::tracked_effects_b_reset}},
        {0x801E4CAC, 12, 13, 36'466'667,
         {sv::support_sound_play, lib::spawn_tracked_effect_b, lib::spawn_tracked_effect_b, lib::spawn_tracked_effect_b,
          lib::spawn_tracked_effect_b}},
    };
    // Cleared first, so the 1 found after the loop must have been written by one of the steps.
    mem().u8(part(1) + 0x22, 0);
    for (const auto& [vram, i, next, t, at_t] : rows) {
        SCOPED_TRACE(i);
        // Each row starts from 7, so the 0 read after the loop can only come from the last row,
        // step 12. Adding a row after it would break that check.
        mem().u32(s114::kEffectStage, 7);
        set_clock_us(t - 1);
        clear_calls();
        EXPECT_EQ(run_step(vram), i);
        EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed}));
        set_clock_us(t);
        clear_calls();
        EXPECT_EQ(run_step(vram), next);
        std::vector<uint32_t> expected{sv::scene_clock_passed};
        expected.insert(expected.end(), at_t.begin(), at_t.end());
        EXPECT_EQ(called(), expected);
    }
    EXPECT_EQ(mem().u8(part(1) + 0x22), 1u) << "twin step 1 shows part 1";
    EXPECT_EQ(mem().u32(s114::kEffectStage), 0u) << "step 12 gives the stage word 0";
    // Calls are cleared before each run, so these are the last row's sounds only; the one played
    // by the 32'966'667 row is already gone.
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{582}));
    EXPECT_EQ(calls_to(sv::lib::spawn_tracked_effect_b).back().a[0], 0x801E891Cu);
    // The fade script's step 4 waits while a fade runs.
    mem().u8(sv::kFadeRunningByte, 1);
    EXPECT_EQ(run_step(0x801E74E0), 4);
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(0x801E74E0), 5);
    // The step at this address returns 5, the index the fade script has just gone on to.
    EXPECT_EQ(run_step(0x801E7508), 5);
}

}  // namespace scene_114_later_steps_test
