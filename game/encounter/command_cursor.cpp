// The command menu's cursor over the page on show, the row colours that mark
// it, and the one-time gate of the menu's opening.
#include "game/encounter/command_menu.h"
#include "game/encounter/encounter_records.h"
#include "game/vram/encounter.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"

namespace game::encounter {

namespace {

using namespace menu;

uint32_t shown(uint8_t* rdram, uint32_t table_word, uint32_t i) {
    return load_u32(rdram, load_u32(rdram, table_word) + 4 * i);
}

// The rows on show coloured by the cursor; marked rows with their own colours.
void rows_highlight(uint8_t* rdram, vuderu_context* ctx, bool marks) {
    const uint32_t c = arg0(ctx);
    const int8_t rows = load_s8(rdram, c + kRowsOnShow), cursor = load_s8(rdram, c + kCursor);
    for (int32_t i = 0; i < rows; ++i) {
        const uint32_t label = shown(rdram, kShownLabels, static_cast<uint32_t>(i));
        const uint32_t strip = shown(rdram, kShownStrips, static_cast<uint32_t>(i));
        if (i == cursor) {
            call(rdram, ctx, game::vram::set_part_color1, label, 1);
            call(rdram, ctx, vram::command_strip_colors_selected, strip);
            continue;
        }
        call(rdram, ctx, game::vram::set_part_color1, label, 2);
        const bool marked = marks && load_u8(rdram, kMarks + static_cast<uint32_t>(i)) != 0;
        call(rdram, ctx, marked ? vram::command_strip_colors_marked : vram::command_strip_colors_normal, strip);
    }
}

}  // namespace

void command_strip_colors(uint8_t* rdram, vuderu_context* ctx, uint32_t first, uint32_t second) {
    call(rdram, ctx, game::vram::set_part_colors, arg0(ctx), first, second);
}

void command_rows_highlight(uint8_t* rdram, vuderu_context* ctx) { rows_highlight(rdram, ctx, false); }
void command_rows_highlight_marked(uint8_t* rdram, vuderu_context* ctx) { rows_highlight(rdram, ctx, true); }

// The page on show recoloured for the cursor.
void command_rows_refresh(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, vram::command_rows_highlight, arg0(ctx)); }

// a0 menu: v0 1 when the stick asked for up or down.
void menu_cursor_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    const uint16_t d = load_u16(rdram, load_u32(rdram, c + kPad) + 0x0C);
    const int8_t cursor = load_s8(rdram, c + kCursor), rows = load_s8(rdram, c + kRowsOnShow);
    int32_t step = 0;
    uint32_t asked = 0;
    if ((d & kStickUp) != 0) {
        asked = 1;
        if (cursor > 0) step = -1;
    } else if ((d & kStickDown) != 0) {
        asked = 1;
        if (cursor < rows - 1) step = 1;
    }
    if (step != 0) call(rdram, ctx, game::vram::sound_play_twin, 0x300, 0, static_cast<uint32_t>(step));
    store_u8(rdram, c + kCursor, static_cast<uint8_t>(cursor + step));
    call(rdram, ctx, vram::command_rows_refresh, c);
    set_v0(ctx, asked);
}

// a0 menu, a1 row: the cursor to the first selectable row from there down.
void command_cursor_next_selectable(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    int8_t r = static_cast<int8_t>(arg1(ctx));
    const int8_t rows = load_s8(rdram, c + kRowsOnShow);
    const auto selectable = [&](int8_t i) { return load_u8(rdram, row_at(static_cast<uint8_t>(i)) + row::selectable) != 0; };
    if (selectable(r)) return store_u8(rdram, c + kCursor, static_cast<uint8_t>(r));
    while (r < rows - 1) {
        ++r;
        if (selectable(r)) return store_u8(rdram, c + kCursor, static_cast<uint8_t>(r));
    }
}

// v0 1 the first time (the once byte set), then 0 until it is cleared.
void command_open_once(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u8(rdram, kOnceByte) != 0) return set_v0(ctx, 0);
    store_u8(rdram, kOnceByte, 1);
    set_v0(ctx, 1);
}

}  // namespace game::encounter
