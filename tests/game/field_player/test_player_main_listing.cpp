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

constexpr uint32_t kFileStart = 0x801E4AA0, kVariables = 0x8021AFB0;

#define MAIN_LISTED(name, address) ::gametest::Listed{::game::field_player::vram::name, address, #name}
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
    for (const auto& [vram, n] : gametest::code_file_row_counts(fp::kFile)) EXPECT_EQ(n, 1) << std::hex << vram;
}

}  // namespace player_main_listing_test
