#pragma once
// More of a player's input on a virtual X server, beside
// tests/renderer/support/pointer_clicks.h: the mouse wheel turned over a point
// of the screen, and keys pressed quickly where the pointer already rests.
#include <string>

namespace cvtest {

// Moves the pointer to (x, y) of the screen and turns the wheel `notches`
// notches there, down (towards the player) when positive, up when negative,
// each notch a press and release of X's wheel button; false when no window is
// there.
bool turn_wheel_screen(const std::string& display, int x, int y, int notches);

// Presses and releases the key of X keysym name `key` in the window under the
// pointer, wherever it rests (it is not moved); false when no window is there
// or the key is unknown.
bool press_key_under_pointer(const std::string& display, const std::string& key);

}  // namespace cvtest
