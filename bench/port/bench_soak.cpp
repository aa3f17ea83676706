// A player who leaves the program running: the test build of the program (the
// real program with the tests' synthetic game) in each state a player can leave
// it in, on a virtual X server of 800 x 600 with the renderer on Vulkan
// (lavapipe without a GPU), for CV_SOAK_MINUTES minutes each (10 by default).
// The resident memory is read after the first CV_SOAK_WARMUP_MINUTES minutes
// (1 by default: set-up, shaders, caches) and at the end; the goal is at most
// 16 MB of growth in between. The states: the launcher, the settings, the mods
// page, the F1 overlay over the launcher, and the synthetic game's moving scene
// (drawn and read back into RDRAM at 20 frames a second) and rewrite scene (each
// frame rewritten by the CPU after the RDP drew it, every VI update presented),
// the moving scene with the overlay's debugger paused ("paused": each screen
// update then waits for the last frame's workload and present and redraws the
// overlay), and the same on a machine too slow for 60 screen updates a second
// ("slow": the program held to one core, shared with a busy loop).
// One iteration per state; a table is printed at the end. It takes an hour: run
// it alone. CV_BENCH_PROGRAM names another build of the program to run (an
// older tree's, for a comparison); CV_SOAK_STATES a comma-separated choice of
// the states ("launcher,game").
// Counters: "rss_start_mb" and "rss_end_mb" (MiB), "growth_mb" between them,
// "frames" the screen updates the renderer made in between.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/port/synthetic_game.h"
#include "tests/renderer/rhi/virtual_display.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct SoakState {
    const char* name;
    bool game;                                         // started with the synthetic game's dump
    std::vector<std::pair<const char*, const char*>> env;
    bool one_busy_core = false;  // held to one core, with a busy loop beside it
};

const std::vector<SoakState>& soakStates() {
    static const std::vector<SoakState> states = {
        {"launcher", false, {}},
        {"settings", false, {{"CV_TEST_OPEN_SETTINGS", "graphics@0"}}},
        {"mods", false, {{"CV_TEST_OPEN_SETTINGS", "mods@0"}}},
        {"overlay", false, {{"CV_TEST_INSPECTOR", "0"}}},
        {"game", true, {{"CV_SYNTHETIC_SCENE", "moving"}, {"CV_GBI_FAMILY", "F3DEX2"}}},
        {"rewrite", true, {{"CV_SYNTHETIC_SCENE", "rewrite"}, {"CV_GBI_FAMILY", "F3DEX2"}, {"CV_PRESENT_MODE", "console"}}},
        // The overlay opened a second in, the scene's first call chosen and then
        // "Pause (F5)" pressed, as a developer does.
        {"paused", true,
         {{"CV_SYNTHETIC_SCENE", "moving"}, {"CV_GBI_FAMILY", "F3DEX2"}, {"CV_TEST_INSPECTOR", "1"},
          {"CV_TEST_DEBUGGER", "0,0,0,0|Pause (F5)"}}},
        // Paused so on one core shared with a busy loop: the screen updates
        // alone take the Gfx thread more than a retrace each.
        {"slow", true,
         {{"CV_SYNTHETIC_SCENE", "moving"}, {"CV_GBI_FAMILY", "F3DEX2"}, {"CV_TEST_INSPECTOR", "1"},
          {"CV_TEST_DEBUGGER", "0,0,0,0|Pause (F5)"}},
         true},
    };
    return states;
}

double envNumber(const char* name, double otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0 ? std::atof(value) : otherwise;
}

bool chosen(const char* name) {
    const char* list = std::getenv("CV_SOAK_STATES");
    if (list == nullptr || *list == 0) return true;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (item == name) return true;
    return false;
}

// The resident set of the process in KiB, 0 once it is gone.
uint64_t residentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtoull(line.c_str() + 6, nullptr, 10);
    return 0;
}

// The last core this process may run on, for "slow" (taskset's list form).
std::string lastAllowedCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return "0";
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu)
        if (CPU_ISSET(cpu, &set)) return std::to_string(cpu);
    return "0";
}

// Starts `argv` (a program path first) with `envp`, its output to `output` when
// given; the process, or -1.
pid_t spawn(std::vector<char*>& argv, std::vector<char*>& envp, const fs::path* output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output != nullptr) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// The screen update of the last statistics line the program wrote so far.
uint64_t lastScreenUpdate(const fs::path& output) {
    std::ifstream in(output);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::regex line(R"(renderer stats: screen update (\d+),)");
    uint64_t last = 0;
    for (std::sregex_iterator i(text.begin(), text.end(), line), end; i != end; ++i)
        last = std::strtoull((*i)[1].str().c_str(), nullptr, 10);
    return last;
}

std::vector<std::string>& tableRows() {
    static std::vector<std::string> rows;
    return rows;
}

void BM_Soak(benchmark::State& state, const SoakState& soak) {
    if (!chosen(soak.name)) {
        state.SkipWithError("not chosen by CV_SOAK_STATES");
        return;
    }
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    const double minutes = envNumber("CV_SOAK_MINUTES", 10), warmup = envNumber("CV_SOAK_WARMUP_MINUTES", 1);
    const fs::path dir = "/tmp/cv-bench-soak-" + std::to_string(getpid()) + "-" + soak.name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path dump = dir / "game.z64", output = dir / "output.txt";
    if (soak.game) cvtest::write_synthetic_dump(dump);
    const char* other = std::getenv("CV_BENCH_PROGRAM");
    std::string program = other != nullptr && *other != 0 ? other : CV_FIXTURE_EXE;

    std::vector<std::string> env = {"LOCALAPPDATA=" + (dir / "appdata").string(),
                                    "XDG_DATA_HOME=" + (dir / "data").string(),
                                    "SDL_VIDEODRIVER=x11",
                                    "DISPLAY=" + display.name(),
                                    "SDL_AUDIODRIVER=dummy",
                                    "CV_TEST_VULKAN=1",
                                    "CV_WINDOW_SIZE=800x600",
                                    "CV_RENDERER_STATS=60"};
    for (const auto& [name, value] : soak.env) env.push_back(std::string(name) + "=" + value);
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool set = false;
        for (const std::string& mine : env) set = set || mine.rfind(name + "=", 0) == 0;
        if (!set && name.rfind("CV_", 0) != 0 && name != "DISPLAY" && name != "WAYLAND_DISPLAY") env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {program};
    if (soak.game) args.push_back(dump.string());
    const std::string core = lastAllowedCore();
    if (soak.one_busy_core) args.insert(args.begin(), {"taskset", "-c", core});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    double start = 0, end = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        pid_t busy = -1;
        if (soak.one_busy_core) {
            std::vector<std::string> loop = {"taskset", "-c", core, "sh", "-c", "while :; do :; done"};
            std::vector<char*> loopArgv;
            for (std::string& a : loop) loopArgv.push_back(a.data());
            loopArgv.push_back(nullptr);
            busy = spawn(loopArgv, envp, nullptr);
        }
        // taskset runs the program in its own process.
        const pid_t pid = spawn(argv, envp, &output);
        if (pid < 0) {
            if (busy > 0) kill(busy, SIGKILL), waitpid(busy, nullptr, 0);
            state.SkipWithError("the program could not be started");
            return;
        }
        const auto began = std::chrono::steady_clock::now();
        std::this_thread::sleep_until(began + std::chrono::duration<double>(warmup * 60));
        start = double(residentKiB(pid)) / 1024;
        const uint64_t firstFrame = lastScreenUpdate(output);
        std::this_thread::sleep_until(began + std::chrono::duration<double>(minutes * 60));
        end = double(residentKiB(pid)) / 1024;
        frames = lastScreenUpdate(output) - firstFrame;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        if (busy > 0) {
            kill(busy, SIGKILL);
            waitpid(busy, nullptr, 0);
        }
        if (start == 0 || end == 0) {
            state.SkipWithError(("the program ended early; its output is " + output.string()).c_str());
            return;
        }
    }
    state.counters["rss_start_mb"] = start;
    state.counters["rss_end_mb"] = end;
    state.counters["growth_mb"] = end - start;
    state.counters["frames"] = double(frames);
    char row[160];
    std::snprintf(row, sizeof row, "| %-8s | %9.1f | %9.1f | %+8.1f | %8llu |", soak.name, start, end, end - start,
                  static_cast<unsigned long long>(frames));
    tableRows().push_back(row);
    fs::remove_all(dir);
}

int registered = [] {
    for (const SoakState& soak : soakStates())
        benchmark::RegisterBenchmark((std::string("BM_Soak/") + soak.name).c_str(), BM_Soak, soak)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    return 0;
}();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nResident memory (MiB) after the first %.0f minute(s) and at the end of %.0f minutes:\n",
                envNumber("CV_SOAK_WARMUP_MINUTES", 1), envNumber("CV_SOAK_MINUTES", 10));
    std::printf("| state    |     start |       end |   growth |   frames |\n");
    std::printf("|----------|-----------|-----------|----------|----------|\n");
    for (const std::string& row : tableRows()) std::printf("%s\n", row.c_str());
    return 0;
}
