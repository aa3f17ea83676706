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
// The word at `at` = a0.
void word_store(uint8_t* rdram, vuderu_context* ctx, uint32_t at);
// The count at `count` + 1; v0 = 1 while the new count is below 10.
void count_add(uint8_t* rdram, vuderu_context* ctx, uint32_t count);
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

// The hand-over lists (handover.cpp): done = 1 in the first record of (a0, a1)
// among the 32 of `size` bytes at `table`; v0 = 1 when every used record is
// done, after a call of the list's no-op routine `noop`.
void list_set_done(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t table, uint32_t size, uint32_t done);
void list_all_done(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t size, uint32_t done, uint32_t noop);

}  // namespace game::script_library
