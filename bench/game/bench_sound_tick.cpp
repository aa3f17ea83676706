// The sound driver's worst-case tick: sequencer_tick with all 20 tracks busy,
// the voice tracks playing notes at full tempo with vibrato, portamento and
// jitter, and every global fade and the tempo boost running.
//
// The routines of the voice side (envelopes, pitch, volume, pan) and the driver's
// fade-end routines run as registered; any that are not registered in this build
// get a trivial stand-in here, so the figure covers the sequencer alone until the
// whole driver is in.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/game/game_bench_support.h"
#include "game/sound/sequencer.h"
#include "game/sound/sound_data.h"
#include "game/sound/sound_vram.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace {

using namespace game::sound;
namespace vram = game::vram;

constexpr uint32_t kSynthRecord = 0x80091FD0;
constexpr uint32_t kStreams = 0x80300000;

uint32_t current(uint8_t* r) { return vuderu::load_u32(r, current_track); }
void nothing(uint8_t*, vuderu_context*) {}
void pitch_sent(uint8_t* r, vuderu_context*) {
    vuderu::store_u8(r, current(r) + trk::flags, vuderu::load_u8(r, current(r) + trk::flags) & ~kFlagPitch);
}
void volume_sent(uint8_t* r, vuderu_context*) {
    vuderu::store_u8(r, current(r) + trk::flags, vuderu::load_u8(r, current(r) + trk::flags) & ~kFlagVolume);
}
void envelope_ticks(uint8_t* r, vuderu_context*) {
    vuderu::store_u16(r, current(r) + trk::env_ticks, vuderu::load_u16(r, current(r) + trk::env_ticks) - 1);
}
void envelope_begins(uint8_t* r, vuderu_context*) {
    vuderu::store_u16(r, current(r) + trk::env_ticks, 8);
    volume_sent(r, nullptr);
}
void one_operand(uint8_t* r, vuderu_context*) {
    vuderu::store_u32(r, read_pos, vuderu::load_u32(r, read_pos) + 1);
}

void stand_in_if_missing(uint32_t addr, vuderu_func* func) {
    if (vuderu::overlays::find_function(addr) == nullptr)
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(addr), func);
}

void register_missing_neighbours() {
    stand_in_if_missing(vram::track_output_pitch, pitch_sent);
    stand_in_if_missing(vram::track_output_volume, volume_sent);
    stand_in_if_missing(vram::envelope_step, envelope_ticks);
    stand_in_if_missing(vram::envelope_start, envelope_begins);
    for (uint32_t a : {vram::cmd_volume, vram::cmd_program, vram::cmd_pan}) stand_in_if_missing(a, one_operand);
    for (uint32_t a : {vram::envelope_decay, vram::envelope_sustain, vram::envelope_release,
                       vram::envelope_quick_release, vram::track_load_drum, vram::portamento_note_start,
                       vram::portamento_tick, vram::portamento_refresh, vram::vibrato_note_reset, vram::vibrato_tick,
                       vram::vibrato_step, vram::pitch_jitter_step, vram::track_check_portamento,
                       vram::volume_slide_step, vram::pan_slide_step, vram::track_send_pan, vram::sound_stop_all,
                       vram::sound_stop_music, vram::sound_fade_finish})
        stand_in_if_missing(a, nothing);
}

// Handler tables of the bench's own streams.
void plant_handlers(uint8_t* r) {
    const std::pair<uint8_t, uint32_t> rows[] = {{0xD0, vram::cmd_tempo}, {0xD2, vram::cmd_volume},
                                                 {0xD7, vram::cmd_loop_a_start}, {0xD8, vram::cmd_loop_a_end},
                                                 {0xF2, vram::cmd_rest}, {0xFF, vram::track_stop}};
    for (auto [byte, addr] : rows) {
        vuderu::store_u32(r, handlers_voice + 4u * byte, addr);
        vuderu::store_u32(r, handlers_control + 4u * byte, addr);
    }
}

// Track i: a stream looping for ever over a gated note, a volume command and a
// tied note, each one musical tick long, at tempo byte 255.
void start_busy_track(uint8_t* r, uint32_t i) {
    const uint32_t t = track_addr(i), s = kStreams + 0x40 * i;
    const uint8_t bytes[] = {0xD7, static_cast<uint8_t>(0x30 + i), 0x01, 0x40, 0x64, 0xD2, 0x70,
                             static_cast<uint8_t>(0x34 + i), 0x01, 0x00, 0x64, 0xD8, 0x00, 0x00, 0x01};
    for (uint32_t k = 0; k < sizeof bytes; ++k) vuderu::store_u8(r, s + k, bytes[k]);
    vuderu::store_u32(r, t + trk::request, i < 16 ? 300 + i : 40 + i);
    vuderu::store_u32(r, t + trk::stream, s);
    vuderu::store_u16(r, t + trk::tempo, 0xFF00);
    vuderu::store_u8(r, t + trk::event_ticks, 1);
    vuderu::store_u8(r, t + trk::gate, 1);
    vuderu::store_u16(r, t + trk::volume, 0xFF00);
    vuderu::store_u16(r, t + trk::vib_depth, 0x0400);    // vibrato
    vuderu::store_u8(r, t + trk::vib_rate, 0x40);
    vuderu::store_u8(r, t + trk::vib_phase_step, 2);
    vuderu::store_u16(r, t + trk::bend_interval, 0x0200);  // bend-in at every note
    vuderu::store_u8(r, t + trk::bend_length, 4);
    vuderu::store_u8(r, t + trk::jitter_rate, 0x80);       // jitter
    vuderu::store_u16(r, t + trk::jitter_mask, 0x00FF);
    vuderu::store_u16(r, t + trk::control_target, 0x100);  // external controls moving
    vuderu::store_u16(r, t + trk::control_target + 2, 0x80);
}

// Every global fade active; the falling ones with step 0 so that they run
// without ever reaching their end.
void start_global_fades(uint8_t* r) {
    vuderu::store_u8(r, fade_a_step, static_cast<uint8_t>(-1));
    vuderu::store_u8(r, fade_a_level, 250);
    vuderu::store_u16(r, fade_b_level, 0x8000);
    vuderu::store_u16(r, fade_c_level, 0x8000);
    vuderu::store_u16(r, fade_d_id, 303);
    vuderu::store_u16(r, fade_d_level, 0x8000);
    vuderu::store_u8(r, fade_e_step, static_cast<uint8_t>(-1));
    vuderu::store_u8(r, fade_e_level, 250);
    vuderu::store_u8(r, tempo_boost_steps, 16);
}

void BM_sequencer_tick_20_busy_tracks(benchmark::State& state) {
    gamebench::GameMachine m;
    uint8_t* r = m.rdram.data();
    register_missing_neighbours();
    vuderu::store_u32(r, synth_word, kSynthRecord);
    plant_handlers(r);
    for (uint32_t i = 0; i < kTrackCount; ++i) start_busy_track(r, i);
    uint32_t playing = 0;
    for (auto _ : state) {
        start_global_fades(r);  // a few stores: keeps A, E and the boost from settling
        m.run(vram::sequencer_tick, {});
        const uint16_t tick = vuderu::load_u16(r, tick_counter);
        vuderu::store_u16(r, tick_counter, static_cast<uint16_t>(tick + 1));
        playing += vuderu::load_u32(r, track_addr(0) + trk::request) != 0;
    }
    state.counters["track0_playing"] = playing == state.iterations() ? 1 : 0;
    state.counters["stand_ins"] = vuderu::overlays::find_function(vram::track_output_volume) == volume_sent;
}
BENCHMARK(BM_sequencer_tick_20_busy_tracks)->Unit(benchmark::kMicrosecond);

}  // namespace
