#pragma once
// Animation sequences: the actor slot record's sequence fields (the record at
// an actor object's +0x5C), the chain entries of the game's data, and the side
// records that give a combatant's rate and mirroring.
#include <cstdint>

namespace game::field_effects {

namespace slot {
inline constexpr uint32_t reference = 0x1C;  // 12-byte animation reference: motion id, frame, flags, rate
inline constexpr uint32_t frame = 0x20, play_flags = 0x22, rate = 0x24;
inline constexpr uint32_t variant = 0x75;    // u8, 0-9
inline constexpr uint32_t entry = 0x7C;      // u32, the current sequence entry
inline constexpr uint32_t state = 0x80;      // u16, the sequence state
inline constexpr uint32_t blend = 0x82;      // u16, blend frames of state 3
}  // namespace slot
inline constexpr uint32_t kActorSlot = 0x5C;  // object word: the actor slot record

// Sequence states (+0x80); any other nonzero value blends into the next entry.
inline constexpr uint16_t kSeqPlay = 0, kSeqBlendNext = 1, kSeqStart = 2, kSeqBlendCurrent = 3;

namespace seq_entry {
inline constexpr uint32_t motion = 0x0, flags = 0x4, blend = 0x6, next = 0x8, frame = 0xC;
}
inline constexpr uint16_t kMirrored = 0x10;         // play flag
inline constexpr uint32_t kSequenceMask = 0x00E3FFFF;  // parts 0-18 and 22-24

// Side records: +0x10 f32 rate, +0x30 status word (bits 21 and 22: mirrored).
inline constexpr uint32_t kPlayerSide = 0x801BC03C, kOpponentSide = 0x801BC3D8;
inline constexpr uint32_t kSideRate = 0x10, kSideStatus = 0x30;

inline constexpr uint32_t kVariantTable = 0x801E15B8;  // ten words, each a row of three motion ids

}  // namespace game::field_effects
