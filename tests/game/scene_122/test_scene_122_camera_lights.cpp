// Scene 122's camera, light and wait steps through code file 48's rows on the
// kit's fakes; the light ramps against the MIPS oracle (scene_122_golden.h).
#include <utility>

#include "game/scene_122/camera.h"
#include "game/scene_122/lights.h"
#include "tests/game/scene_122/scene_122_golden.h"
#include "tests/game/scene_122/scene_122_steps.h"

namespace scene_122_test {

namespace golden = scene_122_oracle;

// ---- the camera ------------------------------------------------------------------------

TEST_F(Scene122Steps, TheFirstCameraStepSetsTheNearDistancePlays115AndStartsThePathAtOnce) {
    // The clock is never set here, so going from 0 to 1 in a single run shows that the step has no
    // wait of its own.
    EXPECT_EQ(run_step(at<&s122::camera_script>(0)), 1);
    // The order of calls matters as well as the set, because the checks below pick the near
    // distance and the clock test out by position.
    EXPECT_EQ(services(), (V{sv::camera_set_near, sv::scene_clock_passed, sv::support_sound_play, sv::camera_path_fovy_timer_start}));
    EXPECT_EQ(calls()[0].f12, 5.0f);
    EXPECT_EQ(calls()[1].a[1], 0u);
    EXPECT_EQ(sounds(), V{115});
}

// The timed cuts: held (nothing called but the clock) until their exact times.
TEST_F(Scene122Steps, TheTimedCutsWaitForTheirExactMicrosecondAndSetFovyEyeLookAt) {
    // One coordinate stands for each vector: the eye's x and the look-at's z, both literals, while
    // the field of view is read from scene memory.
    struct Case {
        int step;
        uint64_t us;
        float fovy, eye_x, look_z;
    };
    // The fixture fills each data word with 2.0 plus its byte offset from 0x801EA460 over 32, so
    // these three read 4.0, 5.125 and 5.5, and a read of the wrong address shows. The times must
    // not be rounded: with 19'800'000 for step 6, the held check would run at 19'799'999, when the
    // step already goes on.
    for (const Case& c : {Case{3, 7'600'000, f(0x801EA4A0), -39.0f, 64.4f}, Case{6, 19'799'999, f(0x801EA4C4), 0.0f, 50.4f},
                          Case{7, 23'799'999, f(0x801EA4D0), -20.0f, 46.6f}}) {
        const uint32_t s = at<&s122::camera_script>(c.step);
        set_clock_us(c.us - 1);
        clear_calls();
        EXPECT_EQ(run_step(s), c.step);
        EXPECT_EQ(services(), V{sv::scene_clock_passed}) << c.step;
        set_clock_us(c.us);
        clear_calls();
        EXPECT_EQ(run_step(s), c.step + 1);
        // An assert, since the lines below index calls 1 to 3 and would read past the end if the
        // step had held.
        ASSERT_EQ(services(), (V{sv::scene_clock_passed, sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at})) << c.step;
        EXPECT_EQ(calls()[1].f12, c.fovy) << c.step;
        EXPECT_EQ(calls()[2].f12, c.eye_x) << c.step;
        EXPECT_EQ(calls()[3].a[2], bits(c.look_z)) << c.step;
    }
}

// Step 8 saves the actor's x in kParkedX before overwriting it with 5120.0, and step 10 restores
// it from there. The x of -7.25 therefore has to survive both steps, and step 10 run without step
// 8 would restore whatever the word held.
TEST_F(Scene122Steps, TheKindFortyOneActorIsParkedAtFiftyOneTwentyAndGivenItsXBack) {
    set_member(0, 0x04, -7.25f);
    const uint32_t s8 = at<&s122::camera_script>(8), s10 = at<&s122::camera_script>(10);
    set_clock_us(27'199'997);
    EXPECT_EQ(run_step(s8), 8);
    EXPECT_EQ(member(0, 0x04), -7.25f);
    set_clock_us(27'199'998);
    clear_calls();
    EXPECT_EQ(run_step(s8), 9);
    EXPECT_EQ(member(0, 0x04), 5120.0f);
    EXPECT_EQ(f(s122::kParkedX), -7.25f);
    EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), 1u);
    // Step 10 is run directly, without step 9 between, as the parked x lives in scene memory and
    // not in the script's progress.
    set_clock_us(38'199'995);
    EXPECT_EQ(run_step(s10), 10);
    EXPECT_EQ(member(0, 0x04), 5120.0f);
    set_clock_us(38'199'996);
    EXPECT_EQ(run_step(s10), 11);
    EXPECT_EQ(member(0, 0x04), -7.25f);
}

// Step 9's path: from 0.0 to [0x801EA4E4], the eye held at (0.0, [0x801EA4DC],
// [0x801EA4E0]), the look-at at (0.0, 13.0, 43.5), the field of view from
// [0x801EA4E8] to [0x801EA4EC]; the step holds until the path is done.
TEST_F(Scene122Steps, TheHeldPathOfStepNineTakesItsTimeEyeAndFieldOfViewFromTheData) {
    // Five different values replace the fixture's fill, so two swapped addresses cannot pass
    // unnoticed.
    const std::pair<uint32_t, float> data[] = {{0x801EA4E4, 3.25f}, {0x801EA4DC, 17.5f}, {0x801EA4E0, 61.75f},
                                               {0x801EA4E8, 36.5f}, {0x801EA4EC, 28.25f}};
    for (const auto& [a, v] : data) setf(a, v);
    const uint32_t s9 = at<&s122::camera_script>(9);
    // Starting the path timer at clock 0 makes the elapsed time equal the clock: 1.0 s is inside
    // the 3.25 s path and holds the step.
    set_clock_us(0);
    run(sv::camera_path_fovy_timer_start);
    set_clock_us(1'000'000);
    EXPECT_EQ(run_step(s9), 9);
    ASSERT_EQ(calls_to(sv::camera_path_fovy_step).size(), 1u);
    const auto c = calls_to(sv::camera_path_fovy_step)[0];
    EXPECT_EQ(c.f12, 0.0f);
    EXPECT_EQ(c.f14, 3.25f);
    EXPECT_EQ(c.a[2], bits(0.0f));
    EXPECT_EQ(c.a[3], bits(17.5f));
    // The first two floats travel in f12 and f14 and the next two as raw bits in a2 and a3, so the
    // stack begins with the start eye's z. After it come the end eye, the start and end look-at
    // points, and the two fields of view. Start and end are equal, which is what holds the camera
    // still.
    const uint32_t stack[12] = {bits(61.75f), bits(0.0f),  bits(17.5f), bits(61.75f), bits(0.0f),  bits(13.0f),
                                bits(43.5f),  bits(0.0f),  bits(13.0f), bits(43.5f),  bits(36.5f), bits(28.25f)};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(c.stack[i], stack[i]) << "stack word " << i;
    // One microsecond past 3.25 s.
    set_clock_us(3'250'001);
    EXPECT_EQ(run_step(s9), 10);
}

// A missing actor must not stall the camera script: the step reports it and still goes on to 9.
// The 3.5 put in kParkedX beforehand shows that no x was saved.
TEST_F(Scene122Steps, ParkingWithoutTheKindFortyOneActorIsReportedAndWritesNothing) {
    mem().u32(kManager + 0x24, 0);  // the cast manager has no first child yet
    mem().u32(kManager + 0x08, 0);
    setf(s122::kParkedX, 3.5f);
    set_clock_us(27'199'998);
    // No step returns -1, so the 9 below has to come from this run.
    int32_t next = -1;
    EXPECT_FALSE(said_by(at<&s122::camera_script>(8), next).empty());
    EXPECT_EQ(next, 9);
    EXPECT_EQ(f(s122::kParkedX), 3.5f);
}

// Two conditions are tested in order: actor 7's slot 0 must reach step 4 before the wait list is
// asked at all. The calls are not cleared between the runs, so the final count of one covers both.
TEST_F(Scene122Steps, TheMeetingStepsWaitForTheMessageStepAndThenTheList) {
    const uint32_t s13 = at<&s122::camera_script>(13);
    set_slot_step(7, 0, 3);
    EXPECT_EQ(run_step(s13), 13);
    EXPECT_TRUE(calls_to(sv::step_wait_done).empty());
    set_slot_step(7, 0, 4);
    EXPECT_EQ(run_step(s13), 13) << "an empty wait list never satisfies";
    EXPECT_EQ(calls_to(sv::step_wait_done).size(), 1u);
}

// ---- the lights ------------------------------------------------------------------------

TEST_F(Scene122Steps, TheLightValuesAreTwoLightsAndADarkAmbient) {
    EXPECT_EQ(run_step(at<&s122::light_script>(0)), 1);
    EXPECT_EQ(services(), (V{sv::scene_fog_clear, sv::scene_lights_create}));
    clear_calls();
    EXPECT_EQ(run_step(at<&s122::light_script>(1)), 2);
    // Recorded arguments are unsigned words, so a negative component such as -20 has to be
    // compared as its two's complement word.
    const auto u = [](int v) { return static_cast<uint32_t>(v); };
    EXPECT_EQ(args_of(sv::scene_light_colour_set), (std::vector<V>{{0, 170, 170, 170}, {1, 25, 112, 175}}));
    EXPECT_EQ(args_of(sv::scene_light_direction_set), (std::vector<V>{{0, u(-20), u(-64), u(-53)}, {1, 0, 64, 10}}));
    EXPECT_EQ(args_of(sv::scene_ambient_set, 3), (std::vector<V>{{40, 40, 40}}));
}

TEST_F(Scene122Steps, LightZeroGoesBlackOnceActorThreesSlotTwoReachesStepEleven) {
    const uint32_t s2 = at<&s122::light_script>(2);
    // Slot 0 is already far past 11, so a step that read the wrong slot would go on here instead
    // of holding.
    set_slot_step(3, 0, 50);
    set_slot_step(3, 2, 10);
    EXPECT_EQ(run_step(s2), 2);
    EXPECT_TRUE(calls_to(sv::scene_light_colour_set).empty());
    set_slot_step(3, 2, 11);
    EXPECT_EQ(run_step(s2), 3);
    EXPECT_EQ(args_of(sv::scene_light_colour_set), (std::vector<V>{{0, 0, 0, 0}}));
}

TEST_F(Scene122Steps, BothDirectionsAreRewrittenOnEveryCallFromTwelvePointEightUntilThirteenPointEight) {
    const uint32_t s3 = at<&s122::light_script>(3);
    struct Case {
        uint64_t us;
        int32_t next;
        std::size_t directions, starts;
    };
    // Each row gives the clock, the next step, the direction writes and the timer starts. At
    // 12'800'000 both lights are written and the step stays at 3; at 13'800'000 it writes neither,
    // starts the frame timer once and goes on. The 40 s row shows that a late clock skips the
    // window without writing any direction.
    for (const Case& c : {Case{12'799'999, 3, 0, 0}, Case{12'800'000, 3, 2, 0}, Case{13'799'999, 3, 2, 0},
                          Case{13'800'000, 4, 0, 1}, Case{40'000'000, 4, 0, 1}}) {
        set_clock_us(c.us);
        clear_calls();
        EXPECT_EQ(run_step(s3), c.next) << c.us;
        EXPECT_EQ(calls_to(sv::scene_light_direction_set).size(), c.directions) << c.us;
        EXPECT_EQ(calls_to(sv::actor_frame_timer_start).size(), c.starts) << c.us;
    }
    set_clock_us(13'000'000);
    clear_calls();
    run_step(s3);
    const auto u = [](int v) { return static_cast<uint32_t>(v); };
    EXPECT_EQ(args_of(sv::scene_light_direction_set), (std::vector<V>{{0, 0, u(-10), 64}, {1, 0, 64, u(-10)}}));
}

// Each ramp from its timer's start: the oracle's byte at e = 0 ... N - 1, then
// at e = N the timer stopped and nothing written (the end value never shown).
TEST_F(Scene122Steps, TheThreeLightRampsWriteTheOraclesBytesAndStopBeforeTheirEnds) {
    struct Ramp {
        int step;
        uint32_t frames, light;
        const uint8_t *r, *g, *b;
    };
    // The red of light 1 stays at zero through its ramp. Sixty entries cover the longest ramp, so
    // indexing by e stays in bounds.
    static constexpr uint8_t kZero[60] = {};
    for (const Ramp& r : {Ramp{4, 30, 0, golden::kGrey30, golden::kGrey30, golden::kGrey30},
                          Ramp{6, 60, 0, golden::kGrey60, golden::kGrey60, golden::kGrey60},
                          Ramp{8, 30, 1, kZero, golden::kGreen30, golden::kWhite30}}) {
        const uint32_t s = at<&s122::light_script>(r.step);
        // Each ramp needs a fresh timer, so that its first call sees zero elapsed frames and
        // matches table entry 0.
        run(sv::actor_frame_timer_start, 1, 0);
        // For a 30-frame ramp this checks e = 0 to 29, one colour write per frame; the last
        // next_frame brings e to 30, which the checks after the loop cover.
        for (uint32_t e = 0; e < r.frames; ++e) {
            clear_calls();
            ASSERT_EQ(run_step(s), r.step) << r.step << " e " << e;
            ASSERT_EQ(args_of(sv::scene_light_colour_set), (std::vector<V>{{r.light, r.r[e], r.g[e], r.b[e]}})) << r.step << " e " << e;
            next_frame();
        }
        clear_calls();
        EXPECT_EQ(run_step(s), r.step + 1) << r.step;
        EXPECT_TRUE(calls_to(sv::scene_light_colour_set).empty()) << r.step;
        EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u) << r.step;
    }
    // These are the last bytes the two grey ramps write, at e = 29 and e = 59.
    EXPECT_EQ(golden::kGrey30[29], 145);
    EXPECT_EQ(golden::kGrey60[59], 199);
}

TEST_F(Scene122Steps, TheFinalLightsAndAmbientComeAtThirtyEightPointTwoSeconds) {
    const uint32_t s9 = at<&s122::light_script>(9);
    // The same microsecond limit as camera step 10, so the final lights arrive at the clock time
    // at which the parked actor gets its x back.
    set_clock_us(38'199'995);
    EXPECT_EQ(run_step(s9), 9);
    set_clock_us(38'199'996);
    clear_calls();
    EXPECT_EQ(run_step(s9), 10);
    const auto u = [](int v) { return static_cast<uint32_t>(v); };
    EXPECT_EQ(args_of(sv::scene_light_colour_set), (std::vector<V>{{0, 80, 70, 90}, {1, 80, 70, 90}}));
    EXPECT_EQ(args_of(sv::scene_light_direction_set), (std::vector<V>{{0, u(-32), 64, 32}, {1, 32, u(-64), u(-32)}}));
    EXPECT_EQ(args_of(sv::scene_ambient_set, 3), (std::vector<V>{{230, 230, 230}}));
}

TEST_F(Scene122Steps, TheWaitScriptHoldsUntilActorOnesSlotZeroIsAtStepTwo) {
    const uint32_t s0 = at<&s122::light_wait_script>(0);
    set_slot_step(1, 0, 1);
    EXPECT_EQ(run_step(s0), 0);
    set_slot_step(1, 0, 2);
    EXPECT_EQ(run_step(s0), 1);
}

}  // namespace scene_122_test
