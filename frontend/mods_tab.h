#pragma once
// The mods tab of the configuration modal (id "mods"): the tab the launcher's
// "Mods" option opens. It holds the mod page (frontend/mod_menu.h) for the mod
// game id the menus set last.

#include <string>

namespace vuderuui::config {

// Registers the tab; once (later calls change nothing). Before `finalize`.
void create_mods_tab(const std::string& display_name = "Mods");

}  // namespace vuderuui::config
