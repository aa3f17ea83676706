// Runs of the program that must lose nothing: a quit at each step of the
// game's start, a quit after the reader of its output went away, a nearly
// full disk.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "services/runtime_start.h"
#include "tests/port/mods_page_run.h"
#include "tests/port/pointer_wheel.h"
#include "tests/port/program_run.h"
#include "tests/port/screen_probes.h"
#include "tests/port/run_game_output.h"
#include "tests/port/synthetic_game.h"
#include "tests/renderer/support/pointer_clicks.h"
#include "tests/support/fake_zenity.h"
#include "tests/support/file_faults.h"
#include "tests/support/subprocess.h"
#include "tests/support/zip_writer.h"
#include "tests/renderer/rhi/virtual_display.h"

namespace fs = std::filesystem;
using cvtest::RunOptions;
using cvtest::RunResult;
using cvtest::in_order;

namespace {

class RunGameNothingLost : public cvtest::ProgramRun {
protected:
    // A run that drops `drop` on the window and answers the question to
    // overwrite by keys, under the kill library (killed at `kill_at`, or its
    // steps counted into `steps` when it is negative), asked to quit once the
    // drop is done.
    RunOptions dropping(const rhitest::VirtualDisplay& display, const fs::path& drop, long kill_at,
                        const fs::path& steps) const {
        RunOptions o = options({});
        o.env["SDL_VIDEODRIVER"] = "x11";
        o.env["DISPLAY"] = display.name();
        o.env["CV_TEST_DROPS"] = drop.string() + ";keys:Left,Return";
        o.env["LD_PRELOAD"] = CV_KILL_LIBRARY;
        o.env["CV_KILL_FOLDER"] = (settings() / "mods").string();
        if (kill_at >= 0) o.env["CV_KILL_AT"] = std::to_string(kill_at);
        else o.env["CV_KILL_STEPS"] = steps.string();
        o.signal_after_stderr = "test: drop step 2";
        o.signal = SIGTERM;
        return o;
    }
    // The kill point just after the step of `steps` (a steps file's text) that is `what`, or -1.
    static long after_step(const std::string& steps, const std::string& what) {
        const size_t at = steps.find(" " + what + "\n");
        if (at == std::string::npos) return -1;
        const size_t line = steps.rfind('\n', at);
        return 2 * std::stol(steps.substr(line == std::string::npos ? 0 : line + 1)) + 1;
    }
    // `count` enabled code mods ("changed00", ...) in packages with an option
    // each (so that their Configure opens), their code no program would load;
    // the packages' names.
    std::vector<fs::path> write_code_mod_packages(int count) const {
        const fs::path mods = settings() / "mods";
        fs::create_directories(mods);
        std::vector<fs::path> packages;
        for (int i = 0; i < count; ++i) {
            const std::string id = std::string("changed") + (i < 10 ? "0" : "") + std::to_string(i);
            packages.push_back(mods / (id + ".nrm"));
            cvtest::write_file(packages.back(),
                               cvtest::make_zip({{"mod.json", manifest(id, R"(, "config_schema": {"options": [{"id": )"
                                                                           R"("flag", "name": "Flag", "type": "Bool", )"
                                                                           R"("default": false}]})")},
                                                 {"mod_syms.bin", std::string(4096, 's')},
                                                 {"mod_binary.bin", std::string(65536, 'b')}}));
        }
        return packages;
    }
    // Stores the synthetic game's dump, so that the launcher offers Start Game.
    void store_the_dump() const {
        RunOptions o = options({dump().string()});
        o.env["CV_TEST_QUIT_AT_START_STEP"] = "game chosen";
        const RunResult r = cvtest::run_program(program(), o);
        ASSERT_EQ(r.exit_status, 0) << r.err;
    }
    // A start that shows the mods page and quits once the mods are listed.
    RunResult start_listing_mods() const {
        RunOptions again = options({});
        again.env["CV_TEST_OPEN_SETTINGS"] = "mods@0";
        again.signal_after_stderr = "[cv-mods] mod list of cv:";
        again.signal = SIGTERM;
        return cvtest::run_program(program(), again);
    }
};

}  // namespace

// An install over a mod that is a symbolic link, the program killed between
// the install's two moves (the link set aside, the new package not yet in its
// place, as a preloaded library kills it there): the next start finishes the
// install and lists the mod, the package the link led to is kept, and nothing
// of the install is left. Through the program, the package dropped on its
// window and the question answered by keys, as a player does.
TEST_F(RunGameNothingLost, AnInstallOverALinkedModKilledBetweenItsMovesIsFinishedAtTheNextStart) {
    rhitest::VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path mods = settings() / "mods";
    const fs::path outside = dir_ / "outside" / "big.nrm";
    const std::string old_big = cvtest::make_zip({{"mod.json", manifest("big")}});
    std::string newer = manifest("big");
    newer.replace(newer.find("\"1.0.0\""), 7, "\"2.0.0\"");
    const std::string new_big = cvtest::make_zip({{"mod.json", newer}});
    fs::create_directories(dir_ / "drops");
    cvtest::write_file(dir_ / "drops" / "big.nrm", new_big);
    const auto lay_out = [&] {
        fs::remove_all(settings());
        fs::create_directories(mods);
        fs::create_directories(outside.parent_path());
        cvtest::write_file(outside, old_big);
        fs::create_symlink(outside, mods / "big.nrm");
    };
    const fs::path steps = dir_ / "steps.txt";
    const auto install = [&](long kill_at) {
        return cvtest::run_program(program(), dropping(display, dir_ / "drops" / "big.nrm", kill_at, steps));
    };
    // A whole install counts the steps it takes in the mods folder.
    lay_out();
    const RunResult whole = install(-1);
    ASSERT_FALSE(whole.timed_out) << whole.err;
    ASSERT_NE(whole.err.find("test: drop step 2 done: settings on mods, no prompt"), std::string::npos) << whole.err;
    ASSERT_EQ(cvtest::read_file(mods / "big.nrm"), new_big);
    const std::string taken = cvtest::read_file(steps);
    const long between = after_step(taken, "rename big.nrm>big.nrm.old");
    ASSERT_GT(between, 0) << taken;

    lay_out();
    const RunResult killed = install(between);
    ASSERT_FALSE(killed.timed_out) << killed.err;
    ASSERT_EQ(killed.signal, SIGKILL) << killed.err;
    ASSERT_FALSE(fs::exists(fs::symlink_status(mods / "big.nrm"))) << "killed between the moves";
    ASSERT_TRUE(fs::is_symlink(mods / "big.nrm.old"));

    const RunResult next = start_listing_mods();
    ASSERT_FALSE(next.timed_out) << next.err;
    const std::string left = ", which an install that did not finish left in the mods folder\n";
    EXPECT_NE(next.err.find("[cv-mods] Put big.nrm in place from big.nrm.new" + left), std::string::npos) << next.err;
    EXPECT_NE(next.err.find("[cv-mods] Removed big.nrm.old" + left), std::string::npos) << next.err;
    EXPECT_NE(next.err.find("[cv-mods] mod list of cv: big (enabled)\n"), std::string::npos) << next.err;
    std::vector<std::string> listing;
    for (const fs::directory_entry& e : fs::directory_iterator(mods)) listing.push_back(e.path().filename().string());
    EXPECT_EQ(listing, std::vector<std::string>{"big.nrm"});
    EXPECT_EQ(cvtest::read_file(mods / "big.nrm"), new_big);
    EXPECT_EQ(cvtest::read_file(outside), old_big) << "the package the link led to is kept";
}

// A second program started while the first installs (the first held just
// after it staged the new package, as a preloaded library holds it there)
// leaves the mods folder as it is and says so, and lists the mod it finds; the
// first then completes its install. Both through the program, the package
// dropped on the first one's window and its question answered by keys.
TEST_F(RunGameNothingLost, ASecondProgramStartedDuringAnInstallLeavesItAloneAndTheInstallCompletes) {
    rhitest::VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path mods = settings() / "mods";
    const std::string old_big = cvtest::make_zip({{"mod.json", manifest("big")}});
    std::string newer = manifest("big");
    newer.replace(newer.find("\"1.0.0\""), 7, "\"2.0.0\"");
    const std::string new_big = cvtest::make_zip({{"mod.json", newer}});
    const fs::path drop = dir_ / "drops" / "big.nrm";
    fs::create_directories(drop.parent_path());
    cvtest::write_file(drop, new_big);
    const auto lay_out = [&] {
        fs::remove_all(settings());
        fs::create_directories(mods);
        cvtest::write_file(mods / "big.nrm", old_big);
    };
    const fs::path steps = dir_ / "steps.txt";
    lay_out();
    const RunResult whole = cvtest::run_program(program(), dropping(display, drop, -1, steps));
    ASSERT_FALSE(whole.timed_out) << whole.err;
    const long staged = after_step(cvtest::read_file(steps), "flush big.nrm.new");
    ASSERT_GT(staged, 0) << cvtest::read_file(steps);

    lay_out();
    RunOptions o = dropping(display, drop, staged, steps);
    o.env["CV_KILL_STOP"] = "1";
    o.timeout_seconds = 240;
    cvtest::HeldProgram installing(program(), o);
    ASSERT_TRUE(installing.wait_held(200)) << "the install never came to its staged package";
    ASSERT_TRUE(fs::exists(mods / "big.nrm.new"));

    const RunResult second = start_listing_mods();
    EXPECT_FALSE(second.timed_out) << second.err;
    EXPECT_NE(second.err.find("[cv-mods] The mods folder is left as it is: another copy of this program is changing "
                              "the mods folder (installing mods, or taking back an install that did not finish)\n"),
              std::string::npos)
        << second.err;
    EXPECT_NE(second.err.find("[cv-mods] mod list of cv: big (enabled)\n"), std::string::npos) << second.err;
    EXPECT_TRUE(fs::exists(mods / "big.nrm.new")) << "the first one's staged package is left";
    EXPECT_TRUE(fs::exists(mods / ".cv-install"));

    const RunResult first = installing.let_go();
    ASSERT_FALSE(first.timed_out) << first.err;
    EXPECT_NE(first.err.find("test: drop step 2 done: settings on mods, no prompt"), std::string::npos) << first.err;
    EXPECT_EQ(first.err.find("Unable to rename"), std::string::npos) << first.err;
    std::vector<std::string> listing;
    for (const fs::directory_entry& e : fs::directory_iterator(mods)) listing.push_back(e.path().filename().string());
    EXPECT_EQ(listing, std::vector<std::string>{"big.nrm"});
    EXPECT_EQ(cvtest::read_file(mods / "big.nrm"), new_big);
}

// A quit (as a quit signal makes it) at each step between the game's set-up
// and its entry ends the start there: the game is not entered, the runtime
// shuts down in order and the controls are written; no unhandled exception.
TEST_F(RunGameNothingLost, AQuitAtEachStepOfTheStartEndsInOrder) {
    for (const vuderu::StartStep step : vuderu::kStartSteps) {
        const std::string name = vuderu::start_step_name(step);
        std::error_code ec;
        fs::remove_all(settings(), ec);
        RunOptions o = options({dump().string()});
        o.env["CV_TEST_QUIT_AT_START_STEP"] = name;
        const RunResult r = cvtest::run_program(program(), o);
        ASSERT_FALSE(r.timed_out) << name << "\n" << r.err;
        EXPECT_EQ(r.exit_status, 0) << name << "\n" << r.err;
        EXPECT_TRUE(in_order(r.err, {"[cv] test game: quitting at the start step \"" + name + "\"\n",
                                     "[cv-runtime] quit during the game's start (" + name + "): the game is not entered\n",
                                     "[cv] vuderu::start returned -- runtime shut down\n", "[cv] leaving main\n"}))
            << name << "\n" << r.err;
        EXPECT_EQ(r.err.find("UNHANDLED EXCEPTION"), std::string::npos) << name << "\n" << r.err;
        EXPECT_EQ(r.err.find("game thread 1 created"), std::string::npos) << name << "\n" << r.err;
        EXPECT_TRUE(fs::is_regular_file(settings() / "controls.json")) << name;
    }
}

// `cv ... | head`: the reader is gone before the quit. The shutdown's log lines
// go nowhere, and the program still ends in order with status 0.
TEST_F(RunGameNothingLost, AQuitAfterTheOutputsReaderWentAwayEndsInOrder) {
    RunOptions o = launcher_options();
    o.close_output_before_signal = true;
    const RunResult r = cvtest::run_program(program(), o);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.signal, 0) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(settings() / "controls.json"));
}

// A nearly full disk: the stored dump's new copy cannot be written (its ".temp"
// place writes to /dev/full, as a full disk does). A start with the copy already
// stored goes on without writing it again; a dump that cannot be stored is said
// to be so, with an exit status of its own.
TEST_F(RunGameNothingLost, ANearlyFullDiskStartsAStoredDumpAndRefusesToStoreANewOne) {
    const fs::path stored = settings() / "cv.us.0.z64";
    const fs::path temp = settings() / "cv.us.0.z64.temp";
    fs::create_directories(settings());
    fs::create_symlink("/dev/full", temp);
    RunResult r = cvtest::run_program(program(), options({dump().string()}));
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 4) << r.err;
    EXPECT_NE(r.err.find("error: the dump could not be stored in \"" + settings().string() +
                         "\": the disk is full (No space left on device)\n"),
              std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("rejected the dump"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(stored));

    // Room for it once: stored. The disk full again: the start goes on.
    r = cvtest::run_program(program(), options({dump().string()}));
    ASSERT_EQ(r.exit_status, 0) << r.err;
    ASSERT_TRUE(fs::is_regular_file(stored));
    fs::create_symlink("/dev/full", temp);
    r = cvtest::run_program(program(), options({dump().string()}));
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_NE(r.err.find("[cv] leaving main\n"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_symlink(temp));  // not even opened
    EXPECT_EQ(fs::file_size(stored), cvtest::synthetic_dump().size());
}

// A good dump that the settings folder cannot take exits 4 and says why,
// whatever is in the way: a folder where its file goes, a full disk (a real
// small one), a read-only disk. What was in the way is left as it was.
TEST_F(RunGameNothingLost, AGoodDumpThatCannotBeStoredExitsFourWithTheReason) {
    const fs::path stored = settings() / "cv.us.0.z64";
    struct Case {
        const char* what;
        // Prepares the settings folder; empty when it cannot here (the reason).
        std::function<std::string(std::unique_ptr<cvtest::SmallTmpfs>&)> prepare;
        std::string reason;
    };
    const Case cases[] = {
        {"a folder",
         [&](std::unique_ptr<cvtest::SmallTmpfs>&) {
             fs::create_directories(stored);
             cvtest::write_file(stored / "keep", "x");
             return std::string();
         },
         "a folder is where its file goes (Is a directory); move it away"},
        {"a full disk",
         [&](std::unique_ptr<cvtest::SmallTmpfs>& disk) {
             disk = std::make_unique<cvtest::SmallTmpfs>(settings(), 4u << 20);  // a quarter of the dump
             return disk->mounted() ? std::string() : disk->why_not();
         },
         "the disk is full (No space left on device)"},
        {"a read-only disk",
         [&](std::unique_ptr<cvtest::SmallTmpfs>& disk) {
             disk = std::make_unique<cvtest::SmallTmpfs>(settings(), 64u << 20);
             if (!disk->mounted()) return disk->why_not();
             cvtest::write_file(settings() / "keep", "x");
             return disk->make_read_only() ? std::string() : disk->why_not();
         },
         "Read-only file system"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all(settings(), ec);
        std::unique_ptr<cvtest::SmallTmpfs> disk;
        if (const std::string why = c.prepare(disk); !why.empty()) {
            std::printf("skipped \"%s\": %s\n", c.what, why.c_str());
            continue;
        }
        const RunResult r = cvtest::run_program(program(), options({dump().string()}));
        ASSERT_FALSE(r.timed_out) << r.err;
        EXPECT_EQ(r.exit_status, 4) << r.err;
        EXPECT_NE(r.err.find("error: the dump could not be stored in \"" + settings().string() + "\": " + c.reason +
                             "\n"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("rejected the dump"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::is_regular_file(stored));
        EXPECT_FALSE(fs::exists(settings() / "cv.us.0.z64.temp"));
        if (c.what == std::string("a folder")) { EXPECT_EQ(cvtest::read_file(stored / "keep"), "x"); }
    }
}

// A quit signal while an error box of the menus is open (the window's thread
// waits on it) closes the box and ends the program in order: the controls are
// written. The desktop's zenity stands in for the box: the launcher's file
// dialog answers a dump that is not there, and the box that tells so stays
// open until it is ended (far longer than the run may take).
TEST_F(RunGameNothingLost, AQuitSignalWhileAMessageBoxIsOpenClosesItAndEndsInOrder) {
    const fs::path bin = dir_ / "bin", box_pid = dir_ / "box.pid", missing = dir_ / "missing.z64";
    fs::create_directories(bin);
    cvtest::write_file(bin / "zenity", "#!/bin/sh\n"
                                       "case \"$*\" in *--file-selection*) echo \"" + missing.string() + "\"; exit 0;; esac\n"
                                       "echo $$ > \"" + box_pid.string() + ".part\"\n"
                                       "mv \"" + box_pid.string() + ".part\" \"" + box_pid.string() + "\"\n"
                                       "sleep 600 & child=$!\n"
                                       "trap 'kill $child; exit 143' TERM\n"
                                       "wait\n");
    fs::permissions(bin / "zenity", fs::perms::owner_all);
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        std::error_code ec;
        fs::remove_all(settings(), ec);
        fs::remove(box_pid, ec);
        RunOptions o = options();
        o.env["PATH"] = bin.string() + ":" + (std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin");
        o.env["DISPLAY"] = ":cv-test-display";  // a desktop to show the box on (the stand-in's)
        o.env["CV_TEST_DROPS"] = "keys:Return";
        std::atomic<int> pid{0};
        o.started_pid = &pid;
        int box = 0;
        // The signal goes once the box says it is open, however long the program
        // takes to get there (a loaded machine, the race check): only the run's
        // own end stops the wait.
        std::atomic<bool> ended{false};
        std::thread signaller([&] {
            while (!ended.load() && !fs::exists(box_pid)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!fs::exists(box_pid)) return;
            box = std::stoi(cvtest::read_file(box_pid));
            ::kill(pid.load(), sig);
        });
        const RunResult r = cvtest::run_program(program(), o);
        ended = true;
        signaller.join();
        ASSERT_NE(box, 0) << "no box was shown\n" << r.out << r.err;
        ASSERT_FALSE(r.timed_out) << r.err;
        EXPECT_EQ(r.exit_status, 0) << r.err;
        EXPECT_NE(r.out.find("[ERROR] Failed to open ROM file.\n\ncannot read " + missing.string() +
                             ": No such file or directory\n"),
                  std::string::npos)
            << r.out;
        // The signal's thread closes the box while the runtime shuts down: the two
        // lines may come in either order, both after the signal and before main ends.
        const std::string received = " received: quitting (a second one ends the program at once)\n";
        EXPECT_TRUE(in_order(r.err, {received, "[cv] vuderu::start returned -- runtime shut down\n",
                                     "[cv] leaving main\n"}));
        EXPECT_TRUE(in_order(r.err, {received,
                                     "[cv-ui] quitting: closed the dialog that was open (process " + std::to_string(box) +
                                         ")\n",
                                     "[cv] leaving main\n"}));
        EXPECT_NE(::kill(box, 0), 0) << "the box is still open";
        EXPECT_TRUE(fs::is_regular_file(settings() / "controls.json"));
    }
}

// The settings the program writes as it ends cannot be written: a folder stands
// where the ".temp" files of "mods.json" and "controls.json" go, so every write
// fails, the end's too. The game's start made the mod choices due (its game
// mode) and the end writes the controls. Each failure is told before the
// program ends, with the window still there for its box, and each file keeps
// what it held.
TEST_F(RunGameNothingLost, SettingsThatCannotBeWrittenAtTheEndAreToldAndKept) {
    RunOptions o = options({dump().string()});
    o.env["CV_TEST_SAVES"] = "quit";
    const fs::path mods = settings() / "mods.json", controls = settings() / "controls.json";
    RunResult r = cvtest::run_program(program(), o);
    ASSERT_EQ(r.exit_status, 0) << r.err;
    ASSERT_TRUE(fs::is_regular_file(controls)) << r.err;
    const std::string good_controls = cvtest::read_file(controls);
    const std::string good_mods = R"({"enabled_mods": [], "latest_game_mode": "earlier", "mod_order": []})";
    cvtest::write_file(mods, good_mods);
    for (const fs::path& file : {mods, controls}) fs::create_directories(file.string() + ".temp");

    r = cvtest::run_program(program(), o);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_TRUE(in_order(r.err, {"Failed to write the controls to \"" + controls.string() + "\".",
                                 "Failed to write the mod choices as the program ended. Could not write \"" +
                                     mods.string() +
                                     "\": Is a directory; the previous file was kept. "
                                     "\"mods.json\" still holds the choices saved before: the changes since then are "
                                     "lost.\n",
                                 "[cv] shutting down: window\n", "[cv] leaving main\n"}))
        << r.err;
    EXPECT_EQ(cvtest::read_file(mods), good_mods);
    EXPECT_EQ(cvtest::read_file(controls), good_controls);
}

// 1,100 mods in the folder, under the usual limit of 1,024 open descriptors a
// program is given: every one is listed (a package holds no descriptor)
// and the controls are saved at the quit. A hard limit above the soft one gives
// the program more room: it raises its soft limit toward it, up to 4,096.
TEST_F(RunGameNothingLost, ElevenHundredModsUnderALimitOf1024DescriptorsAreAllListedAndTheControlsSaved) {
    constexpr int kMods = 1100;
    const fs::path mods = settings() / "mods";
    fs::create_directories(mods);
    for (int i = 0; i < kMods; ++i) {
        const std::string id = "many" + std::to_string(10000 + i);
        cvtest::write_file(mods / (id + ".nrm"), cvtest::make_zip({{"mod.json", manifest(id)}}));
    }
    const struct {
        uint64_t soft, hard, raised;
    } limits[] = {{1024, 1024, 1024}, {1024, 8192, 4096}, {1024, 2048, 2048}};
    for (const auto& limit : limits) {
        SCOPED_TRACE("limits " + std::to_string(limit.soft) + " and " + std::to_string(limit.hard));
        fs::remove(settings() / "controls.json");
        RunOptions o = options({});
        o.open_files_limit = {limit.soft, limit.hard};
        o.env["CV_TEST_OPEN_SETTINGS"] = "mods@0";
        const std::string cue = "[cv-mods] mod list of cv:";
        o.signal_after_stderr = cue;
        o.signal = SIGTERM;
        std::atomic<int> pid{0};
        o.started_pid = &pid;
        std::string limits_seen;
        o.on_stderr = [&](const std::string& err) {
            if (limits_seen.empty() && err.find(cue) != std::string::npos)
                limits_seen = cvtest::read_file(fs::path("/proc") / std::to_string(pid.load()) / "limits");
        };
        const RunResult r = cvtest::run_program(program(), o);
        ASSERT_FALSE(r.timed_out) << r.err;
        EXPECT_EQ(r.exit_status, 0) << r.err.substr(0, 4000);
        const std::string listed = cvtest::rest_of_line(r.err, cue);
        int count = 0;
        for (size_t at = listed.find(" (enabled)"); at != std::string::npos; at = listed.find(" (enabled)", at + 1))
            ++count;
        EXPECT_EQ(count, kMods) << listed.substr(0, 2000);
        EXPECT_EQ(r.err.find("not listed (could not be opened)"), std::string::npos)
            << cvtest::rest_of_line(r.err, "not listed (could not be opened)").substr(0, 2000);
        EXPECT_EQ(r.err.find("Could not save the controls"), std::string::npos)
            << cvtest::rest_of_line(r.err, "Could not save the controls");
        EXPECT_TRUE(fs::is_regular_file(settings() / "controls.json"));
        std::istringstream seen(cvtest::rest_of_line(limits_seen, "Max open files"));
        uint64_t soft = 0, hard = 0;
        seen >> soft >> hard;
        EXPECT_EQ(soft, limit.raised) << limits_seen;
        EXPECT_EQ(hard, limit.hard) << limits_seen;
    }
}

// Twelve enabled code mods listed by the launcher, each package then emptied
// in place (as `truncate -s 0` does, or a download manager or `cp` starting to
// write over it), then Start Game pressed: the start is refused in "Error
// loading mods", which names each package and what happened to it, and the
// program goes on, without a fault, until it is asked to end.
TEST_F(RunGameNothingLost, StartGameWithPackagesEmptiedAfterTheLauncherListedThemIsRefusedByName) {
    const std::vector<fs::path> packages = write_code_mod_packages(12);
    store_the_dump();
    const fs::path emptied = dir_ / "emptied";
    RunOptions o = options({});
    without_other_programs(o);
    o.env["CV_TEST_DROPS"] = "file:" + emptied.string() + ";press:Return";  // Start Game, the launcher's first entry
    bool made = false;
    o.on_stderr = [&](const std::string& err) {
        if (made || err.find("[cv] launcher shown: Start Game") == std::string::npos) return;
        for (const fs::path& package : packages) ASSERT_EQ(::truncate(package.c_str(), 0), 0);
        cvtest::write_file(emptied, "");
        made = true;
    };
    for (const fs::path& package : packages)
        o.signal_also_after_stderr.push_back(package.filename().string() +
                                             " changed on disk after it was listed; press Refresh");
    o.signal_after_stderr = "Error loading mods:";
    o.signal = SIGTERM;
    const RunResult r = cvtest::run_program(program(), o);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.signal, 0) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    for (const fs::path& package : packages) {
        const std::string id = package.stem().string();
        EXPECT_NE(r.err.find("Mod " + id + ": Failed to load mod code (" + id +
                             ".nrm changed on disk after it was listed; press Refresh)"),
                  std::string::npos)
            << id << "\n" << r.err;
    }
    EXPECT_EQ(r.err.find("[cv] game thread 1 created"), std::string::npos) << "the refused game was entered\n" << r.err;
}

// The same packages emptied once the mods page has listed them: the details
// of one and its Configure dialog (an option switched there) show what the
// listing read, without a fault.
TEST_F(RunGameNothingLost, DetailsAndConfigureOfAPackageEmptiedAfterItWasListedShowWhatWasListed) {
    const std::vector<fs::path> packages = write_code_mod_packages(12);
    const fs::path emptied = dir_ / "emptied";
    RunOptions o = options({});
    o.env["CV_TEST_OPEN_SETTINGS"] = "mods@0";
    o.env["CV_TEST_MOD_STEPS"] = "wait:" + emptied.string() + ";show:changed03;option:changed03:flag";
    bool made = false;
    o.on_stderr = [&](const std::string& err) {
        if (made || err.find("[cv-mods] mod list of cv:") == std::string::npos) return;
        for (const fs::path& package : packages) ASSERT_EQ(::truncate(package.c_str(), 0), 0);
        cvtest::write_file(emptied, "");
        made = true;
    };
    o.signal_after_stderr = "test: mod step option:changed03:flag";
    o.signal = SIGTERM;
    const RunResult r = cvtest::run_program(program(), o);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.signal, 0) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_NE(r.err.find("test: mod step show:changed03 done: on, free"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("test: mod step option:changed03:flag done"), std::string::npos) << r.err;
    EXPECT_NE(cvtest::read_file(settings() / "mod_config" / "changed03.json").find("\"flag\": true"), std::string::npos);
}

namespace {

// Whether `said` came to hold `text`, waited for at most `seconds`.
bool heard(const std::function<std::string()>& said, const std::string& text, int seconds = 120) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < limit) {
        if (said().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace

// A package that changes while it is installed (emptied once it was checked, as
// a download manager or `cp` does before it writes; emptied or still growing
// while it is copied) is not installed: the installed version stays, nothing
// of the install is left, and the player is told to install it again once it
// is complete. Through the program, the package dropped on its window or
// chosen with "Install Mods" (clicked, the file dialog answered), the package
// changed where a preloaded library holds the program: once its staged file
// is made, or once its first piece is written there.
TEST_F(RunGameNothingLost, APackageChangedWhileItIsInstalledIsNotInstalledAndTheInstalledOneStays) {
    rhitest::VirtualDisplay display(800, 600);  // the window fills it
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path mods = settings() / "mods";
    const std::string installed = cvtest::make_zip({{"mod.json", manifest("big")}});
    std::string newer = manifest("big");
    newer.replace(newer.find("\"1.0.0\""), 7, "\"2.0.0\"");
    std::string data(3u << 20, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 2654435761u) >> 13);
    const std::string package =
        cvtest::make_zip({{"mod.json", newer}, {"data.bin", data, cvtest::ZipEntry::Method::Stored}});
    const fs::path given = dir_ / "downloads" / "big.nrm";
    fs::create_directories(given.parent_path());
    cvtest::FakeZenity zenity;
    zenity.answer(given.string() + "\n");
    const std::string path = std::getenv("PATH");
    const std::string told = "big.nrm changed while it was being installed: install it again once it is complete.";

    // Installs `given` as the player does it, under the kill library, which
    // counts its steps in the mods folder into `steps`: held at `hold_at`
    // (none when negative), where `change` changes `given`. Over the installed
    // big.nrm when there is a change, else in an empty mods folder.
    const auto install = [&](bool chosen, long hold_at, const fs::path& steps, const std::function<void()>& change) {
        fs::remove_all(settings());
        fs::remove(steps);
        fs::create_directories(mods);
        if (hold_at >= 0) cvtest::write_file(mods / "big.nrm", installed);
        cvtest::write_file(given, package);
        RunOptions o = options({});
        o.env["LD_PRELOAD"] = CV_KILL_LIBRARY;
        o.env["CV_KILL_FOLDER"] = mods.string();
        o.env["CV_KILL_STEPS"] = steps.string();
        if (hold_at >= 0) {
            o.env["CV_KILL_AT"] = std::to_string(hold_at);
            o.env["CV_KILL_STOP"] = "1";
        }
        o.timeout_seconds = 240;
        if (chosen) {
            draw_in_window(o, display.name());
            o.env["PATH"] = path;
            o.env["CV_TEST_OPEN_SETTINGS"] = "mods@0";
            o.env["CV_TEST_MODS_PAGE"] = "1";
        } else {
            o.env["SDL_VIDEODRIVER"] = "x11";
            o.env["DISPLAY"] = display.name();
            // The question to overwrite answered "Overwrite" (as a change that is
            // not seen lets it come), the error "OK".
            o.env["CV_TEST_DROPS"] = given.string() + (hold_at >= 0 ? ";keys:Left,Return" : "");
            o.signal_after_stderr = hold_at >= 0 ? "test: drop step 2" : "test: drop step 1";
            o.signal = SIGTERM;
        }
        std::atomic<int> pid{0};
        o.started_pid = &pid;
        std::mutex err_mutex;
        std::string err;
        const auto said = [&] {
            std::lock_guard lock(err_mutex);
            return err;
        };
        bool held = false, playing = false;
        std::thread player;
        o.on_stderr = [&](const std::string& text) {
            {
                std::lock_guard lock(err_mutex);
                err = text;
            }
            if (hold_at >= 0 && !held && text.find("stopped at point ") != std::string::npos) {
                held = true;
                if (cvtest::wait_all_threads_stopped(pid.load(), 60)) change();
                ::kill(pid.load(), SIGCONT);
            }
            if (!chosen || playing || text.find("[cv-mods] mod list of cv:") == std::string::npos ||
                text.find("test: mods page: ") == std::string::npos)
                return;
            playing = true;
            // The player clicks "Install Mods", then the "OK" of the error that
            // comes up (where an 800 x 600 window draws a prompt's one button).
            player = std::thread([&] {
                const std::string all = said();
                const size_t at = all.rfind("test: mods page: ") + std::strlen("test: mods page: ");
                const std::optional<cvtest::PageReport> page =
                    cvtest::parse_page_report(all.substr(at, all.find('\n', at) - at));
                const std::optional<cvtest::WindowBox> window = cvtest::shown_window(display.name());
                if (page && window && (*page)["install"].known) {
                    const cvtest::PageBox b = (*page)["install"];
                    // A click the menus took before they were ready to is clicked
                    // again. A file chosen brings the mods page up again, saying so.
                    const auto answered = [&] {
                        const std::string now = said();
                        const std::string opened = "[cv-ui] settings opened on the mods tab\n";
                        const size_t first = now.find(opened);
                        return first != std::string::npos &&
                               now.find(opened, first + opened.size()) != std::string::npos;
                    };
                    for (int click = 0; click < 6 && !answered(); ++click) {
                        cvtest::click_screen(display.name(), window->x + b.x + b.w / 2, window->y + b.y + b.h / 2);
                        for (int i = 0; i < 500 && !answered(); ++i)
                            std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                    for (auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
                         std::chrono::steady_clock::now() < limit;) {
                        const std::string now = said();
                        if (now.find("[cv-mods] mods installed: ") != std::string::npos) break;
                        if (now.find("[cv-mods] mods not installed: ") != std::string::npos ||
                            now.find("[cv-mods] mods to overwrite: ") != std::string::npos) {
                            const std::string answered = "[cv-ui] prompt \"Error Installing Mods\" answered: OK";
                            for (int click = 0; click < 6 && !heard(said, answered, 10); ++click)
                                cvtest::click_screen(display.name(), window->x + 271, window->y + 335);
                            break;
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                }
                if (pid.load() > 0) ::kill(pid.load(), SIGTERM);
            });
        };
        const RunResult r = cvtest::run_program(program(), o);
        if (player.joinable()) player.join();
        return r;
    };

    for (const bool chosen : {false, true}) {
        const std::string gesture = chosen ? "chosen with Install Mods" : "dropped";
        // A whole install, unchanged, counts the steps it takes in the mods folder
        // (the same as over an installed package, up to its copy).
        const fs::path steps = dir_ / ("steps-" + std::to_string(chosen) + ".txt");
        const RunResult whole = install(chosen, -1, steps, nullptr);
        ASSERT_FALSE(whole.timed_out) << gesture << "\n" << whole.err;
        if (no_vulkan_device(whole)) GTEST_SKIP() << "no Vulkan device";
        ASSERT_NE(whole.err.find("[cv-mods] mods installed: big.nrm\n"), std::string::npos) << gesture << "\n"
                                                                                            << whole.err;
        ASSERT_EQ(cvtest::read_file(mods / "big.nrm"), package) << gesture;
        const std::string taken = cvtest::read_file(steps);
        const long staged = after_step(taken, "create big.nrm.new");
        const long first_piece = after_step(taken, "write big.nrm.new");
        ASSERT_GT(staged, 0) << taken;
        ASSERT_GT(first_piece, staged) << taken;

        const struct {
            const char* what;
            long hold_at;
            std::function<void()> change;
        } changes[] = {
            {"emptied once it was checked", staged, [&] { fs::resize_file(given, 0); }},
            {"emptied while it is copied", first_piece, [&] { fs::resize_file(given, 0); }},
            {"still growing while it is copied", first_piece,
             [&] { std::ofstream(given, std::ios::binary | std::ios::app) << std::string(1u << 20, 'x'); }},
        };
        for (const auto& c : changes) {
            SCOPED_TRACE(gesture + ", " + c.what);
            const RunResult r = install(chosen, c.hold_at, steps, c.change);
            ASSERT_FALSE(r.timed_out) << r.err;
            ASSERT_NE(r.err.find("stopped at point " + std::to_string(c.hold_at) + "\n"), std::string::npos) << r.err;
            const std::string held_steps = cvtest::read_file(steps);
            ASSERT_EQ(after_step(held_steps, c.hold_at == staged ? "create big.nrm.new" : "write big.nrm.new"), c.hold_at)
                << held_steps;
            EXPECT_NE(r.err.find("[cv-mods] mods not installed: " + told + "\n"), std::string::npos) << r.err;
            if (chosen)
                EXPECT_NE(r.err.find("[cv-ui] prompt \"Error Installing Mods\" answered: OK"), std::string::npos)
                    << r.err;
            else
                EXPECT_NE(r.err.find("test: drop step 1 done: settings on mods, prompt \"Error Installing Mods\": " +
                                     told + "\n"),
                          std::string::npos)
                    << r.err;
            EXPECT_EQ(r.err.find("[cv-mods] mods installed: "), std::string::npos) << r.err;
            std::vector<std::string> listing;
            for (const fs::directory_entry& e : fs::directory_iterator(mods))
                listing.push_back(e.path().filename().string());
            EXPECT_EQ(listing, std::vector<std::string>{"big.nrm"});
            EXPECT_EQ(cvtest::read_file(mods / "big.nrm"), installed) << "the installed version stays";
        }
    }
}
