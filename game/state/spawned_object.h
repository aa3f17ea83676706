#pragma once
// The user area of objects spawned into classes (object +0x2C onward), as the
// game state services use it. Routines of other subsystems name their own words
// from +0x90 on.
#include <cstdint>

namespace game::spawned {
inline constexpr uint32_t flags = 0x2C;         // u32: 0x20 velocity applied, 0x40 gravity, 0x8000 kind files resident
inline constexpr uint32_t flags2 = 0x30;        // u32: bit 0 spawned with a part, bit 2 minimum fall speed
inline constexpr uint32_t class_byte = 0x34;    // u8
inline constexpr uint32_t tag = 0x35;           // u8: spawn serial, compared as the object's tag
inline constexpr uint32_t kind = 0x36;          // u16
inline constexpr uint32_t spawn_record = 0x38;  // word
inline constexpr uint32_t counter = 0x3C;       // u16
inline constexpr uint32_t gravity = 0x3E;       // u8: 25ths of a unit per frame per frame
inline constexpr uint32_t velocity = 0x40;      // f32 x, y, z
inline constexpr uint32_t group_mask = 0x72;    // u16
inline constexpr uint32_t release = 0x8C;       // word: state routine while the group is paused
inline constexpr uint32_t countdown = 0x90;     // s16

inline constexpr uint8_t kGravity = 25;  // what every spawner sets
}  // namespace game::spawned
