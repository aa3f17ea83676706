#pragma once
// The committed and temporary player tables and the player counts, a member of
// the input library's owner.

#include <atomic>
#include <cstdint>

#include "input/player_slots.h"

namespace vuderuinput::detail {

struct PlayerSlotsState {
    AssignmentTable committed;
    AssignmentTable temporary;
    std::atomic<bool> single_player{false};
    std::atomic<bool> assigning{false};
    std::atomic<bool> assignment_finished{false};
    std::atomic<uint64_t> min_player_count{1};
    std::atomic<uint64_t> player_count{4};
};

}  // namespace vuderuinput::detail
