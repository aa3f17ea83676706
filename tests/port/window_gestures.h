#pragma once
// A player's gestures on the program's window itself, on a virtual X server
// with no window manager: its size changed as a window manager changes it when
// the player drags its corner, keys typed into it wherever the pointer rests
// (as a window that has the keyboard focus takes them), and the pointer put
// aside.
#include <string>

namespace cvtest {

// Makes the largest window shown on display `display` (the program's own)
// `width` x `height`, its top left corner at the screen's (so that it stays on
// the screen); false when no window is shown there.
bool resize_shown_window(const std::string& display, int width, int height);

// Presses and releases the key of X keysym name `key` ("Down", "End", ...) in
// the largest window shown; false when there is none or the key is unknown.
bool press_key_in_shown_window(const std::string& display, const std::string& key);

// Moves the pointer to (x, y) of the screen.
bool park_pointer(const std::string& display, int x, int y);

}  // namespace cvtest
