#pragma once
// The sound driver's records and globals in game memory that more than one of its
// parts reads or writes. A part's own globals live in its own file.
#include <cstdint>

namespace game::sound {

// ---- Track records: 20 of 216 bytes, one per sequencer track ----------------
inline constexpr uint32_t kTracks = 0x801B5520;
inline constexpr uint32_t kTrackSize = 216;
inline constexpr uint32_t kTrackCount = 20;
inline constexpr uint32_t kVoiceTracks = 16;  // tracks 0-15 drive a synthesizer voice
inline constexpr uint32_t track_addr(uint32_t i) { return kTracks + kTrackSize * i; }

// Synthesizer voice records: 28 bytes each, track i owns record i.
inline constexpr uint32_t kVoices = 0x800CBBE0;
inline constexpr uint32_t kVoiceSize = 28;
inline constexpr uint32_t voice_addr(uint32_t i) { return kVoices + kVoiceSize * i; }

// Field offsets of a track record.
namespace trk {
inline constexpr uint32_t request = 0x00;       // u32 request word; 0 = free
inline constexpr uint32_t priority = 0x04;      // u8
inline constexpr uint32_t start_delay = 0x05;   // u8 driver ticks
inline constexpr uint32_t flags = 0x06;         // u8: 1 volume, 2 pitch to resend, 4 drum note
inline constexpr uint32_t stream = 0x08;        // u32 next event byte
inline constexpr uint32_t bank = 0x0C;          // u8
inline constexpr uint32_t program = 0x0D;       // u8
inline constexpr uint32_t voice_on = 0x0E;      // u8
inline constexpr uint32_t stop_countdown = 0x0F;  // u8 driver ticks
inline constexpr uint32_t fx_sent = 0x10;       // u8
inline constexpr uint32_t wave_table = 0x14;    // u32
inline constexpr uint32_t tempo = 0x18;         // u16 8.8
inline constexpr uint32_t tick_acc = 0x1A;      // u16
inline constexpr uint32_t tempo_target = 0x1C;  // u8
inline constexpr uint32_t tempo_ticks = 0x1D;   // u8
inline constexpr uint32_t tempo_step = 0x1E;    // s16
inline constexpr uint32_t note_length = 0x20;   // u8
inline constexpr uint32_t event_ticks = 0x21;   // u8
inline constexpr uint32_t gate = 0x22;          // u8
inline constexpr uint32_t gate_kept = 0x23;     // u8
inline constexpr uint32_t gate_countdown = 0x24;  // u8
inline constexpr uint32_t note = 0x25;          // u8
inline constexpr uint32_t base_pitch = 0x28;    // s32 1/256 semitone
inline constexpr uint32_t instrument_tune = 0x2C;  // s16
inline constexpr uint32_t transpose = 0x2E;     // s16
inline constexpr uint32_t fine_tune = 0x30;     // s16
inline constexpr uint32_t loop_a_pitch = 0x32;  // s16
inline constexpr uint32_t loop_b_pitch = 0x34;  // s16
inline constexpr uint32_t vibrato_offset = 0x36;  // s16
inline constexpr uint32_t jitter = 0x38;        // u16
inline constexpr uint32_t volume = 0x3A;        // u16 8.8
inline constexpr uint32_t loop_a_volume = 0x40;  // s16
inline constexpr uint32_t loop_b_volume = 0x42;  // s16
inline constexpr uint32_t volume_step = 0x44;   // s16
inline constexpr uint32_t volume_target = 0x46;  // u8
inline constexpr uint32_t volume_ticks = 0x47;  // u8
inline constexpr uint32_t velocity = 0x48;      // u8
inline constexpr uint32_t env_phase = 0x49;     // u8: 0 attack, 1 decay, 2 sustain, 3 release
inline constexpr uint32_t env_level = 0x4A;     // u16, 256 = full
inline constexpr uint32_t env_ticks = 0x4C;     // u16
inline constexpr uint32_t attack_time = 0x4E;   // u16
inline constexpr uint32_t decay_time = 0x50;    // u16
inline constexpr uint32_t sustain_fade = 0x52;  // u16
inline constexpr uint32_t decay_drop = 0x54;    // u16
inline constexpr uint32_t release_time = 0x56;  // u16
inline constexpr uint32_t pan = 0x58;           // u16 8.8; bit 15 = fixed by the request
inline constexpr uint32_t pan_target = 0x5A;    // u8
inline constexpr uint32_t pan_ticks = 0x5B;     // u8
inline constexpr uint32_t pan_step = 0x5C;      // s16
inline constexpr uint32_t loop_a_count = 0x5E;  // u8
inline constexpr uint32_t loop_a_start = 0x60;  // u32
inline constexpr uint32_t loop_b_count = 0x64;  // u8
inline constexpr uint32_t loop_b_start = 0x68;  // u32
inline constexpr uint32_t mark = 0x6C;          // u32
inline constexpr uint32_t section_state = 0x70;  // u8
inline constexpr uint32_t section_start = 0x74;  // u32
inline constexpr uint32_t section_resume = 0x78;  // u32
inline constexpr uint32_t porta_delay = 0x7C;   // u8
inline constexpr uint32_t porta_ticks = 0x7D;   // u8
inline constexpr uint32_t porta_target = 0x80;  // s32
inline constexpr uint32_t porta_step = 0x84;    // s32
inline constexpr uint32_t bend_delay = 0x88;    // u8
inline constexpr uint32_t bend_length = 0x89;   // u8
inline constexpr uint32_t bend_interval = 0x8A;  // s16 (glide rate in mode 1)
inline constexpr uint32_t porta_mode = 0x8C;    // u8: 0 bend-in, 1 glide
inline constexpr uint32_t jitter_index = 0x8D;  // u8
inline constexpr uint32_t jitter_mask = 0x8E;   // u16
inline constexpr uint32_t jitter_acc = 0x90;    // u16
inline constexpr uint32_t jitter_rate = 0x92;   // u8
inline constexpr uint32_t vib_delay = 0x93;     // u8
inline constexpr uint32_t vib_countdown = 0x94;  // u8
inline constexpr uint32_t vib_rate = 0x95;      // u8
inline constexpr uint32_t vib_acc = 0x96;       // u16
inline constexpr uint32_t vib_phase = 0x98;     // u8
inline constexpr uint32_t vib_phase_step = 0x99;  // u8
inline constexpr uint32_t vib_depth = 0x9A;     // u16
inline constexpr uint32_t vib_current = 0x9C;   // u16
inline constexpr uint32_t vib_fade = 0x9E;      // u8
inline constexpr uint32_t vib_fade_countdown = 0x9F;  // u8
inline constexpr uint32_t vib_depth_step = 0xA0;  // u16
inline constexpr uint32_t control_target = 0xA2;  // s16[3]
inline constexpr uint32_t control_value = 0xA8;   // s16[3]: pitch, volume factor, pan
inline constexpr uint32_t ratio_sent = 0xB0;    // f32
inline constexpr uint32_t volume_sent = 0xB4;   // s16
inline constexpr uint32_t ramp_sent = 0xB6;     // u16
inline constexpr uint32_t control_scale = 0xB8;  // u8[3]
inline constexpr uint32_t control_base = 0xBB;   // s8[3]
inline constexpr uint32_t fade_level = 0xBE;    // u8
inline constexpr uint32_t fade_step = 0xBF;     // u8
inline constexpr uint32_t slide_target = 0xC0;  // s16[3]
inline constexpr uint32_t slide_value = 0xC6;   // s16[3]
inline constexpr uint32_t slide_step = 0xCC;    // s16[3]
inline constexpr uint32_t slide_ticks = 0xD2;   // u8[3]
inline constexpr uint32_t group = 0xD5;         // u8
}  // namespace trk

inline constexpr uint8_t kFlagVolume = 1, kFlagPitch = 2, kFlagDrum = 4;

// ---- Driver globals ----------------------------------------------------------
inline constexpr uint32_t synth_word = 0x800498F0;        // u32 the synthesizer
inline constexpr uint32_t bank_files = 0x80096A98;        // u32[6] bank files in RAM
inline constexpr uint32_t busy = 0x800CBAB1;              // u8 0xFF while a queue is written
inline constexpr uint32_t tick_counter = 0x800CBAB2;      // u16
inline constexpr uint32_t current_track_index = 0x800CBAB4;  // u8
inline constexpr uint32_t pause = 0x800CBAB5;             // u8
inline constexpr uint32_t fade_a_step = 0x800CBAB6;       // s8
inline constexpr uint32_t fade_a_level = 0x800CBAB7;      // u8
inline constexpr uint32_t mono = 0x800CBAB8;              // u8, 0 = stereo
inline constexpr uint32_t fade_c_step = 0x800CBABC;       // u16
inline constexpr uint32_t fade_c_level = 0x800CBABE;      // u16
inline constexpr uint32_t fade_b_step = 0x800CBAC0;       // u16
inline constexpr uint32_t fade_b_level = 0x800CBAC2;      // u16
inline constexpr uint32_t fade_d_step = 0x800CBAC4;       // u16
inline constexpr uint32_t fade_d_level = 0x800CBAC6;      // u16
inline constexpr uint32_t fade_d_id = 0x800CBAC8;         // u16
inline constexpr uint32_t tempo_boost = 0x800CBACA;       // u16
inline constexpr uint32_t tempo_boost_steps = 0x800CBACC;  // u8
inline constexpr uint32_t fade_e_step = 0x800CBACD;       // s8
inline constexpr uint32_t fade_e_level = 0x800CBACE;      // u8
inline constexpr uint32_t start_record = 0x800CBAD8;      // which tracks a start takes
inline constexpr uint32_t fx_send_base = 0x800CBAD0;      // u8[2]
inline constexpr uint32_t value_requests = 0x800CBAF0;    // 8 x 6 bytes
inline constexpr uint32_t value_request_count = 0x800CBB20;  // u8
inline constexpr uint32_t last_sequence = 0x800CBB21;     // u8 low byte of the id last loaded
inline constexpr uint32_t request_count = 0x800CBB22;     // u8
inline constexpr uint32_t request_queue = 0x800CBB28;     // u32[8]
inline constexpr uint32_t current_request = 0x800CBB48;   // u32
inline constexpr uint32_t pending_sequence = 0x800CBB4C;  // u16, 0 = none
inline constexpr uint32_t pending_wait = 0x800CBB4E;      // u8 ticks before the load
inline constexpr uint32_t stream_list = 0x800CBB50;       // u32[] stream addresses of a start
inline constexpr uint32_t delayed_count = 0x800CBB90;     // u8
inline constexpr uint32_t delayed_head = 0x800CBB91;      // u8
inline constexpr uint32_t delayed_ring = 0x800CBB98;      // 16 x (u16 id, u16 delay)
inline constexpr uint32_t speech_flag = 0x800CBBD8;       // u8: 1 requested, 2 playing
inline constexpr uint32_t read_pos = 0x800CBDA0;          // u32 stream read position
inline constexpr uint32_t current_track = 0x800CBDA4;     // u32 current track record
inline constexpr uint32_t group_parked = 0x800CBDA8;      // u8[3] groups 1-3
inline constexpr uint32_t group_slots = 0x800CBDB0;       // u8[3] group command slots
inline constexpr uint32_t variant_count = 0x800CBDB3;     // u8
inline constexpr uint32_t variants = 0x800CBDB8;          // 12-byte entries
inline constexpr uint32_t kVariantSize = 12, kMaxVariants = 2;
inline constexpr uint32_t cue_count = 0x800CBDD0;         // u8, at most 8
inline constexpr uint32_t cues = 0x800CBDD8;              // 6-byte entries
inline constexpr uint32_t kCueSize = 6, kMaxCues = 8;
inline constexpr uint32_t fx_ref = 0x800CBE08;            // u32 bus 0 effect, section 0

// Game data that comes with the image.
inline constexpr uint32_t sound_table = 0x80153030;       // 4-byte rows per sound id
inline constexpr uint32_t random_bytes = 0x80048220;      // u8[128]

}  // namespace game::sound
