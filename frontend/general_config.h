#pragma once
// The general configuration tab, as far as the input library reads it: its
// "joystick_deadzone" option. A minimal stand-in until the menus' configuration
// tabs exist; only the option, its default and its readers are here.

#include <string>

namespace vuderuui::config {

// Creates the general tab with its options ("joystick_deadzone": a percentage,
// label "Joystick Deadzone", default 5). Creating it again keeps the values.
void create_general_tab();

// The value of "joystick_deadzone", read on every call. Throws std::runtime_error
// "General config has not been created yet. Call create_general_tab() first."
// before the tab exists, and std::bad_variant_access when the option is missing.
double get_joystick_deadzone();

// Sets a number option of the general tab (the same error before the tab exists).
void set_general_number_option(const std::string& id, double value);

}  // namespace vuderuui::config
