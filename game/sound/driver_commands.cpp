// The driver commands that request ids 1-15 select through the command table in the
// game's data: they start and stop the global fades and the tempo boost that the
// sequencer steps, and switch between stereo and mono. Also the pan output that
// they and the sequencer share.
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/sound/sound_data.h"
#include "game/sound/sound_requests.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"
#include "game/vram/sound.h"

namespace game {

namespace {
using namespace sound;
using namespace sound::requests;

constexpr uint8_t kFadeDown = 0xFC, kFadeUp = 4;  // s8 steps -4 and +4

// Sets the fade's step and starts its level at full when it is not running.
void start_fade(uint8_t* rdram, uint32_t step_addr, uint32_t level_addr, uint16_t step) {
    store_u16(rdram, step_addr, step);
    if (load_u16(rdram, level_addr) == 0) store_u16(rdram, level_addr, 0xFFFF);
}

// Sends every busy voice track's pan again once the mono flag has changed.
void resend_pans(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t t = 0; t < kVoiceTracks; ++t) {
        if (load_u32(rdram, track_addr(t) + trk::request) == 0) continue;
        store_u32(rdram, current_track, track_addr(t));
        call(rdram, ctx, vram::track_send_pan, t);
    }
}
}  // namespace

void driver_cmd_nop(uint8_t*, vuderu_context*) {}

void driver_cmd_fade_a_down(uint8_t* rdram, vuderu_context*) {
    if (load_u8(rdram, fade_a_level) != 127) store_u8(rdram, fade_a_step, kFadeDown);
}
void driver_cmd_fade_a_up(uint8_t* rdram, vuderu_context*) {
    if (load_u8(rdram, fade_a_level) != 0) store_u8(rdram, fade_a_step, kFadeUp);
}

void driver_cmd_stereo(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u8(rdram, mono) == 0) return;
    store_u8(rdram, mono, 0);
    resend_pans(rdram, ctx);
}
void driver_cmd_mono(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u8(rdram, mono) != 0) return;
    store_u8(rdram, mono, 1);
    resend_pans(rdram, ctx);
}

// a0 track index, whose record the current track pointer holds: marks the track and
// sends its pan (64 in mono; else control pan + pan byte + slide pan / 256, within
// 0-127) to its voice. Tracks 16-19 have no voice and are left alone.
void track_send_pan(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t i = arg0(ctx);
    if (i >= kVoiceTracks) return;
    const uint32_t track = load_u32(rdram, current_track);
    store_u8(rdram, track + trk::flags, static_cast<uint8_t>(load_u8(rdram, track + trk::flags) | 1));
    int32_t pan = 64;
    if (load_u8(rdram, mono) == 0) {
        pan = load_s16(rdram, track + trk::control_value + 4) + ((load_u16(rdram, track + trk::pan) >> 8) & 0x7F) +
              mips::div_s32(load_s16(rdram, track + trk::slide_value + 4), 256).lo;
        if (pan < 0) pan = 0;
        if (pan > 127) pan = 127;
    }
    call(rdram, ctx, vram::synth_set_pan, load_u32(rdram, synth_word), voice_addr(i), static_cast<uint32_t>(pan));
}

// Request id 10 starts fade B, any other id fade C, with the id's step from the game's table.
void driver_cmd_fade_by_id(uint8_t* rdram, vuderu_context*) {
    const uint32_t id = load_u32(rdram, current_request) & 0xFFFF;
    const uint16_t step = load_u16(rdram, kFadeSteps + 2 * id);
    if (id == 10)
        start_fade(rdram, fade_b_step, fade_b_level, step);
    else
        start_fade(rdram, fade_c_step, fade_c_level, step);
}
void driver_cmd_fade_b(uint8_t* rdram, vuderu_context*) { start_fade(rdram, fade_b_step, fade_b_level, 409); }

void driver_cmd_tempo_boost_on(uint8_t* rdram, vuderu_context*) {
    if (load_u16(rdram, tempo_boost) < 256) store_u8(rdram, tempo_boost_steps, 16);
}
void driver_cmd_tempo_boost_off(uint8_t* rdram, vuderu_context*) {
    store_u16(rdram, tempo_boost, 0);
    store_u8(rdram, tempo_boost_steps, 0);
}

void driver_cmd_fade_e_down(uint8_t* rdram, vuderu_context*) {
    if (load_u8(rdram, fade_e_level) == 0) store_u8(rdram, fade_e_step, kFadeDown);
}
void driver_cmd_fade_e_up(uint8_t* rdram, vuderu_context*) {
    if (load_u8(rdram, fade_e_level) != 0) store_u8(rdram, fade_e_step, kFadeUp);
}

}  // namespace game
