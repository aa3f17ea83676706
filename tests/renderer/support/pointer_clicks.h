#pragma once
// A player's pointer on a virtual X server: the program's window as the server
// has it (not as the program asked for it), the lines of text drawn in it, and
// a left click at a point of the screen and a key pressed, each sent through the
// server to the window under the pointer (with no window manager the keyboard
// follows the pointer).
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

// Whether `lines` are a menu of `entries` entries: that many lines, one under
// the other at one spacing. Other screens can show as many lines (the
// settings' mods tab with no mod shows five), never at one spacing.
bool menu_lines(const std::vector<int>& lines, size_t entries);

// Moves the pointer to (x, y) of the screen, then presses and releases the left
// button there, in the window under the pointer; false when no window is there.
// A quick click sends the release right behind the press, as a quick finger
// does (the program may take both in one frame); else 50 ms pass between them.
bool click_screen(const std::string& name, int x, int y, bool quick = false);

// Moves the pointer to (x, y) of the screen, then turns the wheel `notches`
// notches down (towards the player; up when negative), as the server sends a
// wheel: a press and release of button 5 (4) each; false when no window is there.
bool wheel_screen(const std::string& name, int x, int y, int notches);

// Moves the pointer to (x, y) of the screen, then presses and releases the key
// of X keysym name `key` ("Escape", "Down", "Return", ...) in the window under
// the pointer; false when no window is there or the key is unknown.
bool press_screen_key(const std::string& name, int x, int y, const std::string& key);

// Moves the pointer to (x, y) of the screen, then types `text` there as a quick
// typist does, a key every 30 ms (each pressed and released); lower-case
// letters, digits, blanks and "/.-" only. False when no window is there or a
// character has no key.
bool type_screen_text(const std::string& name, int x, int y, const std::string& text);

}  // namespace cvtest
