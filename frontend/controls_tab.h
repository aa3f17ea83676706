#pragma once
// The controls tab of the configuration modal (id "controls"): the tab the
// launcher's "Controls" option opens. It shows the controls page
// (`ConfigPageControls`), made afresh each time the tab is shown, and writes
// the input profiles to "controls.json" in the settings folder every time the
// tab is left or the modal closes on it.

#include <string>

namespace vuderuui::config {

// Registers the tab; once (later calls change nothing). Before `finalize`.
void create_controls_tab(const std::string& display_name = "Controls");

// Writes the input profiles to "controls.json" in the settings folder. A failed
// write is told to the player as a failed save is (the message box); the file
// keeps its last good contents. False when it failed.
bool save_controls_telling_the_player();

}  // namespace vuderuui::config
