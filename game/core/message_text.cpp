// Message text layout: the text op's words become glyphs in the window's lines,
// two character codes a word. Each character is recorded with its reveal wait,
// fade-in and signal and rendered at the line's pen; the control codes break
// lines, end pages, raise prompts and open, scroll and close windows.
#include "game/core/message_records.h"
#include "game/core/message_window.h"
#include "game/core/text_records.h"
#include "game/records/game_state.h"
#include "game/support/routine.h"
#include "game/vram/core.h"

namespace game {

namespace {
namespace m = message;
namespace ctl = text::control;
namespace gl = text::glyph;

using m::current_window;
using m::window_index;

void copy_bytes(uint8_t* rdram, uint32_t to, uint32_t from, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) store_u8(rdram, to + i, load_u8(rdram, from + i));
}

void timing_reset(uint8_t* rdram) {
    store_u16(rdram, m::kWaitSum, 0);
    store_u16(rdram, m::kFadeSum, 0);
}

// The control block's spacing byte and scroll speed, from the style words.
void refresh_control(uint8_t* rdram) {
    const uint32_t c = load_u32(rdram, m::kControl);
    store_u8(rdram, c + 1, static_cast<uint8_t>(load_u16(rdram, m::kLineSpacing)));
    store_u16(rdram, c + ctl::scroll_speed, load_u16(rdram, m::kScrollSpeed));
}

// Each line (text slot) of the current window.
template <typename F>
void for_each_line(uint8_t* rdram, F&& f) {
    const uint32_t first = 4 * window_index(rdram), lines = load_u8(rdram, current_window(rdram) + m::window::lines);
    for (uint32_t i = 0; i < lines; ++i) f(text::slot_address(first + i));
}

// The glyph records of a slot up to the end mark. Records placed past the slot
// run on into the next ones as the game's do; the walk stops at the end of RDRAM.
template <typename F>
void for_each_record(uint8_t* rdram, uint32_t slot, F&& f) {
    constexpr uint32_t kEnd = vuderu::kRdramVramBase + vuderu::kRdramSize;
    for (uint32_t r = slot + text::slot::glyphs; r <= kEnd - gl::size && load_u8(rdram, r) != gl::kEnd; r += gl::size)
        if (f(r)) return;
}

void line_break(uint8_t* rdram, vuderu_context* ctx) {
    copy_bytes(rdram, load_u32(rdram, m::kWrite), m::kEndOfLine, gl::size);
    m::next_line(rdram, ctx);
}

void new_window(uint8_t* rdram) {
    const uint32_t win = current_window(rdram);
    store_u8(rdram, m::kLine, static_cast<uint8_t>(4 * window_index(rdram)));
    store_u16(rdram, win + m::window::x, load_u16(rdram, m::kWindowX));
    store_u16(rdram, win + m::window::y, load_u16(rdram, m::kWindowY));
    store_u16(rdram, win + m::window::line_x, load_u16(rdram, m::kLineX));
    store_u16(rdram, win + m::window::first_y, load_u16(rdram, m::kLineY));
    store_u8(rdram, win + m::window::lines, static_cast<uint8_t>(load_u16(rdram, m::kLines)));
    store_u8(rdram, win + m::window::used, 0);
    store_u16(rdram, win + m::window::next_x, load_u16(rdram, win + m::window::line_x));
    store_u16(rdram, win + m::window::next_y, load_u16(rdram, win + m::window::first_y));
    timing_reset(rdram);
}

// One code: its result (0 lets the word go on).
uint32_t text_code(uint8_t* rdram, vuderu_context* ctx, uint32_t c) {
    switch (c & 0xFF00) {
    case 0xF000: return 0;
    case 0xF100: store_u8(rdram, m::kPass, static_cast<uint8_t>(c & 0xF)); return 0;
    case 0xF200:
        store_u8(rdram, m::kPulse, static_cast<uint8_t>((c & 1) != 0 ? load_u16(rdram, m::kPulsePeriod) : 0));
        return 0;
    case 0xF300: line_break(rdram, ctx); return 0;
    case 0xF400: store_u8(rdram, m::kSignalOffset, static_cast<uint8_t>(c & 0xF)); return 0;
    case 0xF800: {
        timing_reset(rdram);
        const uint32_t win = current_window(rdram);
        store_u8(rdram, m::kLine, static_cast<uint8_t>(4 * window_index(rdram)));
        store_u8(rdram, win + m::window::used, 0);
        store_u16(rdram, win + m::window::next_x, load_u16(rdram, win + m::window::line_x));
        store_u16(rdram, win + m::window::next_y, load_u16(rdram, win + m::window::first_y));
        return 1;
    }
    case 0xF900: timing_reset(rdram); return 2;
    case 0xFA00:
        call(rdram, ctx, vram::message_prompt_place);
        timing_reset(rdram);
        return 3;
    case 0xFB00: timing_reset(rdram); return 4;
    case 0xFC00: new_window(rdram); return 5;
    case 0xFD00: timing_reset(rdram); return 6;
    case 0xFE00: timing_reset(rdram); return 7;
    case 0xFF00: return 8;
    default: call(rdram, ctx, vram::message_char_place, c); return 0;
    }
}

// The glyph record at the write pointer for `code`, rendered at the pen.
void place_glyph(uint8_t* rdram, vuderu_context* ctx, uint32_t code, bool prompt) {
    const uint32_t r = load_u32(rdram, m::kWrite);
    const uint32_t font = load_u8(rdram, m::kFontByte);
    const uint8_t offset = load_u8(rdram, m::kSignalOffset);
    store_u8(rdram, r + gl::font, static_cast<uint8_t>(font));
    const uint32_t letter =
        prompt ? 0 : call(rdram, ctx, vram::message_letter_adjust, code, load_u16(rdram, m::kRevealWait));
    store_u8(rdram, r + gl::signal, static_cast<uint8_t>(letter + offset));
    store_u8(rdram, r + gl::pass, load_u8(rdram, m::kPass));
    store_u8(rdram, r + gl::width, static_cast<uint8_t>(call(rdram, ctx, vram::glyph_width, font, code)));
    store_u8(rdram, r + gl::wait, static_cast<uint8_t>(load_u16(rdram, m::kRevealWait)));
    store_u8(rdram, r + gl::alpha, load_u16(rdram, m::kFadeStep) != 0 ? 0 : 255);
    store_u8(rdram, r + gl::pulse, prompt ? 16 : load_u8(rdram, m::kPulse));
    const uint32_t g = call(rdram, ctx, vram::glyph_index, font, code);
    call(rdram, ctx, vram::glyph_render, load_u8(rdram, m::kLine), load_u16(rdram, m::kPenX), font, g);
    if (prompt) {
        copy_bytes(rdram, r + gl::size, m::kEndAfterPrompt, gl::size);
    } else {
        store_u16(rdram, m::kPenX, static_cast<uint16_t>(load_u16(rdram, m::kPenX) + load_u8(rdram, r + gl::width)));
        store_u16(rdram, m::kWaitSum, static_cast<uint16_t>(load_u16(rdram, m::kWaitSum) + load_u8(rdram, r + gl::wait)));
        store_u32(rdram, m::kWrite, r + gl::size);
        copy_bytes(rdram, r + gl::size, m::kEndAfterChar, gl::size);
    }
    refresh_control(rdram);
}
}  // namespace

// a0 text word: the high code, then the low one unless the high one ended the
// word. v0 the result 0..8.
void message_text_word(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t w = arg0(ctx);
    uint32_t r = text_code(rdram, ctx, w >> 16);
    if (r == 0) r = text_code(rdram, ctx, w & 0xFFFF);
    set_v0(ctx, r);
}

// a0 code: placed at the pen of the current line.
void message_char_place(uint8_t* rdram, vuderu_context* ctx) { place_glyph(rdram, ctx, arg0(ctx) & 0xFFFF, false); }

// The pulsing prompt mark at the pen; the next text overwrites it.
void message_prompt_place(uint8_t* rdram, vuderu_context* ctx) { place_glyph(rdram, ctx, m::kPromptMark, true); }

// a0 code, a1 enable: the letter's signal byte, 0 for other codes or when a1 is 0.
void message_letter_adjust(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t code = arg1(ctx) != 0 ? (arg0(ctx) & 0xFFFF) : 0;
    uint32_t v = 0;
    if (code >= 0xA3E1 && code <= 0xA3FA) v = load_u8(rdram, m::kLetterSignals + code - 0xA3E1);
    else if (code >= 0xA3C1 && code <= 0xA3DA) v = load_u8(rdram, m::kLetterSignals + code - 0xA3C1);
    set_v0(ctx, v);
}

// a0 slot: it becomes the current line, empty, at the window's next line
// place, revealing after the text before it.
void message_line_begin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = call(rdram, ctx, vram::text_slot_address, arg0(ctx));
    const uint32_t win = current_window(rdram);
    store_u32(rdram, m::kSlot, s);
    store_u32(rdram, m::kControl, s + text::slot::control);
    store_u32(rdram, m::kWrite, s + text::slot::glyphs);
    store_u8(rdram, s + text::slot::changed, 1);
    store_u8(rdram, s + text::slot::visible, 1);
    store_u16(rdram, s + text::slot::x, load_u16(rdram, win + m::window::next_x));
    store_u16(rdram, s + text::slot::y, load_u16(rdram, win + m::window::next_y));
    store_u16(rdram, s + text::slot::reveal_wait, load_u16(rdram, m::kWaitSum));
    copy_bytes(rdram, s + text::slot::glyphs, m::kNewRecord, gl::size);
    copy_bytes(rdram, s + text::slot::control, m::kNewControl, ctl::size);
    refresh_control(rdram);
    store_u16(rdram, m::kPenX, 0);
    store_u8(rdram, m::kPass, 0);
    store_u8(rdram, m::kPulse, 0);
    store_u8(rdram, m::kSignalOffset, 0);
    if (const uint16_t step = load_u16(rdram, m::kFadeStep); step != 0) {
        const uint32_t c = s + text::slot::control;
        store_u16(rdram, c + ctl::fade_delay, load_u16(rdram, m::kFadeSum));
        store_u16(rdram, c + ctl::fade_step, step);
        store_u16(rdram, m::kFadeSum, static_cast<uint16_t>(load_u16(rdram, m::kFadeSum) + 256 / step));
    }
}

// v0 1 while a line of the current window still fades in or has glyphs waiting.
void message_page_busy(uint8_t* rdram, vuderu_context* ctx) {
    bool busy = false;
    for_each_line(rdram, [&](uint32_t s) {
        if (load_u16(rdram, s + text::slot::control + ctl::fade_step) != 0) busy = true;
        for_each_record(rdram, s, [&](uint32_t r) { return busy = busy || load_u8(rdram, r + gl::wait) != 0; });
    });
    set_v0(ctx, busy ? 1 : 0);
}

// The whole page at once: no waits, no fades, no signals.
void message_reveal_all(uint8_t* rdram, vuderu_context* ctx) {
    (void)ctx;
    for_each_line(rdram, [&](uint32_t s) {
        for_each_record(rdram, s, [&](uint32_t r) {
            store_u8(rdram, r + gl::signal, 0);
            store_u8(rdram, r + gl::wait, 0);
            store_u8(rdram, r + gl::alpha, 255);
            return false;
        });
        store_u16(rdram, s + text::slot::control + ctl::fade_delay, 0);
        store_u16(rdram, s + text::slot::control + ctl::fade_step, 0);
        store_u8(rdram, s + text::slot::changed, 1);
        store_u16(rdram, s + text::slot::reveal_wait, 0);
    });
    store_u16(rdram, gs::at(gs::text_signal), 0);
}

// Every line of the current window emptied and hidden.
void message_page_clear(uint8_t* rdram, vuderu_context* ctx) {
    (void)ctx;
    for_each_line(rdram, [&](uint32_t s) {
        store_u8(rdram, s + text::slot::changed, 1);
        store_u8(rdram, s + text::slot::visible, 0);
        store_u16(rdram, s + text::slot::reveal_wait, 0);
        copy_bytes(rdram, s + text::slot::control, m::kClearedControl, ctl::size);
        copy_bytes(rdram, s + text::slot::glyphs, m::kClearedRecord, gl::size);
    });
}

}  // namespace game
