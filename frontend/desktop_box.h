#pragma once
// The desktop's own error box, for what must reach the player whatever state
// the menus are in: a crash, a fatal error, a refused dump. It is drawn by
// zenity in a process of its own, which works on X11 and Wayland alike, its
// text shown as it stands (no mark-up); without zenity, by a copy of this
// program in a plain window (own_message_box.h), which needs no X core fonts
// either: what the player sees does not depend on the fonts the X server has.
// The calling thread waits until the player closes the box, or a quit closes
// it. Where no box can be shown, one line on standard error (the terminal or
// the log) says so, why, and what to install where that is the cure.

#include <string>

namespace vuderuui {

struct DesktopBoxResult {
    bool shown = false;
    std::string why_not;  // when not shown: the reason, in a player's words
};

// Shows `text` in an error box titled `title` and waits for it to close.
DesktopBoxResult show_desktop_box(const std::string& title, const std::string& text);

// The reason no box can be shown on this desktop before one is tried (no
// display named in the environment), or empty when one may be.
std::string desktop_box_unavailable_reason();

// Why no box is shown where zenity is missing, and what to install.
const char* zenity_missing_reason();

}  // namespace vuderuui
