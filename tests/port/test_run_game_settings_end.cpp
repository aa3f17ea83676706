// A setting changed just before the program ends is kept: on a virtual X server
// with no window manager, the settings opened on a tab (or a mod's "Configure"
// dialog opened), a value changed with the player's keys, and the program then
// ended by its window's close (as a window manager's close button does) or by
// SIGTERM. A value that applies at once is in the file once the program has
// ended, as the tab's or the dialog's close would have written it; a value
// still waiting for Apply is not, as Discard leaves it. The menus run on
// frames of their own (the test build's headless renderer): they take input
// as when drawn, and end as when drawn; one case is drawn by the real renderer.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/port/desktop_windows.h"
#include "tests/port/program_run.h"
#include "tests/port/screen_probes.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/renderer/support/pointer_clicks.h"
#include "tests/support/subprocess.h"

namespace fs = std::filesystem;

// Named apart: the files of a program are compiled in one unit (cv_unity).
namespace settings_end {
namespace {

enum class End { WindowClose, Sigterm };

// A key pressed (or a text typed), and what the program says it did.
struct Step {
    const char* key;    // an X key name, or empty to type `text`
    const char* text;
    const char* said;
};

// One value the player changes where the settings are open, and where it must
// (or must not) be once the program has ended.
struct Change {
    const char* name;
    const char* tab;          // the settings' tab opened
    const char* mod_steps;    // the mods page's steps after it opened (the dialog), or empty
    const char* opened;       // what the program says once the place is up
    std::vector<Step> steps;  // the player's, each once the one before was done
    const char* file;         // in the settings folder
    const char* before;       // its content before the run, or empty
    const char* pointer;      // the value's place in it
    nlohmann::json kept;      // the value it holds after the end
};

// The mod whose dialog is opened: one text option, empty by default.
constexpr const char* kModSchema =
    R"(, "config_schema": {"options": [{"id": "nickname", "name": "Nickname", "type": "String", "default": ""}]})";

// The first key where a menu has just opened only shows its focus.
constexpr const char* kFirstKey = "the first key shows the focus where the menu starts\n";

const Change kChanges[] = {
    // The issue's case: Background Input Mode from On to Off, below the two sliders.
    {"General", "general", "", "test: opened the settings menu on the general tab",
     {{"Down", "", kFirstKey},
      {"Down", "", "settings general: rumble_strength focused\n"},
      {"Down", "", "settings general: joystick_deadzone focused\n"},
      {"Down", "", "settings general: background_input_mode focused\n"},
      {"Left", "", "settings general: background_input_mode focused\n"},  // on "Off"
      {"Return", "", "settings general: background_input_mode set to Off\n"}},
     "general.json", R"({"background_input_mode": "On", "joystick_deadzone": 5, "rumble_strength": 25})",
     "/background_input_mode", "Off"},
    {"Sound", "sound", "", "test: opened the settings menu on the sound tab",
     {{"Down", "", kFirstKey},
      {"Down", "", "settings sound: main_volume focused\n"}, {"Left", "", "settings sound: main_volume set to 99\n"}},
     "sound.json", R"({"main_volume": 100, "mute_unfocused": true})", "/main_volume", 99},
    // Graphics waits for Apply: the file keeps what it held.
    {"GraphicsWaitingForApply", "graphics", "", "test: opened the settings menu on the graphics tab",
     {{"Down", "", kFirstKey},
      {"Down", "", "settings graphics: res_option focused\n"},
      {"Right", "", "settings graphics: res_option focused\n"},  // on "Original 2x"
      {"Return", "", "settings graphics: res_option set to Original2x, waiting for Apply\n"}},
     "graphics.json", R"({"res_option": "Original", "wm_option": "Windowed"})", "/res_option", "Original"},
    {"ModConfigure", "mods", "configure:named", "test: mod step configure:named done",
     {{"Down", "", kFirstKey},
      {"Down", "", "mod named: nickname focused\n"}, {"", "abc", "mod named: nickname set to \"abc\"\n"}},
     "mod_config/named.json", "", "/storage/nickname", "abc"},
};

struct Case {
    const Change* change;
    End end;
    bool drawn = false;  // by the real renderer (lavapipe), whose end ends the menus
};

std::vector<Case> all_cases() {
    std::vector<Case> cases;
    for (const Change& change : kChanges)
        for (End end : {End::WindowClose, End::Sigterm}) cases.push_back({&change, end});
    // The menus drawn with the game's frames end with the renderer: the same end.
    cases.push_back({&kChanges[0], End::WindowClose, true});
    return cases;
}

class RunGameSettingsEnd : public cvtest::ProgramRun, public ::testing::WithParamInterface<Case> {
protected:
    // Until standard error holds `text` `times` times or the program has ended;
    // true when it holds it that often.
    static bool heard(const std::function<std::string()>& said, const std::atomic<bool>& ended,
                      const std::string& text, size_t times = 1) {
        const auto count = [&] {
            const std::string all = said();
            size_t n = 0;
            for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
            return n;
        };
        while (count() < times) {
            if (ended) return count() >= times;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }
};

TEST_P(RunGameSettingsEnd, AValueInForceIsSavedAndOneWaitingForApplyIsNot) {
    const Change& c = *GetParam().change;
    const End end = GetParam().end;
    rhitest::VirtualDisplay display(800, 600);
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    if (c.before[0] != '\0') write_settings(c.file, c.before);
    if (c.mod_steps[0] != '\0') {
        fs::create_directories(settings() / "mods");
        cvtest::write_mod_package(settings() / "mods" / "named.nrm", manifest("named", kModSchema), {});
    }

    cvtest::RunOptions o = options();
    without_other_programs(o);
    o.env["SDL_VIDEODRIVER"] = "x11";
    o.env["DISPLAY"] = display.name();
    o.env["CV_WINDOW_SIZE"] = "800x600";
    if (GetParam().drawn) o.env["CV_TEST_VULKAN"] = "1";
    o.env["CV_TEST_OPEN_SETTINGS"] = c.tab;
    if (c.mod_steps[0] != '\0') o.env["CV_TEST_MOD_STEPS"] = c.mod_steps;
    std::mutex err_mutex;
    std::string err;
    o.on_stderr = [&](const std::string& text) {
        std::lock_guard lock(err_mutex);
        err = text;
    };
    const auto said = [&] {
        std::lock_guard lock(err_mutex);
        return err;
    };
    std::atomic<bool> ended{false};
    std::atomic<int> pid{0};
    o.started_pid = &pid;
    std::vector<std::string> failures;
    std::thread player([&] {
        const auto give_up = [&](const std::string& why) {
            failures.push_back(why);
            if (pid.load() > 0 && !ended) ::kill(pid.load(), SIGTERM);
        };
        if (!heard(said, ended, c.opened)) return give_up("the settings did not open");
        cvtest::DesktopWindows desktop(display.name());
        const std::string window_class = program().filename().string();  // SDL names it after the file
        std::optional<unsigned long> window = desktop.shown(window_class);
        while (!window && !ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            window = desktop.shown(window_class);
        }
        const std::optional<cvtest::WindowBox> box = window ? desktop.place(*window) : std::nullopt;
        if (!box) return give_up("no window");
        const int x = box->x + 6, y = box->y + 6;  // a corner: outside every control
        std::map<std::string, size_t> expected;  // each line as often as the steps so far said it
        for (const Step& step : c.steps) {
            const std::string line = std::string("[cv-ui] ") + step.said;
            if (step.key[0] != '\0')
                cvtest::press_screen_key(display.name(), x, y, step.key);
            else
                cvtest::type_screen_text(display.name(), x, y, step.text);
            if (!heard(said, ended, line, ++expected[line]))
                return give_up(std::string("no \"") + step.said + "\"");
        }
        if (end == End::WindowClose)
            desktop.close(*window);
        else
            ::kill(pid.load(), SIGTERM);
    });
    const cvtest::RunResult r = cvtest::run_program(program(), o);
    ended = true;
    player.join();
    if (GetParam().drawn && cvtest::no_vulkan_device(r)) GTEST_SKIP() << "no Vulkan device";

    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures) << "\n" << r.err;
    ASSERT_FALSE(r.timed_out) << r.err;
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_NE(r.err.find("[cv] leaving main"), std::string::npos) << r.err;
    const nlohmann::json file = nlohmann::json::parse(cvtest::read_file(settings() / c.file), nullptr, false);
    const nlohmann::json::json_pointer at(c.pointer);
    ASSERT_TRUE(file.is_object() && file.contains(at)) << c.file << ": " << file.dump() << "\n" << r.err;
    EXPECT_EQ(file[at], c.kept) << c.file << ": " << file.dump() << "\n" << r.err;
}

INSTANTIATE_TEST_SUITE_P(Changes, RunGameSettingsEnd, ::testing::ValuesIn(all_cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.change->name) +
                                    (info.param.end == End::WindowClose ? "ByTheWindowsClose" : "BySigterm") +
                                    (info.param.drawn ? "DrawnByTheRenderer" : "");
                         });

}  // namespace
}  // namespace settings_end
