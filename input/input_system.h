#pragma once
// The one owner of the input library's state: every record the library's files
// keep (profiles, controllers, player slots, devices, the event pump, rumble,
// default mappings, game inputs, hooks, the UI's event queue). The program's run
// sequence creates one and installs it for the run; a test installs a fresh one
// to start clean.

#include <filesystem>
#include <vector>

#include "common/installed_owner.h"
#include "input/binding_capture_state.h"
#include "input/controller_registry_state.h"
#include "input/default_mappings_state.h"
#include "input/device_state_record.h"
#include "input/event_pump_state.h"
#include "input/game_inputs_state.h"
#include "input/hooks_state.h"
#include "input/player_slots_state.h"
#include "input/profiles_state.h"
#include "input/rumble_state.h"
#include "input/ui_event_queue_state.h"

namespace vuderuinput {

class InputSystem {
public:
    InputSystem() = default;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    detail::HooksState hooks;
    detail::GameInputsState game_inputs;
    detail::DefaultMappingsState default_mappings;
    detail::ProfilesState profiles;
    detail::ControllerRegistryState controller_registry;
    detail::DeviceStateRecord devices;
    detail::PlayerSlotsState player_slots;
    detail::RumbleState rumble;
    detail::CaptureState capture;
    std::vector<std::filesystem::path> dropped_files;
    detail::EventPumpState event_pump;
    vuderuui::detail::UiEventQueueState ui_events;
};

// The installed owner. The library's functions are reached through the
// runtime's C input callbacks (the game's controller reads, rumble), from the
// SDL events the main thread pumps and from other threads (the game's, the
// menus'), none of which can be handed an object, so they find the owner here.
// Until one is installed (test programs that never install one, code before or
// after a run) a process-wide owner stands in.
inline InputSystem& input_system() { return cvowner::InstalledOwner<InputSystem>::current(); }

// Installs an owner for its lifetime and puts back the one before.
using InstalledInputSystem = cvowner::InstalledOwner<InputSystem>;

}  // namespace vuderuinput
