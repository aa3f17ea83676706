// Scene 126's camera, light and pulse steps through code file 52's rows on the
// kit's fakes; the pulses against the MIPS oracle (scene_126_golden.h).
#include "game/scene_126/camera.h"
#include "game/scene_126/lights.h"
#include "tests/game/scene_126/scene_126_golden.h"
#include "tests/game/scene_126/scene_126_steps.h"

namespace scene_126_test {

namespace golden = scene_126_oracle;

// ---- the camera ------------------------------------------------------------------------

TEST_F(Scene126Steps, TheFirstCameraStepSetsTheNearDistancePlaysItsSoundsAndStartsTheFirstMove) {
    // The result of run_step is the step the script goes to next, so getting a step's own number
    // back means it is still waiting or has come to rest.
    EXPECT_EQ(run_step(at<&s126::camera_script>(0)), 1);
    EXPECT_EQ(services(), (V{sv::camera_set_near, sv::scene_clock_passed, sv::support_sound_play, sv::support_sound_play,
                                       sv::camera_path_fovy_timer_start}));
    // The service list just checked fixes the order of the calls, which is why the arguments can
    // be read by position: 0 is the near distance, 1 the clock question.
    EXPECT_EQ(calls()[0].f12, 5.0f);
    EXPECT_EQ(calls()[1].a[1], 0u) << "the clock asked for 0 us";
    EXPECT_EQ(sounds(), (V{141, 1280}));
}

TEST_F(Scene126Steps, TheFirstMoveChangesOnlyTheHeightsAndTheFieldOfView) {
    EXPECT_EQ(run_step(at<&s126::camera_script>(1)), 2) << "no timer: the move is over";
    // Under the MIPS o32 convention the first two floats travel in f12 and f14, the next two as
    // raw bits in a2 and a3, and the others on the stack. That is why the later arguments are
    // compared through bits().
    const auto c = calls_to(sv::camera_path_fovy_step);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].f12, 0.0f);
    // The fixture fills the module's floats with 3.0 plus a sixteenth per byte of offset, so each
    // word has its own value: 0x801E593C is 12 bytes in and reads 3.75. A step that loads a
    // neighbouring word therefore fails here.
    EXPECT_EQ(c[0].f14, f(0x801E593C));
    // Start of the eye's path, with its end on the next line: x and z are the same at both ends,
    // and only the height goes from 11.0 to the word at 0x801E5940, 4.0 under the fixture's fill.
    EXPECT_EQ((V{c[0].a[2], c[0].a[3], c[0].stack[0]}), (V{bits(f(0x801E5930)), bits(11.0f), bits(-66.0f)}));
    EXPECT_EQ((V{c[0].stack[1], c[0].stack[2], c[0].stack[3]}), (V{bits(f(0x801E5930)), bits(f(0x801E5940)), bits(-66.0f)}));
    // The look-at point follows the same pattern, its two ends differing in the middle word alone;
    // the last pair holds the field of view at the start and the end.
    EXPECT_EQ((V{c[0].stack[4], c[0].stack[5], c[0].stack[6]}), (V{bits(f(0x801E5934)), bits(f(0x801E5944)), bits(f(0x801E5938))}));
    EXPECT_EQ((V{c[0].stack[7], c[0].stack[8], c[0].stack[9]}), (V{bits(f(0x801E5934)), bits(f(0x801E5948)), bits(f(0x801E5938))}));
    EXPECT_EQ((V{c[0].stack[10], c[0].stack[11]}), (V{bits(f(0x801E594C)), bits(f(0x801E5950))}));
}

// Before 8.3 s step 2 only asks the clocks; from 8.3 s the fixed view every
// frame; at 10.3 s the second move's timer instead.
TEST_F(Scene126Steps, TheFixedViewIsSetEveryFrameFromEightPointThreeUntilTenPointThree) {
    const uint32_t s2 = at<&s126::camera_script>(2);
    // One microsecond short of the threshold; both clock questions are still asked, but no camera
    // call follows.
    set_clock_us(8'299'999);
    EXPECT_EQ(run_step(s2), 2);
    EXPECT_EQ(services(), (V{sv::scene_clock_passed, sv::scene_clock_passed}));
    // The first value is the threshold itself, which already counts as passed, and the last is one
    // microsecond before the second move.
    for (uint64_t us : {8'300'000ull, 9'000'000ull, 10'299'999ull}) {
        set_clock_us(us);
        clear_calls();
        EXPECT_EQ(run_step(s2), 2) << us;
        ASSERT_EQ(services(),
                  (V{sv::scene_clock_passed, sv::scene_clock_passed, sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at}))
            << us;
        EXPECT_EQ(calls()[2].f12, f(0x801E5954));
        // The z values are written as float bit patterns: 0xC2943333 is -74.1 here, and 0x4195999A
        // is 18.7 for the look-at point below.
        EXPECT_EQ((V{bits(calls()[3].f12), bits(calls()[3].f14), calls()[3].a[2]}),
                  (V{bits(f(0x801E5958)), bits(f(0x801E595C)), 0xC2943333u}));
        EXPECT_EQ((V{bits(calls()[4].f12), bits(calls()[4].f14), calls()[4].a[2]}),
                  (V{bits(f(0x801E5960)), bits(f(0x801E5964)), 0x4195999Au}));
    }
    set_clock_us(10'300'000);
    clear_calls();
    EXPECT_EQ(run_step(s2), 3);
    // A single clock question shows that 10.3 s is asked first: once it has passed, the step
    // neither asks about 8.3 s nor sets the fixed view again.
    EXPECT_EQ(services(), (V{sv::scene_clock_passed, sv::camera_path_fovy_timer_start}));
}

TEST_F(Scene126Steps, TheSecondMoveMovesTheEyeAlone) {
    EXPECT_EQ(run_step(at<&s126::camera_script>(3)), 4);
    const auto c = calls_to(sv::camera_path_fovy_step);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].f14, f(0x801E5978));
    EXPECT_EQ((V{c[0].a[2], c[0].a[3], c[0].stack[0]}), (V{bits(-33.0f), bits(15.0f), bits(f(0x801E597C))}));
    EXPECT_EQ((V{c[0].stack[1], c[0].stack[2], c[0].stack[3]}), (V{bits(f(0x801E5980)), bits(f(0x801E5984)), bits(f(0x801E5988))}));
    // Both ends of the look-at path come from the same three words, and both ends of the field of
    // view from the single word at 0x801E5974, so neither changes during the move.
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(c[0].stack[4 + i], bits(f(0x801E5968 + 4 * i))) << i;
        EXPECT_EQ(c[0].stack[7 + i], bits(f(0x801E5968 + 4 * i))) << i;
    }
    EXPECT_EQ((V{c[0].stack[10], c[0].stack[11]}), (V{bits(f(0x801E5974)), bits(f(0x801E5974))}));
}

TEST_F(Scene126Steps, TheFinalViewWaitsForTheKind286ScriptsStepSix) {
    const uint32_t s4 = at<&s126::camera_script>(4);
    // Slot 1 is put well past step 6 as a decoy; a wait that read the wrong slot of actor 4 would
    // go on at once.
    set_slot_step(4, 1, 9);
    set_slot_step(4, 2, 5);
    EXPECT_EQ(run_step(s4), 4);
    EXPECT_EQ(services(), V{sv::actor_record});
    set_slot_step(4, 2, 6);
    clear_calls();
    EXPECT_EQ(run_step(s4), 5);
    ASSERT_EQ(services(), (V{sv::actor_record, sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at}));
    EXPECT_EQ(calls()[1].f12, f(0x801E598C));
    // As bit patterns, the z values are 19.0 for the eye and 35.4 for the look-at point.
    EXPECT_EQ((V{bits(calls()[2].f12), bits(calls()[2].f14), calls()[2].a[2]}), (V{bits(0.0f), bits(f(0x801E5990)), 0x41980000u}));
    EXPECT_EQ((V{bits(calls()[3].f12), bits(calls()[3].f14), calls()[3].a[2]}), (V{bits(0.0f), bits(f(0x801E5994)), 0x420D999Au}));
    // Step 5 returns itself, so the script rests there and the final view stays as set.
    EXPECT_EQ(run_step(at<&s126::camera_script>(5)), 5);
}

// ---- the lights --------------------------------------------------------------------------

TEST_F(Scene126Steps, TheLightScriptMakesTwoGreyLightsAndTheGreyAmbient) {
    EXPECT_EQ(run_step(at<&s126::light_script>(0)), 1);
    EXPECT_EQ(services(), (V{sv::scene_fog_clear, sv::scene_lights_create}));
    clear_calls();
    EXPECT_EQ(run_step(at<&s126::light_script>(1)), 2);
    // Negative components are compared as 32-bit words, so -64 appears as 0xFFFFFFC0. The second
    // light's direction is the exact opposite of the first's.
    expect_light_calls({{sv::scene_light_count_set, {2}},
                        {sv::scene_light_colour_set, {0, 179, 179, 179}},
                        {sv::scene_light_direction_set, {0, static_cast<uint32_t>(-64), static_cast<uint32_t>(-64), 26}},
                        {sv::scene_light_colour_set, {1, 179, 179, 179}},
                        {sv::scene_light_direction_set, {1, 64, 64, static_cast<uint32_t>(-26)}},
                        {sv::scene_ambient_set, {40, 40, 40}}});
    EXPECT_EQ(run_step(at<&s126::light_script>(2)), 3);
    EXPECT_EQ(run_step(at<&s126::light_script>(3)), 3);
}

// ---- the pulses ----------------------------------------------------------------------------

// The pulses start only once the set exists and the lights are set.
TEST_F(Scene126Steps, ThePulsesStartOnlyAfterTheSetAndTheLights) {
    // A marker that is neither a start counter nor a start direction, so any early write to these
    // words would show.
    for (uint32_t w = 0; w < 6; ++w) mem().u32(s126::kPulse6 + 4 * w, 0x77);
    EXPECT_EQ(run_step(at<&s126::pulse_script>(0)), 0);
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(at<&s126::pulse_script>(0)), 1);
    set_slot_step(1, 0, 1);
    EXPECT_EQ(run_step(at<&s126::pulse_script>(1)), 1);
    EXPECT_EQ(mem().u32(s126::kPulse6), 0x77u) << "nothing started";
    set_slot_step(1, 0, 2);
    EXPECT_EQ(run_step(at<&s126::pulse_script>(1)), 2);
    // Each pulse is a pair of words: the counter, then the direction, where 1 means rising.
    for (uint32_t w : {s126::kPulse6, s126::kPulse7, s126::kAmbientPulse}) {
        EXPECT_EQ(mem().u32(w), 0u) << std::hex << w;
        EXPECT_EQ(mem().u32(w + 4), 1u) << std::hex << w;
    }
    EXPECT_TRUE(calls_to(sv::scene_ambient_set).empty()) << "the starts call nothing";
}

// The three pulses in lockstep from counter 0 rising: 31 frames up, 31 down,
// the top and the bottom each shown on two frames.
TEST_F(Scene126Steps, ThePulsesRunInLockstepThirtyOneFramesEachWay) {
    // The lights' slot must stand at step 2 before pulse step 1 runs; otherwise that step only
    // waits, and the loop would begin from counters that were never started.
    set_slot_step(3, 0, 2);
    set_slot_step(1, 0, 2);
    run_step(at<&s126::pulse_script>(1));
    const uint32_t s2 = at<&s126::pulse_script>(2);
    // 124 frames are four runs of 31, two full rises and falls, so the turn at the bottom is
    // covered as well as the one at the top.
    for (int frame = 0; frame < 124; ++frame) {
        clear_calls();
        ASSERT_EQ(run_step(s2), 2);
        // Frame 30 is the last rising one with c = 30; frame 31 gives 31 / 31 = 1, which is odd,
        // so it is falling with c back at 0.
        const bool rising = (frame / 31) % 2 == 0;
        const int c = frame % 31;
        const uint8_t alpha = rising ? golden::kAlphaRise[c] : golden::kAlphaFall[c];
        EXPECT_EQ(mem().u8(record(6) + 0x4B), alpha) << frame;
        EXPECT_EQ(mem().u8(record(7) + 0x4B), alpha) << frame;
        const uint32_t r = rising ? golden::kRedRise[c] : golden::kRedFall[c];
        const uint32_t g = rising ? golden::kGreenRise[c] : golden::kGreenFall[c];
        const auto amb = calls_to(sv::scene_ambient_set);
        ASSERT_EQ(amb.size(), 1u);
        // Green and blue share one value, so a single table serves both.
        EXPECT_EQ((V{amb[0].a[0], amb[0].a[1], amb[0].a[2]}), (V{r, g, g})) << frame;
        // The floats kept in memory hold the whole number that was sent, not the fraction before
        // truncation: at c = 1 the red is 47.0.
        EXPECT_EQ((std::vector<float>{f(0x801E5814), f(0x801E5818), f(0x801E581C)}),
                  (std::vector<float>{static_cast<float>(r), static_cast<float>(g), static_cast<float>(g)}))
            << frame;
    }
}

// Counters 0, 30 and 31 (a damaged word) in both directions: the values at t
// = c / 30 and what the counter and the direction become.
TEST_F(Scene126Steps, APulsesCounterTurnsAtThirtyAndRunsPastItsEndWhenDamaged) {
    struct Case {
        uint32_t direction;
        int32_t counter;
        int32_t counter_after;
        uint32_t direction_after;
    };
    // The value is shown before the counter moves: 29 goes to 30 in the same direction, while 30
    // goes to 0 with the direction flipped. 31 turns as well, so the turn is not a test for
    // exactly 30, and a damaged counter is back in range after one call.
    const Case cases[] = {{1, 0, 1, 1}, {1, 29, 30, 1}, {1, 30, 0, 0}, {1, 31, 0, 0}, {0, 0, 1, 0}, {0, 30, 0, 1}, {0, 31, 0, 1}};
    for (const Case& k : cases) {
        mem().u32(s126::kPulse6, static_cast<uint32_t>(k.counter)).u32(s126::kPulse6 + 4, k.direction);
        mem().u32(s126::kAmbientPulse, static_cast<uint32_t>(k.counter)).u32(s126::kAmbientPulse + 4, k.direction);
        clear_calls();
        // The part 6 and ambient steps are run directly instead of through the pulse script, so
        // part 7's pulse needs no setup.
        run(game::scene_126::vram::func_801E33A4_12E2474);
        run(game::scene_126::vram::func_801E376C_12E283C);
        const bool up = k.direction != 0;
        // Counter 31 also indexes the tables, so they need a 32nd entry, the value at t = 31 / 30,
        // beyond the 31 that the lockstep test reads.
        EXPECT_EQ(mem().u8(record(6) + 0x4B), up ? golden::kAlphaRise[k.counter] : golden::kAlphaFall[k.counter]) << k.counter;
        const auto amb = calls_to(sv::scene_ambient_set);
        ASSERT_EQ(amb.size(), 1u);
        EXPECT_EQ(amb[0].a[0], up ? golden::kRedRise[k.counter] : golden::kRedFall[k.counter]) << k.counter;
        EXPECT_EQ(amb[0].a[1], up ? golden::kGreenRise[k.counter] : golden::kGreenFall[k.counter]) << k.counter;
        for (uint32_t w : {s126::kPulse6, s126::kAmbientPulse}) {
            EXPECT_EQ(mem().u32(w), static_cast<uint32_t>(k.counter_after)) << k.counter;
            EXPECT_EQ(mem().u32(w + 4), k.direction_after) << k.counter;
        }
    }
    // t x 215 + 40 at c = 1 is 47.1666...: 47, truncated.
    EXPECT_EQ(golden::kRedRise[1], 47u);
}

}  // namespace scene_126_test
