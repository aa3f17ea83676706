/*
 * Keeps the general tab's number options in one map behind a mutex. create_general_tab fills in
 * the defaults and raises a flag; reading or setting an option throws std::runtime_error until
 * that has happened.
 */
#include "frontend/general_config.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <variant>

namespace vuderuui::config {
namespace {

using OptionValue = std::variant<std::monostate, double>;

std::mutex general_mutex;
bool general_created = false;
std::map<std::string, OptionValue> general_options;

void require_created() {
    if (!general_created) {
        throw std::runtime_error("General config has not been created yet. Call create_general_tab() first.");
    }
}

// An id that is not in the map reads as the empty variant, so std::get throws
// std::bad_variant_access instead of giving a made-up number.
double number_option(const std::string& id) {
    std::lock_guard lock(general_mutex);
    require_created();
    auto it = general_options.find(id);
    const OptionValue missing;
    return std::get<double>(it == general_options.end() ? missing : it->second);
}

}  // namespace

void create_general_tab() {
    std::lock_guard lock(general_mutex);
    if (general_created) {
        return;
    }
    general_options["joystick_deadzone"] = 5.0;
    general_created = true;
}

double get_joystick_deadzone() { return number_option("joystick_deadzone"); }

void set_general_number_option(const std::string& id, double value) {
    std::lock_guard lock(general_mutex);
    require_created();
    general_options[id] = value;
}

}  // namespace vuderuui::config
