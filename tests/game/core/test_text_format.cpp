// The text formatter: %-codes, measuring and placing glyphs, the line cut at 256
// pixels, centring, and the number routines.
#include "tests/game/core/text_fixture.h"

namespace {
using gametest::TextTest;
namespace vram = game::vram;
namespace text = game::text;
using Bytes = std::vector<uint8_t>;

class TextFormat : public TextTest {
protected:
    // The codes placed, in order, through glyph_render's glyph numbers of font 5
    // (code - 0xA3C0), recorded by a fake.
    std::string number(uint32_t routine, int32_t value, uint32_t width) {
        const uint32_t buffer = 0x80280000;
        mem().fill(buffer, 16, 0x7E);
        run(routine, static_cast<uint32_t>(value), width, buffer);
        std::string out;
        for (uint32_t a = buffer; mem().u8(a) != 0; ++a) out += static_cast<char>(mem().u8(a));
        EXPECT_EQ(mem().u8(buffer + out.size()), 0);
        return out;
    }
};

TEST_F(TextFormat, DigitsAndNumbers) {
    for (uint32_t d = 0; d < 16; ++d) EXPECT_EQ(run(vram::digit_char, 0x100 + d), static_cast<uint32_t>("0123456789ABCDEF"[d]));
    const struct {
        bool hex;
        int32_t value;
        uint32_t width;
        const char* text;
    } cases[] = {
        {false, 42, 3, " 42"},          {false, -7, 3, "-  7"},         {false, 1000, 3, "1000"},
        {false, 0, 0, "0"},             {false, 0, 4, "   0"},          {false, 1000000007, 0, "1000000007"},
        {false, 5, 9, "        5"},     {false, 5, 12, "        5"},    // at most 8 spaces
        {false, INT32_MAX, 5, "2147483647"},
        {true, 255, 0, "FF"},           {true, 1000, 5, "  3E8"},       {true, -7, 0, "-7"},
        {true, 0x7FFFFFFF, 0, "7FFFFFFF"}, {true, 1, 8, "       1"},   {true, 1, 12, "       1"},  // at most 7
    };
    for (const auto& c : cases)
        EXPECT_EQ(number(c.hex ? vram::format_hex : vram::format_decimal, c.value, c.width), c.text)
            << c.value << " " << c.width;
}

TEST_F(TextFormat, WidthsNarrowSomeCodesOfSomeFonts) {
    const struct {
        uint32_t font, code, width;
    } cases[] = {
        {0, 0xA3C1, 10}, {0, 0xA1B8, 6},  {1, 0xA1B8, 6},  {2, 0xA1B8, 2},  {2, 0xA1A4, 4},  {2, 0xA3EC, 4},
        {2, 0xA3C1, 8},  {3, 0xA1B8, 16}, {4, 0xA1A1, 6},  {4, 0xA3F4, 6},  {4, 0xA1A5, 4},  {4, 0xA1B8, 4},
        {4, 0xA1A4, 6},  {5, 0xA1A4, 8},  {0, 0xA1A4, 10},
    };
    for (const auto& c : cases) EXPECT_EQ(run(vram::glyph_width, c.font, c.code), c.width) << c.font << std::hex << c.code;
    mem().u8(kFontWidths, 2);
    EXPECT_EQ(run(vram::glyph_width, 0, 0xA1B8), 0xFEu);  // an 8-bit subtraction
}

TEST_F(TextFormat, TwoLettersMakeTwoRecordsAndAnEndMark) {
    mem().fill(slot(0) + text::slot::glyphs, 33 * 8, 0x11);
    EXPECT_EQ(print(0, 5, 7, "AB"), 0u);
    EXPECT_EQ(record(0, 0), (Bytes{0, 0, 255, 0, 10, 0, 0, 0}));
    EXPECT_EQ(record(0, 1), (Bytes{0, 0, 255, 0, 10, 0, 0, 0}));
    EXPECT_EQ(mem().u8(slot(0) + text::slot::glyphs + 16), 0xFF);
    EXPECT_EQ(mem().bytes(slot(0), 6), (Bytes{1, 1, 0, 5, 0, 7}));
    // Each glyph was rendered at its x from its font record.
    ASSERT_EQ(rom_reads().count(), 2u);
    EXPECT_EQ(rom_reads().calls()[0].a[0], font_rom(0) + ((0xA3C1 - 0xA3B0 + 80 + 1) >> 1) * 65);
}

TEST_F(TextFormat, CentringOnTheScreenAndOnAPoint) {
    print(1, 2000, 30, "AB");  // 20 pixels
    EXPECT_EQ(mem().u16(slot(1) + 2), 150);
    print(1, 1160, 30, "AB");
    EXPECT_EQ(mem().u16(slot(1) + 2), 150);
    print(1, 840, 30, "AB");
    EXPECT_EQ(mem().u16(slot(1) + 2), 840);
    print(1, 2000, 30, "%m%s", {3, str("ABC")});  // 48 pixels: (320 - 48) / 2
    EXPECT_EQ(mem().u16(slot(1) + 2), 136);
}

TEST_F(TextFormat, NumberCodesUseTheirWidth) {
    // Three spaces and 42, a bar, 007, a bar, FF: twelve characters.
    print(2, 0, 0, "%05d|%03o|%x", {42, 7, 255});
    const uint16_t expected[] = {0xA1A1, 0xA1A1, 0xA1A1, 0xA3B4, 0xA3B2, ascii_code('|'), 0xA3B0, 0xA3B0,
                                 0xA3B7, ascii_code('|'), 0xA3C6, 0xA3C6};
    ASSERT_EQ(glyph_count(2), 12u);
    // Font 0 glyph numbers through the fixture's rows tell the codes apart.
    std::vector<uint32_t> glyphs;
    for (const auto& c : rom_reads().calls()) glyphs.push_back((c.a[0] - font_rom(0)) / 65);
    ASSERT_EQ(glyphs.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        const uint32_t g = run(vram::glyph_index, 0, expected[i]);
        EXPECT_EQ(glyphs[i], g >> 1) << i;
    }
    // The o code fills a negative number with zeros after its sign.
    print(3, 0, 0, "%03o", {static_cast<uint32_t>(-7)});
    EXPECT_EQ(glyph_count(3), 4u);
}

// The ASCII code table is copied whole to the stack: its first entries give
// their codes whatever the stack held before.
TEST_F(TextFormat, TheCodeTableCopyStartsAtItsFirstEntry) {
    mem().fill(kStackTop - 0x1000, 0x1000 - 0x40, 0xEE);
    print(2, 0, 0, " !\"");
    const uint32_t codes[] = {0xA1A1, 0xA1A2, 0xA1A3};
    ASSERT_EQ(rom_reads().count(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ((rom_reads().calls()[i].a[0] - font_rom(0)) / 65, run(vram::glyph_index, 0, codes[i]) >> 1) << i;
}

TEST_F(TextFormat, AttributeCodesReachTheRecords) {
    const uint32_t sum = print(4, 0, 0, "%a%p%w%f%h%c%qA%mB", {0x11, 0x22, 3, 0x44, 0x55, 0x1234, 0x77, 4});
    EXPECT_EQ(record(4, 0), (Bytes{0, 0, 0x11, 0x22, 10, 3, 0x44, 0x55}));
    EXPECT_EQ(record(4, 1), (Bytes{4, 0, 0x11, 0x22, 8, 3, 0x44, 0x55}));
    EXPECT_EQ(mem().u16(slot(4) + 6), 0x1234);
    EXPECT_EQ(mem().u8(slot(4) + 8), 0x77);
    EXPECT_EQ(sum, 6u);
    // Every call starts from the reset attributes.
    print(4, 0, 0, "A");
    EXPECT_EQ(record(4, 0), (Bytes{0, 0, 255, 0, 10, 0, 0, 0}));
    EXPECT_EQ(mem().u16(slot(4) + 6), 0);
    EXPECT_EQ(mem().u8(slot(4) + 8), 0);
}

TEST_F(TextFormat, UnknownCodesAndCutStrings) {
    print(5, 0, 0, "%%A%zB");
    EXPECT_EQ(glyph_count(5), 2u);
    const struct {
        std::string format;
        uint32_t glyphs;
    } cases[] = {
        {"AB%", 2}, {"AB%0", 2}, {"AB%05", 2}, {"AB\xA4", 2}, {"\xA4\xA2", 1}, {"%0zAB", 1}, {"%s", 0},
    };
    for (const auto& c : cases) {
        mem().fill(slot(5) + text::slot::glyphs, 8, 0xFF);
        // A byte after the terminator that would place a glyph if it were read.
        const uint32_t at = str(c.format + std::string("\0AAAA", 5));
        run_args(vram::text_print, {5, 0, 0, at, str("")});
        EXPECT_EQ(glyph_count(5), c.glyphs) << c.format;
    }
    // A two-byte code in the format is one character.
    print(6, 0, 0, "\xA4\xA2");
    EXPECT_EQ(glyph_count(6), 1u);
    EXPECT_EQ(record(6, 0)[4], 10);
}

TEST_F(TextFormat, ALineIsCutAtTwoHundredFiftySixPixels) {
    // Forty 'A' of width 10 from x 0: 25 glyphs (x 0..240) and a blank record at
    // x 250, where the 26th no longer fits; the line measures 250.
    mem().fill(slot(7) + text::slot::glyphs, 33 * 8, 0x11);
    print(7, 2000, 0, std::string(40, 'A'));
    EXPECT_EQ(glyph_count(7), 25u);
    EXPECT_EQ(record(7, 25), (Bytes{0xFF, 0, 0xFF, 0, 0, 0, 0, 0}));
    EXPECT_EQ(record(7, 26)[0], 0x11);  // nothing written after the cut
    EXPECT_EQ(rom_reads().count(), 25u);
    EXPECT_EQ(mem().u16(slot(7) + 2), 35);  // (320 - 250) / 2
    // Narrow glyphs: at most 32 characters and the end mark.
    mem().u8(kFontWidths + 5, 4);
    print(7, 0, 0, "%m" + std::string(40, 'A'), {5});
    EXPECT_EQ(glyph_count(7), 32u);
    EXPECT_EQ(record(7, 32)[0], 0xFF);
    // A line that reaches exactly 256: x is still at most 256, so the walk goes
    // on; the next character no longer fits and leaves the blank record, and the
    // line measures 256 once that character's width is taken off.
    mem().fill(slot(7) + text::slot::glyphs, 33 * 8, 0x11);
    mem().u8(kFontWidths + 5, 16);
    print(7, 2000, 0, "%m" + std::string(17, 'A'), {5});
    EXPECT_EQ(glyph_count(7), 16u);
    EXPECT_EQ(record(7, 16), (Bytes{0xFF, 0, 0xFF, 0, 0, 0, 0, 0}));
    EXPECT_EQ(record(7, 17)[0], 0x11);
    EXPECT_EQ(mem().u16(slot(7) + 2), 32);  // (320 - 256) / 2
}

TEST_F(TextFormat, EmptyFormatHidesTheSlotAndWritesNoRecord) {
    print(8, 10, 10, "AB");
    EXPECT_EQ(print(8, 20, 30, ""), 0u);
    EXPECT_EQ(mem().bytes(slot(8), 6), (Bytes{1, 0, 0, 20, 0, 30}));
    EXPECT_EQ(glyph_count(8), 2u);
    // Slots 28 and on: nothing written, 0.
    mem().u8(text::kAttributes + 2, 0x33);
    EXPECT_EQ(print(28, 0, 0, "%wA", {5}), 0u);
    EXPECT_EQ(mem().u8(text::kAttributes + 2), 0x33);
    EXPECT_EQ(print(0x105, 0, 0, "%wA", {5}), 5u);  // the low byte is the slot
    EXPECT_EQ(glyph_count(5), 1u);
}

}  // namespace
