#pragma once
// The port's set-up of the menu frontend: the program's names and font, the
// default keyboard bindings, the launcher's contents, the player limits, the
// settings tabs with the port's sound options, the first start's defaults
// ("controls.json" written at once, the window fullscreen); the game list the
// launcher reads, the menus joined to the frame (menus_frame_callbacks.h), the
// controls file saved when the runtime has stopped, and the two test switches
// that act on the menus after a delay:
//   CV_TEST_INSPECTOR=<seconds>          presses F1 (the renderer's inspector);
//   CV_TEST_OPEN_SETTINGS=<tab>[@<seconds>] opens the settings on that tab,
//   then makes the steps of CV_TEST_MOD_STEPS on the mods page, if set.
#include <SDL2/SDL_scancode.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "input/input_types.h"
#include "runtime/config_types.h"
#include "runtime/game_record.h"

namespace vuderuui {
class LauncherMenu;
}

namespace cv::frontend {

// Once, on the main thread, after the callback sets are filled and before the
// runtime starts (the tabs and the loading are once-only): everything above,
// then the test threads the switches ask for, then "frontend ready".
void init();

// The settings' tabs in their order (general asking for rumble only, graphics,
// sound with the port's "mute_unfocused", controls, mods), before their files
// are read; once per process, by `init`.
void create_tabs();

// The test switches' threads, for the switches' values (null: that switch is
// off). Each waits out its delay, then acts: F1 is pushed as an SDL event; the
// settings are opened by the UI loop, on the thread that runs the menus, at its
// next pass (the switch's thread only queues that), and the outcome is logged.
void start_test_switches(const char* inspector, const char* open_settings);
// Stops them (a delay still running is cut short and its action not taken; a
// switch without delay always acts) and waits for them. At shutdown, before the
// menus and SDL end.
void stop_test_switches();
// Keeps a test build's own switch thread with them: it is asked to stop and
// joined by stop_test_switches, before the menus it reads go.
void keep_test_switch_thread(std::jthread thread);

// The launcher's contents: the game's options ("Load ROM" or "Start Game",
// "Controls", "Settings", "Mods", "Quit") under the logo.
void build_launcher(vuderuui::LauncherMenu* launcher);


// The sound store's change callbacks: a number sets the main volume (clamped to
// 0..100 and rounded), a bool the muting while the window is not in focus; any
// other value is ignored.
void main_volume_changed(const vuderu::config::ConfigValue& value, const vuderu::config::ConfigValue& old_value,
                         vuderu::config::OptionChangeContext context);
void mute_unfocused_changed(const vuderu::config::ConfigValue& value, const vuderu::config::ConfigValue& old_value,
                            vuderu::config::OptionChangeContext context);

// The launcher's game list (`vuderuui::launcher_games`) holds exactly this game.
void set_game_list(const vuderu::GameRecord& record);

// Writes "controls.json" in the configuration folder.
void save_controls_on_exit();

// CV_TEST_INSPECTOR's delay: a decimal number of seconds; not a number or not
// above 0 gives 20.
double inspector_test_delay(const char* value);

// CV_TEST_OPEN_SETTINGS: the tab id before the first "@" and the seconds after
// it (20 without "@"; with it the number as written, 0 or less no delay).
struct SettingsTest {
    std::string tab;
    double seconds = 20.0;
};
SettingsTest settings_test_request(const char* value);

}  // namespace cv::frontend
