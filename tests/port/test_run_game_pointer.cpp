// The pointer acts on what is drawn under it, whatever size the window really
// has. A first start saved "Fullscreen"; a later start asks for an 800 x 600
// window on a 1280 x 720 screen with no window manager, which leaves the window
// as it was made when the program asks for full screen. A click on each of the
// launcher's entries, found where the screen shows them and sent through the X
// server as a player's, does what that entry does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/port/kept_screens.h"
#include "tests/renderer/support/pointer_clicks.h"
#include "tests/port/program_run.h"
#include "tests/port/screen_probes.h"

namespace {

class RunGamePointer : public cvtest::ProgramRun {};

TEST_F(RunGamePointer, AClickOnEachLauncherEntryActsOnThatEntryWhenFullScreenIsRefused) {
    struct Case {
        const char* entry;
        const char* effect;  // what the log says once the entry has acted; empty: the program ends
    };
    const Case cases[] = {
        {"Load ROM", "[cv-ui] no file dialog could be shown; asking for the path as text\n"},
        {"Controls", "[cv-ui] settings opened on the controls tab\n"},
        {"Settings", "[cv-ui] settings opened on the general tab\n"},
        {"Mods", "[cv-ui] settings opened on the mods tab\n"},
        {"Quit", ""},
    };
    write_settings("graphics.json", R"({"wm_option": "Fullscreen"})");
    // No zenity: "Load ROM" asks for the path in the menus, and says so.
    const std::filesystem::path no_programs = dir_ / "no-programs";
    std::filesystem::create_directories(no_programs);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        rhitest::VirtualDisplay display(1280, 720);
        if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
        cvtest::RunOptions o = options({});
        o.env["SDL_VIDEODRIVER"] = "x11";
        o.env["DISPLAY"] = display.name();
        o.env["CV_TEST_VULKAN"] = "1";
        o.env["CV_WINDOW_SIZE"] = "800x600";
        o.env["PATH"] = no_programs.string();
        o.timeout_seconds = 120;
        if (c.effect[0] != '\0') {
            o.signal_after_stderr = c.effect;
            o.signal = SIGTERM;
        }
        std::thread clicker;
        std::atomic<bool> started{false};
        std::string seen;  // what the clicker found, for the failure message
        o.on_stderr = [&](const std::string& err) {
            if (err.find("[cv] launcher shown: ") == std::string::npos || started.exchange(true)) return;
            clicker = std::thread([&, i] {
                cvtest::ScreenReader screen(display.name());
                const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (std::chrono::steady_clock::now() < limit) {
                    const std::optional<cvtest::WindowBox> box = cvtest::shown_window(display.name());
                    const cvtest::ScreenImage shot = screen.grab();
                    if (box && !shot.pixels.empty()) {
                        const std::vector<int> lines = cvtest::text_lines(shot, *box);
                        seen = "window " + std::to_string(box->width) + "x" + std::to_string(box->height) + " at " +
                               std::to_string(box->x) + "," + std::to_string(box->y) + ", " +
                               std::to_string(lines.size()) + " lines of text";
                        if (lines.size() == std::size(cases)) {
                            if (i == 0) cvtest::keep_screen(shot, "launcher-fullscreen-refused");
                            cvtest::click_screen(display.name(), box->x + box->width / 2, lines[i]);
                            return;
                        }
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            });
        };
        const cvtest::RunResult r = cvtest::run_program(program(), o);
        if (clicker.joinable()) clicker.join();
        if (cvtest::no_vulkan_device(r)) GTEST_SKIP() << "no Vulkan device";
        ASSERT_FALSE(r.timed_out) << c.entry << ": " << seen << "\n" << r.err;
        if (c.effect[0] != '\0') {
            EXPECT_NE(r.err.find(c.effect), std::string::npos) << c.entry << ": " << seen << "\n" << r.err;
        } else {
            EXPECT_EQ(r.exit_status, 0) << c.entry << ": " << seen << "\n" << r.err;
            EXPECT_EQ(r.signal, 0) << r.err;
        }
        // No other entry acted.
        for (const Case& other : cases) {
            if (&other != &c && other.effect[0] != '\0')
                EXPECT_EQ(r.err.find(other.effect), std::string::npos) << c.entry << " acted as " << other.entry;
        }
    }
}

}  // namespace
