// The document engine reads its text (a mod's name, a path, a typed value) as
// UTF-8: each length of sequence gives its character, and every malformed kind
// gives U+FFFD, one for each longest piece that begins a well-formed sequence
// and one for each byte that can begin none; the byte that breaks a sequence
// is read again as the start of what follows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/engine/font.h"

namespace {

// Collects the characters of a whole text. DecodeUtf8 moves the index itself, so the loop ends
// when the index reaches the size of the text.
std::vector<char32_t> decode_all(std::string_view text) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t before = i;
        out.push_back(docengine::DecodeUtf8(text, i));
        // A decoder that stands still would loop here for ever, and one that passes the end has
        // claimed bytes that are not in the text. Either one fails the test and stops the loop
        // with what was decoded so far.
        if (i <= before || i > text.size()) {
            ADD_FAILURE() << "the decoder moved from byte " << before << " to " << i;
            break;
        }
    }
    return out;
}

std::string shown(const std::vector<char32_t>& points) {
    std::string s;
    for (const char32_t c : points) {
        // The longest valid point, " U+10FFFF", takes ten bytes with its terminator.
        char hex[16];
        std::snprintf(hex, sizeof hex, " U+%04X", static_cast<unsigned>(c));
        s += hex;
    }
    return s;
}

constexpr char32_t R = 0xFFFD;

TEST(Utf8Decoding, EveryLengthGivesItsCharacter) {
    struct Case {
        const char* what;
        // Built from a C string, so a zero byte in a case would end its text early.
        std::string bytes;
        std::vector<char32_t> points;
    };
    // The cases sit on both sides of each change of length: 7F and 80, 7FF and 800, FFFF and
    // 10000.
    const Case cases[] = {
        {"one byte", "A~", {0x41, 0x7E}},
        {"the last one-byte character", "\x7F", {0x7F}},
        {"\"é\" in a mod's name", "Caf\xC3\xA9", {0x43, 0x61, 0x66, 0xE9}},
        {"two bytes, the smallest", "\xC2\x80", {0x80}},
        {"two bytes, the largest", "\xDF\xBF", {0x7FF}},
        {"three bytes: the euro sign", "\xE2\x82\xAC", {0x20AC}},
        {"three bytes, the smallest", "\xE0\xA0\x80", {0x800}},
        {"three bytes, just below the surrogates", "\xED\x9F\xBF", {0xD7FF}},
        {"three bytes, just above the surrogates", "\xEE\x80\x80", {0xE000}},
        {"three bytes, the largest", "\xEF\xBF\xBF", {0xFFFF}},
        {"four bytes: a face", "\xF0\x9F\x98\x80", {0x1F600}},
        {"four bytes, the smallest", "\xF0\x90\x80\x80", {0x10000}},
        {"four bytes, lead F1", "\xF1\x80\x80\x80", {0x40000}},
        {"four bytes, lead F3", "\xF3\xBF\xBF\xBF", {0xFFFFF}},
        {"four bytes, the largest", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"each length in a row", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", {0x61, 0xE9, 0x20AC, 0x1F600, 0x7A}},
    };
    for (const Case& c : cases) {
        const std::vector<char32_t> got = decode_all(c.bytes);
        EXPECT_EQ(got, c.points) << c.what << ":" << shown(got);
    }
}

TEST(Utf8Decoding, EachMalformedKindGivesTheReplacementCharacter) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<char32_t> points;
    };
    // The number of replacements matters as much as their presence. E2 82 begins a well-formed
    // sequence, so when "z" breaks it the two bytes give one replacement and "z" is read again. E0
    // must be followed by A0 to BF, so in E0 80 80 the lead stands alone and each 80 is then a
    // stray byte: three replacements. ED stops at 9F and F4 at 8F in the same way, which shuts out
    // surrogates and values past 10FFFF. The letter after an escape is "z" because a hex digit
    // there would be taken into the escape.
    const Case cases[] = {
        {"a stray continuation byte", "a\x80z", {0x61, R, 0x7A}},
        {"the last continuation byte alone", "\xBF", {R}},
        {"two stray continuation bytes", "\x80\xBF", {R, R}},
        {"a two-byte lead at the end", "a\xC3", {0x61, R}},
        {"a two-byte lead before a letter", "\xC3z", {R, 0x7A}},
        {"a two-byte lead before another lead", "\xC3\xC3\xA9", {R, 0xE9}},
        {"three bytes cut after two, at the end", "\xE2\x82", {R}},
        {"three bytes cut after two, before a letter", "\xE2\x82z", {R, 0x7A}},
        {"three bytes cut after one", "\xE2z", {R, 0x7A}},
        {"four bytes cut after three", "\xF0\x9F\x98z", {R, 0x7A}},
        {"four bytes cut after two, at the end", "\xF0\x9F", {R}},
        {"an overlong two-byte form (C0)", "\xC0\x80", {R, R}},
        {"an overlong two-byte form (C1)", "\xC1\xBF", {R, R}},
        {"an overlong three-byte form", "\xE0\x80\x80", {R, R, R}},
        {"an overlong three-byte form, its largest", "\xE0\x9F\xBF", {R, R, R}},
        {"an overlong four-byte form", "\xF0\x80\x80\x80", {R, R, R, R}},
        {"an overlong four-byte form, its largest", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
        {"a high surrogate", "\xED\xA0\x80", {R, R, R}},
        {"a low surrogate", "\xED\xBF\xBF", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"lead F5", "\xF5\x80\x80\x80", {R, R, R, R}},
        {"lead F7", "\xF7\xBF\xBF\xBF", {R, R, R, R}},
        {"lead F8", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
        {"lead FE and FF", "\xFE\xFFz", {R, R, 0x7A}},
        {"a well-formed prefix of a smallest form, cut", "\xE0\xA0z", {R, 0x7A}},
        {"a well-formed prefix of the largest form, cut", "\xF4\x8F\xBFz", {R, 0x7A}},
    };
    for (const Case& c : cases) {
        // A wrong count of replacements shows up as vectors of different length.
        const std::vector<char32_t> got = decode_all(c.bytes);
        EXPECT_EQ(got, c.points) << c.what << ":" << shown(got);
    }
}

}  // namespace
