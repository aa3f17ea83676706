#pragma once
// The general configuration tab, as far as the input library and the frontend
// core read it: its options "debug_mode", "background_input_mode" and
// "joystick_deadzone". A minimal stand-in until the menus' configuration tabs
// exist: the store, those options with their defaults, and their readers. It
// lives with the configuration stores, below both the frontend that shows the tab
// and the input library that reads it; the namespace stays the frontend's.

#include <string>

#include "runtime/config.h"

namespace vuderuui::config {

// Creates the general tab's store (tab id "general", not in pending mode) with
// the options "debug_mode" (hidden, off), "background_input_mode" (Off 0 / On 1,
// default On) and "joystick_deadzone" (label "Joystick Deadzone", a percentage,
// default 5). The tab is created once; later calls return the same store.
vuderu::config::Config& create_general_tab(const std::string& display_name = "General");

// The general tab's store. Throws std::runtime_error "General config has not been
// created yet. Call create_general_tab() first." before the tab exists.
vuderu::config::Config& get_general_config();

// The value of "joystick_deadzone", read from the store on every call; throws
// std::bad_variant_access when the stored value is not a number.
double get_joystick_deadzone();

// Whether "debug_mode" is on (it allows the document debugger's hot key); throws
// std::bad_variant_access when the stored value is not a bool.
bool get_debug_mode();
// Whether "background_input_mode" is 1 (controllers deliver events while the
// window is not focused); throws std::bad_variant_access for a non-enum value.
bool get_background_input_mode();

}  // namespace vuderuui::config
