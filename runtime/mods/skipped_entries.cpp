/*
 * Works out what to tell the player about an entry of the mods folder that the scan did not open
 * as a mod. skipped_entry_reason tests the entry from the most specific explanation to the most
 * general and returns the first that fits, looking inside zip archives on the way. The remaining
 * functions supply facts around that answer: the package extensions a registry knows, the
 * installer's temporary names, and whether an opened mod accounts for a library file. The
 * functions keep no state between calls.
 */
#include "runtime/mods/skipped_entries.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>

#include "runtime/mods/mod_file_handle.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/mods/native_library.h"
#include "runtime/safe_file.h"

namespace vuderu::mods {
namespace {

namespace fs = std::filesystem;

// The extension a native library has here, the one the loader loads.
constexpr const char* kLibraryExtension = ".so";
// Entries of a zip that "Install Mods" installs as mods.
constexpr const char* kArchivedPackageExtensions[] = {".nrm", ".rtz"};
// What the installer appends to a file's name while it installs the file.
constexpr std::string_view kStagedSuffix = ".new";
constexpr std::string_view kSetAsideSuffix = ".old";

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 0x7F.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// ".nrm" packages, or ".nrm" and ".rtz" packages, ...
std::string named(const std::vector<std::string>& extensions) {
    // One extension gives: folders and ".nrm" packages. Three give: folders and ".a", ".b" or ".c"
    // packages. The test for the first element comes before the one for the last, so a single
    // extension gets no "or".
    std::string text;
    for (size_t i = 0; i < extensions.size(); ++i) {
        text += i == 0 ? "" : i + 1 == extensions.size() ? " or " : ", ";
        text += "\"" + extensions[i] + "\"";
    }
    return text.empty() ? "folders" : "folders and " + text + " packages";
}

// Whether a zip archive holds an entry that "Install Mods" installs; false for
// a file the zip reader does not open, which `opened` then says.
bool holds_packages(const fs::path& entry, bool& opened) {
    ModOpenError error = ModOpenError::Good;
    ZipModFileHandle zip(entry, error);
    opened = error == ModOpenError::Good;
    if (!opened) return false;
    char name[1024];
    for (size_t i = 0; i < zip.entry_count(); ++i) {
        if (!zip.entry_name(i, name, sizeof name)) continue;
        // Only the last extension of the entry's name counts, so a package inside a folder of the
        // archive is found too. The comparison keeps the case of letters: "a.NRM" does not count.
        const std::string extension = fs::path(name).extension().string();
        for (const char* package : kArchivedPackageExtensions)
            if (extension == package) return true;
    }
    return false;
}

}  // namespace

// The result is the known spelling, not the file's: "A.Rtz" with ".nrm" and ".rtz" gives ".rtz",
// while "a.rtz" gives an empty string because it already matches exactly.
std::string package_extension_in_other_letters(const fs::path& path, const std::vector<std::string>& extensions) {
    const std::string extension = path.extension().string();
    for (const std::string& known : extensions)
        if (extension != known && lower(extension) == lower(known)) return known;
    return {};
}

std::string package_letters_reason(const std::string& extension) {
    return "a package's name ends in \"" + extension + "\", in those letters";
}

std::string skipped_entry_reason(const fs::path& entry, const std::vector<std::string>& extensions) {
    std::error_code ec;
    if (!fs::is_regular_file(entry, ec)) return "Entry is neither a file nor a folder, so not a mod";
    const std::string extension = entry.extension().string();
    for (const std::string& known : extensions)
        if (lower(extension) == lower(known)) return "File is not a mod: " + package_letters_reason(known);
    // `opened` separates an archive without mods from a file the zip reader refuses. The refused
    // file falls through to the general answer at the end.
    if (lower(extension) == ".zip") {
        bool opened = false;
        if (holds_packages(entry, opened))
            return "File is a zip archive of mods, not a mod: \"Install Mods\" installs the mods it holds";
        if (opened) return "File is a zip archive with no mods in it, not a mod";
    }
    if (extension == kLibraryExtension) return "File is a library, and no mod here loads it";
    return "File is not a mod: mods are " + named(extensions);
}

std::vector<std::string> package_extensions(const ModRegistry& registry) {
    std::vector<std::string> extensions;
    for (const auto& [extension, kind] : registry.container_types) extensions.push_back(extension);
    // Sorting makes the order in the player's messages independent of the order in which the
    // registry iterates its container types.
    std::sort(extensions.begin(), extensions.end());
    return extensions;
}

fs::path staged_install_path(const fs::path& path) { return path_with_suffix(path, kStagedSuffix); }
fs::path set_aside_install_path(const fs::path& path) { return path_with_suffix(path, kSetAsideSuffix); }

// Paths are compared as written, without asking the file system, so `entry` must be spelled with
// the same folder prefix as the mods' root paths. For a root of "mods/a.nrm" whose manifest names
// library "b", the match is "mods/b.so", beside the package.
bool is_library_of_an_opened_mod(const ModRegistry& registry, const fs::path& entry) {
    if (entry.extension() != kLibraryExtension) return false;
    for (const OpenedMod& mod : registry.opened_mods) {
        const fs::path& root = mod.manifest.mod_root_path;
        if (root.empty()) continue;  // opened from memory
        if (root.filename().string().ends_with(".offline.nrm") && offline_library_path(root) == entry) return true;
        for (const NativeLibraryManifest& library : mod.manifest.native_libraries)
            if (root.parent_path() / (library.name + kLibraryExtension) == entry) return true;
    }
    return false;
}

}  // namespace vuderu::mods
