// The entry points through which game threads ask for sounds. They only write
// the small request queues that the driver tick drains on the audio thread, and
// read back the track records for status queries. While a queue is being written
// the busy byte holds 0xFF, and the tick leaves the queues alone.
#include "game/records/kernel_records.h"
#include "game/sound/sound_data.h"
#include "game/sound/sound_requests.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/sound.h"

namespace game {

namespace {
using namespace sound;
using namespace sound::requests;

constexpr uint8_t kBusy = 0xFF;

uint32_t track_id(uint8_t* rdram, uint32_t t) { return load_u32(rdram, track_addr(t) + trk::request) & 0x7FFF; }
void set_busy(uint8_t* rdram, uint8_t v) { store_u8(rdram, sound::busy, v); }
}  // namespace

// a0 id.
void sound_play(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, vram::sound_request, arg0(ctx) & 0xFFFF, 0, 0); }
// a0 id: the same request as sound_play, from a second copy of its body.
void sound_play_twin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx) & 0xFFFF;
    call(rdram, ctx, vram::sound_request, id, 0, 0);
}
// a0 id, a1 parameter byte.
void sound_play_param(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::sound_request, arg0(ctx) & 0xFFFF, arg1(ctx) & 0xFF, 0);
}
// a0 id, a1 second parameter byte.
void sound_play_param2(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::sound_request, arg0(ctx) & 0xFFFF, 0, arg1(ctx) & 0xFF);
}

// a0 id, a1 parameter, a2 second parameter: appends one request word unless the
// queue is full or already holds the id (the earlier request wins, parameters and all).
void sound_request(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx) & 0xFFFF, param = arg1(ctx) & 0xFF, param2 = arg2(ctx) & 0xFF;
    if (id == 0) return;
    set_busy(rdram, kBusy);
    uint32_t word = id;
    if (param >= 1 && param <= 127) word |= param << 16;
    if (param2 != 0) word |= param2 << 24;
    const uint32_t count = load_u8(rdram, request_count);
    if (count < kRequestSlots) {
        for (uint32_t i = 0; i < count; ++i) {
            if ((load_u32(rdram, request_queue + 4 * i) & 0xFFFF) == id) {
                set_busy(rdram, 0);
                return;
            }
        }
        store_u32(rdram, request_queue + 4 * count, word);
        store_u8(rdram, request_count, static_cast<uint8_t>(count + 1));
        if (id >= kFirstSpeech && id <= kLastSpeech) store_u8(rdram, speech_flag, 1);
    }
    set_busy(rdram, 0);
}

// a0 id. A grouped sound (group 1-3 in its sound table row) is only parked for the
// group's release command; an ungrouped one clears the parked slots and is queued.
// The table holds no other group numbers: one is refused (nothing parked or queued),
// so no byte outside the three groups' slots is written.
void sound_play_grouped(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx) & 0xFFFF;
    if (id == 0) return;
    set_busy(rdram, kBusy);
    const uint32_t g = load_u8(rdram, sound_table + 4 * id + 2);
    if (g != 0) {
        if (g <= 3) {
            store_u8(rdram, group_parked + g - 1, static_cast<uint8_t>(id));
            store_u8(rdram, kGroupLast + g - 1, static_cast<uint8_t>(id));
        }
        set_busy(rdram, 0);
        return;
    }
    for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, group_parked + i, 0);
    set_busy(rdram, 0);
    call(rdram, ctx, vram::sound_request, id, 0, 0);
}

// a0 id, a1 channel 0-2, a2 value (s16): one value request. It never sets the busy
// byte, only clears it after the record is counted.
void sound_queue_voice(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx) & 0xFFFF, channel = arg1(ctx) & 0xFF;
    const uint16_t value = static_cast<uint16_t>(arg2(ctx));
    const uint32_t count = load_u8(rdram, value_request_count);
    if (count >= kValueSlots || id == 0 || channel > 2) return;
    const uint32_t rec = value_addr(count);
    store_u16(rdram, rec + 0, static_cast<uint16_t>(id));
    store_u16(rdram, rec + 2, value);
    store_u8(rdram, rec + 4, static_cast<uint8_t>(channel));
    store_u8(rdram, value_request_count, static_cast<uint8_t>(count + 1));
    set_busy(rdram, 0);
}

// a0 flag, a1 level: level (at most 20) becomes the sequences' base effect send, and
// the sound effects' too when the flag is set. v0 = the level.
void sound_set_fx_send(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t level = arg1(ctx) & 0xFF;
    if (level > 20) level = 20;
    store_u8(rdram, fx_send_base, static_cast<uint8_t>(level));
    if ((arg0(ctx) & 0xFF) != 0) store_u8(rdram, fx_send_base + 1, static_cast<uint8_t>(level));
    set_v0(ctx, level);
}

void sound_clear_fx_send(uint8_t* rdram, vuderu_context*) {
    store_u8(rdram, fx_send_base, 0);
    store_u8(rdram, fx_send_base + 1, 0);
}

// a0 id: into the delayed ring with no delay.
void sound_play_next(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::sound_play_delayed, arg0(ctx) & 0xFFFF, 0);
}

// a0 id (768 and on), a1 delay in milliseconds: appended to the delayed ring with the
// delay in 5 ms driver ticks. Once the ring holds four or more, the oldest queued
// entry of the same id is cancelled first; a full ring drops the new one.
void sound_play_delayed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx) & 0xFFFF;
    if (id < kDelayedMinId) return;
    set_busy(rdram, kBusy);
    const uint32_t count = load_u8(rdram, delayed_count), head = load_u8(rdram, delayed_head);
    if (count < kDelayedSlots) {
        if (count >= 4) {
            uint32_t at = head;
            for (uint32_t n = 0; n < count; ++n) {
                if (load_u16(rdram, delayed_addr(at)) == id) {
                    store_u16(rdram, delayed_addr(at), 0);
                    store_u16(rdram, delayed_addr(at) + 2, 0);
                    break;
                }
                at = at + 1 > 15 ? 0 : at + 1;
            }
        }
        uint32_t slot = head + count;
        if (slot > 15) slot -= 16;
        store_u16(rdram, delayed_addr(slot), static_cast<uint16_t>(id));
        store_u16(rdram, delayed_addr(slot) + 2, static_cast<uint16_t>(mips::div_u32(arg1(ctx) & 0xFFFF, 5).lo));
        store_u8(rdram, delayed_count, static_cast<uint8_t>(count + 1));
    }
    set_busy(rdram, 0);
}

// a0 ring number (0).
void sound_delayed_clear(uint8_t* rdram, vuderu_context* ctx) { store_u8(rdram, delayed_count + arg0(ctx), 0); }
void sound_delayed_count(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, delayed_count + arg0(ctx))); }
// The ring's entries plus the speech flag: nonzero while a speech sound is asked for or plays.
void sound_pending_count(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, delayed_count + arg0(ctx)) + load_u8(rdram, speech_flag + arg0(ctx)));
}

// v0 = the levels of the music fades B and C added, while either runs; else -1 when
// track 0 plays a sequence (its whole request word is 1-255); else 0.
void sound_music_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t fades = static_cast<uint32_t>(load_u16(rdram, fade_b_level)) + load_u16(rdram, fade_c_level);
    if (fades != 0) return set_v0(ctx, fades);
    const uint32_t word = load_u32(rdram, track_addr(0) + trk::request);
    set_v0(ctx, word >= 1 && word <= 255 ? 0xFFFFFFFFu : 0);
}

// a0 id: the volume last sent by the first of tracks 0-15 playing it (1 when that is
// 0), or 0 when none does.
void sound_is_playing(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx) & 0xFFFF;
    for (uint32_t t = 0; t < kVoiceTracks; ++t) {
        if (track_id(rdram, t) != id) continue;
        const int16_t volume = load_s16(rdram, track_addr(t) + trk::volume_sent);
        return set_v0(ctx, volume != 0 ? static_cast<uint32_t>(static_cast<int32_t>(volume)) : 1);
    }
    set_v0(ctx, 0);
}

// a0 group: group 0 gives track 0's id; groups 1-3 the group's last id while one of
// tracks 0-15 still plays it, else 0.
void sound_group_current(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t g = arg0(ctx) & 0xFF;
    if (g == 0) return set_v0(ctx, track_id(rdram, 0));
    const int32_t last = load_u8(rdram, kGroupLast + g - 1);
    for (uint32_t t = 0; t < kVoiceTracks; ++t) {
        // The id field taken as a signed 15-bit number, as the game compares it.
        const int32_t id = static_cast<int32_t>(track_id(rdram, t) ^ 0x4000) - 0x4000;
        if (id == last) return set_v0(ctx, static_cast<uint32_t>(last));
    }
    set_v0(ctx, 0);
}

}  // namespace game
