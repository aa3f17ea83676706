#pragma once
// Player slots: which device each player uses. The committed table is what the
// game's input path reads; the temporary table is filled by an interactive
// assignment and copied over the committed one when it is confirmed.

#include <array>
#include <atomic>
#include <cstdint>

#include <SDL2/SDL_gamecontroller.h>

namespace vuderuinput {

inline constexpr std::size_t kPlayerSlots = 128;

struct PlayerAssignment {
    SDL_GameController* controller = nullptr;
    bool is_keyboard = false;
    int64_t last_input_time = 0;  // nanoseconds of the monotonic clock
};

struct AssignmentTable {
    std::array<PlayerAssignment, kPlayerSlots> slots{};
    uint64_t count = 0;
};

bool is_single_player_mode();
// Switching off first gives the controllers parked meanwhile their profiles.
void set_single_player_mode(bool single_player);

uint64_t get_player_count();  // 1 in single-player mode
void set_min_player_count(uint64_t minimum);
void set_player_count(uint64_t count);
void set_player_count_limits(uint64_t minimum, uint64_t count);
uint64_t get_min_player_count();

uint64_t get_committed_player_count();
bool has_enough_committed_players();
bool has_enough_assigned_players();

// The slot of a player (no range test; test with is_player_assigned first). The
// slots change under the controller lock: read them from another thread than
// the main thread only with it held, or through the accessors below, which take it.
PlayerAssignment& get_player_assignment(uint32_t player, bool temporary);
bool is_player_assigned(uint32_t player, bool temporary);
// 0 controller, 1 keyboard, 2 none.
int get_player_device_type(uint32_t player, bool temporary);

bool is_assigning_players();
bool is_assignment_incomplete();
bool is_next_player_to_assign(uint32_t player);
bool is_keyboard_assigned();
int64_t get_time_since_player_input(uint32_t player);

// The controller of a player's committed slot, or null (also for a player out of
// range). Callers hold the controller lock (`detail::controller_mutex`): the
// committed table is replaced under it, and a removed controller's handle is
// closed once no slot holds it.
SDL_GameController* get_committed_controller(int player);
// The profile of the controller in a player's committed slot (-1 without one),
// looked up under the controller lock; for threads other than the main thread.
int32_t get_committed_controller_profile(int player);
// Whether any slot of either table holds this controller.
bool is_controller_in_any_slot(SDL_GameController* controller);

namespace detail {
// The tables and flags behind the accessors, for the assignment process.
AssignmentTable& temporary_table();
std::atomic<bool>& assigning_flag();
std::atomic<bool>& assignment_finished_flag();
// Replaces the committed table as one step for device readers.
void publish_committed_table(const AssignmentTable& table);
// With the controller lock held: no slot of either table holds this controller
// any more (it was removed; its slot keeps the player, without a device).
void drop_controller_locked(SDL_GameController* controller);
}  // namespace detail

}  // namespace vuderuinput
