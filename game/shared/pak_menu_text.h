#pragma once
// How the pak menus reach the text system: text lines printed into slots, slots
// emptied, boxes set from a key string and a list of numbers, coloured or
// hidden, and a directory entry drawn as a list row. Coordinates are the game's
// s16 values, passed as sign-extended words.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "game/shared/pak_menu.h"
#include "game/shared/save_note.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/shared.h"

namespace game::pak_menu {

inline uint32_t word(int32_t v) { return static_cast<uint32_t>(v); }
inline int32_t s16(uint32_t v) { return static_cast<int16_t>(v); }

// text_print (slot, x, y, format, arguments...).
inline void print_line(uint8_t* rdram, vuderu_context* ctx, uint32_t slot, int32_t x, int32_t y, uint32_t format,
                       std::initializer_list<uint32_t> args = {}) {
    if (args.size() == 0) {
        call(rdram, ctx, vram::text_print, slot, word(x), word(y), format);
        return;
    }
    std::array<uint32_t, 8> words{slot, word(x), word(y), format};
    std::size_t n = 4;
    for (uint32_t a : args) words.at(n++) = a;
    call_args(rdram, ctx, vram::text_print, std::span<const uint32_t>(words.data(), n));
}

// A slot emptied: an empty format at (0, 0).
inline void empty_slot(uint8_t* rdram, vuderu_context* ctx, uint32_t slot, uint32_t format) {
    print_line(rdram, ctx, slot, 0, 0, format);
}

// The most numbers a box key string takes: position x and y, then eleven more.
inline constexpr std::size_t kBoxNumbers = 13;
using BoxNumbers = std::array<int32_t, kBoxNumbers>;

// text_box_set (box, key, numbers...).
inline void set_box(uint8_t* rdram, vuderu_context* ctx, uint32_t box, uint32_t key, const BoxNumbers& numbers) {
    std::array<uint32_t, 2 + kBoxNumbers> words{box, key};
    for (std::size_t i = 0; i < kBoxNumbers; ++i) words[2 + i] = word(numbers[i]);
    call_args(rdram, ctx, vram::text_box_set, words);
}

// A box hidden: its key with every number 0.
inline void hide_box(uint8_t* rdram, vuderu_context* ctx, uint32_t box, uint32_t key) {
    set_box(rdram, ctx, box, key, BoxNumbers{});
}

// A row box lit (255) or dimmed (128): a key that takes the one colour value.
inline constexpr uint32_t kLit = 255, kDimmed = 128;
inline void colour_box(uint8_t* rdram, vuderu_context* ctx, uint32_t box, uint32_t key, uint32_t value) {
    call(rdram, ctx, vram::text_box_set, box, key, value);
}

// pak_row_print (box, x, y, ...) with the fields of the directory entry at
// `entry`: kind, location, byte +3, the u16 at +4, byte +6 and level.
inline void print_entry_row(uint8_t* rdram, vuderu_context* ctx, uint32_t box, int32_t x, int32_t y, uint32_t entry) {
    namespace e = save_note::entry;
    call_args(rdram, ctx, vram::pak_row_print,
              {box, word(x), word(y), load_u8(rdram, entry + e::kind), load_u8(rdram, entry + e::location),
               load_u8(rdram, entry + e::record_byte), load_u16(rdram, entry + e::clock), load_u8(rdram, entry + e::marker),
               load_u8(rdram, entry + e::level)});
}

// pak_row_box_place (box, x, y) cut to the list window.
inline void place_row_box(uint8_t* rdram, vuderu_context* ctx, uint32_t box, int32_t x, int32_t y) {
    call_args(rdram, ctx, vram::pak_row_box_place, {box, word(x), word(y), word(kWindowTop), word(kWindowBottom)});
}

}  // namespace game::pak_menu
