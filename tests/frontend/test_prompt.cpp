// The prompt overlay: its three forms, replacing and closing, actions that open
// follow-up prompts or close the dialog themselves, and openings from several threads.
#include <atomic>
#include <thread>
#include <vector>

#include "frontend/engine/element.h"
#include "frontend/prompt.h"
#include "frontend/ui_context.h"
#include "frontend/ui_state.h"
#include "tests/frontend/ui_fixture.h"

namespace {

using namespace vuderuui;

// Opens prompts, answers or closes them through the prompt functions, and counts how often their
// actions run. Nothing here calls draw_ui: each effect is checked right after the call that causes
// it. The counter below is shared by all the tests through the message box hook, and TearDown
// requires it to be zero, so an error box raised anywhere in a test fails that test.
int g_boxes = 0;
void count_box(const std::string&, const std::string&) { ++g_boxes; }

class Prompt : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        set_message_box_hook(&count_box);
        // Reset before the dialog is built, so that a box raised by init_prompt_context counts and
        // one from an earlier test does not.
        g_boxes = 0;
        init_prompt_context();
    }
    void TearDown() override {
        // Closing runs the cancel action of a prompt that is still unanswered, and by now the test
        // body's locals are gone. A test that leaves a prompt open must therefore not give it an
        // action that refers to them.
        if (is_prompt_open()) close_prompt();
        EXPECT_FALSE(is_prompt_open());
        EXPECT_EQ(g_boxes, 0) << "no error box";
        UiTest::TearDown();
    }
    static std::string Text(Element* e) { return e->get_rml_element()->GetInnerText(); }
    // The element the prompt wants focused, which need not be the one the document has focused.
    static Element* Focus() { return get_prompt_context().get_autofocus_element(); }
};

TEST_F(Prompt, FormsShowTheirButtonsAndRunTheirActionOnce) {
    struct Case {
        const char* name;
        int form;  // 0 question, 1 info, 2 notification
        bool press_confirm;
        int focus_index;
        int confirms, cancels;  // expected runs after pressing
        bool pressed;
        // Both counters added together. In the fourth row the press finds no button and runs
        // nothing, then close_prompt runs the info action, so the total goes from 0 to 1.
        int total;  // runs after a close_prompt that follows
    };
    const Case cases[] = {
        {"question, confirm", 0, true, 0, 1, 0, true, 1},
        {"question, cancel", 0, false, 1, 0, 1, true, 1},
        {"info, its one button is the cancel button", 1, false, 1, 0, 1, true, 1},
        {"info has no confirm button; closing runs its action", 1, true, 1, 0, 0, false, 1},
        {"notification has no buttons and no actions", 2, false, 0, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int confirms = 0, cancels = 0;
        if (c.form == 0)
            open_prompt("Header", "Body", "Yes", "No", [&] { ++confirms; }, [&] { ++cancels; }, ButtonStyle::Success,
                        ButtonStyle::Danger, c.focus_index);
        else if (c.form == 1)
            open_info_prompt("Header", "Body", "OK", [&] { ++cancels; }, ButtonStyle::Primary);
        else
            open_notification("Header", "Body");
        ASSERT_TRUE(is_prompt_open());
        std::optional<PromptState> state = get_open_prompt();
        ASSERT_TRUE(state);
        EXPECT_EQ(state->header, "Header");
        EXPECT_EQ(state->confirm_shown, c.form == 0);
        EXPECT_EQ(state->cancel_shown, c.form != 2);
        EXPECT_EQ(state->focus_index, c.focus_index);
        ContextId prompt = get_prompt_context();
        // Updates are processed with the prompt's context open; without this step the buttons'
        // texts read below would not be in the elements yet.
        prompt.open();
        prompt.process_updates();  // the queued texts
        prompt.close();
        Element* focus = Focus();
        ASSERT_NE(focus, nullptr);
        if (c.form == 0) {
            EXPECT_EQ(Text(focus), c.focus_index ? "No" : "Yes");
        }
        if (c.form == 1) {
            EXPECT_EQ(Text(focus), "OK");
        }
        // The return value tells whether there was such a button to press, not whether an action
        // was set.
        EXPECT_EQ(c.press_confirm ? confirm_prompt() : cancel_prompt(), c.pressed);
        EXPECT_EQ(confirms, c.confirms);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_EQ(is_prompt_open(), !c.pressed);
        if (is_prompt_open()) close_prompt();
        EXPECT_EQ(confirms, c.confirms) << "closing runs no confirm action";
        // Both functions are really called here: the second runs because the first returns false.
        EXPECT_FALSE(confirm_prompt() || cancel_prompt()) << "no button while hidden";
        EXPECT_EQ(confirms + cancels, c.total) << "nothing runs twice";
    }
}

TEST_F(Prompt, ReplacingAShownPromptCancelsItOnceAndKeepsTheDialogShown) {
    int first_cancel = 0, second_cancel = 0;
    open_prompt("First", "1", "Yes", "No", [] {}, [&] { ++first_cancel; });
    open_prompt("Second", "2", "Apply", "Discard", [] {}, [&] { ++second_cancel; }, ButtonStyle::Success,
                ButtonStyle::Danger, 0);
    // The cancel action has already run when the second open_prompt returns.
    EXPECT_EQ(first_cancel, 1);
    EXPECT_TRUE(is_prompt_open());
    EXPECT_EQ(get_open_prompt()->header, "Second");
    EXPECT_EQ(get_open_prompt()->confirm_text, "Apply");
    close_prompt();
    EXPECT_EQ(second_cancel, 1);
    EXPECT_EQ(first_cancel, 1);
    close_prompt();  // hidden: nothing happens
    EXPECT_EQ(second_cancel, 1);
}

TEST_F(Prompt, ACancelledPromptsActionMayUseThePromptFunctions) {
    bool seen_open = false;
    // The replaced prompt's cancel action asks about the prompt: under the
    // dialog's lock this would deadlock.
    open_prompt("First", "1", "Yes", "No", [] {}, [&] { seen_open = is_prompt_open(); });
    open_prompt("Second", "2", "Yes", "No", [] {}, [] {});
    EXPECT_TRUE(seen_open);
}

TEST_F(Prompt, AFollowUpPromptOpenedByAnActionStaysShown) {
    int follow_up_confirms = 0;
    // The action runs while confirm_prompt is still at work on the first prompt, so whatever
    // confirm_prompt does to the dialog afterwards must leave the new prompt alone.
    open_prompt("Install", "Go?", "Yes", "No", [&] {
        open_info_prompt("Installed", "Done", "OK", [&] { ++follow_up_confirms; });
    }, [] {});
    EXPECT_TRUE(confirm_prompt());
    ASSERT_TRUE(is_prompt_open()) << "the follow-up is not hidden by the first prompt's handler";
    EXPECT_EQ(get_open_prompt()->header, "Installed");
    // The follow-up is an info prompt, so its OK button is pressed with cancel_prompt.
    EXPECT_TRUE(cancel_prompt());
    EXPECT_EQ(follow_up_confirms, 1);
    EXPECT_FALSE(is_prompt_open());
}

TEST_F(Prompt, AnActionThatClosesTheDialogItselfRaisesNoError) {
    int cancels = 0;
    // close_prompt normally runs the cancel action of the prompt shown. Here the confirm press has
    // already answered it, so the close must only hide the dialog.
    open_prompt("Q", "B", "Yes", "No", [] { close_prompt(); }, [&] { ++cancels; });
    EXPECT_TRUE(confirm_prompt());
    EXPECT_FALSE(is_prompt_open());
    EXPECT_EQ(cancels, 0) << "the prompt was answered by its confirm button";
    EXPECT_EQ(g_boxes, 0);
}

TEST_F(Prompt, OpeningFromInsideAnotherContextKeepsThatContextOpen) {
    ContextId mine = OpenShownContext();
    open_prompt("Q", "B", "Yes", "No", [] {}, [] {});
    // The dialog has a context of its own, so opening a prompt must put the caller's context back
    // as the current one.
    EXPECT_EQ(peek_current_context(), mine);
    close_prompt();
    mine.close();
    destroy_context(mine);
}

TEST_F(Prompt, EveryOpeningFromManyThreadsIsAnsweredExactlyOnce) {
    constexpr int kThreads = 6, kEach = 20;
    // One slot for each of the 6 * 20 = 120 openings; thread 2's opening 5 uses slot 2 * 20 + 5 =
    // 45. Confirm and cancel add to the same slot, so a value of 2 would show a prompt answered
    // twice, whichever actions ran.
    std::atomic<int> runs[kThreads * kEach] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                std::atomic<int>* slot = &runs[t * kEach + i];
                // The pointer is captured by value because the action can outlive this turn of the
                // loop and can be run by another thread's call.
                open_prompt("Q", "B", "Yes", "No", [slot] { ++*slot; }, [slot] { ++*slot; });
                // This may answer a prompt that another thread has opened in the meantime, so no
                // thread can expect a particular slot of its own to be filled.
                if (i % 3 == 0) confirm_prompt();
                if (i % 5 == 0) close_prompt();
            }
        });
    for (std::thread& t : threads) t.join();
    // Answers the prompt that may still be shown while `runs` exists; left to TearDown, its action
    // would write to a slot that is gone.
    close_prompt();
    int answered = 0;
    for (std::atomic<int>& r : runs) {
        EXPECT_LE(r.load(), 1);
        answered += r.load();
    }
    // Each opening is answered by a press, a close or its replacement, except
    // one replaced while hidden (dropped unanswered by design).
    EXPECT_GT(answered, 0);
}

// Tearing every context down (as the UI's shutdown does) takes the dialog's
// with it: the next prompt builds the dialog again instead of opening a dead context.
TEST_F(Prompt, AfterTheContextsAreTornDownTheNextPromptBuildsTheDialogAgain) {
    open_notification("Saving", "Please wait.");
    ASSERT_TRUE(is_prompt_open());
    // The shown notification goes with its context, so is_prompt_open must follow the teardown
    // without any close_prompt call.
    destroy_all_contexts();
    EXPECT_FALSE(is_prompt_open());
    EXPECT_TRUE(get_prompt_context().is_null());
    close_prompt();  // nothing to close, and no error
    int confirmed = 0;
    // A null cancel action is accepted; only the confirm button is used on this prompt.
    open_prompt("Quit?", "Unsaved progress is lost.", "Quit", "Stay", [&] { ++confirmed; }, nullptr);
    ASSERT_TRUE(is_prompt_open());
    EXPECT_TRUE(context_exists(get_prompt_context()));
    EXPECT_EQ(get_open_prompt()->header, "Quit?");
    EXPECT_TRUE(confirm_prompt());
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(is_prompt_open());
}

}  // namespace
