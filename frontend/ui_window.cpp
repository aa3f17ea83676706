/*
 * Keeps the SDL window pointer in an atomic of the shared loop state, so storing and loading it
 * here take no lock.
 */
#include "frontend/ui_window.h"

#include <atomic>

#include "frontend/frontend_system.h"

namespace vuderuui {
void set_ui_window(SDL_Window* window) { detail::loop_state().window.store(window); }
SDL_Window* get_ui_window() { return detail::loop_state().window.load(); }

void get_window_size(int& width, int& height) {
    width = height = 0;
    if (SDL_Window* window = detail::loop_state().window.load()) SDL_GetWindowSizeInPixels(window, &width, &height);
}

}  // namespace vuderuui
