// The messages of the three result codes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "runtime/mods/mod_errors.h"

using namespace vuderu::mods;

TEST(ModErrorTexts, CodeLoadingMessages) {
    EXPECT_EQ(error_to_string(CodeModLoadError::Good), "Good");
    EXPECT_EQ(error_to_string(CodeModLoadError::InternalError), "Code mod loading internal error");
    EXPECT_EQ(error_to_string(CodeModLoadError::ReplacesBasePatchedFunction),
              "Attempted to replace a function that's been patched by the base vuderu");
    EXPECT_EQ(error_to_string(CodeModLoadError::UnsupportedApiVersion), "Mod DLL has an unsupported API version");
    EXPECT_EQ(static_cast<int32_t>(CodeModLoadError::UnsupportedApiVersion), 23);
    // Every enumerator has a message of its own: none falls through to another's.
    std::set<std::string> messages;
    for (int32_t n = 0; n <= 23; ++n) messages.insert(error_to_string(static_cast<CodeModLoadError>(n)));
    EXPECT_EQ(messages.size(), 24u);
    EXPECT_EQ(messages.count(error_to_string(static_cast<CodeModLoadError>(24))), 0u);
}

TEST(ModErrorTexts, OpenAndLoadMessagesKeepTheirNumbers) {
    EXPECT_EQ(error_to_string(static_cast<ModOpenError>(20)),
              "Duplicate enum strings found in mod.json (enum strings are case insensitive)");
    EXPECT_EQ(error_to_string(static_cast<ModOpenError>(21)), "Unknown mod opening error: 21");
    EXPECT_EQ(error_to_string(static_cast<ModOpenError>(-1)), "Unknown mod opening error: -1");
    EXPECT_EQ(error_to_string(static_cast<ModLoadError>(7)), "Invalid ROM patch");
    EXPECT_EQ(error_to_string(static_cast<ModLoadError>(8)), "Unknown mod loading error 8");
}
