#pragma once
// The current message window and its ring of lines, as the message routines
// read and advance them.
#include <cstdint>

#include "game/core/message_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"

namespace game::message {

inline uint32_t window_index(uint8_t* rdram) { return load_u16(rdram, kWindowIndex); }
inline uint32_t current_window(uint8_t* rdram) { return window_address(window_index(rdram)); }
// The pen's step from one line to the next: the font's line height plus the spacing.
inline uint32_t line_height(uint8_t* rdram) {
    return load_u8(rdram, kLineHeights + load_u16(rdram, kFont)) + load_u16(rdram, kLineSpacing);
}

// The next line of the current window: the current line moves on in the
// window's ring of slots, the window counts one more line used and lowers its
// pen (until every line is used), and the line begins.
inline void next_line(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t win = current_window(rdram), first = 4 * window_index(rdram);
    const int32_t lines = load_u8(rdram, win + window::lines);
    const uint32_t line = load_u8(rdram, kLine);
    store_u8(rdram, kLine, static_cast<uint8_t>(static_cast<int32_t>(line - first) < lines - 1 ? line + 1 : first));
    const uint8_t used = load_u8(rdram, win + window::used);
    if (used < lines - 1) {
        store_u8(rdram, win + window::used, static_cast<uint8_t>(used + 1));
        store_u16(rdram, win + window::next_y,
                  static_cast<uint16_t>(load_u16(rdram, win + window::next_y) + line_height(rdram)));
    }
    call(rdram, ctx, vram::message_line_begin, load_u8(rdram, kLine));
}

}  // namespace game::message
