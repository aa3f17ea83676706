#pragma once
// A mod's "mod.json": identity, games, texts, versions, dependencies, native
// libraries and the schema of its options.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/mods/mod_errors.h"
#include "runtime/mods/mod_file_handle.h"
#include "runtime/version_number.h"

namespace vuderu::config {
class Config;
}

namespace vuderu::mods {

struct ModDependency {
    std::string mod_id;
    VersionNumber version;  // the lowest version that satisfies it; 0.0.0 when none was written
    bool optional = false;
};

struct NativeLibraryManifest {
    std::string name;
    std::vector<std::string> exports;  // in file order
};

struct ModManifest {
    std::filesystem::path mod_root_path;  // the package or folder; empty for a mod opened from memory
    std::vector<std::string> mod_game_ids;
    std::string mod_id;
    std::string display_name;
    std::string description;
    std::string short_description;
    std::vector<std::string> authors;
    std::vector<ModDependency> dependencies;  // required first, then optional, each in file order
    std::unordered_map<std::string, size_t> dependencies_by_id;  // an id listed twice keeps its first index
    VersionNumber minimum_vuderu_version;
    VersionNumber version;
    bool enabled_by_default = true;
    bool custom_gamemode = false;
    std::vector<NativeLibraryManifest> native_libraries;  // by name, ascending byte order
    std::unique_ptr<ModFileHandle> file_handle;

    ModManifest() = default;
    ModManifest(ModManifest&&) = default;
    ModManifest& operator=(ModManifest&&) = default;
    ModManifest(const ModManifest&) = delete;
    ModManifest& operator=(const ModManifest&) = delete;
};

// Reads `bytes` into `manifest`, checking the keys in a fixed order; the first
// failure ends the reading and `error_param` names the key, the offending text
// or the option key. With a Config, the schema's options (and their
// dependencies) are added to it; without one they are only checked. Never
// touches `mod_root_path` and `file_handle`.
ModOpenError parse_mod_manifest(ModManifest& manifest, const std::vector<uint8_t>& bytes, std::string& error_param,
                                config::Config* config);

// "<id>" or "<id>:<version>"; the id is "*", "." or [A-Za-z_][A-Za-z0-9_]*.
bool parse_dependency_string(std::string_view text, ModDependency& out);

// A mod id names files and folders ("mod_config/<id>.json"): it must not be
// empty, "." or "..", nor hold "/", "\", NUL or a control character.
bool is_safe_mod_id(std::string_view id);

}  // namespace vuderu::mods
