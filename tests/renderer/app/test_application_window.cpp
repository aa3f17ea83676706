// The renderer's window on a virtual X server: placement, the input filter,
// full-screen switching, refresh-rate measurement and move detection.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>

#include "renderer/frame/application_window.h"
#include "renderer/frame/frame_pacing.h"
#include "tests/renderer/rhi/virtual_display.h"

namespace {

using VE64::ApplicationWindow;

TEST(ApplicationWindowPlacement, CentredOnTheScreenRoundingTowardZero) {
    struct Case {
        int w, h, x, y;
    };
    // Each expected value is the screen size less the 1280x720 window, halved: 320 - 1280 = -960
    // gives -480. The odd sizes pin the rounding: 1279 - 1280 = -1 halves to 0, where rounding
    // down would give -1.
    const Case cases[] = {{1920, 1080, 320, 180}, {1280, 720, 0, 0}, {2560, 1440, 640, 360}, {1281, 721, 0, 0},
                          {320, 240, -480, -240}, {1279, 719, 0, 0}};
    for (const Case& c : cases) {
        // Starting from 1 shows that an expected 0 was really written.
        int x = 1, y = 1;
        ApplicationWindow::centredPosition(c.w, c.h, &x, &y);
        EXPECT_EQ(x, c.x) << c.w;
        EXPECT_EQ(y, c.y) << c.h;
    }
}

// Returning true from sdlEventFilter consumes the event. seen counts each event offered, consumed
// or not, and wantsInput can be flipped while a window exists.
struct RecordingListener : ApplicationWindow::Listener {
    bool wantsInput = true;
    Uint32 consumedType = 0;
    int seen = 0;
    bool usesWindowMessageFilter() override { return wantsInput; }
    bool sdlEventFilter(SDL_Event* event) override {
        ++seen;
        return event->type == consumedType;
    }
};

// The address of this counter is also the filter's userdata, which lets a test check that the same
// function and pointer were put back.
int previousFilterCalls = 0;
// Returning 1 tells SDL to keep the event in its queue.
int countingFilter(void* userdata, SDL_Event*) {
    ++*static_cast<int*>(userdata);
    return 1;
}

class ApplicationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = std::make_unique<rhitest::VirtualDisplay>();
        // A skip leaves display allocated with an empty name, and TearDown uses that to tell that
        // SDL was never started.
        if (display->name().empty()) GTEST_SKIP() << "no virtual X server";
        ASSERT_TRUE(display->startSDL(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) << SDL_GetError();
        previousFilterCalls = 0;
        // Installed before a test makes its window, so the window finds a filter already in place
        // that it has to call and later restore.
        SDL_SetEventFilter(countingFilter, &previousFilterCalls);
    }
    // SDL shuts down while the virtual server still runs, because it holds a connection to it; the
    // display goes last.
    void TearDown() override {
        if (display && !display->name().empty()) {
            SDL_SetEventFilter(nullptr, nullptr);
            SDL_Quit();
        }
        display.reset();
    }
    // SDL runs the event filter inside SDL_PushEvent, on the calling thread, so the counters can
    // be checked as soon as this returns.
    static void pushUserEvent(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }
    std::unique_ptr<rhitest::VirtualDisplay> display;
};

TEST_F(ApplicationWindowTest, CreatedWindowFiltersInputOnceTheListenerWantsIt) {
    RecordingListener listener;
    listener.wantsInput = false;
    {
        ApplicationWindow window;
        ASSERT_TRUE(window.create("VE64", &listener));
        SDL_Window* sdl = window.window();
        ASSERT_NE(sdl, nullptr);
        int w = 0, h = 0;
        SDL_GetWindowSize(sdl, &w, &h);
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(h, 720);
        const Uint32 flags = SDL_GetWindowFlags(sdl);
        EXPECT_NE(flags & SDL_WINDOW_RESIZABLE, 0u);
        EXPECT_NE(flags & SDL_WINDOW_VULKAN, 0u);
        SDL_DisplayMode desktop;
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
        int x = 0, y = 0, cx = 0, cy = 0;
        SDL_GetWindowPosition(sdl, &x, &y);
        // The expected place is worked out from the desktop's real size, so the test does not
        // depend on the virtual screen's resolution.
        ApplicationWindow::centredPosition(desktop.w, desktop.h, &cx, &cy);
        EXPECT_EQ(x, cx);
        EXPECT_EQ(y, cy);

        window.sdlEventFilterUpkeep();
        EXPECT_FALSE(window.eventFilterActive());
        listener.wantsInput = true;  // a created window gets the filter later
        window.sdlEventFilterUpkeep();
        ASSERT_TRUE(window.eventFilterActive());

        // Returns the first of two consecutive new event types, which SDL's own window events
        // cannot match.
        const Uint32 consumed = SDL_RegisterEvents(2);
        listener.consumedType = consumed;
        // Events from creating the window may already have reached the previous filter, so the
        // count starts again here.
        previousFilterCalls = 0;
        pushUserEvent(consumed);
        pushUserEvent(consumed + 1);
        // Both events reach the listener. It consumes the first, so only consumed + 1 goes on to
        // the previous filter and into the queue.
        EXPECT_EQ(listener.seen, 2);
        EXPECT_EQ(previousFilterCalls, 1) << "a consumed event reached the previous filter";
        SDL_Event events[4];
        // The type range keeps unrelated window events out of the count.
        const int kept = SDL_PeepEvents(events, 4, SDL_GETEVENT, consumed, consumed + 1);
        ASSERT_EQ(kept, 1);
        EXPECT_EQ(events[0].type, consumed + 1);
    }
    // The window is gone and the previous filter is back.
    SDL_EventFilter filter = nullptr;
    void* userdata = nullptr;
    ASSERT_TRUE(SDL_GetEventFilter(&filter, &userdata));
    EXPECT_EQ(filter, &countingFilter);
    EXPECT_EQ(userdata, &previousFilterCalls);
}

// setup reads the listener's wish once. Unlike a created window, a wrapped one does not gain the
// filter when the wish changes later, even though upkeep runs.
TEST_F(ApplicationWindowTest, WrappedWindowFiltersOnlyWhenWantedAtSetup) {
    SDL_Window* host = SDL_CreateWindow("host", 0, 0, 64, 48, SDL_WINDOW_SHOWN);
    ASSERT_NE(host, nullptr) << SDL_GetError();
    {
        RecordingListener listener;
        listener.wantsInput = false;
        ApplicationWindow window;
        window.setup(host, &listener);
        EXPECT_EQ(window.window(), host);
        listener.wantsInput = true;
        window.sdlEventFilterUpkeep();
        EXPECT_FALSE(window.eventFilterActive());
    }
    {
        RecordingListener listener;
        ApplicationWindow window;
        window.setup(host, &listener);
        window.sdlEventFilterUpkeep();
        EXPECT_TRUE(window.eventFilterActive());
    }
    // The host's window outlives the wrapper.
    EXPECT_EQ(SDL_GetWindowID(host) != 0, true);
    // The test made this window and destroys it itself. Both wrappers are gone by now and must
    // have left it alive; SDL_GetWindowID gives 0 for an invalid window.
    SDL_DestroyWindow(host);
}

TEST_F(ApplicationWindowTest, FullScreenRestoresTheWindowedPlacement) {
    SDL_Window* host = SDL_CreateWindow("host", 10, 20, 200, 100, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(host, nullptr);
    ApplicationWindow window;
    // A null listener is allowed for a window that needs no input filter.
    window.setup(host, nullptr);
    window.setFullScreen(true);
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_NE(SDL_GetWindowFlags(host) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    SDL_PumpEvents();
    window.setFullScreen(true);  // twice: the saved placement is the windowed one
    window.setFullScreen(false);
    SDL_PumpEvents();
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_EQ(SDL_GetWindowFlags(host) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    // The size must be the 200x100 from creation. Had the second switch to full screen saved the
    // placement again, the desktop's size would come back here.
    int w = 0, h = 0;
    SDL_GetWindowSize(host, &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    SDL_DestroyWindow(host);
}

TEST_F(ApplicationWindowTest, RefreshRateAndMoves) {
    SDL_Window* host = SDL_CreateWindow("host", 5, 5, 64, 48, SDL_WINDOW_SHOWN);
    ASSERT_NE(host, nullptr);
    ApplicationWindow window;
    // Without a window the rate is 0, the same value that stands for an unknown rate below.
    EXPECT_EQ(window.getRefreshRate(), 0u);
    window.setup(host, nullptr);
    window.detectRefreshRate();
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(host), &mode), 0);
    // SDL reports 0 when the display mode has no known rate, and that 0 is passed on without
    // rounding.
    const uint32_t expected = mode.refresh_rate > 0 ? VE64::roundRefreshRate(mode.refresh_rate, false) : 0;
    EXPECT_EQ(window.getRefreshRate(), expected);

    // With no earlier position to compare against, the first call reports a move. Each call also
    // remembers the position, so the next one is false until the window moves again.
    EXPECT_TRUE(window.detectWindowMoved());  // the first call
    EXPECT_FALSE(window.detectWindowMoved());
    SDL_SetWindowPosition(host, 30, 40);
    // Lets SDL take in the server's events about the move before the position is compared.
    SDL_PumpEvents();
    EXPECT_TRUE(window.detectWindowMoved());
    EXPECT_FALSE(window.detectWindowMoved());
    SDL_DestroyWindow(host);
}

}  // namespace
