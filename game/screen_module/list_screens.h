#pragma once
// The title's list screens share one set of mechanics: a cursor over rows
// 0..last moved by the stick with wrap, a marker printed every frame, B for the
// screen's back routine and A, Z or START for the row's action; option rows
// show their current value with the highlight argument 2 (6 for the others).
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "runtime/vuderu_context.h"

namespace game::screen_module {

inline constexpr uint32_t submenu_cursor = 0x801CC8C8;  // u8

struct ListScreen {
    uint8_t last;          // the last row
    uint32_t y0;           // the marker's y on row 0 (rows 10 apart)
    uint32_t marker;       // the marker's format
    uint32_t back;         // the state installed by B
    uint32_t x = 2000;     // the marker's x (2000: centred)
};

// Steps 1-5 of a frame of the list on `object`: true when a confirm arrived
// (the row is `submenu_cursor`); B has then already installed the back routine.
bool list_screen_input(uint8_t* rdram, vuderu_context* ctx, uint32_t object, const ListScreen& list);

// Option rows in consecutive slots from `slot` at y0, y0 + 10 ..., each with
// its format and the highlight argument (2 for `chosen`, else 6).
inline constexpr uint32_t kHighlight = 2, kPlain = 6;
struct OptionRows {
    uint32_t slot, x, y0;
};
inline constexpr OptionRows kCentredRows{1, 2000, 138};
template <std::size_t N>
void print_option_rows(uint8_t* rdram, vuderu_context* ctx, const uint32_t (&formats)[N], uint32_t chosen,
                       const OptionRows& at = kCentredRows) {
    print_option_rows(rdram, ctx, formats, N, chosen, at);
}
void print_option_rows(uint8_t* rdram, vuderu_context* ctx, const uint32_t* formats, std::size_t count,
                       uint32_t chosen, const OptionRows& at);

// One line of text without arguments: `text_print` (slot, x, y, format).
void print_line(uint8_t* rdram, vuderu_context* ctx, uint32_t slot, uint32_t x, uint32_t y, uint32_t format);

// Lines at (0, 0) in consecutive slots from `slot` (the screens' blank lines).
void print_blank_lines(uint8_t* rdram, vuderu_context* ctx, uint32_t slot, std::initializer_list<uint32_t> formats);

// Installs `state` on `object`.
void install(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state);

}  // namespace game::screen_module
