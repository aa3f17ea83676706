// Code file 56's screens listing: the pose selector and talk support, the
// townsperson's states, the gift display and item file preloaders, the frame
// strip and idle routines, the text column and waiter spawn, the status, list,
// entry list, text submenu and options screens with their setting accessors,
// and the child-waiting object: each at the address its interface gives and
// under its name, registered once in the file's rows.
#include "game/scene_module/scene_module.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// The name is written once and gives both the interface constant and the text for messages, so a
// misspelt name doesn't compile. The address is typed separately on purpose: taking it from the
// constant would compare the constant with itself.
#define SCR(name, address) ::gametest::Listed{sm::vram::name, address, #name}

// Entries ascend by address, not by screen, so one screen's routines can lie far apart:
// status_draw_summary is at 0x8037D82C, but status_screen_setup comes after the options accessors
// at 0x8037F42C. Put a new entry at its address, not beside its relatives. The jumps, such as
// 0x80379690 to 0x8037D3A0, are no reason to reorder anything. The six getters and then the six
// setters keep the same setting order.
const Listed kScreens[] = {
    SCR(func_803757E0_12FEDF0, 0x803757E0),
    SCR(npc_talk_request_check, 0x80375A04),
    SCR(npc_talk_camera_start, 0x80375B6C),
    SCR(npc_talk_camera_end, 0x80375F98),
    SCR(npc_state_wait_files, 0x803760D8),
    SCR(npc_state_become_actor, 0x80376160),
    SCR(npc_state_place, 0x80376218),
    SCR(npc_state_idle, 0x803762E0),
    SCR(npc_state_face_player, 0x8037644C),
    SCR(npc_state_talk, 0x803764BC),
    SCR(npc_state_talk_wait, 0x803768AC),
    SCR(npc_state_turn_back, 0x803769FC),
    SCR(npc_state_settle, 0x80376A80),
    SCR(npc_state_start_encounter, 0x80376ADC),
    SCR(gift_file_preload_state, 0x80376B44),
    SCR(module_return_routine, 0x80378330),
    SCR(pickup_file_preload_state, 0x80378340),
    SCR(frame_sprites_state_create, 0x8037837C),
    SCR(module_idle_routine, 0x803784C0),
    SCR(gift_display_params_set, 0x80379498),
    SCR(gift_display_state_start, 0x803794DC),
    SCR(gift_display_state_run, 0x80379690),
    SCR(text_width, 0x8037D3A0),
    SCR(format_entry_line, 0x8037D418),
    SCR(waiter_object_spawn, 0x8037D508),
    SCR(waiter_object_absent, 0x8037D598),
    SCR(object_routine_empty, 0x8037D5BC),
    SCR(draw_number_parts, 0x8037D5C4),
    SCR(status_draw_summary, 0x8037D82C),
    SCR(status_draw_row_values, 0x8037D9BC),
    SCR(status_draw_page_values, 0x8037DA84),
    SCR(create_cursor_frame, 0x8037DC30),
    SCR(create_cursor_label, 0x8037DCC8),
    SCR(cursor_glide_step, 0x8037DD6C),
    SCR(list_menu_highlight, 0x8037DF24),
    SCR(submenu_highlight, 0x8037DFDC),
    SCR(list_menu_build, 0x8037E118),
    SCR(submenu_build, 0x8037E38C),
    SCR(counted_list_build, 0x8037E630),
    SCR(fixed_list_build, 0x8037E920),
    SCR(entry_list_arrows, 0x8037EABC),
    SCR(entry_list_print, 0x8037EBB0),
    SCR(entry_list_collect, 0x8037ED08),
    SCR(options_color_choices, 0x8037EDF4),
    SCR(options_print_rows, 0x8037EF2C),
    SCR(options_place_cursor, 0x8037F0C8),
    SCR(setting17_get, 0x8037F138),
    SCR(setting18_get, 0x8037F15C),
    SCR(setting19_get, 0x8037F184),
    SCR(settingdcc_get, 0x8037F1AC),
    SCR(setting1b_get, 0x8037F1D0),
    SCR(setting1c_get, 0x8037F1F8),
    SCR(setting17_set, 0x8037F220),
    SCR(setting18_set, 0x8037F258),
    SCR(setting19_set, 0x8037F290),
    SCR(settingdcc_set, 0x8037F2C8),
    SCR(setting1b_set, 0x8037F300),
    SCR(setting1c_set, 0x8037F338),
    SCR(options_apply_row, 0x8037F370),
    SCR(options_read_all, 0x8037F3B4),
    SCR(status_screen_setup, 0x8037F42C),
    SCR(status_screen_run, 0x8037FCF8),
    SCR(list_menu_enter, 0x8037FE88),
    SCR(list_menu_run, 0x8037FED4),
    SCR(cursor_glide_to_header, 0x803800C4),
    SCR(entry_list_setup, 0x80380168),
    SCR(entry_list_run, 0x803803E4),
    SCR(cursor_glide_back, 0x803804F0),
    SCR(submenu_run, 0x80380584),
    SCR(counted_list_run, 0x80380778),
    SCR(fixed_list_run, 0x80380908),
    SCR(options_screen_setup, 0x803809A4),
    SCR(options_screen_run, 0x80380C5C),
    SCR(waiter_create_child, 0x80380E10),
    SCR(waiter_run, 0x80380E4C),
};

// The table here is the expectation and module_screens_routines supplies the rows under test. A
// routine added to those rows needs an entry in the table and a higher count below.
TEST(SceneModuleScreensListing, EveryRoutineIsListedInAddressOrderAndRegisteredOnce) {
    // The total is fixed as a number because a routine dropped from both the table and the rows
    // would leave the two in agreement. The groups in the message add up to it, 4 + 10 + 5 + 3 + 5
    // + 6 + 9 + 5 + 7 + 19 + 2 = 75, but they go by purpose and aren't consecutive runs of the
    // table: the 6 for status are four drawing helpers plus the set-up and run states further
    // down. Change the group's figure along with the total.
    EXPECT_EQ(std::size(kScreens), 75u) << "4 talk support, 10 townsperson, 5 gift and preloaders, 3 strip and idle, "
                                           "5 text column, 6 status, 9 list menu, 5 entry list, 7 submenu, 19 options, 2 waiter";
    // File number, link value and code end come from the module's own constants, so this listing
    // is checked against the same ones the module declares.
    expect_listing_rows(sm::module_screens_routines(), kScreens, sm::kFile, sm::kLink, sm::kCodeEnd);
}

}  // namespace
