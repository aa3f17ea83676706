// The synthetic game's audio under the real renderer: the test build of the
// program draws through Vulkan (lavapipe) on a virtual X server while a scene
// plays to SDL's disk driver, whose file holds what the device played. One
// iteration is one run (about five seconds); the counters are the program's own
// audio figures from its shutdown summary, averaged over the runs, and
// "gap_runs" the runs whose device file does not hold the queued stream from
// its first sound on without a gap (silence the device really played).
// Arguments: the scene (0: "sound", the game's sound system, which follows the
// queue's level; 1: "frames", a fixed retrace's worth of audio each retrace),
// the renderer (1) or SDL's dummy video driver (0), and the device period (0:
// the default; 480 frames make the disk driver play in real time, where 512
// frames play 6.7% fast: it sleeps 10 ms for each 10.67 ms period).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tests/port/synthetic_game.h"
#include "tests/renderer/rhi/virtual_display.h"

namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the device file holds the dumped stream from its first non-zero
// sample to 0.4 s before its end (the tail may still have been queued at the close).
bool played_without_gap(const std::string& dumped, const std::string& device, uint32_t rate) {
    if (dumped.size() <= 44) return false;
    size_t first = 44;
    while (first + 1 < dumped.size() && dumped[first] == 0 && dumped[first + 1] == 0) first += 2;
    first = 44 + (first - 44) / 4 * 4;
    const size_t tail = size_t(rate) * 4 * 2 / 5;
    if (first + tail >= dumped.size()) return false;
    return device.find(dumped.substr(first, dumped.size() - first - tail)) != std::string::npos;
}

void BM_SoundSceneUnderTheRenderer(benchmark::State& state) {
    const char* scene = state.range(0) == 0 ? "sound" : "frames";
    const bool renderer = state.range(1) != 0;
    const std::string period = state.range(2) == 0 ? "" : "CV_AUDIO_PERIOD=" + std::to_string(state.range(2)) + " ";
    rhitest::VirtualDisplay display;  // a 320 x 240 screen
    if (renderer && display.name().empty()) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    const fs::path dir = "/tmp/cv-bench-sound-scene-" + std::to_string(getpid());
    fs::create_directories(dir);
    const fs::path dump = dir / "game.z64";
    cvtest::write_synthetic_dump(dump);
    const fs::path err = dir / "output.txt", device = dir / "device.raw";
    const std::string video = renderer ? "SDL_VIDEODRIVER=x11 DISPLAY='" + display.name() + "' CV_TEST_VULKAN=1 "
                                       : "SDL_VIDEODRIVER=dummy ";
    const fs::path settings = dir / "appdata" / "corvanthellis-vuderu";
    const std::string command = "LOCALAPPDATA='" + (dir / "appdata").string() + "' " + video +
                                period + "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + device.string() +
                                "' CV_SYNTHETIC_SCENE=" + scene + " CV_AUDIO_DUMP=1 '" + std::string(CV_FIXTURE_EXE) +
                                "' '" + dump.string() + "' >'" + err.string() + "' 2>&1";
    const std::regex summary(
        R"(\[cv-audio\] (\d+) buffers queued, (\d+) underruns \((\d+) after the first second\), (\d+) failed queue calls)");
    const std::regex opened(R"(\[cv\] audio device open at (\d+) Hz)");
    double buffers = 0, underruns = 0, late = 0, failed = 0, gaps = 0, worst_late = 0;
    for (auto _ : state) {
        std::error_code ec;
        fs::remove_all(dir / "appdata", ec);
        fs::remove(device, ec);
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("the program failed; its output is " + err.string()).c_str());
            return;
        }
        const std::string log = read_all(err);
        std::smatch m, r;
        if (!std::regex_search(log, m, summary) || !std::regex_search(log, r, opened)) {
            state.SkipWithError(("no audio summary; the output is " + err.string()).c_str());
            return;
        }
        buffers += std::stod(m[1]);
        underruns += std::stod(m[2]);
        late += std::stod(m[3]);
        worst_late = std::max(worst_late, std::stod(m[3]));
        failed += std::stod(m[4]);
        const uint32_t rate = static_cast<uint32_t>(std::stoul(r[1]));
        const std::string dumped = read_all(settings / ("cv-audio-1-" + std::to_string(rate) + "Hz.wav"));
        if (!played_without_gap(dumped, read_all(device), rate)) gaps += 1;
    }
    const double runs = double(state.iterations());
    state.counters["buffers"] = benchmark::Counter(buffers / runs);
    state.counters["underruns"] = benchmark::Counter(underruns / runs);
    state.counters["late_underruns"] = benchmark::Counter(late / runs);
    state.counters["worst_late"] = benchmark::Counter(worst_late);
    state.counters["failed_queues"] = benchmark::Counter(failed / runs);
    state.counters["gap_runs"] = benchmark::Counter(gaps);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_SoundSceneUnderTheRenderer)
    ->ArgNames({"frames_scene", "renderer", "period"})
    ->Args({0, 1, 0})
    ->Args({0, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 1, 480})
    ->Args({1, 0, 0})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
