#include "runtime/mods/mod_registry.h"

#include <algorithm>

namespace vuderu::mods {
namespace {

struct Registry {
    std::vector<std::string> mod_game_ids;
    std::string game_mode;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

std::mutex& mod_registry_mutex() {
    static std::mutex m;
    return m;
}

}  // namespace vuderu::mods

using vuderu::mods::registry;

void mod_registry_register_game(const std::string& mod_game_id) {
    auto& ids = registry().mod_game_ids;
    if (std::find(ids.begin(), ids.end(), mod_game_id) == ids.end()) ids.push_back(mod_game_id);
}

void mod_registry_set_game_mode(const std::string& mode_id) { registry().game_mode = mode_id; }

std::vector<std::string> mod_registry_registered_games() {
    std::lock_guard lock(vuderu::mods::mod_registry_mutex());
    return registry().mod_game_ids;
}

std::string mod_registry_game_mode() {
    std::lock_guard lock(vuderu::mods::mod_registry_mutex());
    return registry().game_mode;
}
