#pragma once
// The menu key table: the six menu inputs as key presses and menu actions, and
// the keys controller buttons and the left stick press in the menus.

#include <cstdint>

#include <SDL2/SDL_events.h>

#include "input/input_types.h"

namespace vuderuui {

struct MenuKey {
    uint8_t rml_key;  // document engine key identifier, also the lookup key
    int32_t action;
    vuderuinput::GameInput input;
    int32_t sdl_keycode;
};

inline constexpr MenuKey menu_keys[6] = {
    {72, 1, vuderuinput::GameInput::ACCEPT_MENU, 13},            // Return
    {17, 2, vuderuinput::GameInput::APPLY_MENU, 0x66},           // F
    {121, 3, vuderuinput::GameInput::BACK_MENU, 0x4000006A},     // F15
    {81, 4, vuderuinput::GameInput::TOGGLE_MENU, 27},            // Escape
    {122, 5, vuderuinput::GameInput::TAB_LEFT_MENU, 0x4000006B}, // F16
    {123, 6, vuderuinput::GameInput::TAB_RIGHT_MENU, 0x4000006C} // F17
};

// The menu action of a key identifier, 0 for a key outside the table.
int get_menu_action(int rml_key);
// The game input of a menu action, 24 (no input) outside 1 to 6.
vuderuinput::GameInput get_menu_action_input(int action);
// F15, F16 and F17 stand in for menu inputs without a key of their own.
bool is_menu_placeholder_scancode(int scancode);
// The key table of the SDL translation, then F15 to F24 as 121 to 130.
int sdl_key_to_rml_key(int32_t keycode);
// Either binding slot of the input in the profile has a type and this id.
bool is_bound_to(int32_t profile, vuderuinput::GameInput input, int32_t id);
// The key a controller button presses in the menus (player 0's controller
// profile; unbound D-pad buttons give arrows), or 0.
int32_t get_button_menu_key(const SDL_ControllerButtonEvent& event);
// The arrow key of a left-stick axis direction, or 0 for other axes.
int32_t get_axis_menu_key(const SDL_ControllerAxisEvent& event, float value);

}  // namespace vuderuui
