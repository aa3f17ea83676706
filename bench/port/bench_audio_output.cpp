// The port's audio output path. "realtime_x" is seconds of game audio handled
// per second of one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "port/audio_resampler.h"

namespace {

constexpr size_t kFrames = 534;  // one 16.7 ms game buffer at 32 kHz

std::vector<int16_t> tone() {
    std::vector<int16_t> in(2 * kFrames);
    for (size_t i = 0; i < kFrames; ++i) {
        in[2 * i] = static_cast<int16_t>(8000 * std::sin(0.05 * double(i)));
        in[2 * i + 1] = static_cast<int16_t>(8000 * std::cos(0.03 * double(i)));
    }
    return in;
}

// The resampler, 32 kHz to 48 kHz stereo, one game buffer at a time; the
// argument 0 keeps it to the baseline instruction set, 1 lets it use the widest
// vectors the processor has.
void BM_Resample32kTo48kStereo(benchmark::State& state) {
    const std::vector<int16_t> in = tone();
    cv::resampler_allow_wide_vectors(state.range(0) != 0);
    cv::AudioResampler rs;
    std::fflush(stderr);
    rs.setup(32000, 48000);
    std::vector<int16_t> out;
    for (auto _ : state) {
        rs.convert(in.data(), in.size(), out);
        benchmark::DoNotOptimize(out.data());
    }
    cv::resampler_allow_wide_vectors(true);
    state.counters["realtime_x"] =
        benchmark::Counter(double(kFrames) / 32000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Resample32kTo48kStereo)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
