// The envelope mixer at the end of every physical voice: applies the queued
// parameter updates at their sample times and, for every stretch between two of
// them, pulls the voice and mixes it into the dry and wet buffers along
// exponential volume ramps.
#include "game/sdk_audio/audio_command_words.h"
#include "game/sdk_audio/audio_records.h"
#include "game/sdk_audio/synth_filter.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"

namespace game {

namespace a = sdk_audio;

namespace {
// envmixer_filter
constexpr uint32_t kState = synth_filter::kState, kPan = 0x18, kVolume = 0x1A, kCurLeft = 0x1C, kCurRight = 0x1E, kDry = 0x20,
                   kWet = 0x22, kLeftFrac = 0x24, kLeftInt = 0x26, kLeftTarget = 0x28, kRightFrac = 0x2A,
                   kRightInt = 0x2C, kRightTarget = 0x2E, kSamples = 0x30, kRampLength = 0x34, kFirst = 0x38,
                   kHead = 0x3C, kTail = 0x40, kUnused = 0x44, kMotion = 0x48;

// The table holds 128 gains and nothing here checks index, so it has to lie in 0 to 127. For the
// same reason the mirrored side is read at 127 - index.
int16_t gain(uint8_t* rdram, int32_t index) {
    return load_s16(rdram, audio_data::equal_power_table + 2 * static_cast<uint32_t>(index));
}
// (a x b) >> 15 of two s16 values, kept as s16.
int16_t scale15(int32_t a, int32_t b) { return static_cast<int16_t>((a * b) >> 15); }

int32_t s16_at(uint8_t* rdram, uint32_t addr) { return load_s16(rdram, addr); }

// Sends a message through the filter's own parameter routine at +0x08, so the mixer's flags change
// along with whatever its source is told.
uint32_t own_param(uint8_t* rdram, vuderu_context* ctx, uint32_t f, uint32_t msg, uint32_t value) {
    return call(rdram, ctx, load_u32(rdram, f + 0x08), f, msg, value);
}

// The volume stored in the filter is already squared, so the pan gain is the one factor left to
// apply: volume 8192 with a gain of 16384 gives a target of 4096.
int16_t left_target(uint8_t* rdram, uint32_t f) {
    return scale15(s16_at(rdram, f + kVolume), gain(rdram, s16_at(rdram, f + kPan)));
}
// Mirrors the pan index, so pan 0 reads entry 0 for the left side and entry 127 for the right.
int16_t right_target(uint8_t* rdram, uint32_t f) {
    return scale15(s16_at(rdram, f + kVolume), gain(rdram, 127 - s16_at(rdram, f + kPan)));
}
// Dry and wet come from opposite ends of the same table: raising m moves the dry index up and the
// wet index down by equal steps.
void set_mix(uint8_t* rdram, uint32_t f, int32_t m) {
    store_u16(rdram, f + kDry, static_cast<uint16_t>(gain(rdram, m)));
    store_u16(rdram, f + kWet, static_cast<uint16_t>(gain(rdram, 127 - m)));
}

// The volumes travel as doubles in f12 and f14. Four zero words fill a0 to a3, so that len and
// frac land in the stack slots envmixer_rate reads. The integer part comes back in v0, and the
// fraction is written to the u16 at frac as a side effect.
int16_t ramp_rate(uint8_t* rdram, vuderu_context* ctx, int32_t cur, int32_t target, uint32_t len, uint32_t frac) {
    ctx->f12.d = static_cast<double>(cur);
    ctx->f14.d = static_cast<double>(target);
    return static_cast<int16_t>(call_args(rdram, ctx, vram::envmixer_rate, {0, 0, 0, 0, len, frac}));
}

// Multiplies cur by the rate once per 8 whole samples: cur 1000, rate 1.5 (hi 1, lo 0x8000) and 20
// samples give 2 steps, 1000 x 2.25 = 2250. A result of 0 becomes 1, because a ramp that works by
// multiplying could never rise from 0.
int16_t volume_along(uint8_t* rdram, vuderu_context* ctx, int32_t cur, uint32_t samples, uint32_t hi, uint32_t lo) {
    ctx->f12.fl = static_cast<float>(cur);
    ctx->r5 = sext(samples);
    ctx->r6 = sext(hi);
    ctx->r7 = sext(lo);
    call(rdram, ctx, vram::envmixer_volume);
    const int16_t v = static_cast<int16_t>(mips::trunc_w(ctx->f0.fl));
    return v == 0 ? 1 : v;
}

// The first four values go in a0 to a3; the chunk time and command pointer go on the stack, where
// envmixer_subframe looks for them.
uint32_t subframe(uint8_t* rdram, vuderu_context* ctx, uint32_t f, uint32_t in, uint32_t out, int32_t count,
                  uint32_t t0, uint32_t cmd) {
    return call_args(rdram, ctx, vram::envmixer_subframe, {f, in, out, static_cast<uint32_t>(count), t0, cmd});
}
}  // namespace

// a0 envelope mixer, a1 heap.
void envmixer_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t f = arg0(ctx), heap = arg1(ctx);
    synth_filter::init_with_state(rdram, ctx, f, heap, vram::envmixer_pull, vram::envmixer_param, 4, 80);
    store_u16(rdram, f + kPan, 0);
    // Volumes and targets start at 1, not 0, since the ramps multiply and 0 would stay 0.
    store_u16(rdram, f + kVolume, 1);
    store_u16(rdram, f + kCurLeft, 1);
    store_u16(rdram, f + kCurRight, 1);
    store_u16(rdram, f + kDry, 0);
    store_u16(rdram, f + kWet, 0);
    store_u16(rdram, f + kLeftFrac, 0);
    store_u16(rdram, f + kLeftInt, 1);
    store_u16(rdram, f + kLeftTarget, 1);
    store_u16(rdram, f + kRightTarget, 1);
    store_u32(rdram, f + kSamples, 0);
    store_u32(rdram, f + kRampLength, 0);
    // Makes the first rendered stretch work out its rates and send full volume settings.
    store_u32(rdram, f + kFirst, 1);
    store_u32(rdram, f + kHead, 0);
    store_u32(rdram, f + kTail, 0);
    store_u32(rdram, f + kUnused, 0);
    // Not started: envmixer_subframe adds no commands until a start message sets this to 1.
    store_u32(rdram, f + kMotion, 0);
}

// a0 filter, a1 message, a2 value: 0.
void envmixer_param(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t f = arg0(ctx), msg = arg1(ctx), value = arg2(ctx);
    switch (msg) {
        case synth_msg::set_source: store_u32(rdram, f, value); break;
        case synth_msg::add_update: {
            // Word 0 of an update is its link to the next, so storing at the tail's address
            // appends. The new update's own link must already be 0, because envmixer_pull follows
            // it. The queue keeps posting order and is not sorted by time.
            const uint32_t tail = load_u32(rdram, f + kTail);
            if (tail != 0) store_u32(rdram, tail, value);
            else store_u32(rdram, f + kHead, value);
            store_u32(rdram, f + kTail, value);
            break;
        }
        case synth_msg::reset:
            // Stops the mixer but leaves the update queue and ramp counters alone; envmixer_pull
            // sends this message while it is still walking that queue.
            store_u32(rdram, f + kFirst, 1);
            store_u32(rdram, f + kMotion, 0);
            store_u16(rdram, f + kVolume, 1);
            synth_filter::source_param(rdram, ctx, f, msg, value);
            break;
        case synth_msg::start:
            store_u32(rdram, f + kMotion, 1);
            synth_filter::source_param(rdram, ctx, f, msg, value);
            break;
        default: synth_filter::source_param(rdram, ctx, f, msg, value);
    }
    set_v0(ctx, 0);
}

// a0 filter, a1 input offset address, a2 output offset address, a3 s32 count,
// stack: s32 chunk sample time, command pointer.
void envmixer_subframe(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t f = arg0(ctx), in = arg1(ctx), out = arg2(ctx);
    const int32_t count = static_cast<int32_t>(arg3(ctx));
    const uint32_t t0 = stack_arg(rdram, ctx, 4);
    uint32_t cmd = stack_arg(rdram, ctx, 5);
    // A stopped voice or an empty stretch returns before any state changes, so a pending
    // first-stretch flag survives until something is really rendered.
    if (load_u32(rdram, f + kMotion) != 1 || count == 0) return set_v0(ctx, cmd);
    const uint32_t src = load_u32(rdram, f);
    // The source's commands must precede the mixing commands that consume its output. The input
    // offset is read only afterwards, since the source receives its address and may change it.
    cmd = call_args(rdram, ctx, load_u32(rdram, src + 0x04), {src, in, static_cast<uint32_t>(count), t0, cmd});
    const uint32_t o = load_u16(rdram, out), bytes = 2 * static_cast<uint32_t>(count);
    cmd = a::audio_cmd_setbuff(rdram, cmd, 0, load_u16(rdram, in), a::AUDIO_BUF_MAIN_L + o, bytes);
    cmd = a::audio_cmd_setbuff(rdram, cmd, a::A_AUX, a::AUDIO_BUF_MAIN_R + o, a::AUDIO_BUF_AUX_L + o, a::AUDIO_BUF_AUX_R + o);
    // Strips the MIPS segment bits, as the audio microcode's DMA needs a physical address:
    // 0x80123450 becomes 0x00123450.
    const uint32_t state = load_u32(rdram, f + kState) & 0x1FFFFFFFu;
    // Set whenever volume, pan, mix or voice changed. Only then are targets and rates recomputed;
    // later stretches of the same ramp continue from the saved state.
    if (load_u32(rdram, f + kFirst) != 0) {
        store_u32(rdram, f + kFirst, 0);
        const uint32_t len = load_u32(rdram, f + kRampLength);
        const int16_t lt = left_target(rdram, f);
        store_u16(rdram, f + kLeftTarget, static_cast<uint16_t>(lt));
        // ramp_rate also fills in kLeftFrac here, so this has to run before the volume commands
        // below read the rate.
        store_u16(rdram, f + kLeftInt, static_cast<uint16_t>(ramp_rate(rdram, ctx, s16_at(rdram, f + kCurLeft), lt, len, f + kLeftFrac)));
        const int16_t rt = right_target(rdram, f);
        store_u16(rdram, f + kRightTarget, static_cast<uint16_t>(rt));
        store_u16(rdram, f + kRightInt, static_cast<uint16_t>(ramp_rate(rdram, ctx, s16_at(rdram, f + kCurRight), rt, len, f + kRightFrac)));
        // The first pair carries the starting volumes, the second pair each side's target and
        // rate, and the last command the dry and wet gains. A_INIT then makes the mixer start from
        // these settings instead of its saved state.
        cmd = a::audio_cmd_setvol(rdram, cmd, a::A_VOL | a::A_LEFT, load_u16(rdram, f + kCurLeft), 0, 0);
        cmd = a::audio_cmd_setvol(rdram, cmd, a::A_VOL, load_u16(rdram, f + kCurRight), 0, 0);
        cmd = a::audio_cmd_setvol(rdram, cmd, a::A_LEFT, load_u16(rdram, f + kLeftTarget), load_u16(rdram, f + kLeftInt),
                                  load_u16(rdram, f + kLeftFrac));
        cmd = a::audio_cmd_setvol(rdram, cmd, 0, load_u16(rdram, f + kRightTarget), load_u16(rdram, f + kRightInt),
                                  load_u16(rdram, f + kRightFrac));
        cmd = a::audio_cmd_setvol(rdram, cmd, a::A_AUX, load_u16(rdram, f + kDry), 0, load_u16(rdram, f + kWet));
        cmd = a::audio_cmd_envmixer(rdram, cmd, a::A_AUX | a::A_INIT, state);
    } else {
        cmd = a::audio_cmd_envmixer(rdram, cmd, a::A_AUX, state);
    }
    store_u16(rdram, out, static_cast<uint16_t>(o + bytes));
    // Counts how far the ramp has run; envmixer_pull uses it to find the volume reached when an
    // update interrupts.
    store_u32(rdram, f + kSamples, load_u32(rdram, f + kSamples) + static_cast<uint32_t>(count));
    set_v0(ctx, cmd);
}

// The pull routine: a0 filter, a1 DMEM offset address (not read), a2 s32 count,
// a3 s32 chunk sample time, stack: command pointer.
void envmixer_pull(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t f = arg0(ctx), t0 = arg3(ctx);
    int32_t n = static_cast<int32_t>(arg2(ctx));
    uint32_t cmd = stack_arg(rdram, ctx, 4);
    // The offsets live in guest memory because the subframe and the source take them by address.
    StackFrame frame(ctx, 4);  // +0 input offset, +2 output offset
    const uint32_t in = frame.addr(0), out = frame.addr(2);
    store_u16(rdram, in, 0);
    store_u16(rdram, out, 0);
    uint32_t now = t0;
    for (uint32_t head; (head = load_u32(rdram, f + kHead)) != 0;) {
        // Each gap runs from the previous update, and n is what remains of the chunk. With t0
        // 1000, n 184 and updates at 1040, 1100 and 1300, the gaps are 40 and 60, leaving 84. The
        // third gap of 200 exceeds that, so its update stays queued for a later chunk.
        const uint32_t last = now;
        now = load_u32(rdram, head + 0x04);
        int32_t gap = static_cast<int32_t>(now - last);
        if (gap > n) break;
        // An update stamped before the chunk (or before the previous one) takes
        // effect at once: a negative gap would mean a negative sample count.
        if (gap < 0) gap = 0, now = last;
        const uint16_t msg = load_u16(rdram, head + 0x08);
        switch (msg) {
            case synth_msg::free_voice: {
                const uint32_t pv = load_u32(rdram, head + 0x0C);
                store_u32(rdram, pv + 0xD8, 0);
                call(rdram, ctx, vram::synth_free_pvoice, load_u32(rdram, audio_data::audio_globals_ptr), pv);
                break;
            }
            case synth_msg::set_volume:
            case synth_msg::set_pan:
            case synth_msg::set_fx_mix: {
                // The stretch before the update is rendered with the old settings first; then the
                // current volumes move to where the ramp has got, so the next one continues
                // without a jump.
                cmd = subframe(rdram, ctx, f, in, out, gap, t0, cmd);
                const int32_t played = load_s32(rdram, f + kSamples), len = load_s32(rdram, f + kRampLength);
                // The ramp is over, so the volumes are exactly the targets and need no power
                // calculation. The current volumes are kept at 1 or more as the start of the next
                // ramp.
                if (played >= len) {
                    const int16_t lt = left_target(rdram, f), rt = right_target(rdram, f);
                    store_u16(rdram, f + kLeftTarget, static_cast<uint16_t>(lt));
                    store_u16(rdram, f + kRightTarget, static_cast<uint16_t>(rt));
                    store_u32(rdram, f + kSamples, static_cast<uint32_t>(len));
                    store_u16(rdram, f + kCurLeft, static_cast<uint16_t>(lt == 0 ? 1 : lt));
                    store_u16(rdram, f + kCurRight, static_cast<uint16_t>(rt == 0 ? 1 : rt));
                } else {
                    // Still on the way: the volume is worked out from the ramp's starting level
                    // and the samples played.
                    store_u16(rdram, f + kCurLeft,
                              static_cast<uint16_t>(volume_along(rdram, ctx, s16_at(rdram, f + kCurLeft), played,
                                                                 load_u16(rdram, f + kLeftInt), load_u16(rdram, f + kLeftFrac))));
                    store_u16(rdram, f + kCurRight,
                              static_cast<uint16_t>(volume_along(rdram, ctx, s16_at(rdram, f + kCurRight), played,
                                                                 load_u16(rdram, f + kRightInt), load_u16(rdram, f + kRightFrac))));
                }
                if (msg == synth_msg::set_pan) {
                    // The posted word as an s16: its low half.
                    store_u16(rdram, f + kPan, static_cast<uint16_t>(load_u32(rdram, head + 0x0C)));
                } else if (msg == synth_msg::set_volume) {
                    // Only a volume change begins a new ramp length, so only here does the count
                    // restart.
                    store_u32(rdram, f + kSamples, 0);
                    const int32_t v = load_s32(rdram, head + 0x0C);
                    // Squares the linear volume: 0x4000 becomes 0x2000, and 0x7FFF becomes 0x7FFE.
                    store_u16(rdram, f + kVolume, static_cast<uint16_t>((v * v) >> 15));
                    store_u32(rdram, f + kRampLength, load_u32(rdram, head + 0x10));
                } else {
                    set_mix(rdram, f, load_s32(rdram, head + 0x0C));
                }
                // The next stretch must derive new rates from the values just stored.
                store_u32(rdram, f + kFirst, 1);
                break;
            }
            case synth_msg::start_voice_full: {
                // Neither start message renders the gap before it. A nonzero u16 at +0x0A asks for
                // unity pitch, which is sent ahead of the wave table.
                if (load_u16(rdram, head + 0x0A) != 0) own_param(rdram, ctx, f, synth_msg::unity_pitch, 0);
                own_param(rdram, ctx, f, synth_msg::set_wave, load_u32(rdram, head + 0x18));
                own_param(rdram, ctx, f, synth_msg::start, 0);
                store_u32(rdram, f + kFirst, 1);
                store_u32(rdram, f + kSamples, 0);
                const uint32_t attack = load_u32(rdram, head + 0x14);
                store_u32(rdram, f + kRampLength, attack);
                const int32_t v = s16_at(rdram, head + 0x10);
                store_u16(rdram, f + kVolume, static_cast<uint16_t>((v * v) >> 15));
                store_u16(rdram, f + kPan, load_u8(rdram, head + 0x12));
                set_mix(rdram, f, load_u8(rdram, head + 0x13));
                // With an attack, both sides climb from 1 to their targets. Without one, they
                // begin at the targets, which must be computed after volume and pan are stored
                // because the target helpers read them.
                if (attack != 0) {
                    store_u16(rdram, f + kCurLeft, 1);
                    store_u16(rdram, f + kCurRight, 1);
                } else {
                    store_u16(rdram, f + kCurLeft, static_cast<uint16_t>(left_target(rdram, f)));
                    store_u16(rdram, f + kCurRight, static_cast<uint16_t>(right_target(rdram, f)));
                }
                synth_filter::source_param(rdram, ctx, f, synth_msg::set_pitch, load_u32(rdram, head + 0x0C));
                break;
            }
            case synth_msg::start_voice:
                // Unlike the full start, this leaves volume, pan, mix and ramp as they are; the
                // wave table sits at +0x0C instead of +0x18.
                if (load_u16(rdram, head + 0x0A) != 0) own_param(rdram, ctx, f, synth_msg::unity_pitch, 0);
                own_param(rdram, ctx, f, synth_msg::set_wave, load_u32(rdram, head + 0x0C));
                own_param(rdram, ctx, f, synth_msg::start, 0);
                break;
            case synth_msg::stop_voice:
                // Must come before the reset: that clears the motion flag, after which the
                // subframe would skip this stretch.
                cmd = subframe(rdram, ctx, f, in, out, gap, t0, cmd);
                own_param(rdram, ctx, f, synth_msg::reset, 0);
                break;
            default:
                // Other messages, such as a pitch change, take effect at their sample time: the
                // old sound is rendered up to it, then the message is passed on.
                cmd = subframe(rdram, ctx, f, in, out, gap, t0, cmd);
                own_param(rdram, ctx, f, msg, load_u32(rdram, head + 0x0C));
        }
        store_u16(rdram, out, static_cast<uint16_t>(load_u16(rdram, out) + 2 * gap));
        n -= gap;
        // The link is read before the update is freed. When the queue empties, the tail is cleared
        // too, or the next add_update would write its link into a freed update.
        const uint32_t next = load_u32(rdram, head);
        if (next == 0) {
            store_u32(rdram, f + kHead, 0);
            store_u32(rdram, f + kTail, 0);
        } else {
            store_u32(rdram, f + kHead, next);
        }
        call(rdram, ctx, vram::synth_param_free, head);
    }
    // Renders what is left after the last update that was due; with none left this adds no
    // commands.
    cmd = subframe(rdram, ctx, f, in, out, n, t0, cmd);
    // Holds the count at the ramp length so it cannot grow without end on a long note: length 800
    // and count 920 give 800, which still reads as finished.
    if (load_s32(rdram, f + kRampLength) < load_s32(rdram, f + kSamples))
        store_u32(rdram, f + kSamples, load_u32(rdram, f + kRampLength));
    set_v0(ctx, cmd);
}

}  // namespace game
