// The menus' Quit, chosen as a player chooses it: on a virtual X server with no
// window manager, the program's window of 800 x 600 drawn by the real renderer
// (lavapipe), clicks and keys sent through the X server to the window under the
// pointer. The launcher's "Quit", clicked or reached with the keys, and the
// settings' Quit button while a refused start's box ("Error loading mods") is
// up and just after it was answered: each ends the program as any quit does,
// the controls saved and the exit status 0, with no question first (only a game
// that runs asks). The test never ends the program itself: it ends by the
// player's quit, or at its own time limit, which fails the test.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/port/desktop_windows.h"
#include "tests/port/kept_screens.h"
#include "tests/port/menu_screens.h"
#include "tests/port/program_run.h"
#include "tests/port/screen_probes.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/renderer/support/pointer_clicks.h"
#include "tests/support/subprocess.h"

namespace fs = std::filesystem;

// Named apart: the files of a program are compiled in one unit (cv_unity).
namespace menu_quit {
namespace {

constexpr size_t kLauncherEntries = 5;  // Load ROM (or Start Game), Controls, Settings, Mods, Quit
constexpr size_t kSettingsEntry = 2;
constexpr size_t kQuitEntry = 4;

// The player's side of a run: what the screen shows and what the program has
// said so far, the mouse and the keys, and whether the program has ended.
class Player {
public:
    Player(std::string display, std::function<std::string()> said, const std::atomic<bool>& ended,
           const std::atomic<int>& pid)
        : display_(std::move(display)), said_(std::move(said)), ended_(ended), pid_(pid), screen_(display_) {}

    // The launcher's entries as the screen shows them, the middle of each line
    // of text top to bottom; empty when the program ended first.
    std::vector<int> launcher() {
        while (!ended_) {
            if (const std::optional<cvtest::WindowBox> box = window()) {
                last_ = screen_.grab();
                if (!last_.pixels.empty()) {
                    const std::vector<int> lines = cvtest::text_lines(last_, *box);
                    if (cvtest::menu_lines(lines, kLauncherEntries)) return lines;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return {};
    }

    // The program's window: with no window manager the largest on the screen
    // (the own box is smaller).
    std::optional<cvtest::WindowBox> window() {
        if (const std::optional<cvtest::WindowBox> box = cvtest::shown_window(display_)) box_ = *box;
        return box_.width > 0 ? std::optional<cvtest::WindowBox>(box_) : std::nullopt;
    }
    const cvtest::WindowBox& box() const { return box_; }

    // Waits until standard error holds `text`, or the program has ended; true when it holds it.
    bool heard(const std::string& text) {
        while (said_().find(text) == std::string::npos) {
            if (ended_) return said_().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
    std::string said() const { return said_(); }
    bool ended() const { return ended_; }
    // Ends the program as a quit signal does: for a test that has failed
    // before its quit, so that it does not wait for the program's time limit.
    void end_program() const {
        if (pid_.load() > 0 && !ended_) ::kill(pid_.load(), SIGTERM);
    }

    // Reads the screen until `shows` holds for it in the program's window, or
    // the program has ended: what the player waits to see before the next click.
    bool until(const std::function<bool(const cvtest::ScreenImage&, const cvtest::WindowBox&)>& shows) {
        while (!ended_) {
            last_ = screen_.grab();
            if (!last_.pixels.empty() && window() && shows(last_, box_)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    void click(int x, int y) { cvtest::click_screen(display_, x, y, true); }
    void key(int x, int y, const std::string& name) { cvtest::press_screen_key(display_, x, y, name); }
    cvtest::ScreenImage grab() { return screen_.grab(); }
    const cvtest::ScreenImage& last() const { return last_; }
    const std::string& display() const { return display_; }

private:
    std::string display_;
    std::function<std::string()> said_;
    const std::atomic<bool>& ended_;
    const std::atomic<int>& pid_;
    cvtest::ScreenReader screen_;
    cvtest::WindowBox box_;
    cvtest::ScreenImage last_;
};

// How a refused start's box is drawn.
enum class Box { StandInZenity, OwnBox };

class RunGameMenuQuit : public cvtest::ProgramRun {
protected:
    // How the window is drawn: by the real renderer, or not at all (the test
    // build's headless renderer, the menus on frames of their own: they take
    // input and lay out as when drawn).
    enum class Drawn { ByTheRenderer, Not };

    // Runs the program in an 800 x 600 window on a screen of its own; once it
    // is started, `play` plays on a thread of its own, given the player. The
    // test does not end the program: the player's quit does, or its time
    // limit. False in `ran` when the test cannot run here (no Xvfb, no Vulkan).
    cvtest::RunResult play(cvtest::RunOptions o, const std::function<void(Player&)>& game, bool& ran,
                           Drawn drawn = Drawn::ByTheRenderer) {
        ran = false;
        rhitest::VirtualDisplay display(800, 600);
        if (display.name().empty()) return {};
        draw_in_window(o, display.name());
        if (drawn == Drawn::Not) o.env["CV_TEST_VULKAN"] = std::nullopt;
        o.timeout_seconds = 240;
        std::mutex err_mutex;
        std::string err;
        o.on_stderr = [&](const std::string& text) {
            std::lock_guard lock(err_mutex);
            err = text;
        };
        std::atomic<bool> ended{false};
        std::atomic<int> pid{0};
        o.started_pid = &pid;
        std::thread playing([&, name = display.name()] {
            Player p(name, [&] {
                std::lock_guard lock(err_mutex);
                return err;
            }, ended, pid);
            game(p);
        });
        cvtest::RunResult r = cvtest::run_program(program(), o);
        ended = true;
        playing.join();
        ran = !cvtest::no_vulkan_device(r);
        return r;
    }

    // A mod of the program's game whose symbol file has no binary beside it:
    // the loader refuses it, and with it the game's start.
    void write_unloadable_mod() const {
        const fs::path mod = settings() / "mods" / "codemod";
        fs::create_directories(mod);
        cvtest::write_file(mod / "mod.json", manifest("codemod"));
        cvtest::write_file(mod / "mod_syms.bin", "code");
    }

    // Options that start the program with the synthetic game's dump and the
    // unloadable mod, its box drawn as `box` says: a stand-in zenity that
    // stays up until it is ended (it writes its process id to `zenity_pid`
    // when it comes up), or, with no zenity, the program's own.
    cvtest::RunOptions refused_start(Box box, const fs::path& zenity_pid) const {
        write_unloadable_mod();
        cvtest::RunOptions o = options({dump().string()});
        if (box == Box::StandInZenity) {
            const fs::path bin = dir_ / "bin";
            fs::create_directories(bin);
            cvtest::write_file(bin / "zenity", "#!/bin/sh\n"
                                               "echo $$ > \"" + zenity_pid.string() + ".part\"\n"
                                               "mv \"" + zenity_pid.string() + ".part\" \"" + zenity_pid.string() + "\"\n"
                                               "while :; do sleep 0.1 </dev/null >/dev/null 2>&1; done\n");
            fs::permissions(bin / "zenity", fs::perms::owner_all);
            o.env["PATH"] = bin.string() + ":/usr/bin:/bin";
        } else {
            without_other_programs(o);
        }
        return o;
    }

    // Waits until the refused start's box is up (drawn as `box` says), or the
    // program has ended; true when it is up. The own box is up once it has
    // told the program so (its window is mapped a moment before).
    static bool box_up(Player& p, Box box, const fs::path& zenity_pid, cvtest::DesktopWindows& desktop) {
        while (!p.ended()) {
            if (box == Box::StandInZenity) {
                if (fs::exists(zenity_pid)) return true;
            } else if (const std::optional<unsigned long> own = desktop.shown("cv-message-box")) {
                if (cvtest::own_box_told_it_is_shown(desktop.process(*own))) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The run ended as any quit ends it: by itself (no quit signal), with exit
    // status 0, the controls saved, no question asked.
    void expect_an_orderly_end(const cvtest::RunResult& r) const {
        ASSERT_FALSE(r.timed_out) << "the quit did not end the program\n" << r.err;
        EXPECT_EQ(r.signal, 0) << r.err;
        EXPECT_EQ(r.exit_status, 0) << r.err;
        EXPECT_EQ(r.err.find("received: quitting"), std::string::npos) << "ended by a quit signal\n" << r.err;
        EXPECT_NE(r.err.find("[cv] leaving main"), std::string::npos) << r.err;
        EXPECT_TRUE(fs::exists(settings() / "controls.json")) << "the controls were not saved at the end\n" << r.err;
    }

    // Starts the program with no dump (the launcher shows); once the launcher
    // is up, the controls file is removed (written again as the program ends)
    // and `choose` chooses its Quit, given the launcher's lines.
    cvtest::RunResult quit_from_the_launcher(const std::function<void(Player&, const std::vector<int>&)>& choose,
                                             std::vector<std::string>& failures, bool& ran) {
        cvtest::RunOptions o = options();
        without_other_programs(o);
        return play(o, [&](Player& p) {
            const std::vector<int> lines = p.launcher();
            if (lines.empty()) {
                failures.push_back("no launcher");
                return;
            }
            fs::remove(settings() / "controls.json");
            choose(p, lines);
        }, ran);
    }

    // The settings' Quit button, where an 800 x 600 window draws it: in the
    // right end of their header, left of their close button.
    static int quit_button_x(const cvtest::WindowBox& b) { return b.x + b.width - 90; }
    static int quit_button_y(const cvtest::WindowBox& b) { return b.y + 57; }
};

// "Quit" clicked on the launcher.
TEST_F(RunGameMenuQuit, TheLaunchersQuitClickedEndsTheProgramWithZero) {
    std::vector<std::string> failures;
    bool ran = false;
    const cvtest::RunResult r = quit_from_the_launcher([&](Player& p, const std::vector<int>& lines) {
        cvtest::keep_screen(p.last(), "menu-quit-launcher");
        p.click(p.box().x + p.box().width / 2, lines[kQuitEntry]);
    }, failures, ran);
    if (!ran) GTEST_SKIP() << "no Xvfb or no Vulkan device";
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures) << "\n" << r.err;
    expect_an_orderly_end(r);
}

// Whether the launcher draws entry `entry` as focused, alone: the focused
// entry's box is lit behind its text (the theme's raised background over the
// launcher's dark one), sampled left of the text and of the logo.
bool drawn_as_focused(const cvtest::ScreenImage& shot, const cvtest::WindowBox& box, const std::vector<int>& lines,
                      size_t entry) {
    if (shot.pixels.empty()) return false;
    const int x = box.x + box.width * 27 / 100;
    for (size_t i = 0; i < lines.size(); ++i) {
        const uint32_t p = shot.pixels[size_t(lines[i]) * size_t(shot.width) + size_t(x)];
        const bool lit = int(p >> 16 & 0xFF) + int(p >> 8 & 0xFF) + int(p & 0xFF) >= 60;
        if (lit != (i == entry)) return false;
    }
    return true;
}

// "Quit" reached with the keys (Down lights the first entry, Up from it goes
// round to the last) and chosen with Return.
TEST_F(RunGameMenuQuit, TheLaunchersQuitChosenWithTheKeysEndsTheProgramWithZero) {
    std::vector<std::string> failures;
    bool ran = false;
    const cvtest::RunResult r = quit_from_the_launcher([&](Player& p, const std::vector<int>& lines) {
        const cvtest::WindowBox b = p.box();
        const int corner_x = b.x + 6, corner_y = b.y + 6;  // outside every entry
        // Each key once the screen shows what the one before did, however
        // long a loaded machine takes to draw it.
        const auto lights = [&](size_t entry) {
            cvtest::ScreenImage shot = p.grab();
            while (!p.ended() && !drawn_as_focused(shot, b, lines, entry)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                shot = p.grab();
            }
            cvtest::keep_screen(shot, "menu-quit-keys-" + std::to_string(entry));
            return !p.ended();
        };
        p.key(corner_x, corner_y, "Down");
        if (!lights(0)) failures.push_back("Down lit no first entry");
        p.key(corner_x, corner_y, "Up");
        if (!lights(kQuitEntry)) failures.push_back("Up from the first entry lit no \"Quit\"");
        p.key(corner_x, corner_y, "Return");
    }, failures, ran);
    if (!ran) GTEST_SKIP() << "no Xvfb or no Vulkan device";
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures) << "\n" << r.err;
    expect_an_orderly_end(r);
}

class RunGameMenuQuitBoxes : public RunGameMenuQuit, public ::testing::WithParamInterface<Box> {};

// While "Error loading mods" is up no game runs: the settings' Quit button
// quits at once, as the window's close does, instead of asking whether to quit
// a game (a question the refusal would drop, the quit with it); the box goes
// with the program. Drawn by the real renderer the window shows nothing while
// the box is up (a start on its way presents no frame, and the menus' pass
// comes with a presented frame), so the player cannot reach the settings
// there; the test build's headless renderer runs the menus on frames of their
// own, as they run when drawn: Escape opens the settings, focus on their
// first tab, and Right five times reaches their Quit button past the other
// four tabs (as the drawn settings show it), which Return presses.
TEST_P(RunGameMenuQuitBoxes, TheSettingsQuitWhileErrorLoadingModsIsShownQuits) {
    const Box box = GetParam();
    const fs::path zenity_pid = dir_ / "zenity.pid";
    std::vector<std::string> failures;
    bool ran = false;
    const cvtest::RunResult r = play(refused_start(box, zenity_pid), [&](Player& p) {
        cvtest::DesktopWindows desktop(p.display());
        if (!box_up(p, box, zenity_pid, desktop)) {
            failures.push_back("no box came up");
            p.end_program();
            return;
        }
        if (!p.window()) {
            failures.push_back("no window");
            p.end_program();
            return;
        }
        fs::remove(settings() / "controls.json");
        const cvtest::WindowBox b = p.box();
        // The window's top left corner: outside the own box, which is in the middle.
        const int x = b.x + 6, y = b.y + 6;
        p.key(x, y, "Escape");
        if (!p.heard("[cv-ui] settings opened on the general tab")) {
            failures.push_back("Escape opened no settings");
            p.end_program();
            return;
        }
        for (int i = 0; i < 5; ++i) p.key(x, y, "Right");
        p.key(x, y, "Return");
    }, ran, Drawn::Not);
    if (!ran) GTEST_SKIP() << "no Xvfb";
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures) << "\n" << r.err;
    expect_an_orderly_end(r);
    EXPECT_NE(r.err.find("Error loading mods:\n\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("quitting: closed the dialog that was open"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[cv] game thread 1 created"), std::string::npos) << "the refused game was entered\n" << r.err;
}

INSTANTIATE_TEST_SUITE_P(Boxes, RunGameMenuQuitBoxes, ::testing::Values(Box::StandInZenity, Box::OwnBox),
                         [](const ::testing::TestParamInfo<Box>& info) {
                             return std::string(info.param == Box::StandInZenity ? "StandInZenity" : "OwnBox");
                         });

// Just after the box was answered (its window closed, as a window manager's
// close button does) the launcher is back; the settings opened from it quit
// at once with their Quit button.
TEST_F(RunGameMenuQuit, TheSettingsQuitJustAfterErrorLoadingModsWasAnsweredQuits) {
    std::vector<std::string> failures;
    bool ran = false;
    const fs::path unused = dir_ / "zenity.pid";
    const cvtest::RunResult r = play(refused_start(Box::OwnBox, unused), [&](Player& p) {
        cvtest::DesktopWindows desktop(p.display());
        if (!box_up(p, Box::OwnBox, unused, desktop)) {
            failures.push_back("no box came up");
            p.end_program();
            return;
        }
        if (const std::optional<unsigned long> own = desktop.shown("cv-message-box")) desktop.close(*own);
        const std::vector<int> lines = p.launcher();
        if (lines.empty()) {
            failures.push_back("the launcher did not come back");
            p.end_program();
            return;
        }
        fs::remove(settings() / "controls.json");
        const cvtest::WindowBox b = p.box();
        p.click(b.x + b.width / 2, lines[kSettingsEntry]);
        if (!p.heard("[cv-ui] settings opened on the ")) {
            failures.push_back("\"Settings\" opened nothing");
            p.end_program();
            return;
        }
        if (!p.until(cvtest::settings_shown)) {
            failures.push_back("the settings \"Settings\" opened were not drawn");
            p.end_program();
            return;
        }
        cvtest::keep_screen(p.last(), "menu-quit-settings-after-the-box");
        p.click(quit_button_x(b), quit_button_y(b));
    }, ran);
    if (!ran) GTEST_SKIP() << "no Xvfb or no Vulkan device";
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures) << "\n" << r.err;
    expect_an_orderly_end(r);
    EXPECT_NE(r.err.find("Error loading mods:\n\n"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace menu_quit
