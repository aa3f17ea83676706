#pragma once
// The actor-entry table (the field actors registered by 16-bit id) and the
// saved actor records (the persistent ones kept per place, also part of the
// Controller Pak save). Addresses and offsets.
#include <cstdint>

namespace game::actors {

inline constexpr uint32_t kEntries = 0x801BEF38, kEntryCount = 48, kEntrySize = 12;
namespace entry {
inline constexpr uint32_t flags = 0, byte1 = 1, id = 2, actor = 4, kind = 8, variant = 9;
}
// Bits of an entry's flags (the saved records keep bits 0 and 1).
inline constexpr uint8_t kInUse = 0x01, kSecondKind = 0x02, kStarted = 0x04, kRunning = 0x08, kMarked = 0x10;

inline constexpr uint32_t kIdCounter = 0x801BED30;  // u16, the next temporary id
inline constexpr uint32_t kIdWrapped = 0x801BED32;  // u16, 1 once the counter has wrapped
inline constexpr uint32_t kPersistent = 0x8000;     // ids from here on are saved per place

inline constexpr uint32_t kSaved = 0x801BED38, kSavedCount = 32, kSavedSize = 16;
inline constexpr uint32_t kSavedBytes = kSavedCount * kSavedSize;
namespace saved {
inline constexpr uint32_t flags = 0, byte1 = 1, x = 2, y = 4, z = 6, heading = 8, id = 0xA, kind = 0xC,
                          variant = 0xD, place = 0xE;
}

inline constexpr uint32_t kKindSpheres = 0x80181E40;     // word per kind: a list of spheres
inline constexpr uint32_t kVariantSpheres = 0x80181F94;  // word per variant, second-kind entries
inline constexpr uint32_t kBestDistance = 0x8019026C;    // f32, the sphere query's start

}  // namespace game::actors
