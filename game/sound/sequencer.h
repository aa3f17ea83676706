#pragma once
// The sequencer's own game data and globals (those no other part of the driver
// touches), and the stream reader every sequence command uses.
#include <cstdint>

namespace game::sound {

// ---- Game data that comes with the image ----------------------------------
// Command handlers by command byte (0xD0..0xFF): one table for the voice tracks
// 0-15, one for the control tracks 16-19. Entry b is at base + 4 * b.
inline constexpr uint32_t handlers_voice = 0x80047B10;
inline constexpr uint32_t handlers_control = 0x80047BD0;
inline constexpr uint32_t control_steps = 0x80047FD0;   // s16[3] external control steps
inline constexpr uint32_t variant_records = 0x800488A4; // 8 x 6-byte records per set
inline constexpr uint32_t cue_values = 0x800497A4;      // u16 per cue table index

// ---- Globals of the sequencer ----------------------------------------------
inline constexpr uint32_t variant_last_set = 0x800498E8;      // u8
inline constexpr uint32_t variant_last_variant = 0x800498EC;  // u8
inline constexpr uint32_t random_counter = 0x800CBE10;        // u16


// Command bytes the interpreter itself knows.
inline constexpr uint8_t kCmdFirst = 0xD0, kCmdRest = 0xF2, kCmdTie = 0xF3, kCmdEnd = 0xFF;

// The most commands one event read executes before it gives up on the stream
// (a stream that jumps back onto itself without a note would never end).
inline constexpr uint32_t kMaxCommandsPerRead = 0x10000;

}  // namespace game::sound
