// A quit while the box of a refused start is up: the program started with the
// synthetic game's dump and a mod that cannot be loaded shows "Error loading
// mods:" in a box (a stand-in zenity that stays up until it is ended, or the
// program's own box on a virtual X server) and waits; a quit request (SIGTERM,
// as a service manager or Ctrl+C sends), or the program's window closed as a
// window manager's close button does, then ends the box and the program as any
// quit does: the controls are saved and the exit status is 0. Two quit signals
// in quick succession end the program at once, and its box with it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "tests/port/desktop_windows.h"
#include "tests/port/program_run.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/support/subprocess.h"

namespace fs = std::filesystem;

namespace {

// How the box is drawn.
enum class Box { StandInZenity, OwnBox };

// True while process `pid` runs (an ended one not yet reaped does not).
bool process_runs(int pid) {
    const std::string stat = cvtest::read_file("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// True while signal `sig` sent to process `pid` waits to be taken.
bool signal_pending(int pid, int sig) {
    const std::string status = cvtest::read_file("/proc/" + std::to_string(pid) + "/status");
    const unsigned long long bit = 1ull << (sig - 1);
    for (const char* key : {"\nSigPnd:\t", "\nShdPnd:\t"}) {
        const std::size_t at = status.find(key);
        if (at != std::string::npos && (std::stoull(status.substr(at + 9, 16), nullptr, 16) & bit) != 0) return true;
    }
    return false;
}

// What a run with the box up saw.
struct BoxUpRun {
    cvtest::RunResult result;
    bool shown = false;
    bool running_while_shown = false;  // the program had not ended when the box was up
    int box_pid = 0;                   // the box's process
    bool no_x_server = false;          // Xvfb is not installed: nothing was run
};

class RunGameQuitBoxes : public cvtest::ProgramRun, public ::testing::WithParamInterface<Box> {
protected:
    // A mod of the program's game whose symbol file has no binary beside it:
    // the loader refuses it, and with it the game's start.
    void write_unloadable_mod() const {
        const fs::path mod = settings() / "mods" / "codemod";
        fs::create_directories(mod);
        cvtest::write_file(mod / "mod.json", manifest("codemod"));
        cvtest::write_file(mod / "mod_syms.bin", "code");
    }

    // A zenity that keeps its arguments in `args` (one a line) and stays up
    // until it is ended, as a box the player has not closed yet; its standard
    // error (the program reads it to its end) is not held by what it runs.
    fs::path stand_in_zenity(const fs::path& args) const {
        const fs::path bin = dir_ / "bin";
        fs::create_directories(bin);
        cvtest::write_file(bin / "zenity", "#!/bin/sh\n"
                                           "echo $$ > \"" + args.string() + ".pid\"\n"
                                           "printf '%s\\n' \"$@\" > \"" + args.string() + ".part\"\n"
                                           "mv \"" + args.string() + ".part\" \"" + args.string() + "\"\n"
                                           "while :; do sleep 0.1 </dev/null >/dev/null 2>&1; done\n");
        fs::permissions(bin / "zenity", fs::perms::owner_all);
        return bin;
    }

    // Runs the program on a virtual X server with a mod that cannot be loaded
    // until its "Error loading mods:" box is up (drawn as `box` says), then
    // lets `act` end it as a player would (given the program's process and the
    // screen's windows); the controls file is removed first, as it is written
    // again when the program ends.
    BoxUpRun run_with_box_up(Box box, const std::function<void(int pid, cvtest::DesktopWindows& desktop)>& act) {
        rhitest::VirtualDisplay display(800, 600);
        BoxUpRun run;
        run.no_x_server = display.name().empty();
        if (run.no_x_server) return run;
        write_unloadable_mod();
        cvtest::RunOptions o = options({dump().string()});
        o.env["SDL_VIDEODRIVER"] = "x11";  // the program's window and its own box on the screen
        o.env["DISPLAY"] = display.name();
        const fs::path args = dir_ / "box.args";
        if (box == Box::StandInZenity) {
            o.env["PATH"] = stand_in_zenity(args).string() + ":/usr/bin:/bin";
        } else {
            without_other_programs(o);  // no zenity: the program draws its own box
        }
        o.timeout_seconds = 120;
        std::atomic<int> pid{0};
        o.started_pid = &pid;
        std::atomic<bool> ended{false};
        std::thread watcher([&] {
            cvtest::DesktopWindows desktop(display.name());
            // Until the box comes up or the program has ended (at its own time limit
            // at the latest), however slow a loaded machine makes it.
            while (!ended) {
                // The stand-in is up once it has its arguments; the own box once
                // it has told the program so (its window is mapped a moment before).
                const std::optional<unsigned long> own = desktop.shown("cv-message-box");
                const int own_pid = own.has_value() ? desktop.process(*own) : 0;
                if (box == Box::StandInZenity ? fs::exists(args) : cvtest::own_box_told_it_is_shown(own_pid)) {
                    run.shown = true;
                    run.running_while_shown = !ended;
                    run.box_pid = box == Box::StandInZenity ? std::stoi(cvtest::read_file(args.string() + ".pid"))
                                                            : own_pid;
                    fs::remove(settings() / "controls.json");
                    if (pid.load() > 0) act(pid.load(), desktop);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        run.result = cvtest::run_program(program(), o);
        ended = true;
        watcher.join();
        return run;
    }

    // The run ended in order, as after any quit, with the refused game never entered.
    void expect_an_orderly_end(const BoxUpRun& run) const {
        const cvtest::RunResult& r = run.result;
        ASSERT_TRUE(run.shown) << "no box came up\n" << r.err;
        EXPECT_TRUE(run.running_while_shown) << "the program ended before the quit\n" << r.err;
        ASSERT_FALSE(r.timed_out) << "the quit did not end the program\n" << r.err;
        EXPECT_EQ(r.signal, 0) << r.err;
        EXPECT_EQ(r.exit_status, 0) << r.err;
        EXPECT_NE(r.err.find("Error loading mods:\n\n"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("quitting: closed the dialog that was open"), std::string::npos) << r.err;
        // The box was shown, and then closed by the quit: nothing to tell of it.
        EXPECT_EQ(r.err.find("no message box could be shown"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("[cv] leaving main"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("[cv] game thread 1 created"), std::string::npos) << "the refused game was entered\n" << r.err;
        EXPECT_TRUE(fs::exists(settings() / "controls.json")) << "the controls were not saved at the end\n" << r.err;
    }
};

TEST_P(RunGameQuitBoxes, AQuitWhileErrorLoadingModsIsShownEndsTheProgramWithZero) {
    const Box box = GetParam();
    const BoxUpRun run = run_with_box_up(box, [](int pid, cvtest::DesktopWindows&) { ::kill(pid, SIGTERM); });
    if (run.no_x_server) GTEST_SKIP() << "Xvfb is not installed";
    expect_an_orderly_end(run);
    if (box == Box::StandInZenity) {
        const std::string given = cvtest::read_file(dir_ / "box.args");
        EXPECT_NE(given.find("--text=Error loading mods:\n\nMod codemod: Failed to load mod code (Mod has a symbol "
                             "file but no binary file)\n"),
                  std::string::npos)
            << given;
    }
}

// The start refused, no game runs: the window's close quits at once, as the
// same close on the launcher does, instead of asking whether to quit a game
// (a question the refusal would drop, the close with it).
TEST_P(RunGameQuitBoxes, ClosingTheWindowWhileErrorLoadingModsIsShownQuits) {
    // SDL names the window's class after the program's file.
    const std::string window_class = program().filename().string();
    const BoxUpRun run = run_with_box_up(GetParam(), [&](int, cvtest::DesktopWindows& desktop) {
        if (const std::optional<unsigned long> window = desktop.shown(window_class)) desktop.close(*window);
    });
    if (run.no_x_server) GTEST_SKIP() << "Xvfb is not installed";
    expect_an_orderly_end(run);
    EXPECT_EQ(run.result.err.find("Are you sure you want to quit?"), std::string::npos) << run.result.err;
}

// A second quit signal just after the first ends the program at once (killed
// by it); the box goes with it, not left on the screen with nothing behind it.
TEST_P(RunGameQuitBoxes, TwoQuitSignalsInQuickSuccessionEndTheBoxWithTheProgram) {
    const BoxUpRun run = run_with_box_up(GetParam(), [](int pid, cvtest::DesktopWindows&) {
        ::kill(pid, SIGTERM);
        // Once the first is taken (a pending one would merge with the second).
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (signal_pending(pid, SIGTERM) && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
        ::kill(pid, SIGTERM);
    });
    if (run.no_x_server) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(run.shown) << "no box came up\n" << run.result.err;
    ASSERT_FALSE(run.result.timed_out) << run.result.err;
    EXPECT_EQ(run.result.signal, SIGTERM) << run.result.err;
    ASSERT_GT(run.box_pid, 0);
    // The box was sent its end before the program ended; it takes a moment to go.
    for (int i = 0; i < 400 && process_runs(run.box_pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(process_runs(run.box_pid)) << "the box outlived the program\n" << run.result.err;
    if (process_runs(run.box_pid)) ::kill(run.box_pid, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Boxes, RunGameQuitBoxes, ::testing::Values(Box::StandInZenity, Box::OwnBox),
                         [](const ::testing::TestParamInfo<Box>& info) {
                             return std::string(info.param == Box::StandInZenity ? "StandInZenity" : "OwnBox");
                         });

}  // namespace
