#pragma once
// Game addresses of the SDK routines of the boot segment that game code calls.
#include <cstdint>

namespace game::vram {
inline constexpr uint32_t block_zero = 0x800279F0;
inline constexpr uint32_t block_copy = 0x800317D0;
inline constexpr uint32_t block_compare = 0x80031070;
inline constexpr uint32_t osEPiLinkHandle = 0x80029580;
inline constexpr uint32_t osAfterPreNMI = 0x8002FC30;
inline constexpr uint32_t __osGetCurrFaultedThread = 0x80034A70;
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
inline constexpr uint32_t pi_access_queue_create = 0x8002ADD0;
}  // namespace game::vram
