/*
 * Looks up each game input's texts and traits by using its enum value as an index into tables of
 * kGameInputCount entries. Display names and descriptions start as copies of the built-in tables
 * and can be replaced, while enum names stay fixed. The disabled set is kept apart under its own
 * mutex. Functions that read no table entry for their result still index one, so a bad value
 * throws there too.
 */
#include "input/game_inputs.h"

#include <array>
#include <mutex>
#include <unordered_set>

#include "input/input_system.h"

namespace vuderuinput {
namespace {

using Texts = std::array<std::string, kGameInputCount>;

// Order must follow the GameInput values and match the two tables below: entry 2 is X_AXIS_NEG
// here and "Left" there. Changing a text here changes the key that saved bindings are found under.
const Texts kEnumNames = {
    "Y_AXIS_POS", "Y_AXIS_NEG", "X_AXIS_NEG", "X_AXIS_POS", "A",           "B",
    "Z",          "L",          "R",          "START",      "C_UP",        "C_DOWN",
    "C_LEFT",     "C_RIGHT",    "DPAD_UP",    "DPAD_DOWN",  "DPAD_LEFT",   "DPAD_RIGHT",
    "TOGGLE_MENU", "ACCEPT_MENU", "BACK_MENU", "APPLY_MENU", "TAB_LEFT_MENU", "TAB_RIGHT_MENU",
};

const Texts kDisplayNames = {
    "Up",        "Down",       "Left",          "Right",         "A",           "B",
    "Z",         "L",          "R",             "Start",         "C Up",        "C Down",
    "C Left",    "C Right",    "D-Pad Up",      "D-Pad Down",    "D-Pad Left",  "D-Pad Right",
    "Toggle Menu", "Accept (Menu)", "Back (Menu)", "Apply (Menu)", "Tab Left (Menu)", "Tab Right (Menu)",
};

// The leading empty entries hold the places of inputs 0 to 17, so the menu texts land on 18 to 23.
const Texts kDescriptions = {
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "Open or close this configuration menu from in game.",
    "In the vuderu interface, performs the action for the currently highlighted item. Like pressing a "
    "button, or toggling a switch.",
    "In the vuderu interface, returns to the header or backs out to a previous menu.",
    "In the vuderu interface, if changes are made to a configuration that requires applying your "
    "settings, this will apply the current changes.",
    "In the vuderu interface, switches the active tab to the one on the left of the current tab.",
    "In the vuderu interface, switches the active tab to the one on the right of the current tab.",
};

detail::GameInputsState& input_texts() { return input_system().game_inputs; }

// A negative value turns into a huge index, so the bounds check in at() rejects it as well.
std::size_t at(GameInput input) { return static_cast<std::size_t>(input); }

}  // namespace

namespace detail {

GameInputsState::GameInputsState() : display_names(kDisplayNames), descriptions(kDescriptions) {}

}  // namespace detail

const std::string& get_game_input_name(GameInput input) { return input_texts().display_names.at(at(input)); }
void set_game_input_name(GameInput input, std::string name) {
    // The string is replaced in place, so a reference from get_game_input_name shows the new text.
    input_texts().display_names.at(at(input)) = std::move(name);
}

const std::string& get_game_input_description(GameInput input) { return input_texts().descriptions.at(at(input)); }
void set_game_input_description(GameInput input, std::string description) {
    input_texts().descriptions.at(at(input)) = std::move(description);
}

const std::string& get_game_input_enum_name(GameInput input) { return kEnumNames.at(at(input)); }

bool is_game_input_disabled(GameInput input) {
    // Called only for its bounds check, before the lock is taken; the set itself would accept an
    // invalid value.
    kEnumNames.at(at(input));
    std::lock_guard lock(input_texts().disabled_mutex);
    return input_texts().disabled_inputs.count(input) != 0;
}

void set_game_input_disabled(GameInput input, bool disabled) {
    kEnumNames.at(at(input));
    std::lock_guard lock(input_texts().disabled_mutex);
    if (disabled) {
        input_texts().disabled_inputs.insert(input);
    } else {
        input_texts().disabled_inputs.erase(input);
    }
}

bool is_game_input_clearable(GameInput input) {
    kEnumNames.at(at(input));
    return input != GameInput::TOGGLE_MENU && input != GameInput::ACCEPT_MENU;
}

bool is_menu_input(GameInput input) {
    kEnumNames.at(at(input));
    // Relies on the menu inputs coming last: DPAD_RIGHT at 17 gives false, TOGGLE_MENU at 18 gives
    // true. An input added after them would count as a menu input.
    return at(input) >= at(GameInput::TOGGLE_MENU);
}

}  // namespace vuderuinput
