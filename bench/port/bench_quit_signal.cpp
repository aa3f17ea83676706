// The time from SIGTERM to the end of the program while the game keeps all
// 32 KiB of the Controller Pak image changed: the program (linked with the
// tests' synthetic game, CV_TEST_SAVES=dirty) runs on SDL's dummy drivers until
// the game says it is waiting; the signal then asks for the orderly shutdown,
// which joins the game's threads, writes the controls and the pak image and
// shuts SDL down.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/port/synthetic_game.h"
#include "tests/renderer/rhi/virtual_display.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool log_holds(const fs::path& log, const std::string& text) {
    std::ifstream in(log);
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
}


// The program with `args`, its output to the null device (so it logs into its
// settings folder's "cv.log"); 0 when it could not be started.
pid_t start_program(const std::vector<std::string>& args) {
    char program[] = CV_FIXTURE_EXE;
    std::vector<std::string> copies = args;
    std::vector<char*> argv{program};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

// Whether the log said `line` within 30 s.
bool wait_for_line(const fs::path& log, const std::string& line) {
    for (int i = 0; i < 3000; ++i) {
        if (log_holds(log, line)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Seconds from SIGTERM to the program's exit.
double sigterm_to_exit(pid_t pid, int& status) {
    const auto start = std::chrono::steady_clock::now();
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SigtermToExitWithDirtyPak(benchmark::State& state) {
    const fs::path dir = "/tmp/cv-bench-quit-" + std::to_string(getpid());
    fs::create_directories(dir);
    const fs::path dump = dir / "game.z64";
    cvtest::write_synthetic_dump(dump);
    // Started without a terminal, the program writes its log into the settings folder.
    const fs::path log = dir / "corvanthellis-vuderu" / "cv.log";
    setenv("LOCALAPPDATA", dir.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("CV_TEST_SAVES", "dirty", 1);
    for (auto _ : state) {
        std::error_code ec;
        fs::remove(log, ec);
        const pid_t pid = start_program({dump.string()});
        if (pid <= 0) {
            state.SkipWithError("the program could not be started");
            break;
        }
        const bool waiting = wait_for_line(log, "[cv] test game: waiting");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a few rounds of changes
        int status = 0;
        const double seconds = sigterm_to_exit(pid, status);
        state.SetIterationTime(seconds);
        if (!waiting || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            const std::string error = "the program did not wait for the signal or did not end with 0; its log is " +
                                      log.string();
            state.SkipWithError(error.c_str());
            return;  // the folder is kept for a look
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_SigtermToExitWithDirtyPak)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The time from SIGTERM to the end of the program at the launcher, drawn by the
// renderer (lavapipe) on a virtual X server, with a fresh settings folder: the
// launcher's first frame, then the orderly shutdown that writes the settings
// files. The counter "first_frame_s" is the time from the start to the launcher
// being shown.
void BM_SigtermAtTheLauncherToExit(benchmark::State& state) {
    rhitest::VirtualDisplay display(1280, 720);
    if (display.name().empty()) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    const fs::path dir = "/tmp/cv-bench-quit-launcher-" + std::to_string(getpid());
    const fs::path log = dir / "corvanthellis-vuderu" / "cv.log";
    setenv("LOCALAPPDATA", dir.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("CV_TEST_VULKAN", "1", 1);
    unsetenv("CV_TEST_SAVES");
    double first_frame = 0.0;
    for (auto _ : state) {
        std::error_code ec;
        fs::remove_all(dir, ec);  // a first start each time
        const auto started = std::chrono::steady_clock::now();
        const pid_t pid = start_program({});
        if (pid <= 0) {
            state.SkipWithError("the program could not be started");
            break;
        }
        const bool shown = wait_for_line(log, "[cv] launcher shown: ");
        first_frame += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        int status = 0;
        state.SetIterationTime(sigterm_to_exit(pid, status));
        if (!shown || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !log_holds(log, "[cv] leaving main")) {
            state.SkipWithError(("the launcher was not shown or the program did not end with 0; its log is " +
                                 log.string()).c_str());
            return;
        }
    }
    state.counters["first_frame_s"] = benchmark::Counter(first_frame / double(state.iterations()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    unsetenv("CV_TEST_VULKAN");
}
BENCHMARK(BM_SigtermAtTheLauncherToExit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
