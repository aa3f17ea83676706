#pragma once
// The fields of placed field objects (decorations, zones, sliding doors): the
// bytes of their spawn record (object +0x38) and the object words their set-ups
// leave for the per-frame routines.
#include <cstdint>

namespace game::placed {
// Spawn record.
inline constexpr uint32_t spawn_word = 0x10;   // u32: top byte sub-kind; low half the zone radius
inline constexpr uint32_t door_count = 0x11;   // u8: frames of a slide less one
inline constexpr uint32_t door_speed = 0x12;   // u8: bit 7 the sign, bits 0-6 tenths of a unit per frame
inline constexpr uint32_t event_flag = 0x14;   // u16
inline constexpr uint32_t turn_period = 0x19;  // u8: frames per full turn, 0 none
inline constexpr uint32_t kSpawnBytes = 0x1C;
// Object words.
inline constexpr uint32_t spin_rates = 0x90;  // s32 x 3 (spin and tint)
inline constexpr uint32_t counter = 0x90;     // u16: slide countdown, or the zone radius in tenths
inline constexpr uint32_t flag_word = 0x2C;   // u32
inline constexpr uint32_t kFlagBit = 0x800;
}  // namespace game::placed
