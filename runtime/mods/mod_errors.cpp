/*
 * Turns the numeric result codes of opening mods, loading mods and loading mod code into fixed
 * English text. Each enumeration has its own message table, indexed directly by the enumerator's
 * value, so the order of a table and of its enumeration in the header must change together. The
 * overloads check the number against the table's size first and put a number outside it into a
 * generic message.
 */
#include "runtime/mods/mod_errors.h"

#include <array>

namespace vuderu::mods {
namespace {

// Position is the code: InvalidZip is 4 and finds the fifth string. The stated size must match the
// number of strings. With fewer strings than the size, the remaining pointers would be null and
// pass the range check below, and building a std::string from null is undefined.
constexpr std::array<const char*, 21> kOpenMessages = {
    "Good",
    "Mod does not exist",
    "Mod is not a file or folder",
    "Error reading mod file(s)",
    "Mod is an invalid zip file",
    "Mod is missing a mod.json",
    "Failed to parse mod's mod.json",
    "Mod's mod.json has an invalid schema",
    "Incorrect type for field in mod.json",
    "Missing required field in config schema in mod.json",
    "Incorrect type for field in config schema in mod.json",
    "Invalid default for option in config schema in mod.json",
    "Invalid version string in mod.json",
    "Invalid minimum vuderu version string in mod.json",
    "Invalid dependency string in mod.json",
    "Missing required field in mod.json",
    "Duplicate mod found",
    "Mod is for a different game",
    "Invalid disable option dependency in mod.json",
    "Invalid hidden option dependency in mod.json",
    "Duplicate enum strings found in mod.json (enum strings are case insensitive)",
};

// Same rule of position: MissingDependency is 3 and InvalidRomPatch, the last, is 7, which gives
// the size of 8.
constexpr std::array<const char*, 8> kLoadMessages = {
    "Good",
    "Invalid game",
    "Mod requires a newer version of this project",
    "Missing dependency",
    "Wrong dependency version",
    "Failed to load mod code",
    "ROM patch mod conflict",
    "Invalid ROM patch",
};

// Several neighbours read alike, so take care with their order: 14 is hooks being unavailable
// altogether, 15 a hooked function that does not exist, 16 one that exists but cannot be hooked. A
// new code goes at the end of both lists, with the size raised by one.
constexpr std::array<const char*, 25> kCodeLoadMessages = {
    "Good",
    "Code mod loading internal error",
    "Mod has a symbol file but no binary file",
    "Mod has a binary file but no symbol file",
    "Failed to parse mod symbol file",
    "Dependency is present in mod symbols but not in the manifest",
    "Failed to load offline mod library",
    "Failed to load mod library",
    "Failed to find native export",
    "Failed to vuderuile mod",
    "Reference symbol does not exist",
    "Imported function not found",
    "Event for callback not found",
    "Function to be replaced does not exist",
    "Function hooks are currently unavailable in this project",
    "Function to be hooked does not exist",
    "Function is not hookable",
    "Failed to find replacement function",
    "Attempted to replace a function that's been patched by the base vuderu",
    "Conflicts with other mod",
    "Duplicate exports in mod",
    "Offline vuderuiled mod has a function hooked by another mod",
    "Mod DLL does not specify an API version",
    "Mod DLL has an unsupported API version",
    "Mod code cannot be placed",
};

}  // namespace

std::string error_to_string(ModOpenError error) {
    const auto n = static_cast<int32_t>(error);
    // With 21 messages, 0 to 20 are looked up; 21 or -1 falls through and is printed as a signed
    // number.
    if (n >= 0 && static_cast<size_t>(n) < kOpenMessages.size()) return kOpenMessages[static_cast<size_t>(n)];
    return "Unknown mod opening error: " + std::to_string(n);
}

std::string error_to_string(ModLoadError error) {
    const auto n = static_cast<int32_t>(error);
    if (n >= 0 && static_cast<size_t>(n) < kLoadMessages.size()) return kLoadMessages[static_cast<size_t>(n)];
    return "Unknown mod loading error " + std::to_string(n);
}

std::string error_to_string(CodeModLoadError error) {
    const auto n = static_cast<int32_t>(error);
    if (n >= 0 && static_cast<size_t>(n) < kCodeLoadMessages.size()) return kCodeLoadMessages[static_cast<size_t>(n)];
    return "Unknown code mod loading error " + std::to_string(n);
}

}  // namespace vuderu::mods

// These wrappers sit outside the namespace; the argument's type picks the overload.
std::string mod_open_error_text(vuderu::mods::ModOpenError error) { return vuderu::mods::error_to_string(error); }
std::string mod_load_error_text(vuderu::mods::ModLoadError error) { return vuderu::mods::error_to_string(error); }
