// Code file 10's panels, gauge, moving objects, drops, screen parts, end screen
// and number pop-up: every row at the address its interface gives, once, in
// address order, inside code file 10's code; the panel states are distinct rows
// of one form each; and code file 11's loading query at its address.
#include <set>
#include <vector>

#include "game/encounter/encounter.h"
#include "game/field/field.h"
#include "game/vram/encounter.h"
#include "game/vram/field.h"
#include "tests/game/listing_check.h"

namespace field_services_b_listing_test {

using gametest::Listed;
namespace fd = game::field;

// Holds a written-out table of routine names and addresses against the rows that
// field_services_b_routines() returns. Each entry carries its address twice, once from the
// interface constant and once as a typed literal, so the two can be compared. The first test hands
// the rows, the table and the address bounds to the shared checker, the second looks only at the
// function pointers, and the third looks for one routine among the encounter module's rows.
constexpr uint32_t kFileStart = 0x801E4AA0, kVariables = 0x8021AFB0;

// The name is used both as a constant and, through #name, as text, so the text cannot drift from
// the constant. A name the interface does not declare stops the build.
#define FIELD_LISTED(name, address) ::gametest::Listed{::game::field::vram::name, address, #name}
// The entries stand in ascending address order. A new one goes in at its address, not at the end,
// and the count in the first test rises with it.
const std::vector<Listed> kListed = {
    FIELD_LISTED(parts_fade_step17, 0x801FA29C),
    FIELD_LISTED(field_service_object_ensure, 0x801FA2E0),
    FIELD_LISTED(field_layout_panel_ensure, 0x801FA374),
    FIELD_LISTED(file_release_deferred, 0x801FA624),
    FIELD_LISTED(file_release_countdown, 0x801FA6B0),
    FIELD_LISTED(field_service_panel_setup, 0x801FB374),
    FIELD_LISTED(field_service_panel_show, 0x801FB488),
    FIELD_LISTED(field_service_panel_fade, 0x801FB554),
    FIELD_LISTED(field_layout_panel_setup, 0x801FB5F0),
    FIELD_LISTED(field_layout_panel_show, 0x801FB910),
    FIELD_LISTED(field_layout_panel_fade, 0x801FBA3C),
    FIELD_LISTED(field_display_flag_set, 0x801FBB20),
    FIELD_LISTED(field_display_flag_clear, 0x801FBB30),
    FIELD_LISTED(field_gauge_init, 0x801FBB3C),
    FIELD_LISTED(field_gauge_setup, 0x801FBC28),
    FIELD_LISTED(field_gauge_update, 0x801FBDF4),
    FIELD_LISTED(field_gauge_wait_flag, 0x801FC0E4),
    FIELD_LISTED(field_gauge_numbers_state, 0x801FC160),
    FIELD_LISTED(moving_object_placed_init, 0x801FCBE0),
    FIELD_LISTED(moving_object_type_init, 0x801FCD4C),
    FIELD_LISTED(moving_object_move_step, 0x801FCE0C),
    FIELD_LISTED(moving_object_end, 0x801FCF14),
    FIELD_LISTED(moving_object_end_wait, 0x801FCF40),
    FIELD_LISTED(object_spawn_drop, 0x801FCF98),
    FIELD_LISTED(object_release_destroy, 0x801FD0F0),
    FIELD_LISTED(object_release_unregister, 0x801FD110),
    FIELD_LISTED(spawn_moving_object_class1, 0x801FD168),
    FIELD_LISTED(object_attach_release, 0x801FD260),
    FIELD_LISTED(screen_sprite_part_create, 0x801FDCD0),
    FIELD_LISTED(screen_rect_part_create, 0x801FDDC8),
    FIELD_LISTED(end_screen_start_state, 0x801FDE78),
    FIELD_LISTED(end_screen_wait_state, 0x801FDEDC),
    FIELD_LISTED(end_screen_setup_state, 0x801FDF1C),
    FIELD_LISTED(end_screen_fade_in_state, 0x801FE0A4),
    FIELD_LISTED(end_screen_title_state, 0x801FE250),
    FIELD_LISTED(end_screen_fade_a_state, 0x801FE5F0),
    FIELD_LISTED(end_screen_drop_a_state, 0x801FE700),
    FIELD_LISTED(end_screen_slide_a_state, 0x801FE790),
    FIELD_LISTED(end_screen_fade_out_state, 0x801FE840),
    FIELD_LISTED(end_screen_input_state, 0x801FEA04),
    FIELD_LISTED(end_screen_exit_state, 0x801FEA74),
    FIELD_LISTED(screen_glyph_part_create, 0x801FEAE0),
    FIELD_LISTED(screen_number_create, 0x801FEC58),
    FIELD_LISTED(number_popup_wait_state, 0x801FEE94),
    FIELD_LISTED(number_popup_motion_state, 0x801FEF20),
};

TEST(FieldServicesBListing, TheRowsMatchTheInterfacesInOrderOncePerAddressInsideTheFile) {
    // The literal count catches a routine dropped from both the table and the module's rows, where
    // the two would still agree with each other.
    EXPECT_EQ(kListed.size(), 45u);
    gametest::expect_listing_rows(fd::field_services_b_routines(), kListed, fd::kFile, kFileStart, kVariables);
}

TEST(FieldServicesBListing, EveryRowIsADistinctRoutine) {
    // A set keeps equal pointers once, so two rows sharing one function leave it smaller than the
    // row list: 45 rows with one shared pair give 44.
    std::set<vuderu_func*> funcs;
    for (const auto& row : fd::field_services_b_routines()) funcs.insert(row.func);
    EXPECT_EQ(funcs.size(), fd::field_services_b_routines().size());
}

TEST(EncounterListing, TheLoadingQueryIsCodeFile11sRoutine) {
    const std::vector<Listed> listed = {{::game::encounter::vram::encounter_loading_busy, 0x80236BA4, "encounter_loading_busy"}};
    // Code file 11's own listing test checks its other rows.
    gametest::expect_registered_once(game::encounter::kFile, listed);
    bool in_listing = false;
    // The result is gathered with |= so that later rows cannot undo a match. An empty list leaves
    // it false, and a row at the right address without a function does not count.
    for (const auto& row : game::encounter::encounter_routines()) in_listing |= row.vram == 0x80236BA4 && row.func != nullptr;
    EXPECT_TRUE(in_listing);
}

}  // namespace field_services_b_listing_test
