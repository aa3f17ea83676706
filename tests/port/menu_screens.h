#pragma once
// What the menus draw in an 800 x 600 window, read off the screen: what a
// player waits to see before the next click or key (a test reads the screen
// until it shows it, never for a span of time).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tests/renderer/support/pointer_clicks.h"
#include "tests/renderer/support/screen_pixels.h"

namespace cvtest {

// Whether the screen has a bright pixel (text, an icon) in the window's box
// from (x0, y0) to (x1, y1), the window being `b`.
inline bool bright_in(const ScreenImage& shot, const WindowBox& b, int x0, int y0, int x1, int y1) {
    for (int y = std::max(0, b.y + y0); y < std::min(shot.height, b.y + y1); ++y)
        for (int x = std::max(0, b.x + x0); x < std::min(shot.width, b.x + x1); ++x) {
            const uint32_t p = shot.pixels[size_t(y) * size_t(shot.width) + size_t(x)];
            if ((p >> 16 & 0xFF) > 160 && (p >> 8 & 0xFF) > 160 && (p & 0xFF) > 160) return true;
        }
    return false;
}

// Whether the settings are drawn, on any tab: the close button's cross at the
// right end of their header (the launcher is dark there).
inline bool settings_shown(const ScreenImage& shot, const WindowBox& b) {
    return bright_in(shot, b, b.width - 65, 49, b.width - 49, 65);
}

// Whether a prompt with one button is drawn over the settings: the button's "OK".
inline bool ok_prompt_shown(const ScreenImage& shot, const WindowBox& b) {
    return bright_in(shot, b, 255, 327, 288, 344);
}

}  // namespace cvtest
