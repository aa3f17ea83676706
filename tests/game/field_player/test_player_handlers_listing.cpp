// The player's low posture, climb-onto, slide, halt, pose and entry sequences,
// wind-down and field services: every row at its address once, in address
// order, inside code file 10's code, each under its listed name; a missing root
// part, player object or model header is reported and skipped.
#include <vector>

#include "game/vram/field_player.h"
#include "tests/game/field_player/player_scene.h"
#include "tests/game/listing_check.h"

namespace player_handlers_listing_test {

using gametest::Listed;
namespace fp = game::field_player;

// The rows must lie between these two addresses; the second is where the file's variables begin,
// so an address from there on would not be code.
constexpr uint32_t kFileStart = 0x801E4AA0, kVariables = 0x8021AFB0;

// One token gives both the constant and its printed name, so the two can't drift apart, and a
// routine that is renamed stops the build here.
#define C_LISTED(name, address) ::gametest::Listed{::game::field_player::vram::name, address, #name}
// Keep the rows in rising address order and add a new routine at its place in that order, both
// here and in player_handlers_c_routines(), since the two lists are compared.
const std::vector<Listed> kListed = {
    C_LISTED(player_crawl_handler, 0x801E95D4),
    C_LISTED(player_pose_sequence_handler, 0x801EB7A8),
    C_LISTED(player_halt_handler, 0x801ECF58),
    C_LISTED(player_turnabout_handler, 0x801ED0EC),
    C_LISTED(player_settle_to_stand, 0x801ED1F4),
    C_LISTED(player_climb_onto_handler, 0x801ED72C),
    C_LISTED(player_slide_handler, 0x801EEC58),
    C_LISTED(player_wall_rebound, 0x801EF440),
    C_LISTED(player_action_wind_down, 0x801EF6F8),
    C_LISTED(player_entry_start, 0x801EFBEC),
    C_LISTED(player_entry_play, 0x801EFC50),
    C_LISTED(player_entry_finish, 0x801EFD14),
    C_LISTED(player_settled_or_b_pressed, 0x801F10C8),
    C_LISTED(game_state_byte_ef6, 0x801F1114),
    C_LISTED(game_state_byte_ef7, 0x801F1120),
    C_LISTED(player_busy_bit_count, 0x801F112C),
    C_LISTED(player_approach_point, 0x801F11C0),
    C_LISTED(player_approach_point_step, 0x801F13B8),
    C_LISTED(player_push_surface_step, 0x801F1888),
};

TEST(PlayerHandlersListing, TheRowsMatchTheListingInOrderOncePerAddressInsideTheFile) {
    gametest::expect_listing_rows(fp::player_handlers_c_routines(), kListed, fp::kFile, kFileStart, kVariables);
}

// The handler addresses the shared record names are these rows.
TEST(PlayerHandlersListing, TheSharedRecordsHandlerAddressesAreTheseRows) {
    // The addresses are written down twice, under handler or service for those who call them and
    // under vram for the routines themselves. A change to one without the other fails here.
    EXPECT_EQ(fp::handler::player_crawl_handler, fp::vram::player_crawl_handler);
    EXPECT_EQ(fp::handler::player_pose_sequence_handler, fp::vram::player_pose_sequence_handler);
    EXPECT_EQ(fp::handler::player_halt_handler, fp::vram::player_halt_handler);
    EXPECT_EQ(fp::handler::player_turnabout_handler, fp::vram::player_turnabout_handler);
    EXPECT_EQ(fp::handler::player_climb_onto_handler, fp::vram::player_climb_onto_handler);
    EXPECT_EQ(fp::handler::player_slide_handler, fp::vram::player_slide_handler);
    EXPECT_EQ(fp::service::player_action_wind_down, fp::vram::player_action_wind_down);
    EXPECT_EQ(fp::service::player_busy_bit_count, fp::vram::player_busy_bit_count);
    EXPECT_EQ(fp::service::player_push_surface_step, fp::vram::player_push_surface_step);
}

class PlayerWithoutRoot : public gametest::PlayerSceneTest {};

TEST_F(PlayerWithoutRoot, RoutinesThatMoveTheRootReportAMissingRootAndChangeNothing) {
    // The two roots are a null pointer and a nonzero address below 0x80000000, outside the
    // console's memory, so a test for zero alone wouldn't be enough.
    for (const uint32_t root : {0u, 0x7F000000u}) {
        mem().u32(gs(game::gs::player_root_part), root);
        for (const uint32_t vram : {fp::vram::player_crawl_handler, fp::vram::player_climb_onto_handler,
                                    fp::vram::player_slide_handler,
                                    fp::vram::player_action_wind_down, fp::vram::player_approach_point}) {
            set_anim(0x1680022);
            // The animation is reported as ended, the moment at which a handler would normally
            // move on to another one, so an unchanged id shows that it gave up before that.
            handle(vram, 1);
            EXPECT_EQ(anim(), 0x1680022u) << std::hex << vram;
        }
        run(fp::vram::player_wall_rebound, kPlayer);
        EXPECT_EQ(run(fp::vram::player_push_surface_step), 0u);
    }
    // Checked once after both roots, so a segment recorded by any of the routines under either
    // root fails the test.
    EXPECT_TRUE(segments.empty());
}

TEST_F(PlayerWithoutRoot, HandlersReportAMissingPlayerObjectOrModelHeaderAndChangeNothing) {
    // The last header is nonzero but lies 16 bytes below 0x80000000, so it has to be refused by
    // its range and not by a null test.
    for (const auto& [object, header] : {std::pair<uint32_t, uint32_t>{0, kHeader}, {kPlayer, 0}, {kPlayer, 0x7FFFFFF0}}) {
        for (const uint32_t vram : {fp::vram::player_crawl_handler, fp::vram::player_climb_onto_handler,
                                    fp::vram::player_slide_handler, fp::vram::player_halt_handler,
                                    fp::vram::player_turnabout_handler, fp::vram::player_pose_sequence_handler,
                                    fp::vram::player_settle_to_stand, fp::vram::player_action_wind_down}) {
            set_anim(0x1900018);
            // The motion is written to the real player's record even when the object passed is 0,
            // to catch a handler that falls back on the known player instead of giving up.
            mem().f32(kPlayer + 0x40, 2.0f);
            EXPECT_EQ(run_args(vram, {object, kPartTable, header, 1, 0}), 0u) << std::hex << vram;
            EXPECT_EQ(anim(), 0x1900018u) << std::hex << vram;
            EXPECT_EQ(motion()[0], 2.0f) << std::hex << vram;
        }
    }
    // These totals cover the 24 calls, eight handlers with three bad pairs: none may start or step
    // an animation before checking its records.
    EXPECT_EQ(starts->count(), 0u);
    EXPECT_EQ(animate->count(), 0u);
}

}  // namespace player_handlers_listing_test
