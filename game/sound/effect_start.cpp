// Sound effect and jingle starts, the choice of the tracks they play on, and the
// track start that every sound (sequences too) goes through.
//
// An effect's table entry names its priority, bank, track count and either a fixed
// first track or none, in which case the driver picks one: a track that already
// plays the same sound, else the least important track of the effect pool (tracks
// 5-15, pairs 6/7 .. 14/15, or tracks 16-19 for jingles). A start that does not
// reach the priority of the tracks it would take is dropped.
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/sound/sound_data.h"
#include "game/sound/sound_start.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"
#include "game/vram/sound.h"

namespace game {

namespace {

using namespace sound;

constexpr uint32_t kIdMask = 0x7FFF;
constexpr uint32_t kStartDelay = 6;        // driver ticks before an effect's first event
constexpr uint32_t kSilenceRamp = 5000;    // microseconds
constexpr uint32_t kStopCountdown = 2;     // driver ticks until the sequencer stops the voice

uint32_t current_id(uint8_t* rdram) { return load_u32(rdram, current_request) & kIdMask; }
uint32_t track_id(uint8_t* rdram, uint32_t t) { return load_u32(rdram, track_addr(t) + trk::request) & kIdMask; }
uint8_t track_priority(uint8_t* rdram, uint32_t t) { return load_u8(rdram, track_addr(t) + trk::priority); }

// The first of the given tracks that plays `id`, or -1.
template <typename Tracks>
int32_t track_playing(uint8_t* rdram, uint32_t id, const Tracks& tracks) {
    for (uint32_t t : tracks)
        if (track_id(rdram, t) == id) return static_cast<int32_t>(t);
    return -1;
}

constexpr uint32_t kPairs[] = {14, 12, 10, 8, 6};  // first tracks of the two-track pool, in search order

void start_record_u8(uint8_t* rdram, uint32_t field, uint32_t v) {
    store_u8(rdram, start_record + field, static_cast<uint8_t>(v));
}

}  // namespace

// a0 nonzero keeps the start record's control offsets (a variant start).
// Starts the effect whose id is in the current request word.
void sound_effect_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t keep = arg0(ctx);
    const uint32_t id = current_id(rdram);
    if (id >= kEndEffects) {
        call(rdram, ctx, vram::jingle_start);
        return;
    }
    if (id >= kFirstSpeech) store_u8(rdram, speech_flag, 2);

    const uint32_t page = load_u32(rdram, effect_pages + 4 * (id >> 8));
    const uint32_t entry = page + kEffectEntrySize * (id & 0xFF);
    if (!in_rdram(entry, kEffectEntrySize)) {
        game_report("%s: sound %u has its table entry at 0x%08X, outside RDRAM; "
                    "not started", GAME_REPORT_NAME(sound_effect_start), id, entry);
        return;
    }
    const uint8_t b0 = load_u8(rdram, entry), b1 = load_u8(rdram, entry + 1);
    const uint32_t priority = b0 & 0x1F;
    start_record_u8(rdram, start::priority, priority);
    start_record_u8(rdram, start::bank, b1 & 0x0F);
    uint32_t track = b1 >> 4;

    if (id >= kFirstSingleTrackEffect) {
        if (track == 0) {
            static constexpr uint32_t kPool[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
            const int32_t same = track_playing(rdram, id, kPool);
            track = same >= 0 ? static_cast<uint32_t>(same) : call(rdram, ctx, vram::track_allocate, 1);
        }
        if (priority < track_priority(rdram, track)) return;
        start_record_u8(rdram, start::first, track);
        start_record_u8(rdram, start::count, 1);
        store_u32(rdram, start_record + start::streams, stream_list);
        store_u32(rdram, stream_list, load_u32(rdram, entry + 4));
    } else {
        const uint32_t count = (b0 >> 5) + 1u;
        start_record_u8(rdram, start::count, count);
        if (count == 2) {
            if (track == 0) {
                const int32_t same = track_playing(rdram, id, kPairs);
                track = same >= 0 ? static_cast<uint32_t>(same) : call(rdram, ctx, vram::track_allocate, 2);
            }
            if (priority < track_priority(rdram, track) || priority < track_priority(rdram, track + 1)) return;
        }
        start_record_u8(rdram, start::first, track);
        store_u32(rdram, start_record + start::streams, load_u32(rdram, entry + 4));
    }
    start_record_u8(rdram, start::delay, kStartDelay);
    start_record_u8(rdram, start::group, 0);
    call(rdram, ctx, vram::track_start, keep);
}

// Starts the jingle (ids 1588-1742) whose id is in the current request word, on one
// of the tracks 16-19 without a voice, or the fixed track its entry names.
void jingle_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = current_id(rdram);
    if (id >= kEndJingles) return;
    const uint32_t entry = jingle_table + 8 * (id - kFirstJingle);
    const uint32_t priority = load_u8(rdram, entry) & 0x1F;
    const uint32_t selector = load_u8(rdram, entry + 1) >> 4;
    uint32_t track;
    if (selector == 0) {
        static constexpr uint32_t kPool[] = {16, 17, 18, 19};
        const int32_t same = track_playing(rdram, id, kPool);
        track = same >= 0 ? static_cast<uint32_t>(same) : call(rdram, ctx, vram::track_allocate, 0);
    } else {
        track = 15 + selector;
    }
    if (priority < track_priority(rdram, track)) return;
    start_record_u8(rdram, start::count, 1);
    start_record_u8(rdram, start::first, track);
    start_record_u8(rdram, start::priority, priority);
    start_record_u8(rdram, start::bank, 0);
    start_record_u8(rdram, start::delay, 0);
    start_record_u8(rdram, start::group, 0);
    store_u32(rdram, start_record + start::streams, stream_list);
    store_u32(rdram, stream_list, load_u32(rdram, entry + 4));
    call(rdram, ctx, vram::track_start, 0);
}

// a0 mode: 0 one of tracks 16-19, 1 one of tracks 5-15, 2 a pair of tracks (v0 = its
// first track). The least important wins; on equal priorities the one found last.
// Modes other than 0 and 1 search the pairs.
void track_allocate(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t mode = arg0(ctx);
    uint32_t best;
    if (mode == 0 || mode == 1) {
        const uint32_t first = mode == 0 ? 16 : 5, last = mode == 0 ? 19 : 15;
        best = first;
        uint32_t lowest = track_priority(rdram, first);
        for (uint32_t t = first + 1; t <= last; ++t) {
            const uint32_t p = track_priority(rdram, t);
            if (p <= lowest) lowest = p, best = t;
        }
    } else {
        best = kPairs[0];
        uint32_t lowest = 0x100;
        for (uint32_t t : kPairs) {
            const uint32_t a = track_priority(rdram, t), b = track_priority(rdram, t + 1);
            const uint32_t p = a > b ? a : b;
            if (p <= lowest) lowest = p, best = t;
        }
    }
    set_v0(ctx, best);
}

// a0 nonzero keeps the start record's control offsets. Gives the tracks that the
// start record names to the current request and resets their playing state.
void track_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t keep = arg0(ctx);
    const uint32_t count = load_u8(rdram, start_record + start::count);
    const uint32_t first = load_u8(rdram, start_record + start::first);
    const uint32_t list = load_u32(rdram, start_record + start::streams);

    // A stream list or a stream outside RDRAM would have the host read wild memory
    // (the game itself would fault on its first event): such a start is dropped.
    if (count != 0 && !in_rdram(list, 4 * count)) {
        game_report("%s: the stream list of %u tracks at 0x%08X is outside RDRAM; "
                    "not started", GAME_REPORT_NAME(track_start), count, list);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t stream = load_u32(rdram, list + 4 * i);
        if (!in_rdram(stream, 1)) {
            game_report("%s: track %u's stream at 0x%08X is outside RDRAM; not started", GAME_REPORT_NAME(track_start),
                        first + i, stream);
            return;
        }
    }

    if (keep == 0)
        for (uint32_t c = 0; c < 3; ++c) store_u16(rdram, start_record + start::offsets + 2 * c, 0);

    const uint32_t word = load_u32(rdram, current_request);
    const uint32_t id = word & kIdMask;
    const uint8_t priority = load_u8(rdram, start_record + start::priority);
    const uint8_t bank = load_u8(rdram, start_record + start::bank);
    const uint8_t delay = load_u8(rdram, start_record + start::delay);
    const uint8_t group = load_u8(rdram, start_record + start::group);

    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t t = first + i, tr = track_addr(t);
        if (t >= kVoiceTracks) {
            store_u8(rdram, tr + trk::voice_on, 0);
            store_u8(rdram, tr + trk::stop_countdown, 0);
        } else {
            // Sequences and effects have separate base effect sends.
            const uint8_t send = load_u8(rdram, fx_send_base + (id < 256 ? 0 : 1));
            if (load_u8(rdram, tr + trk::fx_sent) != send) {
                store_u8(rdram, tr + trk::fx_sent, send);
                call(rdram, ctx, vram::synth_set_fx_mix, load_u32(rdram, synth_word), voice_addr(t), send);
            }
            // A sounding voice is ramped down first; the sequencer stops it two ticks on.
            if ((group != 0 || id >= 256) && load_u8(rdram, tr + trk::voice_on) != 0) {
                call(rdram, ctx, vram::synth_set_volume, load_u32(rdram, synth_word), voice_addr(t), 0,
                     kSilenceRamp);
                store_u8(rdram, tr + trk::stop_countdown, kStopCountdown);
            }
        }
        store_u8(rdram, tr + trk::start_delay, delay);
        store_u32(rdram, tr + trk::request, word);
        store_u8(rdram, tr + trk::priority, priority);
        store_u8(rdram, tr + trk::bank, bank);
        store_u32(rdram, tr + trk::stream, load_u32(rdram, list + 4 * i));

        for (uint32_t f : {trk::fine_tune, trk::loop_b_pitch, trk::loop_b_volume, trk::transpose,
                           trk::loop_a_pitch, trk::loop_a_volume, trk::bend_interval})
            store_u16(rdram, tr + f, 0);
        store_u16(rdram, tr + trk::tempo, 0x8000);
        store_u16(rdram, tr + trk::tick_acc, 128);
        store_u8(rdram, tr + trk::event_ticks, 1);
        store_u8(rdram, tr + trk::gate, 1);
        for (uint32_t f : {trk::jitter_rate, trk::vib_fade, trk::tempo_ticks, trk::volume_ticks, trk::pan_ticks,
                           trk::porta_ticks})
            store_u8(rdram, tr + f, 0);
        for (uint32_t f : {trk::jitter, trk::vib_depth, trk::pan}) store_u16(rdram, tr + f, 0);

        for (uint32_t c = 0; c < 3; ++c) {
            const uint16_t offset = load_u16(rdram, start_record + start::offsets + 2 * c);
            store_u16(rdram, tr + trk::control_target + 2 * c, offset);
            store_u16(rdram, tr + trk::control_value + 2 * c, offset);
            store_u8(rdram, tr + trk::control_scale + c, 0);
            store_u8(rdram, tr + trk::control_base + c, 0);
            store_u16(rdram, tr + trk::slide_value + 2 * c, 0);
            store_u8(rdram, tr + trk::slide_ticks + c, 0);
        }
        store_u8(rdram, tr + trk::fade_level, 0);
        store_u8(rdram, tr + trk::group, group);
    }

    // Starting the sound that fade D is fading out ends that fade.
    if (load_u16(rdram, fade_d_id) == id) {
        store_u16(rdram, fade_d_id, 0);
        store_u16(rdram, fade_d_level, 0);
    }
}

}  // namespace game
