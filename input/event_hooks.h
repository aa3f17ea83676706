#pragma once
// What the input library's event path asks of the menus (beyond the UI loop's
// capture queries, input/ui_hooks.h), of the program's owner of controller
// handles and of the host (its audio output and its window's focus). All sit
// above this library, so they hand their functions over at start: the menus
// through `vuderuui::connect_input_hooks`, the port through
// `cv::connect_controller_hooks` and `cv::connect_host_event_hooks`. A member
// left null is skipped.

#include <cstdint>
#include <filesystem>
#include <vector>

#include <SDL2/SDL_gamecontroller.h>

namespace vuderuinput {

struct FrontendHooks {
    // Asks whether to quit the running game.
    void (*open_quit_game_prompt)() = nullptr;
    // Flips between windowed and full screen.
    void (*toggle_fullscreen)() = nullptr;
    // The paths dropped on the window in one drag and drop.
    void (*drop_files)(const std::vector<std::filesystem::path>& paths) = nullptr;
    // Once per run, when the first event pump sees a started game.
    void (*notify_mod_menu_game_started)() = nullptr;
};

struct ControllerHooks {
    // Opens the game controller at an SDL device index, or gives the handle
    // already open for it; null when it cannot be opened. The owner keeps the
    // handle and closes it once the controller is gone and no slot holds it.
    SDL_GameController* (*open_controller)(int device_index) = nullptr;
    // The controller with this joystick instance id was removed.
    void (*controller_removed)(SDL_JoystickID instance_id) = nullptr;
};

// Run on the thread that pumps events.
struct HostEventHooks {
    // SDL reported an opened audio device gone (`device_id` is the id it was
    // opened with).
    void (*audio_device_removed)(uint32_t device_id, bool capture) = nullptr;
    // The window gained or lost the input focus.
    void (*window_focus_changed)(bool focused) = nullptr;
};

// Replace the hooks; call before input events flow.
void set_frontend_hooks(const FrontendHooks& hooks);
const FrontendHooks& frontend_hooks();
void set_controller_hooks(const ControllerHooks& hooks);
const ControllerHooks& controller_hooks();
void set_host_event_hooks(const HostEventHooks& hooks);
const HostEventHooks& host_event_hooks();

}  // namespace vuderuinput
