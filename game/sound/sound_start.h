#pragma once
// Sound starts: the start record that describes which tracks a start takes, the
// game's effect, jingle and sequence tables the starts read, and the sequence
// loader's buffers.
#include <cstdint>

#include "game/sound/track_access.h"
#include "runtime/rdram.h"

namespace game::sound {

// ---- Start record: filled by the callers of track_start ----------------------
namespace start {
inline constexpr uint32_t count = 0x00;     // u8 tracks to start
inline constexpr uint32_t first = 0x01;     // u8 first track index
inline constexpr uint32_t priority = 0x02;  // u8
inline constexpr uint32_t bank = 0x03;      // u8
inline constexpr uint32_t delay = 0x04;     // u8 driver ticks
inline constexpr uint32_t group = 0x05;     // u8 group of a sequence, 0 for effects
inline constexpr uint32_t streams = 0x08;   // u32 list of stream addresses, one per track
inline constexpr uint32_t offsets = 0x0C;   // s16[3] control offsets of channels 0-2
}  // namespace start

// ---- Game data read by the starts ------------------------------------------
inline constexpr uint32_t effect_pages = 0x800479A4;  // u32[7]: page of ids (page << 8) .. +255
inline constexpr uint32_t kEffectEntrySize = 8;
inline constexpr uint32_t jingle_table = 0x801628F8;  // 8-byte entries from id 1588
inline constexpr uint32_t kFirstJingle = 1588, kEndJingles = 1743;
inline constexpr uint32_t kFirstSingleTrackEffect = 768, kEndEffects = 1588;
inline constexpr uint32_t kFirstSpeech = 1543;

// Sequences 16-146: compressed ROM ranges.
inline constexpr uint32_t sequence_rom_starts = 0x800479E8;  // u32 per id from 16
inline constexpr uint32_t sequence_rom_ends = 0x80047BF4;
inline constexpr uint32_t kFirstSequence = 16, kEndSequences = 147;
inline constexpr uint32_t kSpecialSequence = 192;  // started from rows 147 and 148
inline constexpr uint32_t kSequencePriority = 30;
// A sequence is unpacked into its group's buffer; it begins with one u16 stream
// offset per track.
inline constexpr uint32_t sequence_buffer(uint32_t group) {
    return group == 0 ? 0x801B6600u : 0x801B7600u + 4096u * group;
}

// ---- Driver state of the starts and stops ----------------------------------
inline constexpr uint32_t file_load_busy = 0x8008DC18;  // u8, set by the game's file loader

}  // namespace game::sound
