// The list screens' mechanics, written once for every sub-screen of the title.
#include "game/screen_module/list_screens.h"

#include "game/screen_module/screen_forms.h"

#include "game/records/kernel_records.h"
#include "game/screen_module/title_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"

namespace game::screen_module {

void install(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state) {
    call(rdram, ctx, ::game::vram::object_set_state, object, state);
}

void call_then_install(uint8_t* rdram, vuderu_context* ctx, uint32_t callee, uint32_t next) {
    // The object is read before the call, because the callee may overwrite the argument registers.
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, callee);
    install(rdram, ctx, o, next);
}

void print_blank_lines(uint8_t* rdram, vuderu_context* ctx, uint32_t slot, std::initializer_list<uint32_t> formats) {
    // Each format takes the next slot: three formats from slot 4 fill slots 4, 5 and 6.
    for (uint32_t f : formats) print_line(rdram, ctx, slot++, 0, 0, f);
}

void print_line(uint8_t* rdram, vuderu_context* ctx, uint32_t slot, uint32_t x, uint32_t y, uint32_t format) {
    call(rdram, ctx, ::game::vram::text_print, slot, x, y, format);
}

bool list_screen_input(uint8_t* rdram, vuderu_context* ctx, uint32_t object, const ListScreen& list) {
    uint8_t cursor = load_u8(rdram, submenu_cursor);
    // Up and down are applied in turn, so both in one frame cancel out. With last 3, up on row 0
    // gives 3 and down on row 3 gives 0. The wrap tests for equality, so the cursor must enter
    // within 0..last.
    if (call(rdram, ctx, vram::pad0_stick_pressed) & title::kStickUp) cursor = cursor == 0 ? list.last : cursor - 1;
    store_u8(rdram, submenu_cursor, cursor);
    if (call(rdram, ctx, vram::pad0_stick_pressed) & title::kStickDown) cursor = cursor == list.last ? 0 : cursor + 1;
    store_u8(rdram, submenu_cursor, cursor);
    call(rdram, ctx, ::game::vram::text_print, 0, list.x, list.y0 + title::kMenuLine * cursor, list.marker);
    // B does not end the function: with a confirm in the same frame the back state is installed
    // and the result is still true.
    if (call(rdram, ctx, vram::pad0_pressed) & 0x4000) install(rdram, ctx, object, list.back);
    return (call(rdram, ctx, vram::pad0_pressed) & title::kConfirm) != 0;
}

void print_option_rows(uint8_t* rdram, vuderu_context* ctx, const uint32_t* formats, std::size_t count,
                       uint32_t chosen, const OptionRows& at) {
    // With kCentredRows, row 2 prints in slot 3 at y 158. A chosen value of count or more
    // highlights no row.
    for (uint32_t i = 0; i < count; ++i)
        call_args(rdram, ctx, ::game::vram::text_print,
                  {at.slot + i, at.x, at.y0 + title::kMenuLine * i, formats[i], i == chosen ? kHighlight : kPlain});
}

}  // namespace game::screen_module
