#pragma once
// The request queues' records and the game data the request dispatch reads,
// beyond the shared globals of sound_data.h.
#include <cstdint>

#include "game/sound/sound_data.h"

namespace game::sound::requests {

// Request word: bits 0-15 id, bits 16-23 parameter byte, bits 24-31 second parameter byte.
inline constexpr uint32_t kRequestSlots = 8;

// Value request: 8 records of 6 bytes: +0 u16 sound id, +2 s16 value, +4 u8 channel 0-2.
inline constexpr uint32_t kValueSlots = 8;
inline constexpr uint32_t kValueSize = 6;
inline constexpr uint32_t value_addr(uint32_t k) { return value_requests + kValueSize * k; }

// Delayed sound ring: 16 entries of (u16 sound id, 0 = cancelled; u16 delay in ticks).
inline constexpr uint32_t kDelayedSlots = 16;
inline constexpr uint32_t delayed_addr(uint32_t i) { return delayed_ring + 4 * i; }
inline constexpr uint32_t kDelayedMinId = 768;

// Grouped sounds: per group g of 1-3 the parked id and the last id (low bytes).
inline constexpr uint32_t kGroupLast = 0x800CBDAC;

// The start record's three control offsets (s16 each), set by the variant queue.
inline constexpr uint32_t kStartOffsets = start_record + 0x0C;

// Variant entry (12 bytes): +0 u16 random bits, +4 u32 variant record, +8 u16 upper
// half of the request word. Variant record: +0 u16 sound id, +2 s8 limit of offset 0
// in units of 256, +3 u8 limit of offset 1, +4 u8 limit of offset 2.
inline constexpr uint32_t variant_addr(uint32_t n) { return variants + kVariantSize * n; }

// Cue entry (6 bytes): +0 u16 value, +2 u8 kind 0-4, +3 u8 length in ticks, +4 s16 target.
inline constexpr uint32_t cue_addr(uint32_t n) { return cues + kCueSize * n; }

// Game data of the boot segment: the 15 driver command routines (entry id - 1 for
// request ids 1-15), the (minimum, maximum) s16 pairs of the three value channels,
// and the per-id fade steps read by the fade-by-id command (u16 at + 2 x id).
inline constexpr uint32_t kCommandTable = 0x80047E0C;
inline constexpr uint32_t kCommandCount = 15;
inline constexpr uint32_t kValueLimits = 0x80047E00;
inline constexpr uint32_t kFadeSteps = 0x80047E3A;

// Request ids by class.
inline constexpr uint32_t kFirstSequence = 16;
inline constexpr uint32_t kFirstEffect = 256;
inline constexpr uint32_t kFirstFadeOut = 0x8000;
inline constexpr uint32_t kFirstSpeech = 1543, kLastSpeech = 1587;

}  // namespace game::sound::requests
