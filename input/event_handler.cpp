/*
 * Sorts each SDL event by type into device bookkeeping, binding capture, mouse aiming, hooks or
 * the menus' queue. Key presses, controller button presses and axis motion are offered to binding
 * capture first, and the menus get only what it leaves. Paths from a drag and drop gather in a
 * list owned by the input system until the drop completes. Nearly every path ends in the
 * player-assignment step and returns false; a quit request with no running game returns early with
 * true.
 */
#include "input/event_handler.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_sensor.h>

#include "common/log.h"
#include "common/printable.h"
#include "input/binding_capture.h"
#include "input/controller_registry.h"
#include "input/device_state.h"
#include "input/event_pump.h"
#include "input/event_hooks.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "input/sensor_events.h"
#include "input/ui_event_queue.h"
#include "input/ui_hooks.h"
#include "runtime/game_registry.h"
#include "services/runtime_start.h"
#include "input/input_system.h"

namespace vuderuinput {
namespace {

std::vector<std::filesystem::path>& dropped_files() { return input_system().dropped_files; }

template <typename... Args>
void say(const char* format, Args... args) {
    cvlog::verbatim(cvlog::Stream::Out, format, args...);
}

// Opens through the hook first, since the device record and the registry both need a handle. With
// no hook, or when opening fails, the add is still printed but nothing is recorded.
void controller_added(int device_index) {
    auto open = controller_hooks().open_controller;
    SDL_GameController* controller = open != nullptr ? open(device_index) : nullptr;
    say("Controller added: %d\n", device_index);
    if (open == nullptr) {
        static cvlog::Limiter limiter(1);
        if (limiter.allow()) cvlog::log(cvlog::Input, "no owner of controller handles: added controllers stay closed");
    }
    if (controller == nullptr) {
        return;
    }
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
    const char* path = SDL_GameControllerPath(controller);
    say("  Instance ID: %d\n", joystick != nullptr ? SDL_JoystickInstanceID(joystick) : -1);
    say("  Path: %s\n", path != nullptr ? path : "");
    add_controller(controller);
    // Sensors are switched on only when the controller has both. SDL leaves them off by default,
    // and a disabled sensor sends no update events.
    if (SDL_GameControllerHasSensor(controller, SDL_SENSOR_GYRO) &&
        SDL_GameControllerHasSensor(controller, SDL_SENSOR_ACCEL)) {
        SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_GYRO, SDL_TRUE);
        SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE);
    }
    register_controller(controller);
}

void controller_removed(SDL_JoystickID instance_id) {
    say("Controller removed: %d\n", instance_id);
    // The device record goes before the hook runs, because the hook's owner may close the handle
    // that the record points to.
    remove_controller(instance_id);
    if (auto removed = controller_hooks().controller_removed) removed(instance_id);
}

void key_down(const SDL_Event& event) {
    if (event.key.repeat != 0 && !is_ui_capturing_input()) {
        return;  // held keys repeat only for open menus
    }
    const int32_t scancode = event.key.keysym.scancode;
    // The shortcut is tested before capture, so full screen toggles even while a binding is being
    // captured. F11 still goes on to capture and the menus; the Alt+Return form is offered to
    // capture but kept from the menus.
    const bool alt_return = is_fullscreen_toggle_key(scancode, event.key.keysym.mod);
    if (scancode == SDL_SCANCODE_F11 || alt_return) {
        if (auto toggle = frontend_hooks().toggle_fullscreen) toggle();
    }
    if (capture_binding_event(event)) {
        return;
    }
    if (!alt_return) {
        queue_ui_event(event);
    }
}

void window_event(const SDL_Event& event) {
    const uint8_t kind = event.window.event;
    if (kind == SDL_WINDOWEVENT_FOCUS_GAINED || kind == SDL_WINDOWEVENT_FOCUS_LOST) {
        if (auto changed = host_event_hooks().window_focus_changed) changed(kind == SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    queue_ui_event(event);
}

void quit_requested_in_game() {
    // Ends nothing itself: the caller goes on to return false, so the event loop keeps running
    // while the prompt is up. Without a prompt hook only the mouse mode changes.
    if (auto prompt = frontend_hooks().open_quit_game_prompt) prompt();
    force_ui_mouse_mode();
}

void drop_file(char* file) {
    if (file == nullptr) return;
    // SDL allocates the path and leaves freeing it to the receiver, so it is copied before the
    // free.
    const std::string name(file);
    SDL_free(file);
    // SDL's path is UTF-8. Going through u8string says so; a plain string would be read in the
    // system's own narrow encoding on Windows.
    dropped_files().emplace_back(std::u8string(name.begin(), name.end()));
}

// The list is not emptied here but at the next SDL_DROPBEGIN, so the hook's reference still holds
// these paths after it returns. The hook runs for an empty drop too.
void drop_complete() {
    for (const std::filesystem::path& path : dropped_files()) {
        cvlog::log(cvlog::Input, "dropped: %s", cvlog::printable(path.string()).c_str());
    }
    if (auto drop = frontend_hooks().drop_files) {
        drop(dropped_files());
    } else if (!dropped_files().empty()) {
        cvlog::log(cvlog::Input, "installing mods by drop needs the mod manager; %zu dropped file%s ignored",
                   dropped_files().size(), dropped_files().size() == 1 ? "" : "s");
    }
}

}  // namespace

void queue_ui_event(const SDL_Event& event) {
    // The ended flag stays up until poll_events has drained the queue, so events that follow the
    // captured press in one batch do not act on a menu.
    if (is_capturing_input() || has_capture_ended()) {
        return;
    }
    vuderuui::queue_event(event);
}

bool handle_sdl_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Only a running game asks first: a close while a start is on its
            // way, or refused with its box up, quits as a quit signal does.
            if (!vuderu::is_game_running()) {
                // Returning true here also skips the assignment step and makes poll_events drop
                // the events that follow.
                vuderu::quit();
                return true;
            }
            quit_requested_in_game();
            break;
        case SDL_KEYDOWN:
            key_down(event);
            break;
        case SDL_MOUSEMOTION:
            if (!is_ui_capturing_input()) {
                // Relative motion is summed, so several events between two polls add up: xrel 3
                // then 4 gives 7. Motion made while a menu captures input is left out of aiming.
                add_mouse_delta(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
            }
            queue_ui_event(event);
            break;
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
            if (!capture_binding_event(event)) {
                queue_ui_event(event);
            }
            break;
        case SDL_CONTROLLERBUTTONUP:
            vuderuui::queue_event(event);  // a release always reaches the menus
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device "which" is a device index, while for a removed one it is the
            // joystick instance id; the two must not be mixed.
            controller_added(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            controller_removed(event.cdevice.which);
            break;
        case SDL_CONTROLLERSENSORUPDATE:
            handle_sensor_event(event.csensor);
            break;
        case SDL_AUDIODEVICEREMOVED:
            if (auto removed = host_event_hooks().audio_device_removed) {
                removed(event.adevice.which, event.adevice.iscapture != 0);
            }
            break;
        case SDL_WINDOWEVENT:
            window_event(event);
            break;
        case SDL_DROPBEGIN:
            dropped_files().clear();
            break;
        case SDL_DROPFILE:
            drop_file(event.drop.file);
            break;
        case SDL_DROPCOMPLETE:
            drop_complete();
            break;
        default:
            queue_ui_event(event);
            break;
    }
    handle_assignment_event(event);
    return false;
}

}  // namespace vuderuinput
