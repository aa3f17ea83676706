/*
 * Acts on another program's window from outside, over an X connection opened by display name and
 * closed before the call returns. Resizing and key presses share one search for the target,
 * repeated on each call, so no window id is kept between calls. XSync follows the requests, so the
 * server has processed them when the caller goes on, though the program may not yet have read its
 * events.
 */
#include "tests/port/window_gestures.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

#include "tests/renderer/support/x_events.h"

namespace cvtest {
namespace {

// The largest viewable window under the root, or 0.
Window largest_shown(Display* display, XWindowAttributes& found) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr, largest = 0;
    unsigned int count = 0;
    long largest_area = -1;
    if (XQueryTree(display, root, &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(display, children[i], &a) == 0 || a.map_state != IsViewable) continue;
            // The strict comparison keeps the first of equals: 640 x 480 replaces 320 x 240, but a
            // second 640 x 480 does not replace the first.
            if (long(a.width) * a.height > largest_area) {
                largest_area = long(a.width) * a.height;
                largest = children[i];
                found = a;
            }
        }
        if (children != nullptr) XFree(children);
    }
    return largest;
}

}  // namespace

bool resize_shown_window(const std::string& name, int width, int height) {
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;
    XWindowAttributes a{};
    const Window window = largest_shown(display, a);
    if (window != 0) {
        XMoveResizeWindow(display, window, 0, 0, static_cast<unsigned int>(width), static_cast<unsigned int>(height));
        XSync(display, False);
    }
    XCloseDisplay(display);
    return window != 0;
}

bool press_key_in_shown_window(const std::string& name, const std::string& key) {
    // Looked up before connecting, so an unknown name returns with nothing to close.
    const KeySym symbol = XStringToKeysym(key.c_str());
    if (symbol == NoSymbol) return false;
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;
    XWindowAttributes a{};
    const Window window = largest_shown(display, a);
    // Zero when no key of the server's keyboard produces the symbol, so a valid name can still
    // fail.
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (window != 0 && code != 0) {
        // Where the pointer would be over the window's middle.
        PointerPlace place;
        place.root = DefaultRootWindow(display);
        place.target = window;
        place.tx = a.width / 2;
        place.ty = a.height / 2;
        // The window is a direct child of the root, so its position is in screen coordinates: 640
        // x 480 at (100, 50) gives (320, 240) in the window and (420, 290) on the screen.
        place.rx = a.x + place.tx;
        place.ry = a.y + place.ty;
        for (const bool press : {true, false}) {
            send_key(display, place, code, press);
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // a finger's press
        }
    }
    XCloseDisplay(display);
    return window != 0 && code != 0;
}

bool park_pointer(const std::string& name, int x, int y) {
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;
    // With None as source the move is unconditional; with the root as destination, x and y are
    // absolute.
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

}  // namespace cvtest
