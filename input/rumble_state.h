#pragma once
// The rumble envelope's state, a member of the input library's owner.

#include <array>
#include <atomic>
#include <cstdint>

#include "input/player_slots.h"

namespace vuderuinput::detail {

struct RumbleState {
    std::array<float, kPlayerSlots> level{};
    std::array<std::atomic<uint8_t>, kPlayerSlots> on{};
    int64_t last_step_ns = 0;
    bool stepped = false;
};

}  // namespace vuderuinput::detail
