// Code file 56's player sequences listing: the hit reaction, fall-out and
// defeat, the interaction, the walk to a target, the posture spot, markers,
// sparks, the glow and the pickup, each at its address and under its name,
// registered once in the file's rows.
#include "game/field_player/player_field.h"
#include "game/scene_module/scene_module.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// One token yields both the constant and its text, so the name checked can't drift from the
// constant it stands for. The address is written out separately on purpose: taking it from the
// constant would compare the value with itself. The leading :: makes the lookup start at the
// global scope.
#define PLAYER(name, address) ::gametest::Listed{sm::vram::name, address, #name}

// Rows run in rising address order, read left to right and then down, and the test depends on that
// order. A new routine belongs at the place its address gives it, not at the end, and the count in
// the test below has to grow with it.
const Listed kPlayerSequences[] = {
    PLAYER(marker_state_begin, 0x80376B80),       PLAYER(marker_state_wait_command, 0x80376C24),
    PLAYER(marker_state_walk_to, 0x80376CA8),     PLAYER(marker_state_arrive, 0x80376DC0),
    PLAYER(marker_state_act, 0x80376F84),         PLAYER(marker_state_act_end, 0x803770A8),
    PLAYER(marker_state_prompt, 0x80377140),      PLAYER(marker_state_prompt_wait, 0x803771A4),
    PLAYER(marker_state_enter, 0x803771E8),       PLAYER(marker_state_enter_delay, 0x8037741C),
    PLAYER(marker_state_view_back, 0x80377478),   PLAYER(marker_state_release, 0x803775C0),
    PLAYER(marker_state_wait_release, 0x80377644), PLAYER(marker_state_walk_off, 0x8037769C),
    PLAYER(marker_state_return_control, 0x8037775C), PLAYER(burst_state_start, 0x8037797C),
    PLAYER(burst_state_wait_frame, 0x80377AF0),   PLAYER(burst_state_wait_child, 0x80377B18),
    PLAYER(spark_kind_find, 0x80377B48),          PLAYER(spark_spawn, 0x80377BA0),
    PLAYER(spark_spawn_two_colour, 0x80377CBC),   PLAYER(spark_parts_create, 0x80377D68),
    PLAYER(spark_parts_create_from_kind, 0x80377FC4), PLAYER(spark_state_run_kind, 0x80378010),
    PLAYER(spark_state_finish, 0x80378034),       PLAYER(glow_state_start, 0x80378064),
    PLAYER(glow_state_follow, 0x80378190),        PLAYER(pickup_state_begin, 0x803784CC),
    PLAYER(pickup_state_wait_actor, 0x803787B0),  PLAYER(pickup_state_reach, 0x803787F0),
    PLAYER(pickup_state_give, 0x8037890C),        PLAYER(pickup_state_show, 0x80378CD8),
    PLAYER(pickup_state_lower, 0x803790F0),       PLAYER(pickup_state_return, 0x80379190),
    PLAYER(pickup_state_check, 0x80379244),       PLAYER(player_hit_state, 0x80379970),
    PLAYER(knockback_start_state, 0x80379F04),    PLAYER(knockback_air_state, 0x8037A320),
    PLAYER(knockback_slide_state, 0x8037A6F4),    PLAYER(knockback_down_state, 0x8037A960),
    PLAYER(get_up_state, 0x8037AA80),             PLAYER(hit_recover_state, 0x8037AB08),
    PLAYER(knockback_drop_state, 0x8037AC08),     PLAYER(drop_landing_a_state, 0x8037AEA8),
    PLAYER(roll_over_state, 0x8037AFD0),          PLAYER(roll_over_blend_state, 0x8037B08C),
    PLAYER(drop_landing_b_state, 0x8037B118),     PLAYER(posture_hit_state, 0x8037B240),
    PLAYER(posture_hit_recover_state, 0x8037B4E4), PLAYER(posture_defeat_state, 0x8037B5FC),
    PLAYER(fall_out_state, 0x8037B64C),           PLAYER(fall_out_wait_state, 0x8037B758),
    PLAYER(defeat_state, 0x8037B86C),             PLAYER(player_idle_state, 0x8037B9E4),
    PLAYER(player_fall_out_check, 0x8037B9F0),    PLAYER(player_launch_vector, 0x8037BAEC),
    PLAYER(player_launch, 0x8037BB4C),            PLAYER(find_spot_near, 0x8037BBF0),
    PLAYER(func_8037BE10_1305420, 0x8037BE10),    PLAYER(walk_to_target_sequence, 0x8037C8F8),
    PLAYER(posture_spot_watch, 0x8037CFE8),       PLAYER(posture_spot_camera_state, 0x8037D0F8),
    PLAYER(posture_spot_place_state, 0x8037D1DC), PLAYER(posture_spot_hold_state, 0x8037D320),
};

TEST(SceneModulePlayerListing, EveryRoutineIsListedInAddressOrderAndRegisteredOnce) {
    // The fixed total catches what a comparison of two lists can't: a routine dropped from both
    // would leave them in agreement. The terms of the sum add up to 64, so a change to one group
    // means changing its term and the total. As an EXPECT it lets the row comparison run even when
    // the count is off.
    EXPECT_EQ(std::size(kPlayerSequences), 64u) << "14 + 8 + 2 + 1 + 4 + 11 + 4 + 8 + 4 + 8 routines";
    expect_listing_rows(sm::module_player_routines(), kPlayerSequences, sm::kFile, sm::kLink, sm::kCodeEnd);
}

// The states file 10's main state installs by its request bits are the ones
// listed here (the player's shared record names them by address).
TEST(SceneModulePlayerListing, TheMainStatesRequestsNameTheseStates) {
    namespace st = game::field_player::state;
    // The two sides are constants from different headers, so moving a state on one side alone
    // fails here. The five states compared also have rows in the table above, which ties each
    // request to a checked address. This first one is reached through bit 0x1000, the one an
    // accepted `player_launch` sets.
    EXPECT_EQ(st::request_1000, sm::vram::player_hit_state);
    EXPECT_EQ(st::look_request, sm::vram::fall_out_state);
    EXPECT_EQ(st::request_4000, sm::vram::posture_spot_camera_state);
    // The interaction's entry state, which itself chooses between walking, climbing and wall moves
    // by its sub-state. One request therefore covers them all.
    EXPECT_EQ(st::action_request, sm::vram::func_8037BE10_1305420);
    EXPECT_EQ(st::actor_test, sm::vram::pickup_state_begin);
}

}  // namespace
