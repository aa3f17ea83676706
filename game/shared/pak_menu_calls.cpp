// The Controller Pak services that message scripts reach through their system
// calls: checking the note's directory and redrawing the pak list's rows.
#include "game/shared/shared_callees.h"
#include "game/support/routine.h"
#include "game/vram/shared.h"

namespace game {

namespace {
constexpr uint32_t kDirectoryEntries = 4, kEntrySize = 8;
}

// a0 controller: the note's directory read (once more after a changed pak's
// 2); v0 the status, or 253 when it read well but no entry is in use.
void pak_directory_check(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx) & 0xFF;
    StackFrame frame(ctx, kDirectoryEntries * kEntrySize);
    const uint32_t dir = frame.addr();
    uint32_t r = call(rdram, ctx, vram::pak_header_read, c, dir);
    if (r == 2) r = call(rdram, ctx, vram::pak_header_read, c, dir);
    if (r == 0) {
        bool any = false;
        for (uint32_t i = 0; i < kDirectoryEntries; ++i) any = any || load_u8(rdram, dir + kEntrySize * i + 3) != 0;
        if (!any) r = 253;
    }
    set_v0(ctx, r);
}

// The two visible rows of panel A drawn again from directory A.
void pak_list_redraw_a(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t row = load_u8(rdram, pak_menu::kPanelARow), top = load_u8(rdram, pak_menu::kPanelAWindow);
    call(rdram, ctx, vram::pak_list_rows_draw, 1u, 1u, pak_menu::kDirectoryA + kEntrySize * (row - top));
}

}  // namespace game
