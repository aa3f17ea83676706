#pragma once
// Code file 21's lift: the word and the wait form its rows share.
#include <cstdint>

#include "game/support/family.h"
#include "game/support/routine.h"

namespace game::area_80 {

// The index (0..4) of the next lift sound, shared by all lifts, just past the
// module's image.
inline constexpr uint32_t kLiftSoundStep = 0x80257150;
// The countdown halfword of the module's timed states.
inline constexpr uint32_t kCountdown = 0x90;

// A lift wait: the look each frame, +0x90 counted down; at 0 the next sound and `next`.
void lift_wait(uint8_t* rdram, vuderu_context* ctx, uint32_t next);
// The kind files' wait: freezable, the files asked for each frame; once resident `next`.
void kind_files_ready_wait(uint8_t* rdram, vuderu_context* ctx, uint32_t next);

// A floor's rise: y += the module double at `step_at` (in double, stored as a
// float) until it reaches the double at `end_at`; then `next`. Not clamped.
void floor_rise(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t step_at, uint32_t end_at, uint32_t next);
// A floor at rest: its part and its collision record's y at `height`, each frame.
void floor_rest(uint8_t* rdram, vuderu_context* ctx, Site at, float height);

}  // namespace game::area_80
