#pragma once
// The SDL window the menus are drawn in, handed over by the program at start.

#include <SDL2/SDL_video.h>

namespace vuderuui {

void set_ui_window(SDL_Window* window);
SDL_Window* get_ui_window();
// The window's size in pixels; 0 x 0 before a window was handed over.
void get_window_size(int& width, int& height);

}  // namespace vuderuui
