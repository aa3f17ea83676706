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

}  // namespace game::reserved
