#pragma once
// The registered games, the current game and the game status, a member of the
// runtime's owner.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "runtime/game_record.h"
#include "runtime/game_registry.h"

namespace vuderu::detail {

struct GameRegistryState {
    std::mutex games_mutex;
    std::unordered_map<std::string, GameRecord> games;  // node-based: records never move

    std::mutex current_mutex;
    std::optional<std::string> current_game;
    std::string current_mode;

    std::atomic<int32_t> status{static_cast<int32_t>(GameStatus::None)};
    std::atomic<bool> running{false};  // the game's entry has been called
};

}  // namespace vuderu::detail
