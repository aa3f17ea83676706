// The settings files' options change what the next start of the program does:
// one start of the test build per file with values other than the defaults, on
// the synthetic game, headless (SDL's dummy drivers); the graphics file also
// with the real renderer on a virtual X server with lavapipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL2/SDL_hints.h>
#include <nlohmann/json.hpp>

#include "port/frontend_setup.h"
#include "runtime/config_path.h"
#include "tests/port/program_run.h"
#include "tests/support/fresh_process.h"
#include "tests/renderer/rhi/virtual_display.h"

namespace {

using cvtest::RunOptions;
using cvtest::RunResult;

class RunOptionsFiles : public cvtest::ProgramRun {};

// Every option of "graphics.json" at another value reaches the renderer's
// settings (as the renderer context maps them) and the window's mode.
struct GraphicsCase {
    const char* file;
    const char* settings;  // the renderer's settings line
    const char* window;    // part of the window's line
};

const GraphicsCase kGraphicsCases[] = {
    {"{}",
     "resolution window scale, downsampling 1, aspect expand, HUD manual 1.78, antialiasing 2x, refresh rate "
     "display, colour format standard, API automatic, present mode early, developer mode on",
     " upscale; display has "},
    {R"({"developer_mode": true, "res_option": "Original2x", "ds_option": 4, "ar_option": "Original",
         "wm_option": "Fullscreen", "rr_option": "Manual", "rr_manual_value": 30, "msaa_option": "MSAA4X",
         "hr_option": "Expand", "api_option": "Vulkan", "hpfb_option": "On"})",
     "resolution manual x8, downsampling 4, aspect original, HUD expand, antialiasing 4x, refresh rate manual 30, "
     "colour format high, API vulkan, present mode early, developer mode on",
     " fullscreen (the display's own size)"},
    {R"({"res_option": "Original", "ds_option": 2, "rr_option": "Original", "msaa_option": "None",
         "hr_option": "Original", "api_option": "D3D12", "hpfb_option": "Auto"})",
     "resolution manual x2, downsampling 2, aspect expand, HUD original, antialiasing none, refresh rate original, "
     "colour format automatic, API d3d12, present mode early, developer mode on",
     " upscale; display has "},
};

TEST_F(RunOptionsFiles, GraphicsFileSetsTheRendererAndTheWindowAtTheNextStart) {
    for (const GraphicsCase& c : kGraphicsCases) {
        write_settings("graphics.json", c.file);
        const RunResult r = cvtest::run_program(program(), launcher_options());
        ASSERT_FALSE(r.timed_out) << c.file << "\n" << r.err;
        EXPECT_EQ(r.exit_status, 0) << c.file << "\n" << r.err;
        EXPECT_EQ(cvtest::rest_of_line(r.err, "[cv] renderer settings: "), c.settings) << c.file << "\n" << r.err;
        EXPECT_NE(cvtest::rest_of_line(r.err, "[cv] window ").find(c.window), std::string::npos)
            << c.file << "\n" << r.err;
        // The program keeps the file as it was written, not the first start's defaults.
        EXPECT_EQ(r.err.find("no saved graphics settings"), std::string::npos) << r.err;
    }
    const nlohmann::json kept = nlohmann::json::parse(cvtest::read_file(settings() / "graphics.json"), nullptr, false);
    EXPECT_EQ(kept.value("res_option", ""), "Original") << kept.dump();
    EXPECT_EQ(kept.value("ds_option", -1), 2) << kept.dump();
}

// The largest rumble request the test pad received (-1 for none).
int largest_rumble(const std::string& err) {
    const std::string key = "test game: rumble request ";
    int largest = -1;
    for (std::size_t at = err.find(key); at != std::string::npos; at = err.find(key, at + 1)) {
        unsigned low = 0, high = 0;
        if (std::sscanf(err.c_str() + at + key.size(), "%u %u", &low, &high) == 2) {
            largest = std::max({largest, static_cast<int>(low), static_cast<int>(high)});
        }
    }
    return largest;
}

// "general.json": the rumble strength scales what the game's Rumble Pak writes
// ask of the pad (25% of full at most by default, 0 turns it off), the dead zone
// swallows the pad's half-way stick, background input off keeps the pad's
// presses from a program without focus (the dummy video driver never gives its
// window focus), and debug mode lets F8 show the menus' debugger (its first
// showing dumps the document tree to the log).
struct GeneralCase {
    const char* file;
    int rumble_min, rumble_max;  // the largest rumble request lies in this range
    bool pressed_seen;           // the game reads the pad's A press
    int stick_y_min, stick_y_max;
    bool debugger;
};

const GeneralCase kGeneralCases[] = {
    {"{}", 1, 16383, true, -45, -30, false},
    {R"({"rumble_strength": 100, "joystick_deadzone": 60, "debug_mode": true})", 16384, 65535, true, 0, 0, true},
    {R"({"rumble_strength": 0, "background_input_mode": "Off"})", -1, 0, false, 0, 0, false},
};

TEST_F(RunOptionsFiles, GeneralFileSetsControllerFeelAndDebugModeAtTheNextStart) {
    RunOptions o = options({dump().string()});
    o.env["CV_SYNTHETIC_SCENE"] = "controls";
    o.env["CV_TEST_PAD_PLUG"] = "1";
    o.env["CV_TEST_KEY"] = "F8";
    const std::string pressed = "test game: pad 0 buttons 0x8000 stick ";
    for (const GeneralCase& c : kGeneralCases) {
        write_settings("general.json", c.file);
        const RunResult r = cvtest::run_program(program(), o);
        ASSERT_FALSE(r.timed_out) << c.file << "\n" << r.err;
        EXPECT_EQ(r.exit_status, 0) << c.file << "\n" << r.err;
        ASSERT_NE(r.err.find("test game: pressed F8"), std::string::npos) << c.file << "\n" << r.err;
        ASSERT_NE(r.err.find("test game: motor off"), std::string::npos) << c.file << "\n" << r.err;

        const int rumble = largest_rumble(r.err);
        EXPECT_GE(rumble, c.rumble_min) << c.file << "\n" << r.err;
        EXPECT_LE(rumble, c.rumble_max) << c.file << "\n" << r.err;

        const std::string stick = cvtest::rest_of_line(r.err, pressed);
        EXPECT_EQ(!stick.empty(), c.pressed_seen) << c.file << "\n" << r.err;
        if (c.pressed_seen) {
            int x = 999, y = 999;
            ASSERT_EQ(std::sscanf(stick.c_str(), "%d %d", &x, &y), 2) << stick;
            EXPECT_GE(x, 70) << c.file << "\n" << r.err;
            EXPECT_GE(y, c.stick_y_min) << c.file << "\n" << r.err;
            EXPECT_LE(y, c.stick_y_max) << c.file << "\n" << r.err;
        }
        EXPECT_EQ(r.err.find("ui info: context '") != std::string::npos, c.debugger) << c.file << "\n" << r.err;
    }
}

// The loudest sample of both channels over the last `frames` frames of the
// last audio dump (16-bit stereo WAV) in `folder`; -1 without one.
int tail_peak(const std::filesystem::path& folder, std::size_t frames) {
    std::filesystem::path last;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("cv-audio-", 0) == 0 && entry.path().extension() == ".wav" && entry.path() > last) {
            last = entry.path();
        }
    }
    if (last.empty()) return -1;
    const std::string bytes = cvtest::read_file(last);
    const std::size_t data = bytes.find("data");
    if (data == std::string::npos) return -1;
    const std::size_t first = data + 8;
    const std::size_t count = (bytes.size() - first) / 2;
    const std::size_t from = count > frames * 2 ? count - frames * 2 : 0;
    int peak = 0;
    for (std::size_t i = from; i < count; ++i) {
        const auto lo = static_cast<uint8_t>(bytes[first + 2 * i]);
        const auto hi = static_cast<uint8_t>(bytes[first + 2 * i + 1]);
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(lo | hi << 8))));
    }
    return peak;
}

// "sound.json": the main volume scales what reaches the audio device, and
// "Mute When Not In Focus" silences the game once the window loses focus (the
// game plays one level throughout; what SDL is handed is dumped).
TEST_F(RunOptionsFiles, SoundFileSetsTheVolumeAndTheMuteAtTheNextStart) {
    struct Case {
        const char* file;
        bool focus_lost;
        int peak_min, peak_max;  // over the last 100 ms
    };
    const int level = static_cast<int>(cvtest::kFramesAudioLevel);
    const Case cases[] = {
        {"{}", false, level * 95 / 100, level * 105 / 100},
        {"{}", true, 0, 0},
        {R"({"main_volume": 40, "mute_unfocused": false})", true, level * 38 / 100, level * 42 / 100},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(settings());
        write_settings("sound.json", c.file);
        RunOptions o = options({dump().string()});
        o.env["CV_SYNTHETIC_SCENE"] = "frames";
        o.env["CV_AUDIO_DUMP"] = "1";
        if (c.focus_lost) o.env["CV_TEST_FOCUS_LOST"] = "1";
        const RunResult r = cvtest::run_program(program(), o);
        ASSERT_FALSE(r.timed_out) << c.file << "\n" << r.err;
        EXPECT_EQ(r.exit_status, 0) << c.file << "\n" << r.err;
        EXPECT_EQ(r.err.find("test game: the window lost focus") != std::string::npos, c.focus_lost) << r.err;
        const int peak = tail_peak(settings(), 4800);
        EXPECT_GE(peak, c.peak_min) << c.file << (c.focus_lost ? ", focus lost\n" : "\n") << r.err;
        EXPECT_LE(peak, c.peak_max) << c.file << (c.focus_lost ? ", focus lost\n" : "\n") << r.err;
    }
}

// The real renderer takes the graphics file's settings (what it reports after its
// set-up, antialiasing being what the device allows), and the window follows the
// window mode.
TEST_F(RunOptionsFiles, WithTheRendererTheGraphicsFileSetsItsSettings) {
    rhitest::VirtualDisplay display;  // a 320 x 240 screen
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    write_settings("graphics.json", kGraphicsCases[1].file);
    RunOptions o = launcher_options();
    o.env["SDL_VIDEODRIVER"] = "x11";
    o.env["DISPLAY"] = display.name();
    o.env["CV_TEST_VULKAN"] = "1";
    o.env["CV_PRESENT_MODE"] = "console";
    const RunResult r = cvtest::run_program(program(), o);
    if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_NE(r.err.find("[cv-dl] Device Name: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[cv] window 320x240 fullscreen (the display's own size)\n"), std::string::npos) << r.err;
    const std::string settings = cvtest::rest_of_line(r.err, "[cv] renderer settings: ");
    EXPECT_NE(settings.find("resolution manual x8, downsampling 4, aspect original, HUD expand, antialiasing "),
              std::string::npos)
        << r.err;
    EXPECT_NE(settings.find(", refresh rate manual 30, colour format high, API vulkan, present mode console, "
                            "developer mode on"),
              std::string::npos)
        << r.err;
    // The menus and the settings line agree on the chosen 4X: drawn (lavapipe has
    // four samples without two), or told unavailable and drawn without.
    const bool unavailable =
        r.err.find("antialiasing 4X is not available on this GPU: drawing without antialiasing") != std::string::npos;
    EXPECT_NE(settings.find(unavailable ? "antialiasing none," : "antialiasing 4x,"), std::string::npos) << r.err;
}

// Background input holds from the moment the settings are read, not from the
// menus' first frame: a game that reads its pads before that frame (a dump
// started from the command line while the menus are still being built) reads
// them even though no window has focus.
TEST(StartUp, BackgroundInputHoldsOnceTheSettingsAreRead) {
    struct Case {
        const char* file;
        const char* hint;
    };
    for (const Case& c : {Case{"{}", "1"}, Case{R"({"background_input_mode": "Off"})", "0"}}) {
        cvtest::TempDir dir;
        cvtest::write_file(dir / "general.json", c.file);
        cvtest::run_in_fresh_process([&] {
            vuderu::register_config_path(dir.path());
            cv::frontend::init();
            const char* hint = SDL_GetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
            ASSERT_NE(hint, nullptr) << c.file;
            EXPECT_STREQ(hint, c.hint) << c.file;
        });
    }
}

}  // namespace
