// The frontend's shared services: folders, the error report, open-file dialogs
// and the tab order.
#include <cstdlib>

#include <SDL2/SDL.h>
#include <fstream>
#include <string>

#include "frontend/app_folder.h"
#include "frontend/file_dialogs.h"
#include "frontend/prompt.h"
#include "frontend/prompts.h"
#include "frontend/tab_order.h"
#include "frontend/ui_window.h"
#include "runtime/game_registry.h"
#include "frontend/general_config.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/support/fresh_process.h"
#include "tests/support/fake_zenity.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace vuderuui;

// The game's status and the folders read from the environment are process-wide:
// every case starts with no game running and gives the environment back.
class Services : public uitest::UiTest {
protected:
    // The base fixture is set up first and torn down last, so the status and the variables change
    // only while it is in place.
    void SetUp() override {
        uitest::UiTest::SetUp();
        vuderu::set_game_status(vuderu::GameStatus::None);
        for (Saved& v : saved_) {
            const char* value = std::getenv(v.name);
            v.was_set = value != nullptr;
            // The text is copied because the pointer from getenv may stop being valid once a test
            // calls setenv or unsetenv.
            v.value = value ? value : "";
        }
    }
    void TearDown() override {
        for (const Saved& v : saved_) {
            // A variable that was missing has to be removed again: setting it to an empty value
            // would leave it defined.
            if (v.was_set) {
                setenv(v.name, v.value.c_str(), 1);
            } else {
                unsetenv(v.name);
            }
        }
        vuderu::set_game_status(vuderu::GameStatus::None);
        uitest::UiTest::TearDown();
    }

private:
    struct Saved {
        const char* name;
        bool was_set = false;
        std::string value;
    };
    // Names the variables to give back. A case that changes another one must add it here, or the
    // change leaks into later tests of the process.
    Saved saved_[2] = {{"HOME", false, ""}, {"XDG_DATA_HOME", false, ""}};
};

// Walks through the choices from the weakest to the strongest: the data folder variable, the
// fallback below HOME, and then the portable marker in the current folder, which beats HOME.
TEST_F(Services, AppFolderIsPortableOrTheUsersDataFolder) {
    cvtest::TempDir dir;
    std::filesystem::path old = std::filesystem::current_path();
    // The current folder belongs to the whole process. The checks up to its restoration are
    // EXPECTs, so a failed one does not return early and leave later tests in a deleted folder.
    std::filesystem::current_path(dir.path());
    setenv("XDG_DATA_HOME", (dir.path() / "data").c_str(), 1);
    EXPECT_EQ(get_app_folder_path(), dir.path() / "data" / "corvanthellis-vuderu");
    // As long as this variable is set it decides the answer, so it has to go before the HOME
    // fallback can be seen.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(get_app_folder_path(), std::filesystem::path("/home/someone/.local/share/corvanthellis-vuderu"));
    // HOME is still set at this point, so the changed answer comes from the marker file alone.
    cvtest::write_file(dir / "portable.txt", "");
    EXPECT_EQ(get_app_folder_path(), dir.path());
    std::filesystem::current_path(old);
    // Asset paths are relative to the current folder and do not follow the app folder.
    EXPECT_EQ(get_asset_path("vuderu.rcss"), std::filesystem::path("assets") / "vuderu.rcss");
    EXPECT_EQ(get_asset_path("").string(), "assets/");
}

TEST_F(Services, ReportErrorShowsABoxAndPrintsTheLine) {
    // Static, so that the lambda can write to it without a capture.
    static std::string seen;
    // The hook goes in before the error is reported and receives the title and the message in
    // place of a real box.
    set_message_box_hook([](const std::string& title, const std::string& message) { seen = title + "|" + message; });
    testing::internal::CaptureStdout();
    report_error("Something broke");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ERROR] Something broke\n");
    EXPECT_EQ(seen, "Corvanthellis: Vuderuiled|Something broke");
}

// A fake zenity supplies the answers, so no window opens. For a single file the line break that
// ends the answer is not part of the path.
TEST_F(Services, OpenFileDialogsHandTheirAnswerToTheCallback) {
    cvtest::FakeZenity zenity;
    zenity.answer("/games/cv.z64\n");
    bool called = false;
    open_file_dialog([&](bool success, const std::filesystem::path& path) {
        called = true;
        EXPECT_TRUE(success);
        EXPECT_EQ(path, std::filesystem::path("/games/cv.z64"));
    });
    // Checked right after the call, which shows that the callback has already run by then. The
    // lambdas capture locals by reference and rely on that.
    EXPECT_TRUE(called);
    // The second argument makes the dialog fail. The callback still runs, with false and an empty
    // path, so callers need no other signal for a cancelled dialog.
    zenity.answer("", 1);
    open_file_dialog([&](bool success, const std::filesystem::path& path) {
        EXPECT_FALSE(success);
        EXPECT_TRUE(path.empty());
    });
    // One line of output holds both choices and is split into two paths. The test checks their
    // number, not their text.
    zenity.answer("/a.nrm///b.nrm\n");
    open_file_dialog_multiple([&](bool success, const std::vector<std::filesystem::path>& paths) {
        EXPECT_TRUE(success);
        EXPECT_EQ(paths.size(), 2u);
    });
    EXPECT_EQ(zenity.last_arguments()[1], "--multiple");
}

// The focusable elements in order are a, b and the input inside the last label. The button called
// hidden comes first in the markup but is left out, because focus: none on its parent covers the
// subtree.
TEST_F(Services, TabOrderWrapsAndSkipsExcludedSubtrees) {
    ContextId id = OpenShownContext();
    docengine::ElementDocument* document = id.get_document();
    document->SetInnerRML(
        "<div id=\"skip\" style=\"focus: none;\"><button id=\"hidden\">h</button></div>"
        "<div><button id=\"a\">a</button></div><button id=\"b\">b</button>"
        "<label id=\"self\" for=\"self\">s</label><label id=\"wrap\"><span><input id=\"in\"/></span></label>");
    Layout();
    docengine::Element* a = document->GetElementById("a");
    docengine::Element* b = document->GetElementById("b");
    docengine::Element* in = document->GetElementById("in");
    EXPECT_EQ(find_autofocus_element(document), a) << "no autofocus: the first focusable element";
    // The two buttons have different parents, so the order follows the document and not just the
    // siblings.
    EXPECT_EQ(find_next_tab_element(a, true), b);
    EXPECT_EQ(find_next_tab_element(in, true), a) << "forward from the last wraps to the first";
    EXPECT_EQ(find_next_tab_element(a, false), in) << "backward from the first wraps to the last";
    // The attribute outranks position: b now wins although a comes earlier.
    b->SetAttribute("autofocus", "");
    EXPECT_EQ(find_autofocus_element(document), b);
    // A label that names itself has no target, which keeps a caller from being sent back to the
    // same label.
    EXPECT_EQ(get_label_target(document->GetElementById("self")), nullptr);
    // Without a for attribute the target is searched below the label at any depth, here through a
    // span.
    EXPECT_EQ(get_label_target(document->GetElementById("wrap")), in);
    // An element that is not a label is its own target, so a caller can pass whatever was clicked.
    EXPECT_EQ(get_label_target(b), b);
    id.close();
}

TEST_F(Services, TheQuitPromptFocusesCancelAndConfirmingQuits) {
    open_quit_game_prompt();
    std::optional<PromptState> prompt = get_open_prompt();
    // The checks below dereference the optional, so the test has to stop here if no prompt is
    // open.
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->header, "Are you sure you want to quit?");
    EXPECT_EQ(prompt->body, "Any progress since your last save will be lost.");
    EXPECT_EQ(prompt->confirm_text, "Quit");
    EXPECT_EQ(prompt->cancel_text, "Cancel");
    EXPECT_EQ(prompt->confirm_style, ButtonStyle::Danger);
    EXPECT_EQ(prompt->cancel_style, ButtonStyle::Tertiary);
    // Index 0 would be the confirm button, so a stray Enter press lands on Cancel and does not end
    // the game.
    EXPECT_EQ(prompt->focus_index, 1);
    EXPECT_TRUE(cancel_prompt());
    EXPECT_FALSE(get_open_prompt());
    EXPECT_EQ(vuderu::game_status(), vuderu::GameStatus::None) << "cancelling only closes the prompt";
    // Cancelling closed the first prompt, so a second one is needed to test the other answer.
    open_quit_game_prompt();
    EXPECT_TRUE(confirm_prompt());
    // This status outlives the test object, and TearDown sets it back to None.
    EXPECT_EQ(vuderu::game_status(), vuderu::GameStatus::Quit);
}

TEST(UiWindow, SizeInPixelsOfTheWindowHandedOver) {
    // Starting from -1 proves that the call writes zeros when no window has been handed over,
    // rather than leaving its arguments alone.
    int w = -1, h = -1;
    vuderuui::get_window_size(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    // SDL reads this variable when video starts, so it must be set before that. The dummy driver
    // needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Created without the high-DPI flag, so pixels and window units agree and 320 by 200 can be
    // expected exactly.
    SDL_Window* window = SDL_CreateWindow("ui", 0, 0, 320, 200, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    vuderuui::set_ui_window(window);
    vuderuui::get_window_size(w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    // The window is taken back before it is destroyed, as the UI would otherwise keep a pointer to
    // freed memory.
    vuderuui::set_ui_window(nullptr);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Reading before the general tab exists is only seen once per process: the
// sequence runs in a fresh copy of the program.
TEST(GeneralTab, TheFrontendReadsDebugAndBackgroundInputModes) {
    cvtest::run_in_fresh_process([] {
        // Reading a mode before create_general_tab has run throws, so start-up code has to create
        // the tab first.
        EXPECT_THROW(vuderuui::config::get_debug_mode(), std::runtime_error);
        vuderu::config::Config& general = vuderuui::config::create_general_tab();
        EXPECT_FALSE(vuderuui::config::get_debug_mode());
        EXPECT_TRUE(vuderuui::config::get_background_input_mode());
        general.set_option_value("debug_mode", true);
        // The two options differ in type: debug mode is a bool, while background input is set by a
        // number, where 0 turns it off. The braces fix the type as uint32_t, since a bare 0 would
        // be an int.
        general.set_option_value("background_input_mode", uint32_t{0});
        EXPECT_TRUE(vuderuui::config::get_debug_mode());
        EXPECT_FALSE(vuderuui::config::get_background_input_mode());
        // The option is hidden but can still be set and read, as the lines above show.
        EXPECT_TRUE(general.get_option_by_id("debug_mode").hidden);
    });
}

}  // namespace
