/*
 * Translates between SDL keys, document engine keys, menu actions and controller input by scanning
 * the menu key table, and keeps no state of its own. Controller buttons and the left stick come
 * out as SDL keycodes, which `sdl_key_to_rml_key` can turn into the identifiers `get_menu_action`
 * looks up.
 */
#include "frontend/menu_keys.h"

#include <SDL2/SDL_keycode.h>

#include "frontend/sdl_system_interface.h"
#include "input/profiles.h"

namespace vuderuui {

int get_menu_action(int rml_key) {
    for (const MenuKey& row : menu_keys)
        if (row.rml_key == rml_key) return row.action;
    return 0;
}

vuderuinput::GameInput get_menu_action_input(int action) {
    for (const MenuKey& row : menu_keys)
        if (row.action == action) return row.input;
    return vuderuinput::GameInput::COUNT;
}

// F15 to F17 have scancodes 106 to 108, the low bytes of the table's keycodes 0x4000006A to
// 0x4000006C.
bool is_menu_placeholder_scancode(int scancode) { return scancode >= 106 && scancode <= 108; }

int sdl_key_to_rml_key(int32_t keycode) {
    int key = convert_sdl_key(keycode);
    // SDLK_F15 is 0x4000006A: its low byte 106 plus 15 gives 121, the BACK_MENU row.
    if (key == 0 && keycode >= SDLK_F15 && keycode <= SDLK_F24) key = (keycode & 0xFF) + 15;
    return key;
}

bool is_bound_to(int32_t profile, vuderuinput::GameInput input, int32_t id) {
    if (profile < 0) return false;
    for (int slot = 0; slot < vuderuinput::kBindingSlots; ++slot) {
        const vuderuinput::InputField& binding = vuderuinput::get_input_binding(profile, input, slot);
        // Type 0 marks an empty slot, whose id could otherwise match a real button: SDL numbers
        // button A 0.
        if (binding.input_type != 0 && binding.input_id == id) return true;
    }
    return false;
}

int32_t get_button_menu_key(const SDL_ControllerButtonEvent& event) {
    using vuderuinput::GameInput;
    int32_t profile = vuderuinput::get_player_profile_index(0, vuderuinput::InputDevice::Controller);
    // The order decides when a button has several bindings: one bound to both TOGGLE_MENU and
    // BACK_MENU gives Escape, not F15.
    static constexpr GameInput kOrder[] = {GameInput::ACCEPT_MENU,   GameInput::TOGGLE_MENU, GameInput::BACK_MENU,
                                           GameInput::APPLY_MENU,    GameInput::TAB_LEFT_MENU,
                                           GameInput::TAB_RIGHT_MENU};
    for (GameInput input : kOrder) {
        if (!is_bound_to(profile, input, event.button)) continue;
        for (const MenuKey& row : menu_keys)
            if (row.input == input) return row.sdl_keycode;
    }
    switch (event.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return SDLK_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return SDLK_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return SDLK_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return SDLK_RIGHT;
        default: return 0;
    }
}

int32_t get_axis_menu_key(const SDL_ControllerAxisEvent& event, float value) {
    // Only the sign counts, so a value of 0 gives right here and down below; small values are for
    // the caller to filter.
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) return value >= 0 ? SDLK_RIGHT : SDLK_LEFT;
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) return value < 0 ? SDLK_UP : SDLK_DOWN;
    return 0;
}

}  // namespace vuderuui
