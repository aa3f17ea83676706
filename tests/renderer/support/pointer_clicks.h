#pragma once
// A player's pointer on a virtual X server: the program's window as the server
// has it (not as the program asked for it), the lines of text drawn in it, and
// a left click at a point of the screen, sent through the server to the window
// under the pointer.
#include <optional>
#include <string>
#include <vector>

#include "tests/renderer/support/screen_pixels.h"

namespace cvtest {

struct WindowBox {
    int x = 0, y = 0, width = 0, height = 0;  // on the screen
};

// The largest window shown on the screen of display `name`: with no window
// manager, the program's own.
std::optional<WindowBox> shown_window(const std::string& name);

// The middle of each line of light text drawn in the window's middle third,
// top to bottom (a line: rows next to each other that hold such text).
std::vector<int> text_lines(const ScreenImage& shot, const WindowBox& box);

// Moves the pointer to (x, y) of the screen, then presses and releases the left
// button there, in the window under the pointer; false when no window is there.
bool click_screen(const std::string& name, int x, int y);

}  // namespace cvtest
