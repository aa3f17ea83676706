// The limit on what a prompt (the menus' own dialog) shows of a text: up to
// kPromptMostCharacters characters as it stands; a longer text cut there, at a
// line's end when one ends in the second half of what is kept, never inside a
// character, its last line saying where all of it is.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "frontend/box_text.h"

namespace {

constexpr std::size_t kMost = vuderuui::kPromptMostCharacters;

std::string repeated(std::size_t count, const std::string& piece) {
    std::string s;
    for (std::size_t i = 0; i < count; ++i) s += piece;
    return s;
}

const std::string kCjk = "\xE6\xBC\xA2";  // one character of three bytes

TEST(PromptText, ATextWithinTheLimitIsShownAsItStands) {
    ASSERT_GE(kMost, 16000u) << "fifty lines of a long file name each are shown whole";
    const std::string cases[] = {
        "",
        "No mods found in empty.zip.",
        std::string(kMost, 'a'),
        repeated(kMost, kCjk),
        repeated(kMost / 2, "\xC3\xA9\n"),
        repeated(50, "No mods found in " + std::string(200, 'b') + ".zip.\n"),
    };
    for (const std::string& text : cases) EXPECT_EQ(vuderuui::cut_prompt_text(text), text) << text.size() << " bytes";
}

TEST(PromptText, ALongerTextIsCutAndItsLastLineSaysWhereAllOfItIs) {
    const std::string note = "\n" + vuderuui::where_the_whole_text_is();
    ASSERT_EQ(vuderuui::where_the_whole_text_is().rfind("The rest is not shown here: all of it is in ", 0), 0u);
    const std::string line = std::string(99, 'l') + "\n";  // 100 characters
    const std::string name = "twins.nrm is not installed: " + std::string(20000, 'n');
    const struct {
        const char* what;
        std::string text, shown;
    } cases[] = {
        {"one character too many", std::string(kMost + 1, 'a'), std::string(kMost, 'a') + note},
        {"a word of 20,000 letters after a short start", name, name.substr(0, kMost) + note},
        {"CJK characters: none of them split", repeated(kMost + 500, kCjk), repeated(kMost, kCjk) + note},
        // 163 whole lines are 16,300 characters; the 164th would pass the limit.
        {"lines of 100 characters: whole lines kept", repeated(200, line), repeated(163, line).substr(0, 16299) + note},
        {"a line's end in the first half only", "first\n" + std::string(30000, 'x'),
         "first\n" + std::string(kMost - 6, 'x') + note},
        {"a line's end just before the half", std::string(kMost / 2 - 1, 'a') + "\n" + std::string(kMost, 'b'),
         std::string(kMost / 2 - 1, 'a') + "\n" + std::string(kMost / 2, 'b') + note},
        {"a line's end at the half", std::string(kMost / 2, 'a') + "\n" + std::string(kMost, 'b'),
         std::string(kMost / 2, 'a') + note},
        {"a megabyte", std::string(1 << 20, 'm'), std::string(kMost, 'm') + note},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shown = vuderuui::cut_prompt_text(c.text);
        EXPECT_EQ(shown.size(), c.shown.size());
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
