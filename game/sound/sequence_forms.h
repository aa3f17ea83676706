#pragma once
// The forms of the sequence commands that come in families (rows of
// sound_routines.def): the operand skippers, the two counted loops and the
// three slide cues. Their bodies are in sequence_commands.cpp.
#include <cstdint>

#include "game/sound/sound_data.h"
#include "runtime/vuderu_context.h"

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

// Moves the read position past the command's `n` operand bytes.
void cmd_skip(uint8_t* rdram, vuderu_context* ctx, uint32_t n);
// The start of a counted loop: its count, start and steps cleared.
void cmd_loop_start(uint8_t* rdram, vuderu_context* ctx, const sound::LoopFields* loop);
// Bytes c (passes, 0 = for ever), dv (volume step), dp (pitch step in 1/32 semitone).
void cmd_loop_end(uint8_t* rdram, vuderu_context* ctx, const sound::LoopFields* loop);
// Index, length, target byte: a slide cue of `kind` (2 pitch, 3 volume, 4 pan).
void cmd_cue_slide(uint8_t* rdram, vuderu_context* ctx, uint32_t kind);

}  // namespace game
