// The command menu's pages: label and strip parts, highlights and arrows, the
// pair page's availability, the row table and its fillers, and the page
// builder with its layouts, the category page and the list openers.
#include "game/encounter/command_menu.h"
#include "game/encounter/encounter_records.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::encounter {

namespace {

using namespace menu;

uint32_t gather(uint8_t* rdram, vuderu_context* ctx, uint32_t owner) {
    return call(rdram, ctx, game::vram::object_gather_parts, owner);
}

uint32_t entry_of(uint8_t* rdram, uint32_t parts, uint32_t i) { return load_u32(rdram, parts + 4 * i); }

// One part of kind 544 at (x, y) of w x h, its counter byte on the stack.
void kind_part(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t flags, int32_t x, int32_t y, uint32_t w,
               uint32_t h, uint32_t entry) {
    kind_sprite_create(rdram, ctx, owner, {flags, x, y, w, h, 0, 0, 544, entry});
}

int32_t s16_arg(uint32_t v) { return static_cast<int16_t>(v); }

}  // namespace

uint32_t kind_sprite_create(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const KindSprite& k) {
    StackFrame frame(ctx, 8);
    store_u8(rdram, frame.addr(), 0);
    return call_args(rdram, ctx, game::vram::create_kind_part,
                     {owner, frame.addr(), k.flags, static_cast<uint32_t>(static_cast<int16_t>(k.x)),
                      static_cast<uint32_t>(static_cast<int16_t>(k.y)), k.width, k.height, k.extra_a, k.extra_b, 255,
                      k.kind, k.entry});
}

// ---- Parts of a page --------------------------------------------------------

void command_rows_enable_all(uint8_t* rdram, vuderu_context*) {
    for (uint32_t r = 0; r < kRows; ++r) store_u8(rdram, row_at(r) + row::enabled, 1);
}

// a0 owner, a1 parts, a2 strip type, a3 x, stack y, colours: v0 the strip.
void menu_frame_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), parts = arg1(ctx), type = arg2(ctx) & 0xFF;
    const int32_t x = s16_arg(arg3(ctx)), y = s16_arg(stack_arg(rdram, ctx, 4));
    const uint32_t c1 = stack_arg(rdram, ctx, 5), c2 = stack_arg(rdram, ctx, 6);
    const uint32_t n = gather(rdram, ctx, owner);
    if (type == 2) kind_part(rdram, ctx, owner, 0xE6, x + 32, y + 122, 256, 16, 2);
    else if (type == 1) kind_part(rdram, ctx, owner, 0x66, x + 96, y + 122, 128, 16, 1);
    const uint32_t strip = entry_of(rdram, parts, n);
    // Another type makes no part: the entry is only coloured when it holds one.
    if (strip != 0) call(rdram, ctx, game::vram::set_part_colors, strip, c1, c2);
    set_v0(ctx, strip);
}

// a0 owner, a1 parts, a2 entry, a3 x offset, stack y offset and colour: v0 the label.
void command_label_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), parts = arg1(ctx), entry = arg2(ctx) & 0xFF;
    const int32_t x = s16_arg(arg3(ctx)), y = s16_arg(stack_arg(rdram, ctx, 4));
    const uint32_t colour = stack_arg(rdram, ctx, 5) & 0xFF;
    const uint32_t n = gather(rdram, ctx, owner);
    kind_part(rdram, ctx, owner, 38, x + 108, y + 122, 104, 16, entry);
    const uint32_t label = entry_of(rdram, parts, n);
    if (label != 0) call(rdram, ctx, game::vram::set_part_color1, label, colour);
    set_v0(ctx, label);
}

void command_entries_highlight(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), parts = arg1(ctx);
    const int8_t n = load_s8(rdram, c + rows_shown), cursor = load_s8(rdram, c + kCursor);
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t p = entry_of(rdram, parts, static_cast<uint32_t>(i));
        if (i == cursor) call_args(rdram, ctx, game::vram::pulse_part_colors, {p, 0x200, 4, 11, 1, 4, 3});
        else call(rdram, ctx, game::vram::set_part_colors, p, 13, 13);
    }
}

// a0 two parts, a1 and a2 the x offsets: each centred on 160 + its offset.
void command_arrows_place(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg0(ctx);
    const int32_t at[2] = {s16_arg(arg1(ctx)), s16_arg(arg2(ctx))};
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t compact = load_u32(rdram, load_u32(rdram, table + 4 * i) + kernel::part::compact);
        const int32_t width = load_s16(rdram, compact + 0x04);
        store_u16(rdram, compact + 0x00, static_cast<uint16_t>(at[i] - width / 2 + 160));
    }
}

void command_pair_availability(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), r = load_u32(rdram, c + kDeciding);
    uint32_t bits = (load_u32(rdram, r + side::state) >> 31) == 0 ? 2 : 0;
    if (load_u8(rdram, c + kPairOffered) != 0 && (load_u8(rdram, r + 0x33) & 0x80) == 0) bits |= 1;
    set_v0(ctx, bits);
}

// a0 menu, a1 the pair page's first label: unavailable choices in the column colour.
void command_pair_labels_colour(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), first = arg1(ctx);
    const uint8_t bits = load_u8(rdram, c + kPairBits);
    if ((bits & 1) == 0) call(rdram, ctx, game::vram::set_part_color1, load_u32(rdram, first + kernel::part::owner_next), 2);
    if ((bits & 2) == 0) call(rdram, ctx, game::vram::set_part_color1, first, 2);
}

// a0 menu, a1 the pair page's first strip.
void command_pair_strips_colour(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), first = arg1(ctx);
    const uint8_t bits = load_u8(rdram, c + kPairBits);
    if ((bits & 1) == 0) call(rdram, ctx, game::vram::set_part_colors, load_u32(rdram, first + kernel::part::owner_next), 8, 9);
    if ((bits & 2) == 0) call(rdram, ctx, game::vram::set_part_colors, first, 8, 9);
}

// a0 menu, a1 first strip: the strips of disabled rows greyed.
void command_rows_grey(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    uint32_t strip = arg1(ctx);
    const int8_t n = load_s8(rdram, c + kEntries);
    for (int32_t i = 0; i < n && strip != 0; ++i) {
        if (load_u8(rdram, row_at(static_cast<uint32_t>(i)) + row::enabled) == 0)
            call(rdram, ctx, game::vram::set_part_colors, strip, 2, 14);
        strip = load_u32(rdram, strip + kernel::part::owner_next);
    }
}

// ---- Row fillers --------------------------------------------------------------

namespace {
// A row's place and hidden label: the label of a page row i at (x0, y0 + 18 i).
void place_row(uint8_t* rdram, vuderu_context* ctx, uint32_t c, uint32_t i, uint32_t label) {
    const int32_t n = load_s8(rdram, c + kEntries);
    const int32_t x0 = static_cast<int16_t>(-280 * load_s8(rdram, c + kSlide)), y0 = 9 - 9 * n + 18 * static_cast<int32_t>(i);
    const uint32_t r = row_at(i);
    store_u32(rdram, r + row::label, label);
    store_u16(rdram, r + row::x, static_cast<uint16_t>(x0));
    store_u16(rdram, r + row::y, static_cast<uint16_t>(y0));
    const uint32_t n_before = gather(rdram, ctx, c);
    kind_part(rdram, ctx, c, 38, x0 + 108, y0 + 122, 104, 16, label & 0xFF);
    if (gather(rdram, ctx, c) > n_before) store_u16(rdram, entry_of(rdram, kGatheredParts, n_before) + kernel::part::visible, 0);
}
}  // namespace

// The rows of a list page from the list record (+0xB0).
void command_list_rows_fill(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    const int8_t n = load_s8(rdram, c + kEntries);
    const uint32_t page = load_u8(rdram, c + kPage), list = load_u32(rdram, c + kList);
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t e = list + 4 + 8 * (page * 5 + static_cast<uint32_t>(i) - 5);
        store_u8(rdram, row_at(static_cast<uint32_t>(i)) + row::enabled, load_u8(rdram, e));
        place_row(rdram, ctx, c, static_cast<uint32_t>(i), load_u32(rdram, e + 4));
    }
}

// The rows of a side list from the deciding side record.
void command_side_rows_fill(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), r = load_u32(rdram, c + kDeciding);
    const int8_t n = load_s8(rdram, c + kEntries);
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t enabled = call(rdram, ctx, kSideRowEnabled, r, static_cast<uint32_t>(i));
        store_u8(rdram, row_at(static_cast<uint32_t>(i)) + row::enabled, static_cast<uint8_t>(enabled));
        place_row(rdram, ctx, c, static_cast<uint32_t>(i), static_cast<uint32_t>(i));
    }
}

// ---- The page builder ---------------------------------------------------------

// a0 menu, a1 parts, a2 entry ids, a3 style, stack layout.
void command_page_build(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), parts = arg1(ctx), entries = arg2(ctx), style = arg3(ctx) & 0xFF;
    const uint32_t layout = stack_arg(rdram, ctx, 4) & 0xFF;
    const int32_t n = load_s8(rdram, c + kEntries);
    int32_t x0 = static_cast<int16_t>(-280 * load_s8(rdram, c + kSlide));
    const int32_t y0 = 9 - 9 * n;
    call(rdram, ctx, vram::command_rows_enable_all);
    const uint32_t first = gather(rdram, ctx, c);
    const uint32_t type = load_u8(rdram, kStyleBytes + style);
    const auto strip = [&](int32_t x, int32_t y, uint32_t c1, uint32_t c2) {
        call_args(rdram, ctx, vram::menu_frame_create,
                  {c, parts, type, static_cast<uint32_t>(x), static_cast<uint32_t>(y), c1, c2});
    };
    const auto label = [&](int32_t i, int32_t x, int32_t y, uint32_t colour) {
        call_args(rdram, ctx, vram::command_label_create,
                  {c, parts, load_u8(rdram, entries + static_cast<uint32_t>(i)), static_cast<uint32_t>(x),
                   static_cast<uint32_t>(y), colour});
    };
    const auto column = [&] {
        for (int32_t i = 0; i < n; ++i) strip(x0, y0 + 18 * i, 8, 9);
    };
    switch (layout) {
        case 0:
            column();
            for (int32_t i = 0; i < n; ++i) label(i, x0, y0 + 18 * i, 2);
            break;
        case 1: {
            x0 -= 70;
            for (int32_t i = 0; i < n; ++i) strip(x0 + 140 * i, 0, 1, 7);
            call(rdram, ctx, vram::command_pair_strips_colour, c, entry_of(rdram, parts, first));
            const uint32_t labels = gather(rdram, ctx, c);
            for (int32_t i = 0; i < n; ++i) label(i, x0 + 140 * i, 0, 1);
            call(rdram, ctx, vram::command_pair_labels_colour, c, entry_of(rdram, parts, labels));
            break;
        }
        case 2:
        case 3:
            column();
            call(rdram, ctx, layout == 2 ? vram::command_list_rows_fill : vram::command_side_rows_fill, c, parts);
            call(rdram, ctx, vram::command_rows_grey, c, entry_of(rdram, parts, first));
            break;
        default: break;
    }
    store_u32(rdram, kFirstStrip, parts + 4 * first);
    store_u32(rdram, kFirstLabel, parts + 4 * (first + static_cast<uint32_t>(n)));
    const int32_t spread = layout == 1 ? 0 : layout == 2 || layout == 3 ? 120 : 80;
    call(rdram, ctx, vram::command_arrows_place, parts, static_cast<uint32_t>(layout == 1 ? -11 : -spread),
         static_cast<uint32_t>(layout == 1 ? 12 : spread));
}

void command_side_gauge_full(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_s16(rdram, load_u32(rdram, arg0(ctx) + kDeciding) + side::gauge) >= 200 ? 1 : 0);
}

// The category page: one, two or three categories by the two sides' state.
void command_category_page_open(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), parts = arg1(ctx);
    StackFrame frame(ctx, 8);
    uint8_t e[5];
    for (uint32_t i = 0; i < 5; ++i) e[i] = load_u8(rdram, kCategoryEntries + i);
    uint8_t one[1] = {e[4]}, two[2] = {e[3], e[4]}, three[3] = {e[0], e[1], e[2]}, plain[2] = {e[0], e[1]};
    const uint8_t* pick = plain;
    int8_t count = 2;
    if (call(rdram, ctx, vram::command_side_state_bit31, c) != 0) pick = one, count = 1;
    else if (call(rdram, ctx, vram::command_foe_in_stance, c) != 0) pick = two, count = 2;
    else if (call(rdram, ctx, vram::command_side_gauge_full, c) != 0) pick = three, count = 3;
    for (int32_t i = 0; i < count; ++i) store_u8(rdram, frame.addr(static_cast<uint32_t>(i)), pick[i]);
    store_u8(rdram, c + kEntries, static_cast<uint8_t>(count));
    call_args(rdram, ctx, vram::command_page_build, {c, parts, frame.addr(), 0, 0});
}

// The number of entries on page +0xA1 of the open list, five to a page.
void command_page_rows(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    const int32_t total = load_u8(rdram, c + kListLength), page = load_u8(rdram, c + kPage);
    int32_t rows = total - 5 * (page - 1);
    if (rows > 5) rows = 5;
    set_v0(ctx, static_cast<uint32_t>(rows < 0 ? 0 : rows));
}

void command_open_list(uint8_t* rdram, vuderu_context* ctx, const ListOpen& list) {
    const uint32_t c = arg0(ctx), parts = arg1(ctx);
    store_u8(rdram, c + kChoiceCode, list.code);
    store_u32(rdram, c + kList, list.record);
    store_u8(rdram, c + kListLength, load_u8(rdram, list.record));
    store_u8(rdram, c + kEntries, static_cast<uint8_t>(call(rdram, ctx, vram::command_page_rows, c)));
    call_args(rdram, ctx, vram::command_page_build, {c, parts, 0, list.style, 2});
}

// The category window again from the first page.
void command_page_reset(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), parts = arg1(ctx);
    store_u8(rdram, c + kPage, 0);
    store_u8(rdram, c + kEntries, 2);
    call_args(rdram, ctx, vram::command_page_build, {c, parts, kResetEntries, 0, 0});
}

// a0 value: the command running byte.
void command_running_set(uint8_t* rdram, vuderu_context* ctx) { store_u8(rdram, kCommandRunning, static_cast<uint8_t>(arg0(ctx))); }

// a0 menu, a1 parts, a2 mode: the two arrows shown by mode and page.
void command_arrows_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), parts = arg1(ctx);
    const int32_t mode = static_cast<int32_t>(arg2(ctx));
    const uint32_t left = entry_of(rdram, parts, 0), right = entry_of(rdram, parts, 1);
    bool show_left = false, show_right = false;
    if (load_s8(rdram, c + kSlide) == 0) {
        if (mode == -1) show_right = true;
        else if (mode == 0) show_left = show_right = true;
        else if (mode == 1) {
            show_left = load_u8(rdram, c + kPage) > 1;
            show_right = load_u8(rdram, c + kPage) < load_u8(rdram, c + kPages);
        }
    }
    store_u16(rdram, left + kernel::part::visible, show_left ? 1 : 0);
    store_u16(rdram, right + kernel::part::visible, show_right ? 1 : 0);
    call(rdram, ctx, game::vram::set_part_colors, left, 1, 3);
    call(rdram, ctx, game::vram::set_part_colors, right, 1, 3);
}

// ---- The overlay ----------------------------------------------------------------

// The overlay object once: made in class 3 from its template while none is up.
void overlay_object_create_once(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, kOverlayObject) != 0) return set_v0(ctx, 0);
    const uint32_t t = kOverlayTemplate;
    const uint32_t o = call_args(rdram, ctx, game::vram::spawn_object_in_class,
                                 {0, load_u32(rdram, t), load_u32(rdram, t + 4), load_u32(rdram, t + 8),
                                  load_u32(rdram, t + 12), load_u32(rdram, t + 16), 3});
    store_u32(rdram, kOverlayObject, o);
    set_v0(ctx, 1);
}

// Its first part fades by 20 a frame; below 0 the overlay goes.
void overlay_fade_out_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t part = load_u32(rdram, o + kernel::obj::first_part);
    // An overlay without a part has nothing to fade: it goes at once.
    const int32_t alpha = part == 0 ? -1 : load_u8(rdram, load_u32(rdram, part + kernel::part::compact) + 0x0B) - 20;
    if (alpha >= 0) return store_u8(rdram, load_u32(rdram, part + kernel::part::compact) + 0x0B, static_cast<uint8_t>(alpha));
    store_u32(rdram, kOverlayObject, 0);
    call(rdram, ctx, game::vram::object_destroy, o);
}

}  // namespace game::encounter
