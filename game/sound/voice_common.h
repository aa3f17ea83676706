#pragma once
// What the voice routines of the sequencer share: the game data tables they read
// (instrument entries, the time table, the pitch ratio table, the vibrato wave and
// the random bytes), and small accessors for the current track and the stream.
#include <cstdint>

#include "game/records/kernel_records.h"
#include "game/sound/sound_data.h"
#include "game/sound/track_access.h"
#include "game/support/routine.h"

namespace game::voice {

// ---- Game data that comes with the image -------------------------------------
// Instrument entries (7 bytes): banks 0 and 1 have an array of entries per program,
// addressed by the word at this table + 4 x bank; higher banks share one entry.
inline constexpr uint32_t kEntryArrays = 0x800482A0;
inline constexpr uint32_t kSharedEntry = 0x80048894;
// Drum records: 8 bytes per key, byte 0 the program, bytes 1-7 an instrument entry.
inline constexpr uint32_t kDrumRecords = 0x8004865C;
inline constexpr uint32_t kDrumRecordSize = 8;
inline constexpr uint32_t kEntrySize = 7;
// Time table: 128 u16 lengths in driver ticks, stored downwards: T[i] at 0x800481FE - 2i.
inline constexpr uint32_t kTimeTable = 0x800481FE;
inline constexpr uint32_t time_entry_addr(int32_t i) { return kTimeTable - 2u * static_cast<uint32_t>(i); }
// Playback ratio of each semitone 0..73 (floats).
inline constexpr uint32_t kRatioTable = 0x80047FD8;
// Vibrato wave: 32 unsigned bytes; random bytes: 128.
inline constexpr uint32_t kVibratoWave = 0x80048200;
inline constexpr uint32_t kRandomBytes = sound::random_bytes;
// Default values of the effect parameters 3 and 4.
inline constexpr uint32_t kFxParam3Default = 0x800479CC;
inline constexpr uint32_t kFxParam4Default = 0x800479D0;

// The sound id in a track's request word.
inline constexpr uint32_t kSoundIdMask = 0x7FFF;

// Envelope phases.
inline constexpr uint8_t kAttack = 0, kDecay = 1, kSustain = 2, kRelease = 3;
// Portamento modes.
inline constexpr uint8_t kBendIn = 0, kGlide = 1;

// ---- The current track --------------------------------------------------------
using sound::current;
using sound::current_index;
using sound::current_voice;
using sound::synth;
using sound::set_flags;
using sound::clear_flags;
using sound::in_rdram;
inline uint32_t sound_id(uint8_t* rdram, uint32_t t) { return load_u32(rdram, t + sound::trk::request) & kSoundIdMask; }

// The next operand byte of a command.
inline uint8_t read_byte(uint8_t* rdram) { return sound::stream_byte(rdram, "a voice command's operand"); }

// T[i], with i as the caller took it (signed or unsigned byte, or a selector sum).
inline uint16_t time_entry(uint8_t* rdram, int32_t i) { return load_u16(rdram, time_entry_addr(i)); }

}  // namespace game::voice
