#pragma once
// Game addresses of the SDK routines of the boot segment that game code calls.
#include <cstdint>

#include "game/support/listing.h"

namespace game::vram {
// The routines of the folder's listing.
#define ROUTINE GAME_VRAM_CONSTANT
#define FAMILY GAME_VRAM_CONSTANT
#include "game/sdk/sdk_routines.def"
#undef ROUTINE
#undef FAMILY
// Runtime replacements (no-ops in this system) the routines above call.
inline constexpr uint32_t interrupt_disable = 0x80032660;
inline constexpr uint32_t interrupt_restore = 0x800326D0;
inline constexpr uint32_t after_pre_nmi_hook = 0x80035090;
inline constexpr uint32_t osVirtualToPhysical = 0x80028A10;
}  // namespace game::vram

namespace game::vram {
inline constexpr uint32_t osCreateMesgQueue = 0x80030610;
inline constexpr uint32_t osSendMesg = 0x80026300;
inline constexpr uint32_t osRecvMesg_sdk = 0x800266B0;
}  // namespace game::vram
