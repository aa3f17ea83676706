#pragma once
// The kind object's working fields and its owner, shared by the toolkit and
// the move choosers.
#include <cstdint>

namespace game::encounter {

namespace kind {
inline constexpr uint32_t press_a = 0x94, flags = 0x9A, clock = 0x9C, hook_result = 0xA5, press_b = 0xA8;
inline constexpr uint16_t kStanceUsed = 4;  // flags bit
}  // namespace kind

// A kind object's combatant: its parent's parent.
uint32_t kind_owner(uint8_t* rdram, uint32_t kind_object);
// True when that combatant is the player side's.
bool kind_of_player_side(uint8_t* rdram, uint32_t kind_object);

}  // namespace game::encounter
