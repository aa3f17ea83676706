// The status screen of the pause menu: six framed icons with their page's
// numbers, a panel of three labelled summary numbers, four labelled strips,
// and a page selector of four pages turned by up and down (with wrap-around).
#include "game/records/kernel_records.h"
#include "game/scene_module/screen_pieces.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::scene_module {

namespace status_screen {
namespace gv = ::game::vram;
namespace sv = ::game::scene_module::vram;

constexpr uint32_t kScreenFile = 290;
constexpr uint32_t kKind = 541;
// Module tables.
constexpr uint32_t kIconLayouts = 0x80388CE0, kPanelLabelWidths = 0x80388D28, kStripLabelWidths = 0x80388D30;
// The label kinds are pairs of halfwords, kind then entry, 4 bytes per label; the strip and page
// name entries are single bytes.
constexpr uint32_t kPanelLabelKinds = 0x80388D38, kStripLabelEntries = 0x80388D44, kPageNameEntries = 0x80388D48;
constexpr uint32_t kIconEntries = 0x80388D4C, kPanelLabelColors = 0x80388D54, kPageNameColors = 0x80388D5C;
// The summary, strip and page value tables hold pointers to halfwords, while the anchors are x and
// y halfword pairs stored in place.
constexpr uint32_t kSummaryValues = 0x80388C78, kStripValues = 0x80388C88, kPageAnchors = 0x80388C98;
constexpr uint32_t kPageValues = 0x80388CC0, kPageColors = 0x80388CD0;
// The game state byte that picks the right edge's pictures.
constexpr uint32_t kRightEdgeByte = 0x801BBCE4;
constexpr uint32_t kPages = 4;

// One number through `draw_number_parts` (1 large, 0 small).
void number(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t table, uint32_t value, int32_t x,
            int32_t y, uint32_t c1, uint32_t c2, uint32_t size) {
    call_args(rdram, ctx, sv::draw_number_parts,
              {owner, table, value, static_cast<uint32_t>(x), static_cast<uint32_t>(y), c1, c2, size});
}
uint32_t value_at(uint8_t* rdram, uint32_t pointer_table, uint32_t i) {
    // Two loads: the table gives a pointer, and the number is read through it at the time of
    // drawing.
    return load_u16(rdram, load_u32(rdram, pointer_table + 4 * i));
}
}  // namespace status_screen

// a0 owner, a1 parts, a2 value, a3 units x, then y, colour entries 1 and 2 and
// the size: four digit parts, the leading zeros hidden (the units digit shows).
void draw_number_parts(uint8_t* rdram, vuderu_context* ctx) {
    using namespace status_screen;
    const uint32_t owner = arg0(ctx);
    // Only the low 16 bits count, and four digits are drawn, so 12345 would show as 2345.
    uint32_t value = arg2(ctx) & 0xFFFF;
    // Coordinates are sign-extended from 16 bits, so a position left of or above the origin
    // survives the trip through an argument word.
    const int32_t x = static_cast<int16_t>(arg3(ctx));
    const int32_t y = static_cast<int16_t>(stack_arg(rdram, ctx, 4));
    const uint32_t c1 = stack_arg(rdram, ctx, 5) & 0xFF, c2 = stack_arg(rdram, ctx, 6) & 0xFF;
    const bool large = (stack_arg(rdram, ctx, 7) & 0xFF) == 1;
    Pieces pieces(rdram, ctx, owner);
    // The number of parts before any digit is added is also the index of the first digit, so the
    // digits sit at n to n + 3, units first.
    const uint32_t n = pieces.gather();
    uint32_t digits[4];
    for (uint32_t i = 0; i < 4; ++i) {
        // Digits come out units first and step left from x. For 305 in the large size at x = 130
        // they are 5 at 130, 0 at 122, 3 at 114 and 0 at 106.
        const uint32_t d = value % 10;
        digits[i] = d;
        const int32_t at = static_cast<int32_t>(i);
        // The last value shifts the picture by one digit width per digit, 8 large and 7 small.
        // Small digits are set 6 apart, so neighbours overlap by one.
        if (large) pieces.add({0x66, x - 8 * at, y, 8, 12, kKind, 9, 8 * d}, c1, c2);
        else pieces.add({0x26, x - 6 * at, y, 7, 8, kKind, 8, 7 * d}, c1, c2);
        value /= 10;
    }
    // Runs from the thousands down and stops at the first nonzero digit: 305 hides one part, and 0
    // hides three. The test i >= 1 keeps the units digit and stops the unsigned index from passing
    // below 0.
    for (uint32_t i = 3; i >= 1 && digits[i] == 0; --i)
        set_visible(rdram, gathered(rdram, n + i), false, "draw_number_parts", sv::draw_number_parts);
}

// The panel's summary numbers: S0, then S2 with the slash and S1 before it, then S3.
void status_draw_summary(uint8_t* rdram, vuderu_context* ctx) {
    using namespace status_screen;
    const uint32_t self = arg0(ctx), table = arg1(ctx);
    number(rdram, ctx, self, table, value_at(rdram, kSummaryValues, 0), 130, 69, 23, 0, 1);
    number(rdram, ctx, self, table, value_at(rdram, kSummaryValues, 2), 130, 85, 25, 0, 1);
    // The second number's thousands place is at 130 - 24 = 106, so the slash fits at 98 and the
    // first number's units at 90. The offset of 80 is the slot after the ten digits of width 8.
    Pieces(rdram, ctx, self).add({0x26, 98, 85, 8, 12, kKind, 9, 80}, 25, 0);
    number(rdram, ctx, self, table, value_at(rdram, kSummaryValues, 1), 90, 85, 25, 0, 1);
    number(rdram, ctx, self, table, value_at(rdram, kSummaryValues, 3), 130, 101, 20, 0, 1);
}

void status_draw_row_values(uint8_t* rdram, vuderu_context* ctx) {
    using namespace status_screen;
    const uint32_t self = arg0(ctx), table = arg1(ctx);
    for (uint32_t i = 0; i < 4; ++i)
        number(rdram, ctx, self, table, value_at(rdram, kStripValues, i), 124, 134 + 16 * static_cast<int32_t>(i), 1,
               0, 0);
}

// The six numbers of the current page at their anchors; the first digit part kept.
void status_draw_page_values(uint8_t* rdram, vuderu_context* ctx) {
    using namespace status_screen;
    const uint32_t self = arg0(ctx), table = arg1(ctx);
    // Taken before the numbers are added, this count is the index of the first digit part, which
    // is looked up again at the end.
    const uint32_t n = call(rdram, ctx, gv::object_gather_parts, self);
    // The page indexes the tables without a check, so it must be 0 to 3; `status_screen_run` wraps
    // it before storing.
    const auto page = static_cast<uint32_t>(static_cast<int32_t>(load_s8(rdram, self + menu::page)));
    const uint32_t values = load_u32(rdram, kPageValues + 4 * page);
    const uint32_t c1 = load_u8(rdram, kPageColors + 2 * page), c2 = load_u8(rdram, kPageColors + 2 * page + 1);
    for (uint32_t i = 0; i < 6; ++i) {
        const int32_t x = load_s16(rdram, kPageAnchors + 4 * i) + 27, y = load_s16(rdram, kPageAnchors + 4 * i + 2) + 35;
        number(rdram, ctx, self, table, load_u16(rdram, values + 2 * i), x, y, c1, c2, 0);
    }
    // Saved so that `status_screen_run` can destroy this page's digits before drawing the next.
    // `status_screen_setup` draws them last, so none of its other pieces come after them.
    store_u32(rdram, word::status_page_part, gathered(rdram, n));
}

// First state: once file 290 is resident, the whole screen, then `status_screen_run`.
void status_screen_setup(uint8_t* rdram, vuderu_context* ctx) {
    using namespace status_screen;
    const uint32_t self = arg0(ctx), table = arg1(ctx);
    // Returning without a change of state makes this routine run again, and the request is
    // repeated until it gives a nonzero result.
    if (call(rdram, ctx, gv::request_resource_file, self, kScreenFile, 0) == 0) return;
    {
        Pieces pieces(rdram, ctx, self);
        for (uint32_t i = 0; i < 6; ++i) {
            // A layout is six halfwords: the icon's width and height, its x and y, then the
            // frame's x and y. Both y values are lowered by 20.
            const uint32_t l = kIconLayouts + 12 * i;
            const auto s16 = [&](uint32_t off) { return static_cast<int32_t>(load_s16(rdram, l + off)); };
            pieces.add({0x26, s16(8), s16(10) + 20, 48, 26, kKind, 0});
            pieces.add({0x66, s16(4), s16(6) + 20, static_cast<uint32_t>(s16(0)), static_cast<uint32_t>(s16(2)), kKind,
                        load_u8(rdram, kIconEntries + i)},
                       12, 0);
        }
        // The two edge pictures are consecutive entries, 28 and 29 or 30 and 31. The upper one
        // starts at 93 and is 64 tall, so the lower one begins at 157.
        const uint32_t edge = load_u8(rdram, kRightEdgeByte) == 0 ? 28 : 30;
        pieces.add({0x04, 208, 93, 32, 64, kKind, edge});
        pieces.add({0x04, 208, 157, 32, 24, kKind, edge + 1});
        pieces.add({0x26, 41, 30, 96, 20, 526, 6});
        pieces.add({0x26, 57, 33, 64, 16, kKind, 22});
        // The panel is three pieces side by side, 32, 64 and 32 wide, so each x is the previous x
        // plus its width: 27, 59, 123.
        pieces.add({0x26, 27, 59, 32, 64, kKind, 25});
        pieces.add({0x36, 59, 59, 64, 64, kKind, 26});
        pieces.add({0x26, 123, 59, 32, 64, kKind, 27});
        // Labels stand at y 69, 85 and 101, the rows `status_draw_summary` uses for its numbers;
        // move both together.
        for (uint32_t i = 0; i < 3; ++i)
            pieces.add({0x66, 31, 69 + 16 * static_cast<int32_t>(i),
                        static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, kPanelLabelWidths + 2 * i))), 16,
                        load_u16(rdram, kPanelLabelKinds + 4 * i), load_u16(rdram, kPanelLabelKinds + 4 * i + 2)},
                       load_u8(rdram, kPanelLabelColors + 2 * i), load_u8(rdram, kPanelLabelColors + 2 * i + 1));
        // Strips are 16 apart from y = 130, and `status_draw_row_values` puts its numbers 4 below
        // each strip's top.
        for (uint32_t i = 0; i < 4; ++i) {
            const int32_t dy = 16 * static_cast<int32_t>(i);
            pieces.add({0x26, 28, 130 + dy, 120, 14, kKind, 15});
            pieces.add({0x66, 35, 133 + dy,
                        static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, kStripLabelWidths + 2 * i))), 8,
                        kKind, load_u8(rdram, kStripLabelEntries + i)},
                       5, 0);
        }
        pieces.add({0x66, 220, 20, 8, 8, 521, 5}, 26, 3);
        pieces.add({0xE6, 220, 48, 8, 8, 521, 5, 0, 8}, 26, 3);
        // Counted before the box is added, so the count is the box's index. The same pattern finds
        // the first page name below.
        const uint32_t box_at = pieces.gather();
        pieces.add({0x26, 188, 30, 72, 16, kKind, 14});
        const uint32_t box = gathered(rdram, box_at);
        // Kept in a global word because the box is pulsed from `status_screen_run`, which has no
        // other handle to it.
        store_u32(rdram, word::status_box_part, box);
        call(rdram, ctx, gv::set_part_color1, box, 0);
        const uint32_t names_at = pieces.gather();
        const int32_t page = load_s8(rdram, self + menu::page);
        for (uint32_t i = 0; i < 4; ++i) {
            const uint32_t c = load_u8(rdram, kPageNameColors + 2 * i);
            // All four names are made at the same place and just one is left visible, so turning a
            // page needs no new name part.
            pieces.add({0x26, 188, 34, 72, 8, kKind, load_u8(rdram, kPageNameEntries + i)}, c, c);
            set_visible(rdram, pieces.last(), static_cast<int32_t>(i) == page, "status_screen_setup",
                        sv::status_screen_setup);
        }
        store_u32(rdram, word::status_selector_part, gathered(rdram, names_at));
    }
    call(rdram, ctx, sv::status_draw_summary, self, table);
    call(rdram, ctx, sv::status_draw_row_values, self, table);
    call(rdram, ctx, sv::status_draw_page_values, self, table);
    store_u8(rdram, self + menu::page, 0);
    store_u8(rdram, self + menu::redraw, 0);
    call(rdram, ctx, gv::object_set_state, self, sv::status_screen_run);
}

// Per frame: up and down turn the page (both count as up), the page's numbers
// redrawn, the page name shown, the box pulsed; B back to the pause menu,
// START closes it.
void status_screen_run(uint8_t* rdram, vuderu_context* ctx) {
    using namespace status_screen;
    const uint32_t self = arg0(ctx), table = arg1(ctx);
    const uint16_t dirs = pad_directions(rdram, self);
    const int32_t old = load_s8(rdram, self + menu::page);
    int32_t page = old;
    // Here the page may leave its range by one; it is wrapped below, before it is stored. The flag
    // asks for new numbers later in this same call.
    if (dirs & pad::up) {
        page -= 1;
        store_u8(rdram, self + menu::redraw, 1);
    } else if (dirs & pad::down) {
        page += 1;
        store_u8(rdram, self + menu::redraw, 1);
    }
    // The negative case needs its own test because % keeps the sign in C++: -1 becomes 3 here,
    // while 4 becomes 0 through the remainder.
    if (page < 0) page = kPages - 1;
    page %= static_cast<int32_t>(kPages);
    // Must be stored before the redraw, since `status_draw_page_values` reads the page from the
    // object and not from an argument.
    store_u8(rdram, self + menu::page, static_cast<uint8_t>(page));
    if (page != old) call(rdram, ctx, gv::sound_play_twin, kSoundMove);
    call(rdram, ctx, gv::show_page_marker, self, load_u32(rdram, word::status_selector_part), kPages);
    pulse(rdram, ctx, load_u32(rdram, word::status_box_part), 0x100, 0, 1, 34, 34);
    if (load_u8(rdram, self + menu::redraw) != 0) {
        // The old digits go first, because the redraw overwrites the saved part and would leave no
        // handle to them.
        call(rdram, ctx, gv::destroy_part_chain, load_u32(rdram, word::status_page_part));
        call(rdram, ctx, sv::status_draw_page_values, self, table);
        store_u8(rdram, self + menu::redraw, 0);
    }
    const uint16_t pressed = pad_pressed(rdram, self);
    // B is tested first and wins if START is pressed in the same frame. It hands
    // `pause_menu_setup` to `panel_close` as the way back, and the part chain is destroyed from
    // part 1, so part 0 is not the starting point.
    if (pressed & pad::b) {
        call(rdram, ctx, gv::destroy_part_chain, gathered(rdram, 1));
        call(rdram, ctx, gv::panel_close, self, gv::pause_menu_setup, kLeaveStatus, 0);
    } else if (pressed & pad::start) {
        close_pause_menu(rdram, ctx, self, kLeaveStatus);
    }
}

}  // namespace game::scene_module
