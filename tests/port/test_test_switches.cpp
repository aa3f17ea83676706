// The settings test switch against the menus' one thread: the switch's thread
// never changes the menus itself (the UI loop's pass opens them), and quitting
// at once after it, again and again, ends the menus cleanly every time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "frontend/config_modal.h"
#include "frontend/modal.h"
#include "frontend/ui_loop.h"
#include "frontend/ui_startup.h"
#include "frontend/ui_state.h"
#include "port/frontend_setup.h"
#include "port/ui_frames.h"
#include "runtime/config_path.h"
#include "tests/support/fresh_process.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// The port's frontend set up as the program has it, without the switches of
// the environment; the menus are started by the test.
void set_up_frontend(const cvtest::TempDir& dir) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (const char* name : {"CV_TEST_INSPECTOR", "CV_TEST_OPEN_SETTINGS", "CV_INPUT_SCRIPT"}) unsetenv(name);
    vuderu::register_config_path(dir.path());
    cv::frontend::init();
}

std::string selected_tab_id() {
    const vuderuui::TabbedModal& modal = vuderuui::config::get_modal();
    const int selected = modal.get_selected_tab();
    return selected < 0 ? std::string() : modal.get_tabs().at(static_cast<size_t>(selected)).id;
}

TEST(TestSwitches, TheSettingsOpenInAPassOfTheUiLoopNotOnTheSwitchThread) {
    cvtest::run_in_fresh_process([] {
        cvtest::TempDir dir;
        set_up_frontend(dir);
        vuderuui::init_ui(nullptr);
        vuderuui::draw_ui(nullptr);  // the launcher
        const vuderuui::ContextId modal = vuderuui::config::get_modal_context();
        const std::string tab_before = selected_tab_id();
        ASSERT_NE(tab_before, "graphics");

        cv::frontend::start_test_switches(nullptr, "graphics@0");
        cv::frontend::stop_test_switches();  // its thread has done all it does
        EXPECT_FALSE(vuderuui::is_context_shown(modal)) << "the switch's thread showed the settings itself";
        EXPECT_EQ(selected_tab_id(), tab_before) << "the switch's thread changed the settings' tab itself";

        vuderuui::draw_ui(nullptr);
        EXPECT_TRUE(vuderuui::is_context_shown(modal));
        EXPECT_EQ(selected_tab_id(), "graphics");
        vuderuui::deinit_ui();
    });
}

TEST(TestSwitches, QuittingAtOnceAfterTheSettingsSwitchEndsTheMenusEveryTime) {
    cvtest::run_in_fresh_process([] {
        cvtest::TempDir dir;
        set_up_frontend(dir);
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(round);
            // The menus as a headless run has them: started, passed and ended on a thread of their own.
            cv::frontend::start_ui_frames();
            cv::frontend::start_test_switches(nullptr, "graphics@0");
            if (round % 2 == 1) {
                // This time the settings open first (the launcher and the settings shown).
                const auto deadline = std::chrono::steady_clock::now() + 10s;
                while (vuderuui::get_shown_contexts().size() < 2 && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(1ms);
                EXPECT_EQ(vuderuui::get_shown_contexts().size(), 2u);
            }
            cv::frontend::stop_test_switches();
            cv::frontend::stop_ui_frames();
            EXPECT_FALSE(vuderuui::has_ui_state());
            EXPECT_TRUE(vuderuui::get_shown_contexts().empty());
            EXPECT_FALSE(vuderuui::config::is_modal_initialized()) << "the settings outlived the menus";
        }
    });
}

}  // namespace
