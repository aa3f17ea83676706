/*
 * Polls one pixel of an SDL window straight from the X server until it has the wanted colour or
 * time runs out.
 */
#include "tests/renderer/support/window_pixels.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace cvtest {

uint32_t windowPixelShows(SDL_Window* window, int x, int y, uint32_t expected, std::chrono::milliseconds limit) {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills in the structure, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0xFFFFFFFF;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    uint32_t pixel = 0xFFFFFFFF;
    do {
        XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
        // In a do-while, continue jumps to the condition, so failed reads still end at the
        // deadline.
        if (image == nullptr) continue;
        pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
    } while (pixel != expected && std::chrono::steady_clock::now() < deadline);
    return pixel;
}

}  // namespace cvtest
