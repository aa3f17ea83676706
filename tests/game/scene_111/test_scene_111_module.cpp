// Scene 111's module routines and the module forms through file 37's rows on
// the kit's fakes: the listing's addresses, the light sweep (16 ... 108 and
// back to 16, the byte signed, the variant on y with light 0 white first),
// part 6's pulse with its reset (127 up to 255 and down over 31 calls each,
// 255 twice at the turn), the column mover in both directions at its wrap
// edges, and the kit's column layout against MIPS's running sum.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/scene_111/camera.h"
#include "game/scene_111/cast.h"
#include "game/scene_111/fades.h"
#include "game/scene_111/part_motion.h"
#include "game/vram/scene_111.h"
#include "game/scene_111/stage.h"
#include "tests/game/scene_steps/script_seen.h"
#include "tests/game/scene_111/scene_111_golden.h"
#include "tests/game/scene_111/scene_111_steps.h"

namespace scene_111_test {

namespace v = ::game::scene_111::vram;
namespace steps = ::game::steps;

class Scene111Module : public Scene111Test {
protected:
    // Reads one byte of part 6's record; the pulse writes the same level to this byte and the two
    // after it, which the pulse test checks separately.
    uint32_t grey() { return mem().u8(record(6) + 0x48); }
};

TEST_F(Scene111Module, TheFileHoldsEveryStepAndRoutineAtItsAddressOnce) {
    std::vector<uint32_t> vrams;
    for (const auto part : game::code_file_rows(s111::kFile))
        for (const auto& row : part) vrams.push_back(row.vram);
    // The rows come grouped by script, so they are sorted before the comparison. Duplicates are
    // kept, and a row missing, added or listed twice makes the two lists differ.
    std::sort(vrams.begin(), vrams.end());
    const std::vector<uint32_t> want = {
        // camera 0-17
        0x801E1BE0, 0x801E1C3C, 0x801E1D18, 0x801E1DE0, 0x801E1EC4, 0x801E1FA8, 0x801E20F4, 0x801E21C0, 0x801E22AC, 0x801E2374,
        0x801E2454, 0x801E2540, 0x801E2698, 0x801E276C, 0x801E284C, 0x801E292C, 0x801E2BD8, 0x801E2CAC,
        // lights 0, the sweep, 1-5
        0x801E2CBC, 0x801E2CF8, 0x801E2D50, 0x801E2E0C, 0x801E2E34, 0x801E2E5C, 0x801E2E84,
        // actor 2's prop, actor 3's prop
        0x801E2EAC, 0x801E2EE0, 0x801E2FD8, 0x801E2FE8, 0x801E2FF8, 0x801E3008, 0x801E3018, 0x801E30F0, 0x801E3624, 0x801E3678,
        0x801E3724,
        // part 1's slide, part 2's and part 3's rises
        0x801E3734, 0x801E3778, 0x801E37C0, 0x801E386C, 0x801E387C, 0x801E388C, 0x801E38D0, 0x801E3944, 0x801E39F8, 0x801E3A08,
        0x801E3A4C, 0x801E3AB4, 0x801E3B68,
        // the idle scripts
        0x801E3B78, 0x801E3BBC, 0x801E3BCC, 0x801E3BDC, 0x801E3BEC, 0x801E3C30, 0x801E3C40, 0x801E3C50,
        // the glow: step 0, reset, tick, steps 1-3
        0x801E3C60, 0x801E3CA4, 0x801E3CB8, 0x801E3ED8, 0x801E3F00, 0x801E3F28,
        // the tracked effects, the effect models
        0x801E3F38, 0x801E3F7C, 0x801E3FAC, 0x801E439C, 0x801E43AC, 0x801E43F0, 0x801E44B4, 0x801E4568,
        // kind 41, 0-20
        0x801E4578, 0x801E460C, 0x801E4674, 0x801E4744, 0x801E4850, 0x801E48B4, 0x801E48F0, 0x801E4A30, 0x801E4A88, 0x801E4AE0,
        0x801E4AF0, 0x801E4B54, 0x801E4BAC, 0x801E4BBC, 0x801E4C3C, 0x801E4D04, 0x801E4EF4, 0x801E4F60, 0x801E5008, 0x801E5194,
        0x801E51A4,
        // kind 45, 0-10
        0x801E51B4, 0x801E51F8, 0x801E52D4, 0x801E53B8, 0x801E54A0, 0x801E54F8, 0x801E5508, 0x801E55F0, 0x801E565C, 0x801E5A90,
        0x801E5AA0,
        // the fade
        0x801E5AB0, 0x801E5B38, 0x801E5B68, 0x801E5BA4, 0x801E5C18, 0x801E5C40};
    EXPECT_EQ(vrams, want);
    EXPECT_EQ(want.size(), 109u);
    EXPECT_LT(vrams.back(), 0x801E5C50u) << "the module's functions end at 0x801E5C50";
}

TEST(Scene111Listing, EachStepMovesOnOrStaysAndTheLastRests) {
    using script_seen::expect_forward_to_rest;
    expect_forward_to_rest<&s111::camera_script>(17, 15);
    expect_forward_to_rest<&s111::lights_script>(5);
    expect_forward_to_rest<&s111::actor2_prop_script>(5);
    expect_forward_to_rest<&s111::actor3_prop_script>(4);
    expect_forward_to_rest<&s111::part2_rise_script>(3);
    expect_forward_to_rest<&s111::part3_rise_script>(3);
    expect_forward_to_rest<&s111::first_idle_script>(3);
    expect_forward_to_rest<&s111::second_idle_script>(3);
    expect_forward_to_rest<&s111::glow_script>(2, -1, 3);
    expect_forward_to_rest<&s111::tracked_effect_script>(3);
    expect_forward_to_rest<&s111::effect_model_script>(3);
    expect_forward_to_rest<&s111::kind41_script>(19, 18, 20);
    expect_forward_to_rest<&s111::kind45_script>(9, 8, 10);
    expect_forward_to_rest<&s111::fade_script>(5);
    // Part 1's slide: step 2 goes on to 4, past the rest at 3.
    const auto& slide = script_seen::info_of<&s111::part1_slide_script>;
    // Checked by hand because this script has two rests: steps 3 and 4 each name themselves as
    // next, and step 2 jumps over the first of them. The size comes first, as the indexing below
    // needs five entries.
    ASSERT_EQ(slide.size(), 5u);
    EXPECT_EQ(slide[2].next, 4);
    EXPECT_EQ(slide[2].stay, 2);
    EXPECT_EQ(slide[3].next, 3);
    EXPECT_EQ(slide[4].next, 4);
}

// The directions light 0 was given, in order (x, y).
std::vector<std::pair<int32_t, int32_t>> directions(const std::vector<scenetest::ServiceCall>& calls) {
    std::vector<std::pair<int32_t, int32_t>> out;
    // Keeps only calls for light 0 whose last component is 0. Anything else is dropped, so the
    // callers also check how many directions came back.
    for (const auto& c : calls)
        if (c.vram == sv::scene_light_direction_set && c.a[0] == 0 && c.a[3] == 0)
            out.push_back({static_cast<int32_t>(c.a[1]), static_cast<int32_t>(c.a[2])});
    return out;
}

TEST_F(Scene111Module, TheSweepStepsFrom16To108AndStartsOverWithout112) {
    // The sweep goes on from whatever the word holds, so the test plants the starting 16 itself.
    mem().u32(s111::kSweep.word, 16);
    std::vector<int32_t> xs;
    // One cycle is 24 calls, 16 to 108 by fours; the three extra calls show the restart.
    for (int k = 0; k < 27; ++k) {
        clear_calls();
        run(v::func_801E2CF8_127F3C8);
        const auto d = directions(calls());
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].second, 0);
        xs.push_back(d[0].first);
        EXPECT_TRUE(called() == std::vector<uint32_t>{sv::scene_light_direction_set}) << "no colour on x";
    }
    for (int k = 0; k < 24; ++k) EXPECT_EQ(xs[k], 16 + 4 * k) << k;
    EXPECT_EQ(xs[23], 108);
    EXPECT_EQ(xs[24], 16) << "108 + 4 reaches 112: 16 next";
    EXPECT_EQ(xs[25], 20);
}

TEST_F(Scene111Module, TheSweepReadsItsLowByteSignedAndComparesTheWordSigned) {
    struct Case {
        uint32_t word;
        int32_t x;
        uint32_t after;
    };
    // The light gets the low byte as a signed value, while the limit of 112 is tested on the whole
    // word after adding 4. So 0x80 gives -128 and 132 restarts at 16; 0xFFFFFF00 gives 0 and,
    // being -256, goes on to -252; 107 becomes 111, still under the limit.
    const Case cases[] = {{0x80, -128, 16}, {0x000000FF, -1, 16}, {0x12345610, 16, 16}, {0xFFFFFF00, 0, 0xFFFFFF04}, {107, 107, 111}};
    for (const Case& c : cases) {
        mem().u32(s111::kSweep.word, c.word);
        clear_calls();
        run(v::func_801E2CF8_127F3C8);
        ASSERT_EQ(directions(calls()).size(), 1u);
        EXPECT_EQ(directions(calls())[0].first, c.x) << std::hex << c.word;
        EXPECT_EQ(mem().u32(s111::kSweep.word), c.after) << std::hex << c.word;
    }
}

TEST_F(Scene111Module, TheSweepOnYSetsLightZeroWhiteFirst) {
    // A word other than the module's own, to show that the sweep works on the address it is given.
    mem().u32(0x801E7000, 40);
    clear_calls();
    steps::light_sweep(rdram(), &ctx(), {0x801E7000, true, true});
    // The order matters here: the colour call has to come before the direction call. On x there is
    // no colour call at all.
    ASSERT_EQ(called(), (std::vector<uint32_t>{sv::scene_light_colour_set, sv::scene_light_direction_set}));
    EXPECT_EQ(calls()[0].a[1], 255u);
    EXPECT_EQ(calls()[0].a[3], 255u);
    EXPECT_EQ(directions(calls()), (std::vector<std::pair<int32_t, int32_t>>{{0, 40}}));
    EXPECT_EQ(mem().u32(0x801E7000), 44u);
}


TEST_F(Scene111Module, ThePulseClimbsThenFallsOver31CallsEachWith255Twice) {
    // Starts from a used counter and a falling phase, so the reset has to clear both words for the
    // zeros below to hold.
    mem().u32(s111::kPulse.counter, 77).u32(s111::kPulse.phase, 1);
    run(v::func_801E3CA4_1280374);
    EXPECT_EQ(mem().u32(s111::kPulse.counter), 0u);
    EXPECT_EQ(mem().u32(s111::kPulse.phase), 0u);
    std::vector<uint32_t> levels;
    // 31 rising calls, 31 falling calls and the first two of the next rise, which is why the
    // counter ends at 2 with the phase back at 0.
    for (int k = 0; k < 64; ++k) {
        run(v::scene111_part_pulse);
        levels.push_back(grey());
        EXPECT_EQ(mem().u8(record(6) + 0x49), levels.back());
        EXPECT_EQ(mem().u8(record(6) + 0x4A), levels.back());
    }
    for (uint32_t c = 0; c <= 30; ++c) {
        // The expected level is formed in single precision and cut toward zero, as in the pulse:
        // at count 29 the rise gives 250.73, written as 250.
        EXPECT_EQ(levels[c], static_cast<uint32_t>(std::trunc(128.0f * (static_cast<float>(c) / 30.0f) + 127.0f))) << "rising " << c;
        EXPECT_EQ(levels[31 + c], static_cast<uint32_t>(std::trunc(-128.0f * (static_cast<float>(c) / 30.0f) + 255.0f))) << "falling " << c;
    }
    EXPECT_EQ(levels[0], 127u);
    EXPECT_EQ(levels[30], 255u);
    EXPECT_EQ(levels[31], 255u) << "255 written twice at the turn";
    EXPECT_EQ(levels[61], 127u);
    EXPECT_EQ(levels[62], 127u) << "and 127 at the next";
    EXPECT_EQ(mem().u32(s111::kPulse.phase), 0u);
    EXPECT_EQ(mem().u32(s111::kPulse.counter), 2u);
}

TEST_F(Scene111Module, ThePulseFlipsAfterTheCallAtThirtyAndTakesTheCounterUnsigned) {
    struct Case {
        uint32_t counter, phase;
        uint32_t level, counter_after, phase_after;
    };
    // The level is written from the counter as it stood, then the counter moves: 29 goes on to 30,
    // while 30 or more goes to 0 and turns the phase over. Falling at 31 gives 255 - 132.27 =
    // 122.73, so 122. Read as signed, 0x80000000 would be below 30 and the counter would run on
    // instead of returning to 0.
    const Case cases[] = {
        {29, 0, 250, 30, 0}, {30, 0, 255, 0, 1}, {30, 1, 127, 0, 0}, {31, 1, 122, 0, 0},
        {0x80000000u, 0, 255, 0, 1},  // v out of range: the conversion's 0x7FFFFFFF, low byte 255
    };
    for (const Case& c : cases) {
        mem().u32(s111::kPulse.counter, c.counter).u32(s111::kPulse.phase, c.phase);
        run(v::scene111_part_pulse);
        EXPECT_EQ(grey(), c.level) << c.counter << " " << c.phase;
        EXPECT_EQ(mem().u32(s111::kPulse.counter), c.counter_after) << c.counter;
        EXPECT_EQ(mem().u32(s111::kPulse.phase), c.phase_after) << c.counter;
    }
}

class Scene111ShortProp : public Scene111Test {
protected:
    // Six parts are numbered 0 to 5, so part 6 is the first past the count and a column from part
    // 4 has only two parts to move.
    Scene111ShortProp() : Scene111Test(6) {}
    uint32_t grey() { return mem().u8(record(6) + 0x48); }
};

TEST_F(Scene111ShortProp, APulseOfAPartPastTheCountSaysSoAndWritesNothing) {
    // A marker value: the fixture still has memory for this record, so a stray write would show as
    // a change from 9.
    mem().u8(record(6) + 0x48, 9);
    game::steps::current_step_vram = 0x801E3F00;  // the glow's tick step, its caller
    const std::string said = said_by(v::scene111_part_pulse);
    EXPECT_NE(said.find("past the owner's part count"), std::string::npos) << said;
    EXPECT_EQ(grey(), 9u);
    EXPECT_EQ(mem().u32(s111::kPulse.counter), 1u) << "the counter still runs";
}

// Both columns cover parts 4 to 15, ends included. The word at 0x801E7298 holds the y a wrapped
// part restarts from, and the last flag turns the motion upward.
constexpr steps::Column kDown{4, 15, 0x801E7298}, kUp{4, 15, 0x801E7298, true};

TEST_F(Scene111Module, TheColumnWrapsBelowMinus1169AndLowersTheWrappedPartInTheSameCall) {
    setf(0x801E7298, 1170.0f);
    struct Case {
        float y;
        bool wraps;
    };
    // The test uses y cut to a whole number: -1169.9 becomes -1169 and only moves down, while
    // -1170.0 is below the limit, restarts at 1170 and ends the call at 1169.
    const Case cases[12] = {{-1169.9f, false}, {-1170.0f, true}, {-1169.0f, false}, {-1168.5f, false},
                            {-1170.5f, true},  {0.0f, false},    {500.25f, false},  {-2000.0f, true},
                            {1170.0f, false},  {NAN, false},     {-1169.0001f, false}, {3.0f, false}};
    for (uint32_t k = 0; k < 12; ++k) setf(record(4 + k) + 0x08, cases[k].y);
    // The neighbours on both sides get a y that would certainly wrap, so a range one part too wide
    // would change them.
    setf(record(3) + 0x08, -5000.0f);
    setf(record(16) + 0x08, -5000.0f);
    steps::column_move(rdram(), &ctx(), kDown);
    for (uint32_t k = 0; k < 12; ++k) {
        const float got = f(record(4 + k) + 0x08);
        // A NaN never equals itself, so it needs its own check before the ordinary comparison.
        if (std::isnan(cases[k].y)) {
            EXPECT_TRUE(std::isnan(got)) << "a NaN converts to 0x7FFFFFFF, not below -1169: kept";
            continue;
        }
        EXPECT_EQ(got, cases[k].wraps ? 1169.0f : cases[k].y - 1.0f) << "part " << 4 + k << " at " << cases[k].y;
    }
    EXPECT_EQ(f(record(3) + 0x08), -5000.0f) << "parts 4 to 15 only";
    EXPECT_EQ(f(record(16) + 0x08), -5000.0f);
}

TEST_F(Scene111Module, TheRisingColumnWrapsAt1170AndAbove) {
    // The same cut to a whole number works here: 1169.9 counts as 1169 and rises to 1170.9, while
    // 1170.0 restarts at -1169 and rises to -1168. A NaN wraps here though it did not in the
    // falling column, since the largest integer lies above this limit.
    setf(0x801E7298, -1169.0f);
    setf(record(4) + 0x08, 1169.9f);
    setf(record(5) + 0x08, 1170.0f);
    setf(record(6) + 0x08, -1170.0f);
    setf(record(7) + 0x08, NAN);
    steps::column_move(rdram(), &ctx(), kUp);
    EXPECT_EQ(f(record(7) + 0x08), -1168.0f) << "a NaN converts to 0x7FFFFFFF: wrapped";
    EXPECT_EQ(f(record(4) + 0x08), 1170.9f);
    EXPECT_EQ(f(record(5) + 0x08), -1168.0f) << "wrapped, then raised";
    EXPECT_EQ(f(record(6) + 0x08), -1169.0f);
}

TEST_F(Scene111ShortProp, TheColumnStopsAtThePartCount) {
    // Parts 6 and 7 are filled as well, though past the count, so that a move beyond it would be
    // visible. At 10.0 no part wraps, so the restart word need not be set.
    for (uint32_t k = 4; k < 8; ++k) setf(record(k) + 0x08, 10.0f);
    game::steps::current_step_vram = 0x801E4678;  // a caller of the column's own
    testing::internal::CaptureStderr();
    steps::column_move(rdram(), &ctx(), kDown);
    // Capture is ended before the checks, so that only the column's own message is in the string.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f(record(4) + 0x08), 9.0f);
    EXPECT_EQ(f(record(5) + 0x08), 9.0f);
    EXPECT_EQ(f(record(6) + 0x08), 10.0f) << "six parts: 6 and on untouched";
    EXPECT_NE(said.find("past the owner's part count"), std::string::npos) << said;
}

// The layout as a one-step script of the kit, for the test.
constexpr auto kLayoutScript = steps::script(steps::step(0x801E7400, 0, steps::column_layout(s111::kActor3Pair, 4, 15, steps::word(0x801E7294), steps::word(0x801E7290))));

TEST_F(Scene111Module, TheColumnLayoutIsARunningSumAsMipsFormsIt) {
    // The script's address is not among file 37's rows, so its routine is mapped here before
    // run_step can find it.
    map(steps::script_routines<&kLayoutScript>);
    for (const auto& g : scene_111_golden::kLayouts) {
        mem().u32(0x801E7294, g[0]).u32(0x801E7290, g[1]);
        // Fills the two words beside y and the halfword at +0x12 with junk, so the zeros checked
        // below must have been written by the layout.
        for (uint32_t k = 4; k < 16; ++k) mem().u32(record(k) + 0x04, 0xDEAD).u32(record(k) + 0x0C, 0xBEEF).u16(record(k) + 0x12, 77);
        EXPECT_EQ(run_step(0x801E7400), 1);
        for (uint32_t k = 4; k < 16; ++k) {
            // Compares bits, not rounded values, because every sum is rounded before the next
            // spacing is added and start + n x spacing could end differently. In a golden row the
            // start and spacing come first, so part 4 is at index 2 and part 15 at 13; from 0.1 by
            // 195.0, part 5 is at 195.1.
            EXPECT_EQ(mem().u32(record(k) + 0x08), g[2 + k - 4]) << std::hex << g[0] << " part " << std::dec << k;
            EXPECT_EQ(mem().u32(record(k) + 0x04), 0u);
            EXPECT_EQ(mem().u32(record(k) + 0x0C), 0u);
            EXPECT_EQ(mem().u16(record(k) + 0x12), 0u);
        }
    }
    EXPECT_EQ(mem().u32(record(3) + 0x08), 0u) << "part 3 left alone";
}

}  // namespace scene_111_test
