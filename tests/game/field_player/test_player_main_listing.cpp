// The player's collision-bit routines and main state: every row at its address
// once, in address order, inside code file 10's code, and no address of code
// file 10 served twice.
#include <map>
#include <vector>

#include "tests/game/field_player/player_fixture.h"
#include "tests/game/listing_check.h"

namespace player_main_listing_test {

using gametest::Listed;
namespace fp = game::field_player;

// The bounds handed to the row check: code starts at the first address and the file's variables at
// the second, so a routine's address has to fall between them.
constexpr uint32_t kFileStart = 0x801E4AA0, kVariables = 0x8021AFB0;

// Pairs the named constant with an address written out by hand, so a changed constant no longer
// agrees with its literal. The name is kept as text for the failure message.
#define MAIN_LISTED(name, address) ::gametest::Listed{::game::field_player::vram::name, address, #name}
// Keep the entries in rising address order and add one whenever the main routines gain a row,
// since the rows are compared in order.
const std::vector<Listed> kPlayerMainListed = {
    MAIN_LISTED(player_collision_bits_set, 0x801E4F60),
    MAIN_LISTED(player_collision_bits_add, 0x801E4F94),
    MAIN_LISTED(player_collision_bits_clear, 0x801E4FD0),
    MAIN_LISTED(player_main_state, 0x801E5010),
};

TEST(PlayerMainListing, TheRowsMatchTheListingInOrderOncePerAddressInsideTheFile) {
    gametest::expect_listing_rows(fp::player_main_routines(), kPlayerMainListed, fp::kFile, kFileStart, kVariables);
}

TEST(PlayerMainListing, NoAddressOfTheFieldCodeIsServedTwice) {
    // Counts rows over the whole code file, not just the four above, so a routine registered by
    // two parts shows up as 2 under its address.
    for (const auto& [vram, n] : gametest::code_file_row_counts(fp::kFile)) EXPECT_EQ(n, 1) << std::hex << vram;
}

// The shared record's table of handlers and services names the listed routines.
TEST(PlayerMainListing, TheRecordsHandlerTableNamesTheListedRoutines) {
    namespace h = fp::handler;
    namespace v = fp::vram;
    // Left is the address the shared record calls through, right the routine's own constant. A new
    // handler or service needs its pair here to be covered.
    const std::pair<uint32_t, uint32_t> named[] = {
        {h::player_stand_handler, v::player_stand_handler},
        {h::player_gait_slow_handler, v::player_gait_slow_handler},
        {h::player_gait_mid_handler, v::player_gait_mid_handler},
        {h::player_gait_fast_handler, v::player_gait_fast_handler},
        {h::player_jump_handler, v::player_jump_handler},
        {h::player_fall_handler, v::player_fall_handler},
        {h::player_crawl_handler, v::player_crawl_handler},
        {h::player_ledge_hang_handler, v::player_ledge_hang_handler},
        {h::player_pose_sequence_handler, v::player_pose_sequence_handler},
        {h::player_halt_handler, v::player_halt_handler},
        {h::player_turnabout_handler, v::player_turnabout_handler},
        {h::player_climb_onto_handler, v::player_climb_onto_handler},
        {h::player_drop_land_handler, v::player_drop_land_handler},
        {h::player_slide_handler, v::player_slide_handler},
        {fp::service::player_action_wind_down, v::player_action_wind_down},
        {fp::service::player_busy_bit_count, v::player_busy_bit_count},
        {fp::service::player_push_surface_step, v::player_push_surface_step},
        {fp::state::player_main_state, v::player_main_state},
    };
    const auto rows = gametest::code_file_row_counts(fp::kFile);
    for (const auto& [table, listed] : named) {
        EXPECT_EQ(table, listed);
        // Equal constants alone would not show that anything answers at the address. This lookup
        // only tells whether a row exists; doubled rows are caught by the test above.
        EXPECT_EQ(rows.count(table), 1u) << std::hex << table;
    }
}

}  // namespace player_main_listing_test
