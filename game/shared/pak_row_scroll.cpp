// Rows sliding by one when a panel's cursor leaves its two-row window: the row
// that leaves and the row that enters are drawn in the scroll box, and all
// three boxes move 46 units in steps of 8, cut to the list window.
#include "game/shared/pak_menu_text.h"
#include "game/shared/shared_forms.h"

namespace game {

namespace {
using namespace pak_menu;

// A scroll kind (panel * 2 + direction, direction 1 up): its three boxes in the
// order of its tables' (x, y) pairs, the first box's entry relative to the new
// cursor row's, the entering row (not visible before), its tables, and which
// way the boxes move (-1 up, +1 down).
struct ScrollKind {
    uint32_t boxes[3];
    int32_t first_entry;
    uint32_t entering;
    uint32_t start_table, step_table;
    int32_t sign;
    uint32_t start, step;
};
constexpr ScrollKind kKinds[] = {
    {{5, 1, 2}, -2, 2, 0x801814E0, 0x801814EC, -1, vram::pak_scroll_start_a_down, vram::pak_scroll_step_a_down},
    {{1, 2, 5}, 0, 0, 0x801814F8, 0x80181504, +1, vram::pak_scroll_start_a_up, vram::pak_scroll_step_a_up},
    {{5, 3, 4}, -2, 2, 0x80181510, 0x8018151C, -1, vram::pak_scroll_start_b_down, vram::pak_scroll_step_b_down},
    {{3, 4, 5}, 0, 0, 0x80181528, 0x80181534, +1, vram::pak_scroll_start_b_up, vram::pak_scroll_step_b_up},
};
constexpr uint32_t kKindCount = std::size(kKinds);

constexpr uint16_t kStartOffset = 6, kStepOffset = 8, kEndOffset = 45;

struct Point {
    int32_t x, y;
};
Point table_point(uint8_t* rdram, uint32_t table, uint32_t i) {
    return {load_s16(rdram, table + 4 * i), load_s16(rdram, table + 4 * i + 2)};
}

}  // namespace

// a0 panel, a1 direction, a2 the new cursor row's entry: the scroll kind noted
// and its start run; a kind above 3 starts nothing.
void pak_scroll_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t kind = (arg0(ctx) * 2 + arg1(ctx)) & 0xFF, entry = arg2(ctx);
    store_u8(rdram, kScrollKind, static_cast<uint8_t>(kind));
    if (kind < kKindCount) call(rdram, ctx, kKinds[kind].start, entry);
}

// v0 1 when the running scroll has ended, else 0 (also for no scroll kind).
void pak_scroll_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t kind = load_u8(rdram, kScrollKind);
    set_v0(ctx, kind < kKindCount ? call(rdram, ctx, kKinds[kind].step) : 0);
}

// a0 the new cursor row's entry: the three rows drawn where the scroll starts,
// the entering one cut to the window.
void pak_scroll_start_kind(uint8_t* rdram, vuderu_context* ctx, uint32_t kind) {
    const ScrollKind& k = kKinds[kind];
    const uint32_t e = arg0(ctx);
    store_u16(rdram, kScrollOffset, kStartOffset);
    for (uint32_t i = 0; i < 3; ++i) {
        const Point at = table_point(rdram, k.start_table, i);
        print_entry_row(rdram, ctx, k.boxes[i], at.x, at.y,
                        e + save_note::kEntryBytes * static_cast<uint32_t>(k.first_entry + static_cast<int32_t>(i)));
    }
    const Point at = table_point(rdram, k.start_table, k.entering);
    place_row_box(rdram, ctx, k.boxes[k.entering], at.x, at.y);
}

// The three boxes moved one step further; at the end the scroll box is hidden
// and v0 is 1.
void pak_scroll_step_kind(uint8_t* rdram, vuderu_context* ctx, uint32_t kind) {
    const ScrollKind& k = kKinds[kind];
    const uint16_t offset = static_cast<uint16_t>(load_u16(rdram, kScrollOffset) + kStepOffset);
    store_u16(rdram, kScrollOffset, offset);
    for (uint32_t i = 0; i < 3; ++i) {
        const Point at = table_point(rdram, k.step_table, i);
        place_row_box(rdram, ctx, k.boxes[i], at.x, s16(word(at.y + k.sign * offset)));
    }
    if (offset > kEndOffset) {
        call(rdram, ctx, vram::pak_row_box_hide, kScrollBox);
        return set_v0(ctx, 1);
    }
    set_v0(ctx, 0);
}

}  // namespace game
