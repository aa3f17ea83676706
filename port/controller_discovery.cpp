/*
 * Each poll compares SDL's present devices with the handles already open, by instance id, and
 * sorts them into kept, newly opened and gone. Handles of gone controllers wait in a retired list
 * until no player slot uses them. The class does no locking itself: the process-wide functions and
 * the input library's hooks at the end take one shared mutex around each call.
 */
#include "port/controller_discovery.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "common/log.h"
#include "input/controller_registry.h"
#include "input/event_hooks.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "port/port_system.h"

namespace cv {
namespace {

detail::ControllersState& st() { return port_system().controllers; }

}  // namespace

bool ControllerDiscovery::is_game_controller(int device_index) {
    // SDL looks the device up among all its mappings: ask once per device.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    // Only refusals are remembered. SDL gives a device a new instance id when it is plugged in
    // again, so a remembered refusal does not stick to a later connection.
    if (not_controllers_.count(id) != 0) {
        return false;
    }
    if (SDL_IsGameController(device_index)) {
        return true;
    }
    not_controllers_.insert(id);
    return false;
}

void ControllerDiscovery::poll() {
    // The primary controller: forgotten when detached, else the first game
    // controller that opens.
    if (primary_ != nullptr && !SDL_GameControllerGetAttached(primary_)) {
        SDL_GameControllerClose(primary_);
        primary_ = nullptr;
    }
    const int joysticks = SDL_NumJoysticks();
    if (primary_ == nullptr) {
        for (int i = 0; i < joysticks && primary_ == nullptr; ++i) {
            if (is_game_controller(i)) {
                // SDL counts opens per device, so this reference is separate from the one in
                // open_, and each is closed on its own.
                primary_ = SDL_GameControllerOpen(i);
            }
        }
    }

    // The connected list, opening only controllers not seen before.
    std::vector<SDL_GameController*> list;
    // Handles still present move from open_ to here, which leaves open_ with just the gone ones.
    // With 3 and 5 open and devices 5 and 7 present, 5 moves, 7 is opened and 3 is retired.
    std::map<SDL_JoystickID, SDL_GameController*> still_open;
    for (int i = 0; i < joysticks; ++i) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        SDL_GameController* controller = nullptr;
        if (auto it = open_.find(id); it != open_.end()) {
            controller = it->second;
            open_.erase(it);
        } else if (is_game_controller(i)) {
            controller = SDL_GameControllerOpen(i);
        } else {
            continue;
        }
        // A failed open is not stored, so the next poll tries that device again.
        if (controller != nullptr) {
            still_open.emplace(id, controller);
            list.push_back(controller);
        }
    }
    for (const auto& [id, controller] : open_) {
        retired_.push_back(controller);
    }
    open_ = std::move(still_open);

    // reported_ lets the first poll report even when nothing is connected, since an empty list
    // equals the initial last_list_.
    if (!reported_ || list != last_list_) {
        reported_ = true;
        last_list_ = list;
        // A controller can be plugged in after this pass's events were handled
        // and before the devices were counted: its added event comes with the
        // next pass, so it gets its profile here before a player takes it.
        for (SDL_GameController* controller : last_list_) {
            vuderuinput::register_controller(controller);
        }
        vuderuinput::set_connected_controllers(last_list_.data(), last_list_.size());
        cvlog::log(cvlog::General, "player 1 profiles: controller %d, keyboard %d",
                   vuderuinput::get_player_profile_index(0, vuderuinput::InputDevice::Controller),
                   vuderuinput::get_player_profile_index(0, vuderuinput::InputDevice::Keyboard));
        const std::size_t players = vuderuinput::get_assigned_player_count();
        cvlog::log(cvlog::General, "%zu controller%s connected; assigned to %zu player%s", last_list_.size(),
                   last_list_.size() == 1 ? "" : "s", players, players == 1 ? "" : "s");
    }
    // Runs on every poll, as a slot can let go of a handle without the connected list changing.
    close_unused_retired();
}

SDL_GameController* ControllerDiscovery::open_device(int device_index) {
    // The range is checked first, so SDL is asked only about an index it currently has.
    if (device_index < 0 || device_index >= SDL_NumJoysticks() || !SDL_IsGameController(device_index)) {
        return nullptr;
    }
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    // Hands back the held handle without opening again, which keeps open_ at one reference per
    // controller.
    if (auto it = open_.find(id); it != open_.end()) {
        return it->second;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(device_index);
    if (controller != nullptr) {
        open_.emplace(id, controller);
    }
    return controller;
}

void ControllerDiscovery::device_removed(SDL_JoystickID instance_id) {
    // An id that is not open, such as one a poll has already retired, changes nothing. The
    // primary's own reference is left for the next poll to close.
    if (auto it = open_.find(instance_id); it != open_.end()) {
        retired_.push_back(it->second);
        open_.erase(it);
    }
    close_unused_retired();
}

void ControllerDiscovery::close_unused_retired() {
    // The predicate closes the handle as it drops it, so no closed pointer stays in the list.
    std::erase_if(retired_, [](SDL_GameController* controller) {
        if (vuderuinput::is_controller_in_any_slot(controller)) {
            return false;
        }
        SDL_GameControllerClose(controller);
        return true;
    });
}

// Closes retired handles whether or not a slot still names them, so the slots must not be used
// with them afterwards. Clearing reported_ makes a later poll announce its list afresh.
void ControllerDiscovery::shutdown() {
    if (primary_ != nullptr) {
        SDL_GameControllerClose(primary_);
        primary_ = nullptr;
    }
    for (const auto& [id, controller] : open_) {
        SDL_GameControllerClose(controller);
    }
    open_.clear();
    for (SDL_GameController* controller : retired_) {
        SDL_GameControllerClose(controller);
    }
    retired_.clear();
    not_controllers_.clear();
    last_list_.clear();
    reported_ = false;
}

void controller_discovery_poll() {
    std::lock_guard lock(st().discovery_mutex);
    st().discovery.poll();
}

void controller_discovery_shutdown() {
    std::lock_guard lock(st().discovery_mutex);
    st().discovery.shutdown();
}

SDL_GameController* controller_discovery_primary() {
    std::lock_guard lock(st().discovery_mutex);
    return st().discovery.primary();
}

void connect_controller_hooks() {
    vuderuinput::ControllerHooks hooks;
    // Both hooks work on the same open_ table as the poll, so a controller opened by hot-plug is
    // found there by the next poll and not opened twice.
    hooks.open_controller = [](int device_index) {
        std::lock_guard lock(st().discovery_mutex);
        return st().discovery.open_device(device_index);
    };
    hooks.controller_removed = [](SDL_JoystickID instance_id) {
        std::lock_guard lock(st().discovery_mutex);
        st().discovery.device_removed(instance_id);
    };
    vuderuinput::set_controller_hooks(hooks);
}

}  // namespace cv
