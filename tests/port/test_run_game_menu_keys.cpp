// The launcher and the settings with the mouse and the keys together, as a
// player uses them: on a virtual X server with no window manager, the program's
// window of 800 x 600, clicks and keys sent through the X server to the window
// under the pointer. What the player sees is read off the screen: the
// launcher's entries, and the one drawn as focused.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/port/kept_screens.h"
#include "tests/port/menu_screens.h"
#include "tests/port/program_run.h"
#include "tests/port/screen_probes.h"
#include "tests/renderer/support/pointer_clicks.h"
#include "tests/support/fake_zenity.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

constexpr size_t kLauncherEntryCount = 5;  // Load ROM, Controls, Settings, Mods, Quit
const char* const kLauncherEntryNames[kLauncherEntryCount] = {"Load ROM", "Controls", "Settings", "Mods", "Quit"};

// The player's side of a run: what the screen shows and the program said, and
// the mouse and the keyboard.
class Player {
public:
    Player(std::string display, std::function<std::string()> said)
        : display_(std::move(display)), said_(std::move(said)), screen_(display_) {}

    // The launcher's entries as the screen shows them, the middle of each line
    // of text top to bottom; empty when the launcher is not shown within
    // `seconds`.
    std::vector<int> launcher(int seconds = 30) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < limit) {
            if (const std::optional<cvtest::WindowBox> box = cvtest::shown_window(display_)) {
                box_ = *box;
                last_ = screen_.grab();
                if (!last_.pixels.empty()) {
                    const std::vector<int> lines = cvtest::text_lines(last_, box_);
                    if (cvtest::menu_lines(lines, kLauncherEntryCount)) return lines;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return {};
    }

    // Waits until standard error holds `text` `count` times.
    bool heard(const std::string& text, size_t count = 1, int seconds = 30) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < limit) {
            if (occurrences(text) >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    size_t occurrences(const std::string& text) const {
        const std::string err = said_();
        size_t n = 0;
        for (size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + text.size())) ++n;
        return n;
    }

    // Reads the screen until `shows` holds for it, at most `seconds`: what the
    // player waits to see before the next click or key.
    bool until(const std::function<bool(const cvtest::ScreenImage&, const cvtest::WindowBox&)>& shows,
               int seconds = 30) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        do {
            last_ = screen_.grab();
            if (!last_.pixels.empty() && shows(last_, box_)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < limit);
        return false;
    }

    void click(int x, int y, bool quick = true) { cvtest::click_screen(display_, x, y, quick); }
    void key(int x, int y, const std::string& name) { cvtest::press_screen_key(display_, x, y, name); }
    cvtest::ScreenImage grab() { return screen_.grab(); }
    const cvtest::WindowBox& box() const { return box_; }
    const cvtest::ScreenImage& last() const { return last_; }

private:
    std::string display_;
    std::function<std::string()> said_;
    cvtest::ScreenReader screen_;
    cvtest::WindowBox box_;
    cvtest::ScreenImage last_;
};

class RunGameMenuKeys : public cvtest::ProgramRun {
protected:
    // Runs the program in an 800 x 600 window on a screen of its own; once the
    // launcher is shown, `play` plays it on a thread of its own and the program
    // is ended when it returns. False in `ran` when the test cannot run here.
    // `programs`, when given, changes what the program finds to start.
    cvtest::RunResult play(const std::function<void(Player&)>& game, bool& ran,
                           const std::function<void(cvtest::RunOptions&)>& programs = nullptr) {
        ran = false;
        rhitest::VirtualDisplay display(800, 600);
        if (display.name().empty()) return {};
        cvtest::RunOptions o = options({});
        draw_in_window(o, display.name());
        without_other_programs(o);
        if (programs) programs(o);
        o.timeout_seconds = 240;
        bool started = false;
        cvtest::RunResult r = run_with_player(
            o, "[cv] launcher shown: ",
            [&, name = display.name()](const std::function<std::string()>& said) {
                Player p(name, said);
                game(p);
            },
            started);
        ran = !cvtest::no_vulkan_device(r);
        return r;
    }
};

// Which entry the screen draws as focused: the focused entry's box is lit
// behind its text (the theme's raised background over the launcher's dark
// one). Sampled left of the text and of the logo behind the entries, on each
// line; -1 when none is lit, -2 when more than one is.
int drawn_focus(const cvtest::ScreenImage& shot, const cvtest::WindowBox& box, const std::vector<int>& lines,
                std::string& seen) {
    const int x = box.x + box.width * 27 / 100;
    int found = -1;
    seen.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        const uint32_t p = shot.pixels[size_t(lines[i]) * size_t(shot.width) + size_t(x)];
        const int sum = int(p >> 16 & 0xFF) + int(p >> 8 & 0xFF) + int(p & 0xFF);
        char text[48];
        std::snprintf(text, sizeof text, "%s#%06X", i == 0 ? "" : " ", p);
        seen += text;
        if (sum < 60) continue;  // the launcher's background (2, 7, 18) is darker
        found = found == -1 ? static_cast<int>(i) : -2;
    }
    return found;
}

// Each entry that opens the settings, clicked as a quick finger clicks (the
// press and the release in one frame, so nothing in the settings has the
// focus), is closed by one Escape: with the pointer left on the entry it
// clicked, with the pointer outside the settings' panel, and after a tab was
// clicked.
TEST_F(RunGameMenuKeys, EachEntryOpenedByAClickClosesWithOneEscapeWhereverThePointerIs) {
    const struct {
        size_t entry;
        const char* opened;
    } entries[] = {
        {1, "[cv-ui] settings opened on the controls tab\n"},
        {2, "[cv-ui] settings opened on the general tab\n"},
        {3, "[cv-ui] settings opened on the mods tab\n"},
    };
    std::vector<std::string> failures;
    bool ran = false;
    const cvtest::RunResult r = play(
        [&](Player& p) {
            for (const auto& e : entries) {
                // 0: the pointer left on the entry; 1: outside the panel; 2: a
                // tab clicked first ("Sound", where an 800 x 600 window draws
                // the header's tabs), then the pointer outside the panel.
                for (const int place : {0, 1, 2}) {
                    const bool outside = place != 0;
                    const char* const places[] = {", the pointer left on it", ", the pointer outside the panel",
                                                  ", a tab clicked, the pointer outside the panel"};
                    const std::string what = std::string(kLauncherEntryNames[e.entry]) + places[place];
                    const std::vector<int> lines = p.launcher();
                    if (lines.empty()) {
                        failures.push_back(what + ": no launcher to click");
                        return;
                    }
                    const cvtest::WindowBox b = p.box();
                    const size_t before = p.occurrences(e.opened);
                    p.click(b.x + b.width / 2, lines[e.entry]);
                    if (!p.heard(e.opened, before + 1)) {
                        failures.push_back(what + ": the click opened nothing");
                        return;
                    }
                    if (!p.until(cvtest::settings_shown)) {
                        cvtest::keep_screen(p.last(), "settings-not-drawn");
                        failures.push_back(what + ": the settings opened were not drawn");
                        return;
                    }
                    if (place == 2) {
                        p.click(b.x + 303, b.y + 57);
                        // A pause for the screen kept for a person only: nothing
                        // the test decides reads it.
                        std::this_thread::sleep_for(std::chrono::milliseconds(500));
                        cvtest::keep_screen(p.grab(), std::string("settings-tab-clicked-") + kLauncherEntryNames[e.entry]);
                    }
                    const int x = outside ? b.x + 6 : b.x + b.width / 2;
                    const int y = outside ? b.y + 6 : lines[e.entry];
                    p.key(x, y, "Escape");
                    if (p.launcher(15).empty()) {
                        cvtest::keep_screen(p.last(), "escape-left-open");
                        failures.push_back(what + ": one Escape left the settings open");
                        return;
                    }
                }
            }
        },
        ran);
    if (!ran) GTEST_SKIP() << "no Xvfb or no Vulkan device";
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures) << "\n" << r.err;
    // No key or click reached an entry it was not meant for.
    EXPECT_EQ(r.err.find("[cv-ui] no file dialog could be shown"), std::string::npos) << r.err;
}

// After the settings close, by a key or by the mouse, the launcher draws the
// entry that opened them as focused, and that entry is the one the keys act
// on: Down lights the next one and Return does what the lit one does.
TEST_F(RunGameMenuKeys, AfterTheSettingsCloseTheEntryDrawnAsFocusedIsTheOneTheKeysActOn) {
    std::vector<std::string> failures;
    bool ran = false;
    const cvtest::RunResult r = play(
        [&](Player& p) {
            std::vector<int> lines = p.launcher();
            if (lines.empty()) {
                failures.push_back("no launcher");
                return;
            }
            const cvtest::WindowBox b = p.box();
            const int corner_x = b.x + 6, corner_y = b.y + 6;  // outside every entry and the settings' panel
            // The settings' close button, where an 800 x 600 window draws it:
            // the right end of their header.
            const int close_x = b.x + b.width - 57, close_y = b.y + 57;
            int shots = 0;  // the screens kept for a person to look at
            // The launcher shown again with `entry` drawn as the one focused:
            // the screen read until it shows that (the light may come frames
            // after the launcher), or says what it shows instead.
            const auto expect_lit = [&](const std::string& step, int entry) {
                lines = p.launcher(15);
                if (lines.empty()) {
                    failures.push_back(step + ": the launcher did not come back");
                    return;
                }
                const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                cvtest::ScreenImage shot = p.grab();
                std::string seen;
                int drawn = drawn_focus(shot, b, lines, seen);
                while (drawn != entry && std::chrono::steady_clock::now() < limit) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    shot = p.grab();
                    drawn = drawn_focus(shot, b, lines, seen);
                }
                cvtest::keep_screen(shot, "launcher-focus-" + std::to_string(++shots));
                if (drawn < 0)
                    failures.push_back(step + ": no one entry drawn as focused (" + seen + ") on the lines at " +
                                       ::testing::PrintToString(lines));
                else if (drawn != entry)
                    failures.push_back(step + ": " + kLauncherEntryNames[drawn] + " drawn as focused, not " +
                                       kLauncherEntryNames[entry]);
            };
            const auto open = [&](size_t entry, const std::string& opened) {
                const size_t before = p.occurrences(opened);
                p.click(b.x + b.width / 2, lines[entry]);
                if (!p.heard(opened, before + 1))
                    failures.push_back(std::string("clicking ") + kLauncherEntryNames[entry] + " opened nothing");
                else if (!p.until(cvtest::settings_shown))
                    failures.push_back(std::string("clicking ") + kLauncherEntryNames[entry] +
                                       " opened settings that were not drawn");
            };
            const std::string controls = "[cv-ui] settings opened on the controls tab\n";
            const std::string general = "[cv-ui] settings opened on the general tab\n";
            const std::string mods = "[cv-ui] settings opened on the mods tab\n";

            // Opened by a click, closed by Escape.
            open(1, controls);
            p.key(corner_x, corner_y, "Escape");
            expect_lit("Controls clicked, Escape", 1);
            p.key(corner_x, corner_y, "Down");
            expect_lit("then Down", 2);
            if (!failures.empty()) return;
            // Return presses the lit entry: "Settings".
            p.key(corner_x, corner_y, "Return");
            if (!p.heard(general)) failures.push_back("Return with Settings lit opened no general tab");
            if (p.occurrences(controls) != 1) failures.push_back("Return opened Controls again");
            if (!p.until(cvtest::settings_shown)) failures.push_back("the settings Return opened were not drawn");
            p.key(corner_x, corner_y, "Escape");
            expect_lit("Settings by Return, Escape", 2);
            if (!failures.empty()) return;

            // Opened by a click, closed by the mouse (the close button).
            open(3, mods);
            p.click(close_x, close_y);
            expect_lit("Mods clicked, closed by its button", 3);
            p.key(corner_x, corner_y, "Up");
            expect_lit("then Up", 2);
            p.key(corner_x, corner_y, "Return");
            if (!p.heard(general, 2)) failures.push_back("Return with Settings lit opened no general tab");
            if (p.occurrences(mods) != 1) failures.push_back("Return opened Mods again");
        },
        ran);
    if (!ran) GTEST_SKIP() << "no Xvfb or no Vulkan device";
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures) << "\n" << r.err;
}

// Where an 800 x 600 window draws the mods tab's "Install Mods" button and the
// "OK" of a prompt with one button.
int kInstallX(const cvtest::WindowBox& b) { return b.x + 113; }
int kInstallY(const cvtest::WindowBox& b) { return b.y + 532; }
int kOkX(const cvtest::WindowBox& b) { return b.x + 271; }
int kOkY(const cvtest::WindowBox& b) { return b.y + 335; }

// Whether the settings are drawn: the text of their "Install Mods" button (the
// launcher draws nothing bright there).
bool settings_drawn(const cvtest::ScreenImage& shot, const cvtest::WindowBox& b) {
    for (int y = b.y + 524; y < b.y + 540 && y < shot.height; ++y) {
        for (int x = b.x + 60; x < b.x + 168 && x < shot.width; ++x) {
            const uint32_t p = shot.pixels[size_t(y) * size_t(shot.width) + size_t(x)];
            if ((p >> 16 & 0xFF) > 160 && (p >> 8 & 0xFF) > 160 && (p & 0xFF) > 160) return true;
        }
    }
    return false;
}

// "Install Mods" with a zip that holds no mod: the error shows over the
// settings. Going back closes the innermost open thing first: one Escape
// answers the error and leaves the settings open, the next closes them; so does
// a click on the error's "OK" with the mouse. The zip is chosen in a stand-in
// file dialog.
TEST_F(RunGameMenuKeys, EscapeAnswersTheInstallersErrorBeforeItClosesTheSettings) {
    const std::filesystem::path zip = dir_ / "nothing.zip";
    cvtest::write_file(zip, cvtest::make_zip({{"readme.txt", "no mod here"}}));
    cvtest::FakeZenity zenity;
    zenity.answer(zip.string() + "\n");
    const std::string path = std::getenv("PATH");
    const std::string error = "[cv-mods] mods not installed: No mods found in nothing.zip.";
    const std::string answered = "[cv-ui] prompt \"Error Installing Mods\" answered: OK";
    std::vector<std::string> failures;
    bool ran = false;
    const cvtest::RunResult r = play(
        [&](Player& p) {
            for (const bool mouse : {false, true}) {
                const std::string what = mouse ? "OK clicked" : "Escape";
                const std::string round = std::to_string(mouse ? 2 : 1);
                const std::vector<int> lines = p.launcher();
                if (lines.empty()) {
                    failures.push_back(what + ": no launcher to click");
                    return;
                }
                const cvtest::WindowBox b = p.box();
                if (settings_drawn(p.last(), b)) {
                    cvtest::keep_screen(p.last(), "launcher-" + round);
                    failures.push_back(what + ": the launcher reads as the settings");
                    return;
                }
                const int corner_x = b.x + 6, corner_y = b.y + 6;
                const std::string opened = "[cv-ui] settings opened on the mods tab\n";
                const size_t opened_before = p.occurrences(opened);
                const size_t errors_before = p.occurrences(error), answered_before = p.occurrences(answered);
                p.click(b.x + b.width / 2, lines[3]);  // "Mods"
                if (!p.heard(opened, opened_before + 1)) {
                    failures.push_back(what + ": Mods opened nothing");
                    return;
                }
                if (!p.until(cvtest::settings_shown)) {
                    failures.push_back(what + ": the settings Mods opened were not drawn");
                    return;
                }
                p.click(kInstallX(b), kInstallY(b));
                if (!p.heard(error, errors_before + 1)) {
                    cvtest::keep_screen(p.grab(), "install-mods-" + round);
                    failures.push_back(what + ": \"Install Mods\" showed no error");
                    return;
                }
                const bool error_drawn = p.until(cvtest::ok_prompt_shown);
                cvtest::keep_screen(p.last(), "install-error-" + round);
                if (!error_drawn) {
                    failures.push_back(what + ": the error was not drawn");
                    return;
                }
                if (mouse) p.click(kOkX(b), kOkY(b));
                else p.key(corner_x, corner_y, "Escape");
                if (!p.heard(answered, answered_before + 1, 15)) failures.push_back(what + ": the error was not answered");
                // The first screen without the error.
                p.until([](const cvtest::ScreenImage& shot, const cvtest::WindowBox& box) {
                    return !cvtest::ok_prompt_shown(shot, box);
                });
                const cvtest::ScreenImage after = p.last();
                cvtest::keep_screen(after, "after-the-error-" + round);
                if (!settings_drawn(after, b)) {
                    failures.push_back(what + ": the settings closed with the error");
                    return;
                }
                p.key(corner_x, corner_y, "Escape");
                if (p.launcher(15).empty()) {
                    cvtest::keep_screen(p.last(), "after-escape-" + round);
                    failures.push_back(what + ", then Escape: the settings stayed open");
                    return;
                }
            }
        },
        ran, [&](cvtest::RunOptions& o) { o.env["PATH"] = path; });
    if (!ran) GTEST_SKIP() << "no Xvfb or no Vulkan device";
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures) << "\n" << r.err;
}

}  // namespace
