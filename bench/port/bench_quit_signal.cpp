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

#include "tests/port/synthetic_game.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool log_holds(const fs::path& log, const std::string& text) {
    std::ifstream in(log);
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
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
        char program[] = CV_FIXTURE_EXE;
        std::string dump_arg = dump.string();
        char* argv[] = {program, dump_arg.data(), nullptr};
        std::error_code ec;
        fs::remove(log, ec);
        pid_t pid = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            state.SkipWithError("the program could not be started");
            break;
        }
        bool waiting = false;
        for (int i = 0; i < 3000 && !waiting; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            waiting = log_holds(log, "[cv] test game: waiting");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a few rounds of changes
        const auto start = std::chrono::steady_clock::now();
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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

}  // namespace
