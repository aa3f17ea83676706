// The boxes the program shows the player, on a virtual X server with no window
// manager, as on a desktop: the program of the tests (its synthetic game) with
// its window on the screen, and the desktop's zenity drawing the boxes. A test
// finds a box as a top-level window of zenity's on the screen and closes it as
// a window manager's close button does (WM_DELETE_WINDOW).
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/port/desktop_windows.h"
#include "tests/port/kept_screens.h"
#include "tests/port/program_run.h"
#include "tests/port/run_game_output.h"
#include "tests/port/synthetic_game.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/renderer/support/screen_pixels.h"
#include "tests/support/subprocess.h"

namespace fs = std::filesystem;
using cvtest::RunOptions;
using cvtest::RunResult;

namespace {

// What a watched run saw of its box.
struct BoxRun {
    RunResult result;
    bool box_shown = false;
    bool running_while_shown = false;  // the program had not ended while the box was up
    std::string err_while_shown;       // standard error as it was then
    cvtest::ScreenImage screen;        // the screen with the box
};

// Runs the program on `display` until a zenity box appears (or 90 s pass),
// keeps the screen, checks the program still runs, closes the box; then, when
// `end_after_box`, ends the program with SIGTERM.
BoxRun run_until_a_box(const fs::path& program, RunOptions o, const rhitest::VirtualDisplay& display,
                       bool end_after_box) {
    o.env["SDL_VIDEODRIVER"] = "x11";
    o.env["DISPLAY"] = display.name();
    std::atomic<int> pid{0};
    o.started_pid = &pid;
    std::atomic<bool> ended{false};
    std::mutex err_mutex;
    std::string err_so_far;
    o.on_stderr = [&](const std::string& err) {
        std::lock_guard lock(err_mutex);
        err_so_far = err;
    };
    BoxRun run;
    std::thread watcher([&] {
        cvtest::DesktopWindows desktop(display.name());
        cvtest::ScreenReader screen(display.name());
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (!ended && std::chrono::steady_clock::now() < limit) {
            if (const std::optional<unsigned long> box = desktop.shown("zenity")) {
                run.box_shown = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(700));  // drawn, and the program waits
                run.screen = screen.grab();
                run.running_while_shown = !ended;
                {
                    std::lock_guard lock(err_mutex);
                    run.err_while_shown = err_so_far;
                }
                desktop.close(*box);
                if (end_after_box) {
                    for (int i = 0; i < 100 && desktop.shown("zenity"); ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    if (pid.load() > 0) ::kill(pid.load(), SIGTERM);
                }
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (pid.load() > 0 && !ended) ::kill(pid.load(), SIGKILL);
    });
    run.result = cvtest::run_program(program, o);
    ended = true;
    watcher.join();
    return run;
}

// The zenity on PATH, or empty.
fs::path desktop_zenity() {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t from = 0; from <= folders.size();) {
        std::size_t end = folders.find(':', from);
        if (end == std::string::npos) end = folders.size();
        const fs::path candidate = fs::path(folders.substr(from, end - from)) / "zenity";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        from = end + 1;
    }
    return {};
}

class RunGameBoxes : public cvtest::ProgramRun {};

// A fault of game code with the game's window on the screen: the box is on the
// screen while the program waits for the player, and the program ends with 3
// once it is closed.
TEST_F(RunGameBoxes, AGameCodeFaultShowsABoxAndEndsWithThreeOnceItIsClosed) {
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    if (desktop_zenity().empty()) GTEST_SKIP() << "zenity is not installed";
    RunOptions o = options({dump().string()});
    o.env["CV_TEST_SAVES"] = "fault";
    o.timeout_seconds = 150;
    const BoxRun run = run_until_a_box(program(), o, display, false);
    ASSERT_FALSE(run.result.timed_out) << run.result.err;
    ASSERT_TRUE(run.box_shown) << "no box came up\n" << run.result.err;
    cvtest::keep_screen(run.screen, "game-code-fault-box");
    EXPECT_TRUE(run.running_while_shown) << "the program ended while its box was up";
    EXPECT_NE(run.err_while_shown.find("[cv] ==== CRASH ====\n"), std::string::npos) << run.err_while_shown;
    EXPECT_EQ(run.result.exit_status, 3) << run.result.err;
    EXPECT_EQ(run.result.err.find("no message box could be shown"), std::string::npos) << run.result.err;
}

// Where no box can be shown (no desktop at all), the report says so after the
// crash report, and the program still ends with 3: a fault of game code and a
// crash of the program's own alike.
TEST_F(RunGameBoxes, WithoutADesktopTheReportSaysNoBoxCouldBeShown) {
    const struct {
        const char* mode;
        std::vector<std::string> said;
    } cases[] = {
        {"fault", {"[cv] ==== CRASH ====\n", "The game has crashed",
                   "[cv-ui] no message box could be shown: there is no desktop to show it on"}},
        {"crash", {"[cv] ==== CRASH ====\n", "[cv] ================\n",
                   "[cv] no message box could be shown: there is no desktop to show it on"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        RunOptions o = options({dump().string()});
        o.env["CV_TEST_SAVES"] = c.mode;
        const RunResult r = cvtest::run_program(program(), o);
        ASSERT_FALSE(r.timed_out) << r.err;
        EXPECT_EQ(r.exit_status, 3) << r.err;
        EXPECT_TRUE(cvtest::in_order(r.err, c.said)) << r.err;
    }
}

// With a desktop but no zenity (off the PATH), no box can be shown: one line
// says so, with what to install, after the report; for a fault of game code and
// a crash of the program's own alike. SDL's own box, which runs zenity too, is
// no second cause.
TEST_F(RunGameBoxes, WithoutZenityOneLineSaysWhatToInstall) {
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    const std::string cure =
        "no message box could be shown: zenity is not installed; install the Debian package \"zenity\" (sudo apt-get "
        "install zenity)";
    const struct {
        const char* mode;
        std::string line;
    } cases[] = {
        {"fault", "[cv-ui] " + cure + ". What it says is in this output above.\n"},
        {"crash", "[cv] " + cure + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        RunOptions o = options({dump().string()});
        o.env["SDL_VIDEODRIVER"] = "x11";
        o.env["DISPLAY"] = display.name();
        without_other_programs(o);
        o.env["CV_TEST_SAVES"] = c.mode;
        o.timeout_seconds = 150;
        const RunResult r = cvtest::run_program(program(), o);
        ASSERT_FALSE(r.timed_out) << r.err;
        EXPECT_EQ(r.exit_status, 3) << r.err;
        EXPECT_TRUE(cvtest::in_order(r.err, {"[cv] ==== CRASH ====\n", c.line})) << r.err;
        const size_t said = r.err.find("no message box could be shown");
        EXPECT_EQ(said, r.err.rfind("no message box could be shown")) << "said once: " << r.err;
        EXPECT_EQ(r.err.find("SDL's own box"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("failed to launch"), std::string::npos) << r.err;
    }
}

// "Load ROM" in the launcher with a dump that is not the pinned one: the box on
// the screen says what the start's check says of it, and what to do, not that
// it is another version of the game.
TEST_F(RunGameBoxes, LoadRomOfATruncatedOrChangedDumpShowsTheChecksReason) {
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path zenity = desktop_zenity();
    if (zenity.empty()) GTEST_SKIP() << "zenity is not installed";
    const std::vector<uint8_t>& good = cvtest::synthetic_dump();
    ASSERT_EQ(good.size(), 0x1000000u);
    std::vector<uint8_t> changed = good;
    changed[0x200000] ^= 0x01;
    cvtest::write_file(dir_ / "cut.z64", std::string(good.begin(), good.begin() + 0x800000));
    cvtest::write_file(dir_ / "changed.z64", std::string(changed.begin(), changed.end()));
    // The file dialog answers with the dump; the box is the desktop's own,
    // after its arguments are kept.
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    const fs::path box_args = dir_ / "box.args";
    cvtest::write_file(bin / "zenity", "#!/bin/sh\n"
                                       "case \"$1\" in --file-selection) echo \"$CV_TEST_CHOSEN\"; exit 0;; esac\n"
                                       "printf '%s\\n' \"$@\" > \"" + box_args.string() + "\"\n"
                                       "exec \"" + zenity.string() + "\" \"$@\"\n");
    fs::permissions(bin / "zenity", fs::perms::owner_all);
    struct Case {
        const char* file;
        std::vector<std::string> said;  // in the box, in this order
    };
    const Case cases[] = {
        {"cut.z64",
         {"cut.z64: This dump does not match the pinned target:\n",
          "  - size is 8388608 bytes, expected 16777216 (16 MiB)\n", "truncated", "make the dump again"}},
        {"changed.z64",
         {"changed.z64: This dump does not match the pinned target:\n", "  - its contents differ from the pinned dump",
          "Make the dump again"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove(box_args);
        RunOptions o = options({});
        o.env["PATH"] = bin.string() + ":" + zenity.parent_path().string() + ":/usr/bin:/bin";
        o.env["CV_TEST_CHOSEN"] = (dir_ / c.file).string();
        o.env["CV_TEST_DROPS"] = "press:Return";  // on the launcher's first option, "Load ROM"
        o.timeout_seconds = 150;
        const BoxRun run = run_until_a_box(program(), o, display, true);
        ASSERT_FALSE(run.result.timed_out) << run.result.err;
        ASSERT_TRUE(run.box_shown) << "no box came up\n" << run.result.err;
        cvtest::keep_screen(run.screen, std::string("load-rom-box-") + c.file);
        ASSERT_TRUE(fs::exists(box_args));
        const std::string args = cvtest::read_file(box_args);
        EXPECT_TRUE(cvtest::in_order(args, c.said)) << args;
        EXPECT_EQ(args.find("wrong version"), std::string::npos) << args;
        EXPECT_FALSE(fs::exists(settings() / "cv.us.0.z64")) << "a refused dump is not stored";
        EXPECT_EQ(run.result.exit_status, 0) << run.result.err;
    }
}

}  // namespace
