#pragma once
// Game addresses of the SDK routines of the boot segment that game code calls.
#include <cstdint>

#include "game/sdk/sdk_replaced.h"
#include "game/support/listing.h"

namespace game::vram {
// The routines of the folder's listing.
#define GAME_LISTING "game/sdk/sdk_routines.def"
#include "game/support/listing_vram.inc"
// Runtime replacements (no-ops in this system) the routines above call.
inline constexpr uint32_t interrupt_disable = sdk::interrupt_disable;
inline constexpr uint32_t interrupt_restore = sdk::interrupt_restore;
inline constexpr uint32_t after_pre_nmi_hook = sdk::after_pre_nmi_hook;
inline constexpr uint32_t osVirtualToPhysical = sdk::osVirtualToPhysical;
}  // namespace game::vram

namespace game::vram {
inline constexpr uint32_t osCreateMesgQueue = sdk::osCreateMesgQueue;
inline constexpr uint32_t osSendMesg = sdk::osSendMesg;
inline constexpr uint32_t osRecvMesg_sdk = sdk::osRecvMesg;
}  // namespace game::vram
