#pragma once
// The names and descriptions of the game inputs, and which of them the menus
// treat specially. A game input outside 0 to 23 raises std::out_of_range.

#include <string>

#include "input/input_types.h"

namespace vuderuinput {

const std::string& get_game_input_name(GameInput input);
void set_game_input_name(GameInput input, std::string name);
const std::string& get_game_input_description(GameInput input);
void set_game_input_description(GameInput input, std::string description);
// The fixed key of the input's bindings in the controls file.
const std::string& get_game_input_enum_name(GameInput input);

// A disabled input is left out of the controls page; it keeps its bindings.
bool is_game_input_disabled(GameInput input);
void set_game_input_disabled(GameInput input, bool disabled);

// TOGGLE_MENU and ACCEPT_MENU cannot be cleared.
bool is_game_input_clearable(GameInput input);
// TOGGLE_MENU to TAB_RIGHT_MENU: read only by the menus.
bool is_menu_input(GameInput input);

}  // namespace vuderuinput
