// The surface actions, the aiming stance and the lift: every row at its address
// once, in address order, inside code file 10's code, each under its listed
// name; the stance is the state the shared record names.
#include <vector>

#include "game/field_player/field_player.h"
#include "game/field_player/player_field.h"
#include "game/vram/field_player.h"
#include "tests/game/listing_check.h"

namespace player_stance_lift_listing_test {

using gametest::Listed;
namespace fp = game::field_player;

constexpr uint32_t kFileStart = 0x801E4AA0, kVariables = 0x8021AFB0;

#define S_LISTED(name, address) ::gametest::Listed{::game::field_player::vram::name, address, #name}
const std::vector<Listed> kListed = {
    S_LISTED(player_surface_hold_handler, 0x801EBCC4),
    S_LISTED(player_surface_cycle_handler, 0x801ED2D4),
    S_LISTED(player_aim_turn, 0x801EFE0C),
    S_LISTED(player_aim_state, 0x801EFF78),
    S_LISTED(player_aim_fire, 0x801F152C),
    S_LISTED(lift_init, 0x801F19A0),
    S_LISTED(lift_wait, 0x801F1D74),
    S_LISTED(lift_ride_up, 0x801F1FD0),
    S_LISTED(lift_ride_down, 0x801F2438),
    S_LISTED(lift_arrive, 0x801F28C4),
    S_LISTED(lift_occupied, 0x801F290C),
    S_LISTED(lift_return_up, 0x801F2A20),
    S_LISTED(lift_return_down, 0x801F2B44),
    S_LISTED(player_link_height_sync, 0x801F38B8),
};

TEST(PlayerStanceLiftListing, TheRowsMatchTheListingInOrderOncePerAddressInsideTheFile) {
    gametest::expect_listing_rows(fp::player_stance_lift_routines(), kListed, fp::kFile, kFileStart, kVariables);
    EXPECT_EQ(fp::state::player_aim_state, fp::vram::player_aim_state);
}

}  // namespace player_stance_lift_listing_test
