// A list panel's cursor moved by the pad's up and down: within the two visible
// rows, or one row further with the rows scrolling.
#include "game/records/kernel_records.h"
#include "game/records/pad_records.h"
#include "game/shared/pak_menu.h"
#include "game/shared/save_note.h"
#include "game/shared/shared_forms.h"
#include "game/support/routine.h"
#include "game/vram/shared.h"

namespace game {

namespace {
constexpr uint32_t kPadBytes = 32, kPadDirections = 0xC;  // newly entered directions, with auto-repeat
constexpr uint32_t kUp = 0x800, kDown = 0x400;
constexpr uint32_t kDirectionUp = 1, kDirectionDown = 0;
}  // namespace

// a0 pad, a1 row count, a2 directory: up, then down, each when the cursor can
// move; leaving the window starts a scroll to the new row's entry.
void pak_list_cursor(uint8_t* rdram, vuderu_context* ctx, uint32_t panel) {
    const pak_menu::PanelBytes& p = pak_menu::kPanels[panel];
    const uint32_t pad = arg0(ctx) & 0xFF, dir = arg2(ctx);
    const int32_t count = static_cast<int32_t>(arg1(ctx) & 0xFF);
    const uint32_t d = load_u16(rdram, pad::kPadRecords + kPadBytes * pad + kPadDirections);
    // The cursor moves within the window when it stands on the window's
    // other row (`from`), else the rows scroll.
    const auto move = [&](int32_t step, uint32_t from, uint32_t direction) {
        const uint32_t row = static_cast<uint32_t>(load_u8(rdram, p.row) + step) & 0xFF;
        store_u8(rdram, p.row, static_cast<uint8_t>(row));
        if (load_u8(rdram, p.window) == from) {
            store_u8(rdram, p.window, static_cast<uint8_t>(from ^ 1));
            return;
        }
        call(rdram, ctx, vram::pak_scroll_start, panel, direction, dir + save_note::kEntryBytes * row);
        store_u8(rdram, p.scrolling, 1);
    };
    if ((d & kUp) && load_u8(rdram, p.row) > 0) move(-1, 1, kDirectionUp);
    if ((d & kDown) && static_cast<int32_t>(load_u8(rdram, p.row)) < count - 1) move(+1, 0, kDirectionDown);
}

}  // namespace game
