#pragma once
// The globals the pak routines of the boot segment share, and the fields of a
// pak_record.
#include <cstdint>

namespace game::pak {
inline constexpr uint32_t kSiCommandBlock = 0x800CC1D0;  // 64 bytes
inline constexpr uint32_t kInodeCacheBank = 0x8004AB54;  // u8, 250 when empty
inline constexpr uint32_t kInodeCache = 0x800CD4F0;         // 256 bytes
inline constexpr uint32_t kInodeCacheChannel = 0x8004AB50;  // s32
// pak_record fields.
inline constexpr uint32_t kStatus = 0x00, kQueue = 0x04, kChannel = 0x08, kId = 0x0C, kLabel = 0x2C, kVersion = 0x4C,
                          kDirEntries = 0x50, kInodeStart = 0x54, kMirrorStart = 0x58, kDirStart = 0x5C,
                          kFirstDataPage = 0x60, kBanks = 0x64, kSelectedBank = 0x65;
inline constexpr uint32_t kMounted = 0x01, kRepaired = 0x02, kIdBroken = 0x04;
inline constexpr uint16_t kPageEnd = 1, kPageFree = 3;
inline constexpr uint32_t kRumbleReady = 0x08, kAccessory84Ready = 0x10;
inline constexpr uint32_t kRumbleBlocks = 0x800CBE60;  // 64 bytes per channel
}  // namespace game::pak
