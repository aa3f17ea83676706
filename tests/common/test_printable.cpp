// Outside text made safe for the log and the terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log.h"
#include "common/printable.h"

namespace {

TEST(Printable, ControlsAndBrokenUtf8AreEscapedAndOtherTextStays) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain text, 1-2_3.json", "plain text, 1-2_3.json"},
        {"", ""},
        {"\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
        {"title\x1b]0;pwned\x07", "title\\x1B]0;pwned\\x07"},
        {"two\nlines\r\tand\x7f", "two\\x0Alines\\x0D\\x09and\\x7F"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"back\\slash", "back\\x5Cslash"},
        {"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8e\xae", "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8e\xae"},  // UTF-8 stays
        {"c1 \xc2\x9b" "31m", "c1 \\xC2\\x9B31m"},                                               // U+009B, a CSI
        {"raw \x9b" "31m", "raw \\x9B31m"},                                                      // a lone C1 byte
        {"cut \xe2\x9c", "cut \\xE2\\x9C"},                                                      // cut short
        {"long \xc0\xaf", "long \\xC0\\xAF"},                                                    // overlong
        {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
        {"\xff\xfe", "\\xFF\\xFE"},
        // The edges of UTF-8's ranges: the first and last code points of each length stay.
        {"\xc2\xa0|\xdf\xbf", "\xc2\xa0|\xdf\xbf"},                  // U+00A0, U+07FF
        {"\xe0\xa0\x80|\xef\xbf\xbd", "\xe0\xa0\x80|\xef\xbf\xbd"},  // U+0800, U+FFFD
        {"\xf0\x90\x80\x80|\xf4\x8f\xbf\xbf", "\xf0\x90\x80\x80|\xf4\x8f\xbf\xbf"},  // U+10000, U+10FFFF
        {"\xc3\x80 \xe1\x80\x80 \xf1\x80\x80\x80", "\xc3\x80 \xe1\x80\x80 \xf1\x80\x80\x80"},  // every lead bit counts
        {"\xc2\x9f", "\\xC2\\x9F"},                          // U+009F, the last C1 control
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},          // past U+10FFFF
        {"\xe0\x9f\xbf", "\\xE0\\x9F\\xBF"},                  // overlong U+07FF
        {"\xf0\x8f\xbf\xbf", "\\xF0\\x8F\\xBF\\xBF"},          // overlong U+FFFF
        {"\xed\x9f\xbf|\xee\x80\x80", "\xed\x9f\xbf|\xee\x80\x80"},  // U+D7FF, U+E000 around the surrogates
        {"\xed\xbf\xbf", "\\xED\\xBF\\xBF"},                  // U+DFFF, the last surrogate
        {"\xe2(ab", "\\xE2(ab"},                                // a lead byte without its continuation
        {"\x1f~ ", "\\x1F~ "},                                  // the last C0 control; the last ASCII character
        // A C1 byte or a continuation byte never leads a sequence.
        {"\x9b\x80\x80\x80", "\\x9B\\x80\\x80\\x80"},
        {"\xc1\xbf", "\\xC1\\xBF"},
        {"\xf5\x80\x80\x80", "\\xF5\\x80\\x80\\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(cvlog::printable(c.in), c.out) << c.out;
}

TEST(Printable, TheAsciiFormEscapesEveryOtherByte) {
    EXPECT_EQ(cvlog::printable_ascii("CORVANTHELLIS USA"), "CORVANTHELLIS USA");
    EXPECT_EQ(cvlog::printable_ascii(" ~\x1f"), " ~\\x1F");
    EXPECT_EQ(cvlog::printable_ascii(std::string("a\0b\x1b\x7f\xff\\\xc3\xa9", 9)), "a\\x00b\\x1B\\x7F\\xFF\\x5C\\xC3\\xA9");
}

}  // namespace

// Every message the log writes, tagged or verbatim, reaches the terminal with
// no raw control byte, whatever its call let through: ESC, BEL, CSI (C0 and C1
// forms) and C1 controls are escaped; line feeds and tabs stay; text a call
// already made printable passes unchanged.
TEST(Printable, EveryMessageOfTheLogIsPrintableOnItsWayOut) {
    struct Case {
        std::string outside, shown;
    };
    const std::vector<Case> cases = {
        {"esc\x1b[2Jx", "esc\\x1B[2Jx"},
        {"bell\x07", "bell\\x07"},
        {"c1 csi \x9b" "31m", "c1 csi \\x9B31m"},
        {"utf8 csi \xc2\x9b" "31m", "utf8 csi \\xC2\\x9B31m"},
        {"nel \xc2\x85 ok \xc3\xa9", "nel \\xC2\\x85 ok \xc3\xa9"},
        {"cr\rdel\x7f", "cr\\x0Ddel\\x7F"},
        {"unit separator \x1f", "unit separator \\x1F"},  // each alone in its message
        {"delete \x7f", "delete \\x7F"},
        {"tilde ~ and space", "tilde ~ and space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cvlog::printable(c.outside));
        testing::internal::CaptureStderr();
        cvlog::log(cvlog::Mods, "name: %s\tend", c.outside.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[cv-mods] name: " + c.shown + "\tend\n");
        testing::internal::CaptureStdout();
        cvlog::verbatim(cvlog::Stream::Out, "\"%s\"\nnext line\n", c.outside.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "\"" + c.shown + "\"\nnext line\n");
        // Made printable where it was formatted: the log changes nothing more.
        const std::string escaped = cvlog::printable(c.outside);
        EXPECT_EQ(cvlog::printable_message(escaped), escaped);
    }
}
