#pragma once
// The look modes' shared records: the saved camera pose, the look countdown and
// animation of code file 10, and the stick's range.
#include <cstdint>

#include "common/log.h"

namespace game::look {

// The saved camera pose (0x801BBB90) and its fields.
inline constexpr uint32_t kPose = 0x801BBB90;
inline constexpr uint32_t kLookYaw = 0x00, kLookPitch = 0x02;     // s16, turned by the stick
inline constexpr uint32_t kRoll = 0x04;                           // s16
inline constexpr uint32_t kSavedYaw = 0x06, kSavedPitch = 0x08;   // s16, the rest pitch
inline constexpr uint32_t kEye = 0x0C, kLook = 0x18;              // f32 x 3
inline constexpr uint32_t kDistance = 0x24;                       // f32
inline constexpr uint32_t kHeadDivisor = 0x28;                    // f32, 8.0 then 4.0

inline constexpr uint32_t kCountdown = 0x80216BF8;       // s16 (code file 10)
inline constexpr uint32_t kLookAnimation = 0x80216B90;   // 12 bytes (code file 10)
inline constexpr uint32_t kLookAnimationId = 0x01680041;
inline constexpr uint16_t kEndBit = 0x1000, kCountdownBit = 0x2000;  // player state bits
inline constexpr uint32_t kStickRange = 0x80189B40;      // double K
inline constexpr uint32_t kStickFormat = 0x801895E0;

// A player root part word of 0: reported once per routine, the write skipped.
inline void missing_player(const char* routine) {
    static cvlog::Limiter limiter(4);
    if (limiter.allow()) cvlog::log(cvlog::Game, "%s: no player root part (game state +0xE0 is 0); nothing written", routine);
}

}  // namespace game::look
