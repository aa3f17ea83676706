#pragma once
// Reads what an SDL window shows on its X server.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>

namespace cvtest {

// The pixel at (x, y) of the window on the X server (0xRRGGBB), polled until it
// equals `expected` or `limit` passed; 0xFFFFFFFF when the window is not an X11 one.
uint32_t windowPixelShows(SDL_Window* window, int x, int y, uint32_t expected,
                          std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace cvtest
