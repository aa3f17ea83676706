// A message box's text broken into lines that fit its width: a text of ten
// units per character, so that a width reads as a number of characters.
#include "frontend/box_lines.h"

#include <gtest/gtest.h>

#include <cstddef>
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
        // A break falls on the blanks before a word wider than the line: they
        // are not left at the end of the line before it.
        {"blanks before a word wider than the line", "abc     xxxxxxxxxx", 50, {"abc", "xxxxx", "xxxxx"}},
        {"blanks that fit before a word wider than the line", "ab  xxxxxx", 50, {"ab  x", "xxxxx"}},
        {"an indent too wide for its word", "      ab", 50, {"ab"}},
        {"blanks at the end that do not fit", "abc   ", 30, {"abc"}},
        {"blanks at the end that fit", "abc  ", 50, {"abc  "}},
        {"a line of blanks wider than the box", "      \nab", 30, {"", "ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = vuderuui::box_lines(c.text, c.width, width_of).lines;
        EXPECT_EQ(lines, c.lines);
        for (const std::string& line : lines) EXPECT_LE(width_of(line), std::max(c.width, 10)) << line;
    }
}

// Wrapping stops at the most lines wanted, and says whether the text went on;
// where the text is cut, its last lines say where the rest is.
TEST(BoxLines, AtMostTheLinesWantedAndWhereTheTextIsCutTheNoteLast) {
    struct Case {
        const char* what;
        std::string text;
        int width;
        std::size_t most;
        std::vector<std::string> lines;  // box_lines_within, the note "rest: see the log"
        bool cut;                        // box_lines with `most`
    };
    const std::string word(20000, 'x');
    std::string many;
    for (int i = 0; i < 60000; ++i) many += "x\n";
    const Case cases[] = {
        {"fewer lines than the most", "a\nb", 100, 3, {"a", "b"}, false},
        {"exactly the most", "a\nb\nc", 100, 3, {"a", "b", "c"}, false},
        {"one line more", "a\nb\nc\nd", 100, 3, {"a", "rest: see", "the log"}, true},
        {"a wrapped line more", "a\nb\nc\nd\ne\nfff ggg", 50, 6, {"a", "b", "rest:", "see", "the", "log"}, true},
        {"sixty thousand lines", many, 100, 4, {"x", "x", "rest: see", "the log"}, true},
        {"a word of twenty thousand characters", word, 100, 3,
         {"xxxxxxxxxx", "rest: see", "the log"}, true},
        {"a note longer than the room", "a\nb\nc\nd", 30, 2, {"res", "t:"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const vuderuui::BoxLines at_most = vuderuui::box_lines(c.text, c.width, width_of, c.most);
        EXPECT_EQ(at_most.cut, c.cut);
        EXPECT_LE(at_most.lines.size(), c.most);
        const std::vector<std::string> within =
            vuderuui::box_lines_within(c.text, c.width, width_of, c.most, "rest: see the log");
        EXPECT_EQ(within, c.lines);
        for (const std::string& line : within) EXPECT_LE(width_of(line), c.width) << line;
    }
}

// The work of wrapping a text into the lines a box shows does not grow with
// what is not shown: a word or a run of lines ten times as long is measured
// no more, and a single long word is measured only a little past what fits.
TEST(BoxLines, TheWorkStaysTheSameForATextTenTimesAsLong) {
    struct Work {
        int calls = 0;
        std::size_t bytes = 0;
    };
    const auto work_for = [](const std::string& text) {
        Work work;
        const vuderuui::TextWidth counted = [&work](const std::string& s) {
            ++work.calls;
            work.bytes += s.size();
            return width_of(s);
        };
        const std::vector<std::string> lines = vuderuui::box_lines_within(text, 600, counted, 40, "the rest");
        EXPECT_EQ(lines.size(), 40u);
        return work;
    };
    std::string lines_short, lines_long;
    for (int i = 0; i < 6000; ++i) lines_short += "a line of the text\n";
    for (int i = 0; i < 60000; ++i) lines_long += "a line of the text\n";
    const struct {
        const char* what;
        std::string shorter, longer;
    } cases[] = {
        {"one word", std::string(13000, 'x'), std::string(130000, 'x')},
        {"many lines", lines_short, lines_long},
        {"many words", [] {
             std::string t;
             for (int i = 0; i < 2000; ++i) t += "word ";
             return t;
         }(),
         [] {
             std::string t;
             for (int i = 0; i < 20000; ++i) t += "word ";
             return t;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Work shorter = work_for(c.shorter), longer = work_for(c.longer);
        EXPECT_EQ(longer.calls, shorter.calls);
        EXPECT_EQ(longer.bytes, shorter.bytes);
        // 40 lines of 60 characters are shown: a few measures of each line.
        EXPECT_LT(longer.bytes, 40u * 60 * 20) << longer.calls << " measures";
    }
}

// Measured as a font measures it: a character cut short (a lead byte without
// all the bytes it announces) is drawn as a replacement mark, wider than a
// character. A long word is broken between its characters, so no line holds
// such a mark.
int font_width_of(const std::string& s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::size_t have = 1;
        while (have < length && i + have < s.size() && (static_cast<unsigned char>(s[i + have]) & 0xC0) == 0x80) ++have;
        n += have == length ? 10 : 30;
        i += have;
    }
    return n;
}

TEST(BoxLines, ALongWordIsBrokenBetweenItsCharactersAsAFontMeasuresThem) {
    const struct {
        const char* what;
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"two-byte characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 20,
         {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"three-byte characters after a letter", "a\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 20,
         {"a\xE2\x82\xAC", "\xE2\x82\xAC\xE2\x82\xAC"}},
        {"four-byte characters", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 10,
         {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vuderuui::box_lines(c.text, c.width, font_width_of).lines, c.lines);
    }
}

}  // namespace
