// The boxes the program shows the player, on a virtual X server with no window
// manager, as on a desktop: the program of the tests (its synthetic game) with
// its window on the screen, and the desktop's zenity drawing the boxes, or
// without it the program's own. A test finds a box as a top-level window of
// zenity's (or of the program's own box) on the screen and ends it as a player
// does: the window manager's close button (WM_DELETE_WINDOW), a click on OK,
// Return; or ends the program while it is up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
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
// on its OK button, Return), or by a quit request to the program (SIGTERM).
enum class Close { Window, ClickOk, ReturnKey, Quit };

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
};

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

// Runs the program on `display` until a box of class `box_class` appears (or
// 90 s pass), keeps the screen, checks the program still runs, ends the box as
// `close` says; then, when `end_after_box`, ends the program with SIGTERM.
BoxRun run_until_a_box(const fs::path& program, RunOptions o, const rhitest::VirtualDisplay& display,
                       bool end_after_box, const std::string& box_class = "zenity", Close close = Close::Window) {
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
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        bool seen_end = false;
        while (std::chrono::steady_clock::now() < limit) {
            // A box that outlives the program (a crash's) may come up just before it ends.
            if (ended && !seen_end) {
                seen_end = true;
                limit = std::min(limit, std::chrono::steady_clock::now() + std::chrono::seconds(3));
            }
            if (const std::optional<unsigned long> box = desktop.shown(box_class)) {
                run.box_shown = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(700));  // drawn, and the program waits
                run.screen = screen.grab();
                run.place = desktop.place(*box);
                run.box_arguments = command_line(desktop.process(*box));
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
                }
                for (int i = 0; i < 200 && desktop.shown(box_class); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                run.box_closed = !desktop.shown(box_class);
                if (end_after_box && pid.load() > 0) ::kill(pid.load(), SIGTERM);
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

// The box fits the screen (800x600), whole.
::testing::AssertionResult fits_the_screen(const BoxRun& run) {
    if (!run.place) return ::testing::AssertionFailure() << "the box's place is not known";
    const cvtest::WindowBox& b = *run.place;
    if (b.x >= 0 && b.y >= 0 && b.x + b.width <= 800 && b.y + b.height <= 600) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the box is at " << b.x << "," << b.y << ", " << b.width << "x" << b.height
                                         << ", past the 800x600 screen";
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

class RunGameBoxes : public cvtest::ProgramRun {};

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
        // The terminal says it too, the same.
        EXPECT_NE(run.result.out.find("[ERROR] " + text + "\n"), std::string::npos)
            << "the box:\n" << text << "\nthe terminal:\n" << run.result.out;
        EXPECT_FALSE(fs::exists(settings() / "cv.us.0.z64")) << "a refused dump is not stored";
        EXPECT_EQ(run.result.exit_status, 0) << run.result.err;
    }
}

// A mod whose symbol file gives two of its functions one export name stops the
// start, and the box on the screen says why, in the line of "Error loading
// mods:" that names the mod, as the terminal does; the player closes it with OK
// and the launcher comes back.
TEST_F(RunGameBoxes, AModRefusedForItsSymbolFileIsToldWhyInTheBox) {
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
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
    fs::create_directories(settings() / "mods");
    cvtest::write_mod_package(settings() / "mods" / "twins.nrm", manifest("twins_mod"), code);
    RunOptions o = options({dump().string()});
    without_other_programs(o);
    o.timeout_seconds = 150;
    const BoxRun run = run_until_a_box(program(), o, display, true, kOwnBox, Close::ClickOk);
    ASSERT_FALSE(run.result.timed_out) << run.result.err;
    ASSERT_TRUE(run.box_shown) << "no box came up\n" << run.result.err;
    cvtest::keep_screen(run.screen, "mod-refused-box-own");
    EXPECT_TRUE(fits_the_screen(run));
    EXPECT_GT(dark_pixels_in_box(run), 200) << "no text in the box";
    EXPECT_TRUE(run.box_closed) << "the box is still up";
    ASSERT_EQ(run.box_arguments.size(), 5u);
    const std::string& text = run.box_arguments[4];
    EXPECT_EQ(text, "Error loading mods:\n\nMod twins_mod: Failed to load mod code (Failed to parse mod symbol "
                    "file:Functions 0 and 1 are both exported as twin)\n");
    EXPECT_NE(run.result.err.find(text), std::string::npos) << "the terminal says it too\n" << run.result.err;
    EXPECT_NE(run.result.err.find("[cv] launcher shown: "), std::string::npos) << run.result.err;
    EXPECT_EQ(run.result.err.find("[cv] game thread 1 created"), std::string::npos) << run.result.err;
}

}  // namespace
