#pragma once
// Forms of the shared services' families (rows in shared_routines.def).
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game {

// Actor entries reached by id (a0): a byte set from a1, a byte read (0xFF00 when
// the id has no entry), all of a set of flag bits tested.
void actor_entry_byte_set(uint8_t* rdram, vuderu_context* ctx, uint32_t offset);
void actor_entry_byte_get(uint8_t* rdram, vuderu_context* ctx, uint32_t offset);
void actor_entry_flags_test(uint8_t* rdram, vuderu_context* ctx, uint32_t bits);

// a0 controller number (1 or 2): the port routine at `port_routine` run for port
// 0 or 1, a1..a3 passed on; any other number answers 0.
void pak_controller_wrapper(uint8_t* rdram, vuderu_context* ctx, uint32_t port_routine);

// The load and save menus' openers: the message started, the layout drawn,
// whether the cleared-game byte is cleared first and the controller byte set to 1.
struct PakMenuOpener {
    uint32_t message;
    uint32_t layout;
    bool clears_cleared_byte;
    bool sets_controller;
};
void pak_menu_open(uint8_t* rdram, vuderu_context* ctx, PakMenuOpener how);

// The load menu's step; the variant reads the pak on every frame of its first
// state and ends on the answer 1 without loading.
void pak_load_menu_step_form(uint8_t* rdram, vuderu_context* ctx, bool variant);

// The location byte of the saved game at the cursor row (its byte at `row_byte`)
// of `directory`, 0 for an entry without one.
void pak_entry_location_of(uint8_t* rdram, vuderu_context* ctx, uint32_t directory, uint32_t row_byte);

// A routine that returns at once (installed where nothing is to be done).
void returns_at_once(uint8_t* rdram, vuderu_context* ctx);

}  // namespace game
