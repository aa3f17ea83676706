/*
 * Plays wheel, key and drag input into a virtual X screen, with a fresh display connection for
 * each call. Events go to the window found under the pointer, and a result of true means that
 * window was not the root. It does not say the program acted on the input.
 */
#include "tests/port/pointer_wheel.h"

#include "tests/renderer/support/x_events.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace cvtest {

bool turn_wheel_screen(const std::string& name, int x, int y, int notches) {
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;
    const PointerPlace u = move_pointer(display, x, y, 60);
    const unsigned int button = notches > 0 ? Button5 : Button4;
    for (int i = 0; i < std::abs(notches); ++i) {
        send_button(display, u, button, true);
        send_button(display, u, button, false);
        // XSync returns once the server has handled the requests, so the pause separates notches
        // that have already arrived.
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
    const PointerPlace u = pointer_place(display);
    const KeyCode code = XKeysymToKeycode(display, symbol);
    for (const bool press : {true, false}) {
        send_key(display, u, code, press);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XCloseDisplay(display);
    // A known keysym can still have no key in this server's mapping, which gives code 0.
    return code != 0 && u.target != u.root;
}

bool drag_screen(const std::string& name, int x0, int y0, int x1, int y1, int steps, int step_ms) {
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;
    const PointerPlace start = move_pointer(display, x0, y0, 60);
    send_button(display, start, Button1, true);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(step_ms));
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the end: 10 to 20 in 4
        // steps gives 12, 15, 17, 20.
        XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x0 + (x1 - x0) * i / steps,
                     y0 + (y1 - y0) * i / steps);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(step_ms));
    }
    // The place is read again because the pointer has moved; Button1Mask marks the button as held
    // until this release.
    send_button(display, pointer_place(display), Button1, false, Button1Mask);
    XSync(display, False);
    XCloseDisplay(display);
    return start.target != start.root;
}

}  // namespace cvtest
