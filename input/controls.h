#pragma once
// The game inputs, their default bindings and the controls file.
//
// Only what the runtime and the port need so far: the input table, the default
// binding lists, the player limits and saving the controls file through the safe
// file layer. Profiles and player assignment come with the input layer itself.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace vuderuinput {

enum class GameInput : uint32_t {
    Y_AXIS_POS = 0,
    Y_AXIS_NEG,
    X_AXIS_NEG,
    X_AXIS_POS,
    A,
    B,
    Z,
    L,
    R,
    START,
    C_UP,
    C_DOWN,
    C_LEFT,
    C_RIGHT,
    DPAD_UP,
    DPAD_DOWN,
    DPAD_LEFT,
    DPAD_RIGHT,
    TOGGLE_MENU,
    ACCEPT_MENU,
    BACK_MENU,
    APPLY_MENU,
    TAB_LEFT_MENU,
    TAB_RIGHT_MENU,
    COUNT
};

inline constexpr uint32_t kInputTypeKeyboard = 1;  // id = SDL scancode

struct InputField {
    uint32_t input_type = 0;
    uint32_t input_id = 0;
    bool operator==(const InputField&) const = default;
};

std::string_view game_input_name(GameInput input);

// Replaces the default binding list of one game input. Throws std::runtime_error
// "Cannot set default mapping after it has been used." once the defaults were read.
void set_default_mapping(GameInput input, const std::vector<InputField>& bindings);
// The default binding list of one game input; from then on the defaults are fixed.
std::vector<InputField> get_default_mapping(GameInput input);

// Players the assignment requires at least (default 1) and allows at most (default 4).
void set_player_limits(uint32_t minimum, uint32_t maximum);
uint32_t get_min_players();
uint32_t get_max_players();

// Writes the controls file through ".temp" and a rename, keeping the previous
// file as ".bak". Reports a failure on standard error and returns false.
bool save_controls(const std::filesystem::path& path);

}  // namespace vuderuinput
