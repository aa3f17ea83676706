#pragma once
// The forms of the game state services that come in families (rows of
// state_routines.def): the event flag routines, one set per array, and the empty
// object routine. Their bodies are in event_flags.cpp and class_spawning.cpp.
#include <cstdint>

#include "game/records/game_state.h"
#include "game/state/effect_objects.h"
#include "game/support/family.h"
#include "game/vram/state.h"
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

// The effect starts (effect_objects.cpp): one form, a row each.
void effect_start(uint8_t* rdram, vuderu_context* ctx, Site at, const effect::EffectStart& e);
using EffectColour = effect::EffectStart::Colour;
inline constexpr effect::EffectStart kFadeStart{false, 248, true, 1, false, 1.0f, 0x00060012, 0, 0, 0x80000300,
                                                EffectColour::none, vram::fade_effect_step};
inline constexpr effect::EffectStart kDelayedStart{true, 0, false, 2, true, 1.4f, 0x00060100, 0, 0xC017B3E0, 0,
                                                   EffectColour::none, vram::color_fade_state};
inline constexpr effect::EffectStart kRandomTintStart{true, 0, false, 2, false, 1.0f, 0x00060300, 0, 0x8017B4F8, 0,
                                                      EffectColour::random_tint, vram::effect_wait_end_destroy};
inline constexpr effect::EffectStart kSpreadStart{true, 80, false, 3, false, 0.0f, 0, 0x100, 0xC017B558, 0,
                                                  EffectColour::spread, vram::spread_effect_step};

}  // namespace game
