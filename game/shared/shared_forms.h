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

// A routine that returns at once (installed where nothing is to be done).
void returns_at_once(uint8_t* rdram, vuderu_context* ctx);

}  // namespace game
