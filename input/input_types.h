#pragma once
// The basic records of the input library: the game inputs, devices and one binding.

#include <cstdint>
#include <string>

namespace vuderuinput {

// The game's inputs: the 18 of the N64 controller, then six that only the menus
// read. The order is also the order of the bindings inside a profile.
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
    COUNT  // one past the last: no input
};

inline constexpr int kGameInputCount = static_cast<int>(GameInput::COUNT);
inline constexpr int kBindingSlots = 2;

enum class InputDevice : uint32_t {
    Controller = 0,
    Keyboard = 1,
    None = 2,
};

enum class InputType : uint32_t {
    None = 0,
    Keyboard = 1,
    // 2 is not used
    ControllerButton = 3,
    ControllerAxis = 4,
};

// One binding. input_id is an SDL scancode for a key, an SDL game-controller
// button for a button, and the SDL axis plus one (negated for the negative
// direction) for an axis. Written and read as one 64-bit word.
struct alignas(8) InputField {
    uint32_t input_type = 0;
    int32_t input_id = 0;

    bool operator==(const InputField&) const = default;

    // The text the controls page shows for this binding, in the prompt font.
    std::string to_string() const;
};
static_assert(sizeof(InputField) == 8);

}  // namespace vuderuinput
