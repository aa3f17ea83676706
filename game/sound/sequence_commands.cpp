// The sequence commands of the track streams that steer the stream itself (mark,
// two-ending sections), rests and ties, control bytes, grouped-sound release,
// random variants and cues, and the track stop; the forms of the loops, slide
// cues and operand skippers (sequence_forms.h). Each reads its operands at the
// read position and acts on the current track.
#include <algorithm>

#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/sound/sequence_forms.h"
#include "game/sound/sequencer.h"
#include "game/sound/sound_data.h"
#include "game/sound/track_access.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/sdk_audio.h"
#include "game/vram/sound.h"

namespace game {

using namespace sound;

namespace {

uint32_t read_position(uint8_t* rdram) { return load_u32(rdram, read_pos); }
void set_read_position(uint8_t* rdram, uint32_t pos) { store_u32(rdram, read_pos, pos); }

// Silences the current track's voice over one driver tick; the sequencer stops
// it at the next tick.
void fade_voice_out(uint8_t* rdram, vuderu_context* ctx, uint32_t t) {
    if (load_u8(rdram, t + trk::voice_on) == 0) return;
    store_u8(rdram, t + trk::stop_countdown, 1);
    call(rdram, ctx, vram::synth_set_volume, load_u32(rdram, synth_word), voice_addr(current_index(rdram)), 0u, 5000u);
}

}  // namespace

void cmd_skip(uint8_t* rdram, vuderu_context*, uint32_t n) { set_read_position(rdram, read_position(rdram) + n); }

void cmd_loop_start(uint8_t* rdram, vuderu_context*, const LoopFields* loop) {
    const uint32_t t = current(rdram);
    store_u8(rdram, t + loop->count, 0);
    store_u32(rdram, t + loop->start, read_position(rdram));
    store_u16(rdram, t + loop->volume, 0);
    store_u16(rdram, t + loop->pitch, 0);
}

void cmd_loop_end(uint8_t* rdram, vuderu_context*, const LoopFields* loop) {
    const uint32_t t = current(rdram);
    const uint8_t passes = static_cast<uint8_t>(load_u8(rdram, t + loop->count) + 1);
    store_u8(rdram, t + loop->count, passes);
    const uint8_t count = stream_byte(rdram, loop->end_name);
    if (count != 0 && passes == count) {
        store_u16(rdram, t + loop->volume, 0);
        store_u16(rdram, t + loop->pitch, 0);
        set_read_position(rdram, read_position(rdram) + 2);
        return;
    }
    const int32_t dv = static_cast<int8_t>(stream_byte(rdram, loop->end_name));
    const int32_t dp = static_cast<int8_t>(stream_byte(rdram, loop->end_name));
    store_u16(rdram, t + loop->volume, static_cast<uint16_t>(load_s16(rdram, t + loop->volume) + dv));
    store_u16(rdram, t + loop->pitch, static_cast<uint16_t>(load_s16(rdram, t + loop->pitch) + dp * 8));
    set_read_position(rdram, load_u32(rdram, t + loop->start));
}

void cmd_cue_slide(uint8_t* rdram, vuderu_context* ctx, uint32_t kind) { call(rdram, ctx, vram::cue_read3, kind); }

// Bytes volume, program: the two commands in one.
void cmd_volume_program(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::cmd_volume);
    call(rdram, ctx, vram::cmd_program);
}

// Bytes volume, program, pan.
void cmd_volume_program_pan(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::cmd_volume);
    call(rdram, ctx, vram::cmd_program);
    call(rdram, ctx, vram::cmd_pan);
}

void cmd_set_mark(uint8_t* rdram, vuderu_context*) {
    store_u32(rdram, current(rdram) + trk::mark, read_position(rdram));
}

void cmd_jump_mark(uint8_t* rdram, vuderu_context*) {
    set_read_position(rdram, load_u32(rdram, current(rdram) + trk::mark));
}

void cmd_section_start(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    store_u8(rdram, t + trk::section_state, 0);
    store_u32(rdram, t + trk::section_start, read_position(rdram));
}

// First end: go on; second: remember where, replay from the start; third: resume.
void cmd_section_end(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    switch (load_u8(rdram, t + trk::section_state)) {
    case 0:
        store_u8(rdram, t + trk::section_state, 1);
        break;
    case 1:
        store_u8(rdram, t + trk::section_state, 2);
        store_u32(rdram, t + trk::section_resume, read_position(rdram));
        set_read_position(rdram, load_u32(rdram, t + trk::section_start));
        break;
    case 2:
        store_u8(rdram, t + trk::section_state, 1);
        set_read_position(rdram, load_u32(rdram, t + trk::section_resume));
        break;
    default:
        break;
    }
}

void cmd_clear_speech_flag(uint8_t* rdram, vuderu_context*) {
    if (current_index(rdram) == 15) store_u8(rdram, speech_flag, 0);
}

// Byte n: silence for n musical ticks.
void cmd_rest(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    const uint8_t n = stream_byte(rdram, GAME_REPORT_NAME(cmd_rest));
    fade_voice_out(rdram, ctx, t);
    store_u8(rdram, t + trk::event_ticks, n);
    store_u8(rdram, t + trk::gate, 1);
}

// Bytes n, g: the sounding note lasts n more ticks with gate g.
void cmd_tie(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    const uint8_t n = stream_byte(rdram, GAME_REPORT_NAME(cmd_tie));
    const uint8_t g = stream_byte(rdram, GAME_REPORT_NAME(cmd_tie));
    store_u8(rdram, t + trk::event_ticks, n);
    store_u8(rdram, t + trk::gate, g);
    if (current_index(rdram) >= kVoiceTracks) return;
    const uint32_t countdown = g == 0 ? 0 : std::max<uint32_t>((g * n) >> 7, 1);
    store_u8(rdram, t + trk::gate_countdown, static_cast<uint8_t>(countdown));
    store_u8(rdram, t + trk::flags, static_cast<uint8_t>(load_u8(rdram, t + trk::flags) | kFlagVolume));
    if (load_u16(rdram, t + trk::env_ticks) != 0) call(rdram, ctx, vram::envelope_step);
    if (load_u8(rdram, t + trk::flags) & kFlagVolume) call(rdram, ctx, vram::track_output_volume);
}

// Bytes c, s, o: scale and base of external control c.
void cmd_control_scale(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint8_t c = stream_byte(rdram, GAME_REPORT_NAME(cmd_control_scale));
    const uint8_t s = stream_byte(rdram, GAME_REPORT_NAME(cmd_control_scale));
    const uint8_t o = stream_byte(rdram, GAME_REPORT_NAME(cmd_control_scale));
    store_u8(rdram, t + trk::control_scale + c, s);
    store_u8(rdram, t + trk::control_base + c, o);
}

// Bytes g, m: hand the parked sound of group g to the driver tick (m = 0), or
// only signal the group (m nonzero).
void cmd_group_release(uint8_t* rdram, vuderu_context*) {
    const uint8_t g = stream_byte(rdram, GAME_REPORT_NAME(cmd_group_release));
    const uint8_t m = stream_byte(rdram, GAME_REPORT_NAME(cmd_group_release));
    if (g == 0) return;
    const uint32_t parked = group_parked + g - 1, pending = group_slots + g - 1;
    const uint8_t sound = load_u8(rdram, parked);
    if (sound == 0) return;
    if (m != 0) {
        store_u8(rdram, pending, static_cast<uint8_t>(0xF0 + g));
    } else {
        store_u8(rdram, pending, sound);
        store_u8(rdram, parked, 0);
    }
}

// Bytes s (variant set), c (chance): maybe queue one of the set's 8 variants.
void cmd_random_variant(uint8_t* rdram, vuderu_context*) {
    const uint32_t t = current(rdram);
    const uint8_t set = stream_byte(rdram, GAME_REPORT_NAME(cmd_random_variant));
    const uint8_t chance = stream_byte(rdram, GAME_REPORT_NAME(cmd_random_variant));
    const uint8_t count = load_u8(rdram, variant_count);
    if (count >= kMaxVariants) return;
    const uint32_t request = load_u32(rdram, t + trk::request);
    if ((request & 0x7FFF) == 467 && load_u8(rdram, t + trk::fade_level) != 0) return;

    const uint32_t n = static_cast<uint16_t>(load_u16(rdram, random_counter) + 1);
    store_u16(rdram, random_counter, static_cast<uint16_t>(n));
    const uint32_t r1 = load_u8(rdram, random_bytes + (n & 127));
    const uint32_t r2 = load_u8(rdram, random_bytes + ((n + 1) & 127));
    const uint32_t bits = ((n >> 7) + r1 * 256 + r2 + (load_u16(rdram, tick_counter) >> 1)) & 0xFFFF;
    if (static_cast<int32_t>(bits & 0xFF) < 255 - chance) return;

    uint32_t variant = (bits >> 8) & 7;
    if (set == load_u8(rdram, variant_last_set) && variant == load_u8(rdram, variant_last_variant))
        variant = ((bits >> 8) + 1) & 7;
    store_u8(rdram, variant_last_set, set);
    store_u8(rdram, variant_last_variant, static_cast<uint8_t>(variant));

    const uint32_t entry = variants + kVariantSize * count;
    store_u16(rdram, entry + 0, static_cast<uint16_t>(bits));
    store_u32(rdram, entry + 4, variant_records + 48 * set + 6 * variant);
    store_u16(rdram, entry + 8, static_cast<uint16_t>(request >> 16));
    store_u8(rdram, variant_count, static_cast<uint8_t>(count + 1));
}

// Byte index: start the cue's sound.
void cmd_cue_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t index = stream_byte(rdram, GAME_REPORT_NAME(cmd_cue_start));
    call(rdram, ctx, vram::cue_push, 0u, index, 0u, 0u);
}

// Bytes index, length: fade the cue's sound out.
void cmd_cue_fade(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t index = stream_byte(rdram, GAME_REPORT_NAME(cmd_cue_fade));
    const uint8_t length = stream_byte(rdram, GAME_REPORT_NAME(cmd_cue_fade));
    call(rdram, ctx, vram::cue_push, 1u, index, length, 0u);
}

// a0 kind, a1 cue table index, a2 length, a3 target: queue a cue for the next
// driver tick, unless its table value is 0 or the queue is full.
void cue_push(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t kind = arg0(ctx), index = arg1(ctx), length = arg2(ctx), target = arg3(ctx);
    const uint32_t value_addr = cue_values + 2 * index;
    if (!in_rdram(value_addr) || !in_rdram(value_addr + 1)) [[unlikely]] {
        game_report("%s: cue index %u reads outside RDRAM; the cue is dropped", GAME_REPORT_NAME(cue_push), index);
        return;
    }
    const uint16_t value = load_u16(rdram, value_addr);
    const uint8_t count = load_u8(rdram, cue_count);
    if (value == 0 || count >= kMaxCues) return;
    const uint32_t entry = cues + kCueSize * count;
    store_u16(rdram, entry + 0, value);
    store_u8(rdram, entry + 2, static_cast<uint8_t>(kind));
    store_u8(rdram, entry + 3, static_cast<uint8_t>(length));
    store_u16(rdram, entry + 4, static_cast<uint16_t>(target));
    store_u8(rdram, cue_count, static_cast<uint8_t>(count + 1));
}

// a0 kind: bytes index, length, w; queue a slide cue to w * 256.
void cue_read3(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t kind = arg0(ctx);
    const uint8_t index = stream_byte(rdram, GAME_REPORT_NAME(cue_read3));
    const uint8_t length = stream_byte(rdram, GAME_REPORT_NAME(cue_read3));
    const uint8_t w = stream_byte(rdram, GAME_REPORT_NAME(cue_read3));
    const int32_t target = static_cast<int16_t>(static_cast<uint16_t>(w << 8));
    call(rdram, ctx, vram::cue_push, kind, index, length, static_cast<uint32_t>(target));
}

// Frees the current track; its voice is faded now and stopped at the next tick.
void track_stop(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = current(rdram);
    fade_voice_out(rdram, ctx, t);
    store_u32(rdram, t + trk::request, 0);
    store_u8(rdram, t + trk::priority, 0);
}

}  // namespace game
