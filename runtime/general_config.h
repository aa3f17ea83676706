#pragma once
// The general and sound configuration tabs' stores and the readers the rest of
// the program uses: the input library (rumble, gyro, mouse, dead zone), the
// frontend core (background input, debug mode) and the audio output (volume).
// They live with the configuration stores, below both the menus that show them
// and the input library that reads them, in the stores' namespace; the menus
// name them `vuderuui::config::` (frontend/general_config.h) and register the
// stores as tabs through the registrar they install.

#include <functional>
#include <string>

#include "runtime/config.h"

namespace vuderu::config {

struct GeneralTabOptions {
    bool has_rumble_strength = true;
    bool has_gyro_sensitivity = false;
    bool has_mouse_sensitivity = false;
};

// Registers a store as a tab of the configuration modal; installed by the menus.
using ConfigTabRegistrar = std::function<void(const std::string& name, const std::string& id,
                                              Config& config)>;
void set_config_tab_registrar(ConfigTabRegistrar registrar);

// Creates the general tab's store (id "general", changes applied at once):
// "debug_mode" (hidden), then, as the options ask, "rumble_strength",
// "gyro_sensitivity", "mouse_sensitivity", then "joystick_deadzone" and
// "background_input_mode". Created once; later calls return the same store.
Config& create_general_tab(const GeneralTabOptions& options = {},
                                           const std::string& display_name = "General");
// Throws std::runtime_error "General config has not been created yet. Call
// create_general_tab() first." before the tab exists.
Config& get_general_config();

// The sound tab's store (id "sound"): "main_volume". Created once.
Config& create_sound_tab(const std::string& display_name = "Sound");
// Throws "sound config has not been created yet. Call create_sound_tab() first."
Config& get_sound_config();

// Readers of the applied values; a value of another type throws
// std::bad_variant_access, as does a missing option except where said.
bool has_rumble_option();
double get_rumble_strength();
// A general tab created without gyro aiming reads 0 (gyro off).
double get_gyro_sensitivity();
bool has_mouse_option();
double get_mouse_sensitivity();
double get_joystick_deadzone();
bool get_background_input();
// The same, under the name the input library uses.
bool get_background_input_mode();
bool get_debug_mode();
double get_main_volume();

}  // namespace vuderu::config
