#pragma once
// The port's set-up of the menu frontend, the game list the launcher reads, the
// controls file saved when the runtime has stopped, and the two test switches
// that act on the menus after a delay:
//   CV_TEST_INSPECTOR=<seconds>          presses F1 (the renderer's inspector);
//   CV_TEST_OPEN_SETTINGS=<tab>[@<seconds>] opens the settings on that tab.
#include <optional>
#include <string>
#include <vector>

#include "runtime/game_record.h"

namespace cv::frontend {

// Once, on the main thread, after the callback sets are filled and before the
// runtime starts: names the program, registers the primary font, connects the
// input library's hooks and starts the test threads the switches ask for.
void init();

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
