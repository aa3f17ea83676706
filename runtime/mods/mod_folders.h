#pragma once
// The mods folders, their scan at start-up, and the calls through which the
// frontend, the port and mod exports reach the mod registry: each takes the
// registry's mutex for exactly one call.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/mods/mod_registry.h"

namespace vuderu {

// The configuration folder joined with "mods".
std::filesystem::path get_mods_directory();

}  // namespace vuderu

namespace vuderu::mods {

// Prepares the mod code compiler before any mod is loaded: the decoder's lookup
// and the live generator's counters. The first step of prepare_mod_folders.
void initialize_mod_vuderuiler();

// Start-up: initialize_mod_vuderuiler, then creates "mods" and
// "mod_config" in the configuration folder (a failure throws the
// std::filesystem::filesystem_error of create_directories), takes back what an
// install that did not finish left in "mods" (by its record alone, unless
// another copy of the program holds the folder:
// finish_unfinished_install_at_start, install_record.h) and tells the registry where
// "mods.json" and the mod configuration folder are.
void prepare_mod_folders();

// Opens every mod in the mods folder; each one that fails is printed as
// "Error opening mod <path>: <message> (<parameter>)", without the brackets
// when it has no parameter, and skipped. Then restores
// the order and the enabled set from "mods.json", all under the registry's mutex.
// While mods are loaded into a game it changes nothing.
void scan_mods();

// An entry of the mods folder the last scan did not open (a package that is no
// zip, a folder whose "mod.json" does not parse), or skipped as not a mod (a zip
// archive, a text file; not a library an opened mod loads): its file name and
// why, in the player's words, so that the menus can say why it is missing. The
// failures come first, then the skipped entries, each in listing order.
struct ModOpenFailure {
    std::string name;
    std::string reason;
};
std::vector<ModOpenFailure> get_mod_open_failures();

size_t register_content_type(const ModContentType& type);
bool register_container_type(const std::string& extension, const std::vector<ModContentTypeId>& content_types,
                             bool requires_manifest);
// The bytes stay the caller's and must outlive the registry.
void register_in_memory_mod(const std::string& mod_id, const uint8_t* data, size_t size);
void register_blocked_mod(const std::string& mod_id, int32_t reason, const VersionNumber& version);
std::string get_mod_display_name(size_t mod_index);
// False, with nothing changed, while mods are loaded.
bool clear_opened_mods();
// By mod index (an opened mod's): its package or folder, and whether a dependency
// is met: 0 met, 1 not a declared dependency, 2 not loaded, 3 loaded in an older
// version than required.
std::filesystem::path get_mod_path_by_index(size_t mod_index);
int32_t is_dependency_met(size_t mod_index, const std::string& dependency_id);

}  // namespace vuderu::mods
