// Labels: short lines kept as lists of character codes in 40 label slots, and
// the label layer that shows each slot through a part of its own.
#include "common/log.h"
#include "game/core/format_directive.h"
#include "game/core/text_records.h"
#include "game/records/kernel_records.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
constexpr uint32_t kLabelTemplate = 0x8004480C;
constexpr uint32_t kNumberBuffer = 12;

// The label record of a0, or 0 when it would lie outside RDRAM (callers keep to
// 0..39; the table itself is not range-checked).
uint32_t label_record(uint32_t n) {
    const uint32_t a = text::kLabels + n * text::kLabelSize;
    const uint32_t offset = a - vuderu::kRdramVramBase;
    if (offset > vuderu::kRdramSize - text::kLabelSize) {
        static cvlog::Limiter reports(4, 1000);
        if (reports.allow())
            cvlog::log(cvlog::Game, "%s: label %u lies outside RDRAM, nothing printed", GAME_REPORT_NAME(label_print), n);
        return 0;
    }
    return a;
}

// The codes of one label call: at most 39, then the end code.
struct Codes {
    uint8_t* rdram;
    uint32_t list, ascii;  // ascii: the label code table's copy on the stack
    uint32_t count = 0;

    void add(uint16_t code) {
        if (count < text::label::kMaxCodes) store_u16(rdram, list + 2 * count++, code);
    }
    uint16_t ascii_code(uint8_t c) const { return load_u16(rdram, ascii + 2 * (c - 0x20)); }
    // The character at p (0: a two-byte code cut short by the end of the string).
    uint32_t add_char(uint32_t p) {
        const uint8_t c = load_u8(rdram, p);
        if (c >= 0x20 && c <= 0x7F) {
            add(ascii_code(c));
            return 1;
        }
        const uint8_t second = load_u8(rdram, p + 1);
        if (second == 0) return 0;
        add(static_cast<uint16_t>(c << 8 | second));
        return 2;
    }
};
}  // namespace

// a0 label, a1 x, a2 y, a3 format (%s, %d and %x, with a width digit after
// "%0"), then the words from the caller's sp + 0x10. An empty format hides the
// label and empties its list.
void label_print(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t label = label_record(arg0(ctx));
    if (label == 0) return;
    const uint32_t format = arg3(ctx);
    if (load_u8(rdram, format) == 0) {
        store_u8(rdram, label + text::label::active, 0);
        store_u16(rdram, label + text::label::codes, text::label::kEndCode);
        return;
    }
    const uint32_t args = sp(ctx) + 0x10;
    uint32_t next_arg = 0;
    const auto arg = [&] { return load_u32(rdram, args + 4 * next_arg++); };
    store_u8(rdram, label + text::label::active, 1);
    store_u16(rdram, label + text::label::x, static_cast<uint16_t>(arg1(ctx)));
    store_u16(rdram, label + text::label::y, static_cast<uint16_t>(arg2(ctx)));

    StackFrame frame(ctx, 2 * text::kAsciiCodes + kNumberBuffer);
    const uint32_t ascii = frame.addr(0), number = frame.addr(2 * text::kAsciiCodes);
    for (uint32_t i = 0; i < 2 * text::kAsciiCodes; i += 4)
        store_u32(rdram, ascii + i, load_u32(rdram, text::kLabelAscii + i));

    Codes codes{rdram, label + text::label::codes, ascii};
    uint32_t p = format;
    for (uint8_t c = load_u8(rdram, p); c != 0; c = load_u8(rdram, p)) {
        if (c != '%') {
            const uint32_t len = codes.add_char(p);
            if (len == 0) break;
            p += len;
            continue;
        }
        uint8_t letter;
        uint32_t width;
        if (!text::read_format_directive(rdram, p, letter, width)) break;
        if (letter == 's') {
            for (uint32_t q = arg(); load_u8(rdram, q) != 0;) {
                const uint32_t len = codes.add_char(q);
                if (len == 0) break;
                q += len;
            }
        } else if (letter == 'd' || letter == 'x') {
            call(rdram, ctx, letter == 'd' ? vram::format_decimal : vram::format_hex, arg(), width, number);
            for (uint32_t q = number; load_u8(rdram, q) != 0; ++q) codes.add(codes.ascii_code(load_u8(rdram, q)));
        }
    }
    store_u16(rdram, label + text::label::codes + 2 * codes.count, text::label::kEndCode);
}

// a0 object: a part per label slot, each pointing at its slot's code list; every
// label inactive.
void label_layer_init_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    for (uint32_t i = 0; i < text::kLabelCount; ++i) call(rdram, ctx, vram::part_create, object, kLabelTemplate);
    call(rdram, ctx, vram::object_gather_parts, object);
    for (uint32_t i = 0; i < text::kLabelCount; ++i) {
        const uint32_t part = load_u32(rdram, kernel::kGatheredParts + 4 * i);
        const uint32_t label = text::kLabels + i * text::kLabelSize;
        store_u32(rdram, load_u32(rdram, part + kernel::part::state) + 4, label + text::label::codes);
        store_u8(rdram, label + text::label::active, 0);
    }
    call(rdram, ctx, vram::object_set_state, object, vram::label_layer_state);
}

// a0 object, a1 gathered parts: each label's part shows it at its place while
// the label display switch is on.
void label_layer_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parts = arg1(ctx);
    const bool shown = load_u8(rdram, text::kLabelDisplaySwitch) != 0;
    for (uint32_t i = 0; i < text::kLabelCount; ++i) {
        const uint32_t part = load_u32(rdram, parts + 4 * i);
        const uint32_t label = text::kLabels + i * text::kLabelSize;
        store_u8(rdram, part + kernel::part::visible, shown ? load_u8(rdram, label + text::label::active) : 0);
        const uint32_t st = load_u32(rdram, part + kernel::part::state);
        store_u16(rdram, st + 0, load_u16(rdram, label + text::label::x));
        store_u16(rdram, st + 2, load_u16(rdram, label + text::label::y));
    }
}

}  // namespace game
