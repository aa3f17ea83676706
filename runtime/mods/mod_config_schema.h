#pragma once
// The options a mod declares in its "config_schema", their dependencies, and
// the check of a mod's stored option values.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "runtime/mods/mod_errors.h"

namespace vuderu::config {
class Config;
}

namespace vuderu::mods {

// Checks one element of "options"; adds it to `config` when it is valid and
// `config` is not null. The first failure sets `error_param` and adds nothing.
ModOpenError parse_mod_config_option(const nlohmann::json& option, config::Config* config, std::string& error_param);

// Registers the option's "disabled_from" and "hidden_from" rules; runs once every
// option has been added.
ModOpenError parse_option_dependencies(const nlohmann::json& option, config::Config& config);

// Loads the mod's stored values, accepting the file only when its "mod_id" is
// `mod_id` and its "storage" is an object. Returns what the load returned.
bool parse_mod_config_storage(const std::string& mod_id, config::Config& config);

}  // namespace vuderu::mods
