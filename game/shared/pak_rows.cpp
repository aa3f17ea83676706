// A list row: one text box with up to three text lines, drawn for a directory
// entry, moved and cut to the list window while rows scroll, and hidden.
#include <iterator>

#include "game/shared/pak_menu_text.h"

namespace game {

namespace {
using namespace pak_menu;

constexpr uint32_t kRowKey = 0x8018F644;
constexpr uint32_t kPlacedKey = 0x8018F7D4;
constexpr uint32_t kHiddenKey = 0x8018F624;
constexpr uint32_t kHiddenLines[4] = {0x8018F634, 0x8018F638, 0x8018F63C, 0x8018F640};

constexpr uint32_t kSavedGame = 1;
constexpr uint32_t kClearedGame = 0xFF;  // location of a game saved cleared
constexpr uint32_t kClearedPlace = 0x8018F6A0, kPlace = 0x8018F6BC;
constexpr uint32_t kLevelLines[] = {0x8018F6DC, 0x8018F6FC, 0x8018F71C};  // levels 0, 1, 2
constexpr uint32_t kValueLine = 0x8018F73C;

// Rows of the other kinds: three fixed lines each, a line placed at x + 4 and
// y + dy, or an empty one at (0, 0).
struct FixedLine {
    uint32_t format;
    bool placed;
    int32_t dy;
};
struct FixedRow {
    uint32_t kind;
    FixedLine lines[3];
};
constexpr FixedRow kFixedRows[] = {
    {2, {{0x8018F758, false, 0}, {0x8018F75C, true, 10}, {0x8018F778, false, 0}}},
    {3, {{0x8018F77C, true, 4}, {0x8018F784, true, 16}, {0x8018F7A4, false, 0}}},
    {4, {{0x8018F7A8, true, 4}, {0x8018F7B0, true, 16}, {0x8018F7D0, false, 0}}},
};
constexpr FixedRow kEmptyRow = {0, {{0x8018F680, false, 0}, {0x8018F684, true, 10}, {0x8018F69C, false, 0}}};

const FixedRow& fixed_row(uint32_t kind) {
    for (const FixedRow& r : kFixedRows)
        if (r.kind == kind) return r;
    return kEmptyRow;
}

}  // namespace

// a0 box, a1 x, a2 y, a3 kind, then location, byte +3, the u16 at +4, byte +6
// and level of an entry: the row box set and its three lines printed. The
// entry's bytes come from a pak: byte +6 indexes the game's place tables in
// RDRAM, and a level above 2 prints no level line.
void pak_row_print(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t box = arg0(ctx) & 0xFF, kind = arg3(ctx) & 0xFF;
    const int32_t x = s16(arg1(ctx)), y = s16(arg2(ctx));
    const uint32_t location = stack_arg(rdram, ctx, 4) & 0xFF, b3 = stack_arg(rdram, ctx, 5) & 0xFF;
    const uint32_t value = stack_arg(rdram, ctx, 6) & 0xFFFF, b6 = stack_arg(rdram, ctx, 7) & 0xFF;
    const uint32_t level = stack_arg(rdram, ctx, 8) & 0xFF;
    const uint32_t slot = first_slot(box);
    const int32_t lx = s16(word(x + 4));

    set_box(rdram, ctx, box, kRowKey, {x, y, 110, 1, 35, 0, 0, 0, 128, 128, 128, 128, 128});
    if (kind == kSavedGame) {
        if (location == kClearedGame)
            print_line(rdram, ctx, slot, lx, s16(word(y - 2)), kClearedPlace);
        else
            print_line(rdram, ctx, slot, lx, s16(word(y - 2)), kPlace,
                       {load_u8(rdram, kPlaceTableA + b6), load_u8(rdram, kPlaceTableB + b6)});
        if (level < std::size(kLevelLines))
            print_line(rdram, ctx, slot + 1, lx, s16(word(y + 10)), kLevelLines[level], {b3});
        print_line(rdram, ctx, slot + 2, lx, s16(word(y + 22)), kValueLine, {value >> 6, value & 0x3F});
        return;
    }
    const FixedRow& row = fixed_row(kind);
    for (uint32_t k = 0; k < 3; ++k) {
        const FixedLine& line = row.lines[k];
        if (line.placed)
            print_line(rdram, ctx, slot + k, lx, s16(word(y + line.dy)), line.format);
        else
            empty_slot(rdram, ctx, slot + k, line.format);
    }
}

// a0 box, a1 x, a2 y, a3 window top, a4 window bottom (all s16): the box moved
// to (x, y) and cut to the window, its first three lines placed with their cut
// values (negative: the part above the window, positive: below it).
void pak_row_box_place(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t box = arg0(ctx) & 0xFF;
    const int32_t x = s16(arg1(ctx)), y = s16(arg2(ctx)), top = s16(arg3(ctx));
    const int32_t bottom = s16(stack_arg(rdram, ctx, 4));

    int32_t h = 35, v = y;
    if (y < top) {
        h = s16(word(y - top + 35));
        v = top;
    }
    if (v + h > bottom) h = s16(word(bottom - v));
    if (h <= 0) h = v = 0;
    call_args(rdram, ctx, vram::text_box_set, {box, kPlacedKey, word(x), word(v), word(h)});

    for (uint32_t k = 0; k < 3; ++k) {
        const int32_t line = y + 12 * static_cast<int32_t>(k);
        int32_t cut = 0;
        if (line < top + 2) cut = line - top - 2;
        if (line + 10 > bottom - 1) cut = line + 10 - bottom + 1;
        call(rdram, ctx, vram::text_slot_place, first_slot(box) + k, word(s16(word(x + 4))), word(s16(word(line - 2))),
             static_cast<uint32_t>(cut) & 0xFF);
    }
}

// a0 box: the box hidden and its four text slots emptied.
void pak_row_box_hide(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t box = arg0(ctx) & 0xFF;
    hide_box(rdram, ctx, box, kHiddenKey);
    for (uint32_t k = 0; k < 4; ++k) empty_slot(rdram, ctx, first_slot(box) + k, kHiddenLines[k]);
}

}  // namespace game
