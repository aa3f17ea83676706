#include "runtime/game_registry.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "runtime/fatal_exits.h"
#include "runtime/mods/mod_registry.h"

namespace vuderu {
namespace {

std::mutex g_games_mutex;
std::unordered_map<std::string, GameRecord> g_games;  // node-based: records never move

std::mutex g_current_mutex;
std::optional<std::string> g_current_game;
std::string g_current_mode;

std::atomic<int32_t> g_game_status{static_cast<int32_t>(GameStatus::None)};

}  // namespace

bool register_game(const GameRecord& record) {
    if (record.display_name.empty()) VUDERU_FATAL("Game display name was not set.");
    {
        std::lock_guard lock(g_games_mutex);
        g_games.emplace(record.game_id, record);
    }
    if (!record.mod_game_id.empty()) {
        std::lock_guard lock(mods::mod_registry_mutex());
        mod_registry_register_game(record.mod_game_id);
    }
    return true;
}

std::vector<std::string> registered_game_ids() {
    std::lock_guard lock(g_games_mutex);
    std::vector<std::string> ids;
    ids.reserve(g_games.size());
    for (const auto& [id, record] : g_games) ids.push_back(id);
    return ids;
}

std::optional<GameRecord> find_game(const std::string& game_id) {
    std::lock_guard lock(g_games_mutex);
    auto it = g_games.find(game_id);
    if (it == g_games.end()) return std::nullopt;
    return it->second;
}

const GameRecord* registered_game(const std::string& game_id) {
    std::lock_guard lock(g_games_mutex);
    auto it = g_games.find(game_id);
    return it == g_games.end() ? nullptr : &it->second;
}

void start_game(const std::string& game_id, const std::string& mode_id) {
    {
        std::lock_guard lock(g_current_mutex);
        g_current_mode = mode_id;
        g_current_game = game_id;
        set_game_status(GameStatus::Start);
    }
    std::lock_guard lock(mods::mod_registry_mutex());
    mod_registry_set_game_mode(mode_id);
}

GameStatus game_status() { return static_cast<GameStatus>(g_game_status.load()); }

void set_game_status(GameStatus status) {
    g_game_status.store(static_cast<int32_t>(status));
    g_game_status.notify_all();
}

bool replace_game_status(GameStatus expected, GameStatus desired) {
    int32_t e = static_cast<int32_t>(expected);
    if (!g_game_status.compare_exchange_strong(e, static_cast<int32_t>(desired))) return false;
    g_game_status.notify_all();
    return true;
}

GameStatus wait_for_game_status() {
    g_game_status.wait(static_cast<int32_t>(GameStatus::None));
    return game_status();
}

bool is_game_started() { return game_status() != GameStatus::None; }

std::string running_game_id() {
    std::lock_guard lock(g_current_mutex);
    if (!g_current_game) throw std::runtime_error("No game is running");
    return *g_current_game;
}

std::string running_game_mode() {
    std::lock_guard lock(g_current_mutex);
    return g_current_mode;
}

void clear_current_game() {
    std::lock_guard lock(g_current_mutex);
    g_current_game.reset();
}

const GameRecord& running_game_record() {
    const std::string id = running_game_id();
    const GameRecord* record = registered_game(id);
    if (record == nullptr) throw std::runtime_error("The running game \"" + id + "\" is not registered");
    return *record;
}

std::string running_mod_game_id() { return running_game_record().mod_game_id; }

}  // namespace vuderu
