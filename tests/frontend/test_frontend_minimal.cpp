// The frontend's program name and id, and its renderer context driven by the
// Gfx thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "frontend/assign_players_modal.h"
#include "frontend/ui_actions.h"
#include "frontend/mod_install.h"
#include "frontend/mod_menu.h"
#include "frontend/prompts.h"
#include "frontend/program_config.h"
#include "frontend/renderer/headless_context.h"
#include "input/assignment_hooks.h"
#include "input/event_hooks.h"
#include "tests/support/fresh_process.h"

namespace {

// The names are process-wide and other tests set them: the unset case runs in a
// fresh copy of this program.
TEST(ProgramConfig, ReadingBeforeSettingThrowsTheHint) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            try {
                vuderuui::programconfig::get_program_name();
                std::exit(1);
            } catch (const std::runtime_error& e) {
                if (std::string(e.what()) !=
                    "Program name has not been set. Run vuderuui::programconfig::set_program_name(...) first.") {
                    std::exit(2);
                }
            }
            try {
                vuderuui::programconfig::get_program_id();
                std::exit(3);
            } catch (const std::runtime_error&) {
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    vuderuui::programconfig::set_program_name("Corvanthellis: Vuderuiled");
    vuderuui::programconfig::set_program_id("cv");
    EXPECT_EQ(vuderuui::programconfig::get_program_name(), "Corvanthellis: Vuderuiled");
    EXPECT_EQ(vuderuui::programconfig::get_program_id(), "cv");
}

TEST(HeadlessContext, ComesUpWithoutAGpuAndKeepsWhatTheGfxThreadGives) {
    vuderuui::renderer::HeadlessContext context(nullptr, n64os::WindowHandle{}, 1, true);
    n64os::renderer::RendererContext& base = context;
    EXPECT_TRUE(base.is_ready());
    EXPECT_EQ(base.setup_status(), n64os::renderer::kSetupSuccess);
    EXPECT_EQ(base.selected_graphics_api(), n64os::renderer::kApiAuto);
    n64os::OSTask task{};
    base.send_dl(&task);
    base.submit_placeholder_frame(0x00100000);
    base.update_screen();
    EXPECT_EQ(context.display_lists(), 1u);
    EXPECT_EQ(context.placeholder_frames(), 1u);
    EXPECT_EQ(context.screen_updates(), 1u);
    EXPECT_EQ(context.last_screen()[n64os::VI_ORIGIN], n64os::get_vi_registers()[n64os::VI_ORIGIN]);
    n64os::renderer::GraphicsConfig off;
    n64os::renderer::GraphicsConfig on;
    on.developer_mode = false;
    EXPECT_TRUE(base.apply_graphics_config(off, on));
    EXPECT_FALSE(context.developer_mode());
    base.stop();
    EXPECT_TRUE(context.stopped());
}

// The input library reaches the menus only through the hooks they hand it at start.
TEST(InputHooks, TheMenusHandInputTheirAssignmentSteps) {
    vuderuinput::set_assignment_hooks({});
    vuderuui::connect_input_hooks();
    const vuderuinput::AssignmentHooks& hooks = vuderuinput::assignment_hooks();
    // Called on the thread that pumps events while the UI runs, the close and the
    // fullscreen shortcut wait for the UI loop's pass.
    vuderuui::start_ui_actions();
    ASSERT_NE(hooks.close_assign_players_modal, nullptr);
    hooks.close_assign_players_modal();
    EXPECT_EQ(vuderuui::run_ui_actions(), 1u);
    EXPECT_EQ(hooks.request_controls_page_update, &vuderuui::request_controls_page_update);
    const vuderuinput::FrontendHooks& events = vuderuinput::frontend_hooks();
    EXPECT_EQ(events.open_quit_game_prompt, &vuderuui::open_quit_game_prompt);
    ASSERT_NE(events.toggle_fullscreen, nullptr);
    events.toggle_fullscreen();
    EXPECT_EQ(vuderuui::end_ui_actions(), 1u);
    EXPECT_EQ(events.drop_files, &vuderuui::drop_files);
    EXPECT_EQ(events.notify_mod_menu_game_started, &vuderuui::notify_mod_menu_game_started);
    vuderuinput::set_assignment_hooks({});
    vuderuinput::set_frontend_hooks({});
}

// The shortcut before the graphics tab exists is ignored instead of throwing out
// of the event pump.
TEST(InputHooks, FullscreenShortcutBeforeTheGraphicsTab) {
    cvtest::run_in_fresh_process([] {
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(vuderuui::toggle_fullscreen_shortcut());
        EXPECT_NE(testing::internal::GetCapturedStderr().find("fullscreen shortcut ignored"), std::string::npos);
    });
}

}  // namespace
