#pragma once
// The game's save note on the Controller Pak: a 256-byte header (identity, four
// 8-byte directory entries, sum byte) and four 3328-byte slots, each with its own
// sum byte. Offsets of both, and the game data the header and the pack read.
#include <cstdint>

namespace game::save_note {

inline constexpr uint32_t kNoteBytes = 0x3500;
inline constexpr uint32_t kHeaderBytes = 256, kSlotBytes = 3328, kSlots = 4;
inline constexpr uint32_t slot_offset(uint32_t s) { return kHeaderBytes + kSlotBytes * s; }

// Header.
inline constexpr uint32_t kIdentityBytes = 13;
inline constexpr uint32_t kIdentityEmpty = 0x80181480;  // written into an empty header
inline constexpr uint32_t kIdentityCheck = 0x80181490;  // what a read header must hold
inline constexpr uint32_t kIdentityBuilt = 0x801814A0;  // written into a header built from a directory
inline constexpr uint32_t kDirectoryAt = 16, kEntryBytes = 8, kDirectoryBytes = kSlots * kEntryBytes;
inline constexpr uint32_t kHeaderSum = 255;

// Directory entry.
namespace entry {
inline constexpr uint32_t kind = 0, saved = 1, location = 2, record_byte = 3, clock = 4, marker = 6, level = 7;
}

// Slot.
inline constexpr uint32_t kProgressBytes = 488;
inline constexpr uint32_t kFlagsAt = 768, kActorsAt = 868, kFieldsAt = 1380;
inline constexpr uint32_t kSlotSum = 3327;

// The play counters' reset values.
inline constexpr uint32_t kCounterTemplate = 0x80181580;

}  // namespace game::save_note
