#include "tests/port/pointer_wheel.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace cvtest {
namespace {

struct Under {
    Window root = 0, target = 0;
    int rx = 0, ry = 0, tx = 0, ty = 0;
};

// The window under the pointer and the pointer's place on the screen and in it.
Under under_pointer(Display* display) {
    Under u;
    u.root = DefaultRootWindow(display);
    Window r = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(display, u.root, &r, &child, &u.rx, &u.ry, &wx, &wy, &mask);
    u.target = child != 0 ? child : u.root;
    Window unused = 0;
    XTranslateCoordinates(display, u.root, u.target, u.rx, u.ry, &u.tx, &u.ty, &unused);
    return u;
}

void send_button(Display* display, const Under& u, unsigned int button, bool press) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.type = press ? ButtonPress : ButtonRelease;
    e.xbutton.window = u.target;
    e.xbutton.root = u.root;
    e.xbutton.x = u.tx;
    e.xbutton.y = u.ty;
    e.xbutton.x_root = u.rx;
    e.xbutton.y_root = u.ry;
    e.xbutton.button = button;
    e.xbutton.same_screen = True;
    XSendEvent(display, u.target, True, press ? ButtonPressMask : ButtonReleaseMask, &e);
}

}  // namespace

bool turn_wheel_screen(const std::string& name, int x, int y, int notches) {
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;
    // Two moves: the first enters the window, the second moves inside it.
    for (int dx : {0, 1}) {
        XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x + dx, y);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    const Under u = under_pointer(display);
    const unsigned int button = notches > 0 ? Button5 : Button4;
    for (int i = 0; i < std::abs(notches); ++i) {
        send_button(display, u, button, true);
        send_button(display, u, button, false);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    XCloseDisplay(display);
    return u.target != u.root;
}

bool press_key_under_pointer(const std::string& name, const std::string& key) {
    const KeySym symbol = XStringToKeysym(key.c_str());
    if (symbol == NoSymbol) return false;
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;
    const Under u = under_pointer(display);
    const KeyCode code = XKeysymToKeycode(display, symbol);
    for (const bool press : {true, false}) {
        XEvent e;
        std::memset(&e, 0, sizeof e);
        e.type = press ? KeyPress : KeyRelease;
        e.xkey.window = u.target;
        e.xkey.root = u.root;
        e.xkey.x = u.tx;
        e.xkey.y = u.ty;
        e.xkey.x_root = u.rx;
        e.xkey.y_root = u.ry;
        e.xkey.keycode = code;
        e.xkey.time = CurrentTime;
        e.xkey.same_screen = True;
        XSendEvent(display, u.target, True, press ? KeyPressMask : KeyReleaseMask, &e);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XCloseDisplay(display);
    return code != 0 && u.target != u.root;
}

}  // namespace cvtest
