// One audio frame's command list (544 samples at 32 kHz, four chunks) for 16
// playing voices: looping ADPCM, all resampled, through the set-up the game's
// own routines build.
#include <benchmark/benchmark.h>

#include "bench/game/game_bench_support.h"
#include "tests/game/synth_scene.h"

namespace {

void BM_synth_audio_frame_16_voices(benchmark::State& state) {
    gamebench::GameMachine m;
    uint8_t* r = m.rdram.data();
    const synthscene::Run run = [&m](uint32_t vram, std::initializer_list<uint32_t> args) { return m.run(vram, args); };
    synthscene::build(r, run, 16, 64, [](uint32_t i) { return static_cast<uint8_t>(i % 9 == 0 ? 0x20 : i * 37); });
    for (uint32_t v = 0; v < 16; ++v) synthscene::start_voice(r, run, v, 0.5f + 0.07f * v, 0x6000, static_cast<uint8_t>(8 * v));
    uint32_t commands = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.run(0x8002C4D0, {synthscene::kList, synthscene::kCount, synthscene::kOutput, 544}));
        commands = vuderu::load_u32(r, synthscene::kCount);
    }
    state.counters["commands"] = commands;
}
BENCHMARK(BM_synth_audio_frame_16_voices)->Unit(benchmark::kMicrosecond);

}  // namespace
