#pragma once
// The devices' state (controller records, the open list, the mouse motion and
// the keyboard snapshot), a member of the input library's owner.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_gamecontroller.h>

#include "input/device_state.h"

namespace vuderuinput::detail {

struct DeviceStateRecord {
    std::mutex controller_lock;
    std::mutex motion_lock;
    std::unordered_map<int32_t, ControllerState> controller_states;
    std::vector<SDL_GameController*> open_controllers;
    float pending_mouse[2] = {0.0f, 0.0f};
    float latched_mouse[2] = {0.0f, 0.0f};

    std::atomic<const uint8_t*> keyboard_keys{nullptr};
    std::atomic<int> keyboard_count{0};
    std::atomic<uint16_t> keyboard_modifiers{0};
    std::atomic<bool> right_analog_suppressed{false};
};

}  // namespace vuderuinput::detail
