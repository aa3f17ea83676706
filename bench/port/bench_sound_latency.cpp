// Audio latency in the running program: the test build of the program runs the
// synthetic game's sound scene on SDL's dummy drivers; the scene requests an
// effect on its game thread and at its end says how long it took until the
// first buffer with the effect's sound was queued to SDL. One iteration is one
// run (about five seconds); the iteration time is that latency.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tests/port/synthetic_game.h"

namespace {

void BM_SoundRequestToFirstSampleQueued(benchmark::State& state) {
    const std::filesystem::path dir = "/tmp/cv-bench-sound-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    const std::filesystem::path dump = dir / "game.z64";
    cvtest::write_synthetic_dump(dump);
    const std::filesystem::path err = dir / "output.txt";
    const std::string command = "LOCALAPPDATA='" + (dir / "appdata").string() +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CV_SYNTHETIC_SCENE=sound '" +
                                std::string(CV_FIXTURE_EXE) + "' '" + dump.string() + "' >'" + err.string() + "' 2>&1";
    const std::string marker = std::string(cvtest::kSceneLatencyText) + ": ";
    double total_ms = 0;
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        const std::string log = text.str();
        const size_t at = log.find(marker);
        if (at == std::string::npos) {
            state.SkipWithError("the scene said no latency");
            break;
        }
        const double ms = std::stod(log.substr(at + marker.size()));
        total_ms += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["latency_ms"] = benchmark::Counter(total_ms / double(state.iterations()));
    if (!state.error_occurred()) std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SoundRequestToFirstSampleQueued)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
