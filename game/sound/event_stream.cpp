// The event stream of a track: commands until a note, the note's pitch, length,
// gate and velocity, and the voice start (or, for a tied note, only new pitch and
// volume). Between events the note is kept moving once per musical tick and once
// per driver tick in between.
#include <algorithm>

#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/sound/sequencer.h"
#include "game/sound/sound_data.h"
#include "game/sound/track_access.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"
#include "game/vram/sound.h"

namespace game {

using namespace sound;

namespace {

constexpr const char* kReadEvent = GAME_REPORT_NAME(track_read_event);

uint8_t flags(uint8_t* rdram, uint32_t t) { return load_u8(rdram, t + trk::flags); }

// The next stream byte of an event read, or false when the read position has
// left RDRAM: the stream is broken, so the track is stopped.
bool next_event_byte(uint8_t* rdram, vuderu_context* ctx, uint8_t& byte) {
    const uint32_t pos = load_u32(rdram, read_pos);
    if (!in_rdram(pos)) [[unlikely]] {
        game_report("%s: stream read at 0x%08X is outside RDRAM; the track is stopped", kReadEvent, pos);
        call(rdram, ctx, vram::track_stop);
        return false;
    }
    byte = load_u8(rdram, pos);
    store_u32(rdram, read_pos, pos + 1);
    return true;
}

}  // namespace

// Reads commands and one note event of the current track.
void track_read_event(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    const uint32_t index = current_index(rdram);
    const bool voice_track = index < kVoiceTracks;

    // A tied note (gate 0) hands its voice on; otherwise the voice stops here.
    const bool legato = load_u8(rdram, t + trk::gate) == 0;
    if (!legato && load_u8(rdram, t + trk::voice_on) != 0) {
        store_u8(rdram, t + trk::stop_countdown, 0);
        store_u8(rdram, t + trk::voice_on, 0);
        call(rdram, ctx, vram::synth_stop_voice, load_u32(rdram, synth_word), voice_addr(index));
    }

    store_u32(rdram, read_pos, load_u32(rdram, t + trk::stream));
    uint8_t byte = 0;
    if (!next_event_byte(rdram, ctx, byte)) return;
    const uint32_t table = voice_track ? handlers_voice : handlers_control;
    for (uint32_t commands = 0; byte >= kCmdFirst; ++commands) {
        if (commands == kMaxCommandsPerRead) [[unlikely]] {
            game_report("%s: %u commands without a note; the track is stopped", kReadEvent, kMaxCommandsPerRead);
            call(rdram, ctx, vram::track_stop);
            return;
        }
        call(rdram, ctx, load_u32(rdram, table + 4u * byte));
        if (byte == kCmdRest || byte == kCmdTie) {
            store_u32(rdram, t + trk::stream, load_u32(rdram, read_pos));
            return;
        }
        if (byte == kCmdEnd) return;
        if (!next_event_byte(rdram, ctx, byte)) return;
    }

    // A note event.
    const uint8_t n = byte;
    store_u32(rdram, t + trk::porta_step, load_u32(rdram, t + trk::base_pitch));
    uint8_t note = n < 104 ? n : static_cast<uint8_t>(n - 104);
    store_u8(rdram, t + trk::note, note);
    if (note <= 71) {
        store_u8(rdram, t + trk::flags, static_cast<uint8_t>(flags(rdram, t) & ~kFlagDrum));
    } else {
        if (note == 103) store_u8(rdram, t + trk::note, stream_byte(rdram, kReadEvent));
        store_u8(rdram, t + trk::flags, static_cast<uint8_t>(flags(rdram, t) | kFlagDrum));
        call(rdram, ctx, vram::track_load_drum);
        note = 60;
        store_u8(rdram, t + trk::note, note);
    }
    const int32_t pitch = note * 256 + load_s16(rdram, t + trk::instrument_tune) + load_s16(rdram, t + trk::transpose) +
                          load_s16(rdram, t + trk::fine_tune) + load_s16(rdram, t + trk::loop_a_pitch) +
                          load_s16(rdram, t + trk::loop_b_pitch);
    store_u32(rdram, t + trk::base_pitch, static_cast<uint32_t>(pitch));

    if (n < 104) store_u8(rdram, t + trk::note_length, stream_byte(rdram, kReadEvent));
    const uint8_t ticks = load_u8(rdram, t + trk::note_length);
    store_u8(rdram, t + trk::event_ticks, ticks);

    uint8_t velocity = stream_byte(rdram, kReadEvent);
    if (velocity < 128) {
        store_u8(rdram, t + trk::gate_kept, velocity);
        velocity = stream_byte(rdram, kReadEvent);
    }
    const uint8_t gate = load_u8(rdram, t + trk::gate_kept);
    store_u8(rdram, t + trk::gate, gate);
    uint32_t countdown = 0;
    if (gate != 0) countdown = std::max<uint32_t>((gate * ticks) >> 7, 1);
    store_u8(rdram, t + trk::gate_countdown, static_cast<uint8_t>(countdown));
    store_u8(rdram, t + trk::velocity, velocity & 0x7F);
    store_u32(rdram, t + trk::stream, load_u32(rdram, read_pos));
    if (!voice_track) return;

    if (load_u16(rdram, t + trk::bend_interval) != 0)
        call(rdram, ctx, vram::portamento_note_start);
    else
        store_u8(rdram, t + trk::porta_ticks, 0);
    store_u16(rdram, t + trk::vibrato_offset, 0);
    if (load_u16(rdram, t + trk::vib_depth) != 0) call(rdram, ctx, vram::vibrato_note_reset);
    call(rdram, ctx, vram::track_output_pitch);

    if (legato) {
        store_u8(rdram, t + trk::flags, static_cast<uint8_t>(flags(rdram, t) | kFlagVolume));
        if (load_u16(rdram, t + trk::env_ticks) != 0) call(rdram, ctx, vram::envelope_step);
        if (flags(rdram, t) & kFlagVolume) call(rdram, ctx, vram::track_output_volume);
        return;
    }
    store_u16(rdram, t + trk::ramp_sent, 0xFFFF);
    call(rdram, ctx, vram::envelope_start);
    store_u8(rdram, t + trk::voice_on, 1);
    call(rdram, ctx, vram::synth_start_voice, load_u32(rdram, synth_word), voice_addr(index),
         load_u32(rdram, t + trk::wave_table));
}

// Each musical tick of a note that goes on: pitch moves, then the gate.
void track_continue_note(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    if (load_u8(rdram, t + trk::porta_ticks) != 0) call(rdram, ctx, vram::portamento_tick);
    if (load_u16(rdram, t + trk::vib_depth) != 0) call(rdram, ctx, vram::vibrato_tick);
    if (flags(rdram, t) & kFlagPitch) call(rdram, ctx, vram::track_output_pitch);

    if (load_u8(rdram, t + trk::gate) != 0 && load_u8(rdram, t + trk::event_ticks) == 1) {
        call(rdram, ctx, vram::envelope_quick_release);
        return;
    }
    const uint8_t countdown = load_u8(rdram, t + trk::gate_countdown);
    if (countdown != 0) {
        store_u8(rdram, t + trk::gate_countdown, static_cast<uint8_t>(countdown - 1));
        if (countdown == 1) {
            call(rdram, ctx, vram::envelope_release);
            return;
        }
    }
    if (load_u16(rdram, t + trk::env_ticks) != 0) call(rdram, ctx, vram::envelope_step);
    if (flags(rdram, t) & kFlagVolume)
        call(rdram, ctx, vram::track_output_volume);
    else
        call(rdram, ctx, vram::track_refresh_if_faded);
}

// Resends the volume when a global fade is acting on the current track.
void track_refresh_if_faded(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = load_u32(rdram, current(rdram) + trk::request) & 0x7FFF;
    const bool faded = load_s8(rdram, fade_a_step) != 0 || load_u16(rdram, fade_b_level) != 0 ||
                       (id < 256 && (load_u16(rdram, fade_c_level) != 0 || load_s8(rdram, fade_e_step) != 0)) ||
                       id == load_u16(rdram, fade_d_id);
    if (faded) call(rdram, ctx, vram::track_output_volume);
}

// Each driver tick between musical ticks: pitch, envelope and volume move on.
void track_refresh(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    if (load_u8(rdram, t + trk::porta_ticks) != 0) call(rdram, ctx, vram::portamento_refresh);
    if (load_u16(rdram, t + trk::vib_depth) != 0) call(rdram, ctx, vram::vibrato_step);
    if (flags(rdram, t) & kFlagPitch) call(rdram, ctx, vram::track_output_pitch);
    if (load_u16(rdram, t + trk::env_ticks) != 0) call(rdram, ctx, vram::envelope_step);
    if (flags(rdram, t) & kFlagVolume) call(rdram, ctx, vram::track_output_volume);
}

}  // namespace game
