#pragma once
// The forms of the game state services that come in families (rows of
// state_routines.def): the event flag routines, one set per array, and the empty
// object routine. Their bodies are in event_flags.cpp and class_spawning.cpp.
#include <cstdint>

#include "game/state/game_state.h"
#include "game/support/family.h"
#include "runtime/vuderu_context.h"

namespace game {

// Flag a0 of the array at `array`: set, clear, test (v0 = the bit, not 1).
void event_flag_set_in(uint8_t* rdram, vuderu_context* ctx, uint32_t array);
void event_flag_clear_in(uint8_t* rdram, vuderu_context* ctx, uint32_t array);
void event_flag_test_in(uint8_t* rdram, vuderu_context* ctx, uint32_t array);
// All 100 bytes of the array cleared, a word at a time.
void event_flags_clear_all(uint8_t* rdram, vuderu_context* ctx, uint32_t array);
// An object routine that does nothing but keep a0 and a1 in its home slots.
void object_idle(uint8_t* rdram, vuderu_context* ctx);
// Enable byte a0 (low 8 bits) of the model workspace set to `value`
// (actor_model_build.cpp).
void part_enable_store(uint8_t* rdram, vuderu_context* ctx, uint8_t value);
// The byte at `at` set to a0 (framing_services.cpp).
void byte_store(uint8_t* rdram, vuderu_context* ctx, uint32_t at);

// a0 object: once its kind files are resident, `next` (resource_requests.cpp).
void wait_kind_files_then(uint8_t* rdram, vuderu_context* ctx, uint32_t next);

// Placed objects (placed_objects.cpp): the rotating object turning until the
// encounter flag reads `want`, then its sound and `next`; a sliding door waiting
// for its event flag to read set (`want_set`), then `next`; a sliding door's
// slide, `sign` +1 one way and -1 back, then `next`.
void placed_turn_until_encounter_flag(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t want, uint32_t next);
void slide_door_wait(uint8_t* rdram, vuderu_context* ctx, Site at, bool want_set, uint32_t next);
void slide_door_slide(uint8_t* rdram, vuderu_context* ctx, Site at, int sign, uint32_t next);

}  // namespace game
