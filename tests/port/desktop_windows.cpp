/*
 * Asks an X server over one connection, opened in the constructor and closed in the destructor,
 * about the windows directly under its root. A window id found by class name is what the close,
 * position and owner queries take, and each of them asks the server afresh, so a window that has
 * gone since yields an empty result or 0. Without a connection they all return at once. The
 * message box check at the end uses no X at all: it reads the process's entries under /proc.
 */
#include "tests/port/desktop_windows.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/renderer/support/vanishing_windows.h"

namespace cvtest {

DesktopWindows::DesktopWindows(const std::string& display_name) : display_(XOpenDisplay(display_name.c_str())) {
    pass_over_vanished_windows();  // a box or a program window may close while the walk asks about it
    // Blind, it would take every window for one that never came up.
    if (display_ == nullptr) ADD_FAILURE() << "the display " << display_name << " could not be reached to look at its windows";
}

DesktopWindows::~DesktopWindows() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

std::optional<unsigned long> DesktopWindows::shown(const std::string& name) {
    if (display_ == nullptr) return std::nullopt;
    Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
    unsigned count = 0;
    // The server lists the root's children from the bottom of the stack to the top, so of several
    // matches the lowest one is returned.
    if (XQueryTree(display_, root, &root, &parent, &children, &count) == 0) return std::nullopt;
    std::optional<unsigned long> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
            continue;
        XClassHint hint{};
        if (XGetClassHint(display_, children[i], &hint) == 0) continue;
        // A match ends the loop only through its condition, so both strings of the hint are still
        // freed below.
        if (hint.res_name != nullptr && name == hint.res_name) found = children[i];
        if (hint.res_name != nullptr) XFree(hint.res_name);
        if (hint.res_class != nullptr) XFree(hint.res_class);
    }
    if (children != nullptr) XFree(children);
    return found;
}

void DesktopWindows::close(unsigned long window) {
    if (display_ == nullptr) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    // No reply is awaited, so without the flush the event could stay in Xlib's output buffer.
    XFlush(display_);
}

std::optional<WindowBox> DesktopWindows::place(unsigned long window) {
    if (display_ == nullptr) return std::nullopt;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give x and y relative to the parent; translating the window's own (0, 0)
    // gives its place on the root.
    if (!XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child))
        return std::nullopt;
    return WindowBox{x, y, attributes.width, attributes.height};
}

int DesktopWindows::process(unsigned long window) {
    if (display_ == nullptr) return 0;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom pid_atom = XInternAtom(display_, "_NET_WM_PID", False);
    if (XGetWindowProperty(display_, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success)
        return 0;
    int pid = 0;
    // Xlib hands back format 32 items as an array of longs, even where a long has 64 bits.
    if (data != nullptr && format == 32 && count == 1) pid = static_cast<int>(*reinterpret_cast<unsigned long*>(data));
    if (data != nullptr) XFree(data);
    return pid;
}

bool own_box_told_it_is_shown(int pid) {
    if (pid <= 0) return false;
    const std::string process = "/proc/" + std::to_string(pid);
    std::ifstream in(process + "/cmdline", std::ios::binary);
    std::vector<std::string> args;
    for (std::string arg; std::getline(in, arg, '\0');) args.push_back(arg);
    // The box's arguments: its program, "--message-box", the status descriptor, the title and the text.
    if (args.size() != 5 || args[1] != "--message-box" || args[2].empty() ||
        args[2].find_first_not_of("0123456789") != std::string::npos)
        return false;
    // An ended box not yet reaped holds no descriptor either.
    std::ifstream stat_file(process + "/stat");
    std::string stat;
    std::getline(stat_file, stat);
    // The name in parentheses may itself hold spaces or ')', so the last ')' counts: in "42 (a b)
    // Z 1" it is at 7 and the state at 9.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z') return false;
    std::error_code ec;
    // Without this a vanished process would look like a box that has closed its descriptor.
    if (!std::filesystem::exists(process + "/fd", ec)) return false;
    // A lookup that fails for a reason other than absence sets ec and counts as not shown.
    return !std::filesystem::exists(process + "/fd/" + args[2], ec) && !ec;
}

}  // namespace cvtest
