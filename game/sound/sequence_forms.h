#pragma once
// The forms of the sequence commands that come in families: the operand
// skippers, the two counted loops and the three slide cues. Each is one
// implementation; its members are FAMILY rows of sound_routines.def.
#include <cstdint>

#include "game/boot_section.h"
#include "game/sound/sound_data.h"
#include "game/sound/sound_vram.h"
#include "game/sound/track_access.h"
#include "game/support/routine.h"

namespace game {

namespace sound {

// The fields of one of the two counted loops, and the name its end reports under.
struct LoopFields {
    uint32_t count, start, volume, pitch;
    const char* end_name;
};
inline constexpr LoopFields kLoopA{trk::loop_a_count, trk::loop_a_start, trk::loop_a_volume, trk::loop_a_pitch,
                                   "cmd_loop_a_end (0x80025940)"};
inline constexpr LoopFields kLoopB{trk::loop_b_count, trk::loop_b_start, trk::loop_b_volume, trk::loop_b_pitch,
                                   "cmd_loop_b_end (0x80025A38)"};

}  // namespace sound

// Moves the read position past the command's N operand bytes.
template <Site At, uint32_t N>
void cmd_skip(uint8_t* rdram, vuderu_context*) {
    store_u32(rdram, sound::read_pos, load_u32(rdram, sound::read_pos) + N);
}

template <Site At, const sound::LoopFields& L>
void cmd_loop_start(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = sound::current(rdram);
    store_u8(rdram, t + L.count, 0);
    store_u32(rdram, t + L.start, load_u32(rdram, sound::read_pos));
    store_u16(rdram, t + L.volume, 0);
    store_u16(rdram, t + L.pitch, 0);
}

// Bytes c (passes, 0 = for ever), dv (volume step), dp (pitch step in 1/32 semitone).
template <Site At, const sound::LoopFields& L>
void cmd_loop_end(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = sound::current(rdram);
    const uint8_t passes = static_cast<uint8_t>(load_u8(rdram, t + L.count) + 1);
    store_u8(rdram, t + L.count, passes);
    const uint8_t count = sound::stream_byte(rdram, L.end_name);
    if (count != 0 && passes == count) {
        store_u16(rdram, t + L.volume, 0);
        store_u16(rdram, t + L.pitch, 0);
        store_u32(rdram, sound::read_pos, load_u32(rdram, sound::read_pos) + 2);
        return;
    }
    const int32_t dv = static_cast<int8_t>(sound::stream_byte(rdram, L.end_name));
    const int32_t dp = static_cast<int8_t>(sound::stream_byte(rdram, L.end_name));
    store_u16(rdram, t + L.volume, static_cast<uint16_t>(load_s16(rdram, t + L.volume) + dv));
    store_u16(rdram, t + L.pitch, static_cast<uint16_t>(load_s16(rdram, t + L.pitch) + dp * 8));
    store_u32(rdram, sound::read_pos, load_u32(rdram, t + L.start));
}

// Index, length, target byte: a slide cue of the given kind (2 pitch, 3 volume, 4 pan).
template <Site At, uint32_t Kind>
void cmd_cue_slide(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::cue_read3, Kind);
}

}  // namespace game
