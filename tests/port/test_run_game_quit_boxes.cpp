// A quit while the box of a refused start is up: the program started with the
// synthetic game's dump and a mod that cannot be loaded shows "Error loading
// mods:" in a box (a stand-in zenity that stays up until it is ended, or the
// program's own box on a virtual X server) and waits; a quit request (SIGTERM,
// as a service manager or Ctrl+C sends) then ends the box and the program as
// any quit does: the controls are saved and the exit status is 0.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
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
                                           "printf '%s\\n' \"$@\" > \"" + args.string() + ".part\"\n"
                                           "mv \"" + args.string() + ".part\" \"" + args.string() + "\"\n"
                                           "while :; do sleep 0.1 </dev/null >/dev/null 2>&1; done\n");
        fs::permissions(bin / "zenity", fs::perms::owner_all);
        return bin;
    }
};

TEST_P(RunGameQuitBoxes, AQuitWhileErrorLoadingModsIsShownEndsTheProgramWithZero) {
    const Box box = GetParam();
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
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
    std::atomic<bool> ended{false}, shown{false}, running_while_shown{false};
    std::thread watcher([&] {
        std::optional<cvtest::DesktopWindows> desktop;
        if (box == Box::OwnBox) desktop.emplace(display.name());
        // Until the box comes up or the program has ended (at its own time limit
        // at the latest), however slow a loaded machine makes it.
        while (!ended) {
            if (box == Box::StandInZenity ? fs::exists(args) : desktop->shown("cv-message-box").has_value()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the program waits on it
                shown = true;
                running_while_shown = !ended;
                // The controls file is written again as the program ends.
                fs::remove(settings() / "controls.json");
                if (pid.load() > 0) ::kill(pid.load(), SIGTERM);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const cvtest::RunResult r = cvtest::run_program(program(), o);
    ended = true;
    watcher.join();
    ASSERT_TRUE(shown) << "no box came up\n" << r.err;
    EXPECT_TRUE(running_while_shown) << "the program ended before the quit\n" << r.err;
    ASSERT_FALSE(r.timed_out) << "the quit did not end the program\n" << r.err;
    EXPECT_EQ(r.signal, 0) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_NE(r.err.find("Error loading mods:\n\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("quitting: closed the dialog that was open"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[cv] leaving main"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[cv] game thread 1 created"), std::string::npos) << "the refused game was entered\n" << r.err;
    EXPECT_TRUE(fs::exists(settings() / "controls.json")) << "the controls were not saved at the end\n" << r.err;
    if (box == Box::StandInZenity) {
        const std::string given = cvtest::read_file(args);
        EXPECT_NE(given.find("--text=Error loading mods:\n\nMod codemod: Failed to load mod code (Mod has a symbol "
                             "file but no binary file)\n"),
                  std::string::npos)
            << given;
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, RunGameQuitBoxes, ::testing::Values(Box::StandInZenity, Box::OwnBox),
                         [](const ::testing::TestParamInfo<Box>& info) {
                             return std::string(info.param == Box::StandInZenity ? "StandInZenity" : "OwnBox");
                         });

}  // namespace
