#pragma once
// The mod registry as the runtime reaches it: always under its mutex.
//
// This is the part of the mod loader the runtime's start-up, the frontend and
// the port rely on: the registry's paths, the scan of the mods folder, content
// types, the opened mods' identity and the enabled set. Mod folders are opened
// from their "mod.json" (identity, games, game-mode flag, default enablement,
// dependency ids); zip packages are checked and left for the mod loader proper,
// which also brings code loading, "mods.json" and mod configuration.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/game_record.h"
#include "runtime/mods/mod_errors.h"

namespace vuderu::mods {

// The mutex that guards every call into the mod registry. Re-entrant: the
// registry calls content-type callbacks while it holds it, and those may call
// the forwarders again on the same thread.
std::recursive_mutex& mod_registry_mutex();

// What the content-type callbacks learn of a mod.
struct OpenedModInfo {
    std::filesystem::path path;
    std::string mod_id;
};

struct ModContentType {
    std::string content_filename;  // a file whose presence in a mod means it carries this content
    bool allow_runtime_toggle = false;
    void (*on_enabled)(const OpenedModInfo& mod) = nullptr;
    void (*on_disabled)(const OpenedModInfo& mod) = nullptr;
    void (*on_reordered)() = nullptr;
};

struct ModDetails {
    std::string mod_id;
    std::string display_name;
    std::vector<std::string> mod_game_ids;
    bool enabled_by_default = true;
    bool custom_gamemode = false;
};

struct ModOpenErrorDetails {
    std::filesystem::path mod_path;
    ModOpenError error = ModOpenError::Good;
    std::string error_param;
};

struct ModLoadErrorDetails {
    std::string mod_id;
    ModLoadError error = ModLoadError::Good;
    std::string error_param;
};

// These take the registry's mutex themselves.
std::optional<ModDetails> get_mod_details(const std::string& mod_id);
std::vector<ModDetails> get_all_mod_details(const std::string& mod_game_id);
bool is_mod_enabled(const std::string& mod_id);
bool is_mod_auto_enabled(const std::string& mod_id);
// Load-order position, -1 for an unknown id.
int64_t get_mod_order_index(const std::string& mod_id);

}  // namespace vuderu::mods

// Each of these expects the caller to hold vuderu::mods::mod_registry_mutex().
void mod_registry_register_game(const std::string& mod_game_id);
void mod_registry_set_game_mode(const std::string& mode_id);
void mod_registry_set_mods_file(const std::filesystem::path& path);
void mod_registry_set_config_folder(const std::filesystem::path& path);
// Forgets every opened mod, then opens every entry of the folder; returns the
// failures in the order they occurred.
std::vector<vuderu::mods::ModOpenErrorDetails> mod_registry_scan_folder(const std::filesystem::path& folder);
// Restores the enabled set after a scan; takes the mutex itself.
void mod_registry_finish_scan();
size_t mod_registry_register_content_type(const vuderu::mods::ModContentType& type);
void mod_registry_clear_opened_mods();
std::string mod_registry_mod_id(size_t mod_index);
std::filesystem::path mod_registry_mod_file_path(size_t mod_index);
std::string mod_registry_dependency_id(size_t mod_index, size_t dependency_index);
// 0 met, 1 not a declared dependency, 2 not among the loaded mods, 3 loaded in
// an older version.
int32_t mod_registry_dependency_status(size_t mod_index, const std::string& dependency_id);
// Loads the enabled mods of the record's mod game id into RDRAM from
// `load_address`; `bytes_used` is what they took.
std::vector<vuderu::mods::ModLoadErrorDetails> load_mods(const vuderu::GameRecord& game, const std::string& game_mode,
                                                         uint8_t* rdram, uint32_t load_address,
                                                         uint32_t& bytes_used);

// What the registry was told, for its own code and for tests.
std::vector<std::string> mod_registry_registered_games();
std::string mod_registry_game_mode();
std::filesystem::path mod_registry_mods_file();
std::filesystem::path mod_registry_config_folder();
