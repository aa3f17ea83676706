#pragma once
// The title's list screens share one set of mechanics: a cursor over rows
// 0..last moved by the stick with wrap, a marker printed every frame, B for the
// screen's back routine and A, Z or START for the row's action; option rows
// show their current value with the highlight argument 2 (6 for the others).
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::screen_module {

inline constexpr uint32_t submenu_cursor = 0x801CC8C8;  // u8

struct ListScreen {
    uint8_t last;     // the last row
    uint32_t y0;      // the marker's y on row 0 (rows 10 apart, centred)
    uint32_t marker;  // the marker's format
    uint32_t back;    // the state installed by B
};

// Steps 1-5 of a frame of the list on `object`: true when a confirm arrived
// (the row is `submenu_cursor`); B has then already installed the back routine.
bool list_screen_input(uint8_t* rdram, vuderu_context* ctx, uint32_t object, const ListScreen& list);

// Three option rows in slots 1-3 at y0, y0 + 10, y0 + 20, each with its
// format and the highlight argument (2 for `chosen`, else 6).
inline constexpr uint32_t kHighlight = 2, kPlain = 6;
void print_option_rows(uint8_t* rdram, vuderu_context* ctx, const uint32_t (&formats)[3], uint32_t chosen,
                       uint32_t y0);

// Installs `state` on `object`.
void install(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state);

}  // namespace game::screen_module
