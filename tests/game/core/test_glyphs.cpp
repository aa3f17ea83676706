// Glyph lookup by font and code, the font record read, and glyph rendering into
// the shared 4-bit images.
#include "tests/game/core/text_fixture.h"

namespace {
using gametest::TextTest;
namespace vram = game::vram;
namespace text = game::text;

class Glyphs : public TextTest {
protected:
    uint32_t index(uint32_t font, uint32_t code) { return run(vram::glyph_index, font, code); }
};

TEST_F(Glyphs, CodesMapByFont) {
    // Kana rows of the fixture: row n's table byte i is 40 (n - 1) + i + 1.
    const struct {
        uint32_t font, code, glyph;
    } cases[] = {
        {0, 0xA1A1, 1},   {0, 0xA1A3, 3},   {0, 0xA2A8, 48},  {0, 0xA2A9, 0},  // row 2 has 8 entries
        {0, 0xA3B0, 81},  {0, 0xA3A1, 0},                                   // row 3 starts at 0xB0
        {0, 0xA4A1, 121}, {0, 0xA5F4, 161 + 83}, {0, 0xA5F5, 0}, {0, 0xA6A1, 0}, {0, 0xB0A1, 0},
        // The narrow space draws as the full-width space in fonts 0..2, not in 4.
        {0, 0xA1B8, 1},   {1, 0xA1B8, 1},   {2, 0xA1B8, 1},   {4, 0xA1B8, 24},
        {1, 0xBCF3, 253}, {1, 0xB5D3, 318}, {1, 0xE7A7, 302}, {1, 0xB0A1, 0}, {1, 0xA4A2, 122},
        {2, 0xB5D3, 0},   {2, 0xA4A2, 0},   {2, 0xA3C1, 98},
        {4, 0xA1FC, 86},  {4, 0xA2A7, 85},  {4, 0xA2A8, 48}, {4, 0xA4A1, 0},
        {5, 0xA1A1, 0},   {5, 0xA3C1, 1},   {5, 0xA3B0, 0xFFF0},
        {6, 0xA1A1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(index(c.font, c.code), c.glyph) << c.font << " " << std::hex << c.code;
}

TEST_F(Glyphs, KanjiFontCountsStoredCellsBeforeTheCode) {
    // Mask table: entry j is bit 15 - j; prefix: the j bits above it; nibble counts.
    for (uint32_t j = 0; j < 16; ++j) {
        mem().u16(0x800447B0 + 2 * j, static_cast<uint16_t>(0x8000 >> j));
        mem().u16(0x800447D0 + 2 * j, static_cast<uint16_t>(~(0xFFFF >> j)));
        mem().u8(0x800447A0 + j, static_cast<uint8_t>(__builtin_popcount(j)));
    }
    // Row 0xB1 (r = 17): base 40, cells 1, 3 (word 0) and 20, 21 (word 1) stored.
    const uint32_t row = 0x80290100;
    mem().u32(0x80044360 + 4 * 17, row).u16(row, 40);
    mem().u16(row + 2, (0x8000 >> 1) | (0x8000 >> 3)).u16(row + 4, (0x8000 >> 4) | (0x8000 >> 5));
    const struct {
        uint32_t code, glyph;
    } cases[] = {{0xB1A1, 39}, {0xB1A3, 40}, {0xB1B4, 41}, {0xB1B5, 42}, {0xB1A2, 0}, {0xB2A1, 0},
                 // Six codes are drawn from the font's own symbol row 0xA6.
                 {0xD1DB, 0}};
    for (const auto& c : cases) EXPECT_EQ(index(3, c.code), c.glyph) << std::hex << c.code;
    mem().u32(0x80044360 + 4 * 6, row);  // row 0xA6 now the same record
    EXPECT_EQ(index(3, 0xD9C7), 40u);    // 0xA6A3
    EXPECT_EQ(index(3, 0xD1DB), 0u);     // 0xA6A2: cell 2 is not stored
    EXPECT_EQ(index(3, 0xD4A2), 0u);     // 0xA6A0
    EXPECT_EQ(index(3, 0xE6AB), 0u);     // 0xA6A4
    // High bytes from 0xD0 on (r of 48 and more) read row 0's record.
    mem().u32(0x80044360, row);
    EXPECT_EQ(index(3, 0xD0A1), 39u);
    EXPECT_EQ(index(3, 0xFEA3), 40u);
}

TEST_F(Glyphs, FontRecordIsReadWhileTheCartridgeIsBusy) {
    uint8_t busy_seen = 0;
    const uint32_t kBusy = 0x8008DC18;
    std::vector<uint8_t> bytes(39);
    for (uint32_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(0xA0 + i);
    font_record(2, 3, bytes);
    run(vram::font_glyph_read, 2, 7);  // glyphs 6 and 7 share record 3
    ASSERT_EQ(rom_reads().count(), 1u);
    const auto& c = rom_reads().calls()[0];
    EXPECT_EQ(c.a[0], font_rom(2) + 3 * 39);
    EXPECT_EQ(c.a[1], 0x801077E0u);
    EXPECT_EQ(c.a[2], 39u);
    EXPECT_EQ(mem().bytes(0x801077E0, 39), bytes);
    EXPECT_EQ(mem().u8(kBusy), 0);
    fake(0x80001FE8).does([&](uint8_t* r, vuderu_context*) { busy_seen = vuderu::load_u8(r, kBusy); });
    run(vram::font_glyph_read, 0, 0);
    EXPECT_EQ(busy_seen, 1);
    EXPECT_EQ(mem().u8(kBusy), 0);
}

TEST_F(Glyphs, RenderReplacesOnlyTheSlotsBitsOfTheBytesItCovers) {
    font_record(2, 0, std::vector<uint8_t>(39, 0xFF));
    const uint32_t image0 = text::kImages;
    for (uint32_t slot : {0u, 1u}) {
        mem().fill(image0, text::kImageSize, 0);
        run(vram::glyph_render, slot, 10, 2, 0);
        for (uint32_t r = 0; r < 14; ++r)
            for (uint32_t b = 0; b < 128; ++b) {
                const uint8_t expected = r < 13 && b >= 5 && b <= 7 ? (slot == 0 ? 0xCC : 0x33) : 0;
                ASSERT_EQ(mem().u8(image0 + 128 * r + b), expected) << slot << " " << r << " " << b;
            }
    }
    // x 7 starts on the even pixel before it, like x 6; slot 4's image is image 2.
    mem().fill(image0 + 2 * text::kImageSize, text::kImageSize, 0);
    run(vram::glyph_render, 4, 7, 2, 1);
    EXPECT_EQ(mem().bytes(image0 + 2 * text::kImageSize + 2, 5), (std::vector<uint8_t>{0, 0xCC, 0xCC, 0xCC, 0}));
}

TEST_F(Glyphs, RenderMergesByGlyphAndSlotParity) {
    const struct {
        uint32_t slot, glyph;
        uint8_t source, before, after;
    } cases[] = {
        {0, 0, 0xF0, 0x5A, 0xC0 | 0x12},        // even, even: (d & 0x33) | (s & 0xCC)
        {0, 1, 0x0F, 0x5A, 0x0C | 0x12},        // even slot, odd glyph: (s & 0x33) << 2
        {1, 0, 0xF0, 0x5A, 0x30 | 0x48},        // odd slot, even glyph: (s & 0xCC) >> 2
        {1, 1, 0x0F, 0xA5, 0x03 | 0x84},        // odd, odd: (d & 0xCC) | (s & 0x33)
    };
    for (const auto& c : cases) {
        font_record(4, 0, std::vector<uint8_t>(52, c.source));
        mem().fill(text::kImages, text::kImageSize, c.before);
        run(vram::glyph_render, c.slot, 0, 4, c.glyph);
        EXPECT_EQ(mem().u8(text::kImages + 128 * 12 + 3), c.after) << c.slot << c.glyph;
        EXPECT_EQ(mem().u8(text::kImages + 128 * 12 + 4), c.before) << c.slot << c.glyph;
    }
}

TEST_F(Glyphs, RenderReadsTheRowsInOrder) {
    // Source bytes run on across rows: row r byte i is the (r * n + i)-th byte.
    std::vector<uint8_t> bytes(39);
    for (uint32_t i = 0; i < 39; ++i) bytes[i] = static_cast<uint8_t>(i * 4);  // bits 0xCC hold i
    font_record(2, 0, bytes);
    mem().fill(text::kImages, text::kImageSize, 0);
    run(vram::glyph_render, 0, 0, 2, 0);
    for (uint32_t r = 0; r < 13; ++r)
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(mem().u8(text::kImages + 128 * r + i), (r * 3 + i) * 4 & 0xCC) << r << " " << i;
}

// Font 1's kanji beside its kana: the 66 codes in order are glyphs 253..318.
TEST_F(Glyphs, FontOneKanjiListInOrder) {
    const uint16_t codes[66] = {
        0xBCF3, 0xC5EA, 0xB0EC, 0xCBDC, 0xC7D8, 0xC9E9, 0xC8BF, 0xBFC8, 0xB5D5, 0xB8AA, 0xBAD5, 0xB9FC, 0xBFE2, 0xC4BE,
        0xC4B7, 0xC9A8, 0xC0B5, 0xCCCC, 0xB8C7, 0xBDBD, 0xBBFA, 0xCFC6, 0xBDB3, 0xCDE1, 0xBCE8, 0xC0DA, 0xCAD6, 0xC3E6,
        0xB2BC, 0xC3CA, 0xBAB8, 0xB1A6, 0xB2A3, 0xCEA2, 0xCFD3, 0xCDEE, 0xBEE5, 0xBCC2, 0xB3E4, 0xC1C8, 0xB4AC, 0xC0DE,
        0xB8E5, 0xB2F3, 0xCAA7, 0xC7BE, 0xC5B7, 0xC5DD, 0xC2AD, 0xE7A7, 0xCAA2, 0xB6DA, 0xBEAE, 0xC2E7, 0xC9FC, 0xB4F0,
        0xC1C3, 0xB9B6, 0xB7E2, 0xCECF, 0xCBC9, 0xB8E6, 0xC1C7, 0xC1E1, 0xC1B0, 0xB5D3};
    for (uint32_t i = 0; i < 66; ++i) EXPECT_EQ(index(1, codes[i]), 253 + i) << std::hex << codes[i];
}

}  // namespace
