// The sequencer's tick: the global fades, the tempo boost, and the visit of the
// 20 tracks, each of which counts its tempo into musical ticks and, at each one,
// reads its stream and steps its slides. Also the tempo commands.
#include "game/sound/sequencer.h"

#include <algorithm>

#include "game/records/kernel_records.h"
#include "game/sound/sound_data.h"
#include "game/sound/track_access.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"
#include "game/vram/sound.h"

namespace game {

using namespace sound;

namespace sound {

uint8_t stream_byte(uint8_t* rdram, const char* routine) {
    const uint32_t pos = load_u32(rdram, read_pos);
    store_u32(rdram, read_pos, pos + 1);
    if (!in_rdram(pos)) [[unlikely]] {
        game_report("%s: stream read at 0x%08X is outside RDRAM; read as 0", routine, pos);
        return 0;
    }
    return load_u8(rdram, pos);
}

}  // namespace sound

namespace {

// A control of the track changed: pitch and volume are resent by the next
// output, the pan at once.
void control_changed(uint8_t* rdram, vuderu_context* ctx, uint32_t t, uint32_t c) {
    if (c == 0)
        set_flags(rdram, t, kFlagPitch);
    else if (c == 1)
        set_flags(rdram, t, kFlagVolume);
    else
        call(rdram, ctx, vram::track_send_pan, load_u8(rdram, current_track_index));
}

bool every_fourth_tick(uint8_t* rdram) { return (load_u16(rdram, tick_counter) & 3) == 0; }

// Fades A and E: an 8-bit level moved by a signed step until it leaves its
// range; then it settles on the floor (fading down) or 0 (fading up).
void step_level_fade(uint8_t* rdram, uint32_t step_addr, uint32_t level_addr, int32_t floor) {
    const int32_t step = load_s8(rdram, step_addr);
    if (step == 0) return;
    int32_t level = (load_u8(rdram, level_addr) + step) & 0xFF;
    const bool done = floor == 127 ? level < 128 : level <= floor;
    if (done) {
        level = step < 0 ? floor : 0;
        store_u8(rdram, step_addr, 0);
    }
    store_u8(rdram, level_addr, static_cast<uint8_t>(level));
}

// Fades B, C and D: a 16-bit level falling by its step; below 0x1000 the end
// routine runs.
void step_falling_fade(uint8_t* rdram, vuderu_context* ctx, uint32_t step_addr, uint32_t level_addr,
                       uint32_t end_vram, bool with_a0) {
    const uint32_t level = (load_u16(rdram, level_addr) - load_u16(rdram, step_addr)) & 0xFFFF;
    store_u16(rdram, level_addr, static_cast<uint16_t>(level));
    if (level >= 0x1000) return;
    if (with_a0)
        call(rdram, ctx, end_vram, 0u);
    else
        call(rdram, ctx, end_vram);
}

void step_global_fades(uint8_t* rdram, vuderu_context* ctx) {
    const bool fourth = every_fourth_tick(rdram);
    const bool paused = load_u8(rdram, pause) != 0;
    if (fourth) step_level_fade(rdram, fade_a_step, fade_a_level, 127);
    if (load_u16(rdram, fade_b_level) != 0 && !paused && fourth)
        step_falling_fade(rdram, ctx, fade_b_step, fade_b_level, vram::sound_stop_all, false);
    if (load_u16(rdram, fade_c_level) != 0 && !paused && fourth)
        step_falling_fade(rdram, ctx, fade_c_step, fade_c_level, vram::sound_stop_music, false);
    if (!paused && fourth && load_u16(rdram, fade_d_id) != 0)
        step_falling_fade(rdram, ctx, fade_d_step, fade_d_level, vram::sound_fade_finish, true);
    // The tempo boost climbs by one every eighth tick while steps remain.
    const uint8_t boost_steps = load_u8(rdram, tempo_boost_steps);
    if (boost_steps != 0 && load_u8(rdram, pause) == 0 && (load_u16(rdram, tick_counter) & 7) == 0) {
        store_u8(rdram, tempo_boost_steps, static_cast<uint8_t>(boost_steps - 1));
        store_u16(rdram, tempo_boost, static_cast<uint16_t>(load_u16(rdram, tempo_boost) + 1));
    }
    if (every_fourth_tick(rdram)) step_level_fade(rdram, fade_e_step, fade_e_level, 176);
}

}  // namespace

// Once per driver tick: speech flag, global fades, then every track.
void sequencer_tick(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u8(rdram, speech_flag) == 2 && (load_u32(rdram, track_addr(15) + trk::request) & 0x7FFF) < 1543)
        store_u8(rdram, speech_flag, 0);
    step_global_fades(rdram, ctx);

    for (uint32_t i = 0; i < kTrackCount; ++i) {
        const uint32_t t = track_addr(i);
        store_u8(rdram, current_track_index, static_cast<uint8_t>(i));
        store_u32(rdram, current_track, t);

        // A voice released one tick ago is stopped now.
        const uint8_t countdown = load_u8(rdram, t + trk::stop_countdown);
        if (countdown != 0) {
            store_u8(rdram, t + trk::stop_countdown, static_cast<uint8_t>(countdown - 1));
            if (countdown == 1 && load_u8(rdram, t + trk::voice_on) != 0) {
                store_u8(rdram, t + trk::voice_on, 0);
                call(rdram, ctx, vram::synth_stop_voice, load_u32(rdram, synth_word), voice_addr(i));
            }
        }

        const uint32_t request = load_u32(rdram, t + trk::request);
        if (request == 0) continue;
        const uint8_t delay = load_u8(rdram, t + trk::start_delay);
        if (delay != 0) {
            store_u8(rdram, t + trk::start_delay, static_cast<uint8_t>(delay - 1));
            continue;
        }
        if ((request & 0x7FFF) < 256) {
            if (load_u8(rdram, pause) != 0) continue;
            store_u16(rdram, t + trk::tick_acc,
                      static_cast<uint16_t>(load_u16(rdram, t + trk::tick_acc) + load_u16(rdram, tempo_boost)));
        }
        call(rdram, ctx, vram::track_tick);
    }
    store_u8(rdram, current_track_index, static_cast<uint8_t>(kTrackCount));
}

// One driver tick of the current track.
void track_tick(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    const bool voice_track = load_u8(rdram, current_track_index) < kVoiceTracks;

    // External controls glide towards their targets every fourth tick.
    if (every_fourth_tick(rdram)) {
        for (uint32_t c = 0; c < 3; ++c) {
            const int32_t value = load_s16(rdram, t + trk::control_value + 2 * c);
            const int32_t target = load_s16(rdram, t + trk::control_target + 2 * c);
            if (value == target) continue;
            const int32_t step = load_s16(rdram, control_steps + 2 * c);
            const int32_t moved = value < target ? std::min(value + step, target) : std::max(value - step, target);
            store_u16(rdram, t + trk::control_value + 2 * c, static_cast<uint16_t>(moved));
            control_changed(rdram, ctx, t, c);
        }
    }

    const uint32_t acc = load_u16(rdram, t + trk::tick_acc) + (load_u16(rdram, t + trk::tempo) >> 8);
    if (acc < 256) {
        store_u16(rdram, t + trk::tick_acc, static_cast<uint16_t>(acc));
        if (!voice_track) return;
        call(rdram, ctx, vram::track_refresh);
        if (load_u8(rdram, t + trk::jitter_rate) != 0) call(rdram, ctx, vram::pitch_jitter_step);
        return;
    }
    store_u16(rdram, t + trk::tick_acc, static_cast<uint16_t>(acc & 0xFF));

    // The track's own fade: it ends the track once it would fall below 16.
    const uint8_t fade = load_u8(rdram, t + trk::fade_level);
    if (fade != 0) {
        const int32_t level = fade - load_u8(rdram, t + trk::fade_step);
        if (level < 16) {
            call(rdram, ctx, vram::track_stop);
            return;
        }
        store_u8(rdram, t + trk::fade_level, static_cast<uint8_t>(level));
        set_flags(rdram, t, kFlagVolume);
    }

    // Control slides, one step per musical tick, landing on the target.
    for (uint32_t c = 0; c < 3; ++c) {
        const uint8_t ticks = load_u8(rdram, t + trk::slide_ticks + c);
        if (ticks == 0) continue;
        store_u8(rdram, t + trk::slide_ticks + c, static_cast<uint8_t>(ticks - 1));
        const uint32_t value_addr = t + trk::slide_value + 2 * c;
        if (ticks - 1 != 0)
            store_u16(rdram, value_addr,
                      static_cast<uint16_t>(load_u16(rdram, value_addr) + load_u16(rdram, t + trk::slide_step + 2 * c)));
        else
            store_u16(rdram, value_addr, load_u16(rdram, t + trk::slide_target + 2 * c));
        control_changed(rdram, ctx, t, c);
    }

    const uint8_t left = static_cast<uint8_t>(load_u8(rdram, t + trk::event_ticks) - 1);
    store_u8(rdram, t + trk::event_ticks, left);
    if (left != 0) {
        if (!voice_track) return;
        call(rdram, ctx, vram::track_continue_note);
    } else {
        call(rdram, ctx, vram::track_read_event);
        call(rdram, ctx, vram::track_check_portamento);
        if (!voice_track) return;
    }

    if (load_u8(rdram, t + trk::tempo_ticks) != 0) call(rdram, ctx, vram::tempo_slide_step);
    if (load_u8(rdram, t + trk::volume_ticks) != 0) call(rdram, ctx, vram::volume_slide_step);
    if (load_u8(rdram, t + trk::pan_ticks) != 0) call(rdram, ctx, vram::pan_slide_step);
    if (load_u8(rdram, t + trk::jitter_rate) != 0) call(rdram, ctx, vram::pitch_jitter_step);
}

// Command: tempo byte t.
void cmd_tempo(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint8_t tempo = stream_byte(rdram, GAME_REPORT_NAME(cmd_tempo));
    store_u16(rdram, t + trk::tempo, static_cast<uint16_t>(tempo << 8));
    store_u8(rdram, t + trk::tempo_ticks, 0);
}

// Command: slide the tempo to byte t over n musical ticks.
void cmd_tempo_slide(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint8_t n = stream_byte(rdram, GAME_REPORT_NAME(cmd_tempo_slide));
    const uint8_t target = stream_byte(rdram, GAME_REPORT_NAME(cmd_tempo_slide));
    store_u8(rdram, t + trk::tempo_ticks, n);
    store_u8(rdram, t + trk::tempo_target, target);
    const int32_t distance = (target << 8) - load_u16(rdram, t + trk::tempo);
    if (n == 0) [[unlikely]]
        game_report("%s: slide of length 0; step is the divider's answer, the slide stays off", GAME_REPORT_NAME(cmd_tempo_slide));
    store_u16(rdram, t + trk::tempo_step, static_cast<uint16_t>(mips::div_s32(distance, n).lo));
}

// One musical tick of a tempo slide.
void tempo_slide_step(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint8_t ticks = static_cast<uint8_t>(load_u8(rdram, t + trk::tempo_ticks) - 1);
    store_u8(rdram, t + trk::tempo_ticks, ticks);
    if (ticks == 0) {
        store_u16(rdram, t + trk::tempo, static_cast<uint16_t>(load_u8(rdram, t + trk::tempo_target) << 8));
        return;
    }
    const int32_t tempo = load_u16(rdram, t + trk::tempo) + load_s16(rdram, t + trk::tempo_step);
    store_u16(rdram, t + trk::tempo, static_cast<uint16_t>(std::clamp(tempo, 0x100, 0xFF00)));
}

}  // namespace game
