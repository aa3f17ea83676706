/*
 * Implements the host's side of the runtime's callbacks and the shutdown that follows them. The
 * port_*_callbacks functions gather the handlers into sets; through these, create_gfx starts SDL's
 * subsystems, create_window opens the window that plan_window chose, and update_gfx does the work
 * of each main loop tick. The window pointer and the tick count live in the installed PortSystem,
 * reached through st(). shutdown_host takes the window back from there, so it must run while that
 * PortSystem is still installed.
 */
#include "port/port_callbacks.h"

#include <SDL2/SDL.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "common/log.h"
#include "frontend/desktop_box.h"
#include "frontend/main_thread_calls.h"
#include "input/device_state.h"
#include "input/event_hooks.h"
#include "input/player_slots.h"
#include "os/renderer_context.h"
#include "port/audio_callbacks.h"
#include "port/audio_device_watch.h"
#include "port/controller_discovery.h"
#include "port/controller_pak.h"
#include "port/frontend_hooks.h"
#include "port/input_callbacks.h"
#include "port/input_script.h"
#include "port/port_system.h"
#include "port/registered_game.h"
#include "services/runtime_start.h"

namespace cv {
namespace {

detail::WindowState& st() { return port_system().window; }

// A failure is logged and not returned, so the start carries on without that subsystem.
void init_subsystem(Uint32 flags) {
    if (SDL_InitSubSystem(flags) != 0) {
        cvlog::log(cvlog::General, "SDL_InitSubSystem failed: %s", SDL_GetError());
    }
}

// Asks about display 0 only. An empty result means SDL could not tell, which plan_window takes as
// unknown.
std::optional<SDL_Rect> display_bounds(bool usable) {
    SDL_Rect r{};
    const int rc = usable ? SDL_GetDisplayUsableBounds(0, &r) : SDL_GetDisplayBounds(0, &r);
    if (rc != 0) return std::nullopt;
    return r;
}

void say(const char* text) {
    cvlog::log(cvlog::General, "%s", text);
    // Flushed at once, so that if a shutdown step hangs, the text before it is already out.
    std::fflush(stderr);
}

}  // namespace

uint64_t get_connected_device_info(int controller) {
    if (controller == 0) return 0x0000000200000001ull;  // a controller with a Controller Pak
    if (controller == 1) {
        // Player 2 counts as connected once a device is assigned or the input script drives it.
        // The value 1 is a controller with no pak, in keeping with the SI replies, which report an
        // accessory on port 0 alone.
        return vuderuinput::is_player_assigned(1, false) || input_script_drives_player2() ? 1 : 0;
    }
    return 0;
}

void* create_gfx() {
    // The thread that sets up graphics runs the window loop; its per-frame
    // update (update_gfx) is the one that pumps SDL's events and runs the SDL
    // calls the menus hand to the window's thread.
    vuderuui::set_sdl_main_thread();
    // Apart, so that controllers and the quit request work without a display.
    init_subsystem(SDL_INIT_VIDEO);
    init_subsystem(SDL_INIT_GAMECONTROLLER);
    return nullptr;
}

// Takes the first choice that applies: the size text, then fullscreen, then the largest fitting
// multiple of 320 x 240 up to 4. It asks SDL nothing itself; the bounds come in as arguments.
WindowPlan plan_window(const char* size_text, bool fullscreen_option, std::optional<SDL_Rect> display,
                       std::optional<SDL_Rect> usable) {
    WindowPlan plan;
    char text[160];
    int w = 0;
    int h = 0;
    // Both numbers must parse and be at least 160 x 120; "100x100" or "big" falls through to the
    // choices below. Text after the second number is ignored.
    if (size_text != nullptr && std::sscanf(size_text, "%dx%d", &w, &h) == 2 && w > 159 && h > 119) {
        plan.width = w;
        plan.height = h;
        std::snprintf(text, sizeof text, "window %dx%d (CV_WINDOW_SIZE)", w, h);
        plan.message = text;
        return plan;
    }
    // With the display's bounds unknown, fullscreen is not chosen and the windowed sizing below
    // applies.
    if (fullscreen_option && display) {
        plan.width = display->w;
        plan.height = display->h;
        plan.fullscreen = true;
        std::snprintf(text, sizeof text, "window %dx%d fullscreen (the display's own size)", plan.width, plan.height);
        plan.message = text;
        return plan;
    }
    if (!usable) return plan;  // 1280 x 960, nothing said
    const int uw = usable->w;
    const int uh = usable->h;
    // Both dimensions must fit for scales 4 and 3. Usable 1920x1040 gives 4 (1280x960), 1366x728
    // gives 3 (960x720), 1024x700 stays at 2 (640x480), and 600x440 drops to 1 (320x240).
    int scale = 2;
    if (uw >= 1280 && uh >= 960) {
        scale = 4;
    } else if (uw >= 960 && uh >= 720) {
        scale = 3;
    } else if (uh < 480 || uw < 640) {
        scale = 1;
    }
    plan.width = 320 * scale;
    plan.height = 240 * scale;
    std::snprintf(text, sizeof text, "window %dx%d (%dx upscale; display has %dx%d usable)", plan.width, plan.height,
                  scale, uw, uh);
    plan.message = text;
    return plan;
}

// Relies on create_gfx having started SDL's video subsystem, without which the display bounds
// cannot be read.
n64os::WindowHandle create_window(void*) {
    const bool fullscreen = n64os::renderer::graphics_config_snapshot().wm_option == 1;
    const WindowPlan plan =
        plan_window(std::getenv("CV_WINDOW_SIZE"), fullscreen, display_bounds(false), display_bounds(true));
    if (!plan.message.empty()) cvlog::log(cvlog::General, "%s", plan.message.c_str());

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // This flag keeps the desktop's current display mode; it does not switch to another.
    if (plan.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The renderer presents through Vulkan; a video driver without it (the
    // dummy driver of headless runs) still gets a window for the menus.
    SDL_Window* window = SDL_CreateWindow(kProgramName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, plan.width,
                                          plan.height, flags | SDL_WINDOW_VULKAN);
    if (window == nullptr) {
        cvlog::log(cvlog::General, "SDL_CreateWindow failed: %s", SDL_GetError());
        window = SDL_CreateWindow(kProgramName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, plan.width,
                                  plan.height, flags);
        if (window == nullptr) {
            cvlog::log(cvlog::General, "SDL_CreateWindow failed: %s", SDL_GetError());
            // The empty handle tells the caller that neither attempt gave a window; st().window
            // stays null, so shutdown_host has nothing to destroy.
            return {};
        }
        cvlog::log(cvlog::General, "window made without Vulkan: the renderer cannot present into it");
    }
    // The PortSystem's copy is the one shutdown_host destroys; the frontend's is cleared before
    // that.
    st().window.store(window);
    frontend::set_window(window);
    // The renderer wraps the SDL window itself (its swap chain and event filter
    // go through SDL), so the handle is the SDL window.
    return n64os::WindowHandle{window, static_cast<uint32_t>(gettid())};
}

void update_gfx(void*) {
    // Tested before the increment, so the lines mark the 1st, 1001st and 10001st passes.
    if (st().ticks == 0 || st().ticks == 1000 || st().ticks == 10000) {
        cvlog::log(cvlog::General, "main loop tick %llu", static_cast<unsigned long long>(st().ticks));
    }
    ++st().ticks;
    update_input_frame();
    vuderuui::run_main_thread_calls();
    // Steady-clock nanoseconds, so setting the system's time does not disturb the intervals
    // measured from them.
    maintain_audio_device(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                    std::chrono::steady_clock::now().time_since_epoch())
                                                    .count()));
    // The count has already been raised, so the first periodic flush comes on the 60th pass and
    // not the first.
    if (st().ticks % 60 == 0) pak_flush_periodic();

    // Repeated on every tick without focus, because the game can switch the motor on again through
    // its pak writes. Port 0 is the only one whose motor writes are acted on.
    if (!window_focused() && mute_when_unfocused()) set_rumble(0, false);

    frontend::autostart_tick();
}

int present_mode_from_text(const char* value) {
    // Null has to be tested first, since strcmp cannot take it.
    if (value == nullptr || std::strcmp(value, "early") == 0) return 2;
    if (std::strcmp(value, "skip") == 0) return 1;
    if (std::strcmp(value, "console") == 0) return 0;
    cvlog::log(cvlog::General, "CV_PRESENT_MODE=%s not recognised (console, skip, early); using early", value);
    return 2;
}

int present_mode_from_env() { return present_mode_from_text(std::getenv("CV_PRESENT_MODE")); }

void message_box(const char* message) {
    // The OS emulation's error report has printed the message already. The
    // calling thread waits until the player has closed the box.
    vuderuui::show_desktop_box(kProgramName, message);
}

std::string get_game_thread_name(const n64os::OSThread* thread) {
    // Thread 5 becomes "cv_5"; a null thread becomes "cv_-1".
    return "cv_" + std::to_string(thread != nullptr ? thread->id : -1);
}

n64os::InputCallbacks port_input_callbacks() {
    // Starts from the input glue's complete set and replaces just the device query, so handlers
    // added there carry through.
    n64os::InputCallbacks set = input_callbacks();
    set.get_connected_device_info = get_connected_device_info;
    return set;
}

n64os::GfxCallbacks port_gfx_callbacks() {
    n64os::GfxCallbacks set;
    set.create_gfx = create_gfx;
    set.create_window = create_window;
    set.update_gfx = update_gfx;
    return set;
}

n64os::EventCallbacks port_event_callbacks() { return {}; }  // nothing to do at retraces or renderer start

n64os::ErrorCallbacks port_error_callbacks() {
    n64os::ErrorCallbacks set;
    set.message_box = message_box;
    return set;
}

n64os::ThreadCallbacks port_thread_callbacks() {
    n64os::ThreadCallbacks set;
    set.get_game_thread_name = get_game_thread_name;
    return set;
}

// Must run before a device removal or focus change is pumped, or that event does not reach the
// audio code through these hooks.
void connect_host_event_hooks() {
    vuderuinput::HostEventHooks hooks;
    hooks.audio_device_removed = audio_device_removed;
    hooks.window_focus_changed = set_window_focused;
    vuderuinput::set_host_event_hooks(hooks);
}

// The paks are flushed first, so a later step that hangs cannot cost the player a save. SDL_Quit
// comes last because the window and audio steps still need SDL.
void shutdown_host() {
    pak_flush();
    say("shutting down: controller");
    controller_discovery_shutdown();
    say("shutting down: window");
    // The exchange leaves null behind, so a second call skips the block. The frontend's pointer is
    // cleared before the window is destroyed, so it is not left naming a dead window.
    if (SDL_Window* window = st().window.exchange(nullptr)) {
        frontend::set_window(nullptr);
        SDL_DestroyWindow(window);
    }
    // The game's threads have stopped: nothing queues audio any more.
    say("shutting down: audio");
    shutdown_audio_output();
    say("shutting down: SDL");
    SDL_Quit();
    say("shutting down: done");
}

}  // namespace cv
