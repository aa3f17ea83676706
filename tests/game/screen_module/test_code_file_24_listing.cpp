// Code file 24's listings: the staff roll, results, destination,
// button-sequence, notice, record and model-scene rows of screens_b_routines.def, and
// every row of the whole file against the table of all its routines (address,
// MIPS size, name).
#include <algorithm>
#include <map>

#include "game/screen_module/screen_module.h"
#include "game/vram/screen_module.h"
#include "tests/game/listing_check.h"

namespace {

using namespace gametest;  // NOLINT
namespace scr = game::screen_module;
// Writes the program's own constant next to a literal address typed in this file. The row's text
// is stringized from the same identifier, so constant and name cannot drift apart. A name that
// scr::vram does not declare fails to compile, so a renamed routine has to be renamed here as
// well.
#define SCREEN(name, address) Listed{scr::vram::name, address, #name}

// Rows run in rising address order from 0x801C9910 to the end of the file. Six 12-byte routines in
// that range are left out: staff_roll_idle, roll_results_idle, destination_menu_idle,
// play_stat_dca6, play_stat_dcc2 and play_stat_dcc6. They are still held in kFile24Routines, where
// the second test asks for a registered row for them, so adding a small routine here is not enough
// to have it counted there.
const Listed kScreensB[] = {
    SCREEN(staff_roll_line, 0x801C9910),
    SCREEN(staff_roll_start, 0x801C9A24),
    SCREEN(staff_roll_banner_create, 0x801C9AB4),
    SCREEN(staff_roll_run, 0x801C9C44),
    SCREEN(staff_roll_banner_show, 0x801C9D0C),
    SCREEN(staff_roll_leave, 0x801C9DF8),
    SCREEN(roll_results_show, 0x801C9F24),
    SCREEN(roll_results_reveal, 0x801CA284),
    SCREEN(roll_results_wait, 0x801CA358),
    SCREEN(roll_results_cover, 0x801CA398),
    SCREEN(roll_results_save_begin, 0x801CA45C),
    SCREEN(roll_results_save_wait, 0x801CA4A4),
    SCREEN(play_stat_total, 0x801CA530),
    SCREEN(play_stat_pair_sum, 0x801CA574),
    SCREEN(play_stat_counter, 0x801CA590),
    SCREEN(play_stat_top_entry, 0x801CA5AC),
    SCREEN(destination_request, 0x801CA640),
    SCREEN(destination_menu_line, 0x801CA6C8),
    SCREEN(destination_menu_start, 0x801CA7A4),
    SCREEN(destination_menu_picture, 0x801CA874),
    SCREEN(destination_menu_wait, 0x801CAA20),
    SCREEN(destination_menu_run, 0x801CAA68),
    SCREEN(destination_menu_confirm, 0x801CACF0),
    SCREEN(button_code_match, 0x801CAD70),
    SCREEN(button_code_start, 0x801CAE00),
    SCREEN(button_code_run, 0x801CAEEC),
    SCREEN(notice_screen_start, 0x801CB038),
    SCREEN(notice_screen_picture, 0x801CB0D0),
    SCREEN(notice_screen_show, 0x801CB27C),
    SCREEN(notice_screen_wait, 0x801CB550),
    SCREEN(record_screen_start, 0x801CB5A0),
    SCREEN(record_screen_run, 0x801CB788),
    SCREEN(record_screen_wait_extra, 0x801CBB88),
    SCREEN(record_screen_next, 0x801CBBEC),
    SCREEN(record_screen_save_begin, 0x801CBC48),
    SCREEN(record_screen_save_wait, 0x801CBCE8),
    SCREEN(record_screen_leave, 0x801CBD54),
    SCREEN(model_scene_start, 0x801CBDC0),
    SCREEN(model_scene_run, 0x801CBE88),
    SCREEN(scene_actor_create, 0x801CC294),
    SCREEN(scene_actor_start, 0x801CC2CC),
    SCREEN(scene_actor_step_1, 0x801CC344),
    SCREEN(scene_actor_step_2, 0x801CC3DC),
    SCREEN(scene_actor_rise, 0x801CC484),
    SCREEN(scene_actor_step_3, 0x801CC574),
    SCREEN(scene_actor_step_4, 0x801CC618),
    SCREEN(scene_actor_step_5, 0x801CC6B0),
    SCREEN(scene_actor_step_6, 0x801CC748),
};

// Looks at the rows of one .def listing, while the test below looks at what is registered for the
// whole file. A new routine in this range therefore needs an entry in kScreensB if it is to be
// checked by this test, and one in kFile24Routines in any case, or the count at the end of the
// other test comes out one too high.
TEST(ScreenListings, TheRollMenuNoticeRecordAndModelSceneRowsAreInAddressOrder) {
    // The two bounds passed are those of the whole code file, not of this listing, which starts
    // well after scr::kLink. The next test ties the same two constants to the first and last
    // entries of kFile24Routines.
    expect_listing_rows(scr::screens_b_routines(), kScreensB, scr::kFile, scr::kLink, scr::kCodeEnd);
}

// Every routine of code file 24: address, MIPS size, name, and whether it
// belongs to the two-player select screen (its rows are checked once its
// listing is part of the file).
struct FileRoutine {
    // The size is in bytes and counts code only, without the padding that may follow. A MIPS
    // instruction takes four bytes, so sizes are multiples of four: the 12 bytes of title_idle are
    // three instructions.
    uint32_t address, bytes;
    const char* name;
    // True means that the row is expected only when the select screen's header exists. The flag
    // follows the listing a row belongs to, not its name: twin_select_idle is false although it
    // lies among the select screen's routines, so its row is required in both kinds of build.
    bool twin_select;
};
// Entries must stay sorted by address, because the test compares each one with its successor.
// Address plus size leads to the next entry: backdrop_idle at 0x801C0F64 with 12 bytes ends at
// 0x801C0F70, where caption_text_start begins. Changing a size or leaving out an entry breaks that
// chain, so address and size have to be edited together with their neighbours in view.
constexpr FileRoutine kFile24Routines[] = {
    {0x801BF1A0, 44, "area_menu_open", false},
    {0x801BF1CC, 16, "area_menu_host_set", false},
    {0x801BF1DC, 108, "area_menu_start", false},
    {0x801BF248, 64, "area_menu_wait", false},
    {0x801BF288, 84, "area_menu_clear", false},
    {0x801BF2DC, 852, "area_menu_draw", false},
    {0x801BF630, 2444, "area_menu_run", false},
    {0x801BFFBC, 496, "colour_cycle_model_start", false},
    {0x801C01AC, 852, "colour_cycle_model_run", false},
    {0x801C0500, 264, "caption_model_start", false},
    {0x801C0608, 140, "caption_model_run", false},
    {0x801C0694, 576, "sliding_model_start", false},
    {0x801C08D4, 272, "sliding_model_run_0", false},
    {0x801C09E4, 164, "sliding_model_hold_0", false},
    {0x801C0A88, 112, "sliding_model_run_1", false},
    {0x801C0AF8, 44, "sliding_model_hold_1", false},
    {0x801C0B24, 12, "sliding_model_idle", false},
    {0x801C0B30, 1076, "backdrop_start", false},
    {0x801C0F64, 12, "backdrop_idle", false},
    {0x801C0F70, 40, "caption_text_start", false},
    {0x801C0F98, 156, "caption_text_draw", false},
    {0x801C1034, 12, "caption_text_idle", false},
    {0x801C1040, 72, "parts_set_alpha", false},
    {0x801C1088, 84, "part_alpha_step", false},
    {0x801C10DC, 132, "parts_alpha_step", false},
    {0x801C1160, 92, "title_logo_pulse_start", false},
    {0x801C11BC, 160, "fade_begin", false},
    {0x801C125C, 84, "fade_finish", false},
    {0x801C12B0, 88, "title_objects_destroy", false},
    {0x801C1308, 44, "state_bytes_reset", false},
    {0x801C1334, 12, "pad0_pressed", false},
    {0x801C1340, 12, "pad0_stick_pressed", false},
    {0x801C134C, 444, "title_start", false},
    {0x801C1508, 284, "title_intro_run", false},
    {0x801C1624, 320, "title_second_shot", false},
    {0x801C1764, 100, "title_wait_fade_in", false},
    {0x801C17C8, 132, "title_prompt_delay", false},
    {0x801C184C, 176, "title_prompt_wait", false},
    {0x801C18FC, 308, "title_menu_delay", false},
    {0x801C1A30, 104, "title_skip", false},
    {0x801C1A98, 324, "title_skip_setup", false},
    {0x801C1BDC, 104, "title_skip_reveal", false},
    {0x801C1C44, 312, "title_skip_menu_delay", false},
    {0x801C1D7C, 60, "title_menu_wait_fade", false},
    {0x801C1DB8, 664, "title_menu_run", false},
    {0x801C2050, 12, "title_idle", false},
    {0x801C205C, 432, "title_caption_start", false},
    {0x801C220C, 116, "title_caption_fade_in", false},
    {0x801C2280, 664, "title_logo_start", false},
    {0x801C2518, 116, "title_logo_letters_fade_in", false},
    {0x801C258C, 248, "title_logo_flash", false},
    {0x801C2684, 332, "title_logo_settle", false},
    {0x801C27D0, 12, "title_logo_idle", false},
    {0x801C27DC, 264, "title_logo_rise", false},
    {0x801C28E4, 340, "title_logo_place", false},
    {0x801C2A38, 12, "title_logo_placed", false},
    {0x801C2A44, 820, "trio_model_start", false},
    {0x801C2D78, 64, "trio_model_run", false},
    {0x801C2DB8, 548, "pulse_model_start", false},
    {0x801C2FDC, 180, "pulse_model_run", false},
    {0x801C3090, 504, "scroll_model_start", false},
    {0x801C3288, 172, "scroll_model_run", false},
    {0x801C3334, 148, "fade_start", false},
    {0x801C33C8, 72, "fade_run", false},
    {0x801C3410, 92, "fade_run_remove", false},
    {0x801C346C, 1224, "panel_grid_start", false},
    {0x801C3934, 12, "panel_grid_idle", false},
    {0x801C3940, 256, "new_game_menu_start", false},
    {0x801C3A40, 356, "new_game_menu_run", false},
    {0x801C3BA4, 52, "new_game_message_start", false},
    {0x801C3BD8, 60, "new_game_message_wait", false},
    {0x801C3C14, 188, "new_game_begin", false},
    {0x801C3CD0, 12, "new_game_idle", false},
    {0x801C3CDC, 116, "continue_open", false},
    {0x801C3D50, 52, "continue_start", false},
    {0x801C3D84, 160, "continue_run", false},
    {0x801C3E24, 292, "continue_title_start", false},
    {0x801C3F48, 208, "continue_title_fade", false},
    {0x801C4018, 92, "continue_title_hold", false},
    {0x801C4074, 120, "continue_enter", false},
    {0x801C40EC, 12, "continue_idle", false},
    {0x801C40F8, 264, "mode_menu_start", false},
    {0x801C4200, 432, "mode_menu_run", false},
    {0x801C43B0, 12, "mode_menu_idle", false},
    {0x801C43BC, 264, "variant_menu_start", false},
    {0x801C44C4, 260, "variant_menu_run", false},
    {0x801C45C8, 120, "variant_pak_open", false},
    {0x801C4640, 52, "variant_pak_start", false},
    {0x801C4674, 336, "variant_pak_run", false},
    {0x801C47C4, 12, "variant_pak_idle", false},
    {0x801C47D0, 112, "pak_manager_open", false},
    {0x801C4840, 100, "pak_manager_start", false},
    {0x801C48A4, 176, "pak_manager_run", false},
    {0x801C4954, 12, "pak_manager_idle", false},
    {0x801C4960, 328, "choice_setting_start", false},
    {0x801C4AA8, 468, "choice_setting_run", false},
    {0x801C4C7C, 532, "level_menu_start", false},
    {0x801C4E90, 632, "level_menu_run", false},
    {0x801C5108, 624, "video_mode_menu_start", false},
    {0x801C5378, 820, "video_mode_menu_run", false},
    {0x801C56AC, 12, "video_mode_idle", false},
    {0x801C56B8, 288, "title_menu_return", false},
    {0x801C57D8, 76, "two_pad_open", false},
    {0x801C5824, 236, "two_pad_start", false},
    {0x801C5910, 52, "two_pad_wait", false},
    {0x801C5944, 176, "two_pad_run", false},
    {0x801C59F4, 12, "two_pad_idle", false},
    {0x801C5A00, 168, "demo_start", false},
    {0x801C5AB0, 36, "twin_select_exit_requested", true},
    {0x801C5AD4, 100, "twin_select_same_kind_taken", true},
    {0x801C5B38, 56, "twin_select_both_confirmed", true},
    {0x801C5B70, 84, "store_kind_entry_at_18", true},
    {0x801C5BC4, 84, "store_kind_entry_at_20", true},
    {0x801C5C18, 88, "twin_select_reset_text_slots", true},
    {0x801C5C70, 88, "vec3_add_scaled", true},
    {0x801C5CC8, 156, "light_aim_between", true},
    {0x801C5D64, 64, "player_card_set_mark", true},
    {0x801C5DA4, 8, "twin_select_idle", false},
    {0x801C5DAC, 344, "player_card_color_arrows", true},
    {0x801C5F04, 1224, "player_card_color_rows", true},
    {0x801C63CC, 400, "player_card_fade_by_angle", true},
    {0x801C655C, 64, "player_cards_fade_both", true},
    {0x801C659C, 1744, "twin_select_setup", true},
    {0x801C6C6C, 296, "twin_select_wait_both", true},
    {0x801C6D94, 852, "twin_select_area_page_setup", true},
    {0x801C70E8, 380, "twin_select_area_input", true},
    {0x801C7264, 148, "twin_select_area_switch", true},
    {0x801C72F8, 108, "twin_select_area_leave", true},
    {0x801C7364, 2304, "player_card_setup", true},
    {0x801C7C64, 248, "player_card_open", true},
    {0x801C7D5C, 992, "player_card_input", true},
    {0x801C813C, 140, "player_card_confirmed", true},
    {0x801C81C8, 88, "player_card_leave", true},
    {0x801C8220, 264, "player_model_load", true},
    {0x801C8328, 576, "player_model_setup", true},
    {0x801C8568, 1028, "player_model_run", true},
    {0x801C896C, 436, "model_glow_setup", true},
    {0x801C8B20, 768, "model_glow_rise", true},
    {0x801C8E20, 636, "model_beam_setup", true},
    {0x801C909C, 184, "model_beam_rise", true},
    {0x801C9154, 224, "sweep_light_spawner", true},
    {0x801C9234, 244, "sweep_light_setup", true},
    {0x801C9328, 848, "sweep_light_move", true},
    {0x801C9678, 656, "sweep_light_fade", true},
    {0x801C9910, 276, "staff_roll_line", false},
    {0x801C9A24, 144, "staff_roll_start", false},
    {0x801C9AB4, 400, "staff_roll_banner_create", false},
    {0x801C9C44, 200, "staff_roll_run", false},
    {0x801C9D0C, 224, "staff_roll_banner_show", false},
    {0x801C9DEC, 12, "staff_roll_idle", false},
    {0x801C9DF8, 300, "staff_roll_leave", false},
    {0x801C9F24, 864, "roll_results_show", false},
    {0x801CA284, 212, "roll_results_reveal", false},
    {0x801CA358, 64, "roll_results_wait", false},
    {0x801CA398, 196, "roll_results_cover", false},
    {0x801CA45C, 72, "roll_results_save_begin", false},
    {0x801CA4A4, 124, "roll_results_save_wait", false},
    {0x801CA520, 12, "roll_results_idle", false},
    {0x801CA530, 68, "play_stat_total", false},
    {0x801CA574, 28, "play_stat_pair_sum", false},
    {0x801CA590, 28, "play_stat_counter", false},
    {0x801CA5AC, 108, "play_stat_top_entry", false},
    {0x801CA618, 12, "play_stat_dca6", false},
    {0x801CA624, 12, "play_stat_dcc2", false},
    {0x801CA630, 12, "play_stat_dcc6", false},
    {0x801CA640, 136, "destination_request", false},
    {0x801CA6C8, 220, "destination_menu_line", false},
    {0x801CA7A4, 208, "destination_menu_start", false},
    {0x801CA874, 428, "destination_menu_picture", false},
    {0x801CAA20, 72, "destination_menu_wait", false},
    {0x801CAA68, 636, "destination_menu_run", false},
    {0x801CACE4, 12, "destination_menu_idle", false},
    {0x801CACF0, 128, "destination_menu_confirm", false},
    {0x801CAD70, 144, "button_code_match", false},
    {0x801CAE00, 236, "button_code_start", false},
    {0x801CAEEC, 332, "button_code_run", false},
    {0x801CB038, 152, "notice_screen_start", false},
    {0x801CB0D0, 428, "notice_screen_picture", false},
    {0x801CB27C, 724, "notice_screen_show", false},
    {0x801CB550, 72, "notice_screen_wait", false},
    {0x801CB5A0, 488, "record_screen_start", false},
    {0x801CB788, 1024, "record_screen_run", false},
    {0x801CBB88, 100, "record_screen_wait_extra", false},
    {0x801CBBEC, 92, "record_screen_next", false},
    {0x801CBC48, 160, "record_screen_save_begin", false},
    {0x801CBCE8, 108, "record_screen_save_wait", false},
    {0x801CBD54, 100, "record_screen_leave", false},
    {0x801CBDC0, 200, "model_scene_start", false},
    {0x801CBE88, 1036, "model_scene_run", false},
    {0x801CC294, 56, "scene_actor_create", false},
    {0x801CC2CC, 120, "scene_actor_start", false},
    {0x801CC344, 152, "scene_actor_step_1", false},
    {0x801CC3DC, 168, "scene_actor_step_2", false},
    {0x801CC484, 240, "scene_actor_rise", false},
    {0x801CC574, 164, "scene_actor_step_3", false},
    {0x801CC618, 152, "scene_actor_step_4", false},
    {0x801CC6B0, 152, "scene_actor_step_5", false},
    {0x801CC748, 148, "scene_actor_step_6", false},
};
#if __has_include("game/screen_module/twin_select.h")
// The header is only looked for, not included, so its presence alone switches the select screen's
// rows from forbidden to required. Adding the header without registering those rows makes the test
// fail with a count of 0 for each flagged routine.
constexpr bool kTwinSelectListed = true;
#else
// Without the header the flagged routines must have no row at all. Both branches define the same
// constexpr name, so the loop below needs no preprocessor conditions and is compiled in full
// either way.
constexpr bool kTwinSelectListed = false;
#endif

// Works in two stages. The table is first checked against itself and the bounds of the code, so
// that it can serve as the reference; then the registered rows are counted against it. The second
// stage means little if the first fails, since a wrong address in the table would show up there as
// one missing row and one row too many.
TEST(ScreenListings, EveryRowOfCodeFile24IsOneOfItsRoutinesRegisteredOnce) {
    // The table covers the file: each routine ends where the next begins (up to
    // the 16-byte alignment of the next), the last at the end of the code.
    for (std::size_t i = 0; i + 1 < std::size(kFile24Routines); ++i) {
        // One past the routine's last byte. For demo_start this is 0x801C5A00 + 168 = 0x801C5AA8.
        const uint32_t end = kFile24Routines[i].address + kFile24Routines[i].bytes;
        // Equality is the usual case, with one routine directly followed by the next. A larger end
        // means that two entries overlap, through a wrong size, a wrong address or entries out of
        // order. EXPECT rather than ASSERT lets the loop go on and name further bad entries in the
        // same run.
        EXPECT_LE(end, kFile24Routines[i + 1].address) << kFile24Routines[i].name;
        // The gap may be 0 to 15 bytes: demo_start ends at 0x801C5AA8 and its successor starts at
        // 0x801C5AB0, which leaves 8. The subtraction is unsigned, so an overlap wraps to a huge
        // number and fails here too. A forgotten routine of 16 bytes or more shows up as too wide
        // a gap; a forgotten one of 12 bytes can slip through, and is then caught by the
        // comparison of sizes at the end if its row is registered.
        EXPECT_LT(kFile24Routines[i + 1].address - end, 16u) << kFile24Routines[i].name;
    }
    // The loop looks at neighbours only, so it cannot notice that routines are missing before the
    // first entry. This pins the start of the chain to the address where the file is linked.
    EXPECT_EQ(kFile24Routines[0].address, scr::kLink);
    // Does the same for the tail, whose last entry has no successor to be compared with. Indexing
    // std::end with -1 gives the last element: scene_actor_step_6 at 0x801CC748 plus 148 bytes
    // ends at 0x801CC7DC.
    EXPECT_EQ(std::end(kFile24Routines)[-1].address + std::end(kFile24Routines)[-1].bytes, scr::kCodeEnd);

    // Maps a routine's address to the number of rows registered for it. It is a local, non-const
    // map because the lookups below may insert into it.
    std::map<uint32_t, int> rows = code_file_row_counts(scr::kFile);
    // Counts the routines that must have a row in this build, and so leaves out the select
    // screen's when its header is absent.
    std::size_t expected = 0;
    for (const FileRoutine& r : kFile24Routines) {
        if (r.twin_select && !kTwinSelectListed) {
            // Uses count rather than the index operator, which would insert the address with a
            // zero and so spoil the size compared at the end.
            EXPECT_EQ(rows.count(r.address), 0u) << r.name;
            continue;
        }
        ++expected;
        // A count of 0 is a routine without a row, and 2 or more is one registered twice, for
        // instance by two listings. For a missing address the index operator inserts a zero entry,
        // so the map grows by one just as expected did, and the final comparison is not upset by a
        // fault already reported here.
        EXPECT_EQ(rows[r.address], 1) << r.name << " registered once";
    }
    // After the loop the map holds an entry for each required routine, found or inserted. Whatever
    // it holds beyond that is a row whose address is not in the table, or a select-screen row that
    // came too early, so the difference between the two numbers is the count of stray rows.
    EXPECT_EQ(rows.size(), expected) << "every row is a routine of the file";
}

}  // namespace
