// Title-menu rows 3 and 4: the two-choice setting kept in the game state, and
// the video-mode screen, whose last row asks the main loop for the switch.
#include "game/kernel/frame_loop.h"
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "game/screen_module/list_screens.h"
#include "game/screen_module/title_support.h"
#include "game/records/game_state.h"
#include "game/support/routine.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;

constexpr uint32_t kChoiceByte = gs::at(0x34C);
constexpr ListScreen kChoiceScreen{2, 138, 0x801CEEB0, vram::title_menu_return};
// The two rows of the setting by the value chosen, as a confirm reprints them,
// and the sound of each.
constexpr uint32_t kChoiceRows[2][2] = {{0x801CEEBC, 0x801CEEC8}, {0x801CEED4, 0x801CEEE0}};
constexpr uint32_t kChoiceSounds[2] = {5, 6};

constexpr uint32_t video_mode_choice = 0x801CFD0E;  // u16: 0 low, 1 high, 2 high with the option
constexpr uint32_t kVideoModeRequest = 0x80037750;  // u16 for the main loop: 1 low, 2 high
constexpr ListScreen kVideoScreen{3, 138, 0x801CF088, vram::title_menu_return, 107};
constexpr OptionRows kVideoRows{2, 115, 138};
// Rows 0, 1, 2 stand for the choices 1, 2, 0; the rows' formats by the choice
// as the screen opens, and by the row as a confirm reprints them.
constexpr uint32_t kChoiceOfRow[3] = {1, 2, 0};
constexpr uint32_t kRowOfChoice[3] = {2, 0, 1};
constexpr uint32_t kVideoRowsOpen[3][3] = {{0x801CEFF8, 0x801CF008, 0x801CF01C},
                                           {0x801CF024, 0x801CF034, 0x801CF048},
                                           {0x801CF050, 0x801CF060, 0x801CF074}};
constexpr uint32_t kVideoRowsChosen[3][3] = {{0x801CF08C, 0x801CF09C, 0x801CF0B0},
                                             {0x801CF0B8, 0x801CF0C8, 0x801CF0DC},
                                             {0x801CF0E4, 0x801CF0F4, 0x801CF108}};


}  // namespace

void choice_setting_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t value = load_u8(rdram, kChoiceByte) != 0 ? 1 : 0;
    store_u8(rdram, submenu_cursor, static_cast<uint8_t>(value));
    print_line(rdram, ctx, 0, title::kCentred, 138 + title::kMenuLine * value, 0x801CEE74);
    const uint32_t rows[] = {0x801CEE80, 0x801CEE8C};
    print_option_rows(rdram, ctx, rows, value);
    print_line(rdram, ctx, 3, title::kCentred, 158, 0x801CEE98);
    print_blank_lines(rdram, ctx, 4, {0x801CEEA4, 0x801CEEA8, 0x801CEEAC});
    install(rdram, ctx, o, vram::choice_setting_run);
}

void choice_setting_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!list_screen_input(rdram, ctx, o, kChoiceScreen)) return;
    const uint8_t row = load_u8(rdram, submenu_cursor);
    if (row == 2) return install(rdram, ctx, o, vram::title_menu_return);
    if (row > 2) return;
    call(rdram, ctx, gv::sound_play, kChoiceSounds[row]);
    print_option_rows(rdram, ctx, kChoiceRows[row], row);
    store_u8(rdram, kChoiceByte, row);
}

void video_mode_menu_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u8(rdram, submenu_cursor, 0);
    uint8_t cursor = 2;
    if (call(rdram, ctx, gv::high_resolution_option_set) != 0)
        cursor = 1;
    else if (call(rdram, ctx, gv::high_resolution_option_clear) != 0)
        cursor = 0;
    store_u8(rdram, submenu_cursor, cursor);
    print_line(rdram, ctx, 0, kVideoScreen.x, 138 + title::kMenuLine * cursor, 0x801CEFF0);
    print_line(rdram, ctx, 1, 0, 0, 0x801CEFF4);
    uint32_t choice = call(rdram, ctx, gv::is_high_resolution) != 0 ? 1 : 0;
    if (call(rdram, ctx, gv::high_resolution_option_set) != 0) choice = 2;
    store_u16(rdram, video_mode_choice, static_cast<uint16_t>(choice));
    print_option_rows(rdram, ctx, kVideoRowsOpen[choice], kRowOfChoice[choice], kVideoRows);
    print_line(rdram, ctx, 5, kVideoRows.x, 168, 0x801CF07C);
    print_line(rdram, ctx, 6, 0, 0, 0x801CF084);
    install(rdram, ctx, o, vram::video_mode_menu_run);
}

// Rows 0-2 choose; row 3 applies: back without a request when the choice is
// the mode already running, else the option byte stored and the switch asked.
void video_mode_menu_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!list_screen_input(rdram, ctx, o, kVideoScreen)) return;
    const uint8_t row = load_u8(rdram, submenu_cursor);
    if (row < 3) {
        print_option_rows(rdram, ctx, kVideoRowsChosen[row], row, kVideoRows);
        return store_u16(rdram, video_mode_choice, static_cast<uint16_t>(kChoiceOfRow[row]));
    }
    if (row != 3) return;
    uint32_t choice = load_u16(rdram, video_mode_choice);
    const bool unchanged = (choice == 1 && call(rdram, ctx, gv::high_resolution_option_clear) != 0) ||
                           (choice == 2 && call(rdram, ctx, gv::high_resolution_option_set) != 0) ||
                           (choice == 0 && call(rdram, ctx, gv::high_resolution_active) == 0);
    if (unchanged) return install(rdram, ctx, o, vram::title_menu_return);
    if (choice == 2) {
        call(rdram, ctx, gv::high_resolution_option_store, 1);
        choice = 1;
        store_u16(rdram, video_mode_choice, 1);
    } else {
        call(rdram, ctx, gv::high_resolution_option_store, 0);
    }
    store_u16(rdram, kVideoModeRequest, static_cast<uint16_t>(choice + 1));
    install(rdram, ctx, o, vram::video_mode_idle);
}

}  // namespace game::screen_module
