// Code file 24's first listing: every routine at its address and under its name,
// registered once in the file's rows, in address order inside the file's code.
#include <map>

#include "game/screen_module/screen_module.h"
#include "game/vram/screen_module.h"
#include "tests/game/listing_check.h"
#include "tests/game/screen_module/screen_fixture.h"

namespace {

using namespace gametest;  // NOLINT

namespace scr = game::screen_module;
// Builds one table entry from a routine's name: the address constant declared under that name, the
// address written out by hand, and the name as text for failure messages. Keeping the constant and
// the literal side by side lets the two be compared, so a constant changed by mistake cannot
// silently change the expected value too. A name with no constant in scr::vram does not compile.
#define SCREEN(name, address) Listed{scr::vram::name, address, #name}

// Entries stand in rising address order, several to a line, and must stay so: the test matches
// them by position with the registered rows. A new routine therefore goes where its address
// belongs, not at the end. For example, one at 0x801BF700 would stand between area_menu_run at
// 0x801BF630 and colour_cycle_model_start at 0x801BFFBC. Names in scr::vram need not all appear:
// roll_results_show is such a name and has no entry, so screen_module_routines() must not return a
// row for it.
const Listed kFile24[] = {
    SCREEN(area_menu_open, 0x801BF1A0),        SCREEN(area_menu_host_set, 0x801BF1CC),
    SCREEN(area_menu_start, 0x801BF1DC),       SCREEN(area_menu_wait, 0x801BF248),
    SCREEN(area_menu_clear, 0x801BF288),       SCREEN(area_menu_draw, 0x801BF2DC),
    SCREEN(area_menu_run, 0x801BF630),
    SCREEN(colour_cycle_model_start, 0x801BFFBC), SCREEN(colour_cycle_model_run, 0x801C01AC),
    SCREEN(caption_model_start, 0x801C0500),   SCREEN(caption_model_run, 0x801C0608),
    SCREEN(sliding_model_start, 0x801C0694),   SCREEN(sliding_model_run_0, 0x801C08D4),
    SCREEN(sliding_model_hold_0, 0x801C09E4),  SCREEN(sliding_model_run_1, 0x801C0A88),
    SCREEN(sliding_model_hold_1, 0x801C0AF8),
    SCREEN(sliding_model_idle, 0x801C0B24),    SCREEN(backdrop_start, 0x801C0B30),        SCREEN(backdrop_idle, 0x801C0F64),
    SCREEN(caption_text_start, 0x801C0F70),    SCREEN(caption_text_draw, 0x801C0F98),
    SCREEN(caption_text_idle, 0x801C1034),     SCREEN(parts_set_alpha, 0x801C1040),
    SCREEN(part_alpha_step, 0x801C1088),       SCREEN(parts_alpha_step, 0x801C10DC),      SCREEN(title_logo_pulse_start, 0x801C1160),
    SCREEN(fade_begin, 0x801C11BC),            SCREEN(fade_finish, 0x801C125C),
    SCREEN(title_objects_destroy, 0x801C12B0), SCREEN(state_bytes_reset, 0x801C1308),
    SCREEN(pad0_pressed, 0x801C1334),          SCREEN(pad0_stick_pressed, 0x801C1340),
    SCREEN(title_start, 0x801C134C),           SCREEN(title_intro_run, 0x801C1508),
    SCREEN(title_second_shot, 0x801C1624),     SCREEN(title_wait_fade_in, 0x801C1764),
    SCREEN(title_prompt_delay, 0x801C17C8),    SCREEN(title_prompt_wait, 0x801C184C),
    SCREEN(title_menu_delay, 0x801C18FC),      SCREEN(title_skip, 0x801C1A30),
    SCREEN(title_skip_setup, 0x801C1A98),      SCREEN(title_skip_reveal, 0x801C1BDC),
    SCREEN(title_skip_menu_delay, 0x801C1C44), SCREEN(title_menu_wait_fade, 0x801C1D7C),
    SCREEN(title_menu_run, 0x801C1DB8),
    SCREEN(title_idle, 0x801C2050),            SCREEN(title_caption_start, 0x801C205C),
    SCREEN(title_caption_fade_in, 0x801C220C), SCREEN(title_logo_start, 0x801C2280),
    SCREEN(title_logo_letters_fade_in, 0x801C2518), SCREEN(title_logo_flash, 0x801C258C),
    SCREEN(title_logo_settle, 0x801C2684),     SCREEN(title_logo_idle, 0x801C27D0),
    SCREEN(title_logo_rise, 0x801C27DC),       SCREEN(title_logo_place, 0x801C28E4),
    SCREEN(title_logo_placed, 0x801C2A38),     SCREEN(trio_model_start, 0x801C2A44),
    SCREEN(trio_model_run, 0x801C2D78),        SCREEN(pulse_model_start, 0x801C2DB8),
    SCREEN(pulse_model_run, 0x801C2FDC),       SCREEN(scroll_model_start, 0x801C3090),
    SCREEN(scroll_model_run, 0x801C3288),     SCREEN(fade_start, 0x801C3334),
    SCREEN(fade_run, 0x801C33C8),              SCREEN(fade_run_remove, 0x801C3410),
    SCREEN(panel_grid_start, 0x801C346C),      SCREEN(panel_grid_idle, 0x801C3934),       SCREEN(new_game_menu_start, 0x801C3940),
    SCREEN(new_game_menu_run, 0x801C3A40),     SCREEN(new_game_message_start, 0x801C3BA4),
    SCREEN(new_game_message_wait, 0x801C3BD8), SCREEN(new_game_begin, 0x801C3C14),
    SCREEN(new_game_idle, 0x801C3CD0),
    SCREEN(continue_open, 0x801C3CDC),         SCREEN(continue_start, 0x801C3D50),
    SCREEN(continue_run, 0x801C3D84),          SCREEN(continue_title_start, 0x801C3E24),
    SCREEN(continue_title_fade, 0x801C3F48),   SCREEN(continue_title_hold, 0x801C4018),
    SCREEN(continue_enter, 0x801C4074),        SCREEN(continue_idle, 0x801C40EC),
    SCREEN(mode_menu_start, 0x801C40F8),       SCREEN(mode_menu_run, 0x801C4200),
    SCREEN(mode_menu_idle, 0x801C43B0),        SCREEN(variant_menu_start, 0x801C43BC),
    SCREEN(variant_menu_run, 0x801C44C4),      SCREEN(variant_pak_open, 0x801C45C8),
    SCREEN(variant_pak_start, 0x801C4640),     SCREEN(variant_pak_run, 0x801C4674),
    SCREEN(variant_pak_idle, 0x801C47C4),      SCREEN(pak_manager_open, 0x801C47D0),
    SCREEN(pak_manager_start, 0x801C4840),     SCREEN(pak_manager_run, 0x801C48A4),
    SCREEN(pak_manager_idle, 0x801C4954),
    SCREEN(choice_setting_start, 0x801C4960),  SCREEN(choice_setting_run, 0x801C4AA8),
    SCREEN(level_menu_start, 0x801C4C7C),      SCREEN(level_menu_run, 0x801C4E90),
    SCREEN(video_mode_menu_start, 0x801C5108), SCREEN(video_mode_menu_run, 0x801C5378),
    SCREEN(video_mode_idle, 0x801C56AC),       SCREEN(title_menu_return, 0x801C56B8),
    SCREEN(two_pad_open, 0x801C57D8),          SCREEN(two_pad_start, 0x801C5824),
    SCREEN(two_pad_wait, 0x801C5910),          SCREEN(two_pad_run, 0x801C5944),
    SCREEN(two_pad_idle, 0x801C59F4),          SCREEN(demo_start, 0x801C5A00),
    SCREEN(twin_select_idle, 0x801C5DA4),      SCREEN(staff_roll_idle, 0x801C9DEC),
    SCREEN(roll_results_idle, 0x801CA520),     SCREEN(play_stat_dca6, 0x801CA618),
    SCREEN(play_stat_dcc2, 0x801CA624),        SCREEN(play_stat_dcc6, 0x801CA630),
    SCREEN(destination_menu_idle, 0x801CACE4),
};

// Two views of the registration are checked: the shared helper takes the file and the table, and
// the loop then walks the rows that screen_module_routines() returns. Adding, removing or moving a
// routine means changing those rows and the table together.
TEST(ScreenListings, CodeFile24sFirstListingHoldsItsRoutinesAtTheirAddressesOnceInOrder) {
    expect_registered_once(scr::kFile, kFile24);
    const auto rows = scr::screen_module_routines();
    // Equal sizes are required before the loop, because it indexes the table with the rows'
    // positions. A surplus row would read past the table's end, and a missing one would leave the
    // last entries unchecked; the assertion stops the test in both cases.
    ASSERT_EQ(rows.size(), std::size(kFile24));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Order is proved indirectly: no row is compared with its neighbour, but each must equal
        // the table entry at its position, and the table rises. Two swapped rows give two
        // failures, each printed with the name expected at that place.
        EXPECT_EQ(rows[i].vram, kFile24[i].address) << kFile24[i].name;
        // Checks a routine's start address only, not where its code ends. The lower bound needs no
        // check of its own, since the first row has to equal 0x801BF1A0.
        EXPECT_LT(rows[i].vram, scr::kCodeEnd);
    }
}

}  // namespace
