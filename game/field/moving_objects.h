#pragma once
// The moving field objects' fields, their placement record's words and code
// file 10's tables that their type byte indexes (read from RDRAM, each word a
// routine or record address or 0).
#include <cstdint>

namespace game::field::moving_object {

// Object fields (user area).
inline constexpr uint32_t kind = 0x36, placement = 0x38, counter = 0x3C, vx = 0x40, vy = 0x44, vz = 0x48,
                          marker = 0x90, type = 0x91, cleared_92 = 0x92, x = 0x94, y = 0x98, z = 0x9C,
                          param_a = 0xA0, heading = 0xA2, param_b = 0xA4, cleared_a6 = 0xA6, param_word = 0xA8,
                          param_byte = 0xAC, level_byte = 0xB0;
// Placement record words: the drop and type word, the parameter word, the event
// flag and the drop's actor id.
inline constexpr uint32_t place_word = 0x10, place_param = 0x14, place_flag = 0x18, place_drop_id = 0x1A;
inline constexpr uint32_t kSkipWhenFlagged = 1u << 18, kOnceOnly = 1u << 19;

// Per type: set-up routine, movement routine, type record (one byte per level,
// then offset x, y, z and a radius).
inline constexpr uint32_t kInitRoutines = 0x80217150, kMoveRoutines = 0x802171F0, kTypeRecords = 0x80217434;

}  // namespace game::field::moving_object
