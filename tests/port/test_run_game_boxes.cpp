// The boxes the program shows the player, on a virtual X server with no window
// manager, as on a desktop: the program of the tests (its synthetic game) with
// its window on the screen, and the desktop's zenity drawing the boxes, or
// without it the program's own. A test finds a box as a top-level window of
// zenity's (or of the program's own box) on the screen and ends it as a player
// does: the window manager's close button (WM_DELETE_WINDOW), a click on OK,
// Return; or ends the program while it is up.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/modcompiler/symbol_file_builder.h"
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

// How the box is ended: as a player does (its window's close button, a click
// on its OK button, Return), by a quit request to the program (SIGTERM), or by
// the program's end at once (SIGKILL: nothing of the program's runs).
enum class Close { Window, ClickOk, ReturnKey, Quit, KillProgram };

// What a watched run saw of its box.
struct BoxRun {
    RunResult result;
    bool box_shown = false;
    bool running_while_shown = false;  // the program had not ended while the box was up
    std::string err_while_shown;       // standard error as it was then
    cvtest::ScreenImage screen;        // the screen with the box
    std::optional<cvtest::WindowBox> place;  // the box on the screen
    std::vector<std::string> box_arguments;  // the box process's command line
    bool box_closed = false;                 // the box went away once ended
    bool box_process_ended = false;          // and its process ended (Close::KillProgram)
};

// Whether process `pid` (not a child of this one) ends within a minute of now.
bool ends_soon(int pid) {
    const int watch = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (watch < 0) return errno == ESRCH;  // gone already
    pollfd ended{watch, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&ended, 1, 60000);
    } while (ready < 0 && errno == EINTR);
    ::close(watch);
    return ready == 1;
}

// The command line of process `pid`, an argument a string.
std::vector<std::string> command_line(int pid) {
    std::vector<std::string> args;
    if (pid <= 0) return args;
    const std::string all = cvtest::read_file("/proc/" + std::to_string(pid) + "/cmdline");
    for (std::size_t from = 0; from < all.size();) {
        const std::size_t end = all.find('\0', from);
        args.push_back(all.substr(from, end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return args;
}

// The class name the program's own box gives its window.
constexpr const char* kOwnBox = "cv-message-box";

::testing::AssertionResult drawn_to_its_edges(const BoxRun& run);
int dark_pixels_in_box(const BoxRun& run);

// Runs the program on `display` until a box of class `box_class` appears (or the
// program ends), keeps the screen (the own box's once it is drawn to its edges,
// however long a loaded machine takes), checks the program still runs, ends the box as
// `close` says; then, when `end_after_box`, ends the program with SIGTERM, once
// its standard error holds `end_after` when that is given (what the program
// does after the box comes as late as a loaded machine makes it, until the
// program's own time limit).
BoxRun run_until_a_box(const fs::path& program, RunOptions o, const rhitest::VirtualDisplay& display,
                       bool end_after_box, const std::string& box_class = "zenity", Close close = Close::Window,
                       const std::string& end_after = "") {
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
        // Until the box comes up or the program has ended (at its own time limit at
        // the latest): no clock of its own, which a loaded machine could outrun.
        std::optional<std::chrono::steady_clock::time_point> limit;
        while (!limit || std::chrono::steady_clock::now() < *limit) {
            // A box that outlives the program (a crash's) may come up just before it ends.
            if (ended && !limit) limit = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            if (const std::optional<unsigned long> box = desktop.shown(box_class)) {
                run.box_shown = true;
                const int box_pid = desktop.process(*box);
                // The screen once the box is drawn (the own box to its edges, zenity's
                // with its text), however long a loaded machine takes.
                const auto drawn = [&] {
                    return box_class == kOwnBox ? static_cast<bool>(drawn_to_its_edges(run))
                                                : dark_pixels_in_box(run) > 200;
                };
                // Not bound to the program's end: a crash's box outlives it. A box
                // that goes, or is not drawn in two minutes, is the fault told.
                const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
                run.screen = screen.grab();
                run.place = desktop.place(*box);
                while (!drawn() && desktop.shown(box_class) && std::chrono::steady_clock::now() < give_up) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    run.screen = screen.grab();
                    run.place = desktop.place(*box);
                }
                run.box_arguments = command_line(box_pid);
                run.running_while_shown = !ended;
                {
                    std::lock_guard lock(err_mutex);
                    run.err_while_shown = err_so_far;
                }
                const cvtest::WindowBox at = run.place.value_or(cvtest::WindowBox{});
                switch (close) {
                    case Close::Window: desktop.close(*box); break;
                    // The OK button: the box's bottom right corner, 20 pixels in.
                    case Close::ClickOk: cvtest::click_screen(display.name(), at.x + at.width - 68, at.y + at.height - 36); break;
                    case Close::ReturnKey:
                        cvtest::press_screen_key(display.name(), at.x + at.width / 2, at.y + at.height / 2, "Return");
                        break;
                    case Close::Quit:
                        if (pid.load() > 0) ::kill(pid.load(), SIGTERM);
                        break;
                    case Close::KillProgram:
                        if (pid.load() > 0) ::kill(pid.load(), SIGKILL);
                        run.box_process_ended = box_pid > 0 && ends_soon(box_pid);
                        break;
                }
                for (int i = 0; i < 200 && desktop.shown(box_class); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                run.box_closed = !desktop.shown(box_class);
                const auto said_it = [&] {
                    std::lock_guard lock(err_mutex);
                    return err_so_far.find(end_after) != std::string::npos;
                };
                if (end_after_box && pid.load() > 0) {
                    // The quit comes once the box's process has ended (a window
                    // goes before its process does), as a player's would.
                    for (int i = 0; i < 400 && box_pid > 0 && fs::exists("/proc/" + std::to_string(box_pid)); ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    // And once the program has said what comes after the box (the launcher), where a test names it.
                    while (!end_after.empty() && !ended && !said_it())
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    ::kill(pid.load(), SIGTERM);
                }
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    run.result = cvtest::run_program(program, o);
    ended = true;
    watcher.join();
    return run;
}

// The box fits the screen (800x600), whole.
::testing::AssertionResult fits_the_screen(const BoxRun& run) {
    if (!run.place) return ::testing::AssertionFailure() << "the box's place is not known";
    const cvtest::WindowBox& b = *run.place;
    if (b.x >= 0 && b.y >= 0 && b.x + b.width <= 800 && b.y + b.height <= 600) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the box is at " << b.x << "," << b.y << ", " << b.width << "x" << b.height
                                         << ", past the 800x600 screen";
}

// The box's own background at its corners and the middles of its edges: the
// whole window is drawn, to its edges.
::testing::AssertionResult drawn_to_its_edges(const BoxRun& run) {
    if (!run.place || run.screen.pixels.empty()) return ::testing::AssertionFailure() << "no box on the screen";
    const cvtest::WindowBox& b = *run.place;
    const int xs[] = {b.x, b.x + b.width / 2, b.x + b.width - 1}, ys[] = {b.y, b.y + b.height / 2, b.y + b.height - 1};
    for (const int y : ys)
        for (const int x : xs) {
            if ((x == xs[1] && y == ys[1]) || x < 0 || y < 0 || x >= run.screen.width || y >= run.screen.height) continue;
            const uint32_t p = run.screen.pixels[static_cast<std::size_t>(y) * run.screen.width + x];
            if (p != 0xF6F5F4u)
                return ::testing::AssertionFailure() << "the box's pixel at " << x << "," << y << " is " << std::hex << p
                                                     << ", not its background";
        }
    return ::testing::AssertionSuccess();
}

// Dark pixels (text) inside the box on the kept screen.
int dark_pixels_in_box(const BoxRun& run) {
    if (!run.place || run.screen.pixels.empty()) return 0;
    const cvtest::WindowBox& b = *run.place;
    int dark = 0;
    for (int y = std::max(0, b.y); y < std::min(run.screen.height, b.y + b.height); ++y)
        for (int x = std::max(0, b.x); x < std::min(run.screen.width, b.x + b.width); ++x) {
            const uint32_t p = run.screen.pixels[static_cast<std::size_t>(y) * run.screen.width + x];
            if (((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60) ++dark;
        }
    return dark;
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

// The processes of the program's own box that a run of this test started:
// copies of the program drawing a box ("--message-box") whose environment holds
// `marker` (an entry of it, whole). A process that has ended is not one.
std::vector<int> own_box_processes(const std::string& marker) {
    std::vector<int> found;
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const int pid = std::stoi(name);
        const std::vector<std::string> args = command_line(pid);
        if (args.size() < 2 || args[1] != "--message-box") continue;
        const std::string environment = '\0' + cvtest::read_file(it->path() / "environ");
        if (environment.find('\0' + marker + '\0') != std::string::npos) found.push_back(pid);
    }
    return found;
}

// The descriptors of process `pid` open on `target` ("/dev/null"), or on a
// socket for "socket:", in order.
std::set<int> descriptors_on(int pid, const std::string& target) {
    std::set<int> found;
    std::error_code ec;
    for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code link_ec;
        const std::string link = fs::read_symlink(it->path(), link_ec).string();
        if (link == target || (target == "socket:" && link.starts_with("socket:")))
            found.insert(std::stoi(it->path().filename().string()));
    }
    return found;
}

// A display number no X server of this machine has (no socket by its name).
std::string display_of_no_server() {
    const std::string sockets = cvtest::read_file("/proc/net/unix");
    for (int n = 4000;; ++n) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
        if (!fs::exists(path) && sockets.find(path + "\n") == std::string::npos) return ":" + std::to_string(n);
    }
}

class RunGameBoxes : public cvtest::ProgramRun {
protected:
    // An entry of the environment the program and its boxes have, this test's alone.
    std::string marker() const { return "LOCALAPPDATA=" + (dir_ / "appdata").string(); }
};

// A fault of game code with the game's window on the screen: the box is on the
// screen, whole, while the program waits for the player, and the program ends
// with 3 once it is closed or a quit request ends it. With zenity, zenity's
// box; without it, the program's own, whatever X core fonts the server has (the
// system's font path, or only the server's own fonts).
TEST_F(RunGameBoxes, AGameCodeFaultShowsABoxAndEndsWithThreeOnceItIsClosed) {
    const fs::path zenity = desktop_zenity();
    struct Case {
        const char* what;
        bool zenity;
        const char* fonts;  // the X server's font path; empty: the system's
        Close close;
    };
    const Case cases[] = {
        {"zenity, its window closed", true, "", Close::Window},
        {"zenity, a quit request", true, "", Close::Quit},
        {"own box, OK clicked", false, "", Close::ClickOk},
        {"own box, Return, the server's own fonts alone", false, "built-ins", Close::ReturnKey},
        {"own box, its window closed, the server's own fonts alone", false, "built-ins", Close::Window},
        {"own box, a quit request", false, "", Close::Quit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.zenity && zenity.empty()) {
            std::printf("skipped \"%s\": zenity is not installed\n", c.what);
            continue;
        }
        rhitest::VirtualDisplay display(800, 600, c.fonts);
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        RunOptions o = options({dump().string()});
        if (!c.zenity) without_other_programs(o);
        o.env["CV_TEST_SAVES"] = "fault";
        o.timeout_seconds = 150;
        const BoxRun run = run_until_a_box(program(), o, display, false, c.zenity ? "zenity" : kOwnBox, c.close);
        ASSERT_FALSE(run.result.timed_out) << run.result.err;
        ASSERT_TRUE(run.box_shown) << "no box came up\n" << run.result.err;
        cvtest::keep_screen(run.screen, std::string("game-code-fault-box-") + (c.zenity ? "zenity" : "own") +
                                            (c.fonts[0] != '\0' ? "-built-in-fonts" : ""));
        EXPECT_TRUE(fits_the_screen(run));
        EXPECT_GT(dark_pixels_in_box(run), 200) << "no text in the box";
        EXPECT_TRUE(run.running_while_shown) << "the program ended while its box was up";
        EXPECT_NE(run.err_while_shown.find("[cv] ==== CRASH ====\n"), std::string::npos) << run.err_while_shown;
        EXPECT_TRUE(run.box_closed) << "the box is still up";
        EXPECT_EQ(run.result.exit_status, 3) << run.result.err;
        EXPECT_EQ(run.result.err.find("no message box could be shown"), std::string::npos) << run.result.err;
        if (!c.zenity) {
            ASSERT_EQ(run.box_arguments.size(), 5u);
            EXPECT_EQ(run.box_arguments[1], "--message-box");
            EXPECT_TRUE(run.box_arguments[4].starts_with("The game has crashed: its code went wrong in "))
                << run.box_arguments[4];
        }
    }
}

// A crash of the program's own without zenity: the program's own box comes up,
// whole on the screen, and stays for the player after the program has ended
// with 3.
TEST_F(RunGameBoxes, AProgramCrashWithoutZenityLeavesTheProgramsOwnBox) {
    rhitest::VirtualDisplay display(800, 600, "built-ins");
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    RunOptions o = options({dump().string()});
    without_other_programs(o);
    o.env["CV_TEST_SAVES"] = "crash";
    o.timeout_seconds = 150;
    const BoxRun run = run_until_a_box(program(), o, display, false, kOwnBox, Close::ClickOk);
    ASSERT_FALSE(run.result.timed_out) << run.result.err;
    ASSERT_TRUE(run.box_shown) << "no box came up\n" << run.result.err;
    cvtest::keep_screen(run.screen, "crash-box-own");
    EXPECT_TRUE(fits_the_screen(run));
    EXPECT_GT(dark_pixels_in_box(run), 200) << "no text in the box";
    EXPECT_TRUE(run.box_closed) << "the box is still up";
    EXPECT_EQ(run.result.exit_status, 3) << run.result.err;
    EXPECT_EQ(run.result.err.find("no message box could be shown"), std::string::npos) << run.result.err;
    ASSERT_EQ(run.box_arguments.size(), 5u);
    EXPECT_TRUE(run.box_arguments[4].starts_with("The game has crashed (SIGSEGV")) << run.box_arguments[4];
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

// With a desktop but neither zenity (off the PATH) nor a window for the
// program's own box (SDL's dummy video driver), no box can be shown: one line
// says so, with what to install, after the report; for a fault of game code
// and a crash of the program's own alike.
TEST_F(RunGameBoxes, WithoutZenityOrAWindowOneLineSaysWhatToInstall) {
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    const std::string cure =
        "no message box could be shown: this program's own box could not be drawn: SDL's video driver \"dummy\" "
        "shows no window; zenity is not installed; install the Debian package \"zenity\" (sudo apt-get install "
        "zenity)";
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
    }
}

// The text after "--text=" in a stand-in zenity's kept arguments (one a line).
std::string box_text_argument(const std::string& args) {
    const std::size_t at = args.find("--text=");
    if (at == std::string::npos) return {};
    std::string text = args.substr(at + 7);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// "Load ROM" in the launcher with a dump that is not the pinned one: the box on
// the screen says what the start's check says of it, and what to do, not that
// it is another version of the game; its text is the terminal's, byte for
// byte, and the whole box is on the 800x600 screen: zenity's, or without it
// (a zenity that draws no boxes) the program's own.
TEST_F(RunGameBoxes, LoadRomOfATruncatedOrChangedDumpShowsTheChecksReason) {
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path zenity = desktop_zenity();
    if (zenity.empty()) GTEST_SKIP() << "zenity is not installed";
    const std::vector<uint8_t>& good = cvtest::synthetic_dump();
    ASSERT_EQ(good.size(), 0x1000000u);
    std::vector<uint8_t> changed = good;
    changed[0x200000] ^= 0x01;
    // A header of random bytes where the identity is: the cartridge id, the
    // region (0x8E, no letter) and the revision, and the CRC words.
    std::vector<uint8_t> random = good;
    const uint8_t noise[] = {0x5A, 0xC3, 0x11, 0x9F, 0x42, 0xE7, 0x08, 0x6D};
    for (int i = 0; i < 8; ++i) random[0x10 + i] = noise[i];
    random[0x3C] = 0xB1;
    random[0x3D] = 0x27;
    random[0x3E] = 0x8E;
    random[0x3F] = 0x05;
    cvtest::write_file(dir_ / "cut.z64", std::string(good.begin(), good.begin() + 0x800000));
    cvtest::write_file(dir_ / "changed.z64", std::string(changed.begin(), changed.end()));
    const std::string long_name = "a dump with a name as long as a player may give it, kept from an old drive.z64";
    cvtest::write_file(dir_ / long_name, std::string(random.begin(), random.end()));
    // The file dialog answers with the dump; the box is the desktop's own (its
    // arguments kept), or none where it draws no boxes.
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    const fs::path box_args = dir_ / "box.args";
    const auto stand_in = [&](bool draws_boxes) {
        cvtest::write_file(bin / "zenity", "#!/bin/sh\n"
                                           "case \"$1\" in --file-selection) echo \"$CV_TEST_CHOSEN\"; exit 0;; esac\n"
                                           "printf '%s\\n' \"$@\" > \"" + box_args.string() + "\"\n" +
                                           (draws_boxes ? "exec \"" + zenity.string() + "\" \"$@\"\n" : "exit 127\n"));
        fs::permissions(bin / "zenity", fs::perms::owner_all);
    };
    struct Case {
        const char* file;
        bool zenity;                    // zenity draws the box, else the program's own
        std::vector<std::string> said;  // in the box, in this order
        std::vector<std::string> not_said;
    };
    const std::vector<std::string> no_version = {"wrong version"};
    const Case cases[] = {
        {"cut.z64", true,
         {"cut.z64: This dump does not match the pinned target:\n",
          "  - size is 8388608 bytes, expected 16777216 (16 MiB)\n", "truncated", "make the dump again"},
         no_version},
        {"changed.z64", true,
         {"changed.z64: This dump does not match the pinned target:\n", "  - its contents differ from the pinned dump",
          "Make the dump again"},
         no_version},
        // Another game: one way on, and a backslash of the terminal's escape a
        // backslash in the box.
        {long_name.c_str(), true,
         {"This ROM is not the correct game.", long_name + ": This dump does not match the pinned target:\n",
          "  - cartridge id is ", "This is another game", "  - region is '\\x8E'", "  - header CRC is "},
         {"pin a new build", "\\\\"}},
        {long_name.c_str(), false,
         {"This ROM is not the correct game.", long_name + ": This dump does not match the pinned target:\n",
          "  - region is '\\x8E'", "  - header CRC is "},
         {"pin a new build", "\\\\"}},
        {"cut.z64", false, {"cut.z64: This dump does not match the pinned target:\n", "truncated"}, no_version},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.zenity ? ", zenity" : ", own box"));
        stand_in(c.zenity);
        fs::remove(box_args);
        RunOptions o = options({});
        o.env["PATH"] = bin.string() + ":" + zenity.parent_path().string() + ":/usr/bin:/bin";
        o.env["CV_TEST_CHOSEN"] = (dir_ / c.file).string();
        o.env["CV_TEST_DROPS"] = "press:Return";  // on the launcher's first option, "Load ROM"
        o.timeout_seconds = 150;
        const BoxRun run =
            run_until_a_box(program(), o, display, true, c.zenity ? "zenity" : kOwnBox, c.zenity ? Close::Window : Close::ClickOk);
        ASSERT_FALSE(run.result.timed_out) << run.result.err;
        ASSERT_TRUE(run.box_shown) << "no box came up\n" << run.result.err;
        cvtest::keep_screen(run.screen, std::string("load-rom-box-") + (c.zenity ? "zenity-" : "own-") +
                                            (c.file == long_name ? "random-header" : c.file));
        EXPECT_TRUE(fits_the_screen(run));
        EXPECT_TRUE(run.box_closed) << "the box is still up";
        ASSERT_TRUE(fs::exists(box_args));
        std::string text;
        if (c.zenity) {
            text = box_text_argument(cvtest::read_file(box_args));
        } else {
            ASSERT_EQ(run.box_arguments.size(), 5u);
            text = run.box_arguments[4];
        }
        EXPECT_TRUE(cvtest::in_order(text, c.said)) << text;
        for (const std::string& n : c.not_said) EXPECT_EQ(text.find(n), std::string::npos) << n << " in\n" << text;
        // The terminal says it too, the same, and standard error (the log) has the lines to send.
        EXPECT_NE(run.result.out.find("[ERROR] " + text + "\n"), std::string::npos)
            << "the box:\n" << text << "\nthe terminal:\n" << run.result.out;
        EXPECT_NE(run.result.err.find("[cv-ui] \"Load ROM\" refused " + (dir_ / c.file).string() + ":\n[cv-ui] " +
                                      text.substr(0, text.find('\n')) + "\n"),
                  std::string::npos)
            << run.result.err;
        EXPECT_FALSE(fs::exists(settings() / "cv.us.0.z64")) << "a refused dump is not stored";
        EXPECT_EQ(run.result.exit_status, 0) << run.result.err;
    }
}

// A mod's code whose symbol file gives its two functions one export name,
// "twin": the loader refuses it.
cvtest::ModCode code_exporting_one_name_twice() {
    cvtest::SymFile file;
    file.strings = "twin";
    cvtest::SymSection section;
    section.size = 0x10;
    section.functions = {{0, 8}, {8, 8}};
    file.sections = {section};
    file.exports = {{0, 0, 4}, {1, 0, 4}};
    cvtest::ModCode code;
    code.symbols = file.bytes();
    code.binary.assign(0x10, 0);
    return code;
}

// A mod whose symbol file gives two of its functions one export name stops the
// start, and the box on the screen says why, in the line of "Error loading
// mods:" that names the mod, as the terminal does; the player closes it with OK
// and the launcher comes back.
TEST_F(RunGameBoxes, AModRefusedForItsSymbolFileIsToldWhyInTheBox) {
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    const cvtest::ModCode code = code_exporting_one_name_twice();
    fs::create_directories(settings() / "mods");
    cvtest::write_mod_package(settings() / "mods" / "twins.nrm", manifest("twins_mod"), code);
    RunOptions o = options({dump().string()});
    without_other_programs(o);
    o.timeout_seconds = 150;
    const BoxRun run =
        run_until_a_box(program(), o, display, true, kOwnBox, Close::ClickOk, "[cv] launcher shown: ");
    ASSERT_FALSE(run.result.timed_out) << run.result.err;
    ASSERT_TRUE(run.box_shown) << "no box came up\n" << run.result.err;
    cvtest::keep_screen(run.screen, "mod-refused-box-own");
    EXPECT_TRUE(fits_the_screen(run));
    EXPECT_GT(dark_pixels_in_box(run), 200) << "no text in the box";
    EXPECT_TRUE(run.box_closed) << "the box is still up";
    ASSERT_EQ(run.box_arguments.size(), 5u);
    const std::string& text = run.box_arguments[4];
    EXPECT_EQ(text, "Error loading mods:\n\nMod twins_mod: Failed to load mod code (Failed to parse mod symbol "
                    "file: Functions 0 and 1 are both exported as twin)\n");
    EXPECT_NE(run.result.err.find(text), std::string::npos) << "the terminal says it too\n" << run.result.err;
    EXPECT_NE(run.result.err.find("[cv] launcher shown: "), std::string::npos) << run.result.err;
    EXPECT_EQ(run.result.err.find("[cv] game thread 1 created"), std::string::npos) << run.result.err;
}

// Three hundred mods that cannot be loaded: "Error loading mods" names each,
// far more than a screen holds. zenity (a stand-in that keeps what it is asked
// and answers as OK does) and the program's own box are given the same text:
// the list's start on at most 24 lines of 56 letters' width, its last line saying
// where all of it is; the own box fits the screen, 800 x 600 and 1280 x 720,
// and its OK closes it; the whole list is in the program's output.
TEST_F(RunGameBoxes, ThreeHundredModsThatFailToLoadShowTheSameCutTextInEitherBox) {
    const cvtest::ModCode code = code_exporting_one_name_twice();
    fs::create_directories(settings() / "mods");
    for (int i = 0; i < 300; ++i)
        cvtest::write_mod_package(settings() / "mods" / ("twins" + std::to_string(i) + ".nrm"),
                                  manifest("twins_mod_" + std::to_string(i)), code);
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    const fs::path box_args = dir_ / "box.args";
    cvtest::write_file(bin / "zenity", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + box_args.string() + "\"\nexit 0\n");
    fs::permissions(bin / "zenity", fs::perms::owner_all);
    // The text's characters but its blanks and line ends.
    const auto letters = [](const std::string& text) {
        std::string out;
        for (const char c : text)
            if (c != ' ' && c != '\n') out += c;
        return out;
    };
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1280, 720}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        rhitest::VirtualDisplay display(width, height, "built-ins");
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        // zenity's box.
        fs::remove(box_args);
        RunOptions z = options({dump().string()});
        z.env["SDL_VIDEODRIVER"] = "x11";
        z.env["DISPLAY"] = display.name();
        z.env["PATH"] = bin.string();
        z.signal_after_stderr = "[cv] launcher shown: ";
        z.signal = SIGTERM;
        z.timeout_seconds = 150;
        const RunResult zr = cvtest::run_program(program(), z);
        ASSERT_FALSE(zr.timed_out) << zr.err;
        const std::string asked = cvtest::read_file(box_args);
        EXPECT_TRUE(cvtest::in_order(asked, {"--error\n", "--no-markup\n", "--width=520\n"})) << asked;
        const std::string zenity_text = box_text_argument(asked);
        // The program's own box.
        RunOptions o = options({dump().string()});
        without_other_programs(o);
        o.timeout_seconds = 150;
        const BoxRun run = run_until_a_box(program(), o, display, true, kOwnBox, Close::ClickOk);
        ASSERT_FALSE(run.result.timed_out) << run.result.err;
        ASSERT_TRUE(run.box_shown) << "no box came up\n" << run.result.err;
        cvtest::keep_screen(run.screen, "failed-mods-box-own-" + size);
        ASSERT_TRUE(run.place.has_value());
        const cvtest::WindowBox& b = *run.place;
        EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width <= width && b.y + b.height <= height)
            << "the box is at " << b.x << "," << b.y << ", " << b.width << "x" << b.height;
        EXPECT_TRUE(run.box_closed) << "a click on OK did not close it";
        ASSERT_EQ(run.box_arguments.size(), 5u);
        const std::string& own_text = run.box_arguments[4];
        EXPECT_EQ(zenity_text, own_text) << "the two boxes say other words";
        // The list's start, cut to the limit, and where the rest is.
        EXPECT_TRUE(own_text.starts_with("Error loading mods:\n\nMod twins_mod_")) << own_text;
        std::size_t lines = 1;
        std::size_t line_length = 0, longest = 0;
        for (const char c : own_text) {
            if (c == '\n') {
                ++lines;
                line_length = 0;
            } else {
                longest = std::max(longest, ++line_length);
            }
        }
        EXPECT_LE(lines, 24u) << own_text;
        EXPECT_LE(longest, 93u) << own_text;  // a line holds 56 letters' width: 93 thin characters at most
        EXPECT_TRUE(letters(own_text).ends_with(letters("The rest is not shown here: all of it is in this program's output.")))
            << own_text;
        // The whole list where the box says it is.
        for (const RunResult* r : {&zr, &run.result})
            for (int i = 0; i < 300; ++i)
                EXPECT_NE((r->out + r->err).find("Mod twins_mod_" + std::to_string(i) + ": Failed to load mod code"),
                          std::string::npos)
                    << i << " in the " << (r == &zr ? "zenity" : "own box") << " run";
    }
}

// A start with a dump it refuses, from the desktop (no terminal: standard
// input, output and error are not one, and the output goes to the log): the
// refusal is shown in the box "Load ROM" shows it in, whole on the screen, and
// the exit status is the refusal's, once the player has closed it.
TEST_F(RunGameBoxes, ADumpRefusedAtAStartWithoutATerminalIsShownInABox) {
    rhitest::VirtualDisplay display(800, 600, "built-ins");
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    std::vector<uint8_t> changed = cvtest::synthetic_dump();
    changed[0x200000] ^= 0x01;
    cvtest::write_file(dir_ / "changed.z64", std::string(changed.begin(), changed.end()));
    struct Case {
        const char* what;
        fs::path file;
        bool full_disk;  // the settings folder cannot take the dump's copy
        int status;
        std::vector<std::string> said;  // in the box, in this order
        std::string logged;             // in the log
    };
    const Case cases[] = {
        {"another dump", dir_ / "changed.z64", false, 2,
         {(dir_ / "changed.z64").string() + ": This dump does not match the pinned target:\n",
          "  - its contents differ from the pinned dump", "Make the dump again"},
         (dir_ / "changed.z64").string() + ": This dump does not match the pinned target:\n  - its contents differ"},
        {"no file", dir_ / "missing.z64", false, 1,
         {"Failed to open ROM file.\n\n", "cannot read " + (dir_ / "missing.z64").string()},
         "error: cannot read " + (dir_ / "missing.z64").string()},
        {"a full disk", dump(), true, 4,
         {"The dump could not be stored in \"" + settings().string() +
          "\": the disk is full (No space left on device)."},
         "error: the dump could not be stored in \"" + settings().string() + "\": the disk is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(settings());
        if (c.full_disk) {
            fs::create_directories(settings());
            fs::create_symlink("/dev/full", settings() / "cv.us.0.z64.temp");
        }
        RunOptions o = options({c.file.string()});
        o.capture_output = false;  // all three streams on the null device, as from a desktop entry
        without_other_programs(o);
        o.timeout_seconds = 150;
        const BoxRun run = run_until_a_box(program(), o, display, false, kOwnBox, Close::ClickOk);
        ASSERT_FALSE(run.result.timed_out);
        const std::string log = cvtest::read_file(settings() / "cv.log");
        ASSERT_TRUE(run.box_shown) << "no box came up\n" << log;
        cvtest::keep_screen(run.screen, std::string("refused-start-box-") + (c.full_disk ? "full-disk" : c.file.stem().string()));
        EXPECT_TRUE(fits_the_screen(run));
        EXPECT_GT(dark_pixels_in_box(run), 200) << "no text in the box";
        EXPECT_TRUE(run.box_closed) << "the box is still up";
        ASSERT_EQ(run.box_arguments.size(), 5u);
        EXPECT_TRUE(cvtest::in_order(run.box_arguments[4], c.said)) << run.box_arguments[4];
        EXPECT_EQ(run.result.exit_status, c.status) << log;
        // The log has it too, as a terminal would.
        EXPECT_NE(log.find("output goes to this file"), std::string::npos) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

// A text taller than the screen even at the smallest font (sixty thousand
// lines, a word of 20,000 or 130,000 characters): the box fits the screen, its
// OK button is on it and a click on it closes the box.
TEST_F(RunGameBoxes, ATextTallerThanTheScreenKeepsTheOkButtonOnItAndClickable) {
    rhitest::VirtualDisplay display(800, 600, "built-ins");
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    std::string lines;
    for (int i = 0; i < 60000; ++i) lines += "x\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"sixty thousand lines", lines},
        {"a word of twenty thousand characters", std::string(20000, 'w')},
        {"a word of 130,000 characters", std::string(130000, 'w')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunOptions o = options({"--message-box", "1", "A long text", c.text});
        o.timeout_seconds = 120;
        const BoxRun run = run_until_a_box(program(), o, display, false, kOwnBox, Close::ClickOk);
        ASSERT_FALSE(run.result.timed_out);
        ASSERT_TRUE(run.box_shown) << "no box came up\n" << run.result.err;
        cvtest::keep_screen(run.screen, std::string("tall-text-box-") + std::to_string(c.text.size()));
        EXPECT_TRUE(fits_the_screen(run));
        EXPECT_TRUE(drawn_to_its_edges(run));
        EXPECT_GT(dark_pixels_in_box(run), 200) << "no text in the box";
        // The button's face, left of its label, on the screen: the box's bottom
        // right corner is where it is drawn.
        ASSERT_TRUE(run.place.has_value());
        const cvtest::WindowBox& b = *run.place;
        const int x = b.x + b.width - 20 - 96 + 6, y = b.y + b.height - 36;
        ASSERT_TRUE(x >= 0 && y >= 0 && x < run.screen.width && y < run.screen.height);
        EXPECT_EQ(run.screen.pixels[static_cast<std::size_t>(y) * run.screen.width + x], 0xE8E8E8u)
            << "no OK button at the box's bottom right";
        EXPECT_TRUE(run.box_closed) << "a click on OK did not close it";
        EXPECT_EQ(run.result.out, "shown\n");
        EXPECT_EQ(run.result.exit_status, 0) << run.result.err;
    }
}

// A copy started to draw a box with arguments it cannot take says in one line
// what is wrong with them, and ends with 2.
TEST_F(RunGameBoxes, WrongMessageBoxArgumentsAreToldInOneLine) {
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"--message-box", "abc", "T", "x"},
         "error: --message-box: the status descriptor \"abc\" is not a whole number from 0 to 2147483647\n"},
        // Taken as descriptor 1 by a reading that cuts it to an int.
        {{"--message-box", "4294967297", "T", "x"},
         "error: --message-box: the status descriptor \"4294967297\" is not a whole number from 0 to 2147483647\n"},
        {{"--message-box", "1", "T"},
         "error: --message-box takes 3 arguments (a status descriptor, a title and a text), not 2\n"},
        {{"--message-box", "1000000", "T", "x"}, "error: --message-box: the status descriptor 1000000 is not open\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const RunResult r = cvtest::run_program(program(), options(c.args));
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_status, 2);
        EXPECT_EQ(r.err, c.said);
        EXPECT_EQ(r.out, "") << "nothing is told on a descriptor it was not given";
    }
}

// The program's own box on a display that takes its connection and never
// answers (a server that hangs): a quit request ends it, as it ends a box that is up.
TEST_F(RunGameBoxes, OnADisplayThatNeverAnswersAQuitRequestEndsTheOwnBox) {
    rhitest::VirtualDisplay display(800, 600, "built-ins");
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    display.stop_answering();
    RunOptions o = options({"--message-box", "1", "Title", "text"});
    o.env["SDL_VIDEODRIVER"] = "x11";
    o.env["DISPLAY"] = display.name();
    o.timeout_seconds = 40;
    std::atomic<int> pid{0};
    o.started_pid = &pid;
    std::atomic<bool> ended{false};
    bool connected = false;
    std::thread watcher([&] {
        // Once it has its connection to the display, it waits for the answer.
        for (int i = 0; i < 1500 && !ended; ++i) {
            if (pid.load() > 0 && !descriptors_on(pid.load(), "socket:").empty()) {
                connected = true;
                ::kill(pid.load(), SIGTERM);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const RunResult r = cvtest::run_program(program(), o);
    ended = true;
    watcher.join();
    display.answer_again();
    ASSERT_TRUE(connected) << r.err;
    EXPECT_FALSE(r.timed_out) << "SIGTERM did not end the box";
    EXPECT_EQ(r.signal, SIGTERM) << r.err;
    EXPECT_EQ(r.out, "") << "the box did not come up";
}

// DISPLAY naming a display no server serves: the own box says that display
// could not be reached (SDL, finding no X server there, would fall back on a
// video driver that shows no window).
TEST_F(RunGameBoxes, ADisplayThatCannotBeReachedIsSaidSo) {
    const std::string display = display_of_no_server();
    RunOptions o = options({"--message-box", "1", "Title", "text"});
    o.env["SDL_VIDEODRIVER"] = std::nullopt;
    o.env["DISPLAY"] = display;
    const RunResult r = cvtest::run_program(program(), o);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_status, 2) << r.err;
    EXPECT_EQ(r.out, "error: the display \"" + display + "\" (DISPLAY) could not be reached\n");
}

// The own box on each display variable unset, empty or of one character, with
// no server behind any: the one line names the displays that were tried, or
// says there is no desktop when neither names one.
TEST_F(RunGameBoxes, TheOwnBoxNamesTheDisplaysItCouldNotReach) {
    const std::string x = display_of_no_server();
    const std::string none = "error: there is no desktop to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
    const struct {
        std::optional<std::string> display, wayland;
        std::string out;
    } cases[] = {
        {std::nullopt, std::nullopt, none},
        {"", std::nullopt, none},
        {std::nullopt, "", none},
        {"", "", none},
        {std::nullopt, "w", "error: the display \"w\" (WAYLAND_DISPLAY) could not be reached\n"},
        {"", "w", "error: the display \"w\" (WAYLAND_DISPLAY) could not be reached\n"},
        {x, "", "error: the display \"" + x + "\" (DISPLAY) could not be reached\n"},
        {x, "w", "error: neither the display \"" + x + "\" (DISPLAY) nor \"w\" (WAYLAND_DISPLAY) could be reached\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "DISPLAY " << c.display.value_or("(unset)") << ", WAYLAND_DISPLAY "
                                        << c.wayland.value_or("(unset)"));
        RunOptions o = options({"--message-box", "1", "Title", "text"});
        o.env["SDL_VIDEODRIVER"] = std::nullopt;
        o.env["DISPLAY"] = c.display;
        o.env["WAYLAND_DISPLAY"] = c.wayland;
        o.env["XDG_RUNTIME_DIR"] = dir_.path().string();  // no compositor's socket in it
        const RunResult r = cvtest::run_program(program(), o);
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_status, 2) << r.err;
        EXPECT_EQ(r.out, c.out) << r.err;
    }
}

// While a crashed program waits for its own box to come up, on a display that
// takes the box's connection and never answers: a second crash signal makes no
// second report and no second box, the box is ended once the wait is over (none
// is left behind), a quit request that ends the box is told as what happened,
// and the box holds no descriptor on the null device but its standard three.
TEST_F(RunGameBoxes, ACrashWhoseBoxDoesNotComeUpIsToldSoAndLeavesNoBoxBehind) {
    const std::string sender = std::to_string(::getpid());
    const struct {
        const char* what;
        int then;  // sent to the program while it waits
        std::vector<std::string> said;
    } cases[] = {
        {"a second SIGSEGV", SIGSEGV,
         {"[cv] ==== CRASH ====\n",
          "[cv] also SIGSEGV sent by process " + sender + " while the crash is reported: not reported apart\n",
          "[cv] no message box could be shown: this program's own box did not come up within 10 seconds; it was "
          "ended\n"}},
        {"a quit request", SIGTERM,
         {"[cv] ==== CRASH ====\n",
          "[cv] no message box could be shown: this program's own box was ended by SIGTERM before it came up\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rhitest::VirtualDisplay display(800, 600, "built-ins");
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        RunOptions o = options({dump().string()});
        without_other_programs(o);
        o.env["SDL_VIDEODRIVER"] = "x11";
        o.env["DISPLAY"] = display.name();
        o.env["CV_TEST_SAVES"] = "wait";
        o.timeout_seconds = 150;
        std::atomic<int> pid{0};
        o.started_pid = &pid;
        std::mutex err_mutex;
        std::string err_so_far;
        o.on_stderr = [&](const std::string& err) {
            std::lock_guard lock(err_mutex);
            err_so_far = err;
        };
        const auto said = [&](const std::string& text) {
            std::lock_guard lock(err_mutex);
            return err_so_far.find(text) != std::string::npos;
        };
        std::atomic<bool> ended{false};
        std::vector<int> boxes_seen;
        int box = 0;
        std::set<int> own_null_descriptors;  // the box's on the null device, past those it was given
        std::thread watcher([&] {
            const auto wait_for = [&](const std::function<bool()>& done) {
                for (int i = 0; i < 3000 && !ended; ++i) {
                    if (done()) return true;
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                return false;
            };
            if (!wait_for([&] { return said("[cv] test game: waiting\n"); })) return;
            display.stop_answering();
            ::kill(pid.load(), SIGSEGV);
            // The box has its connection to the display, and waits for the answer.
            if (!wait_for([&] {
                    const std::vector<int> found = own_box_processes(marker());
                    return !found.empty() && !descriptors_on(found[0], "socket:").empty();
                }))
                return;
            box = own_box_processes(marker())[0];
            boxes_seen.push_back(box);
            // Past its standard three and what the program had (and handed on) itself.
            own_null_descriptors = descriptors_on(box, "/dev/null");
            for (const int fd : descriptors_on(pid.load(), "/dev/null")) own_null_descriptors.erase(fd);
            for (const int fd : {0, 1, 2}) own_null_descriptors.erase(fd);
            ::kill(pid.load(), c.then);
            while (!ended) {
                for (const int found : own_box_processes(marker()))
                    if (std::find(boxes_seen.begin(), boxes_seen.end(), found) == boxes_seen.end())
                        boxes_seen.push_back(found);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        const RunResult r = cvtest::run_program(program(), o);
        ended = true;
        watcher.join();
        // What is left is looked for before the display answers again (it would let a box come up).
        const std::vector<int> left = own_box_processes(marker());
        for (const int p : left) ::kill(p, SIGKILL);
        display.answer_again();
        ASSERT_FALSE(r.timed_out) << r.err;
        ASSERT_NE(box, 0) << "no box was started\n" << r.err;
        EXPECT_EQ(r.exit_status, 3) << r.err;
        EXPECT_TRUE(cvtest::in_order(r.err, c.said)) << r.err;
        EXPECT_EQ(r.err.find("==== CRASH ===="), r.err.rfind("==== CRASH ====")) << "one report\n" << r.err;
        EXPECT_EQ(boxes_seen.size(), 1u) << "one box";
        EXPECT_TRUE(left.empty()) << left.size() << " box processes left behind";
        EXPECT_TRUE(own_null_descriptors.empty())
            << "descriptor " << *own_null_descriptors.begin() << " of the box is left open on the null device";
    }
}

// A crash after the program's file is gone (an update removed it while the game
// ran): its own box cannot be started for want of the file, which is said with
// the system's reason, and, as zenity would do, what to install.
TEST_F(RunGameBoxes, ACrashAfterTheProgramsFileIsGoneSaysWhatToInstall) {
    const fs::path folder = dir_ / "program";
    fs::create_directories(folder);
    const fs::path copy = folder / program().filename();
    std::error_code linked;
    fs::create_hard_link(program(), copy, linked);
    if (linked) fs::copy_file(program(), copy);  // another file system: a copy of its own
    fs::create_directory_symlink(program().parent_path() / "assets", folder / "assets");
    RunOptions o = options({dump().string()});
    without_other_programs(o);
    o.env["DISPLAY"] = ":97";  // a desktop's name: the box is tried
    o.env["CV_TEST_SAVES"] = "wait";
    std::atomic<int> pid{0};
    o.started_pid = &pid;
    std::atomic<bool> removed{false};
    o.on_stderr = [&](const std::string& err) {
        if (removed || err.find("[cv] test game: waiting\n") == std::string::npos) return;
        removed = true;
        fs::remove(copy);
        ::kill(pid.load(), SIGSEGV);
    };
    const RunResult r = cvtest::run_program(copy, o);
    ASSERT_FALSE(r.timed_out) << r.err;
    ASSERT_TRUE(removed) << r.err;
    EXPECT_EQ(r.exit_status, 3) << r.err;
    EXPECT_TRUE(cvtest::in_order(
        r.err, {"[cv] ==== CRASH ====\n",
                "[cv] no message box could be shown: this program's own box could not be started (No such file or "
                "directory); zenity is not installed; install the Debian package \"zenity\" (sudo apt-get install "
                "zenity)\n"}))
        << r.err;
}

// A crash signal while only the launcher runs (no game was started): the box
// names the program, not the game.
TEST_F(RunGameBoxes, ACrashInTheLauncherNamesTheProgramNotTheGame) {
    rhitest::VirtualDisplay display(800, 600, "built-ins");
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    RunOptions o = options();
    without_other_programs(o);
    o.signal_after_stderr = "[cv] launcher shown: ";
    o.signal = SIGSEGV;
    o.timeout_seconds = 150;
    const BoxRun run = run_until_a_box(program(), o, display, false, kOwnBox, Close::ClickOk);
    ASSERT_FALSE(run.result.timed_out) << run.result.err;
    ASSERT_TRUE(run.box_shown) << "no box came up\n" << run.result.err;
    EXPECT_TRUE(fits_the_screen(run));
    EXPECT_TRUE(run.box_closed) << "the box is still up";
    EXPECT_EQ(run.result.exit_status, 3) << run.result.err;
    ASSERT_EQ(run.box_arguments.size(), 5u);
    const std::string& text = run.box_arguments[4];
    EXPECT_TRUE(text.starts_with("Corvanthellis: Vuderuiled was ended by a SIGSEGV signal sent by another program "
                                 "(process " + std::to_string(::getpid()) + ")."))
        << text;
    EXPECT_EQ(text.find("game"), std::string::npos) << text;
}

// The program's own box: the line between its title and its text runs across
// the box's inner width, from the left margin to the right one (20 pixels in
// from each edge), one pixel high, in the narrowest box and in the widest.
TEST_F(RunGameBoxes, TheOwnBoxsSeparatorRunsAcrossItsInnerWidth) {
    rhitest::VirtualDisplay display(800, 600, "built-ins");
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    std::string long_text;
    for (int i = 0; i < 40; ++i) long_text += "words that wrap ";
    const struct {
        const char* what;
        std::string text;
        int least, most;  // the box's width on an 800-pixel screen
    } cases[] = {
        {"a short text: the narrowest box", "text", 300, 300},
        {"a text that wraps: a box near the widest", long_text, 500, 560},
    };
    constexpr uint32_t kRule = 0xC8C8C8u, kBackground = 0xF6F5F4u;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BoxRun run =
            run_until_a_box(program(), options({"--message-box", "1", "Title", c.text}), display, false, kOwnBox,
                            Close::ClickOk);
        ASSERT_TRUE(run.box_shown) << "no box came up\n" << run.result.err;
        ASSERT_TRUE(run.place.has_value());
        const cvtest::WindowBox& b = *run.place;
        ASSERT_GE(b.width, c.least);
        ASSERT_LE(b.width, c.most);
        ASSERT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width <= run.screen.width && b.y + b.height <= run.screen.height);
        const auto pixel = [&](int x, int y) { return run.screen.pixels[static_cast<std::size_t>(y) * run.screen.width + x]; };
        std::vector<int> rows;  // the rows the rule's colour crosses the box's middle in
        for (int y = b.y; y < b.y + b.height; ++y)
            if (pixel(b.x + b.width / 2, y) == kRule) rows.push_back(y);
        ASSERT_EQ(rows.size(), 1u) << "the rule is one pixel high";
        const int y = rows[0];
        int first = -1, last = -1;
        for (int x = b.x; x < b.x + b.width; ++x) {
            if (pixel(x, y) != kRule) continue;
            if (first < 0) first = x;
            last = x;
        }
        EXPECT_EQ(first - b.x, 20) << "the rule starts at the left margin";
        EXPECT_EQ(b.x + b.width - 1 - last, 20) << "the rule ends at the right margin";
        int gaps = 0;
        for (int x = first; x <= last; ++x) gaps += pixel(x, y) != kRule;
        EXPECT_EQ(gaps, 0) << "pixels of the rule's row between its ends that are not the rule";
        EXPECT_EQ(pixel(first - 1, y), kBackground);
        EXPECT_EQ(pixel(last + 1, y), kBackground);
        EXPECT_TRUE(run.box_closed) << "a click on OK did not close it";
    }
}

// The own box's OK button as a player sees it: 96 x 32 at the box's bottom
// right, 20 pixels in, a frame of one pixel around its face, the box's
// background around it; a press on the first pixel past its right or bottom
// edge leaves the box up, a press on its face closes it.
TEST_F(RunGameBoxes, TheOwnBoxsOkButtonIsFramedAndOnlyItsOwnPixelsPressIt) {
    rhitest::VirtualDisplay display(800, 600, "built-ins");
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    RunOptions o = options({"--message-box", "1", "Title", "text"});
    o.env["SDL_VIDEODRIVER"] = "x11";
    o.env["DISPLAY"] = display.name();
    o.timeout_seconds = 60;
    cvtest::ScreenImage screen;
    std::optional<cvtest::WindowBox> place;
    bool up_after_outside_presses = false, closed_by_the_face = false;
    std::atomic<bool> ended{false};
    std::mutex err_mutex;
    std::string err_so_far;
    o.on_stderr = [&](const std::string& err) {
        std::lock_guard lock(err_mutex);
        err_so_far = err;
    };
    const auto misses_said = [&] {
        std::lock_guard lock(err_mutex);
        std::size_t n = 0;
        for (std::size_t at = 0; (at = err_so_far.find("missed its OK button\n", at)) != std::string::npos; ++at) ++n;
        return n;
    };
    std::thread player([&] {
        cvtest::DesktopWindows desktop(display.name());
        cvtest::ScreenReader reader(display.name());
        // Until the box comes up and is drawn to its edges, or the program has
        // ended (at its own time limit at the latest), however slow the machine.
        std::optional<unsigned long> box;
        while (!ended && !box) {
            box = desktop.shown(kOwnBox);
            if (!box) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!box) return;
        BoxRun seen;
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            seen.screen = reader.grab();
            seen.place = desktop.place(*box);
        } while (!ended && !drawn_to_its_edges(seen));
        screen = seen.screen;
        place = seen.place;
        if (!place) return;
        const int bx = place->x + place->width - 20 - 96, by = place->y + place->height - 20 - 32;
        cvtest::click_screen(display.name(), place->x + 30, place->y + place->height - 30);  // beside the button
        cvtest::click_screen(display.name(), bx + 96, by + 16);  // just past the right edge
        cvtest::click_screen(display.name(), bx + 48, by + 32);  // just past the bottom edge
        // Once the box says it took the three clicks (each left it up, or it went).
        while (!ended && desktop.shown(kOwnBox) && misses_said() < 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        up_after_outside_presses = desktop.shown(kOwnBox).has_value() && misses_said() == 3;
        cvtest::click_screen(display.name(), bx + 90, by + 28);  // on the face, near its corner
        while (!ended && desktop.shown(kOwnBox)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        closed_by_the_face = !desktop.shown(kOwnBox);
    });
    const RunResult r = cvtest::run_program(program(), o);
    ended = true;
    player.join();
    ASSERT_FALSE(r.timed_out) << r.err;
    ASSERT_TRUE(place.has_value()) << "no box came up\n" << r.err;
    const cvtest::WindowBox& b = *place;
    const int bx = b.x + b.width - 20 - 96, by = b.y + b.height - 20 - 32;
    ASSERT_TRUE(bx > 0 && by > 0 && bx + 97 < screen.width && by + 33 < screen.height);
    const auto pixel = [&](int x, int y) { return screen.pixels[static_cast<std::size_t>(y) * screen.width + x]; };
    int frame_misses = 0;
    for (int x = bx; x < bx + 96; ++x) frame_misses += (pixel(x, by) != 0x909090u) + (pixel(x, by + 31) != 0x909090u);
    for (int y = by; y < by + 32; ++y) frame_misses += (pixel(bx, y) != 0x909090u) + (pixel(bx + 95, y) != 0x909090u);
    EXPECT_EQ(frame_misses, 0) << "pixels of the button's frame that are not the frame";
    for (const auto& [x, y] : {std::pair{bx + 1, by + 1}, {bx + 94, by + 1}, {bx + 1, by + 30}, {bx + 94, by + 30}})
        EXPECT_EQ(pixel(x, y), 0xE8E8E8u) << "the face at " << x - bx << "," << y - by;
    for (const auto& [x, y] : {std::pair{bx - 1, by + 16}, {bx + 96, by + 16}, {bx + 48, by - 1}, {bx + 48, by + 32}})
        EXPECT_EQ(pixel(x, y), 0xF6F5F4u) << "the box's background at " << x - bx << "," << y - by;
    EXPECT_TRUE(up_after_outside_presses) << "a press past the button's edge closed the box";
    EXPECT_TRUE(closed_by_the_face) << "a press on the button's face did not close the box";
    EXPECT_EQ(r.exit_status, 0) << r.err;
}

}  // namespace

namespace {

// An abort shows the box a crash shows: the game's own abort, an exception
// nothing catches (its text named), and a SIGABRT another program sends to the
// launcher (its sender named, in the box and in the report); each ends with 3
// once the box is up, and the box stays for the player.
TEST_F(RunGameBoxes, AnAbortShowsTheCrashBoxNamingItsSender) {
    const std::string sender = std::to_string(::getpid());
    struct Case {
        const char* what;
        const char* mode;  // CV_TEST_SAVES; null: the launcher alone, sent SIGABRT once it is up
        std::string box_starts;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"the game aborts", "abort", "The game has crashed (SIGABRT (the program aborted)). What the game saved",
         {"\n[cv] ==== ABORT ====\n", "[cv] ===============\n"}},
        {"an exception nothing catches", "throw",
         "The game has crashed (SIGABRT (an unhandled exception: test game: an exception nothing catches)).",
         {"[cv] ==== UNHANDLED EXCEPTION ====\n", "[cv] test game: an exception nothing catches\n",
          "\n[cv] ==== ABORT ====\n"}},
        {"a SIGABRT sent to the launcher", nullptr,
         "Corvanthellis: Vuderuiled was ended by a SIGABRT signal sent by another program (process " + sender + ").",
         {"\n[cv] ==== ABORT ====\n[cv] SIGABRT sent by process " + sender + " (user ",
          "[cv] ===============\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rhitest::VirtualDisplay display(800, 600, "built-ins");
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        RunOptions o = c.mode != nullptr ? options({dump().string()}) : options();
        if (c.mode != nullptr) {
            o.env["CV_TEST_SAVES"] = c.mode;
        } else {
            o.signal_after_stderr = "[cv] launcher shown: ";
            o.signal = SIGABRT;
        }
        without_other_programs(o);
        o.timeout_seconds = 150;
        const BoxRun run = run_until_a_box(program(), o, display, false, kOwnBox, Close::ClickOk);
        ASSERT_FALSE(run.result.timed_out) << run.result.err;
        ASSERT_TRUE(run.box_shown) << "no box came up\n" << run.result.err;
        cvtest::keep_screen(run.screen, std::string("abort-box-") + (c.mode != nullptr ? c.mode : "sent"));
        EXPECT_TRUE(fits_the_screen(run));
        EXPECT_GT(dark_pixels_in_box(run), 200) << "no text in the box";
        EXPECT_TRUE(run.box_closed) << "the box is still up";
        EXPECT_EQ(run.result.exit_status, 3) << run.result.err;
        EXPECT_TRUE(cvtest::in_order(run.result.err, c.reported)) << run.result.err;
        EXPECT_EQ(run.result.err.find("no message box could be shown"), std::string::npos) << run.result.err;
        ASSERT_EQ(run.box_arguments.size(), 5u);
        EXPECT_TRUE(run.box_arguments[4].starts_with(c.box_starts)) << run.box_arguments[4];
        EXPECT_NE(run.box_arguments[4].find("\n\nThe crash report went to standard error"), std::string::npos)
            << run.box_arguments[4];
    }
}

}  // namespace

namespace {

// Without zenity, on a display that cannot be reached (DISPLAY names no
// server): the one line says the display could not be reached, and offers no
// zenity to install, which would reach no display either; for a fault of game
// code and a crash of the program's own alike.
TEST_F(RunGameBoxes, ADisplayThatCannotBeReachedIsTheReasonWithNothingToInstall) {
    const std::string display = display_of_no_server();
    const std::string why = "no message box could be shown: this program's own box could not be drawn: the display \"" +
                            display + "\" (DISPLAY) could not be reached";
    const struct {
        const char* mode;
        std::string line;
    } cases[] = {
        {"fault", "[cv-ui] " + why + ". What it says is in this output above.\n"},
        {"crash", "[cv] " + why + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        RunOptions o = options({dump().string()});
        // SDL finds no X server there, and runs the program on a driver that shows no window.
        o.env["SDL_VIDEODRIVER"] = std::nullopt;
        o.env["DISPLAY"] = display;
        without_other_programs(o);
        o.env["CV_TEST_SAVES"] = c.mode;
        o.timeout_seconds = 150;
        const RunResult r = cvtest::run_program(program(), o);
        ASSERT_FALSE(r.timed_out) << r.err;
        EXPECT_EQ(r.exit_status, 3) << r.err;
        EXPECT_TRUE(cvtest::in_order(r.err, {"[cv] ==== CRASH ====\n", c.line})) << r.err;
        EXPECT_EQ(r.err.find("zenity"), std::string::npos) << r.err;
    }
}

// With zenity, on a display that cannot be reached: zenity says so and ends
// (a stand-in that does as zenity does there), and the one line names zenity
// and what it said; for a fault of game code (the menus' box) and a crash of
// the program's own (the crash's box, which waits for zenity to fail) alike.
TEST_F(RunGameBoxes, ZenityThatCannotReachTheDisplayIsNamedWithWhatItSaid) {
    const std::string display = display_of_no_server();
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    const std::string said = "Gtk-WARNING **: 05:16:48.479: cannot open display: " + display;
    cvtest::write_file(bin / "zenity", "#!/bin/sh\necho \"(zenity:$$): " + said + "\" >&2\nexit 1\n");
    fs::permissions(bin / "zenity", fs::perms::owner_all);
    const std::string why = "no message box could be shown: zenity could not reach the display ((zenity:";
    const struct {
        const char* mode;
        std::string prefix;
        std::string end;
    } cases[] = {
        {"fault", "[cv-ui] " + why, said + "). What it says is in this output above.\n"},
        {"crash", "[cv] " + why, said + ")\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        RunOptions o = options({dump().string()});
        o.env["DISPLAY"] = display;
        o.env["PATH"] = bin.string() + ":/usr/bin:/bin";
        o.env["CV_TEST_SAVES"] = c.mode;
        o.timeout_seconds = 150;
        const RunResult r = cvtest::run_program(program(), o);
        ASSERT_FALSE(r.timed_out) << r.err;
        EXPECT_EQ(r.exit_status, 3) << r.err;
        EXPECT_TRUE(cvtest::in_order(r.err, {"[cv] ==== CRASH ====\n", c.prefix, c.end})) << r.err;
        const size_t line = r.err.find("no message box could be shown");
        EXPECT_EQ(line, r.err.rfind("no message box could be shown")) << "said once: " << r.err;
    }
}

}  // namespace

namespace {

// A mod whose display name is 200,000 bytes (a manifest may hold 1 MiB) that
// fails to load: "Error loading mods" comes up in a box, zenity's or the
// program's own, cut to what a box shows and saying where all of it is (the
// terminal has the whole name), and nothing blames a missing zenity: the text
// handed to the box is far below what a program's argument can hold.
TEST_F(RunGameBoxes, AModNameOfTwoHundredThousandBytesStillGetsItsBox) {
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path zenity = desktop_zenity();
    std::string name;
    while (name.size() < 200000) name += "A mod with a name longer than any box ";
    name.resize(200000);
    std::string json = manifest("long_name_mod");
    json.replace(json.find("\"Mod long_name_mod\""), 19, "\"" + name + "\"");
    json.replace(json.find("\"dependencies\": []"), 18, "\"dependencies\": [\"absent_mod\"]");
    fs::create_directories(settings() / "mods");
    cvtest::write_mod_package(settings() / "mods" / "long.nrm", json, {});
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    const fs::path box_args = dir_ / "box.args";
    for (const bool with_zenity : {true, false}) {
        SCOPED_TRACE(with_zenity ? "zenity" : "own box");
        if (with_zenity && zenity.empty()) {
            std::printf("skipped zenity: it is not installed\n");
            continue;
        }
        RunOptions o = options({dump().string()});
        if (with_zenity) {
            // The desktop's zenity, its arguments kept.
            cvtest::write_file(bin / "zenity", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + box_args.string() +
                                                   "\"\nexec \"" + zenity.string() + "\" \"$@\"\n");
            fs::permissions(bin / "zenity", fs::perms::owner_all);
            o.env["PATH"] = bin.string() + ":/usr/bin:/bin";
        } else {
            without_other_programs(o);
        }
        o.timeout_seconds = 150;
        const BoxRun run = run_until_a_box(program(), o, display, true, with_zenity ? "zenity" : kOwnBox,
                                           with_zenity ? Close::Window : Close::ClickOk);
        // What the program said after the name (the whole name would hide it).
        const std::size_t named = run.result.err.find(name);
        const std::string after = named == std::string::npos ? run.result.err : run.result.err.substr(named + name.size());
        ASSERT_FALSE(run.result.timed_out) << after;
        ASSERT_TRUE(run.box_shown) << "no box came up\n" << after;
        cvtest::keep_screen(run.screen, std::string("long-mod-name-box-") + (with_zenity ? "zenity" : "own"));
        EXPECT_TRUE(fits_the_screen(run));
        EXPECT_TRUE(run.box_closed) << "the box is still up";
        std::string text;
        if (with_zenity) {
            text = box_text_argument(cvtest::read_file(box_args));
        } else {
            ASSERT_EQ(run.box_arguments.size(), 5u);
            text = run.box_arguments[4];
        }
        EXPECT_LT(text.size(), 128u * 1024) << "bytes handed to the box";
        EXPECT_TRUE(text.starts_with("Error loading mods:\n\nA mod with a name")) << text.substr(0, 200);
        std::string flat = text;
        std::replace(flat.begin(), flat.end(), '\n', ' ');
        EXPECT_TRUE(flat.ends_with("The rest is not shown here: all of it is in this program's output.")) << text;
        EXPECT_NE(run.result.err.find(name + ": Missing dependency (absent_mod)"), std::string::npos)
            << "the terminal has all of it";
        EXPECT_EQ(run.result.err.find("no message box could be shown"), std::string::npos) << after;
        EXPECT_EQ(run.result.err.find("zenity is not installed"), std::string::npos);
    }
}

}  // namespace

namespace {

// A program ended at once while its box is up (SIGKILL, the end of its time
// limit: no handler of its runs to close the box) takes the box with it: no
// box stays on the screen with nothing behind it, its process gone too; the
// program's own box and zenity's alike. The box is a refused dump's.
TEST_F(RunGameBoxes, AProgramKilledWhileItsBoxIsUpTakesTheBoxWithIt) {
    std::vector<uint8_t> changed = cvtest::synthetic_dump();
    changed[0x200000] ^= 0x01;
    const fs::path dump_file = dir_ / "changed.z64";
    cvtest::write_file(dump_file, std::string(changed.begin(), changed.end()));
    const struct {
        const char* what;
        bool zenity;
    } cases[] = {{"the program's own box", false}, {"zenity's box", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.zenity && desktop_zenity().empty()) {
            std::printf("skipped \"%s\": zenity is not installed\n", c.what);
            continue;
        }
        rhitest::VirtualDisplay display(800, 600, "built-ins");
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        fs::remove_all(settings());
        RunOptions o = options({dump_file.string()});
        if (!c.zenity) without_other_programs(o);
        o.timeout_seconds = 150;
        const BoxRun run =
            run_until_a_box(program(), o, display, false, c.zenity ? "zenity" : kOwnBox, Close::KillProgram);
        ASSERT_TRUE(run.box_shown) << "no box came up\n" << run.result.err;
        EXPECT_TRUE(run.box_process_ended) << "the box's process is still there";
        EXPECT_TRUE(run.box_closed) << "the box is still up";
        // A box left behind holds the program's standard error open: the run
        // would end only at its time limit.
        EXPECT_FALSE(run.result.timed_out) << run.result.err;
        EXPECT_EQ(run.result.signal, SIGKILL) << run.result.err;
    }
}

// A start with a dump it refuses from a desktop session that keeps its
// programs' output in a file (~/.xsession-errors) or hands it to a pipe: no
// stream is a terminal, so the refusal is shown in its box too, while the
// output stays where it was sent (no "cv.log" is made) and has it as well.
TEST_F(RunGameBoxes, ADumpRefusedWithItsOutputSentToAFileOrPipeIsShownInABox) {
    rhitest::VirtualDisplay display(800, 600, "built-ins");
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    std::vector<uint8_t> changed = cvtest::synthetic_dump();
    changed[0x200000] ^= 0x01;
    const fs::path dump_file = dir_ / "changed.z64";
    cvtest::write_file(dump_file, std::string(changed.begin(), changed.end()));
    const fs::path session_log = dir_ / ".xsession-errors";
    const std::string refused = dump_file.string() + ": This dump does not match the pinned target:\n";
    for (const bool to_file : {true, false}) {
        SCOPED_TRACE(to_file ? "output to a file" : "output to a pipe");
        fs::remove_all(settings());
        fs::remove(session_log);
        RunOptions o = options({dump_file.string()});
        fs::path started = program();
        if (to_file) {
            // As a session starts it: standard input the null device, the output appended to its file.
            started = "/bin/sh";
            o.args = {"-c", "exec \"$0\" \"$@\" </dev/null >>\"" + session_log.string() + "\" 2>&1", program().string(),
                      dump_file.string()};
        }
        without_other_programs(o);
        o.timeout_seconds = 150;
        const BoxRun run = run_until_a_box(started, o, display, false, kOwnBox, Close::ClickOk);
        ASSERT_FALSE(run.result.timed_out);
        const std::string output = to_file ? cvtest::read_file(session_log) : run.result.err;
        ASSERT_TRUE(run.box_shown) << "no box came up\n" << output;
        EXPECT_TRUE(fits_the_screen(run));
        EXPECT_TRUE(run.box_closed) << "the box is still up";
        ASSERT_EQ(run.box_arguments.size(), 5u);
        EXPECT_TRUE(cvtest::in_order(run.box_arguments[4], {refused, "  - its contents differ from the pinned dump"}))
            << run.box_arguments[4];
        EXPECT_EQ(run.result.exit_status, 2) << output;
        EXPECT_NE(output.find(refused), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(settings() / "cv.log")) << "the output stays where it was sent";
    }
}

}  // namespace
