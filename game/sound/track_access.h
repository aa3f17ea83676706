#pragma once
// What the driver's per-track routines all reach for: the current track and its
// voice, the synthesizer, RDRAM bounds and the stream's next byte.
#include <cstdint>

#include "game/sound/sound_data.h"
#include "game/support/routine.h"

namespace game::sound {

inline uint32_t current(uint8_t* rdram) { return load_u32(rdram, current_track); }
inline uint32_t current_index(uint8_t* rdram) { return load_u8(rdram, current_track_index); }
inline uint32_t current_voice(uint8_t* rdram) { return voice_addr(current_index(rdram)); }
inline uint32_t synth(uint8_t* rdram) { return load_u32(rdram, synth_word); }

inline void set_flags(uint8_t* rdram, uint32_t t, uint8_t bits) {
    store_u8(rdram, t + trk::flags, static_cast<uint8_t>(load_u8(rdram, t + trk::flags) | bits));
}
inline void clear_flags(uint8_t* rdram, uint32_t t, uint8_t bits) {
    store_u8(rdram, t + trk::flags, static_cast<uint8_t>(load_u8(rdram, t + trk::flags) & ~bits));
}

// Whether `bytes` bytes at a game address lie inside RDRAM.
inline constexpr bool in_rdram(uint32_t addr, uint32_t bytes = 1) {
    return bytes <= vuderu::kRdramSize && addr - vuderu::kRdramVramBase <= vuderu::kRdramSize - bytes;
}

// The byte at the stream read position, which moves on by one. A position
// outside RDRAM reads as 0 (reported with `routine`); the next event read then
// stops the track.
uint8_t stream_byte(uint8_t* rdram, const char* routine);

}  // namespace game::sound
