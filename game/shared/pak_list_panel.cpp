// A list panel: two rows of a directory in their boxes, or, for a pak that
// could not be read, one line saying why.
#include "game/shared/pak_menu_text.h"

namespace game {

namespace {
using namespace pak_menu;

constexpr int32_t kUpperRowY = 72, kLowerRowY = 118;
constexpr int32_t kMessageY = 106, kMessageXBase = 1000;
constexpr uint32_t kMessageArgument = 4;
constexpr uint32_t kEmptyFirstLines = 0x8018F49C, kEmptyLastLines = 0x8018F4A0;
constexpr uint32_t kHiddenUpper = 0x8018F4A4, kHiddenLower = 0x8018F4B4;

// A status that gets a message: its format, the empty formats of the lines it
// clears and the keys hiding the two row boxes.
struct StatusMessage {
    uint32_t status, format, empty_first, empty_last, hidden_upper, hidden_lower;
};
constexpr StatusMessage kMessages[] = {
    {1, 0x8018F4C4, 0x8018F4C8, 0x8018F4CC, 0x8018F4D0, 0x8018F4E0},
    {3, 0x8018F4F0, 0x8018F4F4, 0x8018F4F8, 0x8018F4FC, 0x8018F50C},
    {4, 0x8018F548, 0x8018F54C, 0x8018F550, 0x8018F554, 0x8018F564},
    {5, 0x8018F548, 0x8018F54C, 0x8018F550, 0x8018F554, 0x8018F564},
    {7, 0x8018F574, 0x8018F578, 0x8018F57C, 0x8018F580, 0x8018F590},
    {9, 0x8018F5A0, 0x8018F5A4, 0x8018F5A8, 0x8018F5AC, 0x8018F5BC},
    {14, 0x8018F5CC, 0x8018F5D0, 0x8018F5D4, 0x8018F5D8, 0x8018F5E8},
    {15, 0x8018F51C, 0x8018F520, 0x8018F524, 0x8018F528, 0x8018F538},
    {253, 0x8018F5F8, 0x8018F5FC, 0x8018F600, 0x8018F604, 0x8018F614},
};

const StatusMessage* message_for(uint32_t status) {
    for (const StatusMessage& m : kMessages)
        if (m.status == status) return &m;
    return nullptr;
}

// A panel's layout entry as the game's table holds it.
struct PanelLayout {
    uint32_t upper_box, lower_box;
    int32_t x;
    uint32_t slot, slot_byte, message_x;
};
PanelLayout panel_layout(uint8_t* rdram, uint32_t table, uint32_t panel) {
    const uint32_t l = table + layout::bytes * (panel & 1);
    return {load_u8(rdram, l + layout::upper_box), load_u8(rdram, l + layout::lower_box), load_s16(rdram, l + layout::x),
            load_u16(rdram, l + layout::slot),     load_u8(rdram, l + layout::slot_byte), load_u16(rdram, l + layout::message_x)};
}

void draw_rows(uint8_t* rdram, vuderu_context* ctx, const PanelLayout& l, uint32_t entry) {
    print_entry_row(rdram, ctx, l.upper_box, l.x, kUpperRowY, entry);
    print_entry_row(rdram, ctx, l.lower_box, l.x, kLowerRowY, entry + save_note::kEntryBytes);
}

}  // namespace

// a0 panel (bit 0), a1 pak status, a2 the entry of the upper row: the panel
// emptied, then its two rows (status 0) or the status's message; a status
// without one (255 among them) leaves the panel empty.
void pak_list_panel_draw(uint8_t* rdram, vuderu_context* ctx) {
    const PanelLayout l = panel_layout(rdram, kPanelLayouts, arg0(ctx));
    const uint32_t status = arg1(ctx) & 0xFF, entry = arg2(ctx);
    for (uint32_t k = 0; k < 3; ++k) empty_slot(rdram, ctx, l.slot + k, kEmptyFirstLines);
    for (uint32_t k = 4; k < 7; ++k) empty_slot(rdram, ctx, l.slot + k, kEmptyLastLines);
    hide_box(rdram, ctx, l.upper_box, kHiddenUpper);
    hide_box(rdram, ctx, l.lower_box, kHiddenLower);
    if (status == 0) return draw_rows(rdram, ctx, l, entry);
    const StatusMessage* m = message_for(status);
    if (m == nullptr) return;
    print_line(rdram, ctx, l.slot_byte, static_cast<int32_t>(l.message_x) + kMessageXBase, kMessageY, m->format,
               {kMessageArgument});
    for (uint32_t k : {1u, 2u}) empty_slot(rdram, ctx, l.slot + k, m->empty_first);
    for (uint32_t k : {5u, 6u}) empty_slot(rdram, ctx, l.slot + k, m->empty_last);
    hide_box(rdram, ctx, l.upper_box, m->hidden_upper);
    hide_box(rdram, ctx, l.lower_box, m->hidden_lower);
}

// a0 panel, a1 flag, a2 the entry of the upper row: when the flag is 1, the two
// rows drawn again with the boxes and x of the rows' own layout table.
void pak_list_rows_draw(uint8_t* rdram, vuderu_context* ctx) {
    if ((arg1(ctx) & 0xFF) != 1) return;
    draw_rows(rdram, ctx, panel_layout(rdram, kRowsLayouts, arg0(ctx)), arg2(ctx));
}

}  // namespace game
