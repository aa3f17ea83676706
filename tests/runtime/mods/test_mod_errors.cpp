// The messages of the three result codes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "runtime/mods/mod_errors.h"

using namespace vuderu::mods;

// Pins down the texts and numbers of the mod result codes, so that a code keeps its meaning and
// its message. Integers are cast to the enumerations and the returned text is compared with a
// literal or a table entry, which also allows values that no enumerator has. Such values must give
// a fallback text, checked just past the last code and, for the opening and loading codes, at -1.
// A new code therefore needs its table entry, the loop bounds and the fallback checks changed
// together.
TEST(ModErrorTexts, CodeLoadingMessages) {
    EXPECT_EQ(error_to_string(CodeModLoadError::Good), "Good");
    EXPECT_EQ(error_to_string(CodeModLoadError::InternalError), "Code mod loading internal error");
    EXPECT_EQ(error_to_string(CodeModLoadError::ReplacesBasePatchedFunction),
              "Attempted to replace a function that's been patched by the base vuderu");
    EXPECT_EQ(error_to_string(CodeModLoadError::UnsupportedApiVersion), "Mod DLL has an unsupported API version");
    EXPECT_EQ(static_cast<int32_t>(CodeModLoadError::UnsupportedApiVersion), 23);
    // Code that would lie where it may not is no symbol file's misreading.
    EXPECT_EQ(error_to_string(CodeModLoadError::CodeCannotBePlaced), "Mod code cannot be placed");
    EXPECT_EQ(static_cast<int32_t>(CodeModLoadError::CodeCannotBePlaced), 24);
    // Every enumerator has a message of its own: none falls through to another's.
    std::set<std::string> messages;
    // Collects the texts of codes 0 to 24 in a set, where equal texts fall together: if two codes
    // shared one, the size would be 24 instead of 25.
    for (int32_t n = 0; n <= 24; ++n) messages.insert(error_to_string(static_cast<CodeModLoadError>(n)));
    EXPECT_EQ(messages.size(), 25u);
    // 25 is the first number past the last code, so its text must be none of those collected.
    EXPECT_EQ(messages.count(error_to_string(static_cast<CodeModLoadError>(25))), 0u);
}

// Every message of the opening and loading codes, by its number.
TEST(ModErrorTexts, EveryOpenAndLoadMessage) {
    // The position in the table is the code's number: entry 0 is "Good" and entry 20 the duplicate
    // enum strings. Inserting or moving a line shifts what is expected of the codes after it.
    const char* const open[] = {"Good",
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
                                "Duplicate enum strings found in mod.json (enum strings are case insensitive)"};
    // The bound is the table's length, written by hand; a larger one would read past the array.
    // The number is printed on failure to show which code differs.
    for (int32_t n = 0; n < 21; ++n) EXPECT_EQ(error_to_string(static_cast<ModOpenError>(n)), open[n]) << n;
    const char* const load[] = {"Good",
                                "Invalid game",
                                "Mod requires a newer version of this project",
                                "Missing dependency",
                                "Wrong dependency version",
                                "Failed to load mod code",
                                "ROM patch mod conflict",
                                "Invalid ROM patch"};
    for (int32_t n = 0; n < 8; ++n) EXPECT_EQ(error_to_string(static_cast<ModLoadError>(n)), load[n]) << n;
    // The fallback includes the number and, unlike the one for opening errors, has no colon before
    // it.
    EXPECT_EQ(error_to_string(static_cast<ModLoadError>(-1)), "Unknown mod loading error -1");
}

// Checks both sides of the upper edge: 20 and 7 are the last codes with a text of their own, 21
// and 8 already give the fallback.
TEST(ModErrorTexts, OpenAndLoadMessagesKeepTheirNumbers) {
    EXPECT_EQ(error_to_string(static_cast<ModOpenError>(20)),
              "Duplicate enum strings found in mod.json (enum strings are case insensitive)");
    EXPECT_EQ(error_to_string(static_cast<ModOpenError>(21)), "Unknown mod opening error: 21");
    EXPECT_EQ(error_to_string(static_cast<ModOpenError>(-1)), "Unknown mod opening error: -1");
    EXPECT_EQ(error_to_string(static_cast<ModLoadError>(7)), "Invalid ROM patch");
    EXPECT_EQ(error_to_string(static_cast<ModLoadError>(8)), "Unknown mod loading error 8");
}
