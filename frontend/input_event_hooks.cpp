#include "frontend/assign_players_modal.h"
#include "frontend/fullscreen.h"
#include "frontend/mod_install.h"
#include "frontend/prompts.h"
#include "input/event_hooks.h"

namespace vuderuui {

void connect_input_event_hooks() {
    vuderuinput::FrontendHooks hooks;
    // The capture query and the mouse mode come with the UI loop.
    hooks.open_quit_game_prompt = &open_quit_game_prompt;
    hooks.toggle_fullscreen = &toggle_fullscreen;
    hooks.drop_files = &drop_files;
    hooks.notify_mod_menu_game_started = &notify_mod_menu_game_started;
    vuderuinput::set_frontend_hooks(hooks);
}

}  // namespace vuderuui
