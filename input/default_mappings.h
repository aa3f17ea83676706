#pragma once
// The built-in default bindings per device and game input. A program may replace
// single lists at start-up; once any list has been read the tables are frozen.

#include <vector>

#include "input/input_types.h"

namespace vuderuinput {

// The default list of that device and input; an empty list for any other device
// or an input the table lacks. Reading freezes the tables.
const std::vector<InputField>& get_default_mapping(InputDevice device, GameInput input);

// Replace one list. Throws std::runtime_error("Cannot set default mapping after it
// has been used.") once any list has been read.
void set_default_keyboard_mapping(GameInput input, const std::vector<InputField>& fields);
void set_default_controller_mapping(GameInput input, const std::vector<InputField>& fields);

}  // namespace vuderuinput
