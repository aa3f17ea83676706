#pragma once
// The general and sound tabs' stores and readers under the menus' names: the
// stores live with the other configuration stores, below the input library
// that reads them (runtime/general_config.h).
#include "runtime/general_config.h"

namespace vuderuui::config {
using vuderu::config::ConfigTabRegistrar;
using vuderu::config::GeneralTabOptions;
using vuderu::config::create_general_tab;
using vuderu::config::create_sound_tab;
using vuderu::config::get_background_input;
using vuderu::config::get_background_input_mode;
using vuderu::config::get_debug_mode;
using vuderu::config::get_general_config;
using vuderu::config::get_gyro_sensitivity;
using vuderu::config::get_joystick_deadzone;
using vuderu::config::get_main_volume;
using vuderu::config::get_mouse_sensitivity;
using vuderu::config::get_rumble_strength;
using vuderu::config::get_sound_config;
using vuderu::config::has_mouse_option;
using vuderu::config::has_rumble_option;
using vuderu::config::set_config_tab_registrar;
}  // namespace vuderuui::config
