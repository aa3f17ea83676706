#pragma once
// Text system tests: synthetic fonts on a synthetic cartridge, the code tables
// the formatters read, format strings in RDRAM, and the display-list fixture for
// the text and label parts.
#include <string>
#include <vector>

#include "game/core/text_records.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "tests/game/dlist_fixture.h"
#include "tests/game/kernel_fixture.h"

namespace gametest {

namespace text = game::text;

using Words = std::vector<uint32_t>;

// The kernel's pools (for the layers) and the display-list builder's write
// pointer, video mode and part (for the text and label parts).
class TextTest : public DisplayListOutput<KernelTest> {
protected:
    static constexpr uint32_t kPart = 0x802F0000, kState = 0x802F0100;
    static constexpr uint32_t kStrings = 0x80330000;
    static constexpr uint32_t kFileTable = 0x80038FF0;
    static constexpr uint32_t kFontWidths = 0x8004461C, kRecordSize = 0x80044624, kFontFile = 0x8004462C,
                              kRowBytes = 0x80044638, kRowOffset = 0x80044640;
    // Font f: file 100 + f at ROM 0x1000 + f * 0x4000; base width, bytes per row.
    static constexpr uint8_t kWidth[6] = {10, 12, 8, 16, 8, 8};
    static constexpr uint8_t kRowLen[6] = {5, 6, 3, 8, 4, 4};

    void SetUp() override {
        restart();
        fake(0x80001060).does([this](uint8_t*, vuderu_context* c) { c->r2 = high ? 1 : 0; });
        mem().u32(kPart + 0x2C, kState);
        for (uint32_t c = 0x20; c < 0x80; ++c) mem().u16(text::kTextAscii + 2 * (c - 0x20), ascii_code(c));
        for (uint32_t c = 0x20; c < 0x80; ++c) mem().u16(text::kLabelAscii + 2 * (c - 0x20), ascii_code(c));
        rom().assign(0x20000, 0);
        for (uint32_t f = 0; f < 6; ++f) {
            mem().u8(kFontWidths + f, kWidth[f]).u8(kRecordSize + f, static_cast<uint8_t>(13 * kRowLen[f]));
            mem().u16(kFontFile + 2 * f, static_cast<uint16_t>(100 + f)).u8(kRowBytes + f, kRowLen[f]);
            mem().u8(kRowOffset + f, 0x20);
            mem().u32(kFileTable + 4 * (99 + f), font_rom(f));
        }
        // Kana rows: glyph = cell index + 1 (row 1), + 100 (row 4) ...
        const std::pair<uint32_t, uint32_t> rows[] = {
            {0x80044648, 92}, {0x800446A4, 8}, {0x800446AC, 75}, {0x800446F8, 83}, {0x8004474C, 84}};
        for (uint32_t r = 0; r < 5; ++r)
            for (uint32_t i = 0; i < rows[r].second; ++i) mem().u8(rows[r].first + i, static_cast<uint8_t>(r * 40 + i + 1));
    }

    static uint32_t font_rom(uint32_t f) { return 0x1000 + f * 0x4000; }

    // The test's ASCII tables: space is the full-width space, digits and letters
    // their full-width codes, every other byte A1 + (c - 0x20).
    static uint16_t ascii_code(uint32_t c) {
        if (c == ' ') return 0xA1A1;
        if (c == '-') return 0xA1DD;
        if (c >= '0' && c <= '9') return static_cast<uint16_t>(0xA3B0 + c - '0');
        if (c >= 'A' && c <= 'Z') return static_cast<uint16_t>(0xA3C1 + c - 'A');
        if (c >= 'a' && c <= 'z') return static_cast<uint16_t>(0xA3E1 + c - 'a');
        return static_cast<uint16_t>(0xA1A1 + c - 0x20);
    }

    // Glyph-pair record k of font f on the cartridge.
    void font_record(uint32_t f, uint32_t k, const std::vector<uint8_t>& bytes) {
        const uint32_t at = font_rom(f) + k * 13 * kRowLen[f];
        for (std::size_t i = 0; i < bytes.size(); ++i) rom()[at + i] = bytes[i];
    }

    // A zero-terminated byte string in RDRAM (each call a new place).
    uint32_t str(const std::string& s) {
        const uint32_t at = next_string_;
        for (std::size_t i = 0; i < s.size(); ++i) mem().u8(at + static_cast<uint32_t>(i), static_cast<uint8_t>(s[i]));
        mem().u8(at + static_cast<uint32_t>(s.size()), 0);
        next_string_ += (static_cast<uint32_t>(s.size()) + 4) & ~3u;
        return at;
    }

    uint32_t print(uint32_t slot, int32_t x, int32_t y, const std::string& format, std::vector<uint32_t> args = {}) {
        std::vector<uint32_t> all{slot, static_cast<uint32_t>(x), static_cast<uint32_t>(y), str(format)};
        all.insert(all.end(), args.begin(), args.end());
        return run_list(game::vram::text_print, all);
    }

    uint32_t run_list(uint32_t vram, const std::vector<uint32_t>& args) {
        switch (args.size()) {
        case 4: return run_args(vram, {args[0], args[1], args[2], args[3]});
        default: break;
        }
        // Up to twelve words.
        std::vector<uint32_t> a = args;
        a.resize(12, 0);
        return run_args(vram, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11]});
    }

    bool high = false;

    uint32_t slot(uint32_t n) const { return text::slot_address(n); }
    std::vector<uint8_t> record(uint32_t n, uint32_t i) {
        return mem().bytes(slot(n) + text::slot::glyphs + 8 * i, 8);
    }
    // The number of records before the end mark (or a blank record).
    uint32_t glyph_count(uint32_t n) {
        uint32_t i = 0;
        while (i < 33 && mem().u8(slot(n) + text::slot::glyphs + 8 * i) != 0xFF) ++i;
        return i;
    }

private:
    uint32_t next_string_ = kStrings;
};

}  // namespace gametest
