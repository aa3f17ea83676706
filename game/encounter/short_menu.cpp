// The short command menu: three categories while the command menu mode byte
// is set; two open a move list on a page that slides in, the third commits a
// fixed action at once; back (stick left or B) slides the category window in
// again unless the mode forbids it.
#include "game/encounter/command_menu.h"
#include "game/encounter/encounter_forms.h"
#include "game/encounter/encounter_records.h"
#include "game/vram/encounter.h"
#include "game/vram/sound.h"

namespace game::encounter {

namespace {

constexpr uint32_t kMoveSound = 0x300;
// The slide byte holds 0 at rest. It is stored unsigned and must be read back signed: kSlidingIn
// is kept as 0xFF, which an unsigned load would turn into 255 and match no case.
constexpr int8_t kSlidingBack = 1, kSlidingIn = -1;

}  // namespace

// Input is taken only while the slide byte is 0. A choice that sets it is picked up by the switch
// below in the same call, so the first scroll step runs at once; later calls only scroll until the
// byte is 0 again, and then the next state is installed.
void command_short_menu_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), parts = arg1(ctx);
    const uint32_t pad_record = load_u32(rdram, c + menu::kPad);
    const uint8_t mode = load_u8(rdram, kMenuMode);
    if (load_s8(rdram, c + menu::kSlide) == 0) {
        if (call(rdram, ctx, vram::menu_cursor_step, c) != 1) {
            const uint16_t directions = load_u16(rdram, pad_record + 0x0C), buttons = load_u16(rdram, pad_record + 0x04);
            const int8_t cursor = load_s8(rdram, c + menu::kCursor);
            if ((directions & menu::kStickLeft) != 0 || (buttons & menu::kButtonB) != 0) {
                // In mode 2 a back press does nothing, and it also hides an A or stick right held
                // with it.
                if (mode != 2) {
                    call(rdram, ctx, game::vram::sound_play_twin, kMoveSound);
                    store_u8(rdram, c + menu::kSlide, static_cast<uint8_t>(kSlidingBack));
                    call(rdram, ctx, vram::command_page_reset, c, parts);
                }
            } else if (((directions & menu::kStickRight) != 0 || (buttons & menu::kButtonA) != 0) && (cursor == 0 || cursor == 1)) {
                call(rdram, ctx, game::vram::sound_play_twin, kMoveSound);
                store_u8(rdram, c + menu::kSlide, static_cast<uint8_t>(kSlidingIn));
                store_u8(rdram, c + menu::kPage, 1);
                call(rdram, ctx, cursor == 0 ? vram::command_open_list_a : vram::command_open_list_b, c, parts);
                const int32_t entries = load_u8(rdram, c + menu::kListLength);
                // Five entries to a page, rounded up: 5 give 1 page, 6 give 2. An empty list still
                // gets 1, as -1 / 5 is 0 in signed division.
                store_u8(rdram, c + menu::kPages, static_cast<uint8_t>((entries - 1) / 5 + 1));
            } else if ((buttons & menu::kButtonA) != 0 && cursor == 2) {
                // Only A commits here; stick right does nothing on the third category.
                install_state(rdram, ctx, c, vram::coded_side_commit_state);
                return;
            }
            call(rdram, ctx, vram::command_arrows_update, c, parts, mode == 2 ? static_cast<uint32_t>(-1) : 0u);
        }
    }
    switch (load_s8(rdram, c + menu::kSlide)) {
    case kSlidingBack:
        call(rdram, ctx, vram::command_page_scroll, c, parts, 0);
        store_u8(rdram, c + menu::kCursor, 0);
        if (load_s8(rdram, c + menu::kSlide) == 0) install_state(rdram, ctx, c, vram::command_slide_back_state);
        break;
    case kSlidingIn:
        call(rdram, ctx, vram::command_page_scroll, c, parts, 2);
        if (load_s8(rdram, c + menu::kSlide) == 0) {
            // Saved before the cursor is reused for the list below, so that the way back can
            // restore the category.
            store_u8(rdram, c + menu::kSavedCursor, load_u8(rdram, c + menu::kCursor));
            install_state(rdram, ctx, c, vram::command_list_screen_state);
            // The list starts on its middle row: 5 entries give row 2.
            store_u8(rdram, c + menu::kCursor, static_cast<uint8_t>(load_s8(rdram, c + menu::kEntries) / 2));
        }
        break;
    default: break;
    }
}

}  // namespace game::encounter
