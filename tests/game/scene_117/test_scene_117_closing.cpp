// Scene 117's fades and messages through file 43's rows on the kit's fakes:
// the fades at 1.0 s and 12,833,333 us wait for a running fade before the
// clock, the one at 9.1 s does not; only the first end wait clears the skip
// halfword; the messages script's start with sound 123 and a list of three
// triples set, waited for and cleared.
#include <algorithm>
#include <vector>

#include "game/scene_117/closing.h"
#include "game/scene_117/scene_117.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_117_closing_test {

namespace sv = ::game::step_services;
namespace s117 = ::game::scene_117;

// Fades, messages and wait lists share this fixture. The tests steer it through the fade-running
// byte, the skip halfword, the clock and the message window.
class Scene117Closing : public scenetest::SupportSceneTest {
protected:
    Scene117Closing() : SupportSceneTest(s117::kFile, 2, 5) {}
};

TEST_F(Scene117Closing, TheFadesBeginAtTheirTimesAndTwoOfThemWaitForARunningFadeFirst) {
    // One fade: its step, the clock time it begins at, its colour, length and mode, whether a
    // running fade holds it, and the sounds it plays.
    struct Case {
        uint32_t vram;
        int32_t at;
        uint64_t us;
        uint32_t grey, frames, mode;
        bool waits_for_fade;
        std::vector<uint32_t> sounds;
    };
    const Case fades[] = {{0x801E73E0, 0, 1'000'000, 255, 30, 2, true, {}},
                          {0x801E7548, 4, 9'100'000, 255, 15, 2, false, {}},
                          {0x801E762C, 10, 12'833'333, 0, 30, 1, true, {10}}};
    for (const Case& c : fades) {
        SCOPED_TRACE(c.at);
        mem().u8(sv::kFadeRunningByte, 1);
        // A fade is running and the clock is one microsecond short, so no row may begin its fade
        // here, whichever condition it asks first.
        set_clock_us(c.us - 1);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.at);
        EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
        if (c.waits_for_fade) {
            EXPECT_TRUE(calls().empty()) << "the clock not asked while a fade runs";
        }
        // A second past the time with the fade still running tells the two kinds apart: step 4
        // goes on to 5, while steps 0 and 10 still hold.
        set_clock_us(c.us + 1'000'000);
        // A value other than zero, so that the clear in the call that begins the fade can be seen.
        mem().u16(sv::kSkipHalfword, 3);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.waits_for_fade ? c.at : c.at + 1) << "a running fade";
        mem().u8(sv::kFadeRunningByte, 0);
        if (c.waits_for_fade) {
            // Back to the exact time, which must already count as reached.
            set_clock_us(c.us);
            // Cleared inside the branch only: step 4 began its fade in the call above, and the
            // checks below still need that call in the log.
            clear_calls();
            EXPECT_EQ(run_step(c.vram), c.at + 1);
        }
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
        const auto begun = calls_to(sv::support_fade_begin);
        ASSERT_EQ(begun.size(), 1u);
        // One grey value serves for red, green and blue; the arguments after the four registers
        // are read from the stack.
        EXPECT_EQ(begun[0].a[1], c.grey);
        EXPECT_EQ(begun[0].a[2], c.grey);
        EXPECT_EQ(begun[0].a[3], c.grey);
        EXPECT_EQ(begun[0].stack[0], c.frames);
        EXPECT_EQ(begun[0].stack[1], 0u);
        EXPECT_EQ(begun[0].stack[2], c.mode);
        EXPECT_EQ(sounds(), c.sounds);
    }
}

// Steps 1, 3 and 11 all wait for the fade byte to drop to 0, but only step 1 touches the halfword
// when it does.
TEST_F(Scene117Closing, OnlyTheFirstEndOfAFadeClearsTheSkipHalfword) {
    struct Wait {
        uint32_t vram;
        int32_t at;
        uint16_t skip_after;
    };
    for (const Wait& w : {Wait{0x801E7468, 1, 0}, Wait{0x801E7520, 3, 5}, Wait{0x801E76BC, 11, 5}}) {
        mem().u8(sv::kFadeRunningByte, 1).u16(sv::kSkipHalfword, 5);
        EXPECT_EQ(run_step(w.vram), w.at);
        // Nothing is cleared while the fade still runs, not even by step 1.
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 5u);
        mem().u8(sv::kFadeRunningByte, 0);
        EXPECT_EQ(run_step(w.vram), w.at + 1);
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), w.skip_after) << w.at;
    }
    // Step 12 is the script's last and returns its own number.
    EXPECT_EQ(run_step(0x801E76E4), 12);
}

TEST_F(Scene117Closing, StepEightStartsItsMessageThenPlaysSound123AndWaitsForIt) {
    clear_calls();
    EXPECT_EQ(run_step(0x801E78C0), 9);
    const auto started = calls_to(sv::message_sequence_start);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].a[1], 0x801E8EC0u);
    const auto order = called();
    const auto at = [&](uint32_t v) { return std::find(order.begin(), order.end(), v) - order.begin(); };
    // The message must have been started before the sound is played.
    EXPECT_LT(at(sv::message_sequence_start), at(sv::support_sound_play));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{123}));
    EXPECT_EQ(run_step(0x801E78FC), 9);
    EXPECT_TRUE(message_shown());
    EXPECT_EQ(run_step(0x801E78FC), 9) << "held while the window is open";
    close_message();
    // The first call after the window closes still returns 9; the one after that moves on.
    EXPECT_EQ(run_step(0x801E78FC), 9);
    EXPECT_EQ(run_step(0x801E78FC), 10);
}

TEST_F(Scene117Closing, AListOfThreeIsSetWaitedForAndCleared) {
    // Three triples of script slot, a zero and the step that slot must reach.
    mem().words(0x801E99D0, {4, 0, 15, 1, 0, 15, 7, 0, 15});
    EXPECT_EQ(run_step(0x801E79EC), 14);
    EXPECT_EQ(run_step(0x801E7A14), 15);
    EXPECT_EQ(wait_count(), 3u);
    const auto set = calls_to(sv::step_wait_set);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].a[0], 3u);
    EXPECT_NE(set[0].a[1], 0x801E99D0u) << "a copy on the step's stack";
    // 12's wait on the list of step 11 (two triples): held until every script stands there.
    mem().words(0x801E99B8, {4, 0, 12, 7, 0, 12});
    EXPECT_EQ(run_step(0x801E792C), 11);
    EXPECT_EQ(run_step(0x801E7954), 12);
    EXPECT_EQ(wait_count(), 2u);
    // Slot 7 has arrived but slot 4 stands at 3, and one script short is enough to hold the wait.
    set_slot_step(4, 0, 3);
    set_slot_step(7, 0, 12);
    EXPECT_EQ(run_step(0x801E79BC), 12);
    set_slot_step(4, 0, 12);
    EXPECT_EQ(run_step(0x801E79BC), 13);
    // Step 13 empties the list before step 14 sets the next one, so the count falls from 2 to 0.
    EXPECT_EQ(run_step(0x801E79EC), 14);
    EXPECT_EQ(wait_count(), 0u);
}

}  // namespace scene_117_closing_test
