#pragma once
// The port's callback sets beyond audio: input, window and graphics, events,
// error boxes and thread names, with the main loop's update tick and the host's
// shutdown. The runtime calls them; the run routine hands them over.
//
// SDL's events are pumped on the main thread only (the thread that runs the
// runtime's window loop, recorded when the graphics set-up runs): the input
// poll that game threads make through the controller calls reads what the last
// pump left.
#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_video.h>

#include <cstdint>
#include <optional>
#include <string>

#include "os/callbacks.h"

namespace cv {

// The input set: poll, read and rumble are the input glue's (port/input_callbacks.h).
uint64_t get_connected_device_info(int controller);

// The window and graphics set.
void* create_gfx();
n64os::WindowHandle create_window(void* gfx);
void update_gfx(void* gfx);

// The window's size and mode. `size_text` is CV_WINDOW_SIZE (null when unset);
// `display` the bounds of display 0 and `usable` its usable bounds, when known.
struct WindowPlan {
    int width = 1280;
    int height = 960;
    bool fullscreen = false;
    std::string message;  // what the log says of the choice; empty for nothing
};
WindowPlan plan_window(const char* size_text, bool fullscreen_option, std::optional<SDL_Rect> display,
                       std::optional<SDL_Rect> usable);

// CV_PRESENT_MODE: absent or "early" 2, "skip" 1, "console" 0; anything else
// is reported and gives 2.
int present_mode_from_text(const char* value);
int present_mode_from_env();

// The error and thread-name sets.
void message_box(const char* message);
std::string get_game_thread_name(const n64os::OSThread* thread);

n64os::InputCallbacks port_input_callbacks();
n64os::GfxCallbacks port_gfx_callbacks();
n64os::EventCallbacks port_event_callbacks();
n64os::ErrorCallbacks port_error_callbacks();
n64os::ThreadCallbacks port_thread_callbacks();

// Hands the input event path the host's hooks: a removed audio device
// (port/audio_device_watch.h) and the window's focus (the audio callbacks'
// mute when unfocused).
void connect_host_event_hooks();

// After the runtime has returned: flushes the paks, closes the controller,
// destroys the window, closes the audio device and quits SDL, saying each step.
void shutdown_host();

}  // namespace cv
