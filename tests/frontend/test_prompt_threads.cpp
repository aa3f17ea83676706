// The prompt overlay against the UI loop's thread: a prompt another thread
// opens, answers or closes while the UI runs changes the dialog in the loop's
// next pass, on the loop's thread, and the actions it leads to run there; the
// UI thread's own prompts (from a pass, from a button's action) take effect at
// once; work still queued when the UI ends is dropped unrun. The last case has
// other threads use the dialog while this thread lays it out and draws it in a
// loop: threads that end up waiting on each other's locks fail it, and built
// with ThreadSanitizer (tools/tsan_tests.sh) it shows any element change off
// the UI's thread as a race.
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "frontend/engine/document.h"
#include "frontend/prompt.h"
#include "frontend/ui_actions.h"
#include "frontend/ui_context.h"
#include "frontend/ui_loop.h"
#include "frontend/ui_startup.h"
#include "frontend/ui_state.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/support/fresh_process.h"
#include "tests/support/returns_within.h"

namespace {

using namespace vuderuui;

// The thread that calls `draw_ui` in these tests is the test's own.
class PromptThreads : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        create_ui_state(nullptr, nullptr);
        init_prompt_context();  // not a pass: queued for the first one
        draw_ui(nullptr);
        ASSERT_FALSE(get_prompt_context().is_null());
    }
    void TearDown() override {
        deinit_ui();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        UiTest::TearDown();
    }
    // Runs `work` on a thread of its own and waits for it.
    template <typename Work>
    static void on_other_thread(Work work) {
        std::thread(work).join();
    }
    // Runs `work` in a pass of the UI loop.
    static void in_a_pass(std::function<void()> work) {
        queue_ui_action(std::move(work));
        draw_ui(nullptr);
    }
    static bool dialog_document_shown() {
        ContextId prompt = get_prompt_context();
        return !prompt.is_null() && prompt.get_document()->IsShown();
    }
    static std::string header() {
        std::optional<PromptState> state = get_open_prompt();
        return state ? state->header : std::string();
    }
};

TEST_F(PromptThreads, AnotherThreadsPromptShowsInTheNextPassAndItsAnswerRunsThere) {
    const std::thread::id ui_thread = std::this_thread::get_id();
    std::promise<std::thread::id> answered_on;
    std::future<std::thread::id> answer = answered_on.get_future();
    std::promise<void> asked;
    std::thread asker([&] {
        open_prompt("Replace the save?", "The old one is lost.", "Replace", "Keep",
                    [&] { answered_on.set_value(std::this_thread::get_id()); }, [] {});
        asked.set_value();
        // Waits for the player's answer, which comes from the UI's thread.
        EXPECT_EQ(answer.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    });
    asked.get_future().wait();
    // Nothing of the dialog changes before a pass takes the opening.
    EXPECT_FALSE(is_prompt_open()) << "the asking thread changed the dialog itself";
    EXPECT_FALSE(dialog_document_shown());
    for (int i = 0; i < 1000 && !is_prompt_open(); ++i) {
        draw_ui(nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(is_prompt_open());
    EXPECT_EQ(header(), "Replace the save?");
    EXPECT_TRUE(dialog_document_shown());

    // The player's press (here asked for off the UI's thread) is made by the pass.
    on_other_thread([] { EXPECT_TRUE(confirm_prompt()); });
    EXPECT_TRUE(is_prompt_open());
    draw_ui(nullptr);
    asker.join();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(answer.get(), ui_thread);
    EXPECT_FALSE(is_prompt_open());
}

TEST_F(PromptThreads, AReplacedPromptsCancelActionRunsOnceOnTheUiThread) {
    const std::thread::id ui_thread = std::this_thread::get_id();
    std::vector<std::thread::id> cancels;
    on_other_thread([&] {
        open_prompt("First", "1", "Yes", "No", [] {}, [&] { cancels.push_back(std::this_thread::get_id()); });
        open_info_prompt("Second", "2", "OK", [] {});
    });
    EXPECT_TRUE(cancels.empty());
    draw_ui(nullptr);
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0], ui_thread);
    EXPECT_EQ(header(), "Second");

    // Closed from another thread: hidden by the pass, not before.
    on_other_thread([] { close_prompt(); });
    EXPECT_TRUE(is_prompt_open());
    draw_ui(nullptr);
    EXPECT_FALSE(is_prompt_open());
    EXPECT_FALSE(dialog_document_shown());
}

TEST_F(PromptThreads, APressForAPromptAnsweredMeanwhileIsDropped) {
    int second_cancels = 0;
    in_a_pass([&] {
        open_prompt("First", "1", "Yes", "No",
                    [&] { open_info_prompt("Second", "2", "OK", [&] { ++second_cancels; }); }, [] {});
    });
    // Two presses for the first prompt, the second made after the first answered it.
    on_other_thread([] { EXPECT_TRUE(confirm_prompt()); });
    on_other_thread([] { EXPECT_TRUE(cancel_prompt()); });
    draw_ui(nullptr);
    EXPECT_EQ(header(), "Second") << "the follow-up was answered by a press meant for the first prompt";
    EXPECT_EQ(second_cancels, 0);
}

TEST_F(PromptThreads, TheUiThreadsOwnPromptsTakeEffectAtOnce) {
    bool shown_at_once = false, follow_up_at_once = false;
    ContextId mine = create_context();
    queue_ui_action([&] {
        // A button's action in a pass (its context open) opens a prompt whose
        // confirm action opens another.
        mine.open();
        open_prompt("Install", "Go?", "Yes", "No",
                    [&] {
                        open_info_prompt("Installed", "Done", "OK", [] {});
                        follow_up_at_once = header() == "Installed";
                    },
                    [] {});
        shown_at_once = header() == "Install";
        EXPECT_EQ(peek_current_context(), mine);
        EXPECT_TRUE(confirm_prompt());
        EXPECT_EQ(peek_current_context(), mine);
        mine.close();
    });
    draw_ui(nullptr);
    EXPECT_TRUE(shown_at_once);
    EXPECT_TRUE(follow_up_at_once);
    EXPECT_EQ(header(), "Installed") << "the follow-up stays shown";
}

TEST_F(PromptThreads, TheUisEndDropsQueuedPromptsAndLaterOnesNeedNoLoop) {
    int runs = 0;
    on_other_thread([&] { open_prompt("Late", "B", "Yes", "No", [&] { ++runs; }, [&] { ++runs; }); });
    deinit_ui();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(is_prompt_open());
    draw_ui(nullptr);  // no UI: nothing runs
    EXPECT_EQ(runs, 0);
    // With no UI running, the calling thread changes the dialog itself.
    on_other_thread([&] { open_notification("Saving", "Please wait."); });
    EXPECT_EQ(header(), "Saving");
    close_prompt();
    // A prompt opened before the UI starts again stays shown in its passes.
    open_notification("Before", "the UI");
    create_ui_state(nullptr, nullptr);
    draw_ui(nullptr);
    EXPECT_EQ(header(), "Before");
    EXPECT_TRUE(dialog_document_shown());
}

// Other threads open, answer and close the dialog while this thread's passes lay
// it out. In a copy of the program: threads that wait on each other's locks
// fail the test in time instead of stalling the suite (they are left behind).
TEST_F(PromptThreads, OtherThreadsUseTheDialogWhileThePassesLayItOut) {
    cvtest::run_in_fresh_process([] {
        constexpr int kThreads = 2, kEach = 300;
        std::vector<std::atomic<int>> runs(kThreads * kEach);
        const bool returned = cvtest::returnsWithin(std::chrono::seconds(60), [&runs] {
            std::atomic<int> finished{0};
            std::vector<std::thread> threads;
            for (int t = 0; t < kThreads; ++t)
                threads.emplace_back([&, t] {
                    for (int i = 0; i < kEach; ++i) {
                        std::atomic<int>* slot = &runs[t * kEach + i];
                        const std::string body = "Opening " + std::to_string(i);
                        switch (i % 3) {
                            case 0:
                                open_prompt("Q", body, "Yes", "No", [slot] { ++*slot; }, [slot] { ++*slot; });
                                break;
                            case 1: open_info_prompt("I", body, "OK", [slot] { ++*slot; }); break;
                            default: open_notification("N", body); break;
                        }
                        if (i % 4 == 0) confirm_prompt();
                        if (i % 5 == 0) cancel_prompt();
                        if (i % 7 == 0) close_prompt();
                        if (i % 16 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                    ++finished;
                });
            // This thread is the UI loop's.
            while (finished.load() < kThreads) draw_ui(nullptr);
            for (std::thread& thread : threads) thread.join();
            draw_ui(nullptr);
            close_prompt();
            draw_ui(nullptr);
        });
        ASSERT_TRUE(returned) << "the threads and the UI loop wait on each other";
        EXPECT_FALSE(is_prompt_open());
        for (std::atomic<int>& r : runs) EXPECT_LE(r.load(), 1) << "an action ran twice";
    });
}

}  // namespace
