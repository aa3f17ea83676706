#pragma once
// The kind object's working fields and its owner, shared by the toolkit and
// the move choosers.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::encounter {

namespace kind {
inline constexpr uint32_t press_a = 0x94, flags = 0x9A, clock = 0x9C, countdown = 0xA0, planned_category = 0xA1,
                          planned_move = 0xA2, direction_mask = 0xA3, approach = 0xA4, hook_result = 0xA5,
                          press_b = 0xA8, replan = 0xA8, saved_routine = 0xAC, resume_routine = 0xB0;
inline constexpr uint16_t kStanceUsed = 4;  // flags bit
}  // namespace kind

// A kind object's combatant: its parent's parent.
uint32_t kind_owner(uint8_t* rdram, uint32_t kind_object);
// True when that combatant is the player side's.
bool kind_of_player_side(uint8_t* rdram, uint32_t kind_object);

inline constexpr uint32_t kViewHeading = 0x801BBE22;  // s16
// The heading added to a world direction to give a stick direction.
uint32_t view_offset(uint8_t* rdram);
// The stick of the pad record `pad` at `heading`, `length` long.
void stick_vector(uint8_t* rdram, vuderu_context* ctx, uint32_t pad, uint32_t heading, float length);

}  // namespace game::encounter
