#pragma once
// What the player's action states and sequences share: installing a state,
// blending toward and stepping an animation, steering toward a point with a
// heading offset, and stopping the player. State routines' a0 is the player
// object; its actor slot record (object +0x5C) is the "header".
#include <cstdint>

#include "game/kernel/object_calls.h"
#include "runtime/vuderu_context.h"

namespace game::field_control {

// `routine` (`model_blend_step` or `model_animate_blend`) with the animation
// reference at `animation` passed by value and `frames`: its v0.
uint32_t blend_toward(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, uint32_t parts, uint32_t object,
                      uint32_t animation, uint32_t frames);
// `model_animate` of the object's model: non-zero once the animation ended.
uint32_t animate_model(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t object);
// Header +0x78 = 1: the next `model_blend_step` blends.
void start_blend(uint8_t* rdram, uint32_t object);

// Turns the first part's heading plus `offset` toward (x, z) by at most 128 units
// and sets the velocity along it at `speed` (float bits), then takes the offset
// off again. Returns the part's state record, or 0 (reported for `routine`) when
// the object has no first part or state record.
uint32_t steer_toward(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint16_t offset, uint32_t x, uint32_t z,
                      uint32_t speed, const char* routine, uint32_t vram);

// Flags word: clear 0x80, set 0x20; velocity 0.
void stop_player(uint8_t* rdram, uint32_t object);
void clear_velocity(uint8_t* rdram, uint32_t object);

}  // namespace game::field_control
