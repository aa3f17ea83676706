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
// shown (it then ends with status 2).

#include <string>
#include <vector>

namespace vuderuui {

inline constexpr const char* kOwnBoxArgument = "--message-box";

// Runs a copy's box: `argv` is {program, kOwnBoxArgument, status fd, title,
// text}. Returns the copy's exit status.
int run_own_box_process(int argc, char** argv);

// The program started to draw the box: this one (/proc/self/exe), unless a
// test names a stand-in; empty restores this one.
void set_own_box_program(const std::string& path);
const std::string& own_box_program();

// The arguments that start a copy of this program (`program`) showing a box.
std::vector<std::string> own_box_arguments(const std::string& program, int status_fd, const std::string& title,
                                           const std::string& text);

}  // namespace vuderuui
