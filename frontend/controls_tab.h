#pragma once
// The controls tab of the configuration modal (id "controls"): the tab the
// launcher's "Controls" option opens. Its page holds the bindings of each
// player; until that page is built the tab shows an empty page, and the
// bindings are kept in "controls.json" as the input library loads and saves it.

#include <string>

namespace vuderuui::config {

// Registers the tab; once (later calls change nothing). Before `finalize`.
void create_controls_tab(const std::string& display_name = "Controls");

}  // namespace vuderuui::config
