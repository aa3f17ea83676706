#include "tests/renderer/support/pointer_clicks.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "tests/renderer/support/vanishing_windows.h"

namespace cvtest {

std::optional<WindowBox> shown_window(const std::string& name) {
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return std::nullopt;
    pass_over_vanished_windows();
    std::optional<WindowBox> found;
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(display, children[i], &a) == 0 || a.map_state != IsViewable) continue;
            if (!found || a.width * a.height > found->width * found->height) found = WindowBox{a.x, a.y, a.width, a.height};
        }
        if (children != nullptr) XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

std::vector<int> text_lines(const ScreenImage& shot, const WindowBox& box) {
    std::vector<int> lines;
    int first = -1;
    for (int y = box.y; y <= box.y + box.height && y <= shot.height; ++y) {
        bool text = false;
        for (int x = box.x + box.width / 3; y < shot.height && x < box.x + 2 * box.width / 3 && x < shot.width; ++x) {
            const uint32_t p = shot.pixels[size_t(y) * size_t(shot.width) + size_t(x)];
            // Grey, white or orange; the title's blue and the logo's dim grey are not.
            text = text || ((p >> 16 & 0xFF) > 130 && (p >> 8 & 0xFF) > 110);
        }
        if (text && first < 0) first = y;
        if (!text && first >= 0) {
            lines.push_back((first + y - 1) / 2);
            first = -1;
        }
    }
    return lines;
}

bool menu_lines(const std::vector<int>& lines, size_t entries) {
    if (lines.size() != entries) return false;
    if (entries < 2) return true;
    const int spacing = lines[1] - lines[0];
    for (size_t i = 2; i < lines.size(); ++i)
        if (std::abs(lines[i] - lines[i - 1] - spacing) > 2) return false;
    return spacing > 0;
}

namespace {

// Where the pointer came to rest: the window under it (the root when none) and
// the point in it and on the screen.
struct PointerPlace {
    Window root = 0, target = 0;
    int rx = 0, ry = 0, tx = 0, ty = 0;
};

PointerPlace move_pointer(Display* display, int x, int y) {
    PointerPlace place;
    place.root = DefaultRootWindow(display);
    // Two moves: the first enters the window, the second moves inside it.
    for (int dx : {0, 1}) {
        XWarpPointer(display, None, place.root, 0, 0, 0, 0, x + dx, y);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Window r = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(display, place.root, &r, &child, &place.rx, &place.ry, &wx, &wy, &mask);
    place.target = child != 0 ? child : place.root;
    Window unused = 0;
    XTranslateCoordinates(display, place.root, place.target, place.rx, place.ry, &place.tx, &place.ty, &unused);
    return place;
}

}  // namespace

bool click_screen(const std::string& name, int x, int y, bool quick) {
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;
    const PointerPlace p = move_pointer(display, x, y);
    const Window root = p.root, target = p.target;
    const int rx = p.rx, ry = p.ry, tx = p.tx, ty = p.ty;
    for (const bool press : {true, false}) {
        XEvent e;
        std::memset(&e, 0, sizeof e);
        e.type = press ? ButtonPress : ButtonRelease;
        e.xbutton.window = target;
        e.xbutton.root = root;
        e.xbutton.x = tx;
        e.xbutton.y = ty;
        e.xbutton.x_root = rx;
        e.xbutton.y_root = ry;
        e.xbutton.button = Button1;
        e.xbutton.state = press ? 0 : Button1Mask;
        e.xbutton.same_screen = True;
        XSendEvent(display, target, True, press ? ButtonPressMask : ButtonReleaseMask, &e);
        if (quick && press) continue;
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    return target != root;
}

bool wheel_screen(const std::string& name, int x, int y, int notches) {
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;
    const PointerPlace p = move_pointer(display, x, y);
    const unsigned int button = notches >= 0 ? Button5 : Button4;
    for (int i = 0; i < (notches >= 0 ? notches : -notches); ++i)
        for (const bool press : {true, false}) {
            XEvent e;
            std::memset(&e, 0, sizeof e);
            e.type = press ? ButtonPress : ButtonRelease;
            e.xbutton.window = p.target;
            e.xbutton.root = p.root;
            e.xbutton.x = p.tx;
            e.xbutton.y = p.ty;
            e.xbutton.x_root = p.rx;
            e.xbutton.y_root = p.ry;
            e.xbutton.button = button;
            e.xbutton.state = press ? 0 : (button == Button5 ? Button5Mask : Button4Mask);
            e.xbutton.same_screen = True;
            XSendEvent(display, p.target, True, press ? ButtonPressMask : ButtonReleaseMask, &e);
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(press ? 20 : 80));
        }
    XCloseDisplay(display);
    return p.target != p.root;
}

bool press_screen_key(const std::string& name, int x, int y, const std::string& key) {
    const KeySym symbol = XStringToKeysym(key.c_str());
    if (symbol == NoSymbol) return false;
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;
    const PointerPlace p = move_pointer(display, x, y);
    const KeyCode code = XKeysymToKeycode(display, symbol);
    for (const bool press : {true, false}) {
        XEvent e;
        std::memset(&e, 0, sizeof e);
        e.type = press ? KeyPress : KeyRelease;
        e.xkey.window = p.target;
        e.xkey.root = p.root;
        e.xkey.x = p.tx;
        e.xkey.y = p.ty;
        e.xkey.x_root = p.rx;
        e.xkey.y_root = p.ry;
        e.xkey.keycode = code;
        e.xkey.time = CurrentTime;
        e.xkey.same_screen = True;
        XSendEvent(display, p.target, True, press ? KeyPressMask : KeyReleaseMask, &e);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    return code != 0 && p.target != p.root;
}

}  // namespace cvtest
