#pragma once
// The pads' records, the SI queue, and the pak-save words of the kernel.
#include <cstdint>

namespace game::pad {
inline constexpr uint32_t kPadRecords = 0x80089474;  // 4 x 32 bytes
inline constexpr uint32_t kSiQueue = 0x8005CE20;
inline constexpr uint32_t kPakRecords = 0x8005CE70;  // 104 bytes per port
inline constexpr uint32_t kRumbleCounters = 0x80037770, kRumblePresent = 0x80037780;
inline constexpr uint32_t kSaveTemplate = 0x80037790, kTextTable = 0x800377B0;
}  // namespace game::pad
