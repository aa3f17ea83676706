// Frame interpolation through the real program: the synthetic game's moving
// scene (tests/port/synthetic_game.h) drawn at 20 and 30 game frames a second,
// with the renderer on a virtual X server and lavapipe, and the screen read
// while it plays. At a manual 60 Hz the screens between two game frames show
// the triangle and the scrolling stripes at the weighted positions (a third or
// two thirds of a step at 20 frames, half a step at 30); at the original rate
// every screen shows a game frame as it was drawn and the screen keeps
// following the game, the game frames in their order in the program's default
// mode (each frame presented as soon as it is drawn); at the original rate also
// in the console mode (every VI update as it comes).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/port/kept_screens.h"
#include "tests/port/program_run.h"
#include "tests/port/screen_probes.h"
#include "tests/port/synthetic_game.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/renderer/support/screen_pixels.h"
#include "tests/support/subprocess.h"

namespace {

using cvtest::RunOptions;
using cvtest::RunResult;

constexpr int kMovingRow = (cvtest::kMovingTop + cvtest::kMovingBottom) / 2;
constexpr int kCounterRow = (cvtest::kMovingCounterTop + cvtest::kMovingCounterBottom) / 2;

bool isBright(uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 360; }
bool isRed(uint32_t p) { return ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 100; }

// Where a screen shows the scene, as phases within a step (pixels past a game
// frame's position, 0 to kMovingStep - 1); -1 where it does not show it. And
// the triangle's left edge in pixels and the game frame (within its round) the
// counter bar shows.
struct ScenePhases {
    int triangle = -1, stripes = -1;
    int triangleX = -1, frame = -1;
};

ScenePhases scenePhasesOf(const cvtest::ScreenImage& screen) {
    ScenePhases r;
    if (screen.width != 320 || screen.height != 240 || screen.pixels.size() != 320u * 240u) return r;
    const uint32_t* counter = &screen.pixels[size_t(kCounterRow) * 320];
    int width = 0;
    while (width < 320 && isBright(counter[width])) ++width;
    if (width > 0 && width % cvtest::kMovingCounterWidth == 0) r.frame = width / cvtest::kMovingCounterWidth - 1;
    const uint32_t* row = &screen.pixels[size_t(kMovingRow) * 320];
    for (int x = 0; x < cvtest::kMovingQuadX - 20; ++x) {
        if (isBright(row[x])) {
            r.triangle = (x - cvtest::kMovingTriangleX) % cvtest::kMovingStep;
            r.triangleX = x;
            break;
        }
    }
    for (int x = cvtest::kMovingQuadX; x < cvtest::kMovingQuadX + cvtest::kMovingQuadWidth; ++x) {
        if (isRed(row[x]) && !isRed(row[x - 1])) {
            r.stripes = (x - cvtest::kMovingQuadX) % cvtest::kMovingStep;
            break;
        }
    }
    return r;
}

// The changes of the game frame from screen to screen that are not a move
// forward by at most half the counter's round (a step back to an older game
// frame reads as a move forward by more), as "frame -> frame".
std::string movesBack(const std::vector<ScenePhases>& screens) {
    constexpr int kRound = cvtest::kMovingRound;
    std::string found;
    for (size_t i = 1; i < screens.size(); ++i) {
        const int forward = ((screens[i].frame - screens[i - 1].frame) % kRound + kRound) % kRound;
        if (forward > kRound / 2)
            found += std::to_string(screens[i - 1].frame) + " -> " + std::to_string(screens[i].frame) + "  ";
    }
    return found;
}

// The screens as "game frame: triangle's left edge: triangle phase / stripes
// phase", for messages.
std::string described(const std::vector<ScenePhases>& screens) {
    std::string text;
    for (const ScenePhases& p : screens)
        text += std::to_string(p.frame) + ":" + std::to_string(p.triangleX) + ":" + std::to_string(p.triangle) + "/" +
                std::to_string(p.stripes) + " ";
    return text;
}

// How often the game frame shown changes from screen to screen.
int moves(const std::vector<ScenePhases>& screens) {
    int n = 0;
    for (size_t i = 1; i < screens.size(); ++i) n += screens[i].frame != screens[i - 1].frame;
    return n;
}

// Whether a phase lies within a pixel of `target` (modulo a step).
bool nearPhase(int phase, int target) {
    const int d = ((phase - target) % cvtest::kMovingStep + cvtest::kMovingStep) % cvtest::kMovingStep;
    return d <= 1 || d >= cvtest::kMovingStep - 1;
}

class InterpolationRun : public cvtest::ProgramRun {
protected:
    struct Seen {
        std::vector<ScenePhases> screens;  // those that showed the scene
        cvtest::ScreenImage last;     // the last screen read
        RunResult run;
    };

    // Plays the moving scene at `rate` game frames a second with the graphics
    // file `graphics` in the present mode `presentMode` (empty: the program's
    // default), reading the screen until `enough` says so or a bound passes,
    // (the screen watch's time, up to `deadline` on the clock), then closes the
    // program. On a fresh virtual X server each time; a
    // server that refused the program's connection (its listening queue can be
    // full for a moment) is the test machine's fault: the run is tried again once
    // on another.
    // `noDisplay` when Xvfb is missing.
    Seen play(int rate, const std::string& graphics, const std::string& presentMode,
              const std::function<bool(const std::vector<ScenePhases>&)>& enough,
              std::chrono::steady_clock::time_point deadline, bool& noDisplay) {
        Seen seen;
        for (int attempt = 0; attempt < 2; ++attempt) {
            rhitest::VirtualDisplay display;  // a 320 x 240 screen
            noDisplay = display.name().empty();
            if (noDisplay) return seen;
            seen = playOn(display, rate, graphics, presentMode, enough, deadline);
            if (seen.run.err.find("x11 not available") == std::string::npos) break;
        }
        return seen;
    }

    Seen playOn(const rhitest::VirtualDisplay& display, int rate, const std::string& graphics,
                const std::string& presentMode, const std::function<bool(const std::vector<ScenePhases>&)>& enough,
                std::chrono::steady_clock::time_point deadline) {
        std::filesystem::remove_all(settings());
        write_settings("graphics.json", graphics);
        RunOptions o = options({dump().string()});
        o.env["SDL_VIDEODRIVER"] = "x11";
        o.env["DISPLAY"] = display.name();
        o.env["CV_TEST_VULKAN"] = "1";
        o.env["CV_SYNTHETIC_SCENE"] = "moving";
        o.env["CV_TEST_GAME_RATE"] = std::to_string(rate);
        if (!presentMode.empty()) o.env["CV_PRESENT_MODE"] = presentMode;
        o.env["CV_GBI_FAMILY"] = "F3DEX2";  // the synthetic game's microcode is none the renderer knows
        // The watch ends the program at the deadline at the latest; this ends
        // one that does not go when told.
        o.timeout_seconds =
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count() + 20;
        std::atomic<int> pid{0};
        o.started_pid = &pid;
        std::atomic<bool> done{false};
        Seen seen;
        std::thread watcher([&] {
            const cvtest::WatchTime time(pid, 90, deadline);
            cvtest::ScreenReader reader(display.name());
            while (!done && time.within()) {
                cvtest::ScreenImage screen = reader.grab();
                const ScenePhases p = scenePhasesOf(screen);
                seen.last = std::move(screen);
                if (p.triangle >= 0 && p.stripes >= 0 && p.frame >= 0) seen.screens.push_back(p);
                if (enough(seen.screens)) break;
            }
            if (pid.load() > 0) kill(pid.load(), SIGTERM);
        });
        seen.run = cvtest::run_program(program(), o);
        done = true;
        watcher.join();
        cvtest::keep_screen(seen.last, "moving-" + std::to_string(rate));
        return seen;
    }

    // What a run's checks found wrong, as one text ("" when nothing).
    struct Faults {
        std::string text;
        void expect(bool ok, const std::string& what) {
            if (!ok) text += what + "; ";
        }
    };

    // The time of a test's runs on the clock, within its 300 s limit.
    static constexpr int kRunsSeconds = 270;

    struct Checked {
        const char* skip = nullptr;  // why the test cannot run here
        std::string faults;          // what the last run's checks found
        std::string report;          // the screens and logs of every run that failed
    };

    // Plays as `play` does and applies `verdict` (which names what is wrong,
    // "" when nothing). These runs time a program against a screen reader on a
    // machine that runs many other tests: a run that fails is reported and
    // played once more on a fresh server, and the test fails when that run
    // fails too, so a fault of the program fails every time. Both runs share
    // the test's time limit: the second is given what the first left.
    Checked playChecked(int rate, const std::string& graphics, const std::string& presentMode,
                        const std::function<bool(const std::vector<ScenePhases>&)>& enough,
                        const std::function<std::string(const Seen&)>& verdict) {
        Checked c;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kRunsSeconds);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            if (attempt > 1 && std::chrono::steady_clock::now() + std::chrono::seconds(30) > deadline) break;
            bool noDisplay = false;
            const Seen seen = play(rate, graphics, presentMode, enough, deadline, noDisplay);
            if (noDisplay) {
                c.skip = "Xvfb is not installed";
                return c;
            }
            if (seen.run.err.find("Unable to find compatible graphics device") != std::string::npos) {
                c.skip = "no Vulkan device";
                return c;
            }
            c.faults = seen.run.timed_out ? "the program did not end; " : verdict(seen);
            if (c.faults.empty()) return c;
            c.report += "run " + std::to_string(attempt) + ": " + c.faults + "\nscreens (frame:left edge:phases): " +
                        described(seen.screens) + "\nits log:\n" + seen.run.err + "\n";
            std::cerr << "[ run " << attempt << " failed ] " << c.faults << "\n";
        }
        return c;
    }

    static int count(const std::vector<ScenePhases>& screens, const std::vector<int>& targets, int ScenePhases::*which) {
        int n = 0;
        for (const ScenePhases& p : screens)
            for (int t : targets)
                if (nearPhase(p.*which, t)) {
                    ++n;
                    break;
                }
        return n;
    }
};

// A game rate and the phases of the frames presented between its game frames
// at 60 Hz: a third and two thirds of a step at 20, half a step at 30. Each
// rate is a test of its own: its runs may take a loaded machine's time.
struct WeightedCase {
    int rate;
    std::vector<int> between;
};

class RunGameInterpolation : public InterpolationRun, public ::testing::WithParamInterface<WeightedCase> {};

TEST_P(RunGameInterpolation, PresentedFramesBetweenGameFramesShowTheWeightedPositions) {
    constexpr int kWanted = 3;
    const WeightedCase& c = GetParam();
    std::vector<int> any = c.between;
    any.push_back(0);
    // The default mode: a game that draws into the framebuffer it shows next
    // has its frames interpolated as soon as they are drawn.
    const Checked checked = playChecked(
        c.rate, R"({"rr_option": "Manual", "rr_manual_value": 60})", "",
        [&](const std::vector<ScenePhases>& s) {
            return count(s, c.between, &ScenePhases::triangle) >= kWanted &&
                   count(s, c.between, &ScenePhases::stripes) >= kWanted && moves(s) >= kWanted;
        },
        [&](const Seen& seen) {
            Faults f;
            f.expect(seen.run.err.find("refresh rate manual 60") != std::string::npos,
                     "the refresh rate was not logged as manual 60");
            if (seen.screens.empty()) return f.text + "the scene never appeared; ";
            // A game that stopped after a frame shows one picture for ever, in between or not.
            f.expect(moves(seen.screens) >= kWanted, "the scene stopped moving");
            f.expect(count(seen.screens, c.between, &ScenePhases::triangle) >= kWanted,
                     "too few triangles between game frames");
            f.expect(count(seen.screens, c.between, &ScenePhases::stripes) >= kWanted,
                     "too few stripes between game frames");
            f.expect(count(seen.screens, any, &ScenePhases::triangle) == int(seen.screens.size()),
                     "a triangle away from every weighted position");
            f.expect(count(seen.screens, any, &ScenePhases::stripes) == int(seen.screens.size()),
                     "stripes away from every weighted position");
            const std::string back = movesBack(seen.screens);
            f.expect(back.empty(), "older game frames after newer: " + back);
            return f.text;
        });
    if (checked.skip != nullptr) GTEST_SKIP() << checked.skip;
    EXPECT_EQ(checked.faults, "") << checked.report;
}

INSTANTIATE_TEST_SUITE_P(Rates, RunGameInterpolation,
                         ::testing::Values(WeightedCase{20, {4, 8}}, WeightedCase{30, {6}}),
                         [](const ::testing::TestParamInfo<WeightedCase>& info) {
                             return std::to_string(info.param.rate) + "GameFramesASecond";
                         });

// The present mode ("" the program's default), a test of its own for each.
class RunGameOriginalRate : public InterpolationRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(RunGameOriginalRate, EachGameFrameIsShownAsDrawn) {
    // Two rounds of the triangle: the screen keeps following the game.
    constexpr size_t kScreens = 40;
    constexpr int kMoves = 2 * cvtest::kMovingFrames;
    const char* mode = GetParam();
    const Checked checked = playChecked(
        20, R"({"rr_option": "Original"})", mode,
        [](const std::vector<ScenePhases>& s) { return s.size() >= kScreens && moves(s) >= kMoves; },
        [&](const Seen& seen) {
            Faults f;
            if (seen.screens.size() < kScreens)
                return "only " + std::to_string(seen.screens.size()) + " screens showed the scene; ";
            f.expect(moves(seen.screens) >= kMoves, "the screen stopped following the game");
            f.expect(count(seen.screens, {0}, &ScenePhases::triangle) == int(seen.screens.size()),
                     "a triangle away from its game frame's position");
            f.expect(count(seen.screens, {0}, &ScenePhases::stripes) == int(seen.screens.size()),
                     "stripes away from their game frame's position");
            // Each frame is presented once drawn: never an older one after a newer.
            // (In the console mode the VI may show the framebuffer the scene swapped
            // to before the renderer has drawn its next frame into it, since the
            // scene does not wait for the RDP to keep its rate: that screen holds
            // the framebuffer's older frame, as on the console.)
            if (*mode == 0) {
                const std::string back = movesBack(seen.screens);
                f.expect(back.empty(), "older game frames after newer: " + back);
            }
            return f.text;
        });
    if (checked.skip != nullptr) GTEST_SKIP() << checked.skip;
    EXPECT_EQ(checked.faults, "") << checked.report;
}

INSTANTIATE_TEST_SUITE_P(PresentModes, RunGameOriginalRate, ::testing::Values("", "console"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param != 0 ? info.param : "default");
                         });

}  // namespace
