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

enum class CodeModLoadError : int32_t {
    Good = 0,
    InternalError,
    SymbolFileWithoutBinary,
    BinaryWithoutSymbolFile,
    FailedToParseSymbolFile,
    DependencyNotInManifest,
    FailedToLoadOfflineLibrary,
    FailedToLoadLibrary,
    FailedToFindNativeExport,
    FailedToVuderuile,
    MissingReferenceSymbol,
    ImportNotFound,
    CallbackEventNotFound,
    ReplacedFunctionNotFound,
    HooksUnavailable,
    HookedFunctionNotFound,
    FunctionNotHookable,
    ReplacementFunctionNotFound,
    ReplacesBasePatchedFunction,
    ConflictsWithOtherMod,
    DuplicateExports,
    OfflineModFunctionHooked,
    MissingApiVersion,
    UnsupportedApiVersion,
    // Code that would lie where it may not: outside its memory, over the game's
    // code or the heap's room, at an address where a function is already served.
    CodeCannotBePlaced,
};

// The message of a code; a number outside the enumeration gives
// "Unknown mod opening error: <n>" / "Unknown mod loading error <n>".
std::string error_to_string(ModOpenError error);
std::string error_to_string(ModLoadError error);
// Callers pass enumerators only; another number reads "Unknown code mod loading error <n>".
std::string error_to_string(CodeModLoadError error);

}  // namespace vuderu::mods

std::string mod_open_error_text(vuderu::mods::ModOpenError error);
std::string mod_load_error_text(vuderu::mods::ModLoadError error);
