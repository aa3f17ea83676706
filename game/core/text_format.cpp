// The text formatter: a format string with %-codes becomes a line of glyphs in a
// text slot, each character measured with its font's width, rendered into the
// slot's image and recorded with the current attributes; then the line is placed,
// centred when asked. The number routines serve the label formatter too.
#include <algorithm>
#include <initializer_list>

#include "game/core/format_directive.h"
#include "game/core/text_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"

namespace game {

namespace {
constexpr uint32_t kFontWidths = 0x8004461C;  // u8 per font: the base advance width
constexpr uint32_t kLineWidth = 256;          // pixels of a slot's image
constexpr uint32_t kMaxGlyphs = 32;           // characters one call places (then the end mark)
constexpr uint32_t kNumberBuffer = 12;

// Codes a font draws narrower than its base width, and by how much.
struct Narrow {
    uint8_t font, by;
    std::initializer_list<uint16_t> codes;
};
const Narrow kNarrowed[] = {
    {0, 4, {0xA1B8}},
    {1, 6, {0xA1B8}},
    {2, 4, {0xA1A4, 0xA1A5, 0xA1A7, 0xA1A8, 0xA1AA, 0xA1AB, 0xA1AD, 0xA1CA, 0xA1CB, 0xA3B1, 0xA3C9, 0xA3E9, 0xA3EA,
            0xA3EC}},
    {2, 6, {0xA1B8}},
    {4, 2, {0xA1A1, 0xA1A4, 0xA1A7, 0xA1A8, 0xA3E6, 0xA3E9, 0xA3EA, 0xA3EC, 0xA3F2, 0xA3F4}},
    {4, 4, {0xA1A5, 0xA1AD, 0xA1B8}},
};

// Digits of |value| from base^(places - 1) down, leading zero positions dropped;
// a dropped position with at most `width` digits left (itself included) becomes
// a space, so the digits stand right-aligned to the width.
// Widths above `max_width` act as it.
void format_number(uint8_t* rdram, vuderu_context* ctx, uint32_t base, int32_t places, int32_t max_width) {
    const int32_t value = static_cast<int32_t>(arg0(ctx));
    const int32_t width = std::min(static_cast<int32_t>(arg1(ctx)), max_width);
    uint32_t out = arg2(ctx);
    uint32_t u = static_cast<uint32_t>(value);
    if (value < 0) {
        store_u8(rdram, out++, '-');
        u = 0u - u;
    }
    uint32_t power = 1;
    for (int32_t i = 1; i < places; ++i) power *= base;
    bool started = false;
    for (int32_t p = places - 1; p >= 0; --p, power /= base) {
        const uint32_t d = u / power;
        u %= power;
        if (d == 0 && !started && p > 0) {
            if (p + 1 <= width) store_u8(rdram, out++, ' ');
            continue;
        }
        started = true;
        store_u8(rdram, out++, static_cast<uint8_t>(call(rdram, ctx, vram::digit_char, d)));
    }
    store_u8(rdram, out, 0);
}

// One `text_print` call: the slot, the line's x so far, the records used and the
// reveal time of the glyphs placed.
struct Line {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t slot_number, slot, ascii;  // ascii: the code table's copy on the stack
    uint32_t x = 0, used = 0, sum = 0;

    bool open() const { return x <= kLineWidth; }

    uint16_t ascii_code(uint8_t c) const { return load_u16(rdram, ascii + 2 * (c - 0x20)); }

    // The character at p: its code and its length in bytes (0: a two-byte code
    // cut short by the end of the string).
    uint32_t read(uint32_t p, uint16_t& code) const {
        const uint8_t c = load_u8(rdram, p);
        if (c >= 0x20 && c <= 0x7F) {
            code = ascii_code(c);
            return 1;
        }
        const uint8_t second = load_u8(rdram, p + 1);
        if (second == 0) return 0;
        code = static_cast<uint16_t>(c << 8 | second);
        return 2;
    }

    void place(uint16_t code) {
        if (used >= kMaxGlyphs) return;
        const uint32_t record = slot + text::slot::glyphs + text::glyph::size * used;
        if (call(rdram, ctx, vram::text_glyph_place, slot_number, x, record, code) == 1)
            sum += load_u8(rdram, text::kAttributes + text::glyph::wait);
        x = (x + load_u8(rdram, text::kAttributes + text::glyph::width)) & 0xFFFF;
        ++used;
    }

    void place_string(uint32_t p) {
        uint16_t code;
        while (load_u8(rdram, p) != 0 && open()) {
            const uint32_t n = read(p, code);
            if (n == 0) return;
            place(code);
            p += n;
        }
    }

    // A number's ASCII text; zero-filled turns every space into a full-width 0.
    void place_number(uint32_t buffer, bool zero_filled) {
        for (uint32_t p = buffer; load_u8(rdram, p) != 0 && open(); ++p) {
            uint16_t code = ascii_code(load_u8(rdram, p));
            if (zero_filled && code == text::kFullSpace) code = text::kFullZero;
            place(code);
        }
    }
};
}  // namespace

// a0 digit 0..15: its character.
void digit_char(uint8_t* rdram, vuderu_context* ctx) {
    (void)rdram;
    const uint8_t d = static_cast<uint8_t>(arg0(ctx));
    set_v0(ctx, d < 10 ? '0' + d : 'A' + d - 10);
}

// a0 value, a1 width, a2 buffer: decimal text ended by a zero byte.
void format_decimal(uint8_t* rdram, vuderu_context* ctx) { format_number(rdram, ctx, 10, 10, 9); }

// a0 value, a1 width, a2 buffer: upper-case hexadecimal text ended by a zero byte.
void format_hex(uint8_t* rdram, vuderu_context* ctx) { format_number(rdram, ctx, 16, 8, 8); }

// a0 font, a1 code: the advance width in pixels.
void glyph_width(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t font = arg0(ctx) & 0xFF, code = arg1(ctx) & 0xFFFF;
    uint8_t w = load_u8(rdram, kFontWidths + font);
    for (const Narrow& n : kNarrowed)
        if (n.font == font && std::find(n.codes.begin(), n.codes.end(), code) != n.codes.end())
            w = static_cast<uint8_t>(w - n.by);
    set_v0(ctx, w);
}

// a0 slot, a1 x, a2 glyph record, a3 code: 1 when the character was rendered and
// recorded with the current attributes (the next record marked as the end), 0
// when it does not fit the line (the record is blank). Either way its width is
// left in the attribute block.
void text_glyph_place(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t slot = arg0(ctx), x = arg1(ctx) & 0xFFFF, record = arg2(ctx), code = arg3(ctx) & 0xFFFF;
    const uint32_t font = load_u8(rdram, text::kAttributes + text::glyph::font);
    const uint8_t width = static_cast<uint8_t>(call(rdram, ctx, vram::glyph_width, font, code));
    store_u8(rdram, text::kAttributes + text::glyph::width, width);
    if (x + width > kLineWidth) {
        const uint8_t blank[8] = {0xFF, 0, 0xFF, 0, 0, 0, 0, 0};
        for (uint32_t i = 0; i < 8; ++i) store_u8(rdram, record + i, blank[i]);
        set_v0(ctx, 0);
        return;
    }
    const uint32_t g = call(rdram, ctx, vram::glyph_index, font, code);
    call(rdram, ctx, vram::glyph_render, slot, x, font, g);
    for (uint32_t i = 0; i < text::glyph::size; ++i)
        store_u8(rdram, record + i, load_u8(rdram, text::kAttributes + i));
    store_u8(rdram, record + text::glyph::size + text::glyph::font, text::glyph::kEnd);
    set_v0(ctx, 1);
}

// a0 slot (low byte), a1 x (2000: centred; 841 and up: centred on x - 1000),
// a2 y, a3 format, then one word per consuming %-code from the caller's sp + 0x10.
// v0: the reveal time of the line, the sum of the placed glyphs' %w values.
void text_print(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx) & 0xFF;
    if (n >= text::kSlotCount) {
        set_v0(ctx, 0);
        return;
    }
    const int16_t x_arg = static_cast<int16_t>(arg1(ctx));
    const uint16_t y_arg = static_cast<uint16_t>(arg2(ctx));
    const uint32_t format = arg3(ctx);
    const uint32_t args = sp(ctx) + 0x10;
    uint32_t next_arg = 0;
    const auto arg = [&] { return load_u32(rdram, args + 4 * next_arg++); };

    const uint8_t reset[8] = {0, 0, 255, 0, 0, 0, 0, 0};
    for (uint32_t i = 0; i < 8; ++i) store_u8(rdram, text::kAttributes + i, reset[i]);
    uint16_t reveal_wait = 0;
    uint8_t style = 0;

    // The ASCII code table is copied to the frame, beside the number buffer.
    StackFrame frame(ctx, 2 * text::kAsciiCodes + kNumberBuffer);
    const uint32_t ascii = frame.addr(0), number = frame.addr(2 * text::kAsciiCodes);
    for (uint32_t i = 0; i < 2 * text::kAsciiCodes; i += 4) store_u32(rdram, ascii + i, load_u32(rdram, text::kTextAscii + i));

    Line line{rdram, ctx, n, text::slot_address(n), ascii};
    uint32_t p = format;
    for (;;) {
        const uint8_t c = load_u8(rdram, p);
        if (c == 0 || !line.open()) break;
        if (c != '%') {
            uint16_t code;
            const uint32_t len = line.read(p, code);
            if (len == 0) break;
            line.place(code);
            p += len;
            continue;
        }
        uint8_t letter;
        uint32_t width;
        if (!text::read_format_directive(rdram, p, letter, width)) break;
        const auto attribute = [&](uint32_t byte) { store_u8(rdram, text::kAttributes + byte, static_cast<uint8_t>(arg())); };
        switch (letter) {
        case 's': line.place_string(arg()); break;
        case 'd':
        case 'o':
            call(rdram, ctx, vram::format_decimal, arg(), width, number);
            line.place_number(number, letter == 'o');
            break;
        case 'x':
            call(rdram, ctx, vram::format_hex, arg(), width, number);
            line.place_number(number, false);
            break;
        case 'm': attribute(text::glyph::font); break;
        case 'p': attribute(text::glyph::pass); break;
        case 'w': attribute(text::glyph::wait); break;
        case 'f': attribute(text::glyph::blink); break;
        case 'a': attribute(text::glyph::alpha); break;
        case 'h': attribute(text::glyph::pulse); break;
        case 'c': reveal_wait = static_cast<uint16_t>(arg()); break;
        case 'q': style = static_cast<uint8_t>(arg()); break;
        default: break;
        }
    }

    const uint32_t slot = line.slot;
    store_u8(rdram, slot + text::slot::changed, 1);
    store_u8(rdram, slot + text::slot::visible, load_u8(rdram, format) != 0 ? 1 : 0);
    store_u16(rdram, slot + text::slot::y, y_arg);
    store_u16(rdram, slot + text::slot::reveal_wait, reveal_wait);
    store_u8(rdram, slot + text::slot::control + text::control::style, style);
    int32_t w = static_cast<int32_t>(line.x);
    if (w > static_cast<int32_t>(kLineWidth)) w -= load_u8(rdram, text::kAttributes + text::glyph::width);
    int32_t x = x_arg;
    if (x == 2000) x = (320 - w) / 2;
    if (x >= 841) x = x - w / 2 - 1000;
    store_u16(rdram, slot + text::slot::x, static_cast<uint16_t>(x));
    set_v0(ctx, line.sum);
}

}  // namespace game
