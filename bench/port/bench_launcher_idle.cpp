// The launcher's idle cost: the program (linked with the tests' synthetic game)
// started without a dump on SDL's dummy drivers sits in the runtime's window
// loop, which ticks about once a millisecond (input poll, pak flush, focus,
// automatic start). One iteration lets it start (one second), then measures
// five seconds of idling from the scheduler's statistics, as shares of one
// core: the window loop's thread (the process's main thread) and all threads
// together (the OS emulation's Gfx, VI and reaper threads poll too).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct RunTimes {
    uint64_t main_ns = 0;   // the main thread's
    uint64_t total_ns = 0;  // every thread's
};

// Nanoseconds the threads of the process have run so far.
RunTimes run_times(pid_t pid) {
    RunTimes t;
    std::error_code ec;
    const std::string main = std::to_string(pid);
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + main + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        uint64_t ns = 0;
        if (!(in >> ns)) continue;
        t.total_ns += ns;
        if (task.path().filename() == main) t.main_ns = ns;
    }
    return t;
}

void BM_LauncherIdleCpu(benchmark::State& state) {
    const std::string settings = "/tmp/cv-bench-launcher-" + std::to_string(getpid());
    setenv("LOCALAPPDATA", settings.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const double settle = 1.0;
    const double seconds = 5.0;
    double main_share = 0;
    double total_share = 0;
    for (auto _ : state) {
        char program[] = CV_FIXTURE_EXE;
        char* argv[] = {program, nullptr};
        pid_t pid = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("the program could not be started");
            return;
        }
        posix_spawn_file_actions_destroy(&actions);
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
        const RunTimes before = run_times(pid);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const RunTimes after = run_times(pid);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        main_share = 100.0 * static_cast<double>(after.main_ns - before.main_ns) / 1e9 / wall;
        total_share = 100.0 * static_cast<double>(after.total_ns - before.total_ns) / 1e9 / wall;
        state.SetIterationTime(wall);
    }
    state.counters["loop_percent_of_core"] = main_share;
    state.counters["process_percent_of_core"] = total_share;
    std::system(("rm -rf " + settings).c_str());
}
BENCHMARK(BM_LauncherIdleCpu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
