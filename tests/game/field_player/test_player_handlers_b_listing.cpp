// The stand, gait, jump, fall, ledge-hang and drop handlers: every row at its
// address once, in address order, inside code file 10's code, each the address
// the table of handlers gives.
#include <vector>

#include "tests/game/field_player/handler_fixture.h"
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
    gametest::expect_listing_rows(fp::player_handlers_b_routines(), kHandlersBListed, fp::kFile, kFileStart, kVariables);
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

namespace player_handlers_b_safety_test {

namespace fp = game::field_player;

class HandlerSafety : public gametest::HandlerTest {};

// A missing model header, player object or root part, or a pad record outside
// RDRAM, is reported by the handler and the frame does nothing.
TEST_F(HandlerSafety, MissingRecordsAreSkippedWithoutTouchingThePlayer) {
    const uint32_t handlers[] = {fp::handler::player_stand_handler,     fp::handler::player_gait_slow_handler,
                                 fp::handler::player_gait_mid_handler,  fp::handler::player_gait_fast_handler,
                                 fp::handler::player_jump_handler,      fp::handler::player_fall_handler,
                                 fp::handler::player_ledge_hang_handler, fp::handler::player_drop_land_handler};
    set_anim(0x1680050);
    set_motion(1.0f, 2.0f, 3.0f);
    for (uint32_t h : handlers) {
        SCOPED_TRACE(h);
        run_args(h, {kPlayer, kPartTable, 0, 1, kPad});         // no model header
        run_args(h, {0, kPartTable, kHeader, 1, kPad});         // no player object
        run_args(h, {kPlayer, kPartTable, 0xFFFFFFF0u, 1, kPad});
    }
    mem().u32(gs(game::gs::player_root_part), 0);
    for (uint32_t h : handlers) run_args(h, {kPlayer, kPartTable, kHeader, 1, kPad});  // no root part
    mem().u32(gs(game::gs::player_root_part), kRoot);
    handle(fp::handler::player_fall_handler, 1, 0);  // the fall's pad record 0
    mem().u32(kPlayer + fp::obj::pad, 0x90000000u);
    set_anim(0x168004D);
    handle(fp::handler::player_jump_handler, 1);     // the landing's pad record outside RDRAM
    set_anim(0x1680051);
    handle(fp::handler::player_drop_land_handler, 1);
    EXPECT_EQ(starts->count(), 0u);
    EXPECT_EQ(blends->count(), 0u);
    EXPECT_EQ(motion()[0], 1.0f);
    EXPECT_EQ(motion()[2], 3.0f);
}

}  // namespace player_handlers_b_safety_test
