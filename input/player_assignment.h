#pragma once
// Filling the player slots: automatically from the connected controllers, or
// interactively while the assign-players modal is open.

#include <cstddef>
#include <cstdint>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

namespace vuderuinput {

void start_player_assignment();
void stop_player_assignment();
void finish_player_assignment();
// Copies the temporary table over the committed one and sets the players'
// profiles; returns the committed count.
uint64_t commit_player_assignment();
void add_keyboard_player();
// One player per controller in list order, up to the player count, or a single
// keyboard player when none is connected. Does nothing during an interactive
// assignment.
void assign_players_from_controllers(SDL_GameController* const* controllers, std::size_t count);
// The assignment step run after every SDL event.
void handle_assignment_event(const SDL_Event& event);

// The names the port's glue uses for the same operations.
void set_connected_controllers(SDL_GameController* const* controllers, std::size_t count);
uint64_t get_assigned_player_count();
void set_player_limits(uint64_t minimum, uint64_t count);

}  // namespace vuderuinput
