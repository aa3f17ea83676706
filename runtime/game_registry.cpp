/*
 * Keeps the registered games, the current game with its mode, and a status that threads can block
 * on. The records and the current ids have separate mutexes, taken one after the other and never
 * nested, while the status and the running flag are atomics read without a lock. A start writes
 * both ids before it publishes the status, so a thread woken by it finds them set; the record of
 * the current game is then found through its id.
 */
#include "runtime/game_registry.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "runtime/fatal_exits.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/runtime_system.h"

namespace vuderu {
namespace {

detail::GameRegistryState& games_state() { return runtime_system().games; }
std::atomic<int32_t>& status_word() { return games_state().status; }

}  // namespace

bool register_game(const GameRecord& record) {
    if (record.display_name.empty()) VUDERU_FATAL("Game display name was not set.");
    {
        detail::GameRegistryState& r = games_state();
        std::lock_guard lock(r.games_mutex);
        // emplace leaves an existing id alone, and the function still returns true.
        r.games.emplace(record.game_id, record);
    }
    if (!record.mod_game_id.empty()) {
        std::lock_guard lock(mods::mod_registry_mutex());
        mod_registry_register_game(record.mod_game_id);
    }
    return true;
}

std::vector<std::string> registered_game_ids() {
    detail::GameRegistryState& r = games_state();
    std::lock_guard lock(r.games_mutex);
    std::vector<std::string> ids;
    ids.reserve(r.games.size());
    for (const auto& [id, record] : r.games) ids.push_back(id);
    return ids;
}

std::optional<GameRecord> find_game(const std::string& game_id) {
    detail::GameRegistryState& r = games_state();
    std::lock_guard lock(r.games_mutex);
    auto it = r.games.find(game_id);
    if (it == r.games.end()) return std::nullopt;
    return it->second;
}

const GameRecord* registered_game(const std::string& game_id) {
    detail::GameRegistryState& r = games_state();
    std::lock_guard lock(r.games_mutex);
    auto it = r.games.find(game_id);
    return it == r.games.end() ? nullptr : &it->second;
}

void start_game(const std::string& game_id, const std::string& mode_id) {
    {
        detail::GameRegistryState& r = games_state();
        std::lock_guard lock(r.current_mutex);
        r.current_mode = mode_id;
        r.current_game = game_id;
        set_game_status(GameStatus::Start);
    }
    std::lock_guard lock(mods::mod_registry_mutex());
    mod_registry_set_game_mode(mode_id);
}

GameStatus game_status() { return static_cast<GameStatus>(status_word().load()); }

void set_game_status(GameStatus status) {
    status_word().store(static_cast<int32_t>(status));
    // Waiters sleep inside the atomic's wait, and a store alone would not wake them.
    status_word().notify_all();
}

bool replace_game_status(GameStatus expected, GameStatus desired) {
    int32_t e = static_cast<int32_t>(expected);
    // On failure the exchange writes the actual status into e, which is dropped; the strong form
    // fails only on a real mismatch.
    if (!status_word().compare_exchange_strong(e, static_cast<int32_t>(desired))) return false;
    status_word().notify_all();
    return true;
}

GameStatus wait_for_game_status() {
    status_word().wait(static_cast<int32_t>(GameStatus::None));
    // A fresh load, so a status that moved from Start to Quit before this thread woke comes back
    // as Quit.
    return game_status();
}

bool is_game_started() { return game_status() != GameStatus::None; }

bool is_game_running() { return games_state().running.load(); }

void mark_game_running() { games_state().running.store(true); }

std::string running_game_id() {
    detail::GameRegistryState& r = games_state();
    std::lock_guard lock(r.current_mutex);
    if (!r.current_game) throw std::runtime_error("No game is running");
    return *r.current_game;
}

std::string running_game_mode() {
    detail::GameRegistryState& r = games_state();
    std::lock_guard lock(r.current_mutex);
    return r.current_mode;
}

void clear_current_game() {
    detail::GameRegistryState& r = games_state();
    std::lock_guard lock(r.current_mutex);
    // Only the id goes; the mode, the status and the running flag keep their values.
    r.current_game.reset();
}

const GameRecord& running_game_record() {
    const std::string id = running_game_id();
    const GameRecord* record = registered_game(id);
    // start_game accepts an id without checking the registry, so an unknown one surfaces here.
    if (record == nullptr) throw std::runtime_error("The running game \"" + id + "\" is not registered");
    return *record;
}

std::string running_mod_game_id() { return running_game_record().mod_game_id; }

}  // namespace vuderu
