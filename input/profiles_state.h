#pragma once
// The profile registry and the players' profile table, a member of the input
// library's owner.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "input/profiles.h"
#include "input/stable_vector.h"

namespace vuderuinput::detail {

inline constexpr int32_t kNoProfile = -1;

struct ProfilesState {
    // Guards appends and the key lookup; records are read by index without it.
    std::mutex mutex;
    StableVector<InputProfile> profiles;
    std::unordered_map<std::string, int32_t> by_key;
    std::vector<int32_t> custom_controller;
    std::vector<int32_t> custom_keyboard;

    struct PlayerProfiles {
        std::atomic<int32_t> controller{0};
        std::atomic<int32_t> keyboard{0};
    };
    std::array<PlayerProfiles, kMaxPlayers> player_profiles;

    std::atomic<int32_t> sp_keyboard_index{kNoProfile};
    std::atomic<int32_t> sp_controller_index{kNoProfile};
};

}  // namespace vuderuinput::detail
