#pragma once
// The forms of the script library's routines that come in families (rows of
// library_routines.def). Their bodies are in library_forms.cpp.
#include <cstdint>

#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::script_library {

// v0 = the word at `at`.
void word_result(uint8_t* rdram, vuderu_context* ctx, uint32_t at);
// v0 = `value` (routines that only answer).
void value_result(uint8_t* rdram, vuderu_context* ctx, uint32_t value);
// The word at `at` = a0.
void word_store(uint8_t* rdram, vuderu_context* ctx, uint32_t at);
// The count at `count` + 1; v0 = 1 while the new count is below 10.
void count_add(uint8_t* rdram, vuderu_context* ctx, uint32_t count);
// Word a0 of the table at `table` = a1; v0 = 1.
void table_word_set(uint8_t* rdram, vuderu_context* ctx, uint32_t table);
// The object in the word at `object` back to `state`.
void state_restart(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state);
// The halfword at `half` = the low half of word [scene number] of the table at
// `table` (the director's exit tables; director.cpp).
void exit_table_half(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t half);

// v0 = 1 when the scene clock is at least `limit_us` microseconds past the u64
// mark at `mark` (the pause's and the confirmation prompt's time-outs;
// scene_clock.cpp).
void mark_timed_out(uint8_t* rdram, vuderu_context* ctx, uint32_t mark, uint32_t limit_us);

// The hand-over lists (handover.cpp): done = 1 in the first record of (a0, a1)
// among the 32 of `size` bytes at `table`; v0 = 1 when every used record is
// done, after a call of the list's no-op routine `noop`.
void list_set_done(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t table, uint32_t size, uint32_t done);
void list_all_done(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t size, uint32_t done, uint32_t noop);

}  // namespace game::script_library
