#pragma once
// Program runs on a virtual X server with lavapipe whose screen a test watches:
// points of the 320 x 240 picture checked against colours, and the run ended
// once the screen (and whatever else the test waits on) shows what it checks.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>

#include "tests/port/program_run.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/renderer/support/screen_pixels.h"

namespace cvtest {

// An RGBA5551 texel widened to eight bits a channel.
inline uint32_t widened(uint16_t texel) {
    const auto eight = [](uint32_t five) { return (five << 3) | (five >> 2); };
    return eight(texel >> 11 & 31) << 16 | eight(texel >> 6 & 31) << 8 | eight(texel >> 1 & 31);
}

inline bool near(uint32_t p, uint32_t q) {
    for (int shift : {16, 8, 0})
        if (std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF)) >= 40) return false;
    return true;
}

struct ScreenProbe {
    int x, y;      // pixels of the screen
    uint32_t rgb;  // 0xRRGGBB
};

// The probes that do not show their colour, as text (empty when all do).
// `width` x `height`: the screen's size (a 320 x 240 one unless said).
inline std::string probe_misses(const ScreenImage& shot, std::initializer_list<ScreenProbe> probes, int width = 320,
                                int height = 240) {
    if (shot.width != width || shot.height != height)
        return "no " + std::to_string(width) + " x " + std::to_string(height) + " screen";
    std::string text;
    for (const ScreenProbe& p : probes) {
        const uint32_t seen = shot.pixels[size_t(p.y) * size_t(width) + size_t(p.x)];
        if (near(seen, p.rgb)) continue;
        char line[80];
        std::snprintf(line, sizeof line, "(%d, %d) shows #%06X, not #%06X; ", p.x, p.y, seen, p.rgb);
        text += line;
    }
    return text;
}

struct WatchedRun {
    RunResult result;
    ScreenImage last;  // the last screen read
    bool reached = false;
};

// How long a watched program may go on before a test gives up on it: `seconds`
// on the clock and as much of the program's own processor time, which a loaded
// machine does not change (a program that is only slow is given more of the
// clock), up to this bound on the clock, which leaves room for two runs within
// a test's time limit and ends one that takes nothing (a wait for ever).
inline constexpr int kWatchClockBound = 140;

// That time, counted from the watch's start; `pid` is the program's once it has
// started (0 before). `bound`, when given, takes the place of the bound on the
// clock (a test that shares its time limit among its runs gives a run what the
// runs before it left).
class WatchTime {
public:
    explicit WatchTime(const std::atomic<int>& pid, int seconds = 90,
                       std::chrono::steady_clock::time_point bound = std::chrono::steady_clock::time_point::max())
        : pid_(pid), seconds_(seconds) {
        const auto start = std::chrono::steady_clock::now();
        clock_ = start + std::chrono::seconds(seconds);
        bound_ = bound != std::chrono::steady_clock::time_point::max() ? bound
                                                                       : start + std::chrono::seconds(kWatchClockBound);
    }
    bool within() const {
        const auto now = std::chrono::steady_clock::now();
        if (now >= bound_) return false;
        return now < clock_ || pid_.load() <= 0 || process_cpu_seconds(pid_.load()) < seconds_;
    }

private:
    const std::atomic<int>& pid_;
    int seconds_;
    std::chrono::steady_clock::time_point clock_, bound_;
};

// Runs `program` with `o` on `display`, reading the screen every 50 ms until
// `enough(screen)` holds or the watch's time is out (above); then ends the
// program (SIGTERM).
inline WatchedRun run_watching_screen(const std::filesystem::path& program, RunOptions o, const std::string& display,
                                      const std::function<bool(const ScreenImage&)>& enough, int seconds = 90) {
    o.env["SDL_VIDEODRIVER"] = "x11";
    o.env["DISPLAY"] = display;
    o.env["CV_TEST_VULKAN"] = "1";
    o.env["CV_PRESENT_MODE"] = "console";
    o.timeout_seconds = std::max(o.timeout_seconds, static_cast<double>(kWatchClockBound + 30));
    std::atomic<int> pid{0};
    o.started_pid = &pid;
    std::atomic<bool> done{false};
    WatchedRun run;
    std::thread watcher([&] {
        const WatchTime time(pid, seconds);
        ScreenReader screen(display);
    while (!done && time.within()) {
            run.last = screen.grab();
            if (enough(run.last)) {
                run.reached = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (pid.load() > 0) kill(pid.load(), SIGTERM);
    });
    run.result = run_program(program, o);
    done = true;
    watcher.join();
    return run;
}

// run_watching_screen on a fresh virtual X server. A server that refused the
// program's connection (a busy server's listening queue can be full for a
// moment: the screen stays black for the whole run) is the test machine's fault,
// not the program's: the run is tried once more on another. `no_display` when Xvfb is missing.
// The screen is 320 x 240 unless `width` and `height` say otherwise.
inline WatchedRun run_watching_fresh_screen(const std::filesystem::path& program, const RunOptions& o,
                                            const std::function<bool(const ScreenImage&)>& enough, bool& no_display,
                                            int seconds = 90, int width = 320, int height = 240) {
    WatchedRun run;
    for (int attempt = 0; attempt < 2; ++attempt) {
        rhitest::VirtualDisplay display(width, height);
        no_display = display.name().empty();
        if (no_display) return run;
        run = run_watching_screen(program, o, display.name(), enough, seconds);
        if (run.result.err.find("x11 not available") == std::string::npos) break;
    }
    return run;
}

inline bool no_vulkan_device(const RunResult& r) {
    return r.err.find("Unable to find compatible graphics device") != std::string::npos;
}

}  // namespace cvtest
