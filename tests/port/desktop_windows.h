#pragma once
// The top-level windows of a program on an X server with no window manager,
// as a player would see them on a desktop: found by the program's class name
// and closed as a window manager's close button does (WM_DELETE_WINDOW); where
// one is, and whose it is.
// Kept apart from the tests that use it: X's headers define names (None, Bool)
// that the program's headers use.
#include <cstdint>
#include <optional>
#include <string>

#include "tests/renderer/support/pointer_clicks.h"

struct _XDisplay;

namespace cvtest {

class DesktopWindows {
public:
    // A failure of the running test where the display cannot be reached.
    explicit DesktopWindows(const std::string& display_name);
    ~DesktopWindows();
    DesktopWindows(const DesktopWindows&) = delete;
    DesktopWindows& operator=(const DesktopWindows&) = delete;

    // The first mapped top-level window whose class name (WM_CLASS's name) is `name`.
    std::optional<unsigned long> shown(const std::string& name);
    // Asks the window to close.
    void close(unsigned long window);
    // Where the window is on the screen (x, y, width, height), while it is there.
    std::optional<WindowBox> place(unsigned long window);
    // The process that owns the window (its _NET_WM_PID), or 0 when it does not say.
    int process(unsigned long window);

private:
    _XDisplay* display_ = nullptr;
};

// Whether the program's own message box, process `pid`, has told the program
// that showed it that it is on the screen: it closes the status descriptor its
// arguments name once it has said so. Its window is mapped a moment before: a
// quit in between ends a box that never came up, which the program tells as
// such. False when the process is gone or is no such box.
bool own_box_told_it_is_shown(int pid);

}  // namespace cvtest
