// The registry calls of the frontend, the port and mod code's exports: one
// registry operation each, under the registry's mutex.

#include "runtime/mods/mod_registry.h"

namespace vuderu::mods {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

}  // namespace

// The third argument is fixed to true, so callers of this wrapper cannot choose it. The mutex is
// recursive: a thread that already holds it, say in the middle of a longer registry operation, can
// make this call without deadlocking, while other threads wait until the guard is destroyed.
void enable_mod(const std::string& mod_id, bool enabled) {
    Lock lock(mod_registry_mutex());
    mod_registry().enable_mod(mod_id, enabled, true);
}

bool is_mod_enabled(const std::string& mod_id) {
    Lock lock(mod_registry_mutex());
    return mod_registry().is_mod_enabled(mod_id);
}

bool is_mod_auto_enabled(const std::string& mod_id) {
    Lock lock(mod_registry_mutex());
    return mod_registry().is_mod_auto_enabled(mod_id);
}

// The version goes to the registry along with the id here, whereas the reason and version lookups
// below take the id alone.
bool is_mod_blocked(const std::string& mod_id, const VersionNumber& version) {
    Lock lock(mod_registry_mutex());
    return mod_registry().is_mod_blocked(mod_id, version);
}

int32_t get_mod_block_reason(const std::string& mod_id) {
    Lock lock(mod_registry_mutex());
    return mod_registry().get_mod_block_reason(mod_id);
}

VersionNumber get_mod_block_version(const std::string& mod_id) {
    Lock lock(mod_registry_mutex());
    return mod_registry().get_mod_block_version(mod_id);
}

// Returns a reference, not a copy, and the lock ends with the call. A caller that needs the schema
// to hold still while reading it can keep mod_registry_mutex() locked around both the call and the
// use, since the mutex is recursive.
const config::ConfigSchema& get_mod_config_schema(const std::string& mod_id) {
    Lock lock(mod_registry_mutex());
    return mod_registry().get_mod_config_schema(mod_id);
}

// Null when find_mod does not know the id. Otherwise this is the address of the config inside the
// opened_mods element itself, so writes through it change the registry's own data, and it stays
// good only while that element is neither moved nor removed.
config::Config* get_mod_config(const std::string& mod_id) {
    Lock lock(mod_registry_mutex());
    ModRegistry& r = mod_registry();
    const auto index = r.find_mod(mod_id);
    return index ? &r.opened_mods[*index].config : nullptr;
}

const std::vector<uint8_t>& get_mod_thumbnail(const std::string& mod_id) {
    Lock lock(mod_registry_mutex());
    ModRegistry& r = mod_registry();
    const auto index = r.find_mod(mod_id);
    // The fallback is a member of the registry because the function returns a reference: a
    // temporary empty vector would be gone before the caller could look at it.
    return index ? r.opened_mods[*index].thumbnail : r.empty_thumbnail;
}

void set_mod_config_value_by_index(size_t mod_index, const std::string& option_id, const config::ConfigValue& value) {
    Lock lock(mod_registry_mutex());
    mod_registry().set_mod_config_value_by_index(mod_index, option_id, value);
}

void set_mod_config_value(const std::string& mod_id, const std::string& option_id, const config::ConfigValue& value) {
    Lock lock(mod_registry_mutex());
    mod_registry().set_mod_config_value(mod_id, option_id, value);
}

config::ConfigValue get_mod_config_value_by_index(size_t mod_index, const std::string& option_id) {
    Lock lock(mod_registry_mutex());
    return mod_registry().get_mod_config_value_by_index(mod_index, option_id);
}

config::ConfigValue get_mod_config_value(const std::string& mod_id, const std::string& option_id) {
    Lock lock(mod_registry_mutex());
    return mod_registry().get_mod_config_value(mod_id, option_id);
}

// The returned string is built before the guard is destroyed, so the caller owns a copy made under
// the lock and later changes of the mode do not reach it.
std::string get_latest_game_mode() {
    Lock lock(mod_registry_mutex());
    return mod_registry().get_latest_game_mode();
}

void set_latest_game_mode(const std::string& mode_id) {
    Lock lock(mod_registry_mutex());
    mod_registry().set_latest_game_mode(mode_id);
}

std::string get_mod_id_from_filename(const std::string& file_name) {
    Lock lock(mod_registry_mutex());
    const ModRegistry& r = mod_registry();
    // The map gives a position in opened_mods, not the mod itself. find is used because operator[]
    // would insert an entry for an unknown name; such a name yields an empty string.
    const auto it = r.opened_mods_by_filename.find(file_name);
    return it == r.opened_mods_by_filename.end() ? std::string() : r.opened_mods[it->second].manifest.mod_id;
}

std::filesystem::path get_mod_path(const std::string& mod_id) {
    Lock lock(mod_registry_mutex());
    const ModRegistry& r = mod_registry();
    const auto index = r.find_mod(mod_id);
    // An unknown id gives an empty path, which the caller can test with empty().
    return index ? r.opened_mods[*index].manifest.mod_root_path : std::filesystem::path();
}

int64_t get_mod_order_index(const std::string& mod_id) {
    Lock lock(mod_registry_mutex());
    return mod_registry().get_mod_order_index(mod_id);
}

int64_t get_mod_order_index_by_index(size_t mod_index) {
    Lock lock(mod_registry_mutex());
    // The cast gives both order lookups the same signed return type.
    return static_cast<int64_t>(mod_registry().get_mod_order_index_by_index(mod_index));
}

std::optional<ModDetails> get_mod_details(const std::string& mod_id) {
    Lock lock(mod_registry_mutex());
    const ModRegistry& r = mod_registry();
    const auto index = r.find_mod(mod_id);
    // An unknown id gives nullopt, so it cannot be mistaken for a mod whose details happen to be
    // blank.
    if (!index) return std::nullopt;
    return r.opened_mods[*index].get_details();
}

std::vector<ModDetails> get_all_mod_details(const std::string& mod_game_id) {
    Lock lock(mod_registry_mutex());
    return mod_registry().get_all_mod_details(mod_game_id);
}

size_t num_game_modes(const std::string& mod_game_id, bool include_inactive) {
    Lock lock(mod_registry_mutex());
    return mod_registry().num_game_modes(mod_game_id, include_inactive);
}

VersionNumber get_mod_version_by_index(size_t mod_index) {
    Lock lock(mod_registry_mutex());
    return mod_registry().get_mod_version(mod_index);
}

std::string get_mod_id_by_index(size_t mod_index) {
    Lock lock(mod_registry_mutex());
    return mod_registry().get_mod_id(mod_index);
}

void set_mod_index(const std::string& mod_game_id, const std::string& mod_id, int64_t index) {
    Lock lock(mod_registry_mutex());
    mod_registry().set_mod_index(mod_game_id, mod_id, index);
}

// Does not take the registry mutex itself, unlike the calls above.
void end_mod_config_saves() { mod_registry().end_config_saves(); }

}  // namespace vuderu::mods
