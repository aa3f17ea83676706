#pragma once
// The mod registry as the runtime reaches it: always under its mutex.

#include <mutex>
#include <string>
#include <vector>

namespace vuderu::mods {

// The mutex that guards every call into the mod registry.
std::mutex& mod_registry_mutex();

}  // namespace vuderu::mods

// Each of these expects the caller to hold vuderu::mods::mod_registry_mutex().
void mod_registry_register_game(const std::string& mod_game_id);
void mod_registry_set_game_mode(const std::string& mode_id);

// What the registry was told, for its own code and for tests.
std::vector<std::string> mod_registry_registered_games();
std::string mod_registry_game_mode();
