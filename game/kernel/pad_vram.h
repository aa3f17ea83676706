#pragma once
// Game addresses of the pad, rumble and pak-save routines of the kernel, and
// the neighbours they call.
#include <cstdint>

#include "game/kernel/kernel_vram.h"
#include "game/sdk/sdk_replaced.h"
#include "game/shared/shared_vram.h"

namespace game::vram {
// Runtime replacements.
inline constexpr uint32_t osSetEventMesg = sdk::osSetEventMesg;
inline constexpr uint32_t osContInit = sdk::osContInit;
inline constexpr uint32_t osContStartReadData = sdk::osContStartReadData;
inline constexpr uint32_t osContGetReadData = sdk::osContGetReadData;
}  // namespace game::vram

namespace game::pad {
inline constexpr uint32_t kPadRecords = 0x80089474;  // 4 x 32 bytes
}  // namespace game::pad

namespace game::pad {
inline constexpr uint32_t kSiQueue = 0x8005CE20;
inline constexpr uint32_t kPakRecords = 0x8005CE70;  // 104 bytes per port
inline constexpr uint32_t kRumbleCounters = 0x80037770, kRumblePresent = 0x80037780;
inline constexpr uint32_t kSaveTemplate = 0x80037790, kTextTable = 0x800377B0;
}  // namespace game::pad
