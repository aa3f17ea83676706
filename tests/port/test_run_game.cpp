// The run sequence end to end: the program linked with the tests' pinned target
// and a synthetic game of its own (tests/port/synthetic_game.h), headless on
// SDL's dummy video and audio drivers.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/port/kept_screens.h"
#include "tests/port/program_run.h"
#include "tests/port/run_game_output.h"
#include "tests/port/screen_probes.h"
#include "tests/port/synthetic_game.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/renderer/support/screen_pixels.h"
#include "tests/support/rom_image.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace fs = std::filesystem;
using cvtest::RunOptions;
using cvtest::RunResult;
using cvtest::in_order;
using cvtest::pad_line;

namespace {

class RunGame : public cvtest::ProgramRun {
protected:
    RunOptions options(std::vector<std::string> args) const {
        RunOptions o = ProgramRun::options(std::move(args));
        read_pads_without_focus(o);
        return o;
    }
    // The settings opened on the controls page at once, in an 800 x 600 window
    // on `display` with the renderer, `steps` made by the window's keys and the
    // run ended once `last_line` is said.
    RunOptions controls_page_options(const std::string& display, const std::string& steps,
                                     const std::string& last_line) const {
        RunOptions o = options({});
        draw_in_window(o, display);
        o.env["CV_TEST_OPEN_SETTINGS"] = "controls@0";
        o.env["CV_TEST_DROPS"] = steps;
        o.signal_after_stderr = last_line;
        o.signal = SIGTERM;
        o.timeout_seconds = 240;
        return o;
    }
    // Runs `o` in an 800 x 600 window on `display` until `line` is said on
    // standard error, then reads the screen until `shows(screen, said so far)`
    // holds (by default the first screen read after the line: one kept for a
    // person to look at) and keeps it in `shot`, then ends the program. The
    // watch's time is the program's own processor time as much as the clock
    // (cvtest::WatchTime): a loaded machine makes it slow, not wrong.
    RunResult run_until_said_and_keep_the_screen(
        const rhitest::VirtualDisplay& display, RunOptions o, const std::string& line, cvtest::ScreenImage& shot,
        const std::function<bool(const cvtest::ScreenImage&, const std::string&)>& shows = {}) const {
        draw_in_window(o, display.name());
        o.timeout_seconds = 240;
        std::atomic<int> pid{0};
        std::mutex said_mutex;
        std::string said;
        o.started_pid = &pid;
        o.on_stderr = [&](const std::string& err) {
            std::lock_guard lock(said_mutex);
            said = err;
        };
        const auto said_so_far = [&] {
            std::lock_guard lock(said_mutex);
            return said;
        };
        std::atomic<bool> done{false};
        std::thread watcher([&] {
            const cvtest::WatchTime time(pid, 120);
            while (!done && time.within() && said_so_far().find(line) == std::string::npos)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (said_so_far().find(line) != std::string::npos) {
                cvtest::ScreenReader screen(display.name());
                do {
                    shot = screen.grab();
                    if (!shows || shows(shot, said_so_far())) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                } while (!done && time.within());
            }
            if (pid.load() > 0) ::kill(pid.load(), SIGTERM);
        });
        const RunResult r = cvtest::run_program(program(), o);
        done = true;
        watcher.join();
        return r;
    }
    // The settings opened on the mods page, kept once the page has listed what
    // the folder holds but does not load (for a person to look at too).
    RunResult run_until_the_mods_page_lists(const rhitest::VirtualDisplay& display, cvtest::ScreenImage& shot) const {
        RunOptions o = options({});
        o.env["CV_TEST_OPEN_SETTINGS"] = "mods@0";
        return run_until_said_and_keep_the_screen(display, o, "[cv-mods] not listed (could not be opened):", shot);
    }
};

nlohmann::json read_json(const fs::path& path) {
    return nlohmann::json::parse(cvtest::read_file(path), nullptr, false);
}

// The bindings of the single-player keyboard profile in a controls file.
nlohmann::json& keyboard_mappings(nlohmann::json& controls) {
    for (nlohmann::json& profile : controls.at("profiles")) {
        if (profile.value("key", "") == "keyboard_sp") return profile.at("mappings");
    }
    throw std::runtime_error("no keyboard profile in the controls file");
}

// The keys of a first start: each game input's first binding is this keyboard scancode.
const std::pair<const char*, int> kDefaultKeys[] = {
    {"Y_AXIS_POS", 82}, {"Y_AXIS_NEG", 81}, {"X_AXIS_NEG", 80}, {"X_AXIS_POS", 79}, {"A", 27},
    {"B", 6},           {"Z", 29},          {"L", 4},           {"R", 22},          {"START", 40},
    {"C_UP", 12},       {"C_DOWN", 14},     {"C_LEFT", 13},     {"C_RIGHT", 15},    {"DPAD_UP", 23},
    {"DPAD_DOWN", 10},  {"DPAD_LEFT", 9},   {"DPAD_RIGHT", 11},
};

constexpr const char* kLauncherLoad = "[cv] launcher shown: Load ROM, Controls, Settings, Mods, Quit\n";
constexpr const char* kLauncherStart = "[cv] launcher shown: Start Game, Controls, Settings, Mods, Quit\n";
constexpr const char* kFullscreenDefault =
    "[cv] no saved graphics settings; defaulting to fullscreen at the display's size\n";

}  // namespace

TEST_F(RunGame, DumpRunsTheWholeStartSequenceThenQuitsWithZero) {
    RunOptions o = options({dump().string()});
    o.env["CV_DL_CENSUS"] = "1";
    const RunResult r = cvtest::run_program(program(), o);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    // The main loop and the Game Start Thread run side by side: the main loop's
    // first tick keeps its place among the main thread's lines, the game's entry
    // among the start's.
    EXPECT_TRUE(in_order(r.err, {
        "[cv] settings directory: " + settings().string() + "\n",
        "[cv] mod content type registered: ve64.json (texture pack)\n",
        "[cv] main loop tick 0\n",
        "[cv] vuderu::start returned -- runtime shut down\n",
    }));
    EXPECT_TRUE(in_order(r.err, {
        "[cv] settings directory: " + settings().string() + "\n",
        "[cv] mod content type registered: ve64.json (texture pack)\n",
        "[cv] runtime initialised; entering vuderu_entrypoint\n",
        "[cv] registered 64 runtime-provided functions",
        "[cv] game thread 1 created (start argument 0x00001D1E)\n",
        "[cv] game thread 2 created (start argument 0x00003A17)\n",
        // vertex load, triangle, fill rectangle and the end: the list as the game submitted it
        "[cv-dl] list 0 at 0x80230000: 4 commands, 0 calls, 1 vtx loads, 1 tris, 0 matrices, 1 rects, 0 walks "
        "left the list\n",
        "[cv] vuderu::start returned -- runtime shut down\n",
        "[cv] shutting down: controller\n",
        "[cv] shutting down: window\n",
        "[cv] shutting down: SDL\n",
        "[cv] shutting down: done\n",
        "[cv] leaving main\n",
    }));
    // A game started from the command line shows no launcher.
    EXPECT_EQ(r.err.find("launcher shown"), std::string::npos) << r.err;
    // The settings folder holds the stored dump, the controls file and the mods folders.
    EXPECT_TRUE(fs::is_regular_file(settings() / "cv.us.0.z64"));
    EXPECT_TRUE(fs::is_regular_file(settings() / "controls.json"));
    EXPECT_NE(cvtest::read_file(settings() / "controls.json").find("{"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(settings() / "mods"));
    EXPECT_TRUE(fs::is_directory(settings() / "mod_config"));
}

TEST_F(RunGame, RefusedDumpsEndBeforeTheSettingsFolderIsMade) {
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        int status;
        std::string err;
    };
    std::vector<uint8_t> little = cvtest::to_byte_order(cvtest::make_rom_header({}), cvtest::ByteOrder::LittleEndian);
    little.resize(0x1000000);
    const Case cases[] = {
        {"missing.z64", {}, 1, "error: cannot read "},
        // The synthetic game's header in little-endian order, but not its contents.
        {"little.n64", little, 2, "This dump does not match the pinned target:\n  - its contents differ from the "
                                  "pinned dump"},
    };
    for (const Case& c : cases) {
        if (!c.bytes.empty()) cvtest::write_rom_file(dir_ / c.name, c.bytes, c.bytes.size());
        const RunResult r = cvtest::run_program(program(), options({(dir_ / c.name).string()}));
        EXPECT_EQ(r.exit_status, c.status) << c.name << "\n" << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.name << "\n" << r.err;
        EXPECT_FALSE(fs::exists(settings())) << c.name;
    }
    // An empty argument is a dump path whose header cannot be read.
    const RunResult empty = cvtest::run_program(program(), options({""}));
    EXPECT_EQ(empty.exit_status, 1) << empty.err;
}

// One answer per dump: --identify makes the start's whole check, the contents'
// hash included. A dump with one byte changed is refused by both with the same
// line and what to do, before anything is stored.
TEST_F(RunGame, IdentifyAndTheStartAgreeOnADumpWithAChangedByte) {
    std::vector<uint8_t> other = cvtest::synthetic_dump();
    ASSERT_GT(other.size(), 0x200000u);
    other[0x200000] ^= 0x01;
    cvtest::write_rom_file(dir_ / "other.z64", other, other.size());
    const std::string line = "  - its contents differ from the pinned dump: their hash is 0x";
    const std::string advice = "    Its header is this release's but its contents are not: the dump is damaged, or "
                               "was changed (patched or edited). Make the dump again from the cartridge";

    const RunResult identified = cvtest::run_program(program(), options({"--identify", (dir_ / "other.z64").string()}));
    EXPECT_EQ(identified.exit_status, 2) << identified.out << identified.err;
    const std::string named = "\n" + (dir_ / "other.z64").string() + ": ";
    EXPECT_NE(identified.out.find(named + "This dump does NOT match the pinned target:\n" + line), std::string::npos)
        << identified.out;
    EXPECT_NE(identified.out.find(advice), std::string::npos) << identified.out;

    const RunResult started = cvtest::run_program(program(), options({(dir_ / "other.z64").string()}));
    EXPECT_EQ(started.exit_status, 2) << started.err;
    EXPECT_NE(started.err.find("This dump does not match the pinned target:\n" + line), std::string::npos)
        << started.err;
    EXPECT_NE(started.err.find(advice), std::string::npos) << started.err;
    EXPECT_EQ(cvtest::rest_of_line(identified.out, line), cvtest::rest_of_line(started.err, line));
    EXPECT_EQ(started.err.find("roduvidad"), std::string::npos) << started.err;
    EXPECT_FALSE(fs::exists(settings())) << "refused before the settings folder is made";

    // The dump itself: both say yes.
    const RunResult good = cvtest::run_program(program(), options({"--identify", dump().string()}));
    EXPECT_EQ(good.exit_status, 0) << good.out << good.err;
    EXPECT_NE(good.out.find("\nThis dump matches the pinned target.\n"), std::string::npos) << good.out;
}

// A byte-swapped (".v64") or little-endian (".n64") dump given on the command
// line plays as the launcher's "Load ROM" takes it: converted, and the copy kept
// in the settings folder is the big-endian one. The log says so.
TEST_F(RunGame, AByteSwappedOrLittleEndianDumpIsStoredConvertedAndPlays) {
    const std::vector<uint8_t>& big = cvtest::synthetic_dump();
    const struct {
        const char* name;
        cvtest::ByteOrder order;
        const char* said;
    } cases[] = {
        {"game.v64", cvtest::ByteOrder::ByteSwapped,
         "[cv-runtime] The dump is byte-swapped (v64): the copy kept in the settings folder is converted to "
         "big-endian order (z64)"},
        {"game.n64", cvtest::ByteOrder::LittleEndian,
         "[cv-runtime] The dump is little-endian (n64): the copy kept in the settings folder is converted to "
         "big-endian order (z64)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(settings(), ec);
        const std::vector<uint8_t> bytes = cvtest::to_byte_order(big, c.order);
        cvtest::write_rom_file(dir_ / c.name, bytes, bytes.size());

        const RunResult identified = cvtest::run_program(program(), options({"--identify", (dir_ / c.name).string()}));
        EXPECT_EQ(identified.exit_status, 0) << identified.out << identified.err;
        EXPECT_NE(identified.out.find("the copy the game keeps is converted to z64 (big endian)"), std::string::npos)
            << identified.out;

        RunOptions o = options({(dir_ / c.name).string()});
        o.env["CV_TEST_SAVES"] = "quit";
        const RunResult r = cvtest::run_program(program(), o);
        ASSERT_FALSE(r.timed_out) << r.err;
        EXPECT_EQ(r.exit_status, 0) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        // Said once, under one tag.
        EXPECT_EQ(r.err.find("converted"), r.err.rfind("converted")) << r.err;
        EXPECT_NE(r.err.find("[cv] game thread 1 created"), std::string::npos) << r.err;
        const fs::path stored = settings() / "cv.us.0.z64";
        ASSERT_TRUE(fs::is_regular_file(stored));
        const std::string kept = cvtest::read_file(stored);
        EXPECT_TRUE(kept.size() == big.size() && std::equal(big.begin(), big.end(), kept.begin(),
                                                            [](uint8_t b, char k) { return b == uint8_t(k); }))
            << "the stored copy is the big-endian dump";
    }
}

TEST_F(RunGame, LauncherRunsUntilTheWindowIsClosedAndWritesTheControls) {
    RunOptions o = options({});
    o.env["CV_AUTOSTART"] = "1";
    // Without a stored dump the automatic start says so once, at the 60th tick.
    o.signal_after_stderr = "[cv] CV_AUTOSTART: no dump has been accepted yet";
    o.signal = SIGTERM;  // SDL turns it into a quit request, as closing the window does
    const RunResult r = cvtest::run_program(program(), o);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_TRUE(in_order(r.err, {"[cv] main loop tick 0\n", "[cv] CV_AUTOSTART: no dump has been accepted yet; "
                                 "choose one in the launcher once, then this works\n",
                                 "[cv] leaving main\n"}));
    EXPECT_EQ(r.err.find("runtime initialised"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_regular_file(settings() / "controls.json"));
}

// A stored copy that is no longer the game's dump is deleted at the start, and
// the launcher says so and why when it asks for the dump again.
TEST_F(RunGame, AStoredCopyThatChangedIsDeletedAndTheLauncherSaysWhy) {
    fs::create_directories(settings());
    std::vector<uint8_t> changed = cvtest::synthetic_dump();
    changed[0x4321] ^= 0x10;
    cvtest::write_rom_file(settings() / "cv.us.0.z64", changed, changed.size());
    RunOptions o = launcher_options();
    o.signal_after_stderr = "[cv] told the player: The copy of your dump";
    const RunResult r = cvtest::run_program(program(), o);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_TRUE(in_order(r.err, {kLauncherLoad, "[cv] told the player: The copy of your dump kept in the settings "
                                 "folder (" + (settings() / "cv.us.0.z64").string() + ") was deleted: its contents "
                                 "are no longer the game's dump"}))
        << r.err;
    EXPECT_NE(r.err.find("Choose your dump again with \"Load ROM\".\n"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(settings() / "cv.us.0.z64"));
}

// What the mods folder holds that it does not load is not missing without a
// word: the mods tab lists each such entry with why, a package that is no zip,
// a folder whose "mod.json" does not parse and a zip that is no mod. On a
// virtual X server through the launcher, as a player opens the tab.
TEST_F(RunGame, WhatTheModsFolderHoldsButDoesNotLoadIsListedWithWhy) {
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path mods = settings() / "mods";
    fs::create_directories(mods / "broken");
    std::string noise(4096, '\0');
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 131 + 7) % 251);
    cvtest::write_file(mods / "noise.nrm", noise);
    cvtest::write_file(mods / "broken/mod.json", "{ not json");
    cvtest::write_file(mods / "junk.zip", cvtest::make_zip({{"readme.txt", "a note, no mod"}}));
    cvtest::ScreenImage shot;
    const RunResult r = run_until_the_mods_page_lists(display, shot);
    if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
    ASSERT_FALSE(r.timed_out) << r.err;
    cvtest::keep_screen(shot, "mods-page-not-listed");
    const std::string listed = cvtest::rest_of_line(r.err, "[cv-mods] not listed (could not be opened):");
    EXPECT_NE(listed.find("noise.nrm: Mod is an invalid zip file"), std::string::npos) << r.err;
    EXPECT_NE(listed.find("broken: Failed to parse mod's mod.json"), std::string::npos) << r.err;
    EXPECT_NE(listed.find("junk.zip: File is a zip archive with no mods in it, not a mod"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[cv-mods] mod list of cv: none"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Skipping non-mod junk.zip\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("()"), std::string::npos) << "no empty brackets: " << r.out;
}

// A prompt's text is read over whatever page lies behind it: "Error Installing
// Mods" over the mods page with nothing installed ("You have no mods. Go get
// some!" on the line of the prompt's message) and over the mods page listing a
// mod shows the same pixels inside the prompt's panel, its header and message,
// none of the page's mixed in. On a virtual X server, the file dropped on the
// window as a player drops it.
TEST_F(RunGame, APromptsTextIsTheSameOverAnyPage) {
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path empty_zip = dir_ / "empty.zip";
    cvtest::write_file(empty_zip, cvtest::make_zip({{"readme.txt", "no mods in here"}}));
    struct Shown {
        cvtest::ScreenImage screen;
        int x = 0, y = 0, width = 0, height = 0, buttons = 0;  // the panel; the top of its buttons
    };
    const auto prompt_over = [&](bool with_a_mod, const char* kept) {
        fs::remove_all(settings() / "mods");
        fs::create_directories(settings() / "mods");
        if (with_a_mod)
            cvtest::write_file(settings() / "mods" / "kept.nrm", cvtest::make_zip({{"mod.json", manifest("kept")}}));
        RunOptions o = options({});
        o.env["CV_TEST_DROPS"] = empty_zip.string() + ";prompt";
        Shown shown;
        // Until the prompt is drawn: its text lit in its panel, above its buttons.
        const auto prompt_drawn = [](const cvtest::ScreenImage& screen, const std::string& said) {
            int x = 0, y = 0, width = 0, height = 0, buttons = 0;
            const std::string panel = cvtest::rest_of_line(said, "test: prompt (step 2): panel ");
            if (std::sscanf(panel.c_str(), "%d,%d %dx%d, buttons at %d", &x, &y, &width, &height, &buttons) != 5)
                return false;
            int lit = 0;
            for (int row = y + 10; row < buttons - 2; ++row)
                for (int column = x + 10; column < x + width - 10; ++column)
                    if (row >= 0 && column >= 0 && row < screen.height && column < screen.width)
                        lit += ((screen.pixels[size_t(row) * size_t(screen.width) + size_t(column)] >> 8) & 0xFF) > 0x80;
            return lit > 200;
        };
        const RunResult r =
            run_until_said_and_keep_the_screen(display, o, "test: prompt (step 2)", shown.screen, prompt_drawn);
        cvtest::keep_screen(shown.screen, kept);
        EXPECT_FALSE(r.timed_out) << r.err;
        EXPECT_NE(r.err.find("test: drop step 1 done: settings on mods, prompt \"Error Installing Mods\": No mods "
                             "found in empty.zip.\n"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(with_a_mod ? "[cv-mods] mod list of cv: kept (enabled)" : "[cv-mods] mod list of cv: none"),
                  std::string::npos)
            << r.err;
        const std::string panel = cvtest::rest_of_line(r.err, "test: prompt (step 2): panel ");
        EXPECT_EQ(std::sscanf(panel.c_str(), "%d,%d %dx%d, buttons at %d", &shown.x, &shown.y, &shown.width,
                              &shown.height, &shown.buttons),
                  5)
            << r.err;
        return shown;
    };
    const Shown over_nothing = prompt_over(false, "prompt-over-no-mods");
    const Shown over_a_mod = prompt_over(true, "prompt-over-a-mod");
    ASSERT_FALSE(over_nothing.screen.pixels.empty());
    ASSERT_EQ(over_a_mod.screen.pixels.size(), over_nothing.screen.pixels.size());
    ASSERT_EQ(over_a_mod.x, over_nothing.x);
    ASSERT_EQ(over_a_mod.y, over_nothing.y);
    ASSERT_GT(over_nothing.width, 100);
    ASSERT_GT(over_nothing.buttons - over_nothing.y, 40);
    // The panel above its buttons, inside its rounded border: its header and message.
    const cvtest::ScreenImage& a = over_nothing.screen;
    const cvtest::ScreenImage& b = over_a_mod.screen;
    int differ = 0, lit = 0;
    for (int y = over_nothing.y + 10; y < over_nothing.buttons - 2; ++y)
        for (int x = over_nothing.x + 10; x < over_nothing.x + over_nothing.width - 10; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * a.width + x;
            differ += a.pixels[i] != b.pixels[i];
            lit += ((a.pixels[i] >> 8) & 0xFF) > 0x80;  // the prompt's own text
        }
    EXPECT_GT(lit, 200) << "no text in the prompt";
    EXPECT_EQ(differ, 0) << "pixels of the page behind show through the prompt's panel at " << over_nothing.x << ","
                         << over_nothing.y << " " << over_nothing.width << "x" << over_nothing.height
                         << ", buttons at " << over_nothing.buttons;
}

// A player's own files of the installer's names (a backup beside its mod, a mod
// disabled by renaming it, a draft, an older build's leftovers) are the
// player's: no start and no install removes, renames or writes them, and each
// is listed as no mod, as any other file is; an install that would need one of
// those names says so and installs nothing over it. Only an install's own
// record says what an install left. A package named in other letters is told
// why it is no mod by the scan and the mods page in one sentence. On a virtual
// X server, the files dropped on the window as a player drops them.
TEST_F(RunGame, APlayersOldAndNewFilesSurviveEveryStartAndInstallByteForByte) {
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path mods = settings() / "mods";
    fs::create_directories(mods);
    const std::string kept = cvtest::make_zip({{"mod.json", manifest("kept")}});
    std::string older = manifest("kept");
    older.replace(older.find("\"1.0.0\""), 7, "\"0.5.0\"");
    const std::vector<std::pair<std::string, std::string>> players = {
        {"kept.nrm", kept},
        {"kept.nrm.old", cvtest::make_zip({{"mod.json", older}})},           // the player's backup
        {"other.nrm.old", cvtest::make_zip({{"mod.json", manifest("other")}})},  // a mod disabled by its name
        {"draft.nrm.new", kept.substr(0, kept.size() / 2)},                  // as an older build left one
        {"lib.so.old", "an old library"},
        {"MOD.NRM", kept},
    };
    for (const auto& [name, bytes] : players) cvtest::write_file(mods / name, bytes);
    const fs::path drops = dir_ / "drops";
    fs::create_directories(drops);
    cvtest::write_file(drops / "fresh.nrm", cvtest::make_zip({{"mod.json", manifest("fresh")}}));
    cvtest::write_file(drops / "other.nrm", cvtest::make_zip({{"mod.json", manifest("other")}}));
    std::string newer = manifest("kept");
    newer.replace(newer.find("\"1.0.0\""), 7, "\"2.0.0\"");
    cvtest::write_file(drops / "kept.nrm", cvtest::make_zip({{"mod.json", newer}}));
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(mods)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto theirs_stay = [&](const char* when) {
        for (const auto& [name, bytes] : players) EXPECT_EQ(cvtest::read_file(mods / name), bytes) << name << when;
        EXPECT_EQ(listing(), (std::vector<std::string>{"MOD.NRM", "draft.nrm.new", "fresh.nrm", "kept.nrm",
                                                       "kept.nrm.old", "lib.so.old", "other.nrm", "other.nrm.old"}))
            << when;
    };

    RunOptions o = ProgramRun::options({});
    o.env["SDL_VIDEODRIVER"] = "x11";
    o.env["DISPLAY"] = display.name();
    o.env["CV_TEST_DROPS"] = (drops / "fresh.nrm").string() + ";" + (drops / "other.nrm").string() + ";" +
                             (drops / "kept.nrm").string();
    o.signal_after_stderr = "test: drop step 3";
    o.signal = SIGTERM;
    const RunResult installed = cvtest::run_program(program(), o);
    ASSERT_FALSE(installed.timed_out) << installed.err;
    for (const char* line : {
             "test: drop step 1 done: settings on mods, no prompt\n",
             "test: drop step 2 done: settings on mods, no prompt\n",
             "test: drop step 3 done: settings on mods, prompt \"Error Installing Mods\": kept.nrm is not installed: "
             "\"kept.nrm.old\" in the mods folder is not this program's, and an install keeps the file it replaces "
             "under that name; move it away first.\n",
         })
        EXPECT_NE(installed.err.find(line), std::string::npos) << line << installed.err;
    EXPECT_EQ(installed.err.find("an install that did not finish"), std::string::npos) << installed.err;
    theirs_stay(" after the installs");

    for (int start = 0; start < 2; ++start) {
        cvtest::ScreenImage shot;
        const RunResult r = run_until_the_mods_page_lists(display, shot);
        if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
        ASSERT_FALSE(r.timed_out) << r.err;
        if (start == 0) cvtest::keep_screen(shot, "mods-page-players-old-and-new-files");
        EXPECT_EQ(r.err.find("an install that did not finish"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("[cv-mods] mod list of cv: "), std::string::npos) << r.err;
        const std::string mod_list = cvtest::rest_of_line(r.err, "[cv-mods] mod list of cv: ");
        for (const char* mod : {"fresh", "kept", "other"}) EXPECT_NE(mod_list.find(mod), std::string::npos) << mod_list;
        const std::string listed = cvtest::rest_of_line(r.err, "[cv-mods] not listed (could not be opened):");
        for (const char* name : {"draft.nrm.new", "kept.nrm.old", "lib.so.old", "other.nrm.old"})
            EXPECT_NE(listed.find(std::string(name) + ": File is not a mod: mods are folders"), std::string::npos)
                << name << ": " << listed;
        const std::string reason = "a package's name ends in \".nrm\", in those letters";
        EXPECT_NE(listed.find("MOD.NRM: File is not a mod: " + reason), std::string::npos) << listed;
        EXPECT_NE(r.out.find("Skipping non-mod MOD.NRM: " + reason + "\n"), std::string::npos) << r.out;
        theirs_stay(" after a start");
    }
}

// The binding page at the smallest window the menus are made for: every row is
// reached with the keyboard, one Down at a time, and the focused row is always
// inside the part of the page that shows the rows; the wheel over the list
// brings the last rows into view; every name stands on one line. On a virtual X server with the renderer, the
// keys and the wheel through the window's events, as a player's.
TEST_F(RunGame, EveryBindingRowIsReachedByKeysAndWheelAt800x600InsideThePanel) {
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    // The keyboard profile's rows in the page's order (its menu inputs are not shown).
    const std::vector<std::string> rows = {"Up",      "Down",    "Left",       "Right",        "A",
                                           "B",       "Z",       "L",          "R",            "Start",
                                           "C Up",    "C Down",  "C Left",     "C Right",      "D-Pad Up",
                                           "D-Pad Down", "D-Pad Left", "D-Pad Right"};
    // Players view, the focus on the "Controls" tab as it opens: Down to player
    // 1's "Edit Profile" (the header's button, the profile, the button), Return;
    // then each row.
    std::string steps = "press:Down,Down,Down,Return;controls";
    for (size_t i = 1; i < rows.size(); ++i) steps += ";press:Down;controls";
    steps += ";wheel:30;controls;names";
    const int last = static_cast<int>(2 * rows.size() + 2);
    const std::string names = "[cv] test: names (step " + std::to_string(last + 1) + "): ";
    const RunResult r = cvtest::run_program(program(), controls_page_options(display.name(), steps, names));
    if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
    ASSERT_FALSE(r.timed_out) << r.err;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string said = cvtest::rest_of_line(r.err, "[cv] test: controls (step " + std::to_string(2 * i + 2) + "): ");
        EXPECT_EQ(said.substr(0, said.find(';')), "focused " + rows[i] + " inside") << said;
    }
    const std::string wheeled = cvtest::rest_of_line(r.err, "[cv] test: controls (step " + std::to_string(last) + "): ");
    const std::string shown = wheeled.substr(wheeled.find("; shown ") + 8);
    EXPECT_TRUE(shown.ends_with(", D-Pad Left, D-Pad Right")) << wheeled;
    EXPECT_EQ(shown.find("Up, Down"), std::string::npos) << "the list scrolled from its top: " << wheeled;
    // Each name on one line: the page has room beside the list.
    EXPECT_EQ(cvtest::rest_of_line(r.err, names), "on more lines none") << r.err;
}

// Escape closes the innermost open thing: with the profile list of player 1's
// card open, the first Escape closes the list and the settings stay open on the
// controls page; the next one closes the settings. By the window's keys, on a
// virtual X server with the renderer.
TEST_F(RunGame, EscapeWithTheProfileListOpenClosesTheListAndLeavesTheSettingsOpen) {
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    // The focus on the "Controls" tab as it opens: Down to the header's button,
    // Down to player 1's profile, Return opens its list.
    const RunResult r = cvtest::run_program(
        program(), controls_page_options(display.name(), "press:Down,Down,Return;menus;press:Escape;menus;press:Escape;menus",
                                         "[cv] test: menus (step 6)"));
    if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
    ASSERT_FALSE(r.timed_out) << r.err;
    const auto said = [&](int step) { return cvtest::rest_of_line(r.err, "[cv] test: menus (step " + std::to_string(step) + "): "); };
    EXPECT_EQ(said(2), "settings on controls, a list open") << r.err;
    EXPECT_EQ(said(4), "settings on controls, no list open") << r.err;
    EXPECT_EQ(said(6), "settings hidden, no list open") << r.err;
}

// A folder where the stored dump goes is the player's: it is named with what to
// do, left as it is, and the launcher opens so that a dump can be chosen.
TEST_F(RunGame, AFolderWhereTheDumpIsStoredIsToldAndTheLauncherOpens) {
    const fs::path stored = settings() / "cv.us.0.z64";
    fs::create_directories(stored);
    cvtest::write_file(stored / "keep", "x");
    const RunResult r = cvtest::run_program(program(), launcher_options());
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_TRUE(in_order(r.err, {"The stored dump \"" + stored.string() + "\" is a folder, not a file; it is left as "
                                 "it is. Move it away, then choose the dump in the launcher again.",
                                 kLauncherLoad}))
        << r.err;
    EXPECT_EQ(cvtest::read_file(stored / "keep"), "x");
}

TEST_F(RunGame, AutostartStartsAStoredDumpWithoutTheLauncher) {
    // A first run stores the dump; the second starts it from the launcher's side.
    ASSERT_EQ(cvtest::run_program(program(), options({dump().string()})).exit_status, 0);
    for (const char* value : {"0", ""}) {
        RunOptions off = options({});
        off.env["CV_AUTOSTART"] = value;
        off.signal_after_stderr = "[cv] main loop tick 1000\n";
        off.signal_also_after_stderr = {kLauncherStart};  // the UI's first frame can be late under load
        off.signal = SIGTERM;
        const RunResult r = cvtest::run_program(program(), off);
        EXPECT_EQ(r.exit_status, 0) << r.err;
        EXPECT_EQ(r.err.find("CV_AUTOSTART"), std::string::npos) << value << "\n" << r.err;
        EXPECT_NE(r.err.find(kLauncherStart), std::string::npos) << value << "\n" << r.err;
        EXPECT_EQ(r.err.find("runtime initialised"), std::string::npos) << value << "\n" << r.err;
    }
    RunOptions on = options({});
    on.env["CV_AUTOSTART"] = "yes";
    const RunResult r = cvtest::run_program(program(), on);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_TRUE(in_order(r.err, {"[cv] CV_AUTOSTART: starting the game without the launcher\n",
                                 "[cv] game thread 2 created (start argument 0x00003A17)\n", "[cv] leaving main\n"}));
}

TEST_F(RunGame, RuntimeThatCannotStartEndsWithOneNotZero) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    // 2 GiB of address space: no room for the runtime's 4 GiB RDRAM window.
    RunOptions o = options({"-c", "ulimit -v 2097152 && exec \"$0\" \"$1\"", program().string(), dump().string()});
    const RunResult r = cvtest::run_program("/bin/sh", o);
    EXPECT_EQ(r.exit_status, 1) << r.err;
    EXPECT_TRUE(in_order(r.err, {"Failed to allocate memory!\n", "[cv] vuderu::start returned -- runtime shut down\n",
                                 "[cv] leaving main\n"}));
}

TEST_F(RunGame, TestSwitchesActAfterTheirDelays) {
    struct Case {
        const char* settings;
        std::string said;
    };
    // Without a delay the settings wait until the menus are built.
    const Case cases[] = {
        {"graphics@0.5", "[cv] test: opened the settings menu on the graphics tab\n"},
        {"@0", "[cv] test: opened the settings menu on the  tab\n"},
        {"nosuch@0",
         "[cv] test: could not open the settings menu: No tab with ID 'nosuch' has been added to the config modal.\n"},
    };
    for (const Case& c : cases) {
        RunOptions o = options({});
        o.env["CV_TEST_INSPECTOR"] = "0.01";
        o.env["CV_TEST_OPEN_SETTINGS"] = c.settings;
        o.signal_after_stderr = " the settings menu";
        o.signal = SIGTERM;
        const RunResult r = cvtest::run_program(program(), o);
        ASSERT_FALSE(r.timed_out) << r.err;
        EXPECT_EQ(r.exit_status, 0) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.settings << "\n" << r.err;
        if (c.settings == cases[0].settings) {
            EXPECT_TRUE(in_order(r.err, {"[cv] test: pressed F1\n", c.said}));
        }
    }
}

TEST_F(RunGame, FirstStartWritesTheDefaultsAndASecondKeepsAChangedBinding) {
    RunOptions o = options({});
    o.signal_after_stderr = "[cv] launcher shown: ";
    o.signal = SIGTERM;
    const RunResult first = cvtest::run_program(program(), o);
    ASSERT_FALSE(first.timed_out) << first.err;
    EXPECT_EQ(first.exit_status, 0) << first.err;
    // The main thread's lines in their order; the launcher's line comes from the
    // frame that first updates it, on another thread, so it is ordered only
    // against the window it is drawn in and the end.
    EXPECT_TRUE(in_order(first.err, {kFullscreenDefault, "[cv] frontend ready: launcher, ROM picker and config menu\n",
                                     " fullscreen (the display's own size)\n", "[cv] main loop tick 0\n",
                                     "[cv] leaving main\n"}));
    EXPECT_TRUE(in_order(first.err, {" fullscreen (the display's own size)\n", kLauncherLoad, "[cv] leaving main\n"}));

    nlohmann::json graphics = read_json(settings() / "graphics.json");
    EXPECT_EQ(graphics.value("wm_option", ""), "Fullscreen") << graphics.dump();
    nlohmann::json controls = read_json(settings() / "controls.json");
    ASSERT_FALSE(controls.is_discarded());
    nlohmann::json& keys = keyboard_mappings(controls);
    for (const auto& [input, scancode] : kDefaultKeys) {
        ASSERT_TRUE(keys.contains(input)) << input;
        EXPECT_EQ(keys[input][0].value("input_type", -1), 1) << input;
        EXPECT_EQ(keys[input][0].value("input_id", -1), scancode) << input;
    }

    // A changed binding and a windowed mode are kept; nothing of the first start is repeated.
    keys["A"][0]["input_id"] = 4;
    std::ofstream(settings() / "controls.json") << controls.dump(4);
    graphics["wm_option"] = "Windowed";
    std::ofstream(settings() / "graphics.json") << graphics.dump(4);
    const RunResult second = cvtest::run_program(program(), o);
    EXPECT_EQ(second.exit_status, 0) << second.err;
    EXPECT_EQ(second.err.find("no saved graphics settings"), std::string::npos) << second.err;
    EXPECT_EQ(second.err.find("fullscreen"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find(kLauncherLoad), std::string::npos) << second.err;
    nlohmann::json kept = read_json(settings() / "controls.json");
    EXPECT_EQ(keyboard_mappings(kept)["A"][0].value("input_id", -1), 4) << kept.dump();
    EXPECT_EQ(keyboard_mappings(kept)["B"][0].value("input_id", -1), 6) << kept.dump();
    EXPECT_EQ(read_json(settings() / "graphics.json").value("wm_option", ""), "Windowed");
}

TEST_F(RunGame, WithAnInputScriptAFirstStartStaysWindowed) {
    std::ofstream(dir_ / "script.txt") << "";
    RunOptions o = options({});
    o.env["CV_INPUT_SCRIPT"] = (dir_ / "script.txt").string();
    o.signal_after_stderr = "[cv] launcher shown: ";
    o.signal = SIGTERM;
    const RunResult r = cvtest::run_program(program(), o);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.err.find("no saved graphics settings"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("fullscreen"), std::string::npos) << r.err;
    EXPECT_EQ(read_json(settings() / "graphics.json").value("wm_option", ""), "Windowed");
    EXPECT_TRUE(fs::is_regular_file(settings() / "controls.json"));
}

TEST_F(RunGame, SoundOptionsAreAppliedAtStart) {
    fs::create_directories(settings());
    std::ofstream(settings() / "sound.json") << R"({"main_volume": 40, "mute_unfocused": false})";
    RunOptions o = options({});
    o.signal_after_stderr = "[cv] launcher shown: ";
    o.signal = SIGTERM;
    const RunResult r = cvtest::run_program(program(), o);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_TRUE(in_order(r.err, {"[cv] main volume: 40%\n", "[cv] frontend ready: "})) << r.err;
    EXPECT_TRUE(in_order(r.err, {"[cv] mute when not in focus: off\n", "[cv] frontend ready: "})) << r.err;
    // The store keeps the port's own option beside the volume.
    const nlohmann::json sound = read_json(settings() / "sound.json");
    EXPECT_EQ(sound.value("main_volume", -1.0), 40.0) << sound.dump();
    EXPECT_EQ(sound.value("mute_unfocused", true), false) << sound.dump();
}

TEST_F(RunGame, OnAnXServerTheWindowIsAVulkanWindowSizedToTheDisplay) {
    rhitest::VirtualDisplay display;  // a 320 x 240 screen
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    RunOptions o = options({});
    o.env["SDL_VIDEODRIVER"] = "x11";
    o.env["DISPLAY"] = display.name();
    o.signal_after_stderr = "[cv] main loop tick 1000\n";
    o.signal = SIGTERM;
    const RunResult r = cvtest::run_program(program(), o);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    // A first start is fullscreen at the display's size.
    EXPECT_NE(r.err.find("[cv] window 320x240 fullscreen (the display's own size)\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("SDL_CreateWindow failed"), std::string::npos) << r.err;
    EXPECT_TRUE(in_order(r.err, {"[cv] shutting down: window\n", "[cv] leaving main\n"}));
    EXPECT_TRUE(fs::is_regular_file(settings() / "controls.json"));
}

// Starts the test build with the real renderer (CV_TEST_VULKAN) on `display`
// and closes its window, as a user would, once the launcher is up (most of the
// screen one dark, not black, colour and some light text on it) or a minute
// passed; `drawn` is then the screen that showed it (empty when none did).
namespace {
RunResult run_until_the_launcher_is_drawn(RunOptions o, const rhitest::VirtualDisplay& display,
                                          cvtest::ScreenImage& drawn) {
    o.env["SDL_VIDEODRIVER"] = "x11";
    o.env["DISPLAY"] = display.name();
    o.env["CV_TEST_VULKAN"] = "1";
    std::atomic<int> pid{0};
    o.started_pid = &pid;
    std::atomic<bool> done{false};
    const auto light = [](uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 360; };
    std::thread watcher([&] {
        const cvtest::WatchTime time(pid, 60);
        cvtest::ScreenReader screen(display.name());
        bool up = false;
        while (!done && time.within()) {
            cvtest::ScreenImage shot = screen.grab();
            std::map<uint32_t, size_t> counts;
            size_t lights = 0;
            for (uint32_t p : shot.pixels) {
                ++counts[p];
                if (light(p)) ++lights;
            }
            const auto top = std::max_element(counts.begin(), counts.end(),
                                               [](const auto& a, const auto& b) { return a.second < b.second; });
            up = top != counts.end() && top->first != 0 && top->second * 3 > shot.pixels.size() && lights > 50;
            drawn = std::move(shot);
            if (up) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (pid.load() > 0) kill(pid.load(), SIGTERM);
        if (!up && !done) drawn.pixels.clear();  // never up
    });
    const RunResult r = cvtest::run_program(CV_FIXTURE_EXE, o);
    done = true;
    watcher.join();
    return r;
}
}  // namespace

// A first start on a fresh settings folder that is closed at the launcher says
// nothing is wrong: no error and no file it could not read.
// A virtual X server that refused the program's connection (a busy server's
// listening queue can be full for a moment) is the test machine's fault, not the
// start's: the run is tried again once on a fresh server.
TEST_F(RunGame, ANormalStartLogsNoError) {
    RunResult r;
    for (int attempt = 0; attempt < 2; ++attempt) {
        rhitest::VirtualDisplay display;
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        cvtest::ScreenImage drawn;
        r = run_until_the_launcher_is_drawn(options({}), display, drawn);
        if (r.err.find("x11 not available") == std::string::npos) break;
    }
    if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_NE(r.err.find(kLauncherLoad), std::string::npos) << r.err;
    for (const char* word : {"error", "Error", "cannot be read", "could not", "failed"}) {
        EXPECT_EQ(r.err.find(word), std::string::npos) << word << "\n" << r.err;
    }
}

// The test build with the real renderer (CV_TEST_VULKAN) on a virtual X server
// with lavapipe: the launcher is drawn through the renderer's present pass, its
// background filling the screen and its title and options in light text.
TEST_F(RunGame, WithTheRendererTheLauncherIsDrawnOnTheScreen) {
    rhitest::VirtualDisplay display;  // a 320 x 240 screen
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    cvtest::ScreenImage drawn;
    const RunResult r = run_until_the_launcher_is_drawn(options({}), display, drawn);
    if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_NE(r.err.find("[cv-dl] Device Name: "), std::string::npos) << "the renderer came up\n" << r.err;
    EXPECT_EQ(r.out.find("Device Name: "), std::string::npos) << "untagged on standard output\n" << r.out;
    ASSERT_FALSE(drawn.pixels.empty()) << "the launcher never appeared on the screen\n" << r.err;
    EXPECT_EQ(drawn.width, 320);
    EXPECT_EQ(drawn.height, 240);
    // The start-up figure is in the log.
    const size_t figure = r.err.find("[cv-dl] first frame presented ");
    ASSERT_NE(figure, std::string::npos) << r.err;
    char unit[4] = {};
    int ms = -1;
    EXPECT_EQ(std::sscanf(r.err.c_str() + figure, "[cv-dl] first frame presented %d %3s after the start", &ms, unit), 2)
        << r.err.substr(figure, 80);
    EXPECT_GE(ms, 0);
    EXPECT_STREQ(unit, "ms");
}

// "first frame presented N ms after the start" counts from the program's own
// start, not from its process's: started as tools/run.sh starts it, by a shell
// that first spent its time on something else (there the build; here two
// seconds) and then exec'd the program, the figure leaves that time out. The
// shell's two seconds lie between this test's start of it and the line, so a
// figure that counts them is more than the time from then to the line less two
// seconds.
TEST_F(RunGame, TheFirstFramesFigureCountsFromTheProgramsStartNotItsProcesss) {
    constexpr int kBeforeMs = 2000;
    rhitest::VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    RunOptions o = options({"-c", "sleep " + std::to_string(kBeforeMs / 1000) + " && exec \"$0\"", CV_FIXTURE_EXE});
    o.env["SDL_VIDEODRIVER"] = "x11";
    o.env["DISPLAY"] = display.name();
    o.env["CV_TEST_VULKAN"] = "1";
    const std::string line = "[cv-dl] first frame presented ";
    o.signal_after_stderr = line;
    o.signal = SIGTERM;
    std::atomic<int64_t> heard_ms{-1};
    const auto started = std::chrono::steady_clock::now();
    o.on_stderr = [&](const std::string& err) {
        const size_t at = err.find(line);
        if (at != std::string::npos && err.find('\n', at) != std::string::npos && heard_ms.load() < 0)
            heard_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                           .count();
    };
    const RunResult r = cvtest::run_program("/bin/sh", o);
    if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
    ASSERT_FALSE(r.timed_out) << r.err;
    const size_t figure = r.err.find(line);
    ASSERT_NE(figure, std::string::npos) << r.err;
    int ms = -1;
    ASSERT_EQ(std::sscanf(r.err.c_str() + figure, "[cv-dl] first frame presented %d ms after the start", &ms), 1)
        << r.err.substr(figure, 80);
    ASSERT_GE(heard_ms.load(), kBeforeMs);
    EXPECT_GE(ms, 0);
    EXPECT_LE(ms, heard_ms.load() - kBeforeMs) << "heard " << heard_ms.load() << " ms after the shell's start";
}

// The launcher's first screen shows where the keyboard focus is: on its first
// option ("Load ROM" without a stored dump), whatever the pointer rests on. A
// virtual X server's pointer rests in the screen's middle, over "Controls",
// which it only brightens: the lit background of an option is the focus's
// alone. The screen is read once the program says the menus took where the
// pointer is and drew it. The left end of the rows, where neither the logo nor
// a label lies, shows which rows are lit.
TEST_F(RunGame, TheLaunchersFirstFocusIsShownOnItsFirstOptionAndHoverDoesNotLookLikeIt) {
    constexpr int kWidth = 800, kHeight = 600;
    rhitest::VirtualDisplay display(kWidth, kHeight);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    RunOptions o = options({});
    o.env["CV_TEST_DROPS"] = "launcher:hovered";
    constexpr const char* kLooks = "[cv] test: launcher (step 1): hovered Controls, focused Load ROM\n";
    // The rows' lit background, as bands of lines whose left end is brighter
    // than the screen's dark background, below the title (the rows lie in the
    // screen's lower part).
    const auto lit_bands = [&](const cvtest::ScreenImage& screen) {
        const auto brightness = [&](int x, int y) {
            const uint32_t p = screen.pixels[static_cast<size_t>(y) * kWidth + x];
            return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
        };
        std::vector<std::pair<int, int>> bands;
        if (screen.width != kWidth || screen.pixels.size() != size_t{kWidth} * kHeight) return bands;
        for (int y = kHeight * 38 / 100; y < kHeight; ++y) {
            int sum = 0;
            for (int x = kWidth * 265 / 1000; x < kWidth * 285 / 1000; ++x) sum += brightness(x, y);
            const bool lit = sum / (kWidth * 20 / 1000) > 60;
            if (lit && (bands.empty() || bands.back().second != y - 1)) bands.push_back({y, y});
            else if (lit) bands.back().second = y;
        }
        return bands;
    };
    // The first read that shows a lit row after the line: the frame the program drew is on the screen.
    cvtest::ScreenImage shot;
    const RunResult r = run_until_said_and_keep_the_screen(
        display, o, "[cv] test: launcher (step 1)", shot,
        [&](const cvtest::ScreenImage& screen, const std::string&) { return !lit_bands(screen).empty(); });
    if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
    ASSERT_FALSE(r.timed_out) << r.err;
    ASSERT_NE(r.err.find(kLooks), std::string::npos) << "the pointer's hover on the second option, the focus on the first\n"
                                                       << r.err;
    ASSERT_EQ(shot.width, kWidth) << "the launcher never appeared\n" << r.err;
    cvtest::keep_screen(shot, "launcher-first-focus");
    EXPECT_NE(r.err.find(kLauncherLoad), std::string::npos) << r.err;
    const std::vector<std::pair<int, int>> bands = lit_bands(shot);
    ASSERT_EQ(bands.size(), 1u) << "one row is lit: the focused one";
    const int pointer = kHeight / 2;  // over "Controls", the second option
    EXPECT_LT(bands[0].second, pointer) << "the lit row is the first option, above the pointer's";
    EXPECT_GT(bands[0].second - bands[0].first, 20) << "a row's height";
}

// The launcher's menu keeps its contrast over the logo at a first start's
// screen sizes: in the band where the menu's rows lie (the middle third, from
// 40% to 95% of the height) nothing behind them is brighter than their text,
// and what lies behind them is dark enough for the text to read (contrast
// ratio of at least 7 between the rows' text colour and the band's median).
TEST_F(RunGame, TheLauncherMenuKeepsItsContrastOverTheLogo) {
    const auto luminance = [](uint32_t p) {
        const auto linear = [](uint32_t c) {
            const double v = double(c & 0xFF) / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(p >> 16) + 0.7152 * linear(p >> 8) + 0.0722 * linear(p);
    };
    const double text = luminance(0xCCCCCC);  // the rows' text (TextDim)
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{640, 480}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        rhitest::VirtualDisplay display(width, height);
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        cvtest::ScreenImage drawn;
        const RunResult r = run_until_the_launcher_is_drawn(options({}), display, drawn);
        if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
        ASSERT_FALSE(drawn.pixels.empty()) << "the launcher never appeared on the screen\n" << r.err;
        cvtest::keep_screen(drawn, "launcher-" + std::to_string(width) + "x" + std::to_string(height));
        ASSERT_EQ(drawn.width, width);
        std::vector<double> band;
        size_t brighter = 0;
        for (int y = height * 2 / 5; y < height * 19 / 20; ++y) {
            for (int x = width / 3; x < width * 2 / 3; ++x) {
                const uint32_t p = drawn.pixels[size_t(y) * size_t(width) + size_t(x)];
                band.push_back(luminance(p));
                if (((p >> 16) & 0xFF) > 248 && ((p >> 8) & 0xFF) > 248 && (p & 0xFF) > 248) ++brighter;
            }
        }
        EXPECT_EQ(brighter, 0u) << "pixels brighter than any menu text lie behind the rows";
        std::nth_element(band.begin(), band.begin() + band.size() / 2, band.end());
        const double median = band[band.size() / 2];
        EXPECT_GE((text + 0.05) / (median + 0.05), 7.0) << "median luminance " << median;
    }
}

// Without a window the renderer can present into, the user is told why and the
// program ends with 1, not with an unhandled exception's abort.
TEST_F(RunGame, ARendererThatCannotStartEndsWithOne) {
    RunOptions o = options({});
    o.env["SDL_VIDEODRIVER"] = "offscreen";
    o.env["CV_TEST_VULKAN"] = "1";
    const RunResult r = cvtest::run_program(program(), o);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 1) << r.err;
    EXPECT_EQ(r.signal, 0) << r.err;
    EXPECT_NE(r.err.find("An error has been encountered on startup: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[cv-runtime] Failed to initialize the renderer: the program ends\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("UNHANDLED EXCEPTION"), std::string::npos) << r.err;
}

// The input script reaches the game through its own controller calls: player 1's
// buttons and stick, and player 2's controller answers only while the script
// drives it; without a second player the game's second record is left alone.
TEST_F(RunGame, TheGameReadsTheInputScriptThroughItsControllerCalls) {
    struct Case {
        const char* script;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"0 100 A,START 0 40\n0 100 2:B -20 0\n",
         {"test game: controllers answering 0x03\n", pad_line(0, 0x9000, 0.0f, 0.5f),
          pad_line(1, 0x4000, -0.25f, 0.0f)}},
        {"0 100 Z 80 0\n",
         {"test game: controllers answering 0x01\n", pad_line(0, 0x2000, 1.0f, 0.0f),
          "test game: pad 1 buttons 0xFFFF stick -1 -1\n"}},
    };
    for (const Case& c : cases) {
        std::ofstream(dir_ / "script.txt") << c.script;
        RunOptions o = options({dump().string()});
        o.env["CV_INPUT_SCRIPT"] = (dir_ / "script.txt").string();
        o.env["CV_SYNTHETIC_SCENE"] = "controls";
        o.env["CV_TEST_PAD_RETRACES"] = "30";
        const RunResult r = cvtest::run_program(program(), o);
        ASSERT_FALSE(r.timed_out) << r.err;
        EXPECT_EQ(r.exit_status, 0) << r.err;
        for (const std::string& line : c.said) EXPECT_NE(r.err.find(line), std::string::npos) << line << r.err;
    }
}

// A damaged controls file is set aside and its backup's bindings are used.
TEST_F(RunGame, ADamagedControlsFileFallsBackToItsBackup) {
    RunOptions o = options({});
    o.signal_after_stderr = "[cv] launcher shown: ";
    o.signal = SIGTERM;
    ASSERT_EQ(cvtest::run_program(program(), o).exit_status, 0);
    nlohmann::json controls = read_json(settings() / "controls.json");
    ASSERT_FALSE(controls.is_discarded());
    keyboard_mappings(controls)["A"][0]["input_id"] = 5;
    std::ofstream(settings() / "controls.json.bak") << controls.dump(4);
    std::ofstream(settings() / "controls.json") << "{\"profiles\": [";

    const RunResult r = cvtest::run_program(program(), o);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_TRUE(in_order(r.err, {"trying its backup", "Using the controls of \"" +
                                                          (settings() / "controls.json.bak").string() + "\""}));
    nlohmann::json kept = read_json(settings() / "controls.json");
    ASSERT_FALSE(kept.is_discarded()) << cvtest::read_file(settings() / "controls.json");
    EXPECT_EQ(keyboard_mappings(kept)["A"][0].value("input_id", -1), 5) << kept.dump();
}

// The stick of the first pressed read in the controller scene's output.
std::pair<int, int> pressed_stick(const std::string& err) {
    const std::string key = "test game: pad 0 buttons 0x8000 stick ";
    const std::size_t at = err.find(key);
    if (at == std::string::npos) return {999, 999};
    int x = 999, y = 999;
    std::sscanf(err.c_str() + at + key.size(), "%d %d", &x, &y);
    return {x, y};
}

// A controller plugged in while the game runs is the first player's; pulled out
// mid-game the keyboard takes over, plugged back it is the player's again with
// its profile. The dead zone of "general.json" applies to its stick, and the
// game's Rumble Pak writes reach its rumble motor unless the pak is removed.
TEST_F(RunGame, TheGameSeesAControllerPluggedInPulledOutAndPluggedBack) {
    RunOptions o = options({dump().string()});
    o.env["CV_SYNTHETIC_SCENE"] = "controls";
    o.env["CV_TEST_PAD_PLUG"] = "1";
    const RunResult r = cvtest::run_program(program(), o);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    const std::string pressed = "test game: pad 0 buttons 0x8000 stick ", idle = pad_line(0, 0, 0.0f, 0.0f);
    const std::string profile = "[cv] player 1 profiles: controller 3, keyboard 0\n";
    EXPECT_TRUE(in_order(r.err, {"test game: controllers answering 0x01\n", idle, "test game: plugging a pad in",
                                 profile, pressed, "test game: pulling a pad out", idle, "test game: plugging a pad in",
                                 profile, pressed}));
    // The game's motor writes reach the controller's rumble: it rises while on and
    // fades to a stop once off.
    const std::size_t on = r.err.find("test game: motor on"), off = r.err.find("test game: motor off");
    ASSERT_LT(on, off) << r.err;
    const std::string request = "test game: rumble request 0 ";
    const std::size_t first = r.err.find(request, on);
    ASSERT_LT(first, off) << r.err;
    EXPECT_GT(std::atoi(r.err.c_str() + first + request.size()), 0) << r.err;
    const std::size_t fading = r.err.find(request, off);
    ASSERT_LT(fading, r.err.find("test game: pad pulled out")) << r.err;
    EXPECT_LT(std::atoi(r.err.c_str() + fading + request.size()), 16383) << r.err;

    // Fully right, half down: the default dead zone of 5% leaves the half.
    const auto [x, y] = pressed_stick(r.err);
    EXPECT_GE(x, 70) << r.err;
    EXPECT_LE(y, -30) << r.err;
    EXPECT_GE(y, -45) << r.err;

    // A dead zone of 60% swallows the half.
    nlohmann::json general = read_json(settings() / "general.json");
    ASSERT_FALSE(general.is_discarded());
    general["joystick_deadzone"] = 60;
    std::ofstream(settings() / "general.json") << general.dump(4);
    const RunResult wide = cvtest::run_program(program(), o);
    EXPECT_EQ(wide.exit_status, 0) << wide.err;
    const auto [wide_x, wide_y] = pressed_stick(wide.err);
    EXPECT_GE(wide_x, 70) << wide.err;
    EXPECT_EQ(wide_y, 0) << wide.err;

    // Without the Rumble Pak the motor writes reach nothing.
    o.env["CV_NO_RUMBLE_PAK"] = "1";
    const RunResult no_pak = cvtest::run_program(program(), o);
    EXPECT_EQ(no_pak.exit_status, 0) << no_pak.err;
    EXPECT_NE(no_pak.err.find("test game: motor off"), std::string::npos) << no_pak.err;
    EXPECT_EQ(no_pak.err.find("test game: rumble request"), std::string::npos) << no_pak.err;
}

// While the settings menu captures input the game reads an idle controller,
// though the pad's button is still held.
TEST_F(RunGame, WhileAMenuCapturesInputTheGameReadsAnIdleController) {
    RunOptions o = options({dump().string()});
    o.env["CV_SYNTHETIC_SCENE"] = "controls";
    o.env["CV_TEST_PAD_PLUG"] = "menu";
    o.env["CV_TEST_PAD_RETRACES"] = "600";  // the plan ends the scene when done
    const RunResult r = cvtest::run_program(program(), o);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    // The game reads at most one more held record after the menus took the
    // input (the scene says it only at its next retrace), then idle records
    // only, the pad still held.
    EXPECT_TRUE(in_order(r.err, {"test game: plugging a pad in\n", "test game: pad 0 buttons 0x8000 stick ",
                                 "test game: pressed Escape\n", pad_line(0, 0, 0.0f, 0.0f)}));
    const std::size_t taken = r.err.find("test game: the settings have the input\n");
    ASSERT_NE(taken, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("test game: pad 0 buttons 0x8000", taken), std::string::npos)
        << "the held pad read while the menus had the input\n"
        << r.err;
}

// Without a file dialog the launcher asks for the dump's path as text: in mouse
// mode the field takes every key from the first one, Return submits it, and a
// dump that cannot be read is told with the reason.
TEST_F(RunGame, TheTypedPathTakesEveryKeyAndReturnSubmitsIt) {
    const fs::path empty_bin = dir_ / "no-dialogs";
    fs::create_directories(empty_bin);
    const std::string typed = (dir_ / "my dumps/cv.z64").string();
    RunOptions o = options({});
    o.env["PATH"] = empty_bin.string();  // no zenity: no file dialog
    o.env["CV_TEST_DROPS"] = "mouse;press:Return,Return;type:" + typed + ";press:Return";
    // No desktop either: the box that tells the reason cannot be shown, and says so.
    o.signal_after_stderr = "no message box could be shown";
    o.signal = SIGTERM;
    const RunResult r = cvtest::run_program(program(), o);
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_TRUE(in_order(r.err, {"no file dialog could be shown; asking for the path as text",
                                 "no message box could be shown"}));
    EXPECT_NE(r.out.find("[ERROR] Failed to open ROM file.\n\ncannot read " + typed + ": No such file or directory\n"),
              std::string::npos)
        << r.out;
}

namespace {

// "Open Mods Folder" pressed where the opener starts but cannot open the
// folder (xdg-open with no file manager ends with status 3, "no method
// available"; a file manager that fails, status 4): the player is told in the
// menus, as where xdg-open is missing, with the folder's path, and the log
// says it too.
TEST_F(RunGame, OpenModsFolderWhoseOpenerFailsTellsThePlayerWhereTheFolderIs) {
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    const fs::path asked = dir_ / "xdg-open.args";
    const std::string folder = (settings() / "mods").string();
    const struct {
        int status;
        std::string header, why;
    } cases[] = {
        {3, "No File Manager", "xdg-open found no program to open folders with (it ended with status 3)"},
        {4, "Folder Not Opened", "the program xdg-open started for it failed (it ended with status 4)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        fs::remove(asked);
        cvtest::write_file(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + asked.string() +
                                                 "\"\necho \"xdg-open: no method available for opening '$1'\" >&2\n"
                                                 "exit " + std::to_string(c.status) + "\n");
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        RunOptions o = options({});
        o.env["PATH"] = bin.string();
        // The launcher's "Mods", then from the page's tabs down to its footer
        // and right to its end, "Open Mods Folder", pressed.
        o.env["CV_TEST_DROPS"] = "press:Down,Down,Down,Return;press:Down,Right,Right,Right;keys:Return";
        cvtest::ScreenImage shot;
        const RunResult r = run_until_said_and_keep_the_screen(display, o, "test: drop step 3 ", shot);
        cvtest::keep_screen(shot, "open-mods-folder-status-" + std::to_string(c.status));
        ASSERT_FALSE(r.timed_out) << r.err;
        EXPECT_EQ(cvtest::read_file(asked), folder + "\n") << "the folder was asked for";
        EXPECT_NE(r.err.find("test: drop step 3 done: settings on mods, prompt \"" + c.header +
                             "\": The folder could not be opened: " + c.why + ". The mods folder is: | " + folder +
                             "\n"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("[cv-mods] cannot open " + folder + ": " + c.why + "\n"), std::string::npos) << r.err;
    }
}

}  // namespace
