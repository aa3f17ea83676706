// A track's loudness, pan and effect send: the voice volume built in integers
// from velocity, track volume, loop offsets, envelope, control offsets, the
// track's fade and the global fades, sent with a ramp the synthesizer glides
// over; the volume and pan commands and slides; the effect commands.
#include "game/sound/voice_common.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/vram/sdk_audio.h"
#include "game/vram/sound.h"

namespace game {

using namespace sound;
using namespace voice;

namespace {

int32_t mul32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

uint32_t scaled_ramp(uint8_t* rdram, vuderu_context* ctx, uint32_t ramp, uint32_t factor, int32_t weight) {
    return call(rdram, ctx, vram::scale_ramp, ramp, factor, static_cast<uint32_t>(weight));
}

// Sound ids that fades A and B pass over.
bool fade_a_exempt(uint32_t id) { return id == 260 || id == 768; }
bool fade_b_exempt(uint32_t id) {
    return id == 286 || id == 290 || id == 293 || id == 298 || id == 531 || id == 532;
}

// (target x 256 - from) / ticks for a slide's step. A slide of 0 ticks never
// runs, but working out its step would trap on the host: it gets the processor's
// quotient for a zero divisor (-1, or +1 for a negative distance).
int32_t slide_step(const char* routine, int32_t distance, uint8_t ticks) {
    if (ticks == 0)
        game_report("%s: a slide of 0 ticks; its step is the processor's quotient for a zero divisor", routine);
    return mips::div_s32(distance, ticks).lo;
}

void send_pan(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, vram::track_send_pan, current_index(rdram)); }

}  // namespace

// The voice volume G and its ramp E (driver ticks), sent when either changed.
void track_output_volume(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    clear_flags(rdram, t, kFlagVolume);
    uint32_t ramp = load_u16(rdram, t + trk::env_ticks);

    const int32_t loudness = load_u8(rdram, t + trk::velocity) + load_s16(rdram, t + trk::loop_a_volume) +
                             load_s16(rdram, t + trk::loop_b_volume);
    const int32_t product = mul32(loudness, load_u16(rdram, t + trk::volume));
    int32_t g = product < 0 ? 0 : product >= 0x800000 ? 0x7FFF : product >> 8;

    g = mul32(g, load_u16(rdram, t + trk::env_level)) >> 8;

    const int32_t control = load_s16(rdram, t + trk::control_value + 2);
    if (control != 0) {
        g = mul32(g, control + 256) >> 8;
        if (g > 0x7FFF) g = 0x7FFF;
    }

    const int32_t slide = load_s16(rdram, t + trk::slide_value + 2);
    if (slide != 0) {
        const int32_t h = slide / 64;
        if (h < -255) {
            g = 0;
        } else {
            const int32_t p = mul32(g, h + 256);
            g = p >= 0x800000 ? 0x7FFF : p >> 8;
        }
    }

    const uint8_t fade = load_u8(rdram, t + trk::fade_level);
    if (fade != 0) {
        g = mul32(g, fade) >> 8;
        ramp = scaled_ramp(rdram, ctx, ramp, fade, 2);
    }

    const uint32_t id = sound_id(rdram, t);
    const uint16_t b_level = load_u16(rdram, fade_b_level);
    if (b_level != 0 && !fade_b_exempt(id)) {
        g = mul32(g, b_level) >> 16;
        ramp = scaled_ramp(rdram, ctx, ramp, b_level >> 8, 4 - (load_u16(rdram, fade_b_step) >> 8));
    }

    if (id < 256) {
        const uint16_t c_level = load_u16(rdram, fade_c_level);
        if (c_level != 0) {
            g = mul32(g, c_level) >> 16;
            ramp = scaled_ramp(rdram, ctx, ramp, c_level >> 8, 4 - (load_u16(rdram, fade_c_step) >> 8));
        }
        const uint8_t e_level = load_u8(rdram, fade_e_level);
        if (e_level != 0) {
            g = mul32(g, e_level) >> 8;
            if (load_s8(rdram, fade_e_step) < 0) ramp = scaled_ramp(rdram, ctx, ramp, e_level, 2);
        }
    }

    const uint8_t a_level = load_u8(rdram, fade_a_level);
    if (a_level != 0 && !fade_a_exempt(id)) {
        g = mul32(g, a_level) >> 8;
        if (load_s8(rdram, fade_a_step) < 0) ramp = scaled_ramp(rdram, ctx, ramp, a_level, 1);
    }

    if (id == load_u16(rdram, fade_d_id)) {
        const uint16_t d_level = load_u16(rdram, fade_d_level);
        g = mul32(g, d_level) >> 16;
        ramp = scaled_ramp(rdram, ctx, ramp, d_level & 0xFF, 4 - (load_u16(rdram, fade_d_step) >> 8));
    }

    const int16_t v = static_cast<int16_t>(g);
    if (v != load_s16(rdram, t + trk::volume_sent) || ramp != load_u16(rdram, t + trk::ramp_sent)) {
        store_u16(rdram, t + trk::volume_sent, static_cast<uint16_t>(v));
        store_u16(rdram, t + trk::ramp_sent, static_cast<uint16_t>(ramp));
        call(rdram, ctx, vram::synth_set_volume, synth(rdram), current_voice(rdram), static_cast<uint32_t>(v),
             ramp * 5000);
    }
}

// a0 ramp, a1 factor (u8), a2 weight (s8): in attack and decay the ramp as it
// is; from sustain on shortened in proportion to the fade, and a long ramp
// (a held sustain) replaced by 2 x weight x factor.
void scale_ramp(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t ramp = arg0(ctx), factor = arg1(ctx) & 0xFF;
    int32_t weight = static_cast<int8_t>(arg2(ctx));
    const uint8_t phase = load_u8(rdram, current(rdram) + trk::env_phase);
    if (phase < kSustain) {
        set_v0(ctx, ramp);
    } else if (ramp < 512) {
        set_v0(ctx, (factor * ramp) >> 8);
    } else {
        if (weight < 1) weight = 1;
        set_v0(ctx, factor * static_cast<uint32_t>(weight) * 2);
    }
}

// One operand byte: track volume, scaled by the request's second parameter byte
// when it has one. Stops a volume slide.
void cmd_volume(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint32_t v = read_byte(rdram);
    const uint32_t scale = load_u32(rdram, t + trk::request) >> 24;
    store_u16(rdram, t + trk::volume, static_cast<uint16_t>(scale == 0 ? v * 256 : v * scale));
    store_u8(rdram, t + trk::volume_ticks, 0);
}

// Two operand bytes: length in musical ticks, target volume byte.
void cmd_volume_slide(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint8_t n = read_byte(rdram), v = read_byte(rdram);
    store_u8(rdram, t + trk::volume_ticks, n);
    store_u8(rdram, t + trk::volume_target, v);
    const int32_t distance = v * 256 - load_u16(rdram, t + trk::volume);
    store_u16(rdram, t + trk::volume_step,
              static_cast<uint16_t>(slide_step(GAME_REPORT_NAME(cmd_volume_slide), distance, n)));
}

// One musical tick of the volume slide; it ends on the target.
void volume_slide_step(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    set_flags(rdram, t, kFlagVolume);
    const uint8_t ticks = static_cast<uint8_t>(load_u8(rdram, t + trk::volume_ticks) - 1);
    store_u8(rdram, t + trk::volume_ticks, ticks);
    int32_t volume;
    if (ticks != 0) {
        volume = load_u16(rdram, t + trk::volume) + load_s16(rdram, t + trk::volume_step);
        if (volume < 0) volume = 0;
        if (volume > 0xFF00) volume = 0xFF00;
    } else {
        volume = load_u8(rdram, t + trk::volume_target) * 256;
    }
    store_u16(rdram, t + trk::volume, static_cast<uint16_t>(volume));
}

// One operand byte: pan x 256 (a byte from 128 on also sets the fixed bit).
void cmd_pan(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    store_u8(rdram, t + trk::pan_ticks, 0);
    store_u16(rdram, t + trk::pan, static_cast<uint16_t>(read_byte(rdram) * 256));
    send_pan(rdram, ctx);
}

// Two operand bytes: length, target pan byte. On a drum note with a free pan
// the step of an earlier slide is kept.
void cmd_pan_slide(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint8_t n = read_byte(rdram), p = read_byte(rdram);
    store_u8(rdram, t + trk::pan_ticks, n);
    store_u8(rdram, t + trk::pan_target, p);
    const uint16_t pan = load_u16(rdram, t + trk::pan);
    if (pan < 0x8000 && (load_u8(rdram, t + trk::flags) & kFlagDrum) != 0) return;
    const int32_t distance = p * 256 - (pan & 0x7FFF);
    store_u16(rdram, t + trk::pan_step, static_cast<uint16_t>(slide_step(GAME_REPORT_NAME(cmd_pan_slide), distance, n)));
}

// One musical tick of the pan slide; the fixed bit stays as it was.
void pan_slide_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    const uint8_t ticks = static_cast<uint8_t>(load_u8(rdram, t + trk::pan_ticks) - 1);
    store_u8(rdram, t + trk::pan_ticks, ticks);
    const uint16_t pan = load_u16(rdram, t + trk::pan);
    int32_t value;
    if (ticks != 0) {
        value = (pan & 0x7FFF) + load_s16(rdram, t + trk::pan_step);
        if (value < 0) value = 0;
        if (value > 0x7FFF) value = 0x7F00;
    } else {
        value = load_u8(rdram, t + trk::pan_target) * 256;
    }
    store_u16(rdram, t + trk::pan, static_cast<uint16_t>(value | (pan & 0x8000)));
    send_pan(rdram, ctx);
}

// One operand byte: effect send added to the base send of music or effects.
void cmd_effect_send(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    const uint32_t base = load_u8(rdram, fx_send_base + (sound_id(rdram, t) < 256 ? 0 : 1));
    uint32_t send = (base + read_byte(rdram)) & 0xFF;
    if (send > 127) send = 127;
    if (send == load_u8(rdram, t + trk::fx_sent)) return;
    store_u8(rdram, t + trk::fx_sent, static_cast<uint8_t>(send));
    call(rdram, ctx, vram::synth_set_fx_mix, synth(rdram), current_voice(rdram), send);
}

// Two operand bytes: effect parameters 3 (x 40) and 4 (x 128), 0 meaning the
// default. The voice's send is muted while they change.
void cmd_effect_params(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    const uint8_t a = read_byte(rdram), b = read_byte(rdram);
    const uint8_t send = load_u8(rdram, t + trk::fx_sent);
    if (send != 0) call(rdram, ctx, vram::synth_set_fx_mix, synth(rdram), current_voice(rdram), 0);

    StackFrame frame(ctx, 8);
    const uint32_t value = frame.addr(0);
    const uint32_t p3 = a * 40u;
    store_u32(rdram, value, p3 != 0 ? p3 : load_u32(rdram, kFxParam3Default));
    call(rdram, ctx, vram::synth_set_fx_param, synth(rdram), load_u32(rdram, fx_ref), 3, value);
    const uint32_t p4 = b * 128u;
    store_u32(rdram, value, p4 != 0 ? p4 : load_u32(rdram, kFxParam4Default));
    call(rdram, ctx, vram::synth_set_fx_param, synth(rdram), load_u32(rdram, fx_ref), 4, value);

    if (send != 0) call(rdram, ctx, vram::synth_set_fx_mix, synth(rdram), current_voice(rdram), send);
}

}  // namespace game
