// The title's return routine, the new-game and level menus, and the sequence
// that starts a new game in area 260.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/list_screens.h"
#include "game/screen_module/title_support.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;

// Takes the title object from the new-game menu either to the level menu and back, or through a
// message to the reset that begins play. Start routines print their rows and install a run
// routine, which acts only when `list_screen_input` reports a choice. `submenu_cursor` carries the
// row between the two. Levels are stored in the opposite order to the rows, so the level menu
// converts with 2 minus the value in both directions.
constexpr title::MenuFormats kReturnFormats{0x801CF110, {0x801CF120, 0x801CF130, 0x801CF140, 0x801CF150}, 0x801CF160,
                                            0x801CF170};
constexpr uint32_t kRowsY = 138;
// The 2 is the last row's index; three rows are printed.
constexpr ListScreen kNewGameMenu{2, kRowsY, 0x801CED50, vram::title_menu_return};
// Its last row, 3, is the way back, which is why this menu has one index more than there are
// levels.
constexpr ListScreen kLevelMenu{3, kRowsY, 0x801CEF78, vram::new_game_menu_start};
constexpr uint32_t kNewGameChild = 0x80044090;
// The level menu's option rows by the row chosen (row = 2 - level): as the
// menu opens, and as a confirm reprints them.
constexpr uint32_t kLevelRowsOpen[3][3] = {{0x801CEEEC, 0x801CEEF8, 0x801CEF04},
                                           {0x801CEF10, 0x801CEF1C, 0x801CEF28},
                                           {0x801CEF34, 0x801CEF40, 0x801CEF4C}};
// Indexed first by the row chosen, then by the option line, so one choice picks the formats of all
// three rows.
constexpr uint32_t kLevelRowsChosen[3][3] = {{0x801CEF84, 0x801CEF90, 0x801CEF9C},
                                             {0x801CEFA8, 0x801CEFB4, 0x801CEFC0},
                                             {0x801CEFCC, 0x801CEFD8, 0x801CEFE4}};
constexpr uint32_t kNewGameArea = 260, kNewGameTransition = 21;


}  // namespace

// The title menu printed again, its idle timer at 900, `title_menu_run` back.
void title_menu_return(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    title::set_counter(rdram, o, title::kIdleFrames);
    title::menu_print(rdram, ctx, kReturnFormats);
    install(rdram, ctx, o, vram::title_menu_run);
}

void new_game_menu_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u8(rdram, submenu_cursor, 0);
    print_line(rdram, ctx, 0, title::kCentred, kRowsY, 0x801CED10);
    const uint32_t rows[] = {0x801CED20, 0x801CED2C, 0x801CED38};
    for (uint32_t i = 0; i < 3; ++i) print_line(rdram, ctx, i + 1, title::kCentred, kRowsY + title::kMenuLine * i, rows[i]);
    print_blank_lines(rdram, ctx, 4, {0x801CED44, 0x801CED48, 0x801CED4C});
    install(rdram, ctx, o, vram::new_game_menu_run);
}

void new_game_menu_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!list_screen_input(rdram, ctx, o, kNewGameMenu)) return;
    switch (load_u8(rdram, submenu_cursor)) {
        case 0:
            // The child's pointer is not kept here; the message states follow directly.
            call(rdram, ctx, gv::object_create_child, o, kNewGameChild);
            return install(rdram, ctx, o, vram::new_game_message_start);
        case 1: return install(rdram, ctx, o, vram::level_menu_start);
        case 2: return install(rdram, ctx, o, vram::title_menu_return);
        default: return;
    }
}

// The option rows by the level byte (game state +0x1D): the current level
// highlighted and under the cursor; a level above 2 prints no rows.
void level_menu_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint8_t level = load_u8(rdram, gs::at(gs::level));
    // Guards the unsigned subtraction: level 3 would give 0xFFFFFFFF and index far outside the
    // table. Level 2 gives row 0, level 0 gives row 2.
    if (level <= 2) {
        const uint32_t row = 2u - level;
        print_option_rows(rdram, ctx, kLevelRowsOpen[row], row);
        store_u8(rdram, submenu_cursor, static_cast<uint8_t>(row));
    }
    // The cursor is read back from memory, so when the level is above 2 the marker uses whatever
    // row was stored before.
    print_line(rdram, ctx, 0, title::kCentred, kRowsY + title::kMenuLine * load_u8(rdram, submenu_cursor), 0x801CEF58);
    // The fourth row, at 168, is fixed text: it is the way back and has no highlighted form.
    print_line(rdram, ctx, 4, title::kCentred, 168, 0x801CEF64);
    print_blank_lines(rdram, ctx, 5, {0x801CEF70, 0x801CEF74});
    install(rdram, ctx, o, vram::level_menu_run);
}

void level_menu_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!list_screen_input(rdram, ctx, o, kLevelMenu)) return;
    const uint8_t row = load_u8(rdram, submenu_cursor);
    if (row == 3) return install(rdram, ctx, o, vram::new_game_menu_start);
    if (row > 3) return;
    // No state is installed after this, so the menu stays open and another level can be chosen.
    // Row 0 stores level 2, row 1 level 1 and row 2 level 0.
    print_option_rows(rdram, ctx, kLevelRowsChosen[row], row);
    store_u8(rdram, gs::at(gs::level), static_cast<uint8_t>(2 - row));
}

void new_game_message_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Exactly 1 ends the wait; with another result this state stays installed and asks again.
    if (call(rdram, ctx, gv::pak_message_done) == 1) install(rdram, ctx, o, vram::new_game_begin);
}

// Resets the game state for a new game and requests area 260 (whether or not
// the request is taken).
void new_game_begin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::pad_reset_repeat, 0);
    call(rdram, ctx, gv::sound_play, 8);
    store_u16(rdram, gs::at(0x0A), 0);
    store_u16(rdram, gs::at(0x0C), 0);
    // The area number is written before the request, so the game state already names area 260 when
    // the call is made.
    store_u16(rdram, gs::at(gs::area_number), kNewGameArea);
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {kNewGameTransition, kNewGameArea, 0, 1, 0});
    // Both flag words are stored after the request, so these values replace whatever the call may
    // leave there.
    store_u16(rdram, gs::at(gs::pending_area_flags), 0);
    store_u16(rdram, gs::at(gs::area_flags), 1);
    call(rdram, ctx, gv::clear_event_flags2);
    call(rdram, ctx, gv::clear_event_flags3);
    call(rdram, ctx, gv::clear_event_flags);
    call(rdram, ctx, gv::clear_area_records);
    store_u16(rdram, gs::at(0xEF2), 0);
    call(rdram, ctx, gv::set_access_level, 0);
    call(rdram, ctx, vram::state_bytes_reset);
    call(rdram, ctx, gv::save_setup_new_game);
    // The idle state follows at once, so the reset above runs a single time per new game.
    install(rdram, ctx, o, vram::new_game_idle);
}

}  // namespace game::screen_module
