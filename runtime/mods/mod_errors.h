#pragma once
// Result codes of opening and loading mods, each with a fixed English message.

#include <cstdint>
#include <string>

namespace vuderu::mods {

enum class ModOpenError : int32_t {
    Good = 0,
    DoesNotExist,
    NotAFileOrFolder,
    FileReadError,
    InvalidZip,
    MissingManifest,
    FailedToParseManifest,
    InvalidManifestSchema,
    IncorrectManifestFieldType,
    MissingConfigSchemaField,
    IncorrectConfigSchemaFieldType,
    InvalidConfigSchemaDefault,
    InvalidVersionString,
    InvalidMinimumVuderuVersionString,
    InvalidDependencyString,
    MissingManifestField,
    DuplicateMod,
    WrongGame,
    InvalidDisableOptionDependency,
    InvalidHiddenOptionDependency,
    DuplicateEnumStrings,
};

enum class ModLoadError : int32_t {
    Good = 0,
    InvalidGame,
    RequiresNewerVersion,
    MissingDependency,
    WrongDependencyVersion,
    FailedToLoadCode,
    RomPatchConflict,
    InvalidRomPatch,
};

// The message of a code; a number outside the enumeration gives
// "Unknown mod opening error: <n>" / "Unknown mod loading error <n>".
std::string error_to_string(ModOpenError error);
std::string error_to_string(ModLoadError error);

}  // namespace vuderu::mods

std::string mod_open_error_text(vuderu::mods::ModOpenError error);
std::string mod_load_error_text(vuderu::mods::ModLoadError error);
