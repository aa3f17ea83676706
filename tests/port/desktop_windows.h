#pragma once
// The top-level windows of a program on an X server with no window manager,
// as a player would see them on a desktop: found by the program's class name
// and closed as a window manager's close button does (WM_DELETE_WINDOW).
// Kept apart from the tests that use it: X's headers define names (None, Bool)
// that the program's headers use.
#include <cstdint>
#include <optional>
#include <string>

struct _XDisplay;

namespace cvtest {

class DesktopWindows {
public:
    explicit DesktopWindows(const std::string& display_name);
    ~DesktopWindows();
    DesktopWindows(const DesktopWindows&) = delete;
    DesktopWindows& operator=(const DesktopWindows&) = delete;

    // The first mapped top-level window whose class name (WM_CLASS's name) is `name`.
    std::optional<unsigned long> shown(const std::string& name);
    // Asks the window to close.
    void close(unsigned long window);

private:
    _XDisplay* display_ = nullptr;
};

}  // namespace cvtest
