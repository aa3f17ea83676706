/*
 * Creates the general and sound stores once each and reads typed values from them for the rest of
 * the program. tabs_mutex guards the two store pointers and the registrar, not the options inside
 * a store. A tab must be created before its getter or a reader is used, and the registrar must be
 * installed before a tab is created, because a store is handed to it only at creation. The readers
 * fetch the store through its getter, then pull the expected type out of the option's variant.
 */
#include "runtime/general_config.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <variant>

namespace vuderu::config {
namespace {

std::mutex tabs_mutex;
std::unique_ptr<vuderu::config::Config> general_config;
std::unique_ptr<vuderu::config::Config> sound_config;
ConfigTabRegistrar registrar;

void register_tab(const std::string& name, const std::string& id, vuderu::config::Config& config) {
    // The hook is copied under the lock and called after it is released: tabs_mutex is not
    // recursive, so a hook that called get_general_config() or another function here that locks
    // would otherwise deadlock. With no hook installed the store is still created, just not shown
    // as a tab.
    ConfigTabRegistrar hook;
    {
        std::lock_guard lock(tabs_mutex);
        hook = registrar;
    }
    if (hook) hook(name, id, config);
}

const char* kRumbleDescription =
    "Controls the strength of rumble when using a controller that supports it. <b>Setting this to zero will "
    "disable rumble.</b>";
const char* kGyroDescription =
    "Controls the sensitivity of gyro aiming when using items in first person for controllers that support "
    "it.<b>Setting this to zero will disable gyro.</b><br /><br /><b>Note: To recalibrate controller gyro, set the "
    "controller down on a still, flat surface for 5 seconds.</b>";
const char* kMouseDescription =
    "Controls the sensitivity of mouse aiming when using items in first person. <b>Setting this to zero will "
    "disable mouse aiming.</b><br /><br /><b>Note: This option does not allow mouse buttons to activate items. "
    "Mouse aiming is intended to be used with inputs that are mapped to mouse movement, such as gyro on Steam "
    "Deck.</b>";

double read_double(vuderu::config::Config& config, const char* id) {
    return std::get<double>(config.get_option_value(id));
}

}  // namespace

void set_config_tab_registrar(ConfigTabRegistrar hook) {
    std::lock_guard lock(tabs_mutex);
    registrar = std::move(hook);
}

vuderu::config::Config& create_general_tab(const GeneralTabOptions& options, const std::string& display_name) {
    vuderu::config::Config* created = nullptr;
    {
        std::lock_guard lock(tabs_mutex);
        // A later call returns here, so its options and display name have no effect and the tab is
        // not registered twice.
        if (general_config) return *general_config;
        // Built in a local and moved into general_config only when complete; if adding an option
        // throws, the pointer stays empty and a later call can try again.
        auto config = std::make_unique<vuderu::config::Config>(display_name, "general", false);
        config->add_bool_option("debug_mode", "Debug Mode", "Enables debugging features.", false, true);
        if (options.has_rumble_strength)
            config->add_percent_option("rumble_strength", "Rumble Strength", kRumbleDescription, 25);
        if (options.has_gyro_sensitivity)
            config->add_percent_option("gyro_sensitivity", "Gyro Sensitivity", kGyroDescription, 25);
        if (options.has_mouse_sensitivity)
            config->add_percent_option("mouse_sensitivity", "Mouse Sensitivity", kMouseDescription, 0);
        config->add_percent_option("joystick_deadzone", "Joystick Deadzone",
                                   "Applies a deadzone to joystick inputs.", 5);
        config->add_enum_option("background_input_mode", "Background Input Mode",
                                "Allows the game to read controller input when out of focus.<br/><b>This setting "
                                "does not affect keyboard input.</b>",
                                {{0, "Off"}, {1, "On"}}, 1);
        general_config = std::move(config);
        created = general_config.get();
    }
    register_tab(display_name, "general", *created);
    return *created;
}

vuderu::config::Config& get_general_config() {
    std::lock_guard lock(tabs_mutex);
    if (!general_config) {
        throw std::runtime_error("General config has not been created yet. Call create_general_tab() first.");
    }
    // The lock ends on return, yet the reference stays good: once set, the pointer is not reset.
    return *general_config;
}

// Follows the same steps as create_general_tab, with its own pointer, so either tab can be created
// first.
vuderu::config::Config& create_sound_tab(const std::string& display_name) {
    vuderu::config::Config* created = nullptr;
    {
        std::lock_guard lock(tabs_mutex);
        if (sound_config) return *sound_config;
        auto config = std::make_unique<vuderu::config::Config>(display_name, "sound", false);
        config->add_percent_option("main_volume", "Main Volume", "Controls the main volume of the game.", 100);
        sound_config = std::move(config);
        created = sound_config.get();
    }
    register_tab(display_name, "sound", *created);
    return *created;
}

vuderu::config::Config& get_sound_config() {
    std::lock_guard lock(tabs_mutex);
    if (!sound_config) {
        throw std::runtime_error("sound config has not been created yet. Call create_sound_tab() first.");
    }
    return *sound_config;
}

// The option exists only when the tab was created with has_rumble_strength; the strength reader
// below makes no such check itself.
bool has_rumble_option() { return get_general_config().has_option("rumble_strength"); }
double get_rumble_strength() { return read_double(get_general_config(), "rumble_strength"); }

double get_gyro_sensitivity() {
    vuderu::config::Config& config = get_general_config();
    if (!config.has_option("gyro_sensitivity")) return 0.0;
    return read_double(config, "gyro_sensitivity");
}

bool has_mouse_option() { return get_general_config().has_option("mouse_sensitivity"); }
double get_mouse_sensitivity() { return read_double(get_general_config(), "mouse_sensitivity"); }
double get_joystick_deadzone() { return read_double(get_general_config(), "joystick_deadzone"); }

bool get_background_input() {
    // Compares with the number of the "On" choice added in create_general_tab, so renumbering the
    // choices there must change this too.
    return std::get<uint32_t>(get_general_config().get_option_value("background_input_mode")) == 1;
}
bool get_background_input_mode() { return get_background_input(); }
bool get_debug_mode() { return std::get<bool>(get_general_config().get_option_value("debug_mode")); }
double get_main_volume() { return read_double(get_sound_config(), "main_volume"); }

}  // namespace vuderu::config
