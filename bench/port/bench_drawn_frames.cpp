// The cost of the frames the program draws with the real renderer: the test
// build of the program runs the synthetic game's texture scene (every retrace
// one screen-wide texture rectangle into a 320 x 240 framebuffer, shown on the
// screen) on a virtual X server of that size through Vulkan (lavapipe on a
// machine without a GPU), from its start to its own quit after the scene's
// retraces. One iteration is one run. Pin the benchmark (and so the program)
// to the cores to measure on, for example `taskset -c 2,3`.
// Counters: "game_fps" the game's frames a second from the first presented
// frame to the end, "cpu_ms_per_frame" the program's CPU time (every thread,
// user and system, its start included) per game frame, "cpu_cores" the cores
// it kept busy, "first_present_s" the time to its first presented frame.
// Argument: 1 draws with the uber pipelines only (CV_TEST_UBERSHADERS_ONLY).
// CV_BENCH_PROGRAM names another build of the program to run (an older tree's,
// for a same-round comparison).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/port/synthetic_game.h"
#include "tests/support/temp_dir.h"
#include "tests/renderer/rhi/virtual_display.h"

namespace {

namespace fs = std::filesystem;

double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

void BM_TextureSceneDrawnFrames(benchmark::State& state) {
    rhitest::VirtualDisplay display;  // a 320 x 240 screen
    if (display.name().empty()) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    const fs::path dir = "/tmp/cv-bench-drawn-frames-" + std::to_string(getpid());
    fs::create_directories(dir);
    const fs::path dump = dir / "game.z64";
    cvtest::write_synthetic_dump(dump);
    const fs::path out = dir / "output.txt";
    const std::string uber = state.range(0) != 0 ? "CV_TEST_UBERSHADERS_ONLY=1 " : "";
    const char* other = std::getenv("CV_BENCH_PROGRAM");
    const std::string program = other != nullptr && *other != 0 ? other : CV_FIXTURE_EXE;
    const std::string command = "LOCALAPPDATA='" + (dir / "appdata").string() + "' XDG_DATA_HOME='" +
                                (dir / "data").string() + "' SDL_VIDEODRIVER=x11 DISPLAY='" + display.name() +
                                "' SDL_AUDIODRIVER=dummy CV_TEST_VULKAN=1 CV_SYNTHETIC_SCENE=texture "
                                "CV_GBI_FAMILY=F3DEX2 CV_PRESENT_MODE=console " +
                                uber + "exec '" + program + "' '" + dump.string() + "' >'" +
                                out.string() + "' 2>&1";
    const std::regex first(R"(\[cv-dl\] first frame presented (\d+) ms after the start)");
    const double frames = double(cvtest::kTextureRetraces);
    double fps = 0, cpu_per_frame = 0, cores = 0, first_present = 0;
    for (auto _ : state) {
        std::error_code ec;
        fs::remove_all(dir / "appdata", ec);
        fs::remove_all(dir / "data", ec);
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("the program failed; its output is " + out.string()).c_str());
            return;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string log = cvtest::read_file(out);
        std::smatch m;
        if (!std::regex_search(log, m, first)) {
            state.SkipWithError(("no frame was presented; the output is " + out.string()).c_str());
            return;
        }
        const double shown = std::stod(m[1]) / 1000.0;
        const double cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        fps += frames / (wall - shown);
        cpu_per_frame += cpu * 1000.0 / frames;
        cores += cpu / wall;
        first_present += shown;
    }
    const double runs = double(state.iterations());
    state.counters["game_fps"] = benchmark::Counter(fps / runs);
    state.counters["cpu_ms_per_frame"] = benchmark::Counter(cpu_per_frame / runs);
    state.counters["cpu_cores"] = benchmark::Counter(cores / runs);
    state.counters["first_present_s"] = benchmark::Counter(first_present / runs);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_TextureSceneDrawnFrames)
    ->ArgNames({"ubershaders_only"})
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
