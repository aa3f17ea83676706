// The time from the program's start to its first picture on the screen: the
// test build of the program (its synthetic game) on a virtual X server of 320 x
// 240 through Vulkan (lavapipe on a machine without a GPU), the screen read
// every 10 ms from the moment the program is started.
// - BM_StartToLauncherPicture: a first start without a dump (a fresh settings
//   folder) until the launcher is on the screen (most of it one dark colour, and
//   light text on it, as the launcher tests read it).
// - BM_StartToGameFirstFrame: a start with the synthetic dump as its argument
//   until the game's first frame is on the screen (the texture scene's
//   screen-wide texture). Argument 0: a first start, which stores the dump;
//   1: the stored copy is already there (every later start).
// One iteration is one start; the program is then ended with SIGTERM. The
// counter "median_s" is the median of the iterations (the reported time is
// their mean). CV_BENCH_PROGRAM names another build of the program to run (an
// older tree's, for a same-round comparison).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/port/synthetic_game.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/renderer/support/screen_pixels.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string program() {
    const char* other = std::getenv("CV_BENCH_PROGRAM");
    return other != nullptr && *other != 0 ? other : CV_FIXTURE_EXE;
}

// The launcher: the screen mostly one colour that is not black, and light text.
bool launcher_shown(const cvtest::ScreenImage& shot) {
    std::map<uint32_t, size_t> counts;
    size_t lights = 0;
    for (uint32_t p : shot.pixels) {
        ++counts[p];
        if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 360) ++lights;
    }
    const auto top = std::max_element(counts.begin(), counts.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
    return top != counts.end() && top->first != 0 && top->second * 3 > shot.pixels.size() && lights > 50;
}

// The texture scene's frame: most of the screen the game's texel 0x4B4B
// (RGBA5551 widened to eight bits: 74, 107, 41).
bool game_frame_shown(const cvtest::ScreenImage& shot) {
    size_t count = 0;
    for (uint32_t p : shot.pixels) {
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        if (std::abs(r - 74) < 40 && std::abs(g - 107) < 40 && std::abs(b - 41) < 40) ++count;
    }
    return !shot.pixels.empty() && count * 2 > shot.pixels.size();
}

// Starts the program with `env` and `args` (its output into `out`), reads the
// screen until `shown`, then ends it with SIGTERM. The seconds from the start
// to the picture, or a negative number when it did not come within a minute.
double seconds_to_picture(const rhitest::VirtualDisplay& display, const std::vector<std::string>& env,
                          const std::vector<std::string>& args, const fs::path& out,
                          const std::function<bool(const cvtest::ScreenImage&)>& shown) {
    cvtest::ScreenReader screen(display.name());
    screen.grab();  // connected before the clock starts
    std::string command;
    for (const std::string& e : env) command += e + " ";
    command += "exec '" + program() + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + out.string() + "' 2>&1";
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return -1;
    double seconds = -1;
    while (Clock::now() - start < std::chrono::seconds(60)) {
        if (shown(screen.grab())) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return -1;  // it ended before the picture
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return seconds;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<std::string> base_env(const fs::path& dir, const rhitest::VirtualDisplay& display) {
    return {"LOCALAPPDATA='" + (dir / "appdata").string() + "'", "XDG_DATA_HOME='" + (dir / "data").string() + "'",
            "SDL_VIDEODRIVER=x11", "DISPLAY='" + display.name() + "'", "SDL_AUDIODRIVER=dummy", "CV_TEST_VULKAN=1"};
}

// Starts the program `iterations` times on a fresh 320 x 240 virtual X server,
// in a folder of its own, until `shown`: without a dump, or with the synthetic
// dump's texture scene (`game`); each a first start, or one that finds the
// stored copy (`stored`: one start before the measured ones stores it).
void measure_starts(benchmark::State& state, const std::string& name, bool game, bool stored,
                    const std::function<bool(const cvtest::ScreenImage&)>& shown) {
    rhitest::VirtualDisplay display;
    if (display.name().empty()) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    const fs::path dir = "/tmp/cv-bench-start-" + name + "-" + std::to_string(getpid());
    fs::create_directories(dir);
    std::vector<std::string> env = base_env(dir, display);
    std::vector<std::string> args;
    if (game) {
        args.push_back((dir / "game.z64").string());
        cvtest::write_synthetic_dump(args.back());
        // The scene's list names no microcode of its own.
        for (const char* e : {"CV_SYNTHETIC_SCENE=texture", "CV_GBI_FAMILY=F3DEX2", "CV_PRESENT_MODE=console"})
            env.push_back(e);
    }
    const fs::path out = dir / "output.txt";
    std::error_code ec;
    if (stored) seconds_to_picture(display, env, args, out, shown);
    std::vector<double> times;
    for (auto _ : state) {
        if (!stored) fs::remove_all(dir / "appdata", ec);
        fs::remove_all(dir / "data", ec);
        const double seconds = seconds_to_picture(display, env, args, out, shown);
        if (seconds < 0) {
            state.SkipWithError(("no picture within a minute; the output is " + out.string()).c_str());
            return;  // the folder is kept for a look
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    state.counters["median_s"] = benchmark::Counter(median(times));
    fs::remove_all(dir, ec);
}

void BM_StartToLauncherPicture(benchmark::State& state) {
    measure_starts(state, "launcher", false, false, launcher_shown);
}
BENCHMARK(BM_StartToLauncherPicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_StartToGameFirstFrame(benchmark::State& state) {
    measure_starts(state, "game", true, state.range(0) != 0, game_frame_shown);
}
BENCHMARK(BM_StartToGameFirstFrame)
    ->ArgNames({"stored"})
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace
