/*
 * Drives a program on an X display from outside it, and reads where its window and text lines lie.
 * Each function that talks to the server opens its own connection by display name and closes it
 * before returning, so no state is kept between calls. Input goes out in one order: the pointer is
 * moved first, and the place that move answers is then handed to each button or key event. The
 * text functions work on a screenshot already taken and touch no display.
 */
#include "tests/renderer/support/pointer_clicks.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "tests/renderer/support/vanishing_windows.h"
#include "tests/renderer/support/x_events.h"

namespace cvtest {

std::optional<WindowBox> shown_window(const std::string& name) {
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return std::nullopt;
    // A child listed by XQueryTree can be destroyed before its attributes are asked for, and
    // Xlib's default handler ends the process on such an error.
    pass_over_vanished_windows();
    std::optional<WindowBox> found;
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(display, children[i], &a) == 0 || a.map_state != IsViewable) continue;
            // Sizes are compared by area with a strict test, so of two equally large windows the
            // one listed first stays.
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
    // The bound is inclusive: at y == shot.height no pixel is read, text stays false, and a line
    // reaching the last row is still closed.
    for (int y = box.y; y <= box.y + box.height && y <= shot.height; ++y) {
        bool text = false;
        for (int x = box.x + box.width / 3; y < shot.height && x < box.x + 2 * box.width / 3 && x < shot.width; ++x) {
            const uint32_t p = shot.pixels[size_t(y) * size_t(shot.width) + size_t(x)];
            // Grey, white or orange; the title's blue and the logo's dim grey are not.
            text = text || ((p >> 16 & 0xFF) > 130 && (p >> 8 & 0xFF) > 110);
        }
        if (text && first < 0) first = y;
        if (!text && first >= 0) {
            // Here y is the first row without text: rows 100 to 109 end at y = 110 and give (100 +
            // 109) / 2 = 104.
            lines.push_back((first + y - 1) / 2);
            first = -1;
        }
    }
    return lines;
}

bool menu_lines(const std::vector<int>& lines, size_t entries) {
    if (lines.size() != entries) return false;
    if (entries < 2) return true;
    // The first gap is the measure for the others: 100, 140, 181, 219 has gaps 40, 41, 38 and
    // passes, while a gap of 43 would fail.
    const int spacing = lines[1] - lines[0];
    for (size_t i = 2; i < lines.size(); ++i)
        if (std::abs(lines[i] - lines[i - 1] - spacing) > 2) return false;
    return spacing > 0;
}

bool click_screen(const std::string& name, int x, int y, bool quick) {
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;
    const PointerPlace p = move_pointer(display, x, y, 100);
    for (const bool press : {true, false}) {
        // X reports the button state from just before an event, so the press carries no mask and
        // the release carries the button's own.
        send_button(display, p, Button1, press, press ? 0 : Button1Mask);
        // Skipping the sync and the pause leaves the release directly behind the press; the XSync
        // after the release covers both.
        if (quick && press) continue;
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    return p.target != p.root;
}

bool wheel_screen(const std::string& name, int x, int y, int notches) {
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;
    const PointerPlace p = move_pointer(display, x, y, 100);
    const unsigned int button = notches >= 0 ? Button5 : Button4;
    // Zero notches only move the pointer.
    for (int i = 0; i < (notches >= 0 ? notches : -notches); ++i)
        for (const bool press : {true, false}) {
            send_button(display, p, button, press, press ? 0 : (button == Button5 ? Button5Mask : Button4Mask));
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
    const PointerPlace p = move_pointer(display, x, y, 100);
    const KeyCode code = XKeysymToKeycode(display, symbol);
    for (const bool press : {true, false}) {
        send_key(display, p, code, press);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    // XKeysymToKeycode gives 0 for a symbol the keyboard lacks, which counts as failure here.
    return code != 0 && p.target != p.root;
}

bool type_screen_text(const std::string& name, int x, int y, const std::string& text) {
    std::vector<KeyCode> codes;
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;
    // Every character is resolved before the pointer moves, so text with one unsupported character
    // types nothing at all.
    for (const char c : text) {
        // XStringToKeysym takes names, not characters, so punctuation and the blank need theirs
        // spelled out.
        const char* named = c == '/' ? "slash" : c == '.' ? "period" : c == '-' ? "minus" : c == ' ' ? "space" : nullptr;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        const std::string key = named != nullptr ? named : plain ? std::string(1, c) : std::string();
        const KeySym symbol = key.empty() ? NoSymbol : XStringToKeysym(key.c_str());
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        if (code == 0) {
            XCloseDisplay(display);
            return false;
        }
        codes.push_back(code);
    }
    const PointerPlace p = move_pointer(display, x, y, 100);
    for (const KeyCode code : codes)
        for (const bool press : {true, false}) {
            send_key(display, p, code, press);
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    XCloseDisplay(display);
    return p.target != p.root;
}

}  // namespace cvtest
