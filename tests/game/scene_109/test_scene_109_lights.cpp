// Scene 109's light programme through file 35's row on the kit's fakes: rig 0's
// one white light, the five coloured lights, light 0's sweep through its 25
// values, light 2 dark or blinking on every 12th call.
#include <array>
#include <vector>

#include "game/code_files.h"
#include "game/scene_109/scene_109.h"
#include "game/scene_steps/step_services.h"
#include "game/vram/scene_109.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_109_lights_test {

namespace sv = ::game::step_services;
namespace s109 = ::game::scene_109;

using Call = std::array<int32_t, 5>;  // service, a0..a3 (signed)
// Tags in element 0 of a Call. They are the test's own numbers, so an expected list reads by
// service and not by address.
constexpr int32_t kCount = 1, kColour = 2, kDirection = 3, kAmbient = 4;
// The module's light rig word (nonzero: five coloured lights).
constexpr uint32_t kLightRig = 0x801E8414;

// Each test sets the programme's six words, runs it once or more with update(), then checks both
// the services called and the words left behind. The words are the only state carried from one
// update() to the next.
class Scene109Lights : public scenetest::SceneTest {
protected:
    Scene109Lights() {
        for (const auto part : game::code_file_rows(s109::kFile)) map(part);
    }
    // Writes all six words together, so a test starts from a known state even when it sets them a
    // second time.
    void set(uint32_t rig, uint32_t sweep_on, uint32_t sweep, uint32_t blink_on, uint32_t phase, uint32_t count) {
        mem().u32(kLightRig, rig).u32(s109::kSweepOn, sweep_on).u32(s109::kSweepValue, sweep);
        mem().u32(s109::kBlinkOn, blink_on).u32(s109::kBlinkPhase, phase).u32(s109::kBlinkCount, count);
    }
    // One call of the programme: the light services it called, in order.
    std::vector<Call> update() {
        // Dropped first, so the list holds this run's calls alone.
        clear_calls();
        run(game::scene_109::vram::scene109_light_update);
        std::vector<Call> out;
        for (const auto& c : calls()) {
            // The arguments are compared as signed numbers, since directions go below zero, as in
            // rig 0's -100.
            const auto s = [&](int n) { return static_cast<int32_t>(c.a[n]); };
            // Arguments the service does not use are written as 0, so the expected lists need not
            // match whatever was recorded there. Calls to services other than these four are left
            // out.
            if (c.vram == sv::scene_light_count_set) out.push_back({kCount, s(0), 0, 0, 0});
            if (c.vram == sv::scene_light_colour_set) out.push_back({kColour, s(0), s(1), s(2), s(3)});
            if (c.vram == sv::scene_light_direction_set) out.push_back({kDirection, s(0), s(1), s(2), s(3)});
            if (c.vram == sv::scene_ambient_set) out.push_back({kAmbient, s(0), s(1), s(2), 0});
        }
        return out;
    }
    // Light 0's direction x and light 2's colour of one call of the five-light rig.
    static int32_t sweep_x(const std::vector<Call>& c) { return c.at(2)[2]; }
};

// The sweep and the blink are both switched on here, to show that rig 0 passes over them: neither
// 40 nor the count of 3 moves.
TEST_F(Scene109Lights, RigZeroSetsOneWhiteLightAndWhiteAmbient) {
    set(0, 1, 40, 1, 1, 3);
    EXPECT_EQ(update(), (std::vector<Call>{{kCount, 1, 0, 0, 0},
                                           {kColour, 0, 255, 255, 255},
                                           {kDirection, 0, 0, 0, -100},
                                           {kAmbient, 255, 255, 255, 0}}));
    EXPECT_EQ(mem().u32(s109::kSweepValue), 40u) << "the sweep and the blink stand still";
    EXPECT_EQ(mem().u32(s109::kBlinkCount), 3u);
}

// With the sweep off, light 0's x is a fixed 113, one past the sweep's top of 112, and the stored
// 40 is not used. With the blink off, light 2 is black although the phase is 1, and gets no
// direction, so the list has 11 calls where a blinking rig has 12.
TEST_F(Scene109Lights, TheFiveLightRigInOrderWithTheSweepAndBlinkOff) {
    set(1, 0, 40, 0, 1, 3);
    EXPECT_EQ(update(), (std::vector<Call>{{kCount, 5, 0, 0, 0},
                                           {kColour, 0, 255, 255, 0},
                                           {kDirection, 0, 113, 0, 0},
                                           {kColour, 1, 37, 24, 222},
                                           {kDirection, 1, 6, 125, 0},
                                           {kColour, 2, 0, 0, 0},
                                           {kColour, 3, 255, 178, 77},
                                           {kDirection, 3, 92, 2, 61},
                                           {kColour, 4, 26, 204, 255},
                                           {kDirection, 4, -55, 4, -20},
                                           {kAmbient, 71, 41, 25, 0}}));
    EXPECT_EQ(mem().u32(s109::kSweepValue), 40u);
    EXPECT_EQ(mem().u32(s109::kBlinkCount), 3u);
}

// The light gets the stored value first and the word steps by 4 afterwards. From 16 to 112 that is
// (112 - 16) / 4 + 1 = 25 values; call 26 gives 16 again, call 27 gives 20 and leaves 24 stored.
TEST_F(Scene109Lights, TheSweepRunsThrough25ValuesThenStartsAgainAt16) {
    set(1, 1, 16, 0, 0, 0);
    std::vector<int32_t> seen;
    for (int n = 0; n < 27; ++n) seen.push_back(sweep_x(update()));
    std::vector<int32_t> want;
    for (int32_t x = 16; x <= 112; x += 4) want.push_back(x);
    want.push_back(16);
    want.push_back(20);
    EXPECT_EQ(seen, want);
    EXPECT_EQ(mem().u32(s109::kSweepValue), 24u);
}

TEST_F(Scene109Lights, TheSweepReadsTheWordsLowByteSigned) {
    struct Case {
        uint32_t word;
        int32_t x;
        uint32_t after;
    };
    // The first word is 384: its low byte 0x80 gives x = -128, but the whole word is past 112, so
    // it restarts at 16. The last is -144: its low byte 0x70 gives 112, yet as a signed word it is
    // below the limit and just gains 4. A limit tested on the byte, or on an unsigned word, would
    // fail one of these.
    for (const Case c : {Case{0x00000180, -128, 16}, Case{0x000000FF, -1, 16}, Case{0xFFFFFF70, 112, 0xFFFFFF74}}) {
        set(1, 1, c.word, 0, 0, 0);
        EXPECT_EQ(sweep_x(update()), c.x) << std::hex << c.word;
        EXPECT_EQ(mem().u32(s109::kSweepValue), c.after) << std::hex << c.word << ": compared as a word, signed";
    }
}

// The count is tested before it is raised: calls 1 to 11 take it from 0 to 11, and call 12 finds
// it above 10, flips the phase and clears it. Call 36 is the third flip, hence phase 1 and count 0
// at the end.
TEST_F(Scene109Lights, LightTwoFlipsOnEvery12thCallFromAFreshCount) {
    set(1, 0, 16, 1, 0, 0);
    std::vector<int> lit;
    for (int n = 1; n <= 36; ++n) {
        const auto c = update();
        // Stops the test before c[5] and c[6] are read from a shorter list.
        ASSERT_EQ(c.size(), 12u);
        // While the blink is on, light 2's direction is sent in the dark calls as well as the lit
        // ones.
        EXPECT_EQ(c[6], (Call{kDirection, 2, -121, 6, 1}));
        if (c[5] == Call{kColour, 2, 2, 248, 249}) lit.push_back(n);
        else EXPECT_EQ(c[5], (Call{kColour, 2, 0, 0, 0})) << n;
    }
    std::vector<int> want;
    for (int n = 12; n <= 23; ++n) want.push_back(n);
    want.push_back(36);
    EXPECT_EQ(lit, want) << "lit from the 12th call, dark from the 24th, lit again on the 36th";
    EXPECT_EQ(mem().u32(s109::kBlinkCount), 0u);
    EXPECT_EQ(mem().u32(s109::kBlinkPhase), 1u);
}

// The test is "above 10", not "equal to 11", so a count of 500 flips on the next call and does not
// run on.
TEST_F(Scene109Lights, AStaleBlinkCountFlipsAtOnce) {
    set(1, 0, 16, 1, 0, 500);
    EXPECT_EQ(update()[5], (Call{kColour, 2, 2, 248, 249}));
    EXPECT_EQ(mem().u32(s109::kBlinkCount), 0u);
    set(1, 0, 16, 1, 1, 10);
    EXPECT_EQ(update()[5], (Call{kColour, 2, 2, 248, 249})) << "10 is not above 10";
    EXPECT_EQ(mem().u32(s109::kBlinkCount), 11u);
}

}  // namespace scene_109_lights_test

namespace scene_109_lights_script_test {

namespace sv = ::game::step_services;
namespace s109 = ::game::scene_109;
using scene_109_lights_test::kLightRig;

// The lights script's steps: relit on every frame a step stays, not on the
// frame it moves on; the rig switched by the camera script's step.
class Scene109LightsScript : public scenetest::SceneTest {
protected:
    Scene109LightsScript() {
        for (const auto part : game::code_file_rows(s109::kFile)) map(part);
    }
    // Runs a step once: its answer, and whether the lights were set.
    std::pair<int32_t, bool> frame(uint32_t vram) {
        // Cleared before the step, so the second half of the answer speaks for this frame only.
        // The calls stay readable after frame() returns.
        clear_calls();
        const int32_t next = run_step(vram);
        // Both rigs begin by setting the light count, so that one service is enough to tell that
        // the programme ran.
        return {next, !calls_to(sv::scene_light_count_set).empty()};
    }
};

TEST_F(Scene109LightsScript, StepOneResetsTheSixWordsAndStepTwoStartsTheSweepAt28Point1Seconds) {
    // 99 is neither 0, 1 nor 16, so a word the step failed to write would show.
    for (const uint32_t w : {kLightRig, s109::kSweepOn, s109::kSweepValue, s109::kBlinkOn, s109::kBlinkPhase, s109::kBlinkCount})
        mem().u32(w, 99);
    EXPECT_EQ(frame(0x801E398C), (std::pair<int32_t, bool>{2, false}));
    EXPECT_EQ(mem().u32(kLightRig), 1u);
    EXPECT_EQ(mem().u32(s109::kSweepValue), 16u);
    for (const uint32_t w : {s109::kSweepOn, s109::kBlinkOn, s109::kBlinkPhase, s109::kBlinkCount}) EXPECT_EQ(mem().u32(w), 0u);
    set_clock_us(28'099'997);
    EXPECT_EQ(frame(0x801E39D4), (std::pair<int32_t, bool>{2, true}));
    set_clock_us(28'099'998);
    EXPECT_EQ(frame(0x801E39D4), (std::pair<int32_t, bool>{3, false})) << "no relight on the frame it passes";
    EXPECT_EQ(mem().u32(s109::kSweepOn), 1u);
}

// Two separate conditions meet in this step: the clock turns the blink on, while the camera script
// reaching step 19 moves it on.
TEST_F(Scene109LightsScript, StepThreeSetsTheBlinkAt33Point6SecondsWhetherOrNotItMovesOn) {
    mem().u32(kLightRig, 1).u32(s109::kBlinkOn, 0);
    set_slot_step(0, 0, 18);
    set_clock_us(33'599'997);
    EXPECT_EQ(frame(0x801E3A28), (std::pair<int32_t, bool>{3, true}));
    EXPECT_EQ(mem().u32(s109::kBlinkOn), 0u);
    set_clock_us(33'599'998);
    EXPECT_EQ(frame(0x801E3A28), (std::pair<int32_t, bool>{3, true}));
    EXPECT_EQ(mem().u32(s109::kBlinkOn), 1u);
    // Cleared by hand with the clock left past the time, to show that the passing frame writes the
    // word again.
    mem().u32(s109::kBlinkOn, 0);
    set_slot_step(0, 0, 19);
    EXPECT_EQ(frame(0x801E3A28), (std::pair<int32_t, bool>{4, false}));
    EXPECT_EQ(mem().u32(s109::kBlinkOn), 1u) << "set on the frame it moves on too";
    EXPECT_EQ(mem().u32(kLightRig), 0u);
}

TEST_F(Scene109LightsScript, TheRigFollowsTheCameraScriptsSteps) {
    struct Case {
        uint32_t vram;
        int32_t at, next;
        int32_t rig;  // after the passing frame (-1: untouched)
    };
    for (const Case c : {Case{0x801E3A98, 22, 5, 1}, Case{0x801E3AEC, 23, 6, 0}, Case{0x801E3B3C, 25, 7, 1},
                         Case{0x801E3B90, 26, 8, 0}, Case{0x801E3BE0, 29, 9, -1}}) {
        // 7 is a value none of these steps writes, so it tells "untouched" from a rig set to 0 or
        // 1.
        mem().u32(kLightRig, 7);
        set_slot_step(0, 0, c.at - 1);
        // One camera step short, the lights step answers its own number, next - 1, and relights.
        EXPECT_EQ(frame(c.vram), (std::pair<int32_t, bool>{c.next - 1, true})) << std::hex << c.vram;
        EXPECT_EQ(mem().u32(kLightRig), 7u);
        set_slot_step(0, 0, c.at);
        EXPECT_EQ(frame(c.vram), (std::pair<int32_t, bool>{c.next, false})) << std::hex << c.vram;
        EXPECT_EQ(mem().u32(kLightRig), c.rig < 0 ? 7u : static_cast<uint32_t>(c.rig)) << std::hex << c.vram;
    }
    // Starting from rig 0 proves the order: had the relight come before the write, the count would
    // be 1, not 5.
    mem().u32(kLightRig, 0);
    EXPECT_EQ(frame(0x801E3C2C), (std::pair<int32_t, bool>{9, true}));
    EXPECT_EQ(mem().u32(kLightRig), 1u);
    EXPECT_EQ(calls_to(sv::scene_light_count_set)[0].a[0], 5u) << "the rig set before the relight";
    // Steps 9 and 10 both answer their own number, but only step 9 goes on relighting while it
    // rests.
    EXPECT_EQ(frame(0x801E3C60), (std::pair<int32_t, bool>{10, false}));
}

}  // namespace scene_109_lights_script_test
