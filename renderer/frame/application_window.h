#pragma once
// The window the renderer draws into. Normally the host owns it (an SDL window)
// and hands it over; without one the renderer makes its own. The window lets
// the renderer's listener see input before the host does through an SDL event
// filter, measures the display's refresh rate, tells the present thread when the
// window moved, and switches desktop full-screen mode on and off.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <atomic>
#include <cstdint>

namespace VE64 {

class ApplicationWindow {
public:
    static constexpr int kCreatedWidth = 1280;
    static constexpr int kCreatedHeight = 720;

    class Listener {
    public:
        // Whether the listener wants to see input at all.
        virtual bool usesWindowMessageFilter() = 0;
        // True consumes the event: the host never sees it.
        virtual bool sdlEventFilter(SDL_Event* event) = 0;

    protected:
        ~Listener() = default;
    };

    ApplicationWindow() = default;
    // Puts the previous event filter back; destroys the window only when it made it.
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    // Wraps the host's window. Input is filtered only when the listener wants
    // it now: a listener that does not never gets a filter on a wrapped window.
    void setup(SDL_Window* window, Listener* listener);
    // Makes a resizable Vulkan window of 1280 x 720 centred on the primary
    // display and wraps it. False (and a log line) when SDL cannot make it.
    bool create(const char* title, Listener* listener);
    // Desktop full screen; leaving it restores the windowed size and position,
    // or the maximised state the window had.
    void setFullScreen(bool enable);
    bool isFullScreen() const { return fullScreen; }
    // Measures the refresh rate of the display the window is on; a failing
    // query is logged and keeps the old value (0 until measured).
    void detectRefreshRate();
    uint32_t getRefreshRate() const { return refreshRate.load(std::memory_order_relaxed); }
    // True when the window's top-left corner moved since the last call (the
    // first call answers true).
    bool detectWindowMoved();
    // Installs the event filter once the listener wants input; called at every
    // screen update.
    void sdlEventFilterUpkeep();

    SDL_Window* window() const { return windowHandle; }
    bool eventFilterActive() const { return eventFilterInstalled; }

    // Where a window of the created size sits on a screen of the given size.
    static void centredPosition(int screenWidth, int screenHeight, int* x, int* y);

private:
    static int eventFilter(void* userdata, SDL_Event* event);

    SDL_Window* windowHandle = nullptr;  // drawn into
    Listener* listener = nullptr;
    std::atomic<uint32_t> refreshRate{0};
    bool fullScreen = false;
    bool lastMaximizedState = false;
    int lastWindowX = 0x7FFFFFFF, lastWindowY = 0x7FFFFFFF;
    // The window whose events are filtered, once known.
    SDL_Window* sdlWindow = nullptr;
    SDL_EventFilter previousEventFilter = nullptr;
    void* previousEventFilterUserdata = nullptr;
    bool eventFilterInstalled = false;
    // The windowed placement saved on entering full-screen mode.
    int savedX = 0, savedY = 0, savedWidth = 0, savedHeight = 0;
    bool ownsWindow = false;
    bool initialisedVideo = false;
};

}  // namespace VE64
