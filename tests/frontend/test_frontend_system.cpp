// The menus' owner: a fresh one holds every part at the start, and an
// installed one serves until it goes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "frontend/frontend_system.h"
#include "frontend/launcher_menu.h"
#include "frontend/mod_menu.h"
#include "frontend/program_config.h"
#include "frontend/ui_state.h"
#include "frontend/ui_window.h"
#include "tests/frontend/fresh_frontend_system.h"

namespace {

// Fills the menus' process-wide state through their free functions, then checks which owner object
// holds it. Setters and getters go to whichever owner is installed at the moment, so a value
// written through one can be read back as a field of that owner. Renewing the owner has to bring
// the starting values back, and ending an installation those of the outer owner.
uint64_t fixed_clock() { return 42; }

// Every part of the menus a run leaves behind, set away from its start.
void leave_everything_set() {
    vuderuui::set_ui_running(true);
    vuderuui::set_mouse_mode(true);
    vuderuui::set_controller_input_active(true);
    vuderuui::set_ui_clock(fixed_clock);
    // The address is made up to differ from null; the test compares the pointer and does not look
    // behind it.
    vuderuui::set_ui_window(reinterpret_cast<SDL_Window*>(0x1000));
    vuderuui::update_game_mod_id("game.mod");
    vuderuui::update_mod_list(true);  // no page: the rescan waits for one
    vuderuui::programconfig::set_program_name("name");
    vuderuui::programconfig::set_program_id("id");
    vuderuui::launcher_games().push_back(vuderu::GameRecord{});
}

TEST(FrontendSystem, AFreshOwnerHoldsEveryPartAtTheStart) {
    cvtest::FreshFrontendSystem fresh;
    leave_everything_set();
    // Two samples show that the settings took hold; without them the checks after renew could pass
    // on an owner nobody had changed.
    ASSERT_TRUE(vuderuui::is_ui_running());
    ASSERT_EQ(vuderuui::programconfig::get_program_name(), "name");

    fresh.renew();
    EXPECT_FALSE(vuderuui::is_ui_running());
    EXPECT_FALSE(vuderuui::is_mouse_mode());
    EXPECT_FALSE(vuderuui::is_controller_input_active());
    EXPECT_EQ(fresh.system().loop.clock.load(), nullptr);
    EXPECT_EQ(vuderuui::get_ui_window(), nullptr);
    EXPECT_EQ(vuderuui::get_game_mod_id(), "");
    EXPECT_EQ(vuderuui::mod_list_updates_requested(), 0);
    EXPECT_FALSE(vuderuui::mod_list_rescan_requested());
    EXPECT_FALSE(fresh.system().mods.rescan_waiting);
    EXPECT_THROW(vuderuui::programconfig::get_program_name(), std::runtime_error);
    EXPECT_THROW(vuderuui::programconfig::get_program_id(), std::runtime_error);
    EXPECT_TRUE(vuderuui::launcher_games().empty());
    EXPECT_EQ(fresh.system().loop.state, nullptr);
    EXPECT_FALSE(fresh.system().renderer_side.started.load());
}

TEST(FrontendSystem, AnInstalledOwnerServesUntilItGoes) {
    cvtest::FreshFrontendSystem outer;
    {
        vuderuui::FrontendSystem inner;
        // Declared after inner and so destroyed before it: the outer owner is serving again by the
        // time inner goes.
        const vuderuui::InstalledFrontendSystem installed(inner);
        EXPECT_EQ(&vuderuui::frontend_system(), &inner);
        vuderuui::programconfig::set_program_name("inner");
        vuderuui::set_ui_running(true);
        EXPECT_EQ(inner.program.name, "inner");
        EXPECT_TRUE(inner.contexts.ui_running.load());
    }
    EXPECT_EQ(&vuderuui::frontend_system(), &outer.system());
    EXPECT_FALSE(vuderuui::is_ui_running());
    // The outer owner was given no name, and an unset name throws instead of reading as empty.
    EXPECT_THROW(vuderuui::programconfig::get_program_name(), std::runtime_error);
}

}  // namespace
