// Scene 115's fade and messages scripts through file 41's rows: the white fade
// at 1 s and the black one at 22 s, neither while a fade runs, only the first
// wait clearing the skip halfword; the messages started and waited for, the
// third with sound 8 on the same frame; the wait lists published from the
// module's triples, waited on and cleared.
#include <vector>

#include "game/scene_115/scene_115.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_115_closing_test {

namespace sv = ::game::step_services;
namespace s115 = ::game::scene_115;

// Checks the fade and message scripts one step at a time, using the returned step number to tell
// waiting from going on. Fades depend on a running byte and the clock, messages on the state of
// the message sequence, and wait lists on the steps that other scripts have reached. A list goes
// through three separate steps: one publishes it, one waits on it and one empties it. The
// published list and the script positions outlive a single run, so the tests reset or republish
// them before relying on them.
class Scene115Closing : public scenetest::SupportSceneTest {
protected:
    Scene115Closing() : SupportSceneTest(s115::kFile, 2, 15) {}
};

TEST_F(Scene115Closing, TheWhiteAndBlackFadesWaitForARunningFadeAndOnlyTheFirstWaitClearsTheSkip) {
    // One fade start: the step's address and number, the clock value at which it begins, the grey
    // level used for all three colour arguments, and the last stack argument.
    struct Case {
        uint32_t vram;
        int32_t at;
        uint64_t us;
        uint32_t grey, mode;
    };
    for (const Case& c : {Case{0x801E71C0, 0, 1'000'000, 255, 2}, Case{0x801E72B8, 6, 22'000'000, 0, 1}}) {
        SCOPED_TRACE(c.at);
        clear_calls();
        mem().u8(sv::kFadeRunningByte, 1);
        // A full second past the start time, so only the running byte can hold the step back. The
        // empty record shows that the step does not even ask the clock.
        set_clock_us(c.us + 1'000'000);
        EXPECT_EQ(run_step(c.vram), c.at) << "nothing while a fade runs";
        EXPECT_TRUE(calls().empty());
        mem().u8(sv::kFadeRunningByte, 0);
        set_clock_us(c.us - 1);
        EXPECT_EQ(run_step(c.vram), c.at);
        // Looks only for the fade call, because the clock query may be in the record by now.
        EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
        set_clock_us(c.us);
        // Non-zero beforehand, so the 0 expected below proves that starting either fade clears it.
        mem().u16(sv::kSkipHalfword, 3);
        EXPECT_EQ(run_step(c.vram), c.at + 1);
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
        const auto begun = calls_to(sv::support_fade_begin);
        ASSERT_EQ(begun.size(), 1u);
        EXPECT_EQ(begun[0].a[1], c.grey);
        EXPECT_EQ(begun[0].a[2], c.grey);
        EXPECT_EQ(begun[0].a[3], c.grey);
        EXPECT_EQ(begun[0].stack[0], 30u);
        EXPECT_EQ(begun[0].stack[1], 0u);
        EXPECT_EQ(begun[0].stack[2], c.mode);
    }
    struct Wait {
        uint32_t vram;
        int32_t at;
        uint16_t skip_after;
    };
    // Both waits begin with the halfword at 5 and leave it alone while the fade runs. When the
    // fade ends, step 1 leaves 0 and step 7 leaves 5.
    for (const Wait& w : {Wait{0x801E7248, 1, 0}, Wait{0x801E7340, 7, 5}}) {
        mem().u8(sv::kFadeRunningByte, 1).u16(sv::kSkipHalfword, 5);
        EXPECT_EQ(run_step(w.vram), w.at);
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 5u);
        mem().u8(sv::kFadeRunningByte, 0);
        EXPECT_EQ(run_step(w.vram), w.at + 1);
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), w.skip_after) << w.at;
    }
    EXPECT_EQ(run_step(0x801E7298), 5);
    EXPECT_EQ(run_step(0x801E72A8), 6);
    EXPECT_EQ(run_step(0x801E7368), 8);
}

TEST_F(Scene115Closing, TheMessagesStartWithNoDelayAndTheThirdWithSoundEight) {
    // A start step and the wait that follows it. The wait is step at + 1, so for at 1 the start
    // returns 2, the wait returns 2 while it holds and 3 when it lets go.
    struct Case {
        uint32_t start, wait;
        int32_t at;
        uint32_t text;
        std::vector<uint32_t> sounds;
    };
    // The last row has wait 0 because its wait, step 33, is run by itself after the loop.
    for (const Case& c : {Case{0x801E7388, 0x801E73BC, 1, 0x801E7C70, {}}, Case{0x801E7544, 0x801E7578, 8, 0x801E7CE8, {}},
                          Case{0x801E7728, 0x801E775C, 16, 0x801E7E10, {}}, Case{0x801E790C, 0x801E7948, 24, 0x801E7E70, {8}},
                          Case{0x801E7AF8, 0, 32, 0x801E7F04, {}}}) {
        SCOPED_TRACE(c.at);
        clear_calls();
        EXPECT_EQ(run_step(c.start), c.at + 1);
        const auto started = calls_to(sv::message_sequence_start);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].a[1], c.text);
        EXPECT_EQ(started[0].f12, 0.0f);
        // Compares the whole list of sounds, so the rows with an empty list also prove that no
        // sound is played.
        EXPECT_EQ(sounds(), c.sounds);
        if (c.wait == 0) continue;
        EXPECT_EQ(run_step(c.wait), c.at + 1);
        EXPECT_TRUE(message_shown());
        EXPECT_EQ(run_step(c.wait), c.at + 1) << "stays while shown";
        close_message();
        // Closing the message is not enough by itself: the first run afterwards still stays, and
        // only the second goes on.
        EXPECT_EQ(run_step(c.wait), c.at + 1);
        EXPECT_EQ(run_step(c.wait), c.at + 2) << "on once the sequence reports its end";
    }
    // Step 33 waits for a message started before it (step 32's) the same way.
    EXPECT_EQ(run_step(0x801E7B2C), 33);
    EXPECT_TRUE(message_shown());
    close_message();
    EXPECT_EQ(run_step(0x801E7B2C), 33);
    EXPECT_EQ(run_step(0x801E7B2C), 34);
}

TEST_F(Scene115Closing, EachListIsPublishedFromItsTriplesWaitedOnAndCleared) {
    // wait is 0 for the lists set at steps 3, 14 and 30; their waits, steps 4, 15 and 31, are run
    // together near the end of the test.
    struct Case {
        uint32_t set;
        int32_t at;
        uint32_t triples, wait;
        int32_t wait_at;
    };
    for (const Case& c : {Case{0x801E73EC, 3, 0x801E8314, 0, 0}, Case{0x801E74AC, 6, 0x801E832C, 0x801E7514, 7},
                          Case{0x801E75D0, 11, 0x801E8344, 0x801E7638, 12}, Case{0x801E7690, 14, 0x801E835C, 0, 0},
                          Case{0x801E77B4, 19, 0x801E8374, 0x801E781C, 20}, Case{0x801E7874, 22, 0x801E838C, 0x801E78DC, 23},
                          Case{0x801E79A0, 27, 0x801E83A4, 0x801E7A08, 28}, Case{0x801E7A60, 30, 0x801E83BC, 0, 0},
                          Case{0x801E7B84, 35, 0x801E83D4, 0x801E7BEC, 36}}) {
        SCOPED_TRACE(c.at);
        // Two triples of three words: script 4, 0 at step 7 and script 1, 0 at step 7. Writing the
        // same words at each address lets one set of script positions serve all the lists, and
        // shows that the step reads the module's memory.
        mem().words(c.triples, {4, 0, 7, 1, 0, 7});
        clear_calls();
        EXPECT_EQ(run_step(c.set), c.at + 1);
        EXPECT_EQ(wait_count(), 2u);
        const auto set = calls_to(sv::step_wait_set);
        ASSERT_EQ(set.size(), 1u);
        EXPECT_EQ(set[0].a[0], 2u);
        EXPECT_NE(set[0].a[1], c.triples) << "a copy on the step's stack";
        // Puts both scripts back to 0, since the previous case leaves them at 7 and 8, which would
        // satisfy this list at once.
        set_slot_step(4, 0, 0);
        set_slot_step(1, 0, 0);
        if (c.wait != 0) {
            // Both listed scripts at their step or one past it; one short, or two past, keeps waiting.
            set_slot_step(4, 0, 7);
            // The listed step is 7, so 6 is one short, 9 is two past and 8 is the latest that
            // still counts. Script 4 stays at 7 throughout, leaving script 1 to decide.
            set_slot_step(1, 0, 6);
            EXPECT_EQ(run_step(c.wait), c.wait_at);
            set_slot_step(1, 0, 9);
            EXPECT_EQ(run_step(c.wait), c.wait_at);
            set_slot_step(1, 0, 8);
            EXPECT_EQ(run_step(c.wait), c.wait_at + 1);
        }
        // The clear at step 10 empties whichever list is published, so it serves here for all the
        // cases and leaves nothing for the next one.
        EXPECT_EQ(run_step(0x801E75A8), 11);
        EXPECT_EQ(wait_count(), 0u);
    }
    // Every clear empties the list and moves on; every listed wait moves on once the scripts are there.
    for (const auto& [vram, next] : {std::pair{0x801E7484u, 6}, {0x801E7668u, 14}, {0x801E778Cu, 19}, {0x801E784Cu, 22}, {0x801E7978u, 27},
                                     {0x801E7A38u, 30}, {0x801E7B5Cu, 35}, {0x801E7C1Cu, 38}}) {
        // Publishes a fresh list on each pass; without it the count would already be 0 and the
        // check after the clear would prove nothing.
        mem().words(0x801E8344, {4, 0, 7, 1, 0, 7});
        run_step(0x801E75D0);
        EXPECT_EQ(run_step(vram), next);
        EXPECT_EQ(wait_count(), 0u) << next;
    }
    mem().words(0x801E8344, {4, 0, 7, 1, 0, 7});
    run_step(0x801E75D0);
    set_slot_step(4, 0, 8);
    set_slot_step(1, 0, 7);
    // All three waits pass on one published list, so a wait that goes on does not empty it.
    // Scripts at 8 and 7 cover one step past and exactly there.
    for (const auto& [vram, next] : {std::pair{0x801E7454u, 5}, {0x801E76F8u, 16}, {0x801E7AC8u, 32}}) EXPECT_EQ(run_step(vram), next);
    // A done step reached with the list empty stays.
    run_step(0x801E75A8);
    // The scripts still stand at 8 and 7, which satisfied the list a moment ago, so it is the
    // empty list that holds the step.
    EXPECT_EQ(run_step(0x801E7638), 12);
    EXPECT_EQ(run_step(0x801E7278), 3);
    EXPECT_EQ(run_step(0x801E7288), 4);
    EXPECT_EQ(run_step(0x801E7378), 1);
    EXPECT_EQ(run_step(0x801E7C44), 39);
    EXPECT_EQ(run_step(0x801E7C54), 39);
}

}  // namespace scene_115_closing_test
