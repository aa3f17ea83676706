#pragma once
// The prompts of the frontend core over the shared prompt overlay: quitting the
// game. (Installing mods asks its own questions: frontend/mod_install.h.)

namespace vuderuui {

// "Are you sure you want to quit?": Quit ends the runtime; Cancel (focused) only
// closes the prompt.
void open_quit_game_prompt();

}  // namespace vuderuui
