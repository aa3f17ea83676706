// Scene 122's message script through code file 48's rows on the kit's fakes:
// the two messages started with no wait and waited for, the three step wait
// lists published from copies of their triples and cleared (the second kept
// through the second message), the last message opened at once, and the loop
// of steps 16 and 17 on the message value halfword.
#include "game/scene_122/messages.h"
#include "tests/game/scene_122/scene_122_steps.h"

namespace scene_122_test {

class Scene122Messages : public Scene122Steps {
protected:
    static uint32_t t(int i) { return at<&s122::message_script>(i); }
};

TEST_F(Scene122Messages, EachMessageStartsAtOnceAndIsWaitedFor) {
    for (const auto& [start, record] : {std::pair<int, uint32_t>{1, 0x801E9820}, {8, 0x801E990C}}) {
        clear_calls();
        EXPECT_EQ(run_step(t(start)), start + 1);
        const auto m = calls_to(sv::message_sequence_start);
        ASSERT_EQ(m.size(), 1u) << start;
        EXPECT_EQ(m[0].a[1], record);
        EXPECT_EQ(m[0].f12, 0.0f);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(run_step(t(start + 1)), start + 1) << "the message open";
        EXPECT_TRUE(message_shown());
        close_message();
        EXPECT_EQ(run_step(t(start + 1)), start + 1);
        EXPECT_EQ(run_step(t(start + 1)), start + 2) << "the sequence over";
    }
}

// Steps 3, 6 and 11 publish 1, 2 and 2 triples from copies; 4, 7 and 12 wait
// on the list; 5, 10 and 13 clear it (nothing between 6 and 10 does).
TEST_F(Scene122Messages, TheListsArePublishedFromCopiesWaitedOnAndCleared) {
    struct Case {
        int set;
        uint32_t count, triples;
    };
    for (const Case& c : {Case{3, 1, 0x801EA144}, Case{6, 2, 0x801EA150}, Case{11, 2, 0x801EA168}}) {
        mem().words(c.triples, {4, 0, 7, 1, 0, 9});
        clear_calls();
        EXPECT_EQ(run_step(t(c.set)), c.set + 1);
        const auto set = calls_to(sv::step_wait_set);
        ASSERT_EQ(set.size(), 1u) << c.set;
        EXPECT_EQ(set[0].a[0], c.count) << c.set;
        EXPECT_NE(set[0].a[1], c.triples) << "a copy on the step's stack";
        set_slot_step(4, 0, 6);
        set_slot_step(1, 0, 9);
        EXPECT_EQ(run_step(t(c.set + 1)), c.set + 1) << c.set;
        set_slot_step(4, 0, 7);
        set_slot_step(1, 0, 11);
        EXPECT_EQ(run_step(t(c.set + 1)), c.count == 1 ? c.set + 2 : c.set + 1) << "the second triple listed: " << c.set;
        set_slot_step(1, 0, 9);
        EXPECT_EQ(run_step(t(c.set + 1)), c.set + 2) << c.set;
    }
    std::vector<int> clears;
    for (int i = 0; i <= 14; ++i) {
        clear_calls();
        run_step(t(i));
        if (!calls_to(sv::step_wait_clear).empty()) clears.push_back(i);
    }
    EXPECT_EQ(clears, (std::vector<int>{5, 10, 13}));
}

TEST_F(Scene122Messages, TheLastMessageOpensAndStepsSixteenAndSeventeenLoopOnTheHalfwords) {
    clear_calls();
    EXPECT_EQ(run_step(t(14)), 15);
    EXPECT_EQ(run_step(t(15)), 16);
    EXPECT_EQ(args_of(sv::support_message_open, 1), (std::vector<V>{{0x801E9974}}));
    EXPECT_EQ(run_step(t(16)), 17);
    EXPECT_EQ(args_of(sv::support_state_halfword_set, 1), (std::vector<V>{{1}}));
    answer(sv::state_halfwords_equal, 0);
    EXPECT_EQ(run_step(t(17)), 17) << "the halfwords differ";
    answer(sv::state_halfwords_equal, 1);
    EXPECT_EQ(run_step(t(17)), 16) << "equal: back to 16";
}

}  // namespace scene_122_test
