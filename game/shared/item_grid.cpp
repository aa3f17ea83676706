// The item grid: 4 x 5 cells a page over up to three pages, each an icon part
// and a two-digit count of the acting side's items; the turning preview of the
// current cell's item, page turns and markers, and the item table's questions.
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/shared/panel_records.h"
#include "game/shared/shared_callees.h"
#include "game/core/kind_table.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"

namespace game {

namespace {
using namespace panel;

constexpr uint32_t kPreviewScale = 0x8018FB54, kGridScale = 0x8018FB58;
constexpr uint32_t kGridList = 0xC0181C40, kPreviewList = 0xC0181CA8;
constexpr uint32_t kSlotObject = 16, kPageSound = 768;

int8_t page_of(uint8_t* rdram, uint32_t panel) { return load_s8(rdram, panel + item::page); }
// 0 when the panel acts for the player's side, else 1.
uint32_t side_of(uint8_t* rdram, uint32_t panel) {
    return load_u32(rdram, panel + item::acting_side) == item::kPlayerSide ? 0 : 1;
}
// Looks the number up even when it is 0, the mark of an empty cell, so callers also ask
// item_cell_has_item before they leave a count visible.
uint32_t count_of(uint8_t* rdram, vuderu_context* ctx, uint32_t panel, uint32_t rec) {
    return call(rdram, ctx, vram::side_record_byte, load_u8(rdram, rec + item::number), side_of(rdram, panel)) &
           0xFF;
}
// The part stays in the panel's chain and only its visible byte is cleared, which keeps the number
// of parts per cell the same.
void hide(uint8_t* rdram, uint32_t part) {
    if (present_or_skip(part, "item panel", vram::build_item_grid, "an item part", 0x34))
        store_u8(rdram, part + kPartVisible, 0);
}
// Takes the address of the word that holds the part, not the part itself, and gives 0 when the
// part or its record fails the check.
uint32_t preview_record(uint8_t* rdram, uint32_t word) {
    const uint32_t part = load_u32(rdram, word);
    if (!present_or_skip(part, "item preview", vram::spin_item_preview, "a preview part", 0x34)) return 0;
    const uint32_t c = load_u32(rdram, part + kPartCompact);
    return present_or_skip(c, "item preview", vram::spin_item_preview, "a preview part's record", 0x50) ? c : 0;
}
}  // namespace

// a0 panel, a1 icon kind, a2 entry, a3/arg5/arg6 position (f32 bits), arg7
// variant: v0 the part; without one the panel is destroyed, slot object 16 closed.
void create_item_icon_part(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx), kind = arg1(ctx) & 0xFFFF, entry = arg2(ctx) & 0xFF;
    const uint32_t x = arg3(ctx), y = stack_arg(rdram, ctx, 4), z = stack_arg(rdram, ctx, 5);
    const uint32_t variant = stack_arg(rdram, ctx, 6) & 0xFF;
    StackFrame frame(ctx, 0x10 + image12::size);
    const uint32_t tmpl = frame.addr(), blk = frame.addr(0x10);
    // Template and block are cleared whole because only some fields are filled below; the rest
    // would otherwise hold whatever the stack had left there.
    for (uint32_t i = 0; i < 0x10 + image12::size; i += 4) store_u32(rdram, tmpl + i, 0);
    store_u32(rdram, tmpl + 0x04, 0x80000900);
    store_u16(rdram, tmpl + 0x08, 0x0010);
    store_u16(rdram, tmpl + 0x0A, 12);
    // The block follows the 16-byte template in the same frame, and the template reaches it
    // through this pointer. Both are gone when the routine returns.
    store_u32(rdram, tmpl + 0x0C, blk);
    store_u32(rdram, blk + image12::x, x);
    store_u32(rdram, blk + image12::y, y);
    store_u32(rdram, blk + image12::z, z);
    const auto angles = [&](int16_t ax, int16_t ay, int16_t az) {
        store_u16(rdram, blk + image12::angles, static_cast<uint16_t>(ax));
        store_u16(rdram, blk + image12::angles + 2, static_cast<uint16_t>(ay));
        store_u16(rdram, blk + image12::angles + 4, static_cast<uint16_t>(az));
    };
    // Copies the bits of one float to the three axes, so the icon is scaled evenly and no
    // conversion takes place.
    const auto scale = [&](uint32_t at) {
        const uint32_t s = load_u32(rdram, at);
        for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, blk + image12::scale_x + 4 * i, s);
    };
    // Variant 0 is a grid cell, 1 and 2 are the two preview parts. Another value would leave the
    // angles, render mode and scale at the zeros written above.
    if (variant == 0) {
        const int8_t page = page_of(rdram, panel);
        // Replaces the y stored above, so it must come after it. The argument carries float bits,
        // hence the cast: on page 2 the first row's icon goes from 59 to 61, while the count
        // digits, made by another routine, stay put.
        if (page == 2) store_f32(rdram, blk + image12::y, std::bit_cast<float>(y) + 2.0f);
        angles(4096, page == 1 ? 2730 : page == 2 ? 1137 : 1024, 614);
        store_u32(rdram, blk + image12::render_mode, 258);
        scale(kGridScale);
    } else if (variant == 1 || variant == 2) {
        angles(4352, 0, 408);
        // The two preview parts share angles and scale; the render mode here, and the display list
        // and colour below, set the second one apart.
        store_u32(rdram, blk + image12::render_mode, variant == 1 ? 258 : 2306);
        scale(kPreviewScale);
    }
    store_u16(rdram, blk + image12::file_a, kinds::file_a(rdram, kind));
    store_u32(rdram, blk + image12::image, kinds::entry(rdram, kind, entry));
    store_u16(rdram, blk + image12::file_b, kinds::file_b(rdram, kind));
    const uint32_t part = call(rdram, ctx, vram::part_create, panel, tmpl);
    // The panel no longer exists after this, so a caller that gets 0 must stop without touching
    // it, as build_item_grid and create_item_preview do.
    if (part == 0) {
        call(rdram, ctx, vram::object_destroy, panel);
        call(rdram, ctx, vram::close_slot_object, kSlotObject);
        return set_v0(ctx, 0);
    }
    // Written after creation because the display list is set in the part's own record, not through
    // the template.
    store_u32(rdram, load_u32(rdram, part + kPartCompact) + compact::k12_display_list,
              variant == 2 ? kPreviewList : kGridList);
    call(rdram, ctx, vram::set_part_color1, part, variant == 2 ? 1 : 0);
    set_v0(ctx, part);
}

// Column 3, row 2 gives 11, and the last cell of a page is 19. The page has no share in the index.
void item_cell_index(uint8_t*, vuderu_context* ctx) { set_v0(ctx, (arg0(ctx) + 4 * arg1(ctx)) & 0xFF); }

void item_cell_has_item(uint8_t* rdram, vuderu_context* ctx) {
    // Tells whether the cell has an item assigned, not whether the side owns one: a number other
    // than 0 gives 1 even when the count is 0.
    set_v0(ctx, load_u8(rdram, item::current_record(rdram, arg0(ctx)) + item::number) != 0 ? 1 : 0);
}

void find_item_record(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t n = static_cast<uint8_t>(arg0(ctx));
    // The first match wins. When no record matches, the result is item::kRecords, one past the
    // last record, so the caller must compare before using it as an index. Searching for 0 finds
    // the first record without an item.
    uint32_t i = 0;
    while (i < item::kRecords && load_u8(rdram, item::kTable + item::kRecordSize * i + item::number) != n) ++i;
    set_v0(ctx, i);
}

// a0 panel, a1 gathered-part table: the 20 cells of the current page; stops at
// once when an icon could not be made (the panel is gone).
void build_item_grid(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx), table = arg1(ctx);
    // Taken before anything is made, so it is the table index of the first part of the new page.
    // With 7 parts already on the panel, the first cell's parts stand at 7, 8 and 9, and the next
    // cell's at 10, 11 and 12.
    const uint32_t first = call(rdram, ctx, vram::object_gather_parts, panel) & 0xFF;
    for (uint32_t r = 0; r < 5; ++r) {
        for (uint32_t c = 0; c < 4; ++c) {
            const uint32_t cell = call(rdram, ctx, vram::item_cell_index, c, r);
            // current_record is given only the panel, so the loop borrows the panel's cell byte to
            // choose the record. After a full page the byte is left at 19, and whoever needs the
            // cursor's cell must set it again.
            store_u8(rdram, panel + item::cell, static_cast<uint8_t>(cell));
            const uint32_t rec = item::current_record(rdram, panel);
            const uint32_t n = count_of(rdram, ctx, panel, rec);
            const uint32_t k = call(rdram, ctx, vram::object_gather_parts, panel) & 0xFF;
            // An icon is made for empty cells too, which gives each cell the same three parts.
            // Column 1, row 2 puts the icon at 74, 123 and its digits at 82, 129.
            const uint32_t icon = call_args(rdram, ctx, vram::create_item_icon_part,
                                            {panel, load_u16(rdram, rec + item::icon_kind),
                                             load_u8(rdram, rec + item::icon_entry), f32_bits(32.0f * c + 42),
                                             f32_bits(32.0f * r + 59), f32_bits(0.0f), 0});
            if (icon == 0) return;
            call(rdram, ctx, vram::create_two_digit_display, panel, n, 32 * c + 50, 32 * r + 65);
            // Hides the icon and both digits, the three parts from index k, when the cell is empty
            // or the side has none of its item.
            if (n == 0 || call(rdram, ctx, vram::item_cell_has_item, panel) == 0)
                for (uint32_t i = 0; i < 3; ++i) hide(rdram, load_u32(rdram, table + 4 * (k + i)));
        }
    }
    // Kept for turn_item_page, which destroys the chain from this part when the page changes.
    store_u32(rdram, item::kGridFirst, load_u32(rdram, table + 4 * first));
}

// a0 panel: the two coinciding preview parts of the current cell's item.
void create_item_preview(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx);
    const uint32_t rec = item::current_record(rdram, panel);
    const uint32_t n = count_of(rdram, ctx, panel, rec);
    const uint32_t kind = load_u16(rdram, rec + item::icon_kind);
    uint32_t parts[2];
    // Both parts use the same kind but different entries, and i + 1 below gives them variants 1
    // and 2.
    const uint32_t entries[2] = {load_u8(rdram, rec + item::icon_entry), load_u8(rdram, rec + item::preview_entry)};
    const uint32_t words[2] = {item::kPreview1, item::kPreview2};
    for (uint32_t i = 0; i < 2; ++i) {
        parts[i] = call_args(rdram, ctx, vram::create_item_icon_part,
                             {panel, kind, entries[i], f32_bits(225.0f), f32_bits(88.0f), f32_bits(0.0f), i + 1});
        if (parts[i] == 0) return;
        store_u32(rdram, words[i], parts[i]);
    }
    const uint16_t spin = load_u16(rdram, panel + item::spin);
    // This is the angle that spin_item_preview advances; starting from the panel's value lets a
    // new item go on turning from where the last one was.
    for (uint32_t p : parts) store_u16(rdram, load_u32(rdram, p + kPartCompact) + 0x12, spin);
    // The parts are hidden rather than left out, so spin_item_preview still finds both of them for
    // an empty cell.
    if (n == 0 || call(rdram, ctx, vram::item_cell_has_item, panel) == 0)
        for (uint32_t p : parts) store_u8(rdram, p + kPartVisible, 0);
}

// a0 panel, a1 step: the spin angle advanced; the second part follows the first.
void spin_item_preview(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx);
    // The sum wraps at 16 bits, so a negative step turns the item back: 10 with a step of -16
    // gives 65530.
    const uint16_t spin = static_cast<uint16_t>(load_u16(rdram, panel + item::spin) + arg1(ctx));
    // Stored before the parts are checked, so the angle advances even while there is no preview to
    // turn.
    store_u16(rdram, panel + item::spin, spin);
    const uint32_t c1 = preview_record(rdram, item::kPreview1), c2 = preview_record(rdram, item::kPreview2);
    if (c1 == 0 || c2 == 0) return;
    // The second part takes over the first one's position words and its other two angles, and both
    // get the same spin. Without this the two would drift apart once the first is moved.
    for (uint32_t off = 0x04; off < 0x10; off += 4) store_u32(rdram, c2 + off, load_u32(rdram, c1 + off));
    store_u16(rdram, c2 + 0x10, load_u16(rdram, c1 + 0x10));
    store_u16(rdram, c1 + 0x12, spin);
    store_u16(rdram, c2 + 0x12, spin);
    store_u16(rdram, c2 + 0x14, load_u16(rdram, c1 + 0x14));
}

// a0 panel, a1 first marker, a2 count: the page's marker shown, the others hidden.
void show_page_marker(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx), count = arg2(ctx) & 0xFF;
    const int32_t page = page_of(rdram, panel);
    uint32_t part = arg1(ctx);
    for (uint32_t i = 0; i < count; ++i) {
        if (!present_or_skip(part, "show_page_marker", vram::show_page_marker, "a page marker", 0x34)) return;
        // Each marker is written on each call, which hides the one shown before. A page that is
        // negative or not below the count shows none.
        store_u8(rdram, part + kPartVisible, static_cast<int32_t>(i) == page ? 1 : 0);
        part = load_u32(rdram, part + kPartNext);
    }
}

// a0 panel, a1 gathered-part table: v0 1 when Z or R turned the page.
void turn_item_page(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx), table = arg1(ctx);
    const uint16_t pressed = load_u16(rdram, load_u32(rdram, panel + item::pad) + 4);
    uint32_t turned = 0;
    // Z is 0x2000 and R is 0x0010. Both turn forward, and pressing them together turns one page.
    if (pressed & (0x2000 | 0x0010)) {
        call(rdram, ctx, vram::sound_play_twin, kPageSound);
        // The old page must go before build_item_grid runs, because that overwrites kGridFirst,
        // the only word read here to find the old parts.
        call(rdram, ctx, vram::destroy_part_chain, load_u32(rdram, item::kGridFirst));
        int32_t count = load_s8(rdram, panel + item::page_count);
        // The count is the divisor below, where 0 would give no remainder; 1 leads to page 0. The
        // report is limited so that repeated presses do not flood the log.
        if (count == 0) {
            static cvlog::Limiter said{1};
            if (said.allow())
                game_report("%s: the item panel's page count is 0; taken as 1", GAME_REPORT_NAME(turn_item_page));
            count = 1;
        }
        const int8_t next = static_cast<int8_t>(page_of(rdram, panel) + 1);
        // The remainder, in hi, brings the last page back to the first: with three pages, 1 goes
        // to 2 and 2 goes to 0. It must be stored before the grid is built, since the icons read
        // the page for their angles and height.
        store_u8(rdram, panel + item::page, static_cast<uint8_t>(mips::div_s32(next, count).hi));
        call(rdram, ctx, vram::build_item_grid, panel, table);
        turned = 1;
    }
    // Runs on each call, with or without a turn, so the markers are also right on a panel whose
    // page has not yet been changed.
    call(rdram, ctx, vram::show_page_marker, panel, load_u32(rdram, item::kPageMarkers),
         static_cast<uint32_t>(static_cast<int32_t>(load_s8(rdram, panel + item::page_count))));
    set_v0(ctx, turned);
}

}  // namespace game
