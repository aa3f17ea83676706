#include "runtime/general_config.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <variant>

namespace vuderuui::config {
namespace {

std::mutex general_mutex;
std::unique_ptr<vuderu::config::Config> general_config;

}  // namespace

vuderu::config::Config& create_general_tab(const std::string& display_name) {
    std::lock_guard lock(general_mutex);
    if (!general_config) {
        auto config = std::make_unique<vuderu::config::Config>(display_name, "general", false);
        config->add_bool_option("debug_mode", "Debug Mode", "Enables debugging features.", false, true);
        config->add_enum_option("background_input_mode", "Background Input Mode",
                                "Allows the game to read controller input when out of focus.<br/><b>This setting "
                                "does not affect keyboard input.</b>",
                                {{0, "Off"}, {1, "On"}}, 1);
        config->add_percent_option("joystick_deadzone", "Joystick Deadzone",
                                   "Applies a deadzone to joystick inputs.", 5);
        general_config = std::move(config);
    }
    return *general_config;
}

vuderu::config::Config& get_general_config() {
    std::lock_guard lock(general_mutex);
    if (!general_config) {
        throw std::runtime_error("General config has not been created yet. Call create_general_tab() first.");
    }
    return *general_config;
}

bool get_debug_mode() { return std::get<bool>(get_general_config().get_option_value("debug_mode")); }

bool get_background_input_mode() {
    return std::get<uint32_t>(get_general_config().get_option_value("background_input_mode")) == 1;
}

double get_joystick_deadzone() {
    return std::get<double>(get_general_config().get_option_value("joystick_deadzone"));
}

}  // namespace vuderuui::config
