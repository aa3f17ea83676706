#include "frontend/ui_window.h"

#include <atomic>

namespace vuderuui {
namespace {
std::atomic<SDL_Window*> g_window{nullptr};
}

void set_ui_window(SDL_Window* window) { g_window.store(window); }
SDL_Window* get_ui_window() { return g_window.load(); }

void get_window_size(int& width, int& height) {
    width = height = 0;
    if (SDL_Window* window = g_window.load()) SDL_GetWindowSizeInPixels(window, &width, &height);
}

}  // namespace vuderuui
