// The sound driver's worst-case tick: sequencer_tick with all 20 tracks busy,
// the voice tracks playing notes at full tempo with vibrato, portamento and
// jitter, and every global fade and the tempo boost running.
//
// Every routine is the driver's own. The first benchmark gives the tracks'
// voices no physical voice, so the synthesizer calls return at once; the second
// plays them on a real synthesizer, so every send is posted as an update.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "bench/game/game_bench_support.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/sound/sequencer.h"
#include "game/sound/sound_data.h"
#include "game/vram/sdk_audio.h"
#include "game/vram/sound.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "tests/game/synth_scene.h"

namespace {

using namespace game::sound;
namespace vram = game::vram;

constexpr uint32_t kSynthRecord = 0x80091FD0;
constexpr uint32_t kStreams = 0x80500000;  // clear of the synthesizer scene's records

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
}
BENCHMARK(BM_sequencer_tick_20_busy_tracks)->Unit(benchmark::kMicrosecond);

// The same tick with the tracks' voices on a real synthesizer (16 physical
// voices, started as the driver's start-up starts them), so that every pitch,
// volume and pan the tracks send is posted as a synthesizer update. Between
// ticks, outside the timing, one audio frame takes the posted updates in, as
// the synthesizer does between its calls of the driver.
void every_tick(uint8_t*, vuderu_context* ctx) { ctx->r2 = 5000; }

void BM_sequencer_tick_20_busy_tracks_real_synthesizer(benchmark::State& state) {
    gamebench::GameMachine m;
    uint8_t* r = m.rdram.data();
    const synthscene::Run run = [&m](uint32_t vram, std::initializer_list<uint32_t> args) { return m.run(vram, args); };
    synthscene::build(r, run, 16, 64, [](uint32_t i) { return static_cast<uint8_t>(i % 9 == 0 ? 0x20 : i * 37); });
    // The scene's player comes back every 5000 microseconds, as the driver's
    // tick does, so that updates are stamped for the coming 5 ms of audio.
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(synthscene::kEvent), every_tick);
    plant_handlers(r);
    // Playback ratios of semitones 0-73: equal temperament around 1.0 at 60.
    for (uint32_t k = 0; k < 74; ++k)
        vuderu::store_f32(r, 0x80047FD8 + 4 * k, static_cast<float>(std::exp2((static_cast<double>(k) - 60.0) / 12.0)));
    for (uint32_t i = 0; i < kVoiceTracks; ++i) {
        vuderu::store_u16(r, synthscene::kVoiceConfig, 10);
        vuderu::store_u16(r, synthscene::kVoiceConfig + 2, 0);
        vuderu::store_u8(r, synthscene::kVoiceConfig + 4, 0);
        m.run(vram::synth_alloc_voice, {synthscene::kGlobals, voice_addr(i), synthscene::kVoiceConfig});
        m.run(vram::synth_start_voice_params,
                   {synthscene::kGlobals, voice_addr(i), synthscene::kWave, 0x3F800000u, 0, 64, 0, 0});
        vuderu::store_u8(r, track_addr(i) + trk::voice_on, 1);
        vuderu::store_u32(r, track_addr(i) + trk::wave_table, synthscene::kWave);
    }
    vuderu::store_u32(r, synth_word, synthscene::kGlobals);
    for (uint32_t i = 0; i < kTrackCount; ++i) start_busy_track(r, i);
    // The synthesizer's free updates: a list from the word at +0x2C.
    const auto free_updates = [r] {
        uint32_t n = 0;
        for (uint32_t u = vuderu::load_u32(r, synthscene::kGlobals + 0x2C); u != 0 && n < 4096; u = vuderu::load_u32(r, u))
            ++n;
        return n;
    };
    uint64_t posted = 0, frames = 0, starved = 0;
    for (auto _ : state) {
        start_global_fades(r);
        state.PauseTiming();
        const uint32_t free_before = free_updates();
        starved += free_before == 0;
        state.ResumeTiming();
        m.run(vram::sequencer_tick, {});
        state.PauseTiming();
        posted += free_before - free_updates();
        const uint16_t tick = vuderu::load_u16(r, tick_counter);
        vuderu::store_u16(r, tick_counter, static_cast<uint16_t>(tick + 1));
        m.run(vram::synth_audio_frame, {synthscene::kList, synthscene::kCount, synthscene::kOutput, 160});
        ++frames;
        state.ResumeTiming();
    }
    // Synthesizer updates the tracks posted per tick, and ticks that found none free.
    state.counters["updates_per_tick"] = frames ? static_cast<double>(posted) / static_cast<double>(frames) : 0;
    state.counters["starved_ticks"] = static_cast<double>(starved);
}
BENCHMARK(BM_sequencer_tick_20_busy_tracks_real_synthesizer)->Unit(benchmark::kMicrosecond);

}  // namespace
