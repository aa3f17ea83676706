// Saves and Controller Pak images in the running program, however it ends: the
// program linked with the tests' synthetic game, which writes a pak file through
// the game's own pak routines and the same text to its cartridge save
// (CV_TEST_SAVES in tests/port/synthetic_game.cpp), then quits, waits for a
// signal, ends with a fatal error or calls an address with no routine; or saves
// and loads through the game's save and load menus. The settings folder is a
// temporary one (LOCALAPPDATA).
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/port/program_run.h"
#include "tests/port/run_game_output.h"
#include "tests/port/synthetic_game.h"
#include "tests/support/file_faults.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using cvtest::RunOptions;
using cvtest::RunResult;

namespace {

class RunGameSaves : public cvtest::ProgramRun {
protected:
    RunGameSaves() {
        dump();  // written before the first run
        fs::create_directories(settings());
    }
    fs::path pak() const { return settings() / "controller_pak_1.pak"; }
    fs::path save() const { return settings() / "saves" / "cv.us.0.bin"; }

    RunResult run(const std::string& mode, const std::string& signal_after = {}) const {
        RunOptions o = options({dump().string()});
        o.env["CV_TEST_SAVES"] = mode;
        if (!signal_after.empty()) {
            o.signal_after_stderr = signal_after;
            o.signal = SIGTERM;
        }
        return cvtest::run_program(program(), o);
    }
    // A run whose message boxes go to a stand-in zenity that keeps its arguments;
    // a display is named, as on a desktop (the dummy video driver ignores it).
    RunResult run_with_box(const std::string& mode, const std::string& signal_after = {}, int signal = 0) const {
        const fs::path bin = dir_ / "bin";
        fs::create_directories(bin);
        cvtest::write_file(bin / "zenity", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + box_file().string() +
                                               ".part\"\nmv \"" + box_file().string() + ".part\" \"" +
                                               box_file().string() + "\"\n");
        fs::permissions(bin / "zenity", fs::perms::owner_all);
        RunOptions o = options({dump().string()});
        o.env["CV_TEST_SAVES"] = mode;
        o.env["PATH"] = bin.string() + ":" + (std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin");
        o.env["DISPLAY"] = ":cv-test-display";
        o.signal_after_stderr = signal_after;
        o.signal = signal;
        return cvtest::run_program(program(), o);
    }
    fs::path box_file() const { return dir_ / "box.args"; }
    // What the box was shown with; a box of a crashed program may come up just
    // after it ended.
    std::string box_text() const {
        for (int i = 0; i < 500 && !fs::exists(box_file()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(box_file()) ? cvtest::read_file(box_file()) : std::string("(no box was shown)");
    }
    // The pak image holds the generation's text, and so does the save file.
    ::testing::AssertionResult hold_generation(int generation) {
        char text[32];
        std::snprintf(text, sizeof text, "pak generation %03d", generation);
        const std::string image = fs::exists(pak()) ? cvtest::read_file(pak()) : std::string{};
        if (image.size() != 32768 || image.find(text) == std::string::npos) {
            return ::testing::AssertionFailure() << "the pak image (" << image.size() << " bytes) lacks \"" << text
                                                 << "\"";
        }
        std::snprintf(text, sizeof text, "save generation %03d", generation);
        const std::string saved = fs::exists(save()) ? cvtest::read_file(save()) : std::string{};
        if (saved.size() != 32768 || saved.rfind(text, 0) != 0) {
            return ::testing::AssertionFailure() << "the save file (" << saved.size() << " bytes) does not start with \""
                                                 << text << "\"";
        }
        return ::testing::AssertionSuccess();
    }
    // What only the exit actions write: the pak's last block holds "pak exit
    // <generation>" and the save file "save exit <generation>" from byte 32.
    ::testing::AssertionResult hold_exit_changes(int generation) {
        char text[32];
        std::snprintf(text, sizeof text, "pak exit %03d", generation);
        const std::string image = fs::exists(pak()) ? cvtest::read_file(pak()) : std::string{};
        if (image.size() != 32768 || image.compare(32768 - 32, std::strlen(text), text) != 0)
            return ::testing::AssertionFailure() << "the pak image's last block lacks \"" << text << "\"";
        std::snprintf(text, sizeof text, "save exit %03d", generation);
        const std::string saved = fs::exists(save()) ? cvtest::read_file(save()) : std::string{};
        if (saved.size() != 32768 || saved.compare(32, std::strlen(text), text) != 0)
            return ::testing::AssertionFailure() << "the save file lacks \"" << text << "\" at byte 32";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(RunGameSaves, APakFileWrittenByTheGameIsFoundAgainAfterARestart) {
    const RunResult first = run("quit");
    ASSERT_FALSE(first.timed_out) << first.err;
    EXPECT_EQ(first.exit_status, 0) << first.err;
    EXPECT_NE(first.err.find("[cv] created Controller Pak"), std::string::npos) << first.err;
    EXPECT_NE(first.err.find("[cv] test game: wrote generation 1 (0)\n"), std::string::npos) << first.err;
    EXPECT_TRUE(hold_generation(1));

    const RunResult second = run("quit");
    EXPECT_EQ(second.exit_status, 0) << second.err;
    EXPECT_NE(second.err.find("[cv] test game: the pak file holds \"pak generation 001\"\n"), std::string::npos)
        << second.err;
    EXPECT_NE(second.err.find("[cv] test game: wrote generation 2 (0)\n"), std::string::npos) << second.err;
    EXPECT_TRUE(hold_generation(2));
}

TEST_F(RunGameSaves, FatalExitsWriteTheLastChangesFirst) {
    struct Case {
        const char* mode;
        int status;
        std::vector<std::string> said;  // in this order; other threads' lines may come between
    };
    const Case cases[] = {
        {"fatal", 1, {"test game: a fatal error\n", "Exiting with exit status '1'."}},
        {"miss", 3, {"[cv] no function registered at 0x807FFF00\n"}},
    };
    int generation = 0;
    for (const Case& c : cases) {
        const RunResult r = run(c.mode);
        ++generation;
        ASSERT_FALSE(r.timed_out) << c.mode << "\n" << r.err;
        EXPECT_EQ(r.exit_status, c.status) << c.mode << "\n" << r.err;
        EXPECT_TRUE(cvtest::in_order(r.err, c.said)) << c.mode;
        EXPECT_EQ(r.err.find("did not finish"), std::string::npos) << c.mode << "\n" << r.err;
        EXPECT_TRUE(hold_generation(generation)) << c.mode << "\n" << r.err;
        EXPECT_TRUE(hold_exit_changes(generation)) << c.mode << "\n" << r.err;
        // The game mode the start recorded, due for "mods.json" within a second
        // of the start: the exit actions write it too, no static object is torn down.
        EXPECT_TRUE(fs::is_regular_file(settings() / "mods.json")) << c.mode << "\n" << r.err;
        fs::remove(settings() / "mods.json");
    }
}

// A crash of the program itself (a fatal signal): the report in Linux's terms,
// a message box for the player, exit status 3. Nothing more is written (the
// heap may be what broke), but what the game saved before is in its files.
TEST_F(RunGameSaves, ACrashIsReportedToldInABoxAndExitsThreeWithTheEarlierSaveIntact) {
    const RunResult r = run_with_box("crash");
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 3) << r.err;
    EXPECT_NE(r.err.find("[cv] ==== CRASH ====\n[cv] SIGSEGV (invalid memory access) at 0x"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("ACCESS_VIOLATION"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("before exit"), std::string::npos) << r.err;
    EXPECT_TRUE(hold_generation(1)) << r.err;
    const std::string box = box_text();
    EXPECT_NE(box.find("--error"), std::string::npos) << box;
    EXPECT_NE(box.find("The game has crashed (SIGSEGV (invalid memory access))."), std::string::npos) << box;
    // Standard error is the test's pipe: the box says so, not the terminal.
    EXPECT_NE(box.find("The crash report went to standard error, a pipe"), std::string::npos) << box;
    EXPECT_EQ(box.find("terminal"), std::string::npos) << box;
}

// A SIGSEGV another process sends is named with its sender, in the report and
// in the box, and no address is read out of it; it ends as a crash does.
TEST_F(RunGameSaves, ASegvSentByAnotherProcessIsToldAsSentByIt) {
    const RunResult r = run_with_box("wait", "[cv] test game: waiting\n", SIGSEGV);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 3) << r.err;
    const std::string sender = std::to_string(::getpid());
    EXPECT_NE(r.err.find("[cv] SIGSEGV sent by process " + sender + " (user "), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("while reading address"), std::string::npos) << r.err;
    const std::string box = box_text();
    EXPECT_NE(box.find("The game was ended by a SIGSEGV signal sent by another program (process " + sender + ")."),
              std::string::npos)
        << box;
    EXPECT_EQ(box.find("crashed"), std::string::npos) << box;
}

// A fault of game code caught before it reaches the host (a read past RDRAM's
// end): a crash too. The report names what was accessed and the routine with
// its game address, the saves are written as at every orderly end, a box tells
// the player, and the exit status is 3.
TEST_F(RunGameSaves, AGameCodeFaultIsACrashThatNamesTheRoutineKeepsTheSavesAndExitsThree) {
    const RunResult r = run_with_box("fault");
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 3) << r.err;
    EXPECT_TRUE(cvtest::in_order(r.err, {"[cv] ==== CRASH ====\n",
                                         "game code: 1-byte access at 0x80800000 lies outside RDRAM\n",
                                         "in the game routine at 0x80700300 (",
                                         "synthetic_fault_routine", "[cv] ================\n"}))
        << r.err;
    EXPECT_TRUE(hold_generation(1)) << r.err;
    EXPECT_TRUE(hold_exit_changes(1)) << r.err;
    const std::string box = box_text();
    EXPECT_NE(box.find("The game has crashed: its code went wrong in the game routine at 0x80700300"),
              std::string::npos)
        << box;
    EXPECT_NE(box.find("1-byte access at 0x80800000 lies outside RDRAM"), std::string::npos) << box;
    EXPECT_NE(box.find("Your saves are kept"), std::string::npos) << box;
}

// The box names where the crash report went as it is: a file standard error
// was sent to, or the log of a start without a terminal, never the terminal.
TEST_F(RunGameSaves, TheCrashBoxNamesTheFileTheReportWentTo) {
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    cvtest::write_file(bin / "zenity", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + box_file().string() + "\"\n");
    fs::permissions(bin / "zenity", fs::perms::owner_all);
    const fs::path err_file = dir_ / "errors.txt";
    struct Case {
        const char* what;
        bool to_file;  // standard error sent to `err_file`; else no terminal at all
        fs::path place;
    };
    const Case cases[] = {
        {"standard error sent to a file", true, err_file},
        {"started without a terminal", false, settings() / "cv.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(box_file());
        RunOptions o = options();
        o.env["CV_TEST_SAVES"] = "fault";
        o.env["PATH"] = bin.string() + ":/usr/bin:/bin";
        o.env["DISPLAY"] = ":cv-test-display";
        fs::path program = this->program();
        if (c.to_file) {
            program = "/bin/sh";
            o.args = {"-c", "exec \"$0\" \"$1\" 2>\"$2\"", this->program().string(), dump().string(), err_file.string()};
        } else {
            o.args = {dump().string()};
            o.capture_output = false;
        }
        const RunResult r = cvtest::run_program(program, o);
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_status, 3);
        const std::string box = box_text();
        EXPECT_NE(box.find("The crash report is in the file " + c.place.string() + "."), std::string::npos) << box;
        EXPECT_EQ(box.find("terminal"), std::string::npos) << box;
        ASSERT_TRUE(fs::exists(c.place));
        EXPECT_NE(cvtest::read_file(c.place).find("==== CRASH ===="), std::string::npos);
    }
}

// A run whose log has reached its bound (a mod wrote 17 MiB of lines) still
// has the report of its end in "cv.log", after the one line that says the rest
// is left out: a crash signal's (raw addresses from the handler, the names
// from the child it starts) and a fault of game code's (through the log's
// streams, then the saves), each ending the program with status 3.
TEST_F(RunGameSaves, PastTheLogsBoundTheReportOfACrashStillReachesIt) {
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    cvtest::write_file(bin / "zenity", "#!/bin/sh\nexit 0\n");
    fs::permissions(bin / "zenity", fs::perms::owner_all);
    const std::string note =
        "[cv] this run's log has reached its limit of 16 MiB: nothing more is written to it in this run but a crash "
        "report\n";
    const struct {
        const char* mode;
        std::vector<std::string> after;  // after the note, in this order
    } cases[] = {
        {"crash", {"[cv] ==== CRASH ====\n[cv] SIGSEGV (invalid memory access) at 0x", "[cv] stack:\n",
                   "[cv] with names and source lines:\n", "[cv] ================\n"}},
        {"fault", {"[cv] ==== CRASH ====\n", "game code: 1-byte access at 0x80800000 lies outside RDRAM\n",
                   "synthetic_fault_routine", "[cv] ================\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        fs::remove(settings() / "cv.log");
        RunOptions o = options({dump().string()});
        o.env["CV_TEST_SAVES"] = c.mode;
        o.env["CV_TEST_LOG_LINES"] = "300000";
        o.env["PATH"] = bin.string() + ":/usr/bin:/bin";
        o.env["DISPLAY"] = ":cv-test-display";
        o.capture_output = false;  // no terminal: the output goes to cv.log
        const RunResult r = cvtest::run_program(program(), o);
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_status, 3);
        const std::string log = cvtest::read_file(settings() / "cv.log");
        const size_t at = log.find(note);
        ASSERT_NE(at, std::string::npos) << log.size() << " bytes";
        EXPECT_LE(at, 16u << 20);
        EXPECT_EQ(log.find("[cv-mods] test line 299999 "), std::string::npos);
        EXPECT_TRUE(cvtest::in_order(log.substr(at + note.size()), c.after)) << log.substr(at);
    }
}

TEST_F(RunGameSaves, SigtermShutsDownInOrderAndWritesEverything) {
    const RunResult r = run("wait", "[cv] test game: waiting\n");
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_NE(r.err.find("[cv] SIGTERM received: quitting"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[cv] shutting down: done\n"), std::string::npos) << r.err;
    EXPECT_TRUE(hold_generation(1)) << r.err;
    EXPECT_TRUE(fs::is_regular_file(settings() / "controls.json"));
}

// The disk is full when the game saves (the save's ".temp" place writes to
// /dev/full, as a full disk does): the player is told the save is written when
// the game ends. Space is freed while the game waits; however the program is
// then asked to end in order (a quit signal, the game's own quit, the window
// closed and its question answered "Quit", the question the menus' Quit asks
// too), the save is in the file.
TEST_F(RunGameSaves, ASaveThatFailedOnAFullDiskIsWrittenAtEveryOrderlyEnd) {
    const fs::path temp = settings() / "saves" / "cv.us.0.bin.temp";
    fs::create_directories(temp.parent_path());
    const std::string failed = "Failed to write to the save file: the disk is full. Free some space on the disk; the "
                               "game's save is kept in memory and written at its next save, or when the game ends.\n";
    struct Case {
        const char* how;
        const char* mode;  // the game's: "wait" for the signal, or a quit of its own once there is room
        int signal;
        const char* said;  // the quit, after the failure
    };
    const Case cases[] = {
        {"SIGTERM", "wait", SIGTERM, "[cv] SIGTERM received: quitting"},
        {"SIGINT", "wait", SIGINT, "[cv] SIGINT received: quitting"},
        {"SIGHUP", "wait", SIGHUP, "[cv] SIGHUP received: quitting"},
        {"the game's quit", "quit_when_room", 0, "[cv] test game: room on the disk: quitting\n"},
        {"the window closed", "close_when_room", 0,
         "[cv] test game: \"Are you sure you want to quit?\" answered Quit\n"},
    };
    int generation = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        fs::create_symlink("/dev/full", temp);
        RunOptions o = options({dump().string()});
        o.env["CV_TEST_SAVES"] = c.mode;
        // Room again once the failure is told: the link goes, once. The program's
        // own ".temp" of a later write is a regular file and is left alone (this
        // runs at every later line of output, while the end write may be under way).
        bool freed = false;
        o.on_stderr = [&](const std::string& err) {
            if (freed || err.find(failed) == std::string::npos) return;
            freed = true;
            std::error_code ec;
            if (fs::is_symlink(temp, ec)) fs::remove(temp, ec);
        };
        if (c.signal != 0) {
            o.signal_after_stderr = failed;
            o.signal_also_after_stderr = {"[cv] test game: waiting\n"};
            o.signal = c.signal;
        }
        const RunResult r = cvtest::run_program(program(), o);
        ++generation;
        ASSERT_FALSE(r.timed_out) << r.err;
        EXPECT_EQ(r.exit_status, 0) << r.err;
        // The game's own quit may be logged before the failure is: it needs
        // only the ".temp" link gone, which the failed write removes itself.
        EXPECT_NE(r.err.find(failed), std::string::npos) << r.err;
        const std::vector<std::string> said = c.signal != 0
                                                  ? std::vector<std::string>{failed, c.said, "[cv] leaving main\n"}
                                                  : std::vector<std::string>{c.said, "[cv] leaving main\n"};
        EXPECT_TRUE(cvtest::in_order(r.err, said)) << r.err;
        EXPECT_EQ(r.err.find("as the game ended"), std::string::npos) << r.err;
        EXPECT_TRUE(hold_generation(generation)) << r.err;
    }
}

// The disk stays full to the end (the save folder a small disk filled up): the
// player is told what the save file holds.
TEST_F(RunGameSaves, ASaveThatFailsAgainAtTheEndIsToldLost) {
    ASSERT_EQ(run("quit").exit_status, 0);
    ASSERT_TRUE(hold_generation(1));
    const std::string first = cvtest::read_file(save());
    cvtest::SmallTmpfs disk(save().parent_path(), 64u << 10);
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
    cvtest::write_file(save(), first);
    {
        std::ofstream filler(save().parent_path() / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        for (int i = 0; i < 16 && filler.write(block.data(), block.size()).flush(); ++i) {
        }
    }
    const RunResult r = run("wait", "Failed to write to the save file: the disk is full.");
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_TRUE(cvtest::in_order(r.err, {"[cv] SIGTERM received: quitting",
                                         "Failed to write to the save file as the game ended: the disk is full. The "
                                         "save file still holds the game's earlier save: the changes since then are "
                                         "lost.\n",
                                         "[cv] leaving main\n"}))
        << r.err;
    const std::string saved = cvtest::read_file(save());
    EXPECT_EQ(saved.rfind("save generation 001", 0), 0u) << "the earlier save is kept";
}

TEST_F(RunGameSaves, ADamagedPakImageIsKeptAsideAndThePlayerIsTold) {
    cvtest::write_file(pak(), std::string(100, 'x'));
    const RunResult r = run("quit");
    EXPECT_EQ(r.exit_status, 0) << r.err;
    const std::string told = "[cv] told the player: The Controller Pak file \"" + pak().string() + "\" was damaged.";
    const std::size_t at = r.err.find(told);
    EXPECT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("told the player", at + told.size()), std::string::npos) << "told more than once\n" << r.err;
    EXPECT_EQ(cvtest::read_file(settings() / "controller_pak_1.pak.damaged.bak"), std::string(100, 'x'));
    EXPECT_TRUE(hold_generation(1));
}

// The game's save menu writes slot 2 of controller 1's pak; after a restart its
// load menu brings the game back. The note on disk holds the header (identity,
// entry 2, sum) and the slot (flags, saved actor records, sum) at its offsets.
TEST_F(RunGameSaves, TheSaveMenuWritesSlotTwoAndTheLoadMenuBringsItBack) {
    const RunResult saved = run("menu_save");
    ASSERT_FALSE(saved.timed_out) << saved.err;
    EXPECT_EQ(saved.exit_status, 0) << saved.err;
    EXPECT_NE(saved.err.find("[cv] test game: save menu ended with 1 after message 0x801809CC\n"), std::string::npos)
        << saved.err;

    const std::string image = fs::exists(pak()) ? cvtest::read_file(pak()) : std::string{};
    ASSERT_EQ(image.size(), 32768u);
    const std::size_t note = image.find(std::string(cvtest::kSaveIdentity, 13));
    ASSERT_NE(note, std::string::npos) << "no save header in the pak image";
    ASSERT_LE(note + 13568, image.size());
    const auto byte = [&](std::size_t at) { return static_cast<uint8_t>(image[note + at]); };
    const auto sum = [&](std::size_t from, std::size_t n) {
        uint8_t s = 0;
        for (std::size_t i = 0; i < n; ++i) s = static_cast<uint8_t>(s + byte(from + i));
        return s;
    };
    EXPECT_EQ(byte(255), sum(0, 255)) << "the header's sum";
    // Entry 2: a saved game, location 0 (no place code), record 0's byte 0x49,
    // the play clock, the marker's low byte and the level.
    const auto state = [](uint32_t offset) { return static_cast<uint8_t>(offset * 11 + 5); };
    const std::vector<uint8_t> entry = {1, 1, 0, cvtest::save_pattern_record(0x49), state(0x0A), state(0x0B),
                                        state(0x09), state(0x1D)};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(byte(16 + 16 + i), entry[i]) << "entry 2 byte " << i;
    for (std::size_t e : {0u, 1u, 3u})
        for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(byte(16 + 8 * e + i), 0) << "entry " << e;
    const std::size_t slot = 256 + 2 * 3328;
    for (uint32_t i = 0; i < 100; ++i) EXPECT_EQ(byte(slot + 768 + i), cvtest::save_pattern_flag(i)) << i;
    for (uint32_t i = 0; i < 512; ++i) EXPECT_EQ(byte(slot + 868 + i), cvtest::save_pattern_actor(i)) << i;
    EXPECT_EQ(byte(slot + 3327), sum(slot, 3327)) << "the slot's sum";

    const RunResult loaded = run("menu_load");
    ASSERT_FALSE(loaded.timed_out) << loaded.err;
    EXPECT_EQ(loaded.exit_status, 0) << loaded.err;
    EXPECT_NE(loaded.err.find("[cv] test game: load menu ended with 1 after message 0x801806E4: records match, flags "
                              "match, actors match, state match\n"),
              std::string::npos)
        << loaded.err;
}

}  // namespace
