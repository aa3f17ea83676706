// Voices bound to physical voices (with stealing), and the parameter updates
// that carry every change of a playing voice to its envelope mixer, stamped
// with the sample time at which it takes effect.
#include "game/sdk_audio/audio_records.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"

namespace game {

namespace {
// synth_state
constexpr uint32_t kFreeList = 0x04, kAllocList = 0x0C, kReleasedList = 0x14, kNextEvent = 0x1C, kUpdateHead = 0x2C,
                   kMainBus = 0x30, kAuxBuses = 0x34;
// synth_pvoice
constexpr uint32_t kPvVoice = 0x08, kPvChannel = 0x0C, kPvOffset = 0xD8;
// synth_voice
constexpr uint32_t kVoicePv = 0x08, kVoiceWave = 0x0C, kVoiceState = 0x14, kVoicePriority = 0x16, kVoiceBus = 0x18,
                   kVoiceUnity = 0x1A;

// Sends the record to the channel filter's parameter routine as an update.
void send_update(uint8_t* rdram, vuderu_context* ctx, uint32_t pv, uint32_t rec) {
    const uint32_t channel = load_u32(rdram, pv + kPvChannel);
    call(rdram, ctx, load_u32(rdram, channel + 0x08), channel, synth_msg::add_update, rec);
}

// A record for the voice's physical voice, stamped and with its message, or 0
// when the voice has none or the pool is empty.
uint32_t new_update(uint8_t* rdram, vuderu_context* ctx, uint32_t state, uint32_t voice, uint16_t msg) {
    const uint32_t pv = load_u32(rdram, voice + kVoicePv);
    if (pv == 0) return 0;
    const uint32_t rec = call(rdram, ctx, vram::synth_param_alloc);
    if (rec == 0) return 0;
    store_u32(rdram, rec + 0x04, load_u32(rdram, state + kNextEvent) + load_u32(rdram, pv + kPvOffset));
    store_u16(rdram, rec + 0x08, msg);
    store_u32(rdram, rec + 0x00, 0);
    return rec;
}

uint8_t clamp_mix(uint32_t v) { return static_cast<uint8_t>((v & 0xFF) < 128 ? (v & 0xFF) : 127); }

void link_after(uint8_t* rdram, vuderu_context* ctx, uint32_t node, uint32_t after) {
    call(rdram, ctx, vram::audio_link, node, after);
}
void unlink(uint8_t* rdram, vuderu_context* ctx, uint32_t node) { call(rdram, ctx, vram::audio_unlink, node); }
}  // namespace

// a0 state, a1 voice, a2 s16 volume, a3 s32 ramp time.
void synth_set_volume(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = arg0(ctx), voice = arg1(ctx), time = arg3(ctx);
    const int16_t volume = static_cast<int16_t>(arg2(ctx));
    const uint32_t rec = new_update(rdram, ctx, state, voice, synth_msg::set_volume);
    if (rec == 0) return;
    store_u32(rdram, rec + 0x0C, static_cast<uint32_t>(static_cast<int32_t>(volume)));
    store_u32(rdram, rec + 0x10, call(rdram, ctx, vram::synth_time_to_samples16, state, time));
    send_update(rdram, ctx, load_u32(rdram, voice + kVoicePv), rec);
}

namespace {
// The posting routines with one word of data at +0x0C.
template <uint16_t Msg>
void post_word(uint8_t* rdram, vuderu_context* ctx, uint32_t word) {
    const uint32_t voice = arg1(ctx);
    const uint32_t rec = new_update(rdram, ctx, arg0(ctx), voice, Msg);
    if (rec == 0) return;
    store_u32(rdram, rec + 0x0C, word);
    send_update(rdram, ctx, load_u32(rdram, voice + kVoicePv), rec);
}
}  // namespace

// a0 state, a1 voice, a2 pitch ratio (float bits).
void synth_set_pitch(uint8_t* rdram, vuderu_context* ctx) { post_word<synth_msg::set_pitch>(rdram, ctx, arg2(ctx)); }
// a0 state, a1 voice, a2 u8 pan.
void synth_set_pan(uint8_t* rdram, vuderu_context* ctx) { post_word<synth_msg::set_pan>(rdram, ctx, arg2(ctx) & 0xFF); }
// a0 state, a1 voice, a2 u8 effect mix (128 and above post 127).
void synth_set_fx_mix(uint8_t* rdram, vuderu_context* ctx) {
    post_word<synth_msg::set_fx_mix>(rdram, ctx, clamp_mix(arg2(ctx)));
}
// a0 state, a1 voice.
void synth_stop_voice(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t voice = arg1(ctx);
    const uint32_t rec = new_update(rdram, ctx, arg0(ctx), voice, synth_msg::stop_voice);
    if (rec != 0) send_update(rdram, ctx, load_u32(rdram, voice + kVoicePv), rec);
}

// a0 state, a1 voice, a2 wave table.
void synth_start_voice(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t voice = arg1(ctx), wave = arg2(ctx);
    const uint32_t rec = new_update(rdram, ctx, arg0(ctx), voice, synth_msg::start_voice);
    if (rec == 0) return;
    store_u16(rdram, rec + 0x0A, load_u16(rdram, voice + kVoiceUnity));
    store_u32(rdram, rec + 0x0C, wave);
    send_update(rdram, ctx, load_u32(rdram, voice + kVoicePv), rec);
}

// a0 state, a1 voice, a2 wave table, a3 pitch (float bits), stack: s16 volume,
// u8 pan, u8 effect mix, s32 attack time.
void synth_start_voice_params(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = arg0(ctx), voice = arg1(ctx), wave = arg2(ctx), pitch = arg3(ctx);
    const uint32_t volume = stack_arg(rdram, ctx, 4), pan = stack_arg(rdram, ctx, 5), mix = stack_arg(rdram, ctx, 6),
                   attack = stack_arg(rdram, ctx, 7);
    const uint32_t rec = new_update(rdram, ctx, state, voice, synth_msg::start_voice_full);
    if (rec == 0) return;
    store_u16(rdram, rec + 0x0A, load_u16(rdram, voice + kVoiceUnity));
    store_u32(rdram, rec + 0x0C, pitch);
    store_u16(rdram, rec + 0x10, static_cast<uint16_t>(volume));
    store_u8(rdram, rec + 0x12, static_cast<uint8_t>(pan));
    store_u8(rdram, rec + 0x13, clamp_mix(mix));
    store_u32(rdram, rec + 0x14, call(rdram, ctx, vram::synth_time_to_samples16, state, attack));
    store_u32(rdram, rec + 0x18, wave);
    send_update(rdram, ctx, load_u32(rdram, voice + kVoicePv), rec);
}

// a0 state, a1 voice, a2 voice_config: 1 when a physical voice was bound.
void synth_alloc_voice(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = arg0(ctx), voice = arg1(ctx), config = arg2(ctx);
    const uint16_t priority = load_u16(rdram, config + 0x00);
    store_u16(rdram, voice + kVoicePriority, priority);
    store_u16(rdram, voice + kVoiceUnity, load_u8(rdram, config + 0x04));
    store_u32(rdram, voice + kVoiceWave, 0);
    store_u16(rdram, voice + kVoiceBus, load_u16(rdram, config + 0x02));
    store_u16(rdram, voice + kVoiceState, 0);
    store_u32(rdram, voice + kVoicePv, 0);
    uint32_t pv = 0, stolen = 0;
    {
        StackFrame frame(ctx, 8);
        store_u32(rdram, frame.addr(), 0);
        stolen = call(rdram, ctx, vram::synth_alloc_pvoice, state, frame.addr(),
                      static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(priority))));
        pv = load_u32(rdram, frame.addr());
    }
    if (pv == 0) return set_v0(ctx, 0);
    if (stolen != 0) {
        store_u32(rdram, pv + kPvOffset, 512);
        store_u32(rdram, load_u32(rdram, pv + kPvVoice) + kVoicePv, 0);
        const uint32_t now = load_u32(rdram, state + kNextEvent);
        if (const uint32_t fade = call(rdram, ctx, vram::synth_param_alloc); fade != 0) {
            store_u32(rdram, fade + 0x04, now);
            store_u16(rdram, fade + 0x08, synth_msg::set_volume);
            store_u32(rdram, fade + 0x0C, 0);
            store_u32(rdram, fade + 0x10, 512 - 64);
            store_u32(rdram, fade + 0x00, 0);
            send_update(rdram, ctx, pv, fade);
        }
        if (const uint32_t stop = call(rdram, ctx, vram::synth_param_alloc); stop != 0) {
            store_u32(rdram, stop + 0x04, now + 512);
            store_u16(rdram, stop + 0x08, synth_msg::stop_voice);
            store_u32(rdram, stop + 0x00, 0);
            send_update(rdram, ctx, pv, stop);
        }
    } else {
        store_u32(rdram, pv + kPvOffset, 0);
    }
    store_u32(rdram, pv + kPvVoice, voice);
    store_u32(rdram, voice + kVoicePv, pv);
    set_v0(ctx, 1);
}

// a0 state, a1 address of a physical-voice word, a2 s16 priority: 1 when the
// physical voice stored through a1 was stolen from a playing voice.
void synth_alloc_pvoice(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = arg0(ctx), out = arg1(ctx);
    int32_t priority = static_cast<int16_t>(arg2(ctx));
    for (uint32_t list : {kReleasedList, kFreeList}) {
        const uint32_t pv = load_u32(rdram, state + list);
        if (pv == 0) continue;
        store_u32(rdram, out, pv);
        unlink(rdram, ctx, pv);
        link_after(rdram, ctx, pv, state + kAllocList);
        return set_v0(ctx, 0);
    }
    uint32_t stolen = 0;
    // The list ends at 0; a loop in it would never end: stop after as many
    // elements as RDRAM can hold.
    uint32_t steps = 0;
    for (uint32_t pv = load_u32(rdram, state + kAllocList); pv != 0; pv = load_u32(rdram, pv)) {
        if (++steps > vuderu::kRdramSize / 220) [[unlikely]]
            game_fatal("%s: the allocated physical-voice list of 0x%08X does not end", GAME_REPORT_NAME(synth_alloc_pvoice), state);
        const int32_t p = load_s16(rdram, load_u32(rdram, pv + kPvVoice) + kVoicePriority);
        if (p <= priority && load_u32(rdram, pv + kPvOffset) == 0) {
            store_u32(rdram, out, pv);
            priority = p;
            stolen = 1;
        }
    }
    set_v0(ctx, stolen);
}

// a0 state, a1 physical voice: onto the released list.
void synth_free_pvoice(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = arg0(ctx), pv = arg1(ctx);
    unlink(rdram, ctx, pv);
    link_after(rdram, ctx, pv, state + kReleasedList);
}

// a0 state: every released physical voice back onto the free list.
void synth_collect_pvoices(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = arg0(ctx);
    for (uint32_t pv; (pv = load_u32(rdram, state + kReleasedList)) != 0;) {
        unlink(rdram, ctx, pv);
        link_after(rdram, ctx, pv, state + kFreeList);
    }
}

// An update record from the pool, or 0.
void synth_param_alloc(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = load_u32(rdram, audio_data::audio_globals_ptr);
    const uint32_t rec = load_u32(rdram, state + kUpdateHead);
    if (rec != 0) {
        store_u32(rdram, state + kUpdateHead, load_u32(rdram, rec));
        store_u32(rdram, rec, 0);
    }
    set_v0(ctx, rec);
}

// a0 record: back into the pool.
void synth_param_free(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = load_u32(rdram, audio_data::audio_globals_ptr), rec = arg0(ctx);
    store_u32(rdram, rec, load_u32(rdram, state + kUpdateHead));
    store_u32(rdram, state + kUpdateHead, rec);
}

// a0 state, a1 effect, a2 s16 parameter id, a3 value address.
void synth_set_fx_param(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t fx = arg1(ctx);
    call(rdram, ctx, load_u32(rdram, fx + 0x28), fx, arg2(ctx), arg3(ctx));
}

// a0 state, a1 s16 bus, a2 s16 index: the effect's parameter record, or 0 without an effect.
void synth_get_fx_ref(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = arg0(ctx);
    const int32_t bus = static_cast<int16_t>(arg1(ctx)), index = static_cast<int16_t>(arg2(ctx));
    const uint32_t first = load_u32(rdram, load_u32(rdram, load_u32(rdram, state + kMainBus) + 0x1C));
    if (load_u32(rdram, first + 0x10) != 5) return set_v0(ctx, 0);
    set_v0(ctx, load_u32(rdram, state + kAuxBuses) + static_cast<uint32_t>(76 * bus + 44 * index + 32));
}

}  // namespace game
