// The audio thread's side of the request queues: once per driver tick the queued
// sound requests are dispatched by id range, value requests set the tracks'
// control targets, the delayed ring releases its due entry, and the variant and
// cue entries queued by sequence commands start, fade or slide sounds.
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/sound/sound_data.h"
#include "game/sound/sound_requests.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/sound.h"

namespace game {

namespace {
using namespace sound;
using namespace sound::requests;

uint32_t track_id(uint8_t* rdram, uint32_t t) { return load_u32(rdram, track_addr(t) + trk::request) & 0x7FFF; }

// Request ids 1-15 run the driver command of their table entry. Id 0 would take the
// word before the table (a pair of value limits) as a routine address: nothing
// queues it, so it is reported and nothing runs.
void run_command(uint8_t* rdram, vuderu_context* ctx, uint32_t id, const char* routine, uint32_t vram) {
    if (id == 0) [[unlikely]] {
        game_report("%s (0x%08X): request id 0 has no driver command; ignored", routine, vram);
        return;
    }
    call(rdram, ctx, load_u32(rdram, kCommandTable + 4 * (id - 1)));
}
}  // namespace

// The drain: every queued request in order, then the delayed ring, then every
// value request.
void sound_process_requests(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t k = 0; load_u8(rdram, request_count) != 0; ++k) {
        const uint32_t word = load_u32(rdram, request_queue + 4 * k);
        store_u32(rdram, current_request, word);
        store_u8(rdram, request_count, static_cast<uint8_t>(load_u8(rdram, request_count) - 1));
        const uint32_t id = word & 0xFFFF;
        if (id < kFirstSequence)
            run_command(rdram, ctx, id, "sound_process_requests", vram::sound_process_requests);
        else if (id < kFirstEffect)
            call(rdram, ctx, vram::sequence_request);
        else if (id < kFirstFadeOut)
            call(rdram, ctx, vram::sound_effect_start, 0);
        else
            call(rdram, ctx, vram::sound_fade_out);
    }
    call(rdram, ctx, vram::delayed_ring_service);
    for (uint32_t k = 0; load_u8(rdram, value_request_count) != 0; ++k) {
        call(rdram, ctx, vram::value_request_apply, k);
        store_u8(rdram, value_request_count, static_cast<uint8_t>(load_u8(rdram, value_request_count) - 1));
    }
}

// a0 value request index, a1 channel, on the current track: the request's value, or
// with a scale byte set, base + scale x value / 10 (base in semitones for channel 0).
void value_request_scale(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t k = arg0(ctx), ch = arg1(ctx);
    const uint32_t track = load_u32(rdram, current_track);
    const int32_t value = load_s16(rdram, value_addr(k) + 2);
    const int32_t scale = load_u8(rdram, track + trk::control_scale + ch);
    if (scale == 0) return set_v0(ctx, static_cast<uint32_t>(value));
    int32_t base = load_s8(rdram, track + trk::control_base + ch);
    if (ch == 0) base *= 256;
    set_v0(ctx, static_cast<uint32_t>(base + mips::div_s32(scale * value, 10).lo));
}

// a0 value request index: every track 0-15 playing the request's id gets the scaled
// value, clamped to the channel's limits, as its control target.
void value_request_apply(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t k = arg0(ctx), rec = value_addr(k);
    for (uint32_t t = 0; t < kVoiceTracks; ++t) {
        store_u32(rdram, current_track, track_addr(t));
        if (track_id(rdram, t) != load_u16(rdram, rec)) continue;
        const uint32_t ch = load_u8(rdram, rec + 4);
        int32_t v = static_cast<int32_t>(call(rdram, ctx, vram::value_request_scale, k, ch));
        const int32_t lo = load_s16(rdram, kValueLimits + 4 * ch), hi = load_s16(rdram, kValueLimits + 4 * ch + 2);
        if (v < lo) v = lo;
        if (v > hi) v = hi;
        const uint32_t target = track_addr(t) + trk::control_target + 2 * ch;
        if (load_u16(rdram, target) != static_cast<uint16_t>(v)) store_u16(rdram, target, static_cast<uint16_t>(v));
    }
}

// The delayed ring's head entry: counted down, or started once its delay is 0 (a
// cancelled entry just leaves). At most one entry leaves per drain, and none while a
// speech sound is asked for or plays.
void delayed_ring_service(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u8(rdram, speech_flag) != 0) return;
    const uint32_t count = load_u8(rdram, delayed_count);
    if (count == 0) return;
    const uint32_t head = load_u8(rdram, delayed_head), entry = delayed_addr(head);
    const uint32_t delay = load_u16(rdram, entry + 2);
    if (delay != 0) {
        store_u16(rdram, entry + 2, static_cast<uint16_t>(delay - 1));
        return;
    }
    const uint32_t id = load_u16(rdram, entry);
    if (id != 0) {
        store_u32(rdram, current_request, id);
        call(rdram, ctx, vram::sound_effect_start, 0);
    }
    store_u8(rdram, delayed_head, static_cast<uint8_t>(head == 15 ? 0 : head + 1));
    store_u8(rdram, delayed_count, static_cast<uint8_t>(load_u8(rdram, delayed_count) - 1));
}

// Queued random variants, the last queued first: three control offsets drawn from
// the entry's random bits and halved into the variant's limits, then the variant's
// sound started with them.
void variant_queue_run(uint8_t* rdram, vuderu_context* ctx) {
    while (load_u8(rdram, variant_count) != 0) {
        const uint32_t n = load_u8(rdram, variant_count) - 1u;
        store_u8(rdram, variant_count, static_cast<uint8_t>(n));
        const uint32_t entry = variant_addr(n);
        const uint32_t f = load_u16(rdram, entry), rec = load_u32(rdram, entry + 4);

        int32_t off0 = static_cast<int32_t>(f >> 3);
        const int32_t limit0 = load_s8(rdram, rec + 2) * 256;
        if (limit0 == 0) {
            off0 = 0;
        } else if (limit0 < 0) [[unlikely]] {
            // Halving never gets a nonnegative offset below a negative limit: the game
            // would loop for ever on the audio thread. The offset is taken as 0.
            game_report("%s: variant record 0x%08X has the negative limit %d; offset 0 used", GAME_REPORT_NAME(variant_queue_run),
                        rec, limit0);
            off0 = 0;
        } else {
            while (off0 > limit0) off0 >>= 1;
        }
        uint32_t off1 = (f >> 6) & 0xFF, off2 = (f >> 9) & 0x7F;
        const uint32_t limit1 = load_u8(rdram, rec + 3), limit2 = load_u8(rdram, rec + 4);
        if (limit1 == 0) off1 = 0;
        while (off1 > limit1) off1 >>= 1;
        if (limit2 == 0) off2 = 0;
        while (off2 > limit2) off2 >>= 1;

        int32_t offs[3] = {off0, static_cast<int32_t>(off1), static_cast<int32_t>(off2)};
        for (uint32_t c = 0; c < 3; ++c) {
            if (f & (1u << c)) offs[c] = -offs[c];
            store_u16(rdram, kStartOffsets + 2 * c, static_cast<uint16_t>(offs[c]));
        }
        const uint32_t id = load_u16(rdram, rec);
        store_u32(rdram, current_request, (static_cast<uint32_t>(load_u16(rdram, entry + 8)) << 16) | id);
        if ((id & 0x7FFF) >= kFirstEffect) call(rdram, ctx, vram::sound_effect_start, 1);
    }
}

// Queued cues, the last queued first: start a request, fade the tracks playing a
// sound out, or slide one of their controls. The handlers read the entry's length
// and target at the index just taken.
void cue_queue_run(uint8_t* rdram, vuderu_context* ctx) {
    while (load_u8(rdram, cue_count) != 0) {
        const uint32_t n = load_u8(rdram, cue_count) - 1u;
        store_u8(rdram, cue_count, static_cast<uint8_t>(n));
        const uint32_t entry = cue_addr(n);
        const uint32_t value = load_u16(rdram, entry), kind = load_u8(rdram, entry + 2);
        switch (kind) {
            case 0:
                store_u32(rdram, current_request, value);
                if (value < kFirstSequence)
                    run_command(rdram, ctx, value, "cue_queue_run", vram::cue_queue_run);
                else if (value < kFirstEffect)
                    call(rdram, ctx, vram::sequence_request);
                else
                    call(rdram, ctx, vram::sound_effect_start, 0);
                break;
            case 1: call(rdram, ctx, vram::cue_fade_tracks, value); break;
            case 2:
            case 3:
            case 4: call(rdram, ctx, vram::cue_slide_tracks, kind - 2, value); break;
            default: break;
        }
    }
}

// a0 sound id: every track 0-19 playing it fades out over the cue's length.
void cue_fade_tracks(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx) & 0xFFFF;
    const uint32_t length = load_u8(rdram, cue_addr(load_u8(rdram, cue_count)) + 3);
    if (length == 0) return;
    uint32_t step = mips::div_u32(256, length).lo & 0xFF;
    if (step == 0) step = 1;
    for (uint32_t t = 0; t < kTrackCount; ++t) {
        if (track_id(rdram, t) != id) continue;
        store_u8(rdram, track_addr(t) + trk::fade_level, 255);
        store_u8(rdram, track_addr(t) + trk::fade_step, static_cast<uint8_t>(step));
    }
}

// a0 channel 0-2, a1 sound id: every track 0-15 playing it whose slide value differs
// from the cue's target slides there over the cue's length. A length of 0 divides by
// zero: the step is the divide's quotient for a zero divisor (-1 for a positive
// difference, 1 for a negative one), and with no ticks to run the slide never moves.
void cue_slide_tracks(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t ch = arg0(ctx), id = arg1(ctx) & 0xFFFF;
    const uint32_t entry = cue_addr(load_u8(rdram, cue_count));
    const int32_t target = load_s16(rdram, entry + 4);
    const int32_t length = load_u8(rdram, entry + 3);
    for (uint32_t t = 0; t < kVoiceTracks; ++t) {
        if (track_id(rdram, t) != id) continue;
        const uint32_t track = track_addr(t);
        const int32_t value = load_s16(rdram, track + trk::slide_value + 2 * ch);
        if (value == target) continue;
        store_u16(rdram, track + trk::slide_target + 2 * ch, static_cast<uint16_t>(target));
        store_u8(rdram, track + trk::slide_ticks + ch, static_cast<uint8_t>(length));
        if (length == 0) [[unlikely]]
            game_report("%s: slide of length 0 on track %u; it does not move", GAME_REPORT_NAME(cue_slide_tracks), t);
        store_u16(rdram, track + trk::slide_step + 2 * ch, static_cast<uint16_t>(mips::div_s32(target - value, length).lo));
    }
}

}  // namespace game
