#pragma once
// What the scan of the mods folder skips as not a mod, said to the player: a
// skipped entry is listed beside the mods that failed to open, with why, unless
// an opened mod loads it as its library.

#include <filesystem>
#include <string>
#include <vector>

namespace vuderu::mods {

class ModRegistry;

// Why `entry` is not a mod, in the player's words. `extensions` are the package
// extensions the scan opens (with their dot), in the order they are to be named.
// A zip archive is looked into: "Install Mods" installs the mods one holds.
std::string skipped_entry_reason(const std::filesystem::path& entry, const std::vector<std::string>& extensions);

// The package extension of `extensions` that `path` ends in when the case of
// its letters is disregarded but not when it is kept ("MOD.NRM" and ".nrm"), or
// empty. Such a file is no mod, to the scan and to "Install Mods" alike.
std::string package_extension_in_other_letters(const std::filesystem::path& path,
                                               const std::vector<std::string>& extensions);
// Why such a file is no mod, in the player's words.
std::string package_letters_reason(const std::string& extension);

// Whether an opened mod of `registry` loads `entry` as a native library (one its
// manifest names, or the library of an offline package).
bool is_library_of_an_opened_mod(const ModRegistry& registry, const std::filesystem::path& entry);

// The package extensions the scan of `registry` opens, with their dot, sorted.
std::vector<std::string> package_extensions(const ModRegistry& registry);

// The installer's names for a file it stages to be installed at `path`
// ("<path>.new") and for the file at `path` it sets aside until the staged one
// is in place ("<path>.old"). Only the install record (install_record.h) says
// that such a file is the installer's: a player may name files so too.
std::filesystem::path staged_install_path(const std::filesystem::path& path);
std::filesystem::path set_aside_install_path(const std::filesystem::path& path);

}  // namespace vuderu::mods
