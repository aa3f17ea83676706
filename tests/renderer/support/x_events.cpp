/*
 * Finds the window under the pointer and sends it made-up button and key events through Xlib. The
 * place returned by pointer_place or move_pointer supplies the target and coordinates for the
 * senders, so it must be taken again once the pointer or windows move.
 */
#include "tests/renderer/support/x_events.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace cvtest {

PointerPlace pointer_place(Display* display) {
    PointerPlace place;
    place.root = DefaultRootWindow(display);
    Window r = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(display, place.root, &r, &child, &place.rx, &place.ry, &wx, &wy, &mask);
    place.target = child != 0 ? child : place.root;
    Window unused = 0;
    // With the target's corner at (50, 30), a pointer at (120, 80) on the screen becomes (70, 50)
    // in it.
    XTranslateCoordinates(display, place.root, place.target, place.rx, place.ry, &place.tx, &place.ty, &unused);
    return place;
}

PointerPlace move_pointer(Display* display, int x, int y, int settle_ms) {
    // The pointer comes to rest at x + 1: for x 100 it goes to 100, then 101.
    for (int dx : {0, 1}) {
        XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x + dx, y);
        // Makes the server process the move before the wait starts.
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
    }
    return pointer_place(display);
}

void send_button(Display* display, const PointerPlace& place, unsigned int button, bool press, unsigned int state) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.type = press ? ButtonPress : ButtonRelease;
    e.xbutton.window = place.target;
    e.xbutton.root = place.root;
    e.xbutton.x = place.tx;
    e.xbutton.y = place.ty;
    e.xbutton.x_root = place.rx;
    e.xbutton.y_root = place.ry;
    e.xbutton.button = button;
    e.xbutton.state = state;
    e.xbutton.same_screen = True;
    // The request may stay in Xlib's buffer until the caller flushes or syncs the display.
    XSendEvent(display, place.target, True, press ? ButtonPressMask : ButtonReleaseMask, &e);
}

void send_key(Display* display, const PointerPlace& place, KeyCode code, bool press) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.type = press ? KeyPress : KeyRelease;
    e.xkey.window = place.target;
    e.xkey.root = place.root;
    e.xkey.x = place.tx;
    e.xkey.y = place.ty;
    e.xkey.x_root = place.rx;
    e.xkey.y_root = place.ry;
    e.xkey.keycode = code;
    e.xkey.time = CurrentTime;
    e.xkey.same_screen = True;
    XSendEvent(display, place.target, True, press ? KeyPressMask : KeyReleaseMask, &e);
}

}  // namespace cvtest
