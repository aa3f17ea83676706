#pragma once
// The forms of the script library's routines that come in families (rows of
// library_routines.def). Their bodies are in library_forms.cpp.
#include <cstdint>

#include "game/script_library/library_records.h"
#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game::script_library {

// v0 = the word at `at`.
void word_result(uint8_t* rdram, vuderu_context* ctx, uint32_t at);
// v0 = `value` (routines that only answer).
void value_result(uint8_t* rdram, vuderu_context* ctx, uint32_t value);
// No effect (the lists' no-op routines).
void no_effect(uint8_t* rdram, vuderu_context* ctx);
// `n` words from `at` = 0.
void words_clear(uint8_t* rdram, vuderu_context* ctx, uint32_t at, uint32_t n);
// The word at `at` = `value`.
void word_set(uint8_t* rdram, vuderu_context* ctx, uint32_t at, uint32_t value);
// Word a0 of the table at `table` = `value`.
void table_word_value(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t value);
// v0 = 1 when the count at `count` is not 0, else 0; v1 = 0.
void count_any(uint8_t* rdram, vuderu_context* ctx, uint32_t count);
// The word at `at` = a0.
void word_store(uint8_t* rdram, vuderu_context* ctx, uint32_t at);
// The count at `count` + 1; v0 = 1 while the new count is below `limit` (signed).
void count_add(uint8_t* rdram, vuderu_context* ctx, uint32_t count, int32_t limit);
// Two resource arrays emptied: both counts 0, then `records` cast_resource_records
// from `cast` and as many file records from `files` marked empty.
struct ResourceArrays {
    uint32_t cast_count, file_count, records, cast, files;
};
void resource_arrays_reset(uint8_t* rdram, vuderu_context* ctx, const ResourceArrays& r);
inline constexpr ResourceArrays kCastResources{cast::kResourceCount, cast::kFileCount, cast::kRecords,
                                               cast::kResources, cast::kFiles};
// Word a0 of the table at `table` = a1; v0 = 1.
void table_word_set(uint8_t* rdram, vuderu_context* ctx, uint32_t table);
// The object in the word at `object` back to `state`.
void state_restart(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state);
// Word a0 of the table at `table` = 0.
void table_word_zero(uint8_t* rdram, vuderu_context* ctx, uint32_t table);

// A manager object's run state: a0 and a1 stored in its two words, then its
// actor's command run through the actor's routine table and command buffer.
struct Manager {
    uint32_t object, parts, table, actor, buffer;
};
void manager_run(uint8_t* rdram, vuderu_context* ctx, const Manager& m);
inline constexpr Manager kCastManager{cast::kManagerObject, cast::kManagerParts, cast::kRoutineTable, 4,
                                      cast::kCommandBuffer};
inline constexpr Manager kLightManager{lights::kManagerObject, lights::kManagerParts, lights::kRoutineTable, 1,
                                       lights::kCommandBuffer};
inline constexpr Manager kAssetManager{assets::kManagerObject, assets::kManagerParts, assets::kRoutineTable, 5,
                                       assets::kCommandBuffer};

// An animation request of actor a0: its slot among the 12-byte `slots` filled
// with {a1, a2 and a3's low halves, stack word 5}, the slot's address stored in
// the actor's registered word of `words`; v0 = 1. A registered word of 0 (or
// outside RDRAM) is reported once and nothing is stored through it.
struct RequestSlots {
    uint32_t slots, words;
};
void request_fill(uint8_t* rdram, vuderu_context* ctx, Site at, const RequestSlots& r);
inline constexpr RequestSlots kAnimRequests{cast::kRequests, cast::kRequestWords};
inline constexpr RequestSlots kTransitionRequests{cast::kTransitions, cast::kTransitionWords};
// The halfword at `half` = the low half of word [scene number] of the table at
// `table` (the director's exit tables; director.cpp).
void exit_table_half(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t half);

// v0 = 1 when the scene clock is at least `limit_us` microseconds past the u64
// mark at `mark` (the pause's and the confirmation prompt's time-outs;
// scene_clock.cpp).
void mark_timed_out(uint8_t* rdram, vuderu_context* ctx, uint32_t mark, uint32_t limit_us);

// a0 = actor, a1 = the command being run: the word at `from` of slot A (the
// command's argument A) copied to the slot's word at `to`, then the forced
// command `forced` given to the actor; v0 = 1 (suspend and resume a script;
// actor_commands.cpp).
void slot_step_move(uint8_t* rdram, vuderu_context* ctx, uint32_t from, uint32_t to, uint32_t forced);

// The record lists (handover.cpp): 32 records of `size` bytes at `table` whose
// first `free_words` words are -1 when free and whose other words are 0, the
// count of used records at `count`.
void list_reset(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t size, uint32_t free_words,
                uint32_t count);
// The done word at `done` = `value` in the first record of (a0, a1); nothing
// when there is none.
void list_set_done(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t table, uint32_t size, uint32_t done,
                   uint32_t value);
// v0 = 1 when every used record is done, after a call of the list's no-op
// routine `noop`.
void list_all_done(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t size, uint32_t done, uint32_t noop);
// v0 = 1 when a record of (a0, a1) is among the 32.
void list_listed(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t table, uint32_t size);

}  // namespace game::script_library
