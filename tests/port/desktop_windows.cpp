#include "tests/port/desktop_windows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/renderer/support/vanishing_windows.h"

namespace cvtest {

DesktopWindows::DesktopWindows(const std::string& display_name) : display_(XOpenDisplay(display_name.c_str())) {
    pass_over_vanished_windows();  // a box or a program window may close while the walk asks about it
}

DesktopWindows::~DesktopWindows() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

std::optional<unsigned long> DesktopWindows::shown(const std::string& name) {
    if (display_ == nullptr) return std::nullopt;
    Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, root, &root, &parent, &children, &count) == 0) return std::nullopt;
    std::optional<unsigned long> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
            continue;
        XClassHint hint{};
        if (XGetClassHint(display_, children[i], &hint) == 0) continue;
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
    XFlush(display_);
}

}  // namespace cvtest
