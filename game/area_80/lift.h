#pragma once
// Code file 21's lift: the word and the wait form its rows share.
#include <cstdint>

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

}  // namespace game::area_80
