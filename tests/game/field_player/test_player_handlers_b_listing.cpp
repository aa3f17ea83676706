// The stand, gait, jump, fall, ledge-hang and drop handlers: every row at its
// address once, in address order, inside code file 10's code, each the address
// the table of handlers gives.
#include <vector>

#include "tests/game/field_player/player_fixture.h"
#include "tests/game/listing_check.h"

namespace player_handlers_b_listing_test {

using gametest::Listed;
namespace fp = game::field_player;

constexpr uint32_t kFileStart = 0x801E4AA0, kVariables = 0x8021AFB0;

#define HANDLER_LISTED(name, address) ::gametest::Listed{::game::field_player::vram::name, address, #name}
const std::vector<Listed> kHandlersBListed = {
    HANDLER_LISTED(player_stand_handler, 0x801E6BCC),
    HANDLER_LISTED(player_gait_slow_handler, 0x801E7274),
    HANDLER_LISTED(player_gait_mid_handler, 0x801E74DC),
    HANDLER_LISTED(player_gait_fast_handler, 0x801E79B8),
    HANDLER_LISTED(player_jump_handler, 0x801E7C30),
    HANDLER_LISTED(player_fall_handler, 0x801E8BD0),
    HANDLER_LISTED(player_ledge_hang_handler, 0x801EACA4),
    HANDLER_LISTED(player_drop_land_handler, 0x801EDF0C),
};

TEST(PlayerHandlersBListing, TheRowsMatchTheListingInOrderOncePerAddressInsideTheFile) {
    const auto rows = fp::player_handlers_b_routines();
    ASSERT_EQ(rows.size(), kHandlersBListed.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Listed& l = kHandlersBListed[i];
        EXPECT_EQ(rows[i].vram, l.address) << l.name;
        EXPECT_NE(rows[i].func, nullptr) << l.name;
        EXPECT_GE(rows[i].vram, kFileStart) << l.name;
        EXPECT_LT(rows[i].vram, kVariables) << l.name << " lies in the file's code";
        if (i > 0) {
            EXPECT_LT(rows[i - 1].vram, rows[i].vram) << l.name;
        }
    }
    gametest::expect_registered_once(fp::kFile, kHandlersBListed);
}

TEST(PlayerHandlersBListing, TheHandlerTableNamesTheSameAddresses) {
    EXPECT_EQ(fp::handler::player_stand_handler, fp::vram::player_stand_handler);
    EXPECT_EQ(fp::handler::player_gait_slow_handler, fp::vram::player_gait_slow_handler);
    EXPECT_EQ(fp::handler::player_gait_mid_handler, fp::vram::player_gait_mid_handler);
    EXPECT_EQ(fp::handler::player_gait_fast_handler, fp::vram::player_gait_fast_handler);
    EXPECT_EQ(fp::handler::player_jump_handler, fp::vram::player_jump_handler);
    EXPECT_EQ(fp::handler::player_fall_handler, fp::vram::player_fall_handler);
    EXPECT_EQ(fp::handler::player_ledge_hang_handler, fp::vram::player_ledge_hang_handler);
    EXPECT_EQ(fp::handler::player_drop_land_handler, fp::vram::player_drop_land_handler);
}

}  // namespace player_handlers_b_listing_test
