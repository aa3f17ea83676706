#pragma once
// The registered games and the game that is running.

#include <optional>
#include <string>
#include <vector>

#include "runtime/game_record.h"

namespace vuderu {

// Registers a game; an id already present keeps its first record. A record
// without a display name is reported and ends the process (status 1).
bool register_game(const GameRecord& record);

// The ids of every registered game, in the registry's order.
std::vector<std::string> registered_game_ids();

// A copy of the record registered under `game_id`, or nothing.
std::optional<GameRecord> find_game(const std::string& game_id);

// The record of a registered game. Records are never removed or moved while
// their owner (runtime/runtime_system.h) lives, so the reference stays valid
// for the run; it is read-only after registration.
const GameRecord* registered_game(const std::string& game_id);

// Requests a start of `game_id` in `mode_id`: it becomes the current game and the
// game status becomes "start". A later call replaces both ids.
void start_game(const std::string& game_id, const std::string& mode_id);

enum class GameStatus : int32_t { None = 0, Start = 1, Quit = 2 };
GameStatus game_status();
void set_game_status(GameStatus status);
// Sets `desired` only when the status is `expected` (waking waiters); true when it did.
bool replace_game_status(GameStatus expected, GameStatus desired);
// Blocks while the status is None; returns the status it saw.
GameStatus wait_for_game_status();
bool is_game_started();
// True once the Game Start Thread has entered the game (its entry routine
// called), never false again in the run. A start on its way, or refused with
// its box up, is started but not running: only a running game asks the player
// before a quit.
bool is_game_running();
void mark_game_running();

// The current game id; throws std::runtime_error when no game is current.
std::string running_game_id();
// The mod game id of the current game's record; throws like running_game_id.
std::string running_mod_game_id();
std::string running_game_mode();
// Forgets the current game (on quit).
void clear_current_game();

// The record of the current game; throws std::runtime_error when none is current
// or its id is not registered.
const GameRecord& running_game_record();

}  // namespace vuderu
