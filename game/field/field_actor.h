#pragma once
// The field actor: the object of class 7 that stands for a registered actor of
// the field (game/shared/actor_entries.h keeps its entry). Offsets in the object.
#include <cstdint>

namespace game::field_actor {
inline constexpr uint32_t x = 0x90, y = 0x94, z = 0x98;  // f32 position
inline constexpr uint32_t heading = 0x9C;                // s16, 8192 per turn
inline constexpr uint32_t state = 0x9E;                  // u8: 0 idle, 1 started, 2 done, 3 finished
inline constexpr uint32_t kind = 0x9F;                   // u8
inline constexpr uint32_t variant = 0xA0;                // u16
inline constexpr uint32_t timer = 0xA2;                  // u16, restarted with the state
inline constexpr uint32_t entry = 0xA4;                  // word, its actor entry
inline constexpr uint32_t flags = 0xA8;                  // u16
inline constexpr uint32_t kSecondKind = 0x2, kHidden = 0x4, kMarked = 0x8;  // bits of the flags
}  // namespace game::field_actor
