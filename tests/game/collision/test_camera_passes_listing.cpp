// The listing of the free camera and the editor, the tracking, side, offset
// and pair cameras, the camera quake, the rumble, the eye passes, the camera
// behind the player, the look modes, the hand-over, the trigger zones and two-point framing: every routine at the
// address its interface table gives, registered once in the main segment and
// served by the joined section, in the order and number of its table.
#include <map>
#include <vector>

#include "game/vram/collision.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/listing_check.h"

namespace {

struct Table {
    const char* what;
    std::vector<gametest::Listed> rows;  // in the table's order
};

std::vector<Table> tables() {
    return {
        {"free camera", {LISTED(free_camera_step, 0x8010EA78), LISTED(free_camera_measure, 0x8010F5CC)}},
        {"camera editor", {LISTED(camera_editor_step, 0x801149C4), LISTED(camera_editor_measure, 0x801152B8)}},
        {"tracking, side and offset cameras",
         {LISTED(tracking_camera_step, 0x801154A4), LISTED(side_camera_step, 0x80115734),
          LISTED(offset_camera_step, 0x80115C64)}},
        {"pair cameras",
         {LISTED(pair_camera_init, 0x80113148), LISTED(pair_camera_swing, 0x801133D0),
          LISTED(pair_camera_b_init, 0x80115F10), LISTED(pair_camera_b_swing, 0x80116150)}},
        {"camera quake",
         {LISTED(camera_quake_request, 0x801300B0), LISTED(camera_quake_step, 0x801300E8)}},
        {"rumble",
         {LISTED(rumble_start, 0x801518D4), LISTED(rumble_init_pad, 0x80151870), LISTED(rumble_update_pad, 0x80151990),
          LISTED(rumble_object_start, 0x80151A88), LISTED(rumble_object_state, 0x80151AE0)}},
        {"camera behind the player",
         {LISTED(camera_behind_player_points, 0x801178E4), LISTED(camera_at_angle_points, 0x80117A7C),
          LISTED(camera_snap_behind_player, 0x80117C0C), LISTED(camera_snap_at_angle, 0x80117CD0)}},
        {"look mode support",
         {LISTED(camera_pose_save, 0x80117E58), LISTED(look_stick_angles, 0x80118038),
          LISTED(head_camera_points, 0x801182F4), LISTED(look_pose_blend, 0x80117DA0),
          LISTED(look_pose_animate, 0x80117F64)}},
        {"look mode states",
         {LISTED(head_look_enter, 0x80118500), LISTED(head_look_state, 0x80118768),
          LISTED(fixed_look_enter, 0x80118B70), LISTED(fixed_look_state, 0x80118BB0),
          LISTED(func_801190F4_10118C4, 0x801190F4), LISTED(aim_look_state, 0x8011913C)}},
        {"camera hand-over",
         {LISTED(look_field_mode_claim, 0x80117610), LISTED(camera_handover_start, 0x80119B24),
          LISTED(func_80119B80_1012350, 0x80119B80), LISTED(camera_handover_finish, 0x80119BB8),
          LISTED(func_80119134_1011904, 0x80119134)}},
        {"eye clearance", {LISTED(camera_eye_clearance, 0x8011BC20)}},
        {"eye collision correction", {LISTED(camera_eye_collision_correct, 0x8011E480)}},
        {"obstruction avoidance",
         {LISTED(camera_keep_player_visible, 0x80121220), LISTED(camera_ease_fraction, 0x80121140)}},
        {"camera trigger zones",
         {LISTED(camera_trigger_watch, 0x8011B520), LISTED(player_in_cylinder_test, 0x8011BAEC),
          LISTED(player_in_circle_test, 0x8011BA18)}},
        {"two-point framing",
         {LISTED(camera_frame_two_points, 0x80123360), LISTED(point_distance, 0x8012FFDC),
          LISTED(vec3_length, 0x80130038), LISTED(high_resolution_active, 0x80130264),
          LISTED(high_resolution_option_store, 0x80130254), LISTED(angle16_cos, 0x80130670),
          LISTED(angle16_sin_cos, 0x801306D0), LISTED(angle16_tan, 0x80130708), LISTED(prim_color_dl_build, 0x8012F41C),
          LISTED(set_access_level, 0x8012FFCC)}},
    };
}

TEST(CameraPassesListing, EveryRoutineAtItsAddressOnceInItsTablesNumber) {
    const std::map<std::string, std::size_t> counts = {
        {"free camera", 2}, {"camera editor", 2}, {"tracking, side and offset cameras", 3}, {"pair cameras", 4},
        {"camera quake", 2},       {"rumble", 5},     {"camera behind the player", 4}, {"look mode support", 5},
        {"look mode states", 6},   {"camera hand-over", 5}, {"eye clearance", 1}, {"eye collision correction", 1},
        {"obstruction avoidance", 2}, {"two-point framing", 10}, {"camera trigger zones", 3}};
    std::size_t total = 0;
    for (const Table& t : tables()) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(t.rows.size(), counts.at(t.what));
        gametest::expect_registered_once(game::kMainFile, t.rows);
        gametest::expect_in_main_section(t.rows);
        total += t.rows.size();
    }
    EXPECT_EQ(total, 55u);
}

// Each routine reaches the next routine of the joined section: none of these
// addresses is followed by an unlisted gap that a missing routine would leave
// (the sizes of the rumble table are checked with the shared listing).
TEST(CameraPassesListing, TheJoinedSectionKeepsTheListingsOrder) {
    std::vector<uint32_t> joined;
    for (const auto& r : game::main_section_routines()) joined.push_back(game::kMainVram + r.offset);
    for (std::size_t i = 1; i < joined.size(); ++i) EXPECT_LT(joined[i - 1], joined[i]);
    // In address order: the hand-over claim, the camera behind the player, look
    // support and states, the empty routine, the aim look, the hand-over states.
    const uint32_t order[] = {0x80117610, 0x801178E4, 0x80117A7C, 0x80117C0C, 0x80117CD0, 0x80117DA0, 0x80117E58,
                              0x80117F64, 0x80118038, 0x801182F4, 0x80118500, 0x80118768, 0x80118B70, 0x80118BB0,
                              0x801190F4, 0x80119134, 0x8011913C};
    std::size_t at = 0;
    for (uint32_t a : joined)
        if (at < std::size(order) && a == order[at]) ++at;
    EXPECT_EQ(at, std::size(order));
}

}  // namespace
