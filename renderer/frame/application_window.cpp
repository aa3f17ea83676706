/*
 * Wraps an SDL window, either the host's or one made here, and undoes on destruction what it
 * changed in SDL. Both ways in end in setup, which stores the window and listener; create marks
 * its own window as the filtered one beforehand. Events reach the listener only after
 * sdlEventFilterUpkeep has installed eventFilter, which asks the listener first and the earlier
 * filter second. The flags ownsWindow, initialisedVideo and eventFilterInstalled tell the
 * destructor what there is to undo.
 */
#include "renderer/frame/application_window.h"

#include <SDL2/SDL.h>

#include "common/log.h"
#include "renderer/frame/frame_pacing.h"

namespace VE64 {

ApplicationWindow::~ApplicationWindow() {
    // SDL holds a raw pointer to this object as the filter's userdata, so the filter must go
    // before the object does. A null previous filter leaves SDL with none.
    if (eventFilterInstalled) {
        SDL_SetEventFilter(previousEventFilter, previousEventFilterUserdata);
        eventFilterInstalled = false;
    }
    if (ownsWindow && windowHandle != nullptr) SDL_DestroyWindow(windowHandle);
    if (initialisedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void ApplicationWindow::setup(SDL_Window* window, Listener* newListener) {
    listener = newListener;
    windowHandle = window;
    if (listener == nullptr || !listener->usesWindowMessageFilter()) return;
    if (sdlWindow != nullptr) return;
    // The host hands its own window over: that is the one whose events are filtered.
    sdlWindow = window;
}

// A 1920 x 1080 screen gives (320, 180). A screen smaller than the window gives negative values:
// 1024 across gives x = -128.
void ApplicationWindow::centredPosition(int screenWidth, int screenHeight, int* x, int* y) {
    *x = (screenWidth - kCreatedWidth) / 2;
    *y = (screenHeight - kCreatedHeight) / 2;
}

bool ApplicationWindow::create(const char* title, Listener* newListener) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            cvlog::log(cvlog::Renderer, "window: SDL video failed: %s", SDL_GetError());
            return false;
        }
        initialisedVideo = true;
    }
    // These values stand when the desktop mode cannot be read; SDL then centres the window itself.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) centredPosition(mode.w, mode.h, &x, &y);
    SDL_Window* window =
        SDL_CreateWindow(title, x, y, kCreatedWidth, kCreatedHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_VULKAN);
    if (window == nullptr) {
        cvlog::log(cvlog::Renderer, "window: SDL_CreateWindow failed: %s", SDL_GetError());
        return false;
    }
    ownsWindow = true;
    // A window made here is always the one filtered, once the listener wants input.
    sdlWindow = window;
    setup(window, newListener);
    return true;
}

// SDL drops the event on 0 and queues it on 1. An event the listener consumes never reaches the
// earlier filter.
int ApplicationWindow::eventFilter(void* userdata, SDL_Event* event) {
    auto* self = static_cast<ApplicationWindow*>(userdata);
    if (self->listener != nullptr && self->listener->sdlEventFilter(event)) return 0;
    if (self->previousEventFilter != nullptr) {
        return self->previousEventFilter(self->previousEventFilterUserdata, event);
    }
    return 1;
}

void ApplicationWindow::sdlEventFilterUpkeep() {
    if (listener == nullptr || !listener->usesWindowMessageFilter()) return;
    // Installing twice would save eventFilter as its own predecessor, and it would then call
    // itself without end.
    if (eventFilterInstalled || sdlWindow == nullptr) return;
    if (SDL_GetEventFilter(&previousEventFilter, &previousEventFilterUserdata) == SDL_FALSE) {
        previousEventFilter = nullptr;
        previousEventFilterUserdata = nullptr;
    }
    SDL_SetEventFilter(&ApplicationWindow::eventFilter, this);
    eventFilterInstalled = true;
}

void ApplicationWindow::setFullScreen(bool enable) {
    if (enable == fullScreen || windowHandle == nullptr) return;
    if (enable) {
        // The placement is read before the switch, since afterwards SDL would report the
        // full-screen one. The early return above keeps a repeated enable from overwriting it.
        lastMaximizedState = (SDL_GetWindowFlags(windowHandle) & SDL_WINDOW_MAXIMIZED) != 0;
        SDL_GetWindowPosition(windowHandle, &savedX, &savedY);
        SDL_GetWindowSize(windowHandle, &savedWidth, &savedHeight);
        if (SDL_SetWindowFullscreen(windowHandle, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            cvlog::log(cvlog::Renderer, "window: full screen failed: %s", SDL_GetError());
        }
    } else {
        if (SDL_SetWindowFullscreen(windowHandle, 0) != 0) {
            cvlog::log(cvlog::Renderer, "window: leaving full screen failed: %s", SDL_GetError());
        }
        if (lastMaximizedState) {
            SDL_MaximizeWindow(windowHandle);
        } else {
            SDL_RestoreWindow(windowHandle);
            SDL_SetWindowSize(windowHandle, savedWidth, savedHeight);
            SDL_SetWindowPosition(windowHandle, savedX, savedY);
        }
    }
    fullScreen = enable;
}

void ApplicationWindow::detectRefreshRate() {
    if (windowHandle == nullptr) return;
    // Looked up on each call, because the window may have been dragged to another display.
    const int display = SDL_GetWindowDisplayIndex(windowHandle);
    if (display < 0) {
        cvlog::log(cvlog::Renderer, "window: SDL_GetWindowDisplayIndex failed: %s", SDL_GetError());
        return;
    }
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        cvlog::log(cvlog::Renderer, "window: SDL_GetCurrentDisplayMode failed: %s", SDL_GetError());
        return;
    }
    if (mode.refresh_rate <= 0) return;  // the display does not say
    // SDL reports the frame rate of a mode: interlaced fields are already counted.
    refreshRate.store(roundRefreshRate(static_cast<uint32_t>(mode.refresh_rate), false), std::memory_order_relaxed);
}

bool ApplicationWindow::detectWindowMoved() {
    if (windowHandle == nullptr) return false;
    int x = 0, y = 0;
    SDL_GetWindowPosition(windowHandle, &x, &y);
    // An answer of true also stores the new position, so a move is reported once: a second caller
    // would miss it.
    if (x == lastWindowX && y == lastWindowY) return false;
    lastWindowX = x;
    lastWindowY = y;
    return true;
}

}  // namespace VE64
