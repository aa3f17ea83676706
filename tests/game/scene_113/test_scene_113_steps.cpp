// Scene 113's stage scripts through file 39's rows on the kit's fakes: the
// set-up's loads and the twenty props (nothing past the gathered count), the
// sweep from the lights script, prop 3's pulse from its reset at
// 14,099,999 us against MIPS's levels, and the column laid out as a running
// sum, raised with its wrap as MIPS computes it and laid out again at
// 12,099,999 us without a rise.
#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "game/scene_113/camera.h"
#include "game/scene_113/cast.h"
#include "game/scene_113/closing.h"
#include "game/scene_113/effects.h"
#include "game/scene_113/scene_113.h"
#include "game/scene_113/stage.h"
#include "game/vram/scene_113.h"
#include "tests/game/scene_113/scene_113_golden.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_113_steps_test {

namespace sv = ::game::step_services;
namespace s113 = ::game::scene_113;
namespace v = ::game::scene_113::vram;

// Runs single rows of the scene's step tables by address. The base fixture supplies memory, part
// records, a clock set by hand and a log of service calls. run_step returns the index of the step
// to run next, so a step that waits returns its own index. A test plants data floats and service
// answers, runs a step one microsecond before its time and again at it, then checks the index, the
// records and the log. The log grows until clear_calls, so checks on counts and order depend on
// where it was last cleared. The parts argument sets the owner's part count.
class Scene113Steps : public scenetest::SupportSceneTest {
protected:
    explicit Scene113Steps(uint32_t parts = 20) : SupportSceneTest(s113::kFile, 2, parts, 24) {}
    // Reads the first of prop 3's three colour bytes. It can stand for the level because the pulse
    // test also compares the bytes at 0x49 and 0x4A with it.
    uint32_t grey() { return mem().u8(record(3) + 0x48); }
    // The cast requests made, in order ("t": a transition; its word and float), and the loop switches.
    std::vector<std::string> requests() {
        std::vector<std::string> out;
        // One walk over the whole log keeps the order between plain requests, transitions and loop
        // switches. Separate calls_to lists would lose it, and with it the check that a loop
        // switch falls between two given requests.
        for (const auto& c : calls()) {
            if (c.vram == sv::cast_request_anim || c.vram == sv::cast_request_anim_transition) {
                char b[32];
                // The float travels as raw bits in the first stack word, hence the bit_cast. The
                // animation word prints in hex without its leading zero, so 0x03480069 with 4.0
                // becomes "3480069/4", or "t3480069/4" as a transition. The longest such text
                // still fits in the 32 bytes.
                std::snprintf(b, sizeof b, "%s%X/%g", c.vram == sv::cast_request_anim ? "" : "t", c.a[1],
                              static_cast<double>(std::bit_cast<float>(c.stack[0])));
                out.push_back(b);
            }
            // This matches kind 283's loop switch alone. One made through another kind's service
            // would not appear in the list, so a test of another kind can't rely on it.
            if (c.vram == sv::cast_k283.set_anim_loop) out.push_back("loop" + std::to_string(c.a[0]));
        }
        return out;
    }
};

TEST_F(Scene113Steps, TheSetUpLoadsSixKindsAndTheTwoFileRecordsCountingOnlyLoadedFiles) {
    expect_kinds_and_file_records(0x801E3DCC, 1, {611, 615, 1091, 1092, 1093, 167});
}

TEST_F(Scene113Steps, TheTwentyPropsAreBuiltFromTheModulesTemplate) {
    answer(sv::object_gather_parts, 20);
    // The depth of props 2 and 3 comes from this data word. A planted value shows that the step
    // reads the word, where prop 4's -472 is expected with nothing planted.
    setf(0x801EB358, -123.5f);
    EXPECT_EQ(run_step(0x801E3ED4), 2);
    const auto creates = calls_to(sv::part_create);
    ASSERT_EQ(creates.size(), 20u);
    for (const auto& c : creates) {
        EXPECT_EQ(c.a[0], kSupport);
        EXPECT_EQ(c.a[1], 0x801EA4F0u);
    }
    EXPECT_EQ(calls_to(sv::object_gather_parts).size(), 1u);
    const auto anims = calls_to(sv::set_part_animation);
    ASSERT_EQ(anims.size(), 20u);
    // Pairs of kind and animation index for props 0 to 7. Kind 1092 serves three props with
    // indices 0, 1 and 2. Props 8 to 19, the column, share kind 1093 with index 0, so they need no
    // rows here.
    const uint32_t kinds[8][2] = {{611, 0}, {615, 0}, {1091, 0}, {1092, 0}, {611, 0}, {615, 0}, {1092, 1}, {1092, 2}};
    for (uint32_t n = 0; n < 20; ++n) {
        EXPECT_EQ(anims[n].a[1], n);
        EXPECT_EQ(anims[n].a[2], n < 8 ? kinds[n][0] : 1093u) << n;
        EXPECT_EQ(anims[n].a[3], n < 8 ? kinds[n][1] : 0u) << n;
    }
    EXPECT_EQ(f(record(0) + 0x04), -49.0f);
    EXPECT_EQ(mem().u16(record(1) + 0x12), 0x1000u);
    EXPECT_EQ(mem().u32(record(1) + 0x30), 0xC01D9040u);
    EXPECT_EQ(f(record(2) + 0x0C), -123.5f);
    EXPECT_EQ(f(record(3) + 0x0C), -123.5f);
    EXPECT_EQ(mem().u32(record(3) + 0x30), 0xC01DA198u);
    EXPECT_EQ(mem().u32(record(3) + 0x24), 256u);
    EXPECT_EQ(mem().u8(record(3) + 0x4B), 255u);
    EXPECT_EQ(f(record(4) + 0x0C), -472.0f);
    EXPECT_EQ(mem().u16(record(5) + 0x12), 0x800u);
    EXPECT_EQ(mem().u32(record(5) + 0x30), 0xC01D9040u);
    EXPECT_EQ(f(record(6) + 0x04), -5.0f);
    EXPECT_EQ(f(record(7) + 0x04), 20.0f);
    EXPECT_EQ(f(record(7) + 0x20), 1.0f);
    // The build leaves the column's heights at zero. They are laid out by a step of another
    // script, 0x801E5078, tested on its own below.
    EXPECT_EQ(f(record(19) + 0x08), 0.0f);
}

TEST_F(Scene113Steps, ABuildOfFewerPartsSaysSoAndWritesNoPropPastTheCount) {
    // The step takes its limit from the gathered count, not from the twenty it asked for. With 12
    // gathered, props 0 to 11 are set up and the shortfall is reported.
    answer(sv::object_gather_parts, 12);
    // A non-zero filler separates a written zero from an untouched record: prop 11 goes from 7 to
    // 0, while prop 12 keeps its 7.
    for (uint32_t n = 0; n < 20; ++n) setf(record(n) + 0x04, 7.0f);
    const std::string said = said_by(0x801E3ED4);
    EXPECT_FALSE(said.empty());
    EXPECT_EQ(calls_to(sv::set_part_animation).size(), 12u);
    EXPECT_EQ(f(record(11) + 0x04), 0.0f);
    EXPECT_EQ(f(record(12) + 0x04), 7.0f) << "props 12-19 untouched";
}

TEST_F(Scene113Steps, TheLightScriptSweepsLightZeroFrom16To108AndNeverSends112) {
    EXPECT_EQ(run_step(0x801E3BD0), 2);
    EXPECT_EQ(mem().u32(s113::kSweep.word), 16u);
    EXPECT_EQ(calls_to(sv::scene_light_count_set).at(0).a[0], 3u);
    const auto colours = calls_to(sv::scene_light_colour_set), directions = calls_to(sv::scene_light_direction_set);
    ASSERT_EQ(colours.size(), 3u);
    ASSERT_EQ(directions.size(), 3u);
    // A row holds the light's number, three colour values and three direction values. The
    // direction call also takes the number first, so argument i above 0 is found at column 3 + i:
    // for light 1, argument 2 is column 5, or -33. The arguments are logged unsigned and need the
    // cast before a negative can match.
    const int32_t lights[3][7] = {{0, 255, 0, 0, 0, 0, 0}, {1, 248, 29, 8, 57, -33, 72}, {2, 132, 24, 118, -128, 28, -95}};
    for (uint32_t k = 0; k < 3; ++k) {
        for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(static_cast<int32_t>(colours[k].a[i]), lights[k][i]) << k;
        for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(static_cast<int32_t>(directions[k].a[i]), i == 0 ? lights[k][0] : lights[k][3 + i]) << k;
    }
    const auto ambient = calls_to(sv::scene_ambient_set);
    ASSERT_EQ(ambient.size(), 1u);
    EXPECT_EQ(ambient[0].a[0], 48u);
    EXPECT_EQ(ambient[0].a[1], 9u);
    EXPECT_EQ(ambient[0].a[2], 4u);
    const uint32_t steps[8] = {0x801E3C8C, 0x801E3CB4, 0x801E3CDC, 0x801E3D04, 0x801E3D2C, 0x801E3D54, 0x801E3D7C, 0x801E3DA4};
    // Drops the three directions sent by the set-up, so that the list below starts with the
    // sweep's first frame.
    clear_calls();
    // Steps 2 to 8 are separate rows that each lead to the next, and step 9 returns to itself.
    // These eight runs and the forty repeats after them make the 48 sends checked below.
    for (uint32_t k = 0; k < 8; ++k) EXPECT_EQ(run_step(steps[k]), static_cast<int32_t>(k < 7 ? k + 3 : 9));
    for (int k = 0; k < 40; ++k) EXPECT_EQ(run_step(0x801E3DA4), 9);
    const std::vector<uint32_t> sent = light_directions_sent_along_one_axis();
    ASSERT_EQ(sent.size(), 48u);
    // The sweep has 24 values, 4 apart: k = 23 gives 108 and k = 24 gives 16 again. The wrap must
    // therefore happen before the value is sent, since a wrap after sending would let 112 through
    // for one frame. 48 sends cover two full passes.
    for (uint32_t k = 0; k < 48; ++k) EXPECT_EQ(sent[k], 16 + 4 * (k % 24)) << k;
}

TEST_F(Scene113Steps, ThePulseIsResetAt14099999AndThenRunsAsMipsComputesIt) {
    // Planted so that the reset can be seen: the step must leave both words alone while it waits
    // and clear them on the frame its time comes. With zeros already there the test could not
    // tell.
    mem().u32(s113::kPulse.counter, 9).u32(s113::kPulse.phase, 1);
    set_clock_us(14'099'998);
    EXPECT_EQ(run_step(0x801E4C38), 5);
    EXPECT_EQ(mem().u32(s113::kPulse.counter), 9u);
    set_clock_us(14'099'999);
    EXPECT_EQ(run_step(0x801E4C38), 6);
    EXPECT_EQ(mem().u32(s113::kPulse.counter), 0u);
    EXPECT_EQ(mem().u32(s113::kPulse.phase), 0u);
    std::vector<uint32_t> levels;
    // The three rows between the reset and the resting row also advance the pulse, one level a
    // run. Leaving them out would shift the whole sequence against the golden table by three.
    const uint32_t steps[3] = {0x801E4C84, 0x801E4CAC, 0x801E4CD4};
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(run_step(steps[k]), static_cast<int32_t>(k + 7));
        levels.push_back(grey());
    }
    for (int k = 3; k < 93; ++k) {
        EXPECT_EQ(run_step(0x801E4CFC), 9);
        levels.push_back(grey());
        EXPECT_EQ(mem().u8(record(3) + 0x49), levels.back());
        EXPECT_EQ(mem().u8(record(3) + 0x4A), levels.back());
    }
    // A half cycle lasts 31 frames, and the golden table has one row for the rise and one for the
    // fall. Frames 0 to 30 use row 0, 31 to 61 row 1, and 62 to 92 row 0 again, which shows that
    // the cycle repeats from its start.
    for (uint32_t k = 0; k < 93; ++k) EXPECT_EQ(levels[k], scene_113_golden::kPulse[(k / 31) % 2][k % 31]) << k;
    EXPECT_EQ(levels[30], 255u);
    EXPECT_EQ(levels[31], 255u) << "255 twice at the turn";
    EXPECT_EQ(levels[61], 127u);
    EXPECT_EQ(levels[62], 127u) << "and 127 at the next";
}

TEST_F(Scene113Steps, TheColumnIsLaidOutAsARunningSumAsMipsFormsIt) {
    // The first word of a golden row is the start height and the next twelve are the heights of
    // props 8 to 19. They are kept and compared as bit patterns, because adding the spacing prop
    // by prop rounds at each addition and can differ in the last bit from start plus n times the
    // spacing.
    for (const auto& g : scene_113_golden::kLayouts) {
        mem().u32(0x801EB35C, g[0]);
        // Junk in the other fields shows that the layout writes zeros to them itself instead of
        // relying on what the build left.
        for (uint32_t k = 8; k < 20; ++k) mem().u32(record(k) + 0x04, 0xDEAD).u32(record(k) + 0x0C, 0xBEEF).u16(record(k) + 0x12, 77);
        EXPECT_EQ(run_step(0x801E5078), 2);
        for (uint32_t k = 8; k < 20; ++k) {
            EXPECT_EQ(mem().u32(record(k) + 0x08), g[1 + k - 8]) << std::hex << g[0] << " prop " << std::dec << k;
            EXPECT_EQ(mem().u32(record(k) + 0x04), 0u);
            EXPECT_EQ(mem().u32(record(k) + 0x0C), 0u);
            EXPECT_EQ(mem().u16(record(k) + 0x12), 0u);
        }
    }
    EXPECT_EQ(mem().u32(record(7) + 0x08), 0u) << "prop 7 left alone";
}

TEST_F(Scene113Steps, TheRiseWrapsAtATruncated1170AsMipsComputesIt) {
    // A golden row holds the restart height, a prop's height before the call and its height after
    // it, all as float bits.
    for (const auto& g : scene_113_golden::kRises) {
        mem().u32(0x801EB360, g[0]);
        for (uint32_t k = 8; k < 20; ++k) mem().u32(record(k) + 0x08, g[1]);
        // The neighbours on both sides get the same height as the column, so a loop running one
        // prop too far at either end would change them too.
        mem().u32(record(7) + 0x08, g[1]).u32(record(20) + 0x08, g[1]);
        run(v::func_801E5204_128C1E4);
        for (uint32_t k = 8; k < 20; ++k) EXPECT_EQ(mem().u32(record(k) + 0x08), g[2]) << std::hex << g[0] << " " << g[1] << std::dec << " prop " << k;
        EXPECT_EQ(mem().u32(record(7) + 0x08), g[1]) << "props 8 to 19 only";
        EXPECT_EQ(mem().u32(record(20) + 0x08), g[1]);
    }
}

TEST_F(Scene113Steps, StepSixRisesWhileItWaitsAndLaysTheSecondColumnOutWithoutARise) {
    // The two data words differ so that they can't be confused: 0x801EB360 is where a rising prop
    // restarts, 0x801EB364 where the second column begins.
    setf(0x801EB360, -100.0f);
    setf(0x801EB364, -50.0f);
    for (uint32_t k = 8; k < 20; ++k) setf(record(k) + 0x08, 10.0f);
    set_clock_us(12'099'998);
    EXPECT_EQ(run_step(0x801E5374), 6);
    EXPECT_EQ(f(record(8) + 0x08), 11.0f) << "one rise while it waits";
    set_clock_us(12'099'999);
    EXPECT_EQ(run_step(0x801E5374), 7);
    // Props stand 195 apart: prop 8 at -50, prop 9 at 145, prop 19 at 2095. A rise on this same
    // frame would put prop 8 at -49. These whole numbers are exact in a float, so the product may
    // replace the running sum here.
    for (uint32_t k = 8; k < 20; ++k) EXPECT_EQ(f(record(k) + 0x08), -50.0f + 195.0f * static_cast<float>(k - 8)) << k;
    EXPECT_EQ(run_step(0x801E5568), 10);
    EXPECT_EQ(f(record(8) + 0x08), -50.0f) << "the rest stands still";
}

TEST_F(Scene113Steps, TheFadesWaitForARunningFadeAndOnlyTheFirstWaitClearsTheSkipHalfword) {
    struct Case {
        uint32_t vram;
        uint64_t us;
        uint32_t frames, mode;
        std::vector<uint32_t> sounds;
    };
    // The opening fade waits for 300,000 us, lasts 9 frames and plays no sound. The closing one
    // waits for 4,000,000 us, lasts 30 frames and plays sound 10.
    const Case fades[] = {{0x801E8648, 300'000, 9, 2, {}}, {0x801E8780, 4'000'000, 30, 1, {10}}};
    for (const Case& c : fades) {
        const int32_t at = c.vram == 0x801E8648 ? 0 : 10;
        clear_calls();
        mem().u8(sv::kFadeRunningByte, 1);
        // The clock is a full second past the fade's time, so the running fade alone holds the
        // step back. The log stays empty, without even a clock query, which shows that the fade
        // byte is tested first.
        set_clock_us(c.us + 1'000'000);
        EXPECT_EQ(run_step(c.vram), at) << "nothing while a fade runs";
        EXPECT_TRUE(calls().empty());
        mem().u8(sv::kFadeRunningByte, 0);
        set_clock_us(c.us - 1);
        EXPECT_EQ(run_step(c.vram), at);
        set_clock_us(c.us);
        // A non-zero value makes the clearing visible. Both begin steps zero this halfword; the
        // difference between the two scripts lies in the wait steps tested below.
        mem().u16(sv::kSkipHalfword, 3);
        EXPECT_EQ(run_step(c.vram), at + 1);
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
        const auto begun = calls_to(sv::support_fade_begin);
        ASSERT_EQ(begun.size(), 1u);
        // The bitwise OR of the three colour arguments is zero only if all three are zero.
        EXPECT_EQ(begun[0].a[1] | begun[0].a[2] | begun[0].a[3], 0u) << "black";
        EXPECT_EQ(begun[0].stack[0], c.frames);
        EXPECT_EQ(begun[0].stack[2], c.mode);
        EXPECT_EQ(sounds(), c.sounds);
    }
    struct Wait {
        uint32_t vram;
        int32_t at;
        uint16_t skip_after;
    };
    // Both wait steps leave the halfword at 5 while the fade runs. When it ends, step 1 clears it
    // and step 11 leaves the 5 in place, so the two can't be merged into one shared step.
    for (const Wait& w : {Wait{0x801E86D0, 1, 0}, Wait{0x801E8810, 11, 5}}) {
        mem().u8(sv::kFadeRunningByte, 1).u16(sv::kSkipHalfword, 5);
        EXPECT_EQ(run_step(w.vram), w.at);
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 5u);
        mem().u8(sv::kFadeRunningByte, 0);
        EXPECT_EQ(run_step(w.vram), w.at + 1);
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), w.skip_after) << w.at;
    }
}

TEST_F(Scene113Steps, TheSyncScriptOpensItsLastMessageArmsThePulseAt2p7SecondsAndWaitsForIt) {
    clear_calls();
    EXPECT_EQ(run_step(0x801E9D0C), 95);
    const auto opened = calls_to(sv::support_message_open);
    // The message is opened on the frame step 94 runs, before any clock test. Only the pulse that
    // follows waits for 2.7 s.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].a[0], 0x801EA254u);
    set_clock_us(2'699'999);
    EXPECT_EQ(run_step(0x801E9D3C), 95);
    EXPECT_TRUE(calls_to(sv::support_message_halfword_pulse).empty());
    set_clock_us(2'700'000);
    EXPECT_EQ(run_step(0x801E9D3C), 96);
    const auto armed = calls_to(sv::support_message_halfword_pulse);
    ASSERT_EQ(armed.size(), 1u);
    EXPECT_EQ(armed[0].a[0], 1u);
    EXPECT_EQ(armed[0].a[1], 45u);
    // Step 96 has no time of its own. It asks the pulse service on each run and moves on when the
    // answer is non-zero.
    answer(sv::message_mode_pulse_step, 0);
    EXPECT_EQ(run_step(0x801E9D88), 96);
    answer(sv::message_mode_pulse_step, 1);
    EXPECT_EQ(run_step(0x801E9D88), 97);
    // Step 97 returns its own index, so the script rests there. The row after it is run directly
    // by address, because step 97 doesn't lead to it.
    EXPECT_EQ(run_step(0x801E9DB8), 97);
    EXPECT_EQ(run_step(0x801E9DC8), 98);
}

TEST_F(Scene113Steps, AThreeTripleListIsPublishedAndAWaitOnAnEmptyListHoldsForEver) {
    // Nine words make three entries of three words. The step passes on the number of entries, 3,
    // not the number of words.
    mem().words(0x801EA9E0, {4, 0, 47, 0, 0, 40, 5, 0, 41});
    EXPECT_EQ(run_step(0x801E9208), 47);
    EXPECT_EQ(wait_count(), 3u);
    const auto set = calls_to(sv::step_wait_set);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].a[0], 3u);
    EXPECT_NE(set[0].a[1], 0x801EA9E0u) << "a copy on the step's stack";
    EXPECT_EQ(run_step(0x801E9300), 51);
    EXPECT_EQ(wait_count(), 0u);
    // An empty list does not count as a wait already met: the step returns 52 on each of the five
    // runs. Treating zero entries as done would let the script run past this point.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(run_step(0x801E938C), 52);
}

TEST_F(Scene113Steps, TheFourTimedEffectsFollowOneAFrameWhenTheClockIsPastAndAStageAboveThreeStays) {
    setf(0x801EB368, 1.5f);
    setf(0x801EB36C, 7.0f);
    setf(0x801EB37C, 2.5f);
    // The set-up step zeroes the stage word and resets the tracked effects. The timed step after
    // it relies on this, since it picks its effect by that word.
    EXPECT_EQ(run_step(0x801E55EC), 5);
    EXPECT_EQ(mem().u32(s113::kEffectStageA), 0u);
    EXPECT_EQ(calls_to(sv::lib::tracked_effects_a_reset).size(), 1u);
    set_clock_us(10'099'999);
    clear_calls();
    EXPECT_EQ(run_step(0x801E561C), 5);
    EXPECT_TRUE(calls_to(sv::lib::spawn_tracked_effect_a).empty());
    // This time is past all four effects' times, yet a run handles a single stage. The result is
    // 5, 5, 5 and then 6, with one spawn a frame even when the script is late.
    set_clock_us(12'000'000);
    std::vector<int32_t> next;
    for (int k = 0; k < 4; ++k) next.push_back(run_step(0x801E561C));
    EXPECT_EQ(next, (std::vector<int32_t>{5, 5, 5, 6}));
    EXPECT_EQ(mem().u32(s113::kEffectStageA), 3u) << "the last stage leaves its word";
    const auto spawned = calls_to(sv::lib::spawn_tracked_effect_a);
    ASSERT_EQ(spawned.size(), 4u) << "one a frame";
    // The fourth effect uses the first one's index word, 0x801EB3D0, again. Only the third takes
    // texture set 1.
    const uint32_t words[4] = {0x801EB3D0, 0x801EB3D4, 0x801EB3D8, 0x801EB3D0}, sets[4] = {0, 0, 1, 0};
    for (uint32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(spawned[k].a[0], words[k]) << k;
        EXPECT_EQ(spawned[k].stack[5], 2u) << "frame programme 2";
        EXPECT_EQ(spawned[k].stack[6], sets[k]) << k;
    }
    EXPECT_EQ(std::bit_cast<float>(spawned[0].a[1]), -64.0f);
    EXPECT_EQ(std::bit_cast<float>(spawned[0].stack[2]), 7.0f);
    EXPECT_EQ(std::bit_cast<float>(spawned[0].stack[3]), 1.5f);
    EXPECT_EQ(std::bit_cast<float>(spawned[0].stack[4]), 1.5f);
    EXPECT_EQ(std::bit_cast<float>(spawned[3].stack[3]), 2.5f);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{598}));
    // The stage word is compared as unsigned, so 0xFFFFFFFF counts as above three just like 4. The
    // step then makes no call and returns itself, and a wrong stage word holds the script at step
    // 5.
    for (uint32_t w : {4u, 0xFFFFFFFFu}) {
        mem().u32(s113::kEffectStageA, w);
        clear_calls();
        EXPECT_EQ(run_step(0x801E561C), 5) << w;
        EXPECT_TRUE(calls().empty()) << w;
    }
}

TEST_F(Scene113Steps, TheSetIsClearedAt15699999AndSixteenEffectsSpawnInOneRun) {
    set_clock_us(15'699'998);
    EXPECT_EQ(run_step(0x801E5858), 6);
    set_clock_us(15'699'999);
    clear_calls();
    EXPECT_EQ(run_step(0x801E5858), 7);
    // The order matters as well as the calls: the running effects are stopped before their records
    // are reset, and the sound comes last. The first entry is the clock query that let the step
    // through.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::lib::tracked_effects_a_stop_all, sv::lib::tracked_effects_a_reset,
                                               sv::support_sound_play}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{602}));
    // Gives a data address a float of its own that is exact in binary, so == is enough: 0x801EB384
    // becomes 550 and 0x801EB388 becomes 552. Reading the wrong word then gives the wrong number.
    const auto d = [](uint32_t a) { return static_cast<float>(a - 0x801EB000) * 0.5f + 100.0f; };
    setf(0x801EB384, d(0x801EB384));
    setf(0x801EB388, d(0x801EB388));
    clear_calls();
    EXPECT_EQ(run_step(0x801E58B4), 8);
    const auto spawned = calls_to(sv::lib::spawn_tracked_effect_a);
    // Unlike the four timed effects, these sixteen have no stages and spawn in a single run. They
    // take sixteen consecutive index words from 0x801EB3D0 to 0x801EB40C, and frame programme 0
    // instead of 2.
    ASSERT_EQ(spawned.size(), 16u);
    for (uint32_t k = 0; k < 16; ++k) {
        EXPECT_EQ(spawned[k].a[0], 0x801EB3D0 + 4 * k);
        EXPECT_EQ(spawned[k].stack[5], 0u);
        EXPECT_EQ(spawned[k].stack[6], k < 10 ? 0u : 1u) << k;
    }
    EXPECT_EQ(std::bit_cast<float>(spawned[15].a[3]), -356.0f);
    EXPECT_EQ(std::bit_cast<float>(spawned[11].stack[4]), 4.0f);
    // Each effect's index word, position, rotation, scale x and y, texture set.
    struct Effect {
        uint32_t word;
        float v[8];
        uint32_t set;
    };
    // Just two values, the first rotations of the fourth and sixth effects, come from the data;
    // the rest are fixed. The seventh row repeats the first in all but its index word, so it is a
    // second effect at the same place and not a slip in the table.
    const Effect effects[] = {
        {0x801EB3D0, {-62.0f, 72.0f, -468.0f, 90.0f, 26.0f, 90.0f, 4.0f, 2.0f}, 0},
        {0x801EB3D4, {-37.0f, 50.0f, -485.0f, 0.0f, 0.0f, 63.0f, 2.0f, 2.0f}, 0},
        {0x801EB3D8, {55.0f, 50.0f, -485.0f, 0.0f, 0.0f, 90.0f, 4.0f, 2.0f}, 0},
        {0x801EB3DC, {64.0f, 112.0f, -443.0f, d(0x801EB384), 37.0f, 270.0f, 4.0f, 2.0f}, 0},
        {0x801EB3E0, {64.0f, 25.0f, -450.0f, 270.0f, 39.0f, 270.0f, 4.0f, 2.0f}, 0},
        {0x801EB3E4, {62.0f, 112.0f, -380.0f, d(0x801EB388), 37.0f, 270.0f, 4.0f, 2.0f}, 0},
        {0x801EB3E8, {-62.0f, 72.0f, -468.0f, 90.0f, 26.0f, 90.0f, 4.0f, 2.0f}, 0},
        {0x801EB3EC, {16.0f, 135.0f, -357.0f, 0.0f, 0.0f, 26.0f, 4.0f, 2.0f}, 0},
        {0x801EB3F0, {-67.0f, 72.0f, -378.0f, 90.0f, 27.0f, 90.0f, 4.0f, 2.0f}, 0},
        {0x801EB3F4, {-67.0f, 17.0f, -415.0f, 90.0f, 27.0f, 90.0f, 4.0f, 2.0f}, 0},
        {0x801EB3F8, {-33.0f, 99.0f, -484.0f, 0.0f, 34.0f, 0.0f, 2.0f, 2.0f}, 1},
        {0x801EB3FC, {23.0f, 107.0f, -484.0f, 0.0f, 0.0f, 0.0f, 2.0f, 4.0f}, 1},
        {0x801EB400, {23.0f, 70.0f, -484.0f, 0.0f, 0.0f, 34.0f, 2.0f, 2.0f}, 1},
        {0x801EB404, {69.0f, 28.0f, -414.0f, 0.0f, 270.0f, 0.0f, 2.0f, 4.0f}, 1},
        {0x801EB408, {62.0f, 205.0f, -378.0f, 90.0f, 90.0f, 270.0f, 4.0f, 4.0f}, 1},
        {0x801EB40C, {29.0f, 45.0f, -356.0f, 0.0f, 0.0f, 153.0f, 2.0f, 4.0f}, 1},
    };
    for (uint32_t k = 0; k < 16; ++k) {
        const Effect& e = effects[k];
        const auto& c = spawned[k];
        EXPECT_EQ(c.a[0], e.word) << k;
        // Puts the logged arguments in the table's order: the position comes from registers 1 to
        // 3, the rotation and both scales from stack words 0 to 4.
        const std::vector<float> got{std::bit_cast<float>(c.a[1]),     std::bit_cast<float>(c.a[2]),     std::bit_cast<float>(c.a[3]),
                                     std::bit_cast<float>(c.stack[0]), std::bit_cast<float>(c.stack[1]), std::bit_cast<float>(c.stack[2]),
                                     std::bit_cast<float>(c.stack[3]), std::bit_cast<float>(c.stack[4])};
        EXPECT_EQ(got, std::vector<float>(std::begin(e.v), std::end(e.v))) << k;
        EXPECT_EQ(c.stack[6], e.set) << k;
    }
}

TEST_F(Scene113Steps, TheTwoEffectModelsComeAtTheirTimesTheSecondWithTheDatasFloats) {
    setf(0x801EB38C, 0.75f);
    EXPECT_EQ(run_step(0x801E5E04), 4);
    set_clock_us(11'866'665);
    EXPECT_EQ(run_step(0x801E5E1C), 4);
    set_clock_us(11'866'666);
    clear_calls();
    EXPECT_EQ(run_step(0x801E5E1C), 4);
    // The clock has not moved since the first model appeared. Its stage has advanced, so this run
    // neither repeats that model nor brings the second one early.
    EXPECT_EQ(run_step(0x801E5E1C), 4) << "the second waits for 12,000,000 us";
    set_clock_us(12'000'000);
    EXPECT_EQ(run_step(0x801E5E1C), 5);
    // The second model's stage moves the script on without advancing the word, which stays at 1.
    EXPECT_EQ(mem().u32(s113::kEffectStageB), 1u);
    const auto models = calls_to(sv::lib::spawn_effect_model);
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0].a[0], 1u);
    EXPECT_EQ(std::bit_cast<float>(models[0].a[1]), -61.0f);
    EXPECT_EQ(std::bit_cast<float>(models[1].a[1]), -60.0f);
    EXPECT_EQ(models[0].stack[1], 105u);
    EXPECT_EQ(std::bit_cast<float>(models[0].stack[3]), 0.5f);
    // The first model's scale is a fixed 0.5. The second takes both of its scales from 0x801EB38C,
    // planted as 0.75 above.
    EXPECT_EQ(std::bit_cast<float>(models[1].stack[3]), 0.75f);
    EXPECT_EQ(std::bit_cast<float>(models[1].stack[4]), 0.75f);
    EXPECT_EQ(models[1].stack[11], 20u);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{599}));
}

TEST_F(Scene113Steps, TheSevenStageStepRunsZeroToThreeThenSixAndFromFourRunsFourFiveSix) {
    // With no transition pending and the animation reported as done, none of the waits holds, so
    // the step gets through one stage a frame.
    answer(sv::cast_k283.transition_pending, 0);
    answer(sv::cast_k283.anim_done, 1);
    struct Case {
        uint32_t from;
        std::vector<uint32_t> stages;
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        {0, {1, 2, 3, 6, 6}, {"3480069/4", "t3480069/10", "3480069/4", "loop0", "t348007D/2", "348007D/10"}},
        {4, {5, 6, 6}, {"3480069/4", "loop0", "t348007D/3", "348007D/10"}},
    };
    for (const Case& c : cases) {
        mem().u32(s113::kKind283Stage, c.from);
        clear_calls();
        std::vector<uint32_t> stages;
        int32_t next = 14;
        // The limit of eight runs ends the loop if the step never leaves 14, so a broken stage
        // fails the checks instead of hanging the test.
        while (next == 14 && stages.size() < 8) {
            next = run_step(0x801E7120);
            stages.push_back(mem().u32(s113::kKind283Stage));
        }
        EXPECT_EQ(next, 15);
        EXPECT_EQ(stages, c.stages) << c.from;
        EXPECT_EQ(requests(), c.requests) << c.from;
    }
    for (uint32_t w : {7u, 0xFFFFFFFFu}) {
        mem().u32(s113::kKind283Stage, w);
        clear_calls();
        EXPECT_EQ(run_step(0x801E7120), 14) << w;
        EXPECT_TRUE(calls().empty()) << w;
    }
}

TEST_F(Scene113Steps, TheFiveStageStepAtFiveOrMoreStaysAtOnceAndRunsItsTableFromZero) {
    answer(sv::cast_k283.transition_pending, 0);
    answer(sv::cast_k283.anim_done, 1);
    // 0x80000000 would be negative as a signed number and pass a signed "below five" test. Staying
    // put with no calls shows that the comparison is unsigned.
    for (uint32_t w : {5u, 6u, 0x80000000u}) {
        mem().u32(s113::kKind283Stage, w);
        clear_calls();
        EXPECT_EQ(run_step(0x801E7A80), 38) << w;
        EXPECT_TRUE(calls().empty()) << w;
    }
    mem().u32(s113::kKind283Stage, 0);
    clear_calls();
    std::vector<int32_t> next;
    for (int k = 0; k < 5; ++k) next.push_back(run_step(0x801E7A80));
    EXPECT_EQ(next, (std::vector<int32_t>{38, 38, 38, 38, 39}));
    EXPECT_EQ(requests(),
              (std::vector<std::string>{"348007F/10", "t3480071/3", "3480071/6", "loop0", "t348007F/3", "348007F/10"}));
    // The qualified name is needed because this class's own requests() hides the base's. The base
    // form also shows the flag argument, which the short strings leave out: just the last plain
    // request carries 0x100.
    EXPECT_EQ(SupportSceneTest::requests(sv::cast_request_anim_transition),
              (std::vector<Request>{{1, 0x03480071, 0, 0, 3.0f}, {1, 0x0348007F, 0, 0, 3.0f}}));
    EXPECT_EQ(SupportSceneTest::requests(sv::cast_request_anim),
              (std::vector<Request>{{1, 0x0348007F, 0, 0, 10.0f}, {1, 0x03480071, 0, 0, 6.0f}, {1, 0x0348007F, 0, 0x100, 10.0f}}));
}

TEST_F(Scene113Steps, TheRepeatStepRequestsItsAnimationThreeTimesEachAfterThePreviousFinished) {
    answer(sv::cast_k283.transition_pending, 0);
    // The animation is reported as unfinished from the start, so the first request below can't
    // have waited for it.
    answer(sv::cast_k283.anim_done, 0);
    EXPECT_EQ(run_step(0x801E8328), 58);
    EXPECT_EQ(mem().u32(s113::kKind283Stage), 0u);
    clear_calls();
    EXPECT_EQ(run_step(0x801E8380), 58) << "the first waits only for no pending transition";
    for (int k = 0; k < 3; ++k) EXPECT_EQ(run_step(0x801E8380), 58);
    EXPECT_EQ(requests(), (std::vector<std::string>{"3480072/6"})) << "nothing while the first plays";
    answer(sv::cast_k283.anim_done, 1);
    EXPECT_EQ(run_step(0x801E8380), 58);
    answer(sv::cast_k283.anim_done, 0);
    EXPECT_EQ(run_step(0x801E8380), 58) << "the third waits for the second to finish";
    // Three entries are two requests and the loop switch between them, not three requests. The
    // third request comes with the next run, once the animation is reported as done again.
    EXPECT_EQ(requests().size(), 3u);
    answer(sv::cast_k283.anim_done, 1);
    EXPECT_EQ(run_step(0x801E8380), 59);
    EXPECT_EQ(requests(), (std::vector<std::string>{"3480072/6", "loop0", "3480072/6", "3480072/6"}));
}

TEST_F(Scene113Steps, Kind41IsPlacedFarOffOnceItsPartExistsAndItsStepSixMakesOneRequestAFrame) {
    EXPECT_EQ(run_step(0x801E60B4), 3);
    // Until its time comes the member is kept at x = 5120, far from its place in the scene, with
    // its first animation already requested.
    EXPECT_EQ(member(0, 0x04), 5120.0f);
    EXPECT_EQ(heading(0), 0u);
    const auto first = calls_to(sv::cast_request_anim);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].a[1], 0x0348006Bu);
    EXPECT_EQ(first[0].a[3], 0x100u);
    setf(0x801EB390, -44.5f);
    setf(0x801EB394, 2.25f);
    set_clock_us(899'999);
    EXPECT_EQ(run_step(0x801E6180), 4);
    set_clock_us(900'000);
    EXPECT_EQ(run_step(0x801E6180), 5);
    // At 900,000 us the member gets its real place. Its x and height come from the two planted
    // data words, while the depth of 36.5 and the heading are fixed.
    EXPECT_EQ(member(0, 0x04), -44.5f);
    EXPECT_EQ(member(0, 0x08), 2.25f);
    EXPECT_EQ(member(0, 0x0C), 36.5f);
    EXPECT_EQ(heading(0), 0x1C00u);
    answer(sv::cast_k41.transition_pending, 0);
    answer(sv::cast_k41.anim_done, 1);
    mem().u32(s113::kKind41Stage, 0);
    clear_calls();
    std::vector<int32_t> next;
    for (int k = 0; k < 3; ++k) {
        // Counts plain requests and transitions together, since a stage may use either. The sum
        // must grow by exactly one on each of the three frames.
        const size_t before = calls_to(sv::cast_request_anim).size() + calls_to(sv::cast_request_anim_transition).size();
        next.push_back(run_step(0x801E62A0));
        EXPECT_EQ(calls_to(sv::cast_request_anim).size() + calls_to(sv::cast_request_anim_transition).size(), before + 1) << k;
    }
    EXPECT_EQ(next, (std::vector<int32_t>{6, 6, 7}));
    // Stages 0 to 2 are the valid ones. With 3 the step stays at 6 and calls nothing, as the other
    // staged steps do past their last stage.
    mem().u32(s113::kKind41Stage, 3);
    clear_calls();
    EXPECT_EQ(run_step(0x801E62A0), 6);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Scene113Steps, TheCameraStartsWithTheNearDistanceItsTimerAndBothSoundsOnItsFirstFrame) {
    set_clock_us(0);
    EXPECT_EQ(run_step(0x801E1BE0), 1);
    // At clock 0 the step's time has already come, so all of this happens in one run: the near
    // distance is set before the clock query, and the timer starts before the two sounds.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::scene_clock_passed, sv::camera_path_fovy_timer_start,
                                               sv::support_sound_play, sv::support_sound_play}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{107, 597}));
}

TEST_F(Scene113Steps, TheShakesComeOnTheFrameStep37sMoveEndsAndAt14699999) {
    // This word is the length of step 37's move in seconds. Three advances of 0.3 s reach 0.9 and
    // the camera still moves; the next 0.2 s makes 1.1, and the move ends with its shake on that
    // same frame.
    setf(0x801EB1C0, 1.0f);
    set_clock_us(1'000'000);
    run(sv::camera_path_fovy_timer_start);
    clear_calls();
    for (int k = 0; k < 3; ++k) {
        advance_us(300'000);
        EXPECT_EQ(run_step(0x801E2ABC), 37);
    }
    EXPECT_TRUE(calls_to(sv::camera_shake_push).empty()) << "none while it moves";
    advance_us(200'000);
    EXPECT_EQ(run_step(0x801E2ABC), 38);
    auto shakes = calls_to(sv::camera_shake_push);
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0].a[0], 2u);
    EXPECT_EQ(shakes[0].a[1], 1u);
    clear_calls();
    set_clock_us(14'699'998);
    EXPECT_EQ(run_step(0x801E2DC0), 42);
    set_clock_us(14'699'999);
    EXPECT_EQ(run_step(0x801E2DC0), 43);
    // The clock query appears twice because the log was not cleared between the two runs: the
    // first run asked and waited, the second asked and acted.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::scene_clock_passed, sv::camera_shake_push, sv::support_sound_play}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{601}));
}

TEST_F(Scene113Steps, Step39PlaysItsSoundAndStartsTheTimerOnlyAt12099999EvenWhenStep38PassedLongBefore) {
    set_clock_us(11'899'999);
    EXPECT_EQ(run_step(0x801E2B88), 39);
    EXPECT_TRUE(sounds().empty());
    // Step 38 passes at 11,899,999 us, well before step 39's own time. These values lie between
    // the two, so a step 39 that acted as soon as it was entered would be caught here.
    for (uint64_t us : {11'900'000ull, 12'000'000ull, 12'099'998ull}) {
        set_clock_us(us);
        EXPECT_EQ(run_step(0x801E2BC4), 39) << us;
    }
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(calls_to(sv::camera_path_fovy_timer_start).empty());
    set_clock_us(12'099'999);
    EXPECT_EQ(run_step(0x801E2BC4), 40);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{600}));
    EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), 1u);
}

TEST_F(Scene113Steps, Step38WaitsFor11899999WithoutActing) {
    set_clock_us(11'899'998);
    EXPECT_EQ(run_step(0x801E2B88), 38);
    set_clock_us(11'899'999);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2B88), 39);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed}));
}

TEST_F(Scene113Steps, AChainedPathRestartsTheTimerOnTheFrameItEndsAndAPlainOneDoesNot) {
    struct Case {
        uint32_t vram;
        int32_t at;
        uint32_t restarts;
    };
    // Steps 32 to 34 are chained: the frame that ends one restarts the timer for the path that
    // follows, and without it the next path would begin with the old elapsed time. Steps 50 and 71
    // leave the timer alone.
    for (const Case& c : {Case{0x801E2680, 32, 1}, Case{0x801E2758, 33, 1}, Case{0x801E2824, 34, 1}, Case{0x801E30A4, 50, 0}, Case{0x801E38A0, 71, 0}}) {
        set_clock_us(20'000'000);
        run(sv::camera_path_fovy_timer_start);
        // Drops the timer start made by the test itself, so that the count below holds just the
        // step's own restarts.
        clear_calls();
        advance_us(1'000'000);
        EXPECT_EQ(run_step(c.vram), c.at) << c.at;
        // The total is now 4.1 s, past the longest of these paths at 4 s, while the first 1 s was
        // short of the shortest at 2 s. One pair of times therefore fits all five cases.
        advance_us(3'100'000);
        EXPECT_EQ(run_step(c.vram), c.at + 1) << c.at;
        EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), c.restarts) << c.at;
        // The path service is asked on both frames, the one that ends the path included, so the
        // camera still gets its final position.
        EXPECT_EQ(calls_to(sv::camera_path_fovy_step).size(), 2u) << c.at;
    }
}

// The camera paths: all fourteen values each asks the path service, each data
// float planted with a value of its own.
TEST_F(Scene113Steps, EachCameraPathAsksTheServiceItsOwnPoints) {
    // Turns an address into a float that is exact and different for each word: 0x801EB0A8 becomes
    // 642. A path that reads a neighbouring word therefore fails on that value.
    const auto d = [](uint32_t a) { return static_cast<float>(a - 0x801EB000) * 0.25f + 600.0f; };
    for (uint32_t a = 0x801EB098; a <= 0x801EB324; a += 4) setf(a, d(a));
    // A row holds the step's address, its index, the path's length and the fourteen values: four
    // points of three and a closing pair. An address listed twice is one data word used for two
    // points, as in step 8, whose third and fourth points are the same. Lengths written as d(...)
    // are read from the data too.
    const std::tuple<uint32_t, int32_t, float, std::vector<float>> rows[] = {
        {0x801E1F18, 8, 4.0f, {-45.1f, 8.1f, d(0x801EB0A8), -51.0f, d(0x801EB0AC), d(0x801EB0B0), d(0x801EB098), d(0x801EB09C), d(0x801EB0A0), d(0x801EB098), d(0x801EB09C), d(0x801EB0A0), d(0x801EB0A4), d(0x801EB0A4)}},
        {0x801E2424, 23, 4.0f, {-48.3f, 6.0f, d(0x801EB0EC), d(0x801EB0F0), 16.0f, 26.0f, d(0x801EB0F4), d(0x801EB0F8), d(0x801EB0FC), d(0x801EB100), d(0x801EB104), d(0x801EB108), 46.5f, 31.5f}},
        {0x801E2680, 32, 4.0f, {-64.6f, 19.5f, d(0x801EB110), -63.0f, d(0x801EB114), d(0x801EB118), d(0x801EB11C), d(0x801EB10C), d(0x801EB120), -44.0f, d(0x801EB10C), 38.5f, 41.5f, 41.5f}},
        {0x801E2758, 33, 2.0f, {d(0x801EB124), 17.5f, d(0x801EB128), d(0x801EB124), 17.0f, d(0x801EB128), d(0x801EB12C), d(0x801EB134), d(0x801EB130), d(0x801EB12C), d(0x801EB138), d(0x801EB130), d(0x801EB13C), d(0x801EB140)}},
        {0x801E2824, 34, 2.0f, {-29.7f, -7.9f, d(0x801EB144), -29.5f, d(0x801EB148), d(0x801EB14C), d(0x801EB150), d(0x801EB154), d(0x801EB158), d(0x801EB15C), d(0x801EB160), d(0x801EB164), 31.0f, 31.0f}},
        {0x801E29D4, 36, d(0x801EB18C), {-30.7f, 6.5f, d(0x801EB190), d(0x801EB194), 10.5f, 19.5f, -49.0f, d(0x801EB198), d(0x801EB19C), d(0x801EB1A0), d(0x801EB1A4), d(0x801EB1A8), 21.0f, d(0x801EB1AC)}},
        {0x801E2ABC, 37, d(0x801EB1C0), {-47.1f, 1.6f, 56.5f, -52.5f, d(0x801EB1C4), d(0x801EB1C8), d(0x801EB1B0), d(0x801EB1B4), d(0x801EB1B8), d(0x801EB1B0), d(0x801EB1B4), d(0x801EB1B8), d(0x801EB1BC), d(0x801EB1BC)}},
        {0x801E2E68, 44, d(0x801EB214), {0.3f, 5.2f, d(0x801EB218), d(0x801EB21C), d(0x801EB220), d(0x801EB224), 9.5f, d(0x801EB210), d(0x801EB228), d(0x801EB22C), d(0x801EB210), d(0x801EB230), 41.5f, 41.5f}},
        {0x801E30A4, 50, 4.0f, {-3.0f, 2.4f, d(0x801EB254), d(0x801EB258), 4.0f, d(0x801EB25C), d(0x801EB260), d(0x801EB264), d(0x801EB268), d(0x801EB26C), 7.5f, d(0x801EB270), d(0x801EB250), d(0x801EB250)}},
        {0x801E323C, 54, 4.0f, {6.7f, 11.6f, d(0x801EB278), d(0x801EB27C), d(0x801EB280), d(0x801EB284), d(0x801EB288), d(0x801EB28C), d(0x801EB290), d(0x801EB294), d(0x801EB298), d(0x801EB29C), d(0x801EB274), d(0x801EB274)}},
        {0x801E33E0, 58, 2.0f, {13.4f, 18.1f, d(0x801EB2A8), d(0x801EB2AC), d(0x801EB2B0), d(0x801EB2B4), d(0x801EB2A0), d(0x801EB2B8), d(0x801EB2BC), d(0x801EB2A0), d(0x801EB2C0), d(0x801EB2C4), d(0x801EB2A4), d(0x801EB2A4)}},
        {0x801E34BC, 59, 2.0f, {10.7f, 18.6f, d(0x801EB2CC), d(0x801EB2D0), 19.5f, d(0x801EB2D4), d(0x801EB2D8), d(0x801EB2DC), d(0x801EB2E0), d(0x801EB2E4), d(0x801EB2E8), d(0x801EB2EC), d(0x801EB2C8), d(0x801EB2C8)}},
        {0x801E38A0, 71, 4.0f, {51.0f, 65.3f, d(0x801EB310), 64.5f, d(0x801EB314), d(0x801EB318), d(0x801EB30C), d(0x801EB30C), d(0x801EB31C), d(0x801EB320), d(0x801EB324), -420.0f, 50.5f, 50.5f}},
    };
    for (const auto& [vram, i, t1, want] : rows) {
        SCOPED_TRACE(i);
        expect_fovy_path(vram, i, t1, want);
    }
}

// Lowers the owner's part count to three, so prop 3 and the column lie past it. Their records can
// still be written and read by the test, which is how a stray write would show.
class Scene113ShortProps : public Scene113Steps {
protected:
    Scene113ShortProps() : Scene113Steps(3) {}
};

TEST_F(Scene113ShortProps, APulseAndARiseOfPartsPastTheCountSaySoAndWriteNothing) {
    // Planted values in two records past the count. The pulse and the rise must report the problem
    // and leave the 9 and the 10.0 as they are.
    mem().u8(record(3) + 0x48, 9);
    setf(record(8) + 0x08, 10.0f);
    game::steps::current_step_vram = 0x801E4CFC;  // the pulse script's rest, a caller
    const std::string pulse_said = said_by(v::func_801E4A18_128B9F8);
    EXPECT_NE(pulse_said.find("past the owner's part count"), std::string::npos) << pulse_said;
    EXPECT_EQ(grey(), 9u);
    EXPECT_EQ(mem().u32(s113::kPulse.counter), 1u) << "the counter still runs";
    game::steps::current_step_vram = 0x801E5568;
    const std::string rise_said = said_by(v::func_801E5204_128C1E4);
    EXPECT_NE(rise_said.find("past the owner's part count"), std::string::npos) << rise_said;
    EXPECT_EQ(f(record(8) + 0x08), 10.0f);
}

}  // namespace scene_113_steps_test
