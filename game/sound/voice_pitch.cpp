// A track's pitch: integers in 1/256 semitone (base pitch, tuning, vibrato,
// jitter, control offsets) turned into the synthesizer's playback ratio only at
// the end; the three forms of portamento (slide to a note, bend-in, glide), the
// vibrato and the random jitter.
#include "game/sound/voice_common.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/vram/sdk_audio.h"
#include "game/vram/sound.h"

namespace game {

using namespace sound;
using namespace voice;

namespace {

void mark_pitch(uint8_t* rdram, uint32_t t) { set_flags(rdram, t, kFlagPitch); }

int32_t base_pitch(uint8_t* rdram, uint32_t t) { return load_s32(rdram, t + trk::base_pitch); }
void set_base_pitch(uint8_t* rdram, uint32_t t, int32_t p) {
    store_u32(rdram, t + trk::base_pitch, static_cast<uint32_t>(p));
}
int32_t add32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t sub32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

// The sum of the pitch terms as a playback ratio, interpolated between the
// semitones of the ratio table; sent when it differs from the last one sent.
void track_output_pitch(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    clear_flags(rdram, t, kFlagPitch);
    uint32_t sum = static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, t + trk::control_value)));
    sum += static_cast<uint32_t>(base_pitch(rdram, t));
    sum += load_u16(rdram, t + trk::jitter);
    sum += static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, t + trk::vibrato_offset)));
    sum += static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, t + trk::slide_value)));
    int32_t pitch = static_cast<int32_t>(sum);
    if (pitch < 0) pitch = 0;
    if (pitch > 0x4800) pitch = 0x4800;
    const uint32_t k = static_cast<uint32_t>(pitch) >> 8;
    const int32_t fraction = pitch & 0xFF;
    const float low = load_f32(rdram, kRatioTable + 4 * k), high = load_f32(rdram, kRatioTable + 4 * (k + 1));
    const float ratio = (high - low) * static_cast<float>(fraction) * 0.00390625f + low;
    if (!(ratio == load_f32(rdram, t + trk::ratio_sent))) {
        store_f32(rdram, t + trk::ratio_sent, ratio);
        call(rdram, ctx, vram::synth_set_pitch, synth(rdram), current_voice(rdram), f32_bits(ratio));
    }
}

// One operand byte: transposition in semitones (as a signed 16-bit value).
void cmd_transpose(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    store_u16(rdram, t + trk::transpose, static_cast<uint16_t>(read_byte(rdram) * 256));
}

// One signed operand byte: fine tuning in 1/64 semitone.
void cmd_fine_tune(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    store_u16(rdram, t + trk::fine_tune, static_cast<uint16_t>(static_cast<int8_t>(read_byte(rdram)) * 4));
}

// After each event read: a slide to a note (0xE4 delay, ticks, key) directly
// behind the note is consumed here. Any other byte stays for the next read.
void track_check_portamento(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    if (read_byte(rdram) != 0xE4) return;
    if (current_index(rdram) >= kVoiceTracks || load_s16(rdram, t + trk::bend_interval) != 0) {
        store_u32(rdram, read_pos, load_u32(rdram, read_pos) + 3);
    } else {
        const uint8_t delay = read_byte(rdram), ticks = read_byte(rdram), key = read_byte(rdram);
        store_u8(rdram, t + trk::porta_mode, kBendIn);
        store_u8(rdram, t + trk::porta_delay, delay);
        store_u8(rdram, t + trk::porta_ticks, ticks);
        const int32_t interval = (static_cast<int32_t>(key) - load_u8(rdram, t + trk::note)) * 256;
        store_u32(rdram, t + trk::porta_target, static_cast<uint32_t>(add32(base_pitch(rdram, t), interval)));
        call(rdram, ctx, vram::portamento_setup_step);
    }
    store_u32(rdram, t + trk::stream, load_u32(rdram, read_pos));
}

// The step per driver tick that covers the distance to the target in the
// portamento's musical ticks at the track's tempo; never 0.
void portamento_setup_step(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint32_t ticks = load_u8(rdram, t + trk::porta_ticks);
    const uint16_t tempo = load_u16(rdram, t + trk::tempo);
    const uint32_t driver_ticks = mips::div_u32(ticks << 16, tempo).lo;
    const int32_t divisor = static_cast<int32_t>((driver_ticks + 1) & 0xFFFF);
    const int32_t distance = sub32(load_s32(rdram, t + trk::porta_target), base_pitch(rdram, t));
    // A tempo of 0 (the only way to a 16-bit divisor of 0) would trap on the host:
    // both divisions then give the processor's quotient for a zero divisor (all
    // ones for the driver ticks; -1, or +1 for a negative distance, as the step).
    if (divisor == 0)
        game_report("%s: tempo %u and %u ticks give a divisor of 0; "
                    "the step is the processor's quotient", GAME_REPORT_NAME(portamento_setup_step),
                    static_cast<unsigned>(tempo), ticks);
    int32_t step = mips::div_s32(distance, divisor).lo;
    if (step == 0) step = distance < 0 ? -1 : 1;
    store_u32(rdram, t + trk::porta_step, static_cast<uint32_t>(step));
}

// A musical tick of a running portamento.
void portamento_tick(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    if (load_u8(rdram, t + trk::porta_mode) == kGlide) {
        call(rdram, ctx, vram::glide_step);
        return;
    }
    const uint8_t delay = load_u8(rdram, t + trk::porta_delay);
    if (delay != 0) {
        store_u8(rdram, t + trk::porta_delay, static_cast<uint8_t>(delay - 1));
        return;
    }
    mark_pitch(rdram, t);
    const uint8_t ticks = static_cast<uint8_t>(load_u8(rdram, t + trk::porta_ticks) - 1);
    store_u8(rdram, t + trk::porta_ticks, ticks);
    if (ticks != 0)
        set_base_pitch(rdram, t, add32(base_pitch(rdram, t), load_s32(rdram, t + trk::porta_step)));
    else
        set_base_pitch(rdram, t, load_s32(rdram, t + trk::porta_target));
}

// A driver tick of a running portamento between musical ticks: the ticks are
// only counted at musical ticks.
void portamento_refresh(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    if (load_u8(rdram, t + trk::porta_mode) == kGlide) {
        call(rdram, ctx, vram::glide_step);
        return;
    }
    if (load_u8(rdram, t + trk::porta_delay) != 0) return;
    mark_pitch(rdram, t);
    set_base_pitch(rdram, t, add32(base_pitch(rdram, t), load_s32(rdram, t + trk::porta_step)));
}

// Three operand bytes: delay, length, signed interval in semitones.
void cmd_bend_in(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    store_u8(rdram, t + trk::porta_mode, kBendIn);
    store_u8(rdram, t + trk::bend_delay, read_byte(rdram));
    store_u8(rdram, t + trk::bend_length, read_byte(rdram));
    store_u16(rdram, t + trk::bend_interval, static_cast<uint16_t>(static_cast<int8_t>(read_byte(rdram)) * 256));
}

// One operand byte: the glide rate in 1/256 of the remaining distance per tick.
void cmd_glide(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    store_u8(rdram, t + trk::porta_mode, kGlide);
    store_u16(rdram, t + trk::bend_interval, read_byte(rdram));
}

// Note-on with a bend-in or glide setting: the note starts away from its pitch
// (an interval off, or at the previous note's pitch) and slides onto it.
void portamento_note_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    const int32_t target = base_pitch(rdram, t);
    store_u32(rdram, t + trk::porta_target, static_cast<uint32_t>(target));
    if (load_u8(rdram, t + trk::porta_mode) == kGlide) {
        set_base_pitch(rdram, t, load_s32(rdram, t + trk::porta_step));  // the pitch before the note
        store_u8(rdram, t + trk::porta_ticks, 1);
        return;
    }
    store_u8(rdram, t + trk::porta_delay, load_u8(rdram, t + trk::bend_delay));
    store_u8(rdram, t + trk::porta_ticks, load_u8(rdram, t + trk::bend_length));
    set_base_pitch(rdram, t, sub32(target, load_s16(rdram, t + trk::bend_interval)));
    call(rdram, ctx, vram::portamento_setup_step);
}

// One glide step: rate/256 of the remaining distance (at least 1), never past
// the target; the glide ends on it.
void glide_step(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    mark_pitch(rdram, t);
    const int32_t target = load_s32(rdram, t + trk::porta_target);
    int32_t pitch = base_pitch(rdram, t);
    const int32_t distance = sub32(target, pitch);
    const uint32_t magnitude = distance < 0 ? 0u - static_cast<uint32_t>(distance) : static_cast<uint32_t>(distance);
    const uint32_t rate = static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, t + trk::bend_interval)));
    int32_t step = static_cast<int32_t>(magnitude * rate) >> 8;
    if (step < 1) step = 1;
    if (pitch < target) {
        pitch = add32(pitch, step);
        if (pitch > target) pitch = target;
    } else if (pitch > target) {
        pitch = sub32(pitch, step);
        if (pitch < target) pitch = target;
    }
    set_base_pitch(rdram, t, pitch);
    if (pitch == target) store_u8(rdram, t + trk::porta_ticks, 0);
}

// Three operand bytes: delay (or 100 + fade-in length), rate selector, depth.
void cmd_vibrato(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint8_t a = read_byte(rdram), r = read_byte(rdram), d = read_byte(rdram);
    if (a >= 100) {
        store_u8(rdram, t + trk::vib_delay, 0);
        store_u8(rdram, t + trk::vib_fade, static_cast<uint8_t>(a - 100));
    } else {
        store_u8(rdram, t + trk::vib_delay, a);
    }
    uint8_t step, rate;
    if (r < 32)
        step = 1, rate = static_cast<uint8_t>(r * 8);
    else if (r < 64)
        step = 2, rate = static_cast<uint8_t>(r * 4);
    else if (r < 128)
        step = 4, rate = static_cast<uint8_t>(r * 2);
    else if (r < 255)
        step = 8, rate = r;
    else
        step = 16, rate = 255;
    store_u8(rdram, t + trk::vib_phase_step, step);
    store_u8(rdram, t + trk::vib_rate, rate);
    const uint16_t depth = static_cast<uint16_t>(d * 256);
    store_u16(rdram, t + trk::vib_depth, depth);
    const uint8_t fade = load_u8(rdram, t + trk::vib_fade);
    if (fade != 0) store_u16(rdram, t + trk::vib_depth_step, static_cast<uint16_t>(depth / fade));
}

// One operand byte: the fade-in length in musical ticks.
void cmd_vibrato_fade(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint8_t f = read_byte(rdram);
    store_u8(rdram, t + trk::vib_fade, f);
    if (f != 0)
        store_u16(rdram, t + trk::vib_depth_step, static_cast<uint16_t>(load_u16(rdram, t + trk::vib_depth) / f));
}

// Note-on while the vibrato depth is nonzero: delay, fade-in and phase restart.
void vibrato_note_reset(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    store_u8(rdram, t + trk::vib_countdown, load_u8(rdram, t + trk::vib_delay));
    const uint8_t fade = load_u8(rdram, t + trk::vib_fade);
    store_u8(rdram, t + trk::vib_fade_countdown, fade);
    store_u16(rdram, t + trk::vib_current, fade == 0 ? load_u16(rdram, t + trk::vib_depth) : 0);
    store_u16(rdram, t + trk::vib_acc, 0);
    store_u8(rdram, t + trk::vib_phase, 0);
}

// A musical tick: the delay counts down first, then the depth fades in.
void vibrato_tick(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    const uint8_t delay = load_u8(rdram, t + trk::vib_countdown);
    if (delay != 0) {
        store_u8(rdram, t + trk::vib_countdown, static_cast<uint8_t>(delay - 1));
        return;
    }
    uint8_t fade = load_u8(rdram, t + trk::vib_fade_countdown);
    if (fade != 0) {
        store_u8(rdram, t + trk::vib_fade_countdown, --fade);
        if (fade != 0)
            store_u16(rdram, t + trk::vib_current,
                      static_cast<uint16_t>(load_u16(rdram, t + trk::vib_current) +
                                            load_u16(rdram, t + trk::vib_depth_step)));
        else
            store_u16(rdram, t + trk::vib_current, load_u16(rdram, t + trk::vib_depth));
    }
    call(rdram, ctx, vram::vibrato_step);
}

// Advances the phase whenever the rate accumulator passes 256 and sets the
// vibrato offset from the wave: the first half of the 64 phases up, the second down.
void vibrato_step(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    if (load_u8(rdram, t + trk::vib_countdown) != 0) return;
    const uint32_t acc = load_u16(rdram, t + trk::vib_acc) + load_u8(rdram, t + trk::vib_rate);
    if (acc < 256) {
        store_u16(rdram, t + trk::vib_acc, static_cast<uint16_t>(acc));
        return;
    }
    store_u16(rdram, t + trk::vib_acc, static_cast<uint16_t>(acc & 0xFF));
    mark_pitch(rdram, t);
    const uint8_t phase =
        static_cast<uint8_t>((load_u8(rdram, t + trk::vib_phase) + load_u8(rdram, t + trk::vib_phase_step)) & 63);
    store_u8(rdram, t + trk::vib_phase, phase);
    const uint32_t depth = load_u16(rdram, t + trk::vib_current);
    const uint32_t wave = load_u8(rdram, kVibratoWave + (phase & 31));
    int32_t offset;
    if (depth < 0x8000)
        offset = static_cast<int32_t>((wave * (depth >> 7)) >> 8);
    else
        offset = static_cast<int32_t>((wave * (((depth >> 8) & 0x7F) + 2)) >> 1);
    if (phase >= 32) offset = -offset;
    store_u16(rdram, t + trk::vibrato_offset, static_cast<uint16_t>(offset));
}

// Three operand bytes: rate, mask high byte, mask low byte. Rate 0 clears the jitter.
void cmd_pitch_jitter(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint8_t rate = read_byte(rdram), high = read_byte(rdram), low = read_byte(rdram);
    store_u8(rdram, t + trk::jitter_rate, rate);
    store_u16(rdram, t + trk::jitter_mask, static_cast<uint16_t>(high * 256 + low));
    store_u8(rdram, t + trk::jitter_index, 0);
    store_u16(rdram, t + trk::jitter_acc, 0);
    if (rate == 0) store_u16(rdram, t + trk::jitter, 0);
}

// Whenever the rate accumulator passes 256: the jitter becomes the next pair of
// random bytes, masked.
void pitch_jitter_step(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint32_t acc = load_u16(rdram, t + trk::jitter_acc) + load_u8(rdram, t + trk::jitter_rate);
    if (acc < 256) {
        store_u16(rdram, t + trk::jitter_acc, static_cast<uint16_t>(acc));
        return;
    }
    store_u16(rdram, t + trk::jitter_acc, static_cast<uint16_t>(acc & 0xFF));
    mark_pitch(rdram, t);
    uint8_t index = load_u8(rdram, t + trk::jitter_index);
    uint32_t jitter = load_u8(rdram, kRandomBytes + index);
    index = (index + 1) & 127;
    store_u8(rdram, t + trk::jitter_index, index);
    jitter += load_u8(rdram, kRandomBytes + index) * 256u;
    store_u16(rdram, t + trk::jitter, static_cast<uint16_t>(jitter & load_u16(rdram, t + trk::jitter_mask)));
}

}  // namespace game
