// Sequences: requests, the delayed load from ROM, the start of a loaded sequence,
// and the driver's stops and fade-outs of single tracks, groups, music and all.
//
// A sequence request first stops what must make way; the sequence is then loaded a
// few ticks later (never while the game's file loader reads) and started with a
// delay, unless it is the main sequence already in RAM, which starts at once.
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/sound/sound_data.h"
#include "game/sound/sound_start.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_audio.h"
#include "game/vram/sound.h"

namespace game {

namespace {

using namespace sound;

constexpr uint32_t kIdMask = 0x7FFF;
constexpr uint8_t kLoadWait = 4;            // driver ticks between a request and its load
constexpr uint32_t kRestartDelay = 6;       // start delay of a sequence already in RAM
constexpr uint32_t kLoadedDelay = 5;        // start delay right after a load
constexpr uint32_t kSilenceRamp = 5000;     // microseconds
constexpr uint8_t kStopCountdown = 2;       // driver ticks until the sequencer stops the voice
constexpr uint16_t kFadeOutStep = 1024;

uint32_t track_id(uint8_t* rdram, uint32_t t) { return load_u32(rdram, track_addr(t) + trk::request) & kIdMask; }
bool plays_sequence(uint32_t id) { return id >= 16 && id <= 255; }
uint32_t sound_row(uint32_t id) { return sound_table + 4 * id; }

void make_pending(uint8_t* rdram, uint32_t id) {
    store_u16(rdram, pending_sequence, static_cast<uint16_t>(id));
    store_u8(rdram, pending_wait, kLoadWait);
}

// Stops every track 0-19 playing a sequence (ids 16-255) that `pick` accepts.
template <typename Pick>
void stop_sequence_tracks(uint8_t* rdram, vuderu_context* ctx, Pick pick) {
    for (uint32_t t = 0; t < kTrackCount; ++t)
        if (plays_sequence(track_id(rdram, t)) && pick(t)) call(rdram, ctx, vram::track_stop_at, t);
}

// The ids fade B leaves alone, which a stop-all under fade B spares too.
bool spared_by_fade_b(uint32_t id) {
    for (uint32_t s : {286u, 290u, 293u, 298u, 531u, 532u})
        if (id == s) return true;
    return false;
}

}  // namespace

// Handles the sequence request (ids 16-255) in the current request word.
void sequence_request(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = load_u32(rdram, current_request) & kIdMask;
    if (e == kSpecialSequence) {
        const uint32_t row = sound_row(147);
        store_u8(rdram, start_record + start::count, load_u8(rdram, row));
        store_u8(rdram, start_record + start::bank, load_u8(rdram, row + 1));
        store_u8(rdram, start_record + start::first, 0);
        store_u8(rdram, start_record + start::priority, kSequencePriority);
        store_u8(rdram, start_record + start::delay, kRestartDelay);
        store_u8(rdram, start_record + start::group, 0);
        store_u32(rdram, start_record + start::streams, load_u32(rdram, sound_row(148)));
        call(rdram, ctx, vram::track_start, 0);
        return;
    }
    if (e < kFirstSequence || e >= kEndSequences) return;

    const uint32_t row = sound_row(e);
    const uint32_t first = load_u8(rdram, row + 3);
    if (first != 0) {
        // A grouped sequence: nothing when it already plays, else its group makes way.
        if (track_id(rdram, first) == e) return;
        call(rdram, ctx, vram::sequence_stop_group, load_u8(rdram, row + 2));
        make_pending(rdram, e);
        return;
    }
    if (load_u16(rdram, fade_b_level) != 0)
        call(rdram, ctx, vram::sound_stop_all);
    else
        call(rdram, ctx, vram::sound_stop_music);
    if (e == load_u8(rdram, last_sequence))
        call(rdram, ctx, vram::sequence_start, e, kRestartDelay);
    else
        make_pending(rdram, e);
}

// Run by the driver tick while a sequence is pending: counts the wait down, then
// unpacks the sequence into its group's buffer and starts it.
void sequence_load_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t wait = static_cast<uint8_t>(load_u8(rdram, pending_wait) - 1);
    store_u8(rdram, pending_wait, wait);
    if (wait != 0) return;
    if (load_u8(rdram, file_load_busy) != 0) {
        store_u8(rdram, pending_wait, 1);  // the file loader reads: try again next tick
        return;
    }
    const uint32_t e = load_u16(rdram, pending_sequence);
    store_u8(rdram, last_sequence, static_cast<uint8_t>(e));
    const uint32_t rom_start = load_u32(rdram, sequence_rom_starts + 4 * (e - kFirstSequence));
    const uint32_t rom_end = load_u32(rdram, sequence_rom_ends + 4 * (e - kFirstSequence));
    const uint32_t buffer = sequence_buffer(load_u8(rdram, sound_row(e) + 2));
    call(rdram, ctx, vram::lz_decompress, rom_start, buffer, rom_end - rom_start);
    call(rdram, ctx, vram::sequence_start, e, kLoadedDelay);
    store_u16(rdram, pending_sequence, 0);
}

// a0 sequence id, a1 start delay: starts the sequence in its group's buffer.
void sequence_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t e = arg0(ctx) & 0xFFFF, delay = arg1(ctx);
    const uint32_t row = sound_row(e);
    const uint32_t count = load_u8(rdram, row), group = load_u8(rdram, row + 2);
    store_u8(rdram, start_record + start::count, static_cast<uint8_t>(count));
    store_u8(rdram, start_record + start::bank, load_u8(rdram, row + 1));
    store_u8(rdram, start_record + start::group, static_cast<uint8_t>(group));
    store_u8(rdram, start_record + start::first, load_u8(rdram, row + 3));
    store_u8(rdram, start_record + start::priority, kSequencePriority);
    store_u8(rdram, start_record + start::delay, static_cast<uint8_t>(delay));
    store_u32(rdram, start_record + start::streams, stream_list);
    // The sequence begins with one u16 offset per track to its stream.
    const uint32_t buffer = sequence_buffer(group);
    for (uint32_t i = 0; i < count; ++i)
        store_u32(rdram, stream_list + 4 * i, buffer + load_u16(rdram, buffer + 2 * i));
    store_u32(rdram, current_request, e);
    call(rdram, ctx, vram::track_start, 0);
}

// a0 group: fades out the first track (0-19) playing a sequence of the group.
void sequence_fade_group(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t g = static_cast<uint8_t>(arg0(ctx));
    for (uint32_t t = 0; t < kTrackCount; ++t) {
        const uint32_t id = track_id(rdram, t);
        if (plays_sequence(id) && load_u8(rdram, track_addr(t) + trk::group) == g) {
            store_u32(rdram, current_request, id);
            call(rdram, ctx, vram::sound_fade_out);
            return;
        }
    }
}

// a0 group: stops every track playing a sequence of the group.
void sequence_stop_group(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t g = static_cast<uint8_t>(arg0(ctx));
    stop_sequence_tracks(rdram, ctx, [&](uint32_t t) { return load_u8(rdram, track_addr(t) + trk::group) == g; });
}

// Stops everything: the queues of starts to come, every track but the few that
// fade B spares while it runs, the music state and the fades.
void sound_stop_all(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t a : {variant_count, cue_count, delayed_count, delayed_head, speech_flag, value_request_count,
                       fx_send_base, fx_send_base + 1})
        store_u8(rdram, a, 0);
    const bool fade_b = load_u16(rdram, fade_b_level) != 0;
    // Every track becomes a sequence track, so that the music stop below takes it.
    for (uint32_t t = 0; t < kTrackCount; ++t) {
        if (fade_b && spared_by_fade_b(track_id(rdram, t))) continue;
        store_u32(rdram, track_addr(t) + trk::request, 16);
    }
    call(rdram, ctx, vram::sound_stop_music);
    store_u16(rdram, fade_d_level, 0);
    store_u16(rdram, fade_d_id, 0);
    store_u16(rdram, fade_b_level, 0);
}

// Stops the music: group commands, the pending load, the music fades and tempo
// boost, and every track playing a sequence.
void sound_stop_music(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t g = 0; g < 3; ++g) store_u8(rdram, group_slots + g, 0);
    store_u16(rdram, pending_sequence, 0);
    store_u8(rdram, pending_wait, 0);
    store_u16(rdram, fade_c_level, 0);
    store_u16(rdram, tempo_boost, 0);
    store_u8(rdram, tempo_boost_steps, 0);
    store_u8(rdram, fade_e_step, 0);
    store_u8(rdram, fade_e_level, 0);
    store_u8(rdram, fade_a_step, 0);
    store_u8(rdram, fade_a_level, 0);
    stop_sequence_tracks(rdram, ctx, [](uint32_t) { return true; });
}

// a0 track index: frees the track at once and ramps its voice down; the sequencer
// stops the voice when the countdown runs out.
void track_stop_at(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = arg0(ctx);
    const uint32_t tr = track_addr(t);
    if (!in_rdram(tr, kTrackSize)) {
        game_report("%s: track %u lies outside RDRAM; nothing stopped", GAME_REPORT_NAME(track_stop_at), t);
        return;
    }
    store_u32(rdram, current_track, tr);
    store_u32(rdram, tr + trk::request, 0);
    store_u8(rdram, tr + trk::priority, 0);
    if (t < kVoiceTracks && load_u8(rdram, tr + trk::voice_on) != 0) {
        store_u8(rdram, tr + trk::stop_countdown, kStopCountdown);
        store_u16(rdram, tr + trk::volume_sent, 0);
        store_u16(rdram, tr + trk::ramp_sent, 0);
        call(rdram, ctx, vram::synth_set_volume, load_u32(rdram, synth_word), voice_addr(t), 0, kSilenceRamp);
    }
}

// Fades out the sound in the current request word with fade D, unless fade D is
// already busy.
void sound_fade_out(uint8_t* rdram, vuderu_context*) {
    const uint32_t id = load_u32(rdram, current_request) & kIdMask;
    store_u32(rdram, current_request, id);
    const uint32_t fading = load_u16(rdram, fade_d_id);
    if (fading == id || fading != 0) return;
    store_u16(rdram, fade_d_id, static_cast<uint16_t>(id));
    store_u16(rdram, fade_d_level, 0xFFFF);
    store_u16(rdram, fade_d_step, kFadeOutStep);
}

// a0 fade index (always 0, fade D has one entry): the fade has run out; stops the
// tracks of its sound and ends it.
void sound_fade_finish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = load_u16(rdram, fade_d_id);
    for (uint32_t t = 0; t < kTrackCount; ++t)
        if (track_id(rdram, t) == id) call(rdram, ctx, vram::track_stop_at, t);
    store_u16(rdram, fade_d_id, 0);
    store_u16(rdram, fade_d_level, 0);
}

}  // namespace game
