#pragma once
// The mods tab of the configuration modal (id "mods"): the tab the launcher's
// "Mods" option opens. It lists the mods found for the game (the last one the
// menus named) and whether each is enabled; the mod menu that manages them
// replaces it.

#include <string>

namespace vuderuui::config {

// Registers the tab; once (later calls change nothing). Before `finalize`.
void create_mods_tab(const std::string& display_name = "Mods");

}  // namespace vuderuui::config
