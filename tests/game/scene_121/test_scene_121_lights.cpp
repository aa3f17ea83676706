// Scene 121's camera and light scripts through code file 47's rows on the
// kit's fakes; the ambient cycle and light 2's rise against the MIPS oracle
// (scene_121_golden.h).
#include "game/scene_121/camera.h"
#include "game/scene_121/lights.h"
#include "tests/game/scene_121/scene_121_golden.h"
#include "tests/game/scene_121/scene_121_steps.h"

namespace scene_121_test {

namespace golden = scene_121_oracle;
using V = std::vector<uint32_t>;
using A = std::array<uint32_t, 3>;

TEST_F(Scene121Steps, TheFirstShotIsSetEveryFrameWithTheNearDistanceFirstUntilFourPointThreeSeconds) {
    const uint32_t s0 = at<&s121::camera_script>(0);
    // The two times are the ends of the waiting range: the very start and the last microsecond
    // before 4.3 s.
    for (const uint64_t us : {0ull, 4'299'999ull}) {
        set_clock_us(us);
        clear_calls();
        EXPECT_EQ(run_step(s0), 0) << us;
        EXPECT_EQ(called(), (V{sv::camera_set_near, sv::scene_clock_passed, sv::camera_set_fovy, sv::camera_set_eye,
                               sv::camera_set_look_at}));
        EXPECT_EQ(calls()[0].f12, 5.0f);
        // The fixture plants the words from 0x801E3E00 half a unit apart, 2.0, 2.5, 3.0 and 3.5
        // for the four read here, so a swapped load cannot pass.
        EXPECT_EQ(calls()[2].f12, f(0x801E3E00));
        EXPECT_EQ(calls()[3].f12, f(0x801E3E04));
        EXPECT_EQ(calls()[3].f14, f(0x801E3E08));
        EXPECT_EQ(calls()[3].a[2], bits(-96.9f));
        EXPECT_EQ(calls()[4].f12, -212.0f);
        EXPECT_EQ(calls()[4].f14, f(0x801E3E0C));
        EXPECT_EQ(calls()[4].a[2], bits(68.6f));
    }
    set_clock_us(4'300'000);
    clear_calls();
    // The releasing call sets neither eye nor look-at. It leaves the old view standing and starts
    // the timer on which the glide of row 1 runs.
    EXPECT_EQ(run_step(s0), 1);
    EXPECT_EQ(called(), (V{sv::camera_set_near, sv::scene_clock_passed, sv::camera_path_fovy_timer_start}))
        << "the near distance on the glide's first frame too";
}

TEST_F(Scene121Steps, TheGlideRunsFiveSecondsAlongZThenRests) {
    const uint32_t s1 = at<&s121::camera_script>(1);
    set_clock_us(4'300'000);
    run(sv::camera_path_fovy_timer_start);
    // Two seconds into a path of five, the row must stay and pass its full set of ends.
    advance_us(2'000'000);
    EXPECT_EQ(run_step(s1), 1);
    const auto path = calls_to(sv::camera_path_fovy_step);
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0].f12, 0.0f);
    EXPECT_EQ(path[0].f14, 5.0f);
    // After the start eye come the end eye, both look-ats and both fields of view. The eye goes
    // from x 13.875 to 9.5 and from z 5.0 to 5.5 as planted, its y stays at 4.0, and the look-at
    // and the field of view of 33 do not change.
    const V want = {bits(13.875f), bits(f(0x801E3E10)), bits(f(0x801E3E18)), bits(9.5f), bits(f(0x801E3E10)),
                    bits(f(0x801E3E1C)), bits(0.0f), bits(f(0x801E3E14)), bits(100.0f), bits(0.0f),
                    bits(f(0x801E3E14)), bits(100.0f), bits(33.0f), bits(33.0f)};
    const V got = {path[0].a[2], path[0].a[3], path[0].stack[0], path[0].stack[1], path[0].stack[2], path[0].stack[3],
                   path[0].stack[4], path[0].stack[5], path[0].stack[6], path[0].stack[7], path[0].stack[8],
                   path[0].stack[9], path[0].stack[10], path[0].stack[11]};
    EXPECT_EQ(got, want);
    // 2,000,000 + 3,000,001 us puts the timer one microsecond past the five seconds, and the row
    // goes on.
    advance_us(3'000'001);
    EXPECT_EQ(run_step(s1), 2);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(run_step(at<&s121::camera_script>(2)), 2);
}

TEST_F(Scene121Steps, TheLightScriptMakesThreeLightsAndGreyThenCyclesTheAmbientOnEveryCall) {
    EXPECT_EQ(run_step(at<&s121::light_script>(0)), 1);
    EXPECT_EQ(called(), (V{sv::scene_fog_clear, sv::scene_lights_create}));
    // Leftover cycle words are planted because the cycle must begin at phase 0, counter 0,
    // whatever an earlier run left behind.
    mem().u32(s121::kCycleCounter, 17).u32(s121::kCyclePhase, 5);
    clear_calls();
    EXPECT_EQ(run_step(at<&s121::light_script>(1)), 2);
    // Light 2 is created black here and only brightens later through its own script. The order of
    // the calls is part of what is compared.
    const std::vector<LightCall> want = {
        {sv::scene_light_count_set, {3, 0, 0, 0}},
        {sv::scene_light_colour_set, {0, 80, 70, 90}},
        {sv::scene_light_direction_set, {0, static_cast<uint32_t>(-64), static_cast<uint32_t>(-64), 15}},
        {sv::scene_light_colour_set, {1, 80, 70, 90}},
        {sv::scene_light_direction_set, {1, 64, 64, 15}},
        {sv::scene_light_colour_set, {2, 0, 0, 0}},
        {sv::scene_light_direction_set, {2, 0, 64, static_cast<uint32_t>(-32)}},
        {sv::scene_ambient_set, {40, 40, 40, 0}},
    };
    expect_light_calls(want);
    EXPECT_EQ(mem().u32(s121::kCycleCounter), 0u);
    EXPECT_EQ(mem().u32(s121::kCyclePhase), 0u);
    clear_calls();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(run_step(at<&s121::light_script>(2)), 2);
    EXPECT_EQ(calls_to(sv::scene_ambient_set).size(), 3u);
    // Three calls leave the counter at 3, so the cycle runs once per call and row 2 keeps
    // returning to itself.
    EXPECT_EQ(mem().u32(s121::kCycleCounter), 3u);
}

// Eight phases from the light values step on: the first counts 0-29, each
// later one 1-29, and every phase change keeps the colour of the frame before.
TEST_F(Scene121Steps, TheAmbientCycleRunsEightPhasesOfThirtyFramesAsTheOracle) {
    mem().u32(s121::kCycleCounter, 0).u32(s121::kCyclePhase, 0);
    std::vector<A> seen;
    // 270 calls in all: 30 for phase 0, seven phases of one change call and 29 counted ones, then
    // the change back to phase 0 and 29 more.
    for (int k = 0; k < 30 + 7 * 30 + 1 + 29; ++k) {
        clear_calls();
        run(v::func_801E1D74_12C8724);
        seen.push_back(last_ambient());
    }
    const auto row = [](int p, int c) { return A{golden::kAmbient[p][c][0], golden::kAmbient[p][c][1], golden::kAmbient[p][c][2]}; };
    int k = 0;
    for (int c = 0; c < 30; ++c) EXPECT_EQ(seen[k++], row(0, c)) << "phase 0, c " << c;
    for (int p = 1; p < 8; ++p) {
        // The change call sets no new colour but still gives the ambient, so the last colour is
        // shown twice.
        EXPECT_EQ(seen[k], seen[k - 1]) << "the change into phase " << p << " keeps the colour";
        ++k;
        for (int c = 1; c < 30; ++c) EXPECT_EQ(seen[k++], row(p, c)) << "phase " << p << ", c " << c;
    }
    EXPECT_EQ(seen[k], seen[k - 1]) << "back to phase 0";
    ++k;
    for (int c = 1; c < 30; ++c) EXPECT_EQ(seen[k++], row(0, c)) << "phase 0 again, c " << c;
    EXPECT_EQ(mem().u32(s121::kCyclePhase), 0u);
    // The last call entered with counter 29 and left 30, so the next one would change the phase.
    EXPECT_EQ(mem().u32(s121::kCycleCounter), 30u);
    // The tints each phase reaches: cyan, green, yellow, red at their tops.
    EXPECT_EQ(row(0, 29), (A{124, 247, 247}));
    // Entry 0 of a later phase is the colour the phase before was heading for. Phase 0 stops at
    // 124, since 40 + 87 x 29 / 30 = 124.1, and the 127 of this entry is not shown, because a
    // phase entered by a change starts at counter 1.
    EXPECT_EQ(row(1, 0), (A{127, 255, 255}));
    EXPECT_EQ(row(3, 0), (A{127, 255, 127}));
    EXPECT_EQ(row(5, 0), (A{255, 255, 127}));
    EXPECT_EQ(row(7, 0), (A{255, 127, 127}));
}

// One call on (phase, counter) entering: the ambient given, and the words after.
TEST_F(Scene121Steps, TheAmbientCycleOnEachEntryAsTheOracle) {
    // The counter is signed here so that a negative entry can be written plainly; it is cast back
    // to a word when it is planted.
    struct Case {
        uint32_t p;
        int32_t c;
        A shown;
        uint32_t p_after, c_after;
    };
    const auto row = [](int p, int c) { return A{golden::kAmbient[p][c][0], golden::kAmbient[p][c][1], golden::kAmbient[p][c][2]}; };
    const A kept{1, 2, 3};  // the colour words planted: (1.9, 2.5, 3.0)
    // A counter of 30 or more changes the phase and leaves 1, not 0, so 1000 acts just like 30.
    // Phase 7 is followed by phase 0.
    const Case cases[] = {
        {0, 0, row(0, 0), 0, 1},     {0, 15, row(0, 15), 0, 16}, {0, 29, row(0, 29), 0, 30}, {2, 15, row(2, 15), 2, 16},
        {7, 29, row(7, 29), 7, 30},  {3, 30, kept, 4, 1},        {7, 30, kept, 0, 1},        {4, 1000, kept, 5, 1},
        // Past the table: no colour, the counter still counts.
        {8, 3, kept, 8, 4},          {0xFFFFFFFF, 0, kept, 0xFFFFFFFF, 1},
        // A negative counter is below 30: the formula with t < 0 (bytes wrap).
        {0, -30, A{(40 - 87) & 0xFF, (40 - 215) & 0xFF, (40 - 215) & 0xFF}, 0, static_cast<uint32_t>(-29)},
    };
    for (const Case& c : cases) {
        mem().u32(s121::kCyclePhase, c.p).u32(s121::kCycleCounter, static_cast<uint32_t>(c.c));
        // The planted fractions show how the stored colour becomes an ambient: 1.9 gives 1 and 2.5
        // gives 2, so the values are cut off, not rounded.
        setf(s121::kCycleColour, 1.9f), setf(s121::kCycleColour + 4, 2.5f), setf(s121::kCycleColour + 8, 3.0f);
        clear_calls();
        run(v::func_801E1D74_12C8724);
        // For the entry with counter -30 the red is 40 - 87 = -47, which wraps to the byte 209,
        // and green and blue are 40 - 215 = -175, which wraps to 81.
        EXPECT_EQ(last_ambient(), c.shown) << c.p << ' ' << c.c;
        EXPECT_EQ(mem().u32(s121::kCyclePhase), c.p_after) << c.p << ' ' << c.c;
        EXPECT_EQ(mem().u32(s121::kCycleCounter), c.c_after) << c.p << ' ' << c.c;
        // The ambient is given exactly once per call, even for a phase outside the table or a call
        // that only changes the phase.
        EXPECT_EQ(called(), V{sv::scene_ambient_set});
    }
}

TEST_F(Scene121Steps, LightTwoRisesFromSixPointThreeSecondsAndStopsAtFrameSixtyWithoutItsEnd) {
    // The name s refers to the script object itself, which has static storage, so its address can
    // serve as the template argument that finds the rows.
    const auto& s = s121::light_rise_script;
    set_slot_step(1, 0, 1);
    EXPECT_EQ(run_step(game::steps::script_vrams<&s>[0]), 0);
    set_slot_step(1, 0, 2);
    EXPECT_EQ(run_step(game::steps::script_vrams<&s>[0]), 1);
    set_clock_us(6'299'999);
    EXPECT_EQ(run_step(game::steps::script_vrams<&s>[1]), 1);
    set_clock_us(6'300'000);
    EXPECT_EQ(run_step(game::steps::script_vrams<&s>[1]), 2);
    EXPECT_EQ(calls_to(sv::actor_frame_timer_start).size(), 1u);
    EXPECT_EQ(calls_to(sv::actor_frame_timer_start)[0].a[0], 1u);
    EXPECT_EQ(calls_to(sv::actor_frame_timer_start)[0].a[1], 1u);
    std::vector<A> colours;
    int32_t next = 2;
    // The loop ends as soon as the row goes on; the limit of 70 keeps a row that stays forever
    // from hanging the test.
    for (int n = 0; next == 2 && n < 70; ++n) {
        // Clearing on every frame means that after the loop only the calls of the last step
        // remain, which is what the timer stop count at the end relies on.
        clear_calls();
        next = run_step(game::steps::script_vrams<&s>[2]);
        for (const auto& c : calls_to(sv::scene_light_colour_set)) {
            EXPECT_EQ(c.a[0], 2u);
            colours.push_back({c.a[1], c.a[2], c.a[3]});
        }
        next_frame();
    }
    EXPECT_EQ(next, 3);
    ASSERT_EQ(colours.size(), 60u) << "frames 0-59 written, frame 60 stops the timer";
    for (int n = 0; n < 60; ++n) EXPECT_EQ(colours[n], (A{golden::kLight2[n][0], golden::kLight2[n][1], golden::kLight2[n][2]})) << n;
    // Frame 59 is the brightest one written. The numbers agree with 127 x 59 / 60 = 124.9 and 255
    // x 59 / 60 = 250.75, both cut off, so the full colour is not reached.
    EXPECT_EQ(colours.back(), (A{124, 250, 250}));
    EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u);
}

}  // namespace scene_121_test
