// Scene 118's light scripts and the scripts on its support cast through file
// 44's rows on the kit's fakes: the listing's addresses, the light set-up, the
// ambient pulse (period 60, its turn at C = 29), the flash of light 2, support
// part 2's alpha pulse, part 4's slide and its return; and the kit's mirrored
// pulse and ramp toward a start read at run time as tables.
#include <algorithm>
#include <array>
#include <vector>

#include "game/code_files.h"
#include "game/scene_118/lights.h"
#include "game/scene_118/support_pulses.h"
#include "game/scene_steps/module_forms.h"
#include "game/vram/scene_118.h"
#include "tests/game/scene_steps/script_seen.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_118_lights_test {

namespace v = ::game::scene_118::vram;
namespace s118 = ::game::scene_118;
namespace sv = ::game::step_services;
namespace steps = ::game::steps;

// Drives single steps and pulse routines by address against faked services, then checks the
// recorded calls, the returned step number and the words left in memory. A step that returns its
// own number is still waiting. Since a step is run by its address, a test can enter a script in
// the middle, but it must then plant whatever state the earlier steps would have left. The ambient
// and alpha pulses keep a direction and a counter in memory between calls, so the tests seed both
// words before they compare any values.
class Scene118Steps : public scenetest::SupportSceneTest {
protected:
    explicit Scene118Steps(uint32_t parts = 10) : SupportSceneTest(s118::kFile, 3, parts, 12) {}
    // Runs the ambient routine once and returns the three colour words it passed on. The recorded
    // calls are cleared first, so exactly one call is expected per run. If none was recorded the
    // expectation fails and zeros come back, which keeps c[0] from being read out of an empty
    // list.
    std::array<uint32_t, 3> ambient_of_call() {
        clear_calls();
        run(v::func_801E2E34_12ACBB4);
        const auto c = calls_to(sv::scene_ambient_set);
        EXPECT_EQ(c.size(), 1u);
        return c.empty() ? std::array<uint32_t, 3>{} : std::array<uint32_t, 3>{c[0].a[0], c[0].a[1], c[0].a[2]};
    }
    // Alpha byte of support part 2, at offset 0x4B of its record.
    uint32_t alpha() { return mem().u8(record(2) + 0x4B); }
};

// Same fixture with a cast of two parts, so the valid indices are 0 and 1 and part 2, the one the
// alpha pulse writes, lies past the count.
class Scene118ShortCast : public Scene118Steps {
protected:
    Scene118ShortCast() : Scene118Steps(2) {}
};

TEST(Scene118LightsListing, TheScriptsHoldTheListedStepsAndRests) {
    using script_seen::expect_forward_to_rest;
    using script_seen::vrams;
    // The argument is the index of the resting step, one less than the number of addresses in the
    // script: 13 here goes with the 14 addresses listed below.
    expect_forward_to_rest<&s118::light_script>(13);
    expect_forward_to_rest<&s118::light_idle_script>(13);
    expect_forward_to_rest<&s118::light_flash_script>(14);
    expect_forward_to_rest<&s118::flag_script>(13);
    expect_forward_to_rest<&s118::alpha_pulse_script>(13);
    expect_forward_to_rest<&s118::first_support_idle_script>(12);
    expect_forward_to_rest<&s118::second_support_idle_script>(12);
    expect_forward_to_rest<&s118::third_support_idle_script>(12);
    expect_forward_to_rest<&s118::slide_script>(16);
    expect_forward_to_rest<&s118::fourth_support_idle_script>(14);
    expect_forward_to_rest<&s118::fifth_support_idle_script>(14);
    const std::vector<uint32_t> light = {0x801E2DF8, 0x801E3020, 0x801E30E4, 0x801E310C, 0x801E3134, 0x801E315C, 0x801E3184,
                                         0x801E31AC, 0x801E31D4, 0x801E31FC, 0x801E3224, 0x801E324C, 0x801E3274, 0x801E329C};
    EXPECT_EQ(vrams<&s118::light_script>(), light);
    const std::vector<uint32_t> pulse = {0x801E4574, 0x801E46EC, 0x801E4710, 0x801E4738, 0x801E4760, 0x801E4788, 0x801E47B0,
                                         0x801E47D8, 0x801E4800, 0x801E4828, 0x801E4850, 0x801E4878, 0x801E48A0, 0x801E48C8};
    EXPECT_EQ(vrams<&s118::alpha_pulse_script>(), pulse);
    // For these scripts the first, second and last addresses and the length are pinned rather than
    // the full list. Every n is the rest index given above plus one, so a script that gains or
    // loses a step must be changed in both places.
    struct Ends {
        std::vector<uint32_t> got;
        uint32_t first, second, last;
        size_t n;
    };
    const Ends ends[] = {
        {vrams<&s118::light_idle_script>(), 0x801E32C4, 0x801E3304, 0x801E33C4, 14},
        {vrams<&s118::light_flash_script>(), 0x801E33D4, 0x801E3414, 0x801E35A0, 15},
        {vrams<&s118::flag_script>(), 0x801E4444, 0x801E4490, 0x801E4564, 14},
        {vrams<&s118::first_support_idle_script>(), 0x801E48F0, 0x801E4934, 0x801E49E4, 13},
        {vrams<&s118::second_support_idle_script>(), 0x801E4C54, 0x801E4C98, 0x801E4D48, 13},
        {vrams<&s118::third_support_idle_script>(), 0x801E4D58, 0x801E4D9C, 0x801E4E4C, 13},
        {vrams<&s118::slide_script>(), 0x801E49F4, 0x801E4A38, 0x801E4C44, 17},
        {vrams<&s118::fourth_support_idle_script>(), 0x801E6700, 0x801E6744, 0x801E6814, 15},
        {vrams<&s118::fifth_support_idle_script>(), 0x801E6824, 0x801E6868, 0x801E6938, 15},
    };
    for (const Ends& e : ends) {
        // The size is asserted before indexing, because got[1] and back() are undefined on a
        // vector that is too short.
        ASSERT_EQ(e.got.size(), e.n) << std::hex << e.first;
        EXPECT_EQ(e.got[0], e.first);
        EXPECT_EQ(e.got[1], e.second);
        EXPECT_EQ(e.got.back(), e.last);
    }
    // Steps in the middle of the two scripts that do real work are pinned as well, since the check
    // of ends and length would not notice a wrong address there.
    const auto flash = vrams<&s118::light_flash_script>();
    EXPECT_EQ(flash[2], 0x801E3460u);
    EXPECT_EQ(flash[3], 0x801E34F0u);
    const auto slide = vrams<&s118::slide_script>();
    EXPECT_EQ(slide[5], 0x801E4A78u);
    EXPECT_EQ(slide[6], 0x801E4AD0u);
    EXPECT_EQ(slide[7], 0x801E4B70u);
    EXPECT_EQ(slide[12], 0x801E4BC0u);
    EXPECT_EQ(slide[13], 0x801E4C14u);
}

// File 44's rows hold each of these once, the pulses and the empty routine among them.
TEST(Scene118LightsListing, FileFortyFourHoldsTheNewRoutinesOnceEach) {
    std::vector<uint32_t> all;
    for (const auto part : game::code_file_rows(s118::kFile))
        for (const auto& row : part) all.push_back(row.vram);
    // Sorting comes first because adjacent_find only sees neighbouring duplicates, and the
    // binary_search below needs ordered input.
    std::vector<uint32_t> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "no vram twice";
    const auto inside = [&](uint32_t lo, uint32_t hi) {
        return std::count_if(sorted.begin(), sorted.end(), [&](uint32_t a) { return a >= lo && a <= hi; });
    };
    // 14 light steps, 14 idle steps, 15 flash steps and the ambient routine make 44. The routine
    // at 0x801E2E34 sits between the light script's first two steps, so it falls inside this
    // range.
    EXPECT_EQ(inside(0x801E2DF8, 0x801E35A0), 44) << "the three light scripts and the ambient pulse";
    // The scripts give 14 + 14 + 13 + 17 + 13 + 13 = 84 steps, and the alpha pulse and the empty
    // routine bring it to 86. A new row anywhere in the range changes this count.
    EXPECT_EQ(inside(0x801E4444, 0x801E4E4C), 86) << "six scripts, the alpha pulse and the empty routine";
    for (const uint32_t a : {0x801E2E34u, 0x801E4488u, 0x801E45B8u})
        EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), a)) << std::hex << a;
    EXPECT_EQ(v::func_801E2E34_12ACBB4, 0x801E2E34u);
    EXPECT_EQ(v::func_801E4488_12AE208, 0x801E4488u);
    EXPECT_EQ(v::func_801E45B8_12AE338, 0x801E45B8u);
}

TEST_F(Scene118Steps, TheLightScriptMakesTheLightsThenPulsesTheAmbientFromTheNextFrame) {
    EXPECT_EQ(run_step(0x801E2DF8), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_fog_clear, sv::scene_lights_create}));
    // Values the set-up must overwrite: falling direction and a counter in mid-run. Without them
    // the checks for 1 and 0 further down could pass on a step that wrote nothing.
    mem().u32(s118::kAmbientPulse.direction, 0).u32(s118::kAmbientPulse.counter, 17);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3020), 2);
    // The order matters as well as the values. Negative direction components are cast because the
    // fakes record each argument as an unsigned word.
    const std::vector<LightCall> want = {
        {sv::scene_light_count_set, {3, 0, 0, 0}},
        {sv::scene_light_colour_set, {0, 179, 179, 179}},
        {sv::scene_light_direction_set, {0, static_cast<uint32_t>(-64), static_cast<uint32_t>(-64), 26}},
        {sv::scene_light_colour_set, {1, 179, 179, 179}},
        {sv::scene_light_direction_set, {1, 64, 64, static_cast<uint32_t>(-26)}},
        {sv::scene_light_colour_set, {2, 0, 0, 0}},
        {sv::scene_light_direction_set, {2, 32, 64, static_cast<uint32_t>(-32)}},
        {sv::scene_ambient_set, {40, 40, 40, 0}},
    };
    expect_light_calls(want);
    // A counter of 0 also shows that this step sets the ambient colour itself and does not run the
    // pulse, which would have left the counter at 1.
    EXPECT_EQ(mem().u32(s118::kAmbientPulse.direction), 1u);
    EXPECT_EQ(mem().u32(s118::kAmbientPulse.counter), 0u);
    // Steps 2-12 pulse once and go on; the rest pulses on every call.
    for (int32_t i = 2; i <= 12; ++i) EXPECT_EQ(run_step(game::steps::script_vrams<&s118::light_script>[i]), i + 1);
    EXPECT_EQ(mem().u32(s118::kAmbientPulse.counter), 11u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(run_step(0x801E329C), 13);
    EXPECT_EQ(mem().u32(s118::kAmbientPulse.counter), 14u);
    // Counted since the last clear: one direct set from the set-up step, eleven from steps 2 to 12
    // and three from the resting step.
    EXPECT_EQ(calls_to(sv::scene_ambient_set).size(), 1u + 11u + 3u);
}

TEST_F(Scene118Steps, TheAmbientPulseRisesAndFallsWithAPeriodOfSixtyFrames) {
    // Seeds the state the set-up step leaves, so the routine can be tested without the script
    // around it.
    mem().u32(s118::kAmbientPulse.direction, 1).u32(s118::kAmbientPulse.counter, 0);
    std::vector<std::array<uint32_t, 3>> seen;
    // Two full periods and one call more. Each channel is 40 plus its span times v / 30,
    // truncated, with spans of 87 and 215: at v = 15 that is 83.5 and 147.5, shown as 83 and 147.
    // While rising v is C, while falling it is 29 - C.
    for (int k = 0; k < 121; ++k) seen.push_back(ambient_of_call());
    using A = std::array<uint32_t, 3>;
    EXPECT_EQ(seen[0], (A{40, 40, 40})) << "the first value is the set-up's";
    EXPECT_EQ(seen[1], (A{42, 47, 47}));
    EXPECT_EQ(seen[15], (A{83, 147, 147}));
    EXPECT_EQ(seen[28], (A{121, 240, 240}));
    EXPECT_EQ(seen[29], (A{124, 247, 247}));
    EXPECT_EQ(seen[30], (A{124, 247, 247})) << "shown a second time at the turn";
    EXPECT_EQ(seen[31], (A{121, 240, 240}));
    EXPECT_EQ(seen[59], (A{40, 40, 40}));
    EXPECT_EQ(seen[60], (A{40, 40, 40})) << "and the bottom twice";
    for (int k = 0; k < 60; ++k) EXPECT_EQ(seen[k], seen[k + 60]) << k;
    // Green must grow on every rising frame, so a step that truncates to the same value twice
    // would fail here.
    for (int k = 1; k < 30; ++k) EXPECT_GT(seen[k][1], seen[k - 1][1]) << k;
}

// The turn: at C = 29 the rising pulse shows its top, flips D and wraps C.
TEST_F(Scene118Steps, TheAmbientPulseTurnsWhenItsCounterReachesThePeriod) {
    struct Case {
        uint32_t d, c;
        std::array<uint32_t, 3> shown;
        uint32_t d_after, c_after;
    };
    // Each row is one call from a planted state. Any nonzero direction counts as rising and is
    // left as it is until the turn, as the row with 7 shows. A falling pulse at C = 0 starts from
    // the top, v = 29, which is why the top is shown twice.
    const Case cases[] = {
        {1, 29, {124, 247, 247}, 0, 0}, {0, 29, {40, 40, 40}, 1, 0}, {1, 28, {121, 240, 240}, 1, 29},
        {7, 0, {40, 40, 40}, 7, 1},     {0, 0, {124, 247, 247}, 0, 1},
        // A counter past the period: one frame of v = 45 (or -16), then the flip and C mod 30.
        {1, 45, {170, 362 & 0xFF, 362 & 0xFF}, 0, 16},
    };
    for (const Case& c : cases) {
        mem().u32(s118::kAmbientPulse.direction, c.d).u32(s118::kAmbientPulse.counter, c.c);
        const auto got = ambient_of_call();
        // Only the low byte is compared, so the overshoot row works whether the routine passes 362
        // or its byte, 106. The equality of green and blue below is checked on the whole words.
        EXPECT_EQ(got[0] & 0xFF, c.shown[0]) << c.d << ' ' << c.c;
        EXPECT_EQ(got[1] & 0xFF, c.shown[1]) << c.d << ' ' << c.c;
        EXPECT_EQ(got[2], got[1]);
        EXPECT_EQ(mem().u32(s118::kAmbientPulse.direction), c.d_after) << c.d << ' ' << c.c;
        EXPECT_EQ(mem().u32(s118::kAmbientPulse.counter), c.c_after) << c.d << ' ' << c.c;
    }
}

TEST_F(Scene118Steps, TheSideScriptsWaitForActorOnesSetUpAndTheFlashFadesLightTwoFromSixSeconds) {
    // Both side scripts hold at step 0 until actor 1's slot 0 reaches step 2. One step short, they
    // must answer 0.
    set_slot_step(1, 0, 1);
    EXPECT_EQ(run_step(0x801E32C4), 0);
    EXPECT_EQ(run_step(0x801E33D4), 0);
    set_slot_step(1, 0, 2);
    EXPECT_EQ(run_step(0x801E32C4), 1);
    EXPECT_EQ(run_step(0x801E33D4), 1);
    // One microsecond before six seconds: the step must stay and must not have started its timer.
    set_clock_us(5'999'999);
    EXPECT_EQ(run_step(0x801E3414), 1);
    EXPECT_TRUE(calls_to(sv::actor_timer_start_1).empty());
    set_clock_us(7'000'000);  // late: the timer starts at this call
    EXPECT_EQ(run_step(0x801E3414), 2);
    ASSERT_EQ(calls_to(sv::actor_timer_start_1).size(), 1u);
    EXPECT_EQ(calls_to(sv::actor_timer_start_1)[0].a[0], 2u);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3460), 2) << "the fade service answers 0: it runs";
    // The fade step repeats while the service returns 0 and moves on when it returns nonzero. It
    // calls the service on both runs, hence the two recorded fades.
    answer(sv::scene_light_colour_fade, 1);
    EXPECT_EQ(run_step(0x801E3460), 3);
    const auto fades = calls_to(sv::scene_light_colour_fade);
    ASSERT_EQ(fades.size(), 2u);
    // Float arguments are recorded as raw words, so the expected values are compared by their
    // bits.
    const auto f = [](float x) { return std::bit_cast<uint32_t>(x); };
    EXPECT_EQ(fades[0].a[0], 2u);
    EXPECT_EQ(fades[0].a[1], 2u);
    EXPECT_EQ(fades[0].a[2], f(3.0f));
    EXPECT_EQ(fades[0].a[3], f(127.0f));
    // The colour 127, 255, 255 begins in the last register word and is followed by 0, 0, 0. The
    // triple 32, 64, -32 then comes twice and equals the direction given to light 2 at set-up, so
    // the direction does not change during the fade.
    const uint32_t rest[] = {f(255.0f), f(255.0f), 0, 0, 0, f(32.0f), f(64.0f), f(-32.0f), f(32.0f), f(64.0f), f(-32.0f)};
    for (unsigned i = 0; i < 11; ++i) EXPECT_EQ(fades[0].stack[i], rest[i]) << i;
}

TEST_F(Scene118Steps, TheAlphaPulseRisesToTwoFortySixShownTwiceThenFalls) {
    EXPECT_EQ(run_step(0x801E4574), 0) << "actor 3's set-up not yet at step 2";
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(0x801E4574), 1);
    // Wrong values on purpose, so that the next step's reset to rising and 0 can be seen.
    mem().u32(s118::kAlphaPulse.direction, 0).u32(s118::kAlphaPulse.counter, 5);
    EXPECT_EQ(run_step(0x801E46EC), 2);
    EXPECT_EQ(mem().u32(s118::kAlphaPulse.direction), 1u);
    EXPECT_EQ(mem().u32(s118::kAlphaPulse.counter), 0u);
    std::vector<uint32_t> a;
    // Steps 2 to 12 each pulse once and advance, so they supply a[0] to a[10]. The resting step
    // supplies the other 50 values, up to a[60].
    for (int32_t i = 2; i <= 12; ++i) {
        EXPECT_EQ(run_step(game::steps::script_vrams<&s118::alpha_pulse_script>[i]), i + 1);
        a.push_back(alpha());
    }
    for (int k = 0; k < 50; ++k) {
        EXPECT_EQ(run_step(0x801E48C8), 13);
        a.push_back(alpha());
    }
    EXPECT_EQ((std::vector<uint32_t>(a.begin(), a.begin() + 4)), (std::vector<uint32_t>{0, 8, 17, 25}));
    EXPECT_EQ(a[15], 127u);
    EXPECT_EQ(a[28], 238u);
    // The top is 29 / 30 x 255 = 246.5, truncated to 246. The alpha never reaches 255 because the
    // counter turns at 29, not 30.
    EXPECT_EQ(a[29], 246u);
    EXPECT_EQ(a[30], 246u);
    EXPECT_EQ(a[31], 238u);
    EXPECT_EQ(a[59], 0u);
    EXPECT_EQ(a[60], 0u);
    // The expected value keeps single precision and divides before multiplying, so that rounding
    // just before the truncation cannot shift a value by one.
    for (int k = 0; k < 30; ++k) EXPECT_EQ(a[k], static_cast<uint32_t>(static_cast<int>(static_cast<float>(k) / 30.0f * 255.0f)));
    EXPECT_EQ(mem().u8(record(2) + 0x48), 0u) << "only the alpha";
    EXPECT_EQ(mem().u8(record(3) + 0x4B), 0u) << "only part 2";
}

TEST_F(Scene118ShortCast, AnAlphaPulseOfAPartPastTheCountSaysSoAndWritesNothing) {
    // The planted 9 differs from the alpha a rising pulse would give at C = 3, which is 25, so a
    // stray write would show.
    mem().u8(record(2) + 0x4B, 9).u32(s118::kAlphaPulse.direction, 1).u32(s118::kAlphaPulse.counter, 3);
    // The routine is called directly instead of through run_step, so the address of the current
    // step is set by hand.
    game::steps::current_step_vram = 0x801E48C8;
    const std::string said = said_by(v::func_801E45B8_12AE338);
    EXPECT_NE(said.find("past the owner's part count"), std::string::npos) << said;
    EXPECT_EQ(alpha(), 9u);
    EXPECT_EQ(mem().u32(s118::kAlphaPulse.counter), 4u) << "the counter still runs";
}

TEST_F(Scene118Steps, TheFlagScriptSetsItsWordsAndTheEmptyRoutineTouchesNothing) {
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(0x801E4444), 1);
    // Both words start at 7, so the written 0 can be told apart from a word that was never
    // touched.
    mem().u32(0x801ECB50, 7).u32(0x801ECB54, 7);
    EXPECT_EQ(run_step(0x801E4490), 2);
    EXPECT_EQ(mem().u32(0x801ECB50), 1u);
    EXPECT_EQ(mem().u32(0x801ECB54), 0u);
    clear_calls();
    const uint32_t before = mem().u32(0x801ECB50);
    run(v::func_801E4488_12AE208);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(mem().u32(0x801ECB50), before);
}

TEST_F(Scene118Steps, PartFourSlidesAlongZForTenFramesThenGoesBack) {
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(0x801E49F4), 1);
    // Offsets 0x04, 0x08 and 0x0C hold x, y and z. The nonzero y shows later that the slide leaves
    // it alone and that the return step clears it.
    setf(record(4) + 0x04, -145.0f);
    setf(record(4) + 0x08, 2.5f);
    // The wait ends at 6,789,999 microseconds exactly, and one less must neither advance the
    // script nor request the sound.
    set_clock_us(6'789'998);
    EXPECT_EQ(run_step(0x801E4A78), 5);
    EXPECT_TRUE(sounds().empty());
    set_clock_us(6'789'999);
    EXPECT_EQ(run_step(0x801E4A78), 6);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{606}));
    ASSERT_EQ(calls_to(sv::actor_frame_timer_start).size(), 1u);
    std::vector<float> z;
    int32_t next = 6;
    for (int k = 1; k <= 10; ++k) {
        next_frame();
        // Z is reset to -1 before each run, a value the slide does not produce, so a frame without
        // a write is visible.
        setf(record(4) + 0x0C, -1.0f);
        next = run_step(0x801E4AD0);
        z.push_back(f(record(4) + 0x0C));
        if (next != 6) break;
    }
    EXPECT_EQ(next, 7);
    ASSERT_EQ(z.size(), 10u);
    // The frame advances before each run, so the first value is for n = 1, or 1.7. At n = 10 the
    // timer has passed and the step leaves without writing, so 17.0 is never shown.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(z[n - 1], static_cast<float>(n) / 10.0f * 17.0f) << n;
    EXPECT_NEAR(z[8], 15.3f, 1e-5f);
    EXPECT_EQ(z[9], -1.0f) << "the frame the timer passes writes nothing";
    EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u);
    EXPECT_EQ(f(record(4) + 0x04), -145.0f);
    EXPECT_EQ(f(record(4) + 0x08), 2.5f);
    // This step puts part 4 at (-145, 0, 0) outright, whatever the slide left behind.
    EXPECT_EQ(run_step(0x801E4BC0), 13);
    EXPECT_EQ(f(record(4) + 0x04), -145.0f);
    EXPECT_EQ(f(record(4) + 0x08), 0.0f);
    EXPECT_EQ(f(record(4) + 0x0C), 0.0f);
}

// The kit's mirrored pulse on a plain float field and a period other than 30.
TEST_F(Scene118Steps, TheMirroredPulseFormWritesItsRecipeAndWrapsOnItsPeriod) {
    // The values match 2 + 8 x v / 4 for v = 0 to 3, so 8.0 works as a span and not as an end
    // value. The top is 8.0, at v = 3.
    constexpr steps::MirroredPulse p{0x801E7000, 0x801E7004, 4, steps::ramp_to(steps::float_at(0x801E7010), 2.0f, 8.0f)};
    mem().u32(p.direction, 1).u32(p.counter, 0);
    std::vector<float> seen;
    for (int k = 0; k < 9; ++k) {
        steps::mirrored_pulse(rdram(), &ctx(), p);
        seen.push_back(f(0x801E7010));
    }
    EXPECT_EQ(seen, (std::vector<float>{2.0f, 4.0f, 6.0f, 8.0f, 8.0f, 6.0f, 4.0f, 2.0f, 2.0f}));
    // Eight calls make a full cycle of four up and four down. The ninth begins the next one, so
    // the direction is rising again and the counter stands at 1.
    EXPECT_EQ(mem().u32(p.direction), 1u);
    EXPECT_EQ(mem().u32(p.counter), 1u);
}

// The ramp toward an end from a start read when it runs: (end - start) x f + start in single.
TEST_F(Scene118Steps, TheRampTowardAnEndReadsItsStartEachTimeAndFormsTheSpanFirst) {
    // The recipe is a compile-time constant that holds the address of the start, not its value.
    // One recipe therefore serves every case, though the word changes between runs.
    constexpr auto to = steps::toward(steps::float_at(0x801E7020), steps::word(0x801E7024), 10.0f);
    struct Case {
        float start, f;
    };
    // From 4.0 at f = 0.25 the result is 6 x 0.25 + 4 = 5.5. The start 1e8 makes rounding matter:
    // floats there are 8 apart, so the span 10 - 1e8 becomes -99999992.
    const Case cases[] = {{0.0f, 0.5f}, {4.0f, 0.25f}, {-3.3f, 0.7f}, {1e8f, 0.3f}, {10.0f, 0.9f}, {0.1f, 1.0f}};
    for (const Case& c : cases) {
        setf(0x801E7024, c.start);
        steps::ramp_values(rdram(), &ctx(), to, c.f);
        const float want = (10.0f - c.start) * c.f + c.start;
        // The bits are compared because another order of operations may differ only in the last
        // place, which a float comparison with tolerance would accept.
        EXPECT_EQ(std::bit_cast<uint32_t>(f(0x801E7020)), std::bit_cast<uint32_t>(want)) << c.start << ' ' << c.f;
    }
}

}  // namespace scene_118_lights_test
