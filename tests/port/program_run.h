#pragma once
// Starts of the program's test build (the synthetic game of
// tests/port/synthetic_game.h) in a fresh settings folder, headless on SDL's
// dummy video and audio drivers, with every switch that changes a run cleared
// unless the test sets it.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/port/synthetic_game.h"
#include "tests/support/mod_package.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace cvtest {

class ProgramRun : public ::testing::Test {
protected:
    static std::filesystem::path program() { return CV_FIXTURE_EXE; }

    RunOptions options(std::vector<std::string> args = {}) const {
        RunOptions o;
        o.args = std::move(args);
        o.env["LOCALAPPDATA"] = (dir_ / "appdata").string();
        o.env["XDG_DATA_HOME"] = (dir_ / "data").string();  // the renderer's user folder
        o.env["SDL_VIDEODRIVER"] = "dummy";
        o.env["SDL_AUDIODRIVER"] = "dummy";
        // No desktop's boxes unless a test names a display: a box would wait for a person.
        o.env["DISPLAY"] = std::nullopt;
        o.env["WAYLAND_DISPLAY"] = std::nullopt;
        for (const char* name :
             {"CV_AUTOSTART", "CV_INPUT_SCRIPT", "CV_DL_CENSUS", "CV_TEST_INSPECTOR", "CV_TEST_OPEN_SETTINGS",
              "CV_WINDOW_SIZE", "CV_PRESENT_MODE", "CV_SAMPLE", "CV_NO_RUMBLE_PAK", "CV_AUDIO_NO_RESAMPLE",
              "CV_AUDIO_HEADROOM_MS", "CV_AUDIO_PERIOD", "CV_AUDIO_STATS", "CV_AUDIO_DUMP", "GNT_AUDIO_BUFFER",
              "GNT_FPS", "CV_TEST_VULKAN", "CV_SYNTHETIC_SCENE", "CV_TEST_PAD_RETRACES", "CV_TEST_PAD_PLUG",
              "CV_TEST_KEY", "CV_TEST_FOCUS_LOST", "CV_TEST_SAVES", "CV_MISS_DUMP", "CV_TEST_QUIT_AT_START_STEP",
              "CV_TEST_GAME_RATE", "CV_GBI_FAMILY", "CV_TEST_HOLD_TEXTURE_STREAMING", "CV_TEST_TOGGLE_MOD",
              "CV_TEST_AFTER_SEEN", "CV_TEST_UBERSHADERS_ONLY", "CV_TEST_SHADERS_AT_NORMAL_PRIORITY",
              "CV_TEST_GBI_ROWS", "CV_TEST_MOD_STEPS", "CV_TEST_BLOCKED_MOD", "CV_TEST_DROPS", "CV_TEST_MODS_PAGE",
              "CV_TEST_DEBUGGER", "CV_RENDERER_STATS", "CV_TEST_LOG_LINES"}) {
            o.env[name] = std::nullopt;
        }
        o.timeout_seconds = 120;
        return o;
    }

    // Draws in an 800x600 window of the X display `display`, with the renderer
    // on Vulkan (lavapipe), in place of SDL's dummy video driver.
    static void draw_in_window(RunOptions& o, const std::string& display) {
        o.env["SDL_VIDEODRIVER"] = "x11";
        o.env["DISPLAY"] = display;
        o.env["CV_TEST_VULKAN"] = "1";
        o.env["CV_WINDOW_SIZE"] = "800x600";
    }

    // Leaves the program no other program to start: no zenity, so "Load ROM"
    // asks for the path in the menus (and says so), and no box can be shown.
    void without_other_programs(RunOptions& o) const {
        const std::filesystem::path none = dir_ / "no-programs";
        std::filesystem::create_directories(none);
        o.env["PATH"] = none.string();
    }

    // Lets the pads reach a program without the keyboard focus whatever its
    // background-input option says. The dummy driver's window never has the
    // focus: without this SDL drops pad presses until the menus' first frame
    // applies the option, which a loaded machine can delay past a press.
    static void read_pads_without_focus(RunOptions& o) { o.env["SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS"] = "1"; }

    // A mod manifest for the program's game ("cv"), `extra_json` appended.
    static std::string manifest(const std::string& id, const std::string& extra_json = "") {
        std::string text = cvtest::mod_manifest(id, {}, {}, extra_json);
        text.replace(text.find("\"g\""), 3, "\"cv\"");
        return text;
    }

    // Options for a start that shows the launcher and is closed once it is up.
    RunOptions launcher_options() const {
        RunOptions o = options();
        o.signal_after_stderr = "[cv] launcher shown: ";
        o.signal = SIGTERM;  // SDL makes it a quit request, as closing the window does
        return o;
    }

    // Runs the program with `o` to its end. Once its standard error first holds
    // `cue`, `player` plays on a thread of its own, given a function that says
    // what the program has written there so far; when it is done the program
    // is asked to end (SIGTERM). `cued` tells whether the cue came.
    static RunResult run_with_player(RunOptions o, const std::string& cue,
                                     const std::function<void(const std::function<std::string()>& said)>& player,
                                     bool& cued) {
        std::atomic<int> pid{0};
        o.started_pid = &pid;
        std::mutex err_mutex;
        std::string err;
        std::thread playing;
        std::atomic<bool> started{false};
        o.on_stderr = [&](const std::string& text) {
            {
                std::lock_guard lock(err_mutex);
                err = text;
            }
            if (text.find(cue) == std::string::npos || started.exchange(true)) return;
            playing = std::thread([&] {
                player([&] {
                    std::lock_guard lock(err_mutex);
                    return err;
                });
                if (pid.load() > 0) ::kill(pid.load(), SIGTERM);
            });
        };
        RunResult r = run_program(program(), o);
        if (playing.joinable()) playing.join();
        cued = started;
        return r;
    }

    std::filesystem::path settings() const { return dir_ / "appdata/corvanthellis-vuderu"; }

    // The synthetic game's dump, written on first use.
    std::filesystem::path dump() const {
        const std::filesystem::path path = dir_ / "game.z64";
        if (!std::filesystem::exists(path)) write_synthetic_dump(path);
        return path;
    }

    // Replaces the settings file `name` ("general.json", ...) with `json`.
    void write_settings(const std::string& name, const std::string& json) const {
        std::filesystem::create_directories(settings());
        write_file(settings() / name, json);
    }

    TempDir dir_;
};

// The text after the first `key` in `text` up to the end of its line; empty
// when `key` is missing.
inline std::string rest_of_line(const std::string& text, const std::string& key) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return {};
    const std::size_t from = at + key.size();
    return text.substr(from, text.find('\n', from) - from);
}

}  // namespace cvtest
