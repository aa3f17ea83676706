#pragma once
// RDRAM the port keeps for game routines whose data must outlive the call
// where the game left it in a dead stack frame. It lies above everything the
// game itself places (its third high-resolution framebuffer ends at
// 0x80696000) and below the port's HUD buffers at 0x807A0000; nothing else
// writes it. Each user has a fixed block of its own.
#include <cstdint>

namespace game::reserved {

inline constexpr uint32_t kBase = 0x8079FF00, kEnd = 0x807A0000;

// The encounter's action message text, 34 bytes (code file 57).
inline constexpr uint32_t kActionMessageText = 0x8079FFC0, kActionMessageTextBytes = 34;

static_assert(kActionMessageText >= kBase && kActionMessageText + kActionMessageTextBytes <= kEnd);

// The stand-in screens' waits (support/stand_in.h): a place per screen and
// object: the object, the screen's address, the frame counter when it was
// entered and when it ran last.
namespace stand_in_waits {
inline constexpr uint32_t kBase = 0x8079FF00, kSlots = 8, kSlotBytes = 16;
inline constexpr uint32_t object = 0x0, vram = 0x4, entered = 0x8, last = 0xA;
static_assert(kBase >= reserved::kBase && kBase + kSlots * kSlotBytes <= kActionMessageText);
}  // namespace stand_in_waits

}  // namespace game::reserved
