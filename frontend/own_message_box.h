#pragma once
// The program's own message box, for a desktop without zenity: a copy of this
// program started with `kOwnBoxArgument` draws one box in a plain SDL window of
// its own, its text wrapped (Lato, through SDL_ttf) to fit the screen, and ends
// when the player closes it: the OK button (mouse, Return, Space or Escape) or
// the window's close. It needs no X core fonts and no window manager, and a
// quit of the program that started it ends it (SIGTERM, as a zenity box).
//
// The copy tells how it went on the file descriptor it is given: "shown\n"
// once the box is on the screen, or "error: <why>\n" when it could not be
// shown (it then ends with status 2). A quit request (SIGTERM) ends it at
// once, however far it got. A text taller than the screen at the smallest
// font is cut where the screen ends, its last line saying where all of it is.

#include <string>
#include <vector>

namespace vuderuui {

inline constexpr const char* kOwnBoxArgument = "--message-box";

// A copy's arguments, read strictly: `argv` is {program, kOwnBoxArgument,
// status fd, title, text}, the descriptor decimal digits alone within an int.
struct OwnBoxArguments {
    int status_fd = -1;
    std::string title, text;
    std::string error;  // what is wrong with them, in one line; empty when nothing is
};
OwnBoxArguments parse_own_box_arguments(int argc, char** argv);

// Runs a copy's box. Returns the copy's exit status: 0 once the box was shown
// and closed, 2 when it could not be shown or its arguments are wrong (said
// on standard error, in one line).
int run_own_box_process(int argc, char** argv);

// Whether a key pressed on the box closes it (an SDL key code): Return, the
// keypad's Enter, Space and Escape do; no other key does.
bool own_box_closes_on_key(int keycode);

// Whether the reason a copy gave for a box it could not show (what follows
// "error: ") is that no display could be reached, where zenity reaches none
// either. Async-signal-safe.
bool own_box_found_no_display(const char* why);

// The program started to draw the box: this one (/proc/self/exe), unless a
// test names a stand-in; empty restores this one.
void set_own_box_program(const std::string& path);
const std::string& own_box_program();

// The arguments that start a copy of this program (`program`) showing a box.
std::vector<std::string> own_box_arguments(const std::string& program, int status_fd, const std::string& title,
                                           const std::string& text);

}  // namespace vuderuui
