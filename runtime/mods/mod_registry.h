#pragma once
// The mod registry: the one object that knows every mod of the running program.
// It holds the content types a mod may carry and the package kinds that count as
// mods, the mod game ids, the mods opened from the mods folder or from memory,
// the order and the enabled sets, the blocked versions and the state of the mods
// loaded into a running game.
//
// The runtime owns exactly one (`mod_registry()`), and every call into it holds
// `mod_registry_mutex()`. Inside, `opened_mods_mutex` guards the opened mods, the
// order, the enabled sets and the latest game mode, and `mod_config_mutex` the
// mods' option values; the lock order is mod_registry_mutex, opened_mods_mutex,
// mod_config_mutex.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "modcompiler/context.h"
#include "runtime/config.h"
#include "runtime/game_record.h"
#include "runtime/mods/mod_errors.h"
#include "runtime/mods/mod_manifest.h"
#include "runtime/version_number.h"

namespace vuderu::mods {

class ModRegistry;
struct OpenedMod;

// The position of a content type in the registry's list; never reused.
using ModContentTypeId = uint64_t;

// A kind of content: a mod carries it when the marker file lies at its root.
struct ModContentType {
    std::string content_filename;
    bool allow_runtime_toggle = false;  // may be enabled or disabled while a game runs
    void (*on_enabled)(ModRegistry& registry, OpenedMod& mod) = nullptr;
    void (*on_disabled)(ModRegistry& registry, OpenedMod& mod) = nullptr;
    void (*on_reordered)(ModRegistry& registry) = nullptr;
};

// A kind of package file, keyed by its extension (".nrm").
struct ModContainerType {
    std::vector<ModContentTypeId> supported_content_types;  // empty: every registered type
    bool requires_manifest = true;  // false: a package without "mod.json" gets a default manifest
};

struct ModBlockEntry {
    int32_t reason = 0;
    VersionNumber version;  // the highest affected version
};

struct OpenedMod {
    ModManifest manifest;
    config::Config config;  // named after the mod id; values in "mod_config/<id>.json"
    std::unique_ptr<N64Vuderu::Context> vuderuiler_context;  // empty until the mod's code is loaded
    std::vector<uint32_t> section_vrams;
    std::vector<ModContentTypeId> content_type_ids;
    std::vector<uint8_t> thumbnail;  // "thumb.dds" or "thumb.png", as stored
    std::unordered_map<std::string, size_t> exports_by_name;
    std::unordered_map<std::string, size_t> events_by_name;
    std::vector<uint64_t> game_indices;  // of the manifest's game ids, in its order
    bool runtime_toggleable = true;

    OpenedMod(ModManifest&& manifest, config::Config&& config, std::vector<uint64_t>&& game_indices,
              std::vector<ModContentTypeId>&& content_type_ids, std::vector<uint8_t>&& thumbnail);
    OpenedMod(OpenedMod&&) = default;
    OpenedMod& operator=(OpenedMod&&) = default;
    OpenedMod(const OpenedMod&) = delete;
    OpenedMod& operator=(const OpenedMod&) = delete;
};

struct ModOpenErrorDetails {
    std::filesystem::path mod_path;  // the entry's path, or the id of an in-memory mod
    ModOpenError error = ModOpenError::Good;
    std::string error_param;
};

struct ModLoadErrorDetails {
    std::string mod_id;
    ModLoadError error = ModLoadError::Good;
    std::string error_param;
};

struct InMemoryMod {
    const uint8_t* data = nullptr;  // owned by whoever registered it
    size_t size = 0;
};

class ModRegistry {
public:
    // Registers "mod_syms.bin" (id 0), "patch.bps" (id 1) and the package kind ".nrm".
    ModRegistry();
    ModRegistry(const ModRegistry&) = delete;
    ModRegistry& operator=(const ModRegistry&) = delete;

    void set_mods_config_path(const std::filesystem::path& path) { mods_config_path = path; }
    void set_mod_config_directory(const std::filesystem::path& path) { mod_config_directory = path; }
    // An id already entered keeps its index.
    void register_mod_game_id(const std::string& mod_game_id);
    ModContentTypeId register_content_type(const ModContentType& type);
    // False, with nothing changed, for an unknown content type id, an extension
    // holding "." or one already registered.
    bool register_container_type(const std::string& extension, const std::vector<ModContentTypeId>& content_types,
                                 bool requires_manifest);
    // An id already entered keeps its first span.
    void add_in_memory_mod(const std::string& mod_id, const uint8_t* data, size_t size);
    void register_blocked_mod(const std::string& mod_id, int32_t reason, const VersionNumber& version);

    // Opening. Each returns the failure's code with `error_param` naming what failed.
    ModOpenError open_mod_from_path(const std::filesystem::path& path, std::string& error_param,
                                    const std::vector<ModContentTypeId>& supported_content_types,
                                    bool requires_manifest);
    ModOpenError open_mod_from_memory(const uint8_t* data, size_t size, std::string& error_param,
                                      const std::vector<ModContentTypeId>& supported_content_types,
                                      bool requires_manifest);
    ModOpenError open_mod(ModManifest& manifest, std::string& error_param,
                          const std::vector<ModContentTypeId>& supported_content_types, bool requires_manifest);
    // Forgets every opened mod, then opens every entry of the folder and every
    // in-memory mod whose id the folder did not provide.
    std::vector<ModOpenErrorDetails> scan_mods_folder(const std::filesystem::path& folder);

    void add_opened_mod(ModManifest&& manifest, config::Config&& config, std::vector<uint64_t>&& game_indices,
                        std::vector<ModContentTypeId>&& content_type_ids, std::vector<uint8_t>&& thumbnail);
    void clear_opened_mods();

    // By mod index; the index must be that of an opened mod.
    std::string get_mod_display_name(size_t mod_index) const { return opened_mods[mod_index].manifest.display_name; }
    std::filesystem::path get_mod_path_by_index(size_t mod_index) const {
        return opened_mods[mod_index].manifest.mod_root_path;
    }
    VersionNumber get_mod_version(size_t mod_index) const { return opened_mods[mod_index].manifest.version; }
    std::string get_mod_id(size_t mod_index) const { return opened_mods[mod_index].manifest.mod_id; }
    size_t num_opened_mods() const { return opened_mods.size(); }
    // The mod's position in the mod order; all bits set for a mod the order lacks.
    uint64_t get_mod_order_index_by_index(size_t mod_index) const { return mod_order_lookup[mod_index]; }
    // Makes `mod_order_lookup` the inverse of `opened_mods_order` again.
    void rebuild_mod_order_lookup();
    // 0 met, 1 not a declared dependency, 2 not loaded, 3 loaded in an older version.
    int32_t is_dependency_met(size_t mod_index, const std::string& dependency_id) const;

    // For each mod taken into a load: Good, or RequiresNewerVersion with the
    // required version; then the content types' on_enabled callbacks.
    ModLoadError prepare_mod_load(OpenedMod& mod, std::string& error_param);

    std::optional<size_t> find_mod(const std::string& mod_id) const;
    // The option schema of a mod's configuration; an empty schema for an unknown id.
    const config::ConfigSchema& get_mod_config_schema(const std::string& mod_id) const;
    // An option's current value; empty (monostate) for an unknown mod or option.
    config::ConfigValue get_mod_config_value(const std::string& mod_id, const std::string& option_id) const;

    std::vector<ModContentType> content_types;
    std::unordered_map<std::string, ModContainerType> container_types;  // keys hold the dot
    std::unordered_map<std::string, uint64_t> mod_game_id_indices;
    std::unordered_map<std::string, InMemoryMod> in_memory_mods;
    std::vector<OpenedMod> opened_mods;  // by mod index, in opening order
    std::unordered_map<std::string, size_t> opened_mods_by_id;
    std::unordered_map<std::string, size_t> opened_mods_by_filename;
    std::vector<size_t> opened_mods_order;
    std::vector<uint64_t> mod_order_lookup;  // by mod index; all bits set for none
    std::mutex opened_mods_mutex;
    std::unordered_set<std::string> mod_ids;  // accepted by opening since the last clear
    std::unordered_set<std::string> enabled_mods;
    std::unordered_set<std::string> auto_enabled_mods;
    std::unordered_map<std::string, ModBlockEntry> blocked_mods;
    std::unordered_map<std::string, size_t> loaded_mods_by_id;
    std::filesystem::path mods_config_path;
    std::filesystem::path mod_config_directory;
    std::mutex mod_config_mutex;
    std::vector<size_t> loaded_code_mods;
    config::ConfigSchema empty_config_schema;
    std::vector<uint8_t> empty_thumbnail;
    uint64_t num_events = 0;
    ModContentTypeId code_content_type = 0;
    ModContentTypeId rom_patch_content_type = 0;
    int64_t current_mod_game_index = -1;
    std::string latest_game_mode;
};

// The on_enabled of "mod_syms.bin": a mod of the current load whose code is to be loaded.
void on_code_content_enabled(ModRegistry& registry, OpenedMod& mod);

// The registry of the program, built on first use.
ModRegistry& mod_registry();

// The mutex that guards every call into the mod registry. Re-entrant: the
// registry calls content-type callbacks while it holds it, and those may call
// the forwarders again on the same thread.
std::recursive_mutex& mod_registry_mutex();

// What the frontend and the command line learn of a mod.
struct ModDetails {
    std::string mod_id;
    std::string display_name;
    std::vector<std::string> mod_game_ids;
    bool enabled_by_default = true;
    bool custom_gamemode = false;
};

// These take the registry's mutex themselves.
std::optional<ModDetails> get_mod_details(const std::string& mod_id);
// The opened mods of a mod game id in the current mod order; every opened mod
// for an empty id.
std::vector<ModDetails> get_all_mod_details(const std::string& mod_game_id);
// How many opened mods of the mod game id (all for an empty id) declare a custom
// game mode; unless `count_all`, only those enabled or enabled as a dependency.
size_t count_game_mode_mods(const std::string& mod_game_id, bool count_all);
// The game mode chosen last ("latest_game_mode" of "mods.json"); empty when none.
std::string get_latest_game_mode();
// The mod's thumbnail as stored ("thumb.dds" or "thumb.png"); empty when the mod
// has none or no opened mod has the id.
std::vector<uint8_t> get_mod_thumbnail(const std::string& mod_id);
bool is_mod_enabled(const std::string& mod_id);
// The mod's package or folder; empty for an unknown id (or a mod opened from memory).
std::filesystem::path get_mod_path(const std::string& mod_id);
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
// Restores the order and the enabled set after a scan; takes the mutex itself.
void mod_registry_finish_scan();
size_t mod_registry_register_content_type(const vuderu::mods::ModContentType& type);
void mod_registry_clear_opened_mods();
// By mod index; an index past the opened mods gives an empty result (1 for the status).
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
