// The pointer acts on what is drawn under it, whatever size the window really
// has. On a 1280 x 720 screen with no window manager, an 800 x 600 window
// asked for full screen stays as it was made, while SDL takes it for the
// display's size: with "Fullscreen" saved at the start, and after F11 in a
// window. A click on a launcher entry, found where the screen shows it and sent
// through the X server as a player's, does what that entry does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/port/kept_screens.h"
#include "tests/port/program_run.h"
#include "tests/port/screen_probes.h"
#include "tests/renderer/support/pointer_clicks.h"

namespace {

constexpr size_t kEntries = 5;  // Load ROM, Controls, Settings, Mods, Quit

struct ClickRun {
    cvtest::RunResult result;
    std::string seen;  // what the clicker found on the screen
};

class RunGamePointer : public cvtest::ProgramRun {
protected:
    // Runs the program in an 800 x 600 window on `display`; once standard error
    // holds every line of `ready`, clicks the launcher's entry `entry` (0 the
    // first) where the screen shows it. The run ends when `effect` is said
    // (empty: by itself).
    ClickRun click_entry(const std::string& display, cvtest::RunOptions o, const std::vector<std::string>& ready,
                         size_t entry,
                         const std::string& effect, const std::string& screen_name) {
        draw_in_window(o, display);
        without_other_programs(o);
        o.timeout_seconds = 120;
        if (!effect.empty()) {
            o.signal_after_stderr = effect;
            o.signal = SIGTERM;
        }
        ClickRun run;
        std::thread clicker;
        std::atomic<bool> started{false};
        o.on_stderr = [&](const std::string& err) {
            for (const std::string& line : ready)
                if (err.find(line) == std::string::npos) return;
            if (started.exchange(true)) return;
            clicker = std::thread([&] {
                cvtest::ScreenReader screen(display);
                const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (std::chrono::steady_clock::now() < limit) {
                    const std::optional<cvtest::WindowBox> box = cvtest::shown_window(display);
                    const cvtest::ScreenImage shot = screen.grab();
                    if (box && !shot.pixels.empty()) {
                        const std::vector<int> lines = cvtest::text_lines(shot, *box);
                        run.seen = "window " + std::to_string(box->width) + "x" + std::to_string(box->height) +
                                   " at " + std::to_string(box->x) + "," + std::to_string(box->y) + ", " +
                                   std::to_string(lines.size()) + " lines of text";
                        if (cvtest::menu_lines(lines, kEntries)) {
                            if (!screen_name.empty()) cvtest::keep_screen(shot, screen_name);
                            cvtest::click_screen(display, box->x + box->width / 2, lines[entry]);
                            return;
                        }
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            });
        };
        run.result = cvtest::run_program(program(), o);
        if (clicker.joinable()) clicker.join();
        return run;
    }
};

TEST_F(RunGamePointer, AClickOnEachLauncherEntryActsOnThatEntryWhenASavedFullScreenIsRefused) {
    struct Case {
        const char* entry;
        const char* effect;  // what the log says once the entry has acted; empty: the program ends
    };
    const Case cases[kEntries] = {
        {"Load ROM", "[cv-ui] no file dialog could be shown; asking for the path as text\n"},
        {"Controls", "[cv-ui] settings opened on the controls tab\n"},
        {"Settings", "[cv-ui] settings opened on the general tab\n"},
        {"Mods", "[cv-ui] settings opened on the mods tab\n"},
        {"Quit", ""},
    };
    write_settings("graphics.json", R"({"wm_option": "Fullscreen"})");
    for (size_t i = 0; i < kEntries; ++i) {
        const Case& c = cases[i];
        rhitest::VirtualDisplay display(1280, 720);
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        const ClickRun run = click_entry(display.name(), options({}), {"[cv] launcher shown: "}, i, c.effect,
                                         i == 0 ? "launcher-fullscreen-refused" : "");
        const cvtest::RunResult& r = run.result;
        if (cvtest::no_vulkan_device(r)) GTEST_SKIP() << "no Vulkan device";
        ASSERT_FALSE(r.timed_out) << c.entry << ": " << run.seen << "\n" << r.err;
        if (c.effect[0] != '\0') {
            EXPECT_NE(r.err.find(c.effect), std::string::npos) << c.entry << ": " << run.seen << "\n" << r.err;
        } else {
            EXPECT_EQ(r.exit_status, 0) << c.entry << ": " << run.seen << "\n" << r.err;
            EXPECT_EQ(r.signal, 0) << r.err;
        }
        // No other entry acted.
        for (const Case& other : cases) {
            if (&other != &c && other.effect[0] != '\0') {
                EXPECT_EQ(r.err.find(other.effect), std::string::npos) << c.entry << " acted as " << other.entry;
            }
        }
    }
}

// The same after a change: a window, then F11 asks for full screen, which is
// refused; "Controls" is clicked once the change has reached the renderer.
TEST_F(RunGamePointer, AClickAfterF11AsksForARefusedFullScreenActsOnTheEntryUnderIt) {
    write_settings("graphics.json", R"({"wm_option": "Windowed"})");
    rhitest::VirtualDisplay display(1280, 720);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    cvtest::RunOptions o = options({});
    o.env["CV_TEST_DROPS"] = "press:F11;menus";
    // The click waits for the change to be taken by the renderer, which happens
    // at a frame after the key.
    const std::vector<std::string> ready = {"[cv] test: menus (step 2)", "[cv] renderer settings changed: "};
    const ClickRun run = click_entry(display.name(), o, ready, 1, "[cv-ui] settings opened on the controls tab\n", "");
    const cvtest::RunResult& r = run.result;
    if (cvtest::no_vulkan_device(r)) GTEST_SKIP() << "no Vulkan device";
    ASSERT_FALSE(r.timed_out) << run.seen << "\n" << r.err;
    EXPECT_NE(r.err.find("[cv] renderer settings changed: "), std::string::npos) << "F11 changed nothing\n" << r.err;
    EXPECT_NE(r.err.find("[cv-ui] settings opened on the controls tab\n"), std::string::npos) << run.seen << "\n"
                                                                                               << r.err;
}

}  // namespace
