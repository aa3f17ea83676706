#pragma once
// The field gimmicks' fields (lid, lift, door) and the form of their counter resets.
#include <cstdint>

#include "game/support/routine.h"

namespace game::field_objects::gimmick {

inline constexpr uint32_t vel = 0x40, shape = 0x74, shape_pos = 0x78, shape_angles = 0x84, pos = 0x90, facing = 0x9C,
                          gimmick_state = 0x9E, gimmick_counter = 0xA2, gimmick_flags_ptr = 0xA4, lid_rise_step = 0xAC;
inline constexpr uint8_t kOpen = 0x08, kDriven = 0x04, kFalling = 0x20;

// `gimmick_counter` = 0: the resets the step routines rely on.
void counter_reset(uint8_t* rdram, vuderu_context* ctx);

}  // namespace game::field_objects::gimmick
