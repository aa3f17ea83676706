#pragma once
// The field prop: the object of class 7 that an entry of the main segment's
// actor-entry table stands for (game/shared/actor_entries.h keeps the entry;
// the entries' routines read the prop through these names, so they live here).
// Offsets in the object, its flag bits, the bits of its entry it writes, and the
// routine tables of code file 10's data its type and class select.
#include <cstdint>

namespace game::field_prop {

inline constexpr uint32_t flag_word = 0x2C;     // u32; kInColumn
inline constexpr uint32_t velocity = 0x40;      // f32 x, y, z; y is the fall speed
inline constexpr uint32_t fall_speed = 0x44;
inline constexpr uint32_t column_shape = 0x74;  // word: the kind entry of its column, 0 = no column test
inline constexpr uint32_t x = 0x90, y = 0x94, z = 0x98;  // f32 position
inline constexpr uint32_t heading = 0x9C;                // s16, 8192 per turn
inline constexpr uint32_t activation = 0x9E;             // u8, below
inline constexpr uint32_t type = 0x9F;                   // u8, 0-45
inline constexpr uint32_t prop_class = 0xA0;             // u16, 0-3 (0-2 switchable)
inline constexpr uint32_t counter = 0xA2;                // s16 frame counter
inline constexpr uint32_t entry = 0xA4;                  // word, its actor entry
inline constexpr uint32_t flags = 0xA8;                  // u16, below

// Bits of the flags.
inline constexpr uint16_t kModelHidden = 0x1, kSwitchable = 0x2, kTypeFileLoading = 0x4, kFalling = 0x8;
// Bit of the flag word: the player (or the camera's eye) stands in its column.
inline constexpr uint32_t kInColumn = 0x800;

// Activation states.
inline constexpr uint8_t kCreated = 0, kActivated = 1, kActivatedForm = 2, kDeactivated = 3;

// Bits of the actor entry's flags byte it writes: bit 2 on every change, bit 3
// from activation to deactivation (read by the multi-part models).
inline constexpr uint8_t kEntryChanged = 0x04, kEntryActive = 0x08;

// Tables of code file 10's data: a routine's address per type or class, 0 for
// none (the type files are u16 file numbers). The three-entry class tables end
// where the next table begins.
inline constexpr uint32_t kTypeFiles = 0x8021774C;     // 46 u16
inline constexpr uint32_t kClassSetup = 0x802177A8;    // 4 words
inline constexpr uint32_t kTypeSetup = 0x802177B8;     // 46 words: the model builders
inline constexpr uint32_t kClassFrame = 0x80217870;    // 4 words
inline constexpr uint32_t kTypeFrame = 0x80217880;     // 46 words
inline constexpr uint32_t kClassReady = 0x8021793C;    // 3 words
inline constexpr uint32_t kClassActivate = 0x80217948; // 3 words
inline constexpr uint32_t kClassWatch = 0x80217954;    // 3 words

// Object templates (five words each): the two creators' (class 7) and the
// clean-up object's (class 3).
inline constexpr uint32_t kTemplate = 0x80217710, kSwitchableTemplate = 0x80217738, kCleanUpTemplate = 0x80217724;

}  // namespace game::field_prop
