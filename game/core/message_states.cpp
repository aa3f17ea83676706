// The message window's states: waiting for the reveal and for buttons, page
// ends, the scroll of the lines, windows growing open and shrinking closed, and
// the choice cursor. Each gives the object back to the script runner when its
// work is done.
#include <cstdint>

#include "game/core/message_records.h"
#include "game/core/message_window.h"
#include "game/core/text_records.h"
#include "game/records/kernel_records.h"
#include "game/records/pad_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
namespace m = message;
namespace ctl = text::control;

constexpr uint32_t kPadPressed = 0x4, kPadEntered = 0xC;

using m::current_window;
using m::line_height;
using m::window_index;

void set_state(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state) {
    call(rdram, ctx, vram::object_set_state, object, state);
}
void run_next(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    set_state(rdram, ctx, object, vram::message_window_run_state);
}
bool busy(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, vram::message_page_busy) != 0; }

// Controllers 0 and 1's new presses, kept for other code.
void store_pressed(uint8_t* rdram) {
    store_u16(rdram, m::kPressed,
              static_cast<uint16_t>(load_u16(rdram, pad::kPadRecords + kPadPressed) |
                                    load_u16(rdram, pad::kPadRecords + 32 + kPadPressed)));
}

// The pad that answers prompts, through the pad table.
uint32_t answer_pad(uint8_t* rdram) { return load_u32(rdram, m::kPads + 4 * load_u16(rdram, m::kPadIndex)); }

// True when an answer button was pressed; the cancel flag then tells B alone.
bool answered(uint8_t* rdram) {
    const uint16_t b = load_u16(rdram, answer_pad(rdram) + kPadPressed);
    if (b < m::kAnswerButtons) return false;
    store_u16(rdram, m::kCancel, (b & m::kNotB) == 0 ? 1 : 0);
    return true;
}

// Reveal the page unless the skip lock holds it back; true when revealed.
bool reveal_unless_locked(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u16(rdram, m::kSkipLock) != 0) return false;
    call(rdram, ctx, vram::message_reveal_all);
    return true;
}

void box_set(uint8_t* rdram, vuderu_context* ctx, uint32_t key, uint32_t a = 0, uint32_t b = 0) {
    call(rdram, ctx, vram::text_box_set, window_index(rdram), key, a, b);
}

// The colours, box values and size factors of a window kind.
struct WindowKind {
    uint8_t red, green, blue, alpha, a, b, g, h;
};
constexpr WindowKind kKinds[] = {
    {0, 0, 0, 0, 0, 0, 96, 96},        {0, 0, 0, 0, 0, 0, 0, 0},         {0, 0, 128, 0, 128, 0, 96, 96},
    {0, 0, 0, 192, 192, 192, 240, 192}, {64, 64, 64, 192, 192, 192, 128, 192}, {0, 0, 0, 0, 0, 0, 128, 128},
    {0, 0, 0, 0, 0, 0, 1, 1},
};
constexpr uint32_t kKindCount = sizeof kKinds / sizeof kKinds[0];

// Key strings of the window's box when it opens, per instant flag 0 and 1.
constexpr uint32_t kKeyOpen[2] = {0x8004CCA0, 0x8004CCC0};

// The glyph of `code` rendered into `line` at x, in the message font.
void render_at(uint8_t* rdram, vuderu_context* ctx, uint32_t line, uint32_t x, uint16_t code) {
    const uint32_t font = load_u8(rdram, m::kFontByte);
    const uint32_t g = call(rdram, ctx, vram::glyph_index, font, code);
    call(rdram, ctx, vram::glyph_render, line, x, font, g);
}
uint32_t choice_record(uint32_t i) { return m::kChoices + m::kChoiceSize * i; }
}  // namespace

// The message window's first state: no script yet, then the runner.
void message_window_init_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, vram::message_start, 0u);
    run_next(rdram, ctx, object);
}

// Until the page has appeared; an answer button shows it at once.
void message_wait_reveal_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_pressed(rdram);
    if (!busy(rdram, ctx)) return run_next(rdram, ctx, object);
    if (answered(rdram) && reveal_unless_locked(rdram, ctx)) run_next(rdram, ctx, object);
}

// A prompt: once the page has appeared, an answer button advances the script.
void message_wait_button_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_pressed(rdram);
    store_u8(rdram, m::kPrompt, busy(rdram, ctx) ? 0 : 1);
    if (!answered(rdram)) return;
    if (load_u8(rdram, m::kPrompt) == 1) {
        store_u8(rdram, m::kPrompt, 0);
        store_u8(rdram, m::kAdvance, 1);
        set_state(rdram, ctx, object, vram::message_advance_state);
        return;
    }
    reveal_unless_locked(rdram, ctx);
}

// The advance byte is 1 for the one frame after an answered prompt.
void message_advance_state(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, m::kAdvance, 0);
    run_next(rdram, ctx, arg0(ctx));
}

// Once the page has appeared: the window's lines emptied, the first begun.
void message_page_end_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (busy(rdram, ctx)) return;
    call(rdram, ctx, vram::message_page_clear);
    call(rdram, ctx, vram::message_line_begin, load_u8(rdram, m::kLine));
    run_next(rdram, ctx, object);
}

// Once the page has appeared, every line moves up one line: the top one
// scrolls out and is erased, the others scroll into their new places.
void message_scroll_begin_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_pressed(rdram);
    if (busy(rdram, ctx)) {
        if (answered(rdram)) reveal_unless_locked(rdram, ctx);
        return;
    }
    const uint32_t d = line_height(rdram);
    const uint32_t win = current_window(rdram), first = 4 * window_index(rdram);
    const int16_t top = load_s16(rdram, win + m::window::first_y);
    for (uint32_t i = 0; i < load_u8(rdram, win + m::window::lines); ++i) {
        const uint32_t s = text::slot_address(first + i);
        if (load_u8(rdram, s + text::slot::visible) == 0) continue;
        uint8_t mode = 1;
        if (load_s16(rdram, s + text::slot::y) != top) {
            store_u16(rdram, s + text::slot::y, static_cast<uint16_t>(load_u16(rdram, s + text::slot::y) - d));
            mode = 2;
        }
        store_u8(rdram, s + text::slot::control + ctl::scroll_mode, mode);
        store_u8(rdram, s + text::slot::control + ctl::scroll_length, static_cast<uint8_t>(d));
    }
    const uint32_t w = load_u32(rdram, m::kWrite);
    for (uint32_t b = 0; b < text::glyph::size; ++b) store_u8(rdram, w + b, load_u8(rdram, m::kEndOfLine + b));
    set_state(rdram, ctx, object, vram::message_scroll_state);
}

// Until the text parts have ended every line's scroll; then the next line of
// the window's ring begins.
void message_scroll_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t win = current_window(rdram), first = 4 * window_index(rdram);
    const int32_t lines = load_u8(rdram, win + m::window::lines);
    for (int32_t i = 0; i < lines; ++i) {
        const uint32_t s = text::slot_address(first + static_cast<uint32_t>(i));
        if (load_u8(rdram, s + text::slot::visible) != 0 &&
            load_u8(rdram, s + text::slot::control + ctl::scroll_mode) != 0)
            return;
    }
    m::next_line(rdram, ctx);
    run_next(rdram, ctx, object);
}

// A new window: its colours and size factors from the window kind, its size
// words from the position mode, its box configured; then it grows.
void message_window_open_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (window_index(rdram) < 8) call(rdram, ctx, vram::message_line_begin, load_u8(rdram, m::kLine));
    const uint32_t win = current_window(rdram);
    // The kind comes from a script variable; the game defines only 0..6, and any
    // other kind is drawn as kind 1 (no colour, no size).
    const uint16_t kind_number = load_u16(rdram, m::kWindowKind);
    const WindowKind& k = kKinds[kind_number < kKindCount ? kind_number : 1];
    store_u8(rdram, win + m::window::g, k.g);
    store_u8(rdram, win + m::window::h, k.h);
    const uint16_t mode = load_u16(rdram, m::kPositionMode);
    if (mode == 0 || mode == 1) {
        store_u16(rdram, win + m::window::size_a, load_u16(rdram, m::kWindowWidth));
        store_u16(rdram, win + m::window::size_b, load_u16(rdram, m::kWindowHeight));
        store_u16(rdram, win + m::window::size_c, mode == 0 ? 2 : 1);
    }
    const uint16_t instant = load_u16(rdram, m::kInstant);
    if (instant <= 1) {
        call_args(rdram, ctx, vram::text_box_set,
                  {window_index(rdram), kKeyOpen[instant], load_u16(rdram, win + m::window::x),
                   load_u16(rdram, win + m::window::y), load_u16(rdram, win + m::window::size_a),
                   load_u16(rdram, win + m::window::size_b), load_u16(rdram, win + m::window::size_c), k.red,
                   k.green, k.blue, k.alpha, k.a, k.b});
    }
    set_state(rdram, ctx, object, vram::message_window_grow_state);
}

// The window's box grows by a tenth of its size a frame (ten frames); with the
// instant flag 1 it is open at once, with 2 and more it never finishes.
void message_window_grow_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (const uint16_t instant = load_u16(rdram, m::kInstant); instant != 0) {
        if (instant == 1) run_next(rdram, ctx, object);
        return;
    }
    const uint32_t win = current_window(rdram);
    const int32_t g = load_u8(rdram, win + m::window::g), h = load_u8(rdram, win + m::window::h);
    const int32_t width = static_cast<int16_t>(load_s16(rdram, win + m::window::width) + 16 * g / 10);
    const int32_t height = static_cast<int16_t>(load_s16(rdram, win + m::window::height) + 16 * h / 10);
    store_u16(rdram, win + m::window::width, static_cast<uint16_t>(width));
    store_u16(rdram, win + m::window::height, static_cast<uint16_t>(height));
    if (width < 16 * g && height < 16 * h) {
        box_set(rdram, ctx, m::kKeyGrowing, static_cast<uint32_t>(width / 16), static_cast<uint32_t>(height / 16));
        return;
    }
    box_set(rdram, ctx, m::kKeyGrown, static_cast<uint32_t>(g), static_cast<uint32_t>(h));
    run_next(rdram, ctx, object);
}

// Once the page has appeared its lines are emptied; then the window shrinks.
void message_window_close_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (window_index(rdram) < 8) {
        if (busy(rdram, ctx)) return;
        call(rdram, ctx, vram::message_page_clear);
    }
    set_state(rdram, ctx, object, vram::message_window_shrink_state);
}

void message_window_shrink_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (const uint16_t instant = load_u16(rdram, m::kInstant); instant != 0) {
        if (instant == 1) {
            box_set(rdram, ctx, m::kKeyClosedAtOnce);
            run_next(rdram, ctx, object);
        }
        return;
    }
    const uint32_t win = current_window(rdram);
    const int32_t g = load_u8(rdram, win + m::window::g), h = load_u8(rdram, win + m::window::h);
    const int32_t width = static_cast<int16_t>(load_s16(rdram, win + m::window::width) - 16 * g / 10);
    const int32_t height = static_cast<int16_t>(load_s16(rdram, win + m::window::height) - 16 * h / 10);
    store_u16(rdram, win + m::window::width, static_cast<uint16_t>(width));
    store_u16(rdram, win + m::window::height, static_cast<uint16_t>(height));
    if (width > 0 && height > 0) {
        box_set(rdram, ctx, m::kKeyShrinking, static_cast<uint32_t>(width / 16), static_cast<uint32_t>(height / 16));
        return;
    }
    for (uint32_t f = m::window::width; f <= m::window::cleared + 4; f += 2) store_u16(rdram, win + f, 0);
    box_set(rdram, ctx, m::kKeyShrunk);
    run_next(rdram, ctx, object);
}

// Once the page has appeared: the cursor mark at the first choice.
void message_choice_init_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (busy(rdram, ctx)) return;
    store_u8(rdram, m::kCursor, 0);
    render_at(rdram, ctx, load_u8(rdram, choice_record(0) + m::choice::line),
              load_u16(rdram, choice_record(0) + m::choice::x), m::kCursorMark);
    set_state(rdram, ctx, object, vram::message_choice_state);
}

// The cursor moves around the ring of choices with the stick (left and right
// along one line, up and down across lines); an answer button picks the choice.
void message_choice_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_pressed(rdram);
    const uint32_t cursor = load_u8(rdram, m::kCursor), c = choice_record(cursor);
    const uint32_t next = load_u8(rdram, c + m::choice::next), prev = load_u8(rdram, c + m::choice::prev);
    const bool one_line = load_u8(rdram, choice_record(next) + m::choice::line) == load_u8(rdram, c + m::choice::line);
    const uint16_t entered = load_u16(rdram, answer_pad(rdram) + kPadEntered);
    const uint16_t back = one_line ? m::kLeft : m::kUp, on = one_line ? m::kRight : m::kDown;
    int32_t to = -1;
    if (entered & back) to = static_cast<int32_t>(prev);
    else if (entered & on) to = static_cast<int32_t>(next);
    if (to >= 0) {
        render_at(rdram, ctx, load_u8(rdram, c + m::choice::line), load_u16(rdram, c + m::choice::x), text::kFullSpace);
        const uint32_t n = choice_record(static_cast<uint32_t>(to));
        render_at(rdram, ctx, load_u8(rdram, n + m::choice::line), load_u16(rdram, n + m::choice::x), m::kCursorMark);
        store_u8(rdram, m::kCursor, static_cast<uint8_t>(to));
    }
    if (!answered(rdram)) return;
    store_u32(rdram, m::kScript, load_u32(rdram, choice_record(load_u8(rdram, m::kCursor)) + m::choice::target));
    run_next(rdram, ctx, object);
}

}  // namespace game
