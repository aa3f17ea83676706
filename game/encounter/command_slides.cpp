// The command menu's two glides: the page slide that brings a newly built
// window in and retires the one on show, and the two-way choice's cursor
// stepping toward the chosen entry.
#include "game/encounter/command_menu.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"

namespace game::encounter {

namespace {

using namespace menu;

constexpr int32_t kSlideWidth = 280;          // a page is built this far to one side per unit of the shift
constexpr uint32_t kBuiltRows = 0x80240828;    // the row table of the page just built
constexpr uint32_t kRowTableBytes = kRowSize * kRows;
constexpr uint32_t kCursorFrame = 0x80240874, kCursorLabel = 0x80240878;
// The two entries of a choice stand side by side as a pair page's do: the
// first at -70, the second 140 to its right; a label sits 108 right of its place.
constexpr int32_t kPairFirst = -70, kPairSpacing = 140, kLabelOffset = 108;

// Part i of a page table (a word addressing entries of the gathered-part
// table), or 0 when the part is not there.
uint32_t page_part(uint8_t* rdram, uint32_t table, uint32_t i, const char* routine, uint32_t at) {
    const uint32_t entries = load_u32(rdram, table);
    if (!present_or_skip(entries + 4 * i, routine, at, "a page table")) return 0;
    const uint32_t part = load_u32(rdram, entries + 4 * i);
    return present_or_skip(part, routine, at, "an entry part", kernel::part::size) ? part : 0;
}

int16_t part_x(uint8_t* rdram, uint32_t part) { return load_s16(rdram, load_u32(rdram, part + kernel::part::compact)); }

void move_x(uint8_t* rdram, uint32_t part, int32_t dx) {
    const uint32_t m = load_u32(rdram, part + kernel::part::compact);
    store_u16(rdram, m, static_cast<uint16_t>(load_s16(rdram, m) + dx));
}

}  // namespace

// a0 menu, a1 gathered parts, a2 mode (0 back to the categories, 2 into a
// list; the direction is taken from +0xA2, which placed the new window when it
// was built). The slide is not stepped frame by frame here: the window just built
// is put in its place at once and the slide ends in the same call, so a screen
// waiting for +0xA2 to clear goes on in the same frame. The window on show is
// destroyed, the new one recorded as the page on show with its rows, and the
// slide cleared.
void command_page_scroll(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    const int8_t shift = load_s8(rdram, c + kSlide);
    if (shift == 0) return;  // no slide running
    const int8_t built = load_s8(rdram, c + kEntries), shown = load_s8(rdram, c + kRowsOnShow);
    for (int32_t i = 0; i < built; ++i)
        for (uint32_t table : {kFirstStrip, kFirstLabel})
            if (const uint32_t p = page_part(rdram, table, static_cast<uint32_t>(i), "command_page_scroll",
                                             vram::command_page_scroll))
                move_x(rdram, p, kSlideWidth * shift);
    for (int32_t i = 0; i < shown; ++i)
        for (uint32_t table : {kShownStrips, kShownLabels}) {
            if (load_u32(rdram, table) == 0) continue;  // no window on show yet
            if (const uint32_t p = page_part(rdram, table, static_cast<uint32_t>(i), "command_page_scroll",
                                             vram::command_page_scroll))
                call(rdram, ctx, game::vram::part_destroy, p);
        }
    store_u32(rdram, kShownStrips, load_u32(rdram, kFirstStrip));
    store_u32(rdram, kShownLabels, load_u32(rdram, kFirstLabel));
    store_u8(rdram, c + kRowsOnShow, static_cast<uint8_t>(built));
    for (uint32_t b = 0; b < kRowTableBytes; b += 4) store_u32(rdram, kRowTable + b, load_u32(rdram, kBuiltRows + b));
    store_u8(rdram, c + kSlide, 0);
}

// a0 menu, a1 gathered parts, a2 step: the cursor's frame and label move
// together at most `step` a frame toward the place of the entry under the
// cursor, and stop there.
void command_cursor_glide(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    const int32_t step = static_cast<int32_t>(arg2(ctx));
    const uint32_t frame = load_u32(rdram, kCursorFrame), label = load_u32(rdram, kCursorLabel);
    if (!present_or_skip(label, "command_cursor_glide", vram::command_cursor_glide, "the cursor label",
                         kernel::part::size))
        return;
    const int32_t target = kPairFirst + kPairSpacing * load_s8(rdram, c + kCursor) + kLabelOffset;
    const int32_t gap = target - part_x(rdram, label);
    const int32_t dx = gap > step ? step : gap < -step ? -step : gap;
    if (dx == 0) return;
    move_x(rdram, label, dx);
    if (present_or_skip(frame, "command_cursor_glide", vram::command_cursor_glide, "the cursor frame",
                        kernel::part::size))
        move_x(rdram, frame, dx);
}

}  // namespace game::encounter
