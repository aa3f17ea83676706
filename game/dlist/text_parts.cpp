// Text and label parts (kinds 9 and 10). A text part shows one text slot: it
// scrolls and fades the line, composes the slot's half of the shared image into
// this frame's work image, reveals, blinks and pulses single glyphs and draws
// each glyph as a texture rectangle in seven palette passes. A label part draws
// a label's codes as 8 x 8 cells of two glyph sheets.
#include <algorithm>

#include "common/log.h"
#include "game/core/text_records.h"
#include "game/dlist/display_list.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/report_name.h"
#include "game/vram/dlist.h"

namespace game {

namespace {
using dlist::emit;
namespace tp = text::part;
namespace ctl = text::control;
namespace gl = text::glyph;

constexpr uint32_t kHalfMasks = 0x80043570;     // two words: the bits of image half 0, of half 1
constexpr uint32_t kDefaultControl = 0x80043578;
constexpr uint32_t kDefaultGlyph = 0x80043584;
constexpr uint32_t kTextPalettes = 0x80162DF8;  // 16 RGBA16 colours per palette: half + 2 x pass
constexpr uint32_t kFrameParity = 0x8008934C;   // u16, bit 0 picks the work image
constexpr uint32_t kPasses = 7;
constexpr uint32_t kVisible = kernel::part::visible;

constexpr uint32_t kLabelSheets = 0x800435B4;    // two words: 128 x 32 CI4 sheets of 64 cells
constexpr uint32_t kLabelPalettes = 0x8004358C;  // two words: even and odd glyph groups

// Texture modes shared by both kinds after their cycle type.
void texture_modes(uint8_t* rdram) {
    emit(rdram, 0xE3000800, 0);
    emit(rdram, 0xE3000F00, 0);
    emit(rdram, 0xE3001001, 0x00008000);
    emit(rdram, 0xE3000D01, 0);
    emit(rdram, 0xE3000C00, 0);
    emit(rdram, 0xE3001201, 0);
    emit(rdram, 0xE3001402, 0x00000C00);
}

// A 16-colour palette through tile 7.
void palette16(uint8_t* rdram, uint32_t palette) {
    emit(rdram, 0xFD100000, palette);
    emit(rdram, 0xE8000000, 0);
    emit(rdram, 0xF5000100, 0x07000000);
    emit(rdram, 0xE6000000, 0);
    emit(rdram, 0xF0000000, 0x0703C000);
    dlist::pipe_sync(rdram);
}

// G_TEXRECT on tile 0 from 10.2 corners, negative corners written as 0.
void texrect(uint8_t* rdram, int32_t ulx, int32_t uly, int32_t lrx, int32_t lry) {
    const auto f = [](int32_t c) { return static_cast<uint32_t>(std::max(c, 0)) & 0xFFF; };
    emit(rdram, 0xE4000000 | f(lrx) << 12 | f(lry), f(ulx) << 12 | f(uly));
}

// The 128 bytes of a row written or cleared by the scroll, when they lie in RDRAM.
bool row_in_rdram(uint32_t row) {
    if (row - vuderu::kRdramVramBase <= vuderu::kRdramSize - text::kRowBytes) return true;
    static cvlog::Limiter reports(4, 1000);
    if (reports.allow())
        cvlog::log(cvlog::Game, "%s: image row at 0x%08X lies outside RDRAM, not cleared", GAME_REPORT_NAME(text_part_draw), row);
    return false;
}

// How many `stride`-byte records from `first` lie inside RDRAM: a walk that
// only stops at an end mark stops there too.
uint32_t records_to_rdram_end(uint32_t first, uint32_t stride) {
    const uint32_t offset = first - vuderu::kRdramVramBase;
    return offset >= vuderu::kRdramSize ? 0 : (vuderu::kRdramSize - offset) / stride;
}
uint32_t record_limit(uint32_t first) { return records_to_rdram_end(first, gl::size); }
// A walk that met the end of RDRAM before its end mark (reported once a draw).
cvlog::Limiter g_text_walk_reports(4, 1000), g_label_walk_reports(4, 1000);
void walk_cut(cvlog::Limiter& reports, const char* routine, uint32_t first) {
    if (reports.allow()) cvlog::log(cvlog::Game, "%s: no end mark from 0x%08X to the end of RDRAM", routine, first);
}

// Scrolling: the line moves up a row for every 16 sixteenths the accumulator
// has gathered; at the scroll's length the scroll ends (mode 1 also empties the
// line and restores the default control block).
void scroll(uint8_t* rdram, uint32_t st, uint32_t control, uint32_t records) {
    const uint8_t mode = load_u8(rdram, control + ctl::scroll_mode);
    if (mode != 1 && mode != 2) return;
    const uint16_t acc = static_cast<uint16_t>(load_u16(rdram, st + tp::scroll_acc) + load_u16(rdram, control + ctl::scroll_speed));
    store_u16(rdram, st + tp::scroll_acc, acc);
    while (load_u8(rdram, st + tp::scroll_count) < (acc >> 4)) {
        const uint8_t count = load_u8(rdram, st + tp::scroll_count);
        if (count >= load_u8(rdram, control + ctl::scroll_length)) {
            store_u8(rdram, control + ctl::scroll_mode, 0);
            store_u8(rdram, control + ctl::scroll_length, 0);
            store_u8(rdram, st + tp::scroll_count, 0);
            store_u16(rdram, st + tp::scroll_acc, 0);
            if (mode == 1) {
                for (uint32_t i = 0; i < gl::size; ++i) store_u8(rdram, records + i, load_u8(rdram, kDefaultGlyph + i));
                for (uint32_t i = 0; i < ctl::size; ++i)
                    store_u8(rdram, control + i, load_u8(rdram, kDefaultControl + i));
            }
            return;
        }
        if (mode == 1) {
            const uint32_t half = load_u8(rdram, st + tp::half) & 1;
            const uint32_t other = load_u32(rdram, kHalfMasks + 4 * (half ^ 1));
            const uint32_t row = load_u32(rdram, st + tp::image) + count * text::kRowBytes;
            if (row_in_rdram(row))
                for (uint32_t w = 0; w < text::kRowBytes; w += 4) store_u32(rdram, row + w, load_u32(rdram, row + w) & other);
        }
        store_u16(rdram, st + tp::y, static_cast<uint16_t>(load_s16(rdram, st + tp::y) - 1));
        store_u8(rdram, st + tp::scroll_count, static_cast<uint8_t>(count + 1));
    }
}

// Fade-in: after its delay, every glyph's alpha rises by the step until all are full.
void fade_in(uint8_t* rdram, uint32_t control, uint32_t records) {
    const uint16_t delay = load_u16(rdram, control + ctl::fade_delay);
    if (delay != 0) {
        store_u16(rdram, control + ctl::fade_delay, static_cast<uint16_t>(delay - 1));
        return;
    }
    const uint16_t step = load_u16(rdram, control + ctl::fade_step);
    if (step == 0 || load_u8(rdram, records) == gl::kEnd) return;
    bool rising = false;
    const uint32_t n = record_limit(records);
    uint32_t i = 0;
    for (uint32_t r = records; i < n && load_u8(rdram, r) != gl::kEnd; ++i, r += gl::size) {
        const uint32_t a = load_u8(rdram, r + gl::alpha);
        if (a < 255) rising = true;
        store_u8(rdram, r + gl::alpha, static_cast<uint8_t>(std::min<uint32_t>(a + step, 255)));
    }
    if (!rising) store_u16(rdram, control + ctl::fade_step, 0);
}

// This frame's work image: the other half's bits kept, this half's taken from
// the shared image for the rows the style shows; row 13 cleared.
uint32_t compose(uint8_t* rdram, uint32_t st, uint32_t control) {
    const uint32_t half = load_u8(rdram, st + tp::half) & 1;
    const uint32_t mine = load_u32(rdram, kHalfMasks + 4 * half), other = load_u32(rdram, kHalfMasks + 4 * (half ^ 1));
    const uint32_t image = load_u32(rdram, st + tp::image);
    const uint32_t b = load_u32(rdram, st + tp::work) + text::kImageSize * (load_u16(rdram, kFrameParity) & 1);
    const uint8_t style = load_u8(rdram, control + ctl::style);
    for (uint32_t r = 0; r < 13; ++r) {
        const bool shown = static_cast<uint8_t>(style + r) < 13;
        for (uint32_t w = 0; w < text::kRowBytes; w += 4) {
            const uint32_t at = b + r * text::kRowBytes + w;
            uint32_t v = load_u32(rdram, at) & other;
            if (shown) v |= load_u32(rdram, image + r * text::kRowBytes + w) & mine;
            store_u32(rdram, at, v);
        }
    }
    for (uint32_t w = 0; w < text::kRowBytes; w += 4) store_u32(rdram, b + 13 * text::kRowBytes + w, 0);
    return b;
}

// The signal byte of a drawn glyph: a signal in bits 0x70 goes to the text
// signal halfword, and is taken back once no reveal wait is running.
void signal(uint8_t* rdram, uint32_t record, uint32_t st) {
    uint8_t s = load_u8(rdram, record + gl::signal);
    if ((s & 0x0F) != 0) s &= 0xF0;
    if ((s & 0x70) != 0) {
        store_u16(rdram, gs::at(gs::text_signal), s & 0x70);
        s = 0x80;
    }
    if ((s & 0xF0) == 0x80 && load_u16(rdram, st + tp::wait) == 0) {
        store_u16(rdram, gs::at(gs::text_signal), 0);
        s &= 0x0F;
    }
    store_u8(rdram, record + gl::signal, s);
}

// One palette pass over the glyphs: those of pass p that are not hidden.
void glyph_pass(uint8_t* rdram, uint32_t p, uint32_t st, uint32_t control, uint32_t records, bool high) {
    int32_t x = load_s16(rdram, st + tp::x);
    const int32_t y = load_s16(rdram, st + tp::y);
    const int32_t k = high ? 8 : 4;
    const uint32_t half = load_u8(rdram, st + tp::half);
    uint32_t s = 0;
    const uint32_t n = record_limit(records);
    uint32_t i = 0;
    for (uint32_t r = records; i < n && load_u8(rdram, r) != gl::kEnd; ++i, r += gl::size) {
        bool hidden = false, stop = false;
        const uint8_t wait = load_u8(rdram, r + gl::wait);
        const uint16_t counter = load_u16(rdram, st + tp::wait);
        if (counter == 0 && wait != 0) {
            store_u16(rdram, st + tp::wait, wait);
            store_u8(rdram, r + gl::wait, 0);
        } else if (counter != 0 && wait != 0) {
            hidden = stop = true;
        }
        const uint32_t frames = load_u8(rdram, st + tp::frames);
        const uint8_t blink = load_u8(rdram, r + gl::blink);
        if (blink != 0 && (frames / blink) & 1) hidden = true;
        const uint8_t pulse = load_u8(rdram, r + gl::pulse);
        if (pulse != 0) {
            if (load_u16(rdram, control + ctl::fade_step) != 0) hidden = true;
            const int32_t a = load_u8(rdram, r + gl::alpha), d = 255 / pulse;
            if (((frames / pulse) & 1) == 0) {
                if (a + d < 256) store_u8(rdram, r + gl::alpha, static_cast<uint8_t>(a + d));
            } else if (a - d >= 0) {
                store_u8(rdram, r + gl::alpha, static_cast<uint8_t>(a - d));
            }
        }
        const int32_t width = load_u8(rdram, r + gl::width);
        if (load_u8(rdram, r + gl::pass) == p && !hidden) {
            emit(rdram, 0xFA000000, load_u8(rdram, r + gl::alpha));
            emit(rdram, 0xFCFFB3FF, 0xFF64FE7F);
            emit(rdram, 0xE200001C, 0x00504240);
            emit(rdram, 0xF9000000, 0x00000001);
            palette16(rdram, kTextPalettes + 32 * (half + 2 * p));
            texrect(rdram, x * k, y * k, (x + width) * k, (y + 14) * k);
            const uint32_t ts = static_cast<uint32_t>(32 * static_cast<int32_t>(s) - std::min(32 * x, 0)) & 0xFFFF;
            const uint32_t tt = static_cast<uint32_t>(-std::min(32 * y, 0)) & 0xFFFF;
            emit(rdram, 0xE1000000, ts << 16 | tt);
            emit(rdram, 0xF1000000, high ? 0x02000200 : 0x04000400);
            signal(rdram, r, st);
        }
        x += width;
        s += static_cast<uint32_t>(width);
        if (stop) return;
    }
    if (i == n && p == 0) walk_cut(g_text_walk_reports, GAME_REPORT_NAME(text_part_draw), records);
}
}  // namespace

// a0 part, a1 parameter block (not read): the part starts hidden.
void text_part_setup(uint8_t* rdram, vuderu_context* ctx) { store_u8(rdram, arg0(ctx) + kVisible, 0); }

// a0 part: a visible text part's line for this frame.
void text_part_draw(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = arg0(ctx);
    if (load_u8(rdram, part + kVisible) == 0) return;
    const uint32_t st = dlist::part_state(rdram, part);
    const uint32_t control = load_u32(rdram, st + tp::control), records = load_u32(rdram, st + tp::glyphs);
    dlist::pipe_sync(rdram);
    emit(rdram, 0xE3000A01, 0);
    texture_modes(rdram);
    emit(rdram, 0xE2001E01, 0);

    scroll(rdram, st, control, records);
    fade_in(rdram, control, records);
    const uint32_t b = compose(rdram, st, control);

    emit(rdram, 0xFD500000, b);
    emit(rdram, 0xF5500000, 0x07040100);
    emit(rdram, 0xE6000000, 0);
    emit(rdram, 0xF3000000, 0x073FF080);
    dlist::pipe_sync(rdram);
    emit(rdram, 0xF5402000, 0x00040100);
    emit(rdram, 0xF2000000, 0x003FC03C);

    const bool high = dlist::high_resolution(rdram, ctx);
    for (uint32_t p = 0; p < kPasses; ++p) glyph_pass(rdram, p, st, control, records, high);

    const uint16_t wait = load_u16(rdram, st + tp::wait);
    if (wait != 0) store_u16(rdram, st + tp::wait, static_cast<uint16_t>(wait - 1));
    store_u8(rdram, st + tp::frames, static_cast<uint8_t>(load_u8(rdram, st + tp::frames) + 1));
}

// a0 code: the label glyph of a code of the rows 0xA1, 0xA3, 0xA4 and 0xA5. Bits
// 6-7 are its group (sheet = group / 2, palette = group & 1), bits 4-5 its cell
// row and bits 0-3 its column.
void label_glyph_index(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t row = (arg0(ctx) >> 8) & 0xFF, cell = arg0(ctx) & 0xFF;
    int32_t g = 0;
    switch (row) {
    case 0xA1: g = load_s16(rdram, 0x8004347C + 2 * cell); break;
    case 0xA3: g = load_s16(rdram, 0x80043504 + 2 * cell); break;
    case 0xA4: g = cell <= 0xE0 ? static_cast<int32_t>(cell) - 0xA1 : load_s16(rdram, 0x8004353A + 2 * cell); break;
    case 0xA5: g = cell <= 0xE0 ? static_cast<int32_t>(cell) - 0x61 : load_s16(rdram, 0x80043562 + 2 * cell); break;
    default: {
        // The game leaves whatever the register held; here such a code is the first cell.
        static cvlog::Limiter reports(4, 1000);
        if (reports.allow())
            cvlog::log(cvlog::Game, "%s: code %04X has no label glyph, cell 0 drawn", GAME_REPORT_NAME(label_glyph_index),
                       arg0(ctx) & 0xFFFF);
        break;
    }
    }
    set_v0(ctx, static_cast<uint32_t>(g));
}

// a0 part, a1 parameter block (not read): the part starts hidden.
void label_part_setup(uint8_t* rdram, vuderu_context* ctx) { store_u8(rdram, arg0(ctx) + kVisible, 0); }

// a0 part: the label's backing rectangle and modes, then, when visible, its
// cells group by group (two sheets, two palettes each).
void label_part_draw(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = arg0(ctx), st = dlist::part_state(rdram, part);
    const int32_t x0 = load_s16(rdram, st + 0), y = load_s16(rdram, st + 2);
    const uint32_t list = load_u32(rdram, st + 4);
    dlist::pipe_sync(rdram);
    emit(rdram, 0xED000000, dlist::high_resolution(rdram, ctx) ? 0x009FC77C : 0x004FC3BC);
    emit(rdram, 0xE3000A01, 0);
    emit(rdram, 0xD9D0F9FA, 0);
    emit(rdram, 0xFCFFFFFF, 0xFFFDF6FB);
    emit(rdram, 0xE200001C, 0x00504240);
    dlist::pipe_sync(rdram);
    emit(rdram, 0xFA000000, 0x00000001);
    const auto c = [](int32_t v) { return static_cast<uint32_t>(v) & 0x3FF; };
    emit(rdram, 0xF6000000 | c(x0 + 256) << 14 | c(y + 16) << 2, c(x0) << 14 | c(y) << 2);
    dlist::pipe_sync(rdram);

    emit(rdram, 0xE3000A01, 0x00200000);
    texture_modes(rdram);
    emit(rdram, 0xE2001E01, 0x00000001);
    emit(rdram, 0xFCFFFFFF, 0xFFFCF279);
    emit(rdram, 0xE200001C, 0);
    emit(rdram, 0xF9000000, 0x00000001);
    if (load_u8(rdram, part + kVisible) == 0) return;

    const uint32_t codes = records_to_rdram_end(list, 2);
    for (uint32_t g = 0; g < 4; ++g) {
        palette16(rdram, load_u32(rdram, kLabelPalettes + 4 * (g & 1)));
        if ((g & 1) == 0) {
            emit(rdram, 0xFD500000, load_u32(rdram, kLabelSheets + 4 * (g / 2)));
            emit(rdram, 0xF5500000, 0x07040100);
            emit(rdram, 0xE6000000, 0);
            emit(rdram, 0xF3000000, 0x073FF100);
            dlist::pipe_sync(rdram);
            emit(rdram, 0xF5401000, 0x00040100);
            emit(rdram, 0xF2000000, 0x001FC07C);
        }
        int32_t x = x0;
        for (uint32_t i = 0;; ++i, x += 8) {
            if (i == codes) {
                if (g == 0) walk_cut(g_label_walk_reports, GAME_REPORT_NAME(label_part_draw), list);
                break;
            }
            const uint16_t code = load_u16(rdram, list + 2 * i);
            if (code == text::label::kEndCode) break;
            const uint32_t n = call(rdram, ctx, vram::label_glyph_index, code);
            if (((n >> 6) & 3) != g) continue;
            const int32_t ulx = 4 * x, uly = 4 * y;
            texrect(rdram, ulx, uly, 4 * (x + 7), 4 * (y + 7));
            const int32_t ts = 256 * static_cast<int32_t>(n & 0x0F) - (ulx < 0 ? (ulx * 0x1000) >> 7 : 0);
            const int32_t tt = 16 * static_cast<int32_t>(n & 0x30) - (uly < 0 ? (uly * 0x400) >> 7 : 0);
            emit(rdram, 0xE1000000, (static_cast<uint32_t>(ts) & 0xFFFF) << 16 | (static_cast<uint32_t>(tt) & 0xFFFF));
            emit(rdram, 0xF1000000, 0x10000400);
        }
    }
}

}  // namespace game
