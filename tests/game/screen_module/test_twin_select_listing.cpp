// The two-player select screen's listing: every routine of its Parts at its
// address, in address order inside the screen's range of code file 24, each
// registered once in the file's rows.
#include "game/screen_module/screen_module.h"
#include "game/vram/screen_module.h"
#include "tests/game/listing_check.h"

namespace {

using namespace gametest;  // NOLINT
namespace scr = game::screen_module;
#define TWIN(name, address) Listed{scr::vram::name, address, #name}

const Listed kTwinSelect[] = {
    TWIN(twin_select_exit_requested, 0x801C5AB0), TWIN(twin_select_same_kind_taken, 0x801C5AD4),
    TWIN(twin_select_both_confirmed, 0x801C5B38), TWIN(store_kind_entry_at_18, 0x801C5B70),
    TWIN(store_kind_entry_at_20, 0x801C5BC4),     TWIN(twin_select_reset_text_slots, 0x801C5C18),
    TWIN(vec3_add_scaled, 0x801C5C70),            TWIN(light_aim_between, 0x801C5CC8),
    TWIN(player_card_set_mark, 0x801C5D64),       TWIN(player_card_color_arrows, 0x801C5DAC),
    TWIN(player_card_color_rows, 0x801C5F04),     TWIN(player_card_fade_by_angle, 0x801C63CC),
    TWIN(player_cards_fade_both, 0x801C655C),     TWIN(twin_select_setup, 0x801C659C),
    TWIN(twin_select_wait_both, 0x801C6C6C),      TWIN(twin_select_area_page_setup, 0x801C6D94),
    TWIN(twin_select_area_input, 0x801C70E8),     TWIN(twin_select_area_switch, 0x801C7264),
    TWIN(twin_select_area_leave, 0x801C72F8),     TWIN(player_card_setup, 0x801C7364),
    TWIN(player_card_open, 0x801C7C64),           TWIN(player_card_input, 0x801C7D5C),
    TWIN(player_card_confirmed, 0x801C813C),      TWIN(player_card_leave, 0x801C81C8),
    TWIN(player_model_load, 0x801C8220),          TWIN(player_model_setup, 0x801C8328),
    TWIN(player_model_run, 0x801C8568),           TWIN(model_glow_setup, 0x801C896C),
    TWIN(model_glow_rise, 0x801C8B20),            TWIN(model_beam_setup, 0x801C8E20),
    TWIN(model_beam_rise, 0x801C909C),            TWIN(sweep_light_spawner, 0x801C9154),
    TWIN(sweep_light_setup, 0x801C9234),          TWIN(sweep_light_move, 0x801C9328),
    TWIN(sweep_light_fade, 0x801C9678),
};

TEST(TwinSelectListing, EveryRoutineOfTheScreenAtItsAddressOnceInOrder) {
    expect_listing_rows(scr::twin_select_routines(), kTwinSelect, scr::kFile, 0x801C5AB0, 0x801C9908);
    // The screen's empty routine keeps its one row in the file's first listing.
    EXPECT_EQ(code_file_row_counts(scr::kFile)[scr::vram::twin_select_idle], 1);
}

}  // namespace
