#pragma once
// The general configuration tab, as far as the input library reads it: its
// "joystick_deadzone" option. A minimal stand-in until the menus' configuration
// tabs exist: the store, that one option with its default, and its reader. It
// lives with the configuration stores, below both the frontend that shows the tab
// and the input library that reads it; the namespace stays the frontend's.

#include <string>

#include "runtime/config.h"

namespace vuderuui::config {

// Creates the general tab's store (tab id "general", not in pending mode) with
// the option "joystick_deadzone" (label "Joystick Deadzone", a percentage,
// default 5). The tab is created once; later calls return the same store.
vuderu::config::Config& create_general_tab(const std::string& display_name = "General");

// The general tab's store. Throws std::runtime_error "General config has not been
// created yet. Call create_general_tab() first." before the tab exists.
vuderu::config::Config& get_general_config();

// The value of "joystick_deadzone", read from the store on every call; throws
// std::bad_variant_access when the stored value is not a number.
double get_joystick_deadzone();

}  // namespace vuderuui::config
