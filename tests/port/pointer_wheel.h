#pragma once
// More of a player's input on a virtual X server, beside
// tests/renderer/support/pointer_clicks.h: the mouse wheel turned over a point
// of the screen, keys pressed quickly where the pointer already rests, and a
// drag with the left button.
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

// Presses the left button at (x0, y0) of the screen, moves the pointer with
// it held to (x1, y1) in `steps` moves `step_ms` apart (a player's drag), and
// releases it there; false when no window is at the start.
bool drag_screen(const std::string& display, int x0, int y0, int x1, int y1, int steps, int step_ms);

}  // namespace cvtest
