// A message box's text broken into lines that fit its width: a text of ten
// units per character, so that a width reads as a number of characters.
#include "frontend/box_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ten units for each UTF-8 character.
int width_of(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 10 : 0;
    return n;
}

TEST(BoxLines, EveryLineFitsAndNothingButABreaksBlankIsLost) {
    struct Case {
        const char* what;
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"short enough", "one two", 100, {"one two"}},
        {"broken at blanks", "one two three four", 90, {"one two", "three", "four"}},
        {"exactly as wide", "abcde fghij", 50, {"abcde", "fghij"}},
        {"exactly as wide with a blank", "ab cd ef", 50, {"ab cd", "ef"}},
        {"the text's own lines and an empty one", "a b\n\nc", 100, {"a b", "", "c"}},
        {"a word wider than the box", "see /a/very/long/path now", 60, {"see /a", "/very/", "long/p", "ath", "now"}},
        {"a wide word first", "abcdefgh ij", 40, {"abcd", "efgh", "ij"}},
        {"never inside a character", "\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x82\xAC", 20,
         {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xE2\x82\xAC"}},
        {"never inside a four-byte character", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 20,
         {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}},
        {"an indented line keeps its indent", "  - size is wrong", 100, {"  - size", "is wrong"}},
        {"a width of less than one character", "ab", 5, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = vuderuui::box_lines(c.text, c.width, width_of);
        EXPECT_EQ(lines, c.lines);
        for (const std::string& line : lines) EXPECT_LE(width_of(line), std::max(c.width, 10)) << line;
    }
}

}  // namespace
