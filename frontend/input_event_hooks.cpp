#include "common/log.h"
#include "frontend/assign_players_modal.h"
#include "frontend/graphics_tab.h"
#include "frontend/mod_install.h"
#include "frontend/mod_menu.h"
#include "frontend/prompts.h"
#include "frontend/ui_actions.h"
#include "input/event_hooks.h"

#include <stdexcept>

namespace vuderuui {

void toggle_fullscreen_shortcut() {
    try {
        config::toggle_fullscreen();
    } catch (const std::runtime_error& error) {
        // Before the graphics tab exists there is no window mode to flip.
        cvlog::log(cvlog::Frontend, "fullscreen shortcut ignored: %s", error.what());
    }
}

void connect_input_event_hooks() {
    vuderuinput::FrontendHooks hooks;
    hooks.open_quit_game_prompt = &open_quit_game_prompt;
    // Called on the thread that pumps events: the window mode changes through
    // the graphics options, on the UI's own thread.
    hooks.toggle_fullscreen = [] { run_on_ui_thread(&toggle_fullscreen_shortcut); };
    hooks.drop_files = &drop_files;
    hooks.notify_mod_menu_game_started = &notify_mod_menu_game_started;
    vuderuinput::set_frontend_hooks(hooks);
}

}  // namespace vuderuui
