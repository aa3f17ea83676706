// Glyph lookup and rendering: a character code becomes a glyph number of one of
// six fonts, the glyph's record is read from the font's file on the cartridge,
// and its 2-bit pixels are merged into the 4-bit image a slot shares with its
// neighbour.
#include <array>
#include <utility>

#include "game/core/text_records.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
// Per-font tables (fonts 0..5, game data).
constexpr uint32_t kRecordSize = 0x80044624;  // u8: bytes of one glyph-pair record
constexpr uint32_t kFontFile = 0x8004462C;    // u16: game file number
constexpr uint32_t kRowBytes = 0x80044638;    // u8: bytes per glyph row (2n pixels)
constexpr uint32_t kRowOffset = 0x80044640;   // u8: the rows' offset from the font buffer
constexpr uint32_t kCartridgeBusy = 0x8008DC18;

// The kanji font's row index: a word per row (0: none), presence masks, prefix
// masks and the bit count of each nibble.
constexpr uint32_t kKanjiRows = 0x80044360;
constexpr uint32_t kNibbleBits = 0x800447A0;  // 16 bytes
constexpr uint32_t kCellMasks = 0x800447B0;   // 16 halfwords
constexpr uint32_t kPrefixMasks = 0x800447D0; // 16 halfwords

// Glyph numbers 253.. of the kanji font 1 keeps beside its kana.
constexpr std::array<uint16_t, 66> kFont1Kanji = {
    0xBCF3, 0xC5EA, 0xB0EC, 0xCBDC, 0xC7D8, 0xC9E9, 0xC8BF, 0xBFC8, 0xB5D5, 0xB8AA, 0xBAD5, 0xB9FC, 0xBFE2, 0xC4BE,
    0xC4B7, 0xC9A8, 0xC0B5, 0xCCCC, 0xB8C7, 0xBDBD, 0xBBFA, 0xCFC6, 0xBDB3, 0xCDE1, 0xBCE8, 0xC0DA, 0xCAD6, 0xC3E6,
    0xB2BC, 0xC3CA, 0xBAB8, 0xB1A6, 0xB2A3, 0xCEA2, 0xCFD3, 0xCDEE, 0xBEE5, 0xBCC2, 0xB3E4, 0xC1C8, 0xB4AC, 0xC0DE,
    0xB8E5, 0xB2F3, 0xCAA7, 0xC7BE, 0xC5B7, 0xC5DD, 0xC2AD, 0xE7A7, 0xCAA2, 0xB6DA, 0xBEAE, 0xC2E7, 0xC9FC, 0xB4F0,
    0xC1C3, 0xB9B6, 0xB7E2, 0xCECF, 0xCBC9, 0xB8E6, 0xC1C7, 0xC1E1, 0xC1B0, 0xB5D3};

// The kanji font's stand-ins for six codes it draws from its own symbol row.
constexpr std::array<std::pair<uint16_t, uint16_t>, 6> kFont3Substitutes = {
    {{0xD1DB, 0xA6A2}, {0xD4A2, 0xA6A0}, {0xD9C7, 0xA6A3}, {0xE0FA, 0xA6A5}, {0xE6AB, 0xA6A4}, {0xE7A7, 0xA6A1}}};

// A kana or symbol row's table: the byte at `index` below `entries`, else 0.
void row_table(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t entries) {
    const uint32_t i = arg0(ctx) & 0xFF;
    set_v0(ctx, i < entries ? load_u8(rdram, table + i) : 0);
}

// The rows 0xA1..0xA5 (`last_row` and below) through the row tables; other rows
// answer `other`.
uint32_t kana_rows(uint8_t* rdram, vuderu_context* ctx, uint32_t code, uint32_t last_row) {
    const uint32_t row = (code >> 8) & 0xFF, cell = code & 0xFF;
    if (row < 0xA1 || row > last_row) return 0;
    static constexpr uint32_t routines[] = {vram::glyph_index_row1, vram::glyph_index_row2, vram::glyph_index_row3,
                                            vram::glyph_index_row4, vram::glyph_index_row5};
    const uint32_t first = row == 0xA3 ? 0xB0 : 0xA1;
    return call(rdram, ctx, routines[row - 0xA1], (cell - first) & 0xFF);
}

uint32_t bit_count(uint8_t* rdram, uint32_t v) {
    uint32_t n = 0;
    for (int shift = 0; shift < 16; shift += 4) n += load_u8(rdram, kNibbleBits + ((v >> shift) & 0xF));
    return n;
}
}  // namespace

void glyph_index_row1(uint8_t* rdram, vuderu_context* ctx) { row_table(rdram, ctx, 0x80044648, 92); }
void glyph_index_row2(uint8_t* rdram, vuderu_context* ctx) { row_table(rdram, ctx, 0x800446A4, 8); }
void glyph_index_row3(uint8_t* rdram, vuderu_context* ctx) { row_table(rdram, ctx, 0x800446AC, 75); }
void glyph_index_row4(uint8_t* rdram, vuderu_context* ctx) { row_table(rdram, ctx, 0x800446F8, 83); }
void glyph_index_row5(uint8_t* rdram, vuderu_context* ctx) { row_table(rdram, ctx, 0x8004474C, 84); }

// a0 code: the kana and symbol rows.
void glyph_index_font0(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, kana_rows(rdram, ctx, arg0(ctx) & 0xFFFF, 0xA5));
}

// a0 code: the kana and symbol rows, and 66 kanji from row 0xB0 on.
void glyph_index_font1(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t code = arg0(ctx) & 0xFFFF;
    uint32_t g = 0;
    if ((code >> 8) >= 0xB0) {
        for (uint32_t i = 0; i < kFont1Kanji.size(); ++i)
            if (kFont1Kanji[i] == code) g = 253 + i;
    } else {
        g = kana_rows(rdram, ctx, code, 0xA5);
    }
    set_v0(ctx, g);
}

// a0 code: the rows 0xA1 to 0xA3 only.
void glyph_index_font2(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, kana_rows(rdram, ctx, arg0(ctx) & 0xFFFF, 0xA3));
}

// a0 code: the kanji font keeps only the kanji the game uses, each row with a
// presence bit per cell; a stored kanji's number is its row's base less one plus
// the stored cells before it.
void glyph_index_font3(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t code = arg0(ctx) & 0xFFFF;
    const uint32_t high = (code >> 8) - 0xA0;
    const uint32_t r = high < 48 ? high : 0;
    const uint32_t c = ((code & 0xFF) - 0xA0) & 0xFF;
    const uint32_t record = load_u32(rdram, kKanjiRows + 4 * r);
    if (record == 0) {
        set_v0(ctx, 0);
        return;
    }
    const uint32_t k = c >> 4, j = c & 15;
    const uint32_t w = load_u16(rdram, record + 2 + 2 * k);
    if ((w & load_u16(rdram, kCellMasks + 2 * j)) == 0) {
        set_v0(ctx, 0);
        return;
    }
    uint32_t n = load_u16(rdram, record) - 1;
    for (uint32_t i = 0; i < k; ++i) n += bit_count(rdram, load_u16(rdram, record + 2 + 2 * i));
    n += bit_count(rdram, w & load_u16(rdram, kPrefixMasks + 2 * j));
    set_v0(ctx, n & 0xFFFF);
}

// a0 code: as font 2, with two symbols of its own.
void glyph_index_font4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t code = arg0(ctx) & 0xFFFF;
    set_v0(ctx, code == 0xA1FC ? 86 : code == 0xA2A7 ? 85 : kana_rows(rdram, ctx, code, 0xA3));
}

// a0 font, a1 code: the glyph number in that font, 0 for a code it does not map.
void glyph_index(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t font = arg0(ctx) & 0xFF;
    uint32_t code = arg1(ctx) & 0xFFFF;
    if (font <= 2 && code == 0xA1B8) code = text::kFullSpace;  // the narrow space draws as a space
    uint32_t g = 0;
    switch (font) {
    case 0: g = call(rdram, ctx, vram::glyph_index_font0, code); break;
    case 1: g = call(rdram, ctx, vram::glyph_index_font1, code); break;
    case 2: g = call(rdram, ctx, vram::glyph_index_font2, code); break;
    case 3:
        for (const auto& [from, to] : kFont3Substitutes)
            if (code == from) {
                code = to;
                break;
            }
        g = call(rdram, ctx, vram::glyph_index_font3, code);
        break;
    case 4: g = call(rdram, ctx, vram::glyph_index_font4, code); break;
    case 5: g = code == text::kFullSpace ? 0 : code - 0xA3C0; break;
    default: break;
    }
    set_v0(ctx, g & 0xFFFF);
}

// a0 font, a1 glyph: the record holding the glyph (and its pair) read from the
// font's file into the glyph buffer.
void font_glyph_read(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t font = arg0(ctx) & 0xFF, g = arg1(ctx) & 0xFFFF;
    store_u8(rdram, kCartridgeBusy, 1);
    const uint32_t size = load_u8(rdram, kRecordSize + font);
    const uint32_t start = call(rdram, ctx, vram::file_rom_start, load_u16(rdram, kFontFile + 2 * font));
    call(rdram, ctx, vram::rom_read, start + (g >> 1) * size, text::kGlyphBuffer, size);
    store_u8(rdram, kCartridgeBusy, 0);
}

// a0 slot, a1 x, a2 font, a3 glyph: 13 rows of the glyph replace the slot's two
// bits of each pixel they cover, from the even pixel at or before x; the other
// slot's bits stay.
void glyph_render(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t slot = arg0(ctx) & 0xFF, x = arg1(ctx) & 0xFFFF, font = arg2(ctx) & 0xFF, g = arg3(ctx) & 0xFFFF;
    call(rdram, ctx, vram::font_glyph_read, font, g);
    uint32_t src = text::kFontBuffer + load_u8(rdram, kRowOffset + font);
    const uint32_t n = load_u8(rdram, kRowBytes + font);
    const bool odd_slot = slot & 1, odd_glyph = g & 1;
    const uint8_t keep = odd_slot ? 0xCC : 0x33;
    for (uint32_t r = 0; r < 13; ++r) {
        uint32_t dst = text::kImages + (slot >> 1) * text::kImageSize + r * text::kRowBytes + x / 2;
        for (uint32_t i = 0; i < n; ++i, ++dst) {
            const uint8_t s = load_u8(rdram, src++);
            uint8_t bits;
            if (odd_slot == odd_glyph) bits = s & (odd_glyph ? 0x33 : 0xCC);
            else bits = odd_glyph ? static_cast<uint8_t>((s & 0x33) << 2) : static_cast<uint8_t>((s & 0xCC) >> 2);
            store_u8(rdram, dst, static_cast<uint8_t>((load_u8(rdram, dst) & keep) | bits));
        }
    }
}

}  // namespace game
