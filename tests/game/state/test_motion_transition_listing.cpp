// The listing of the object motion and facing routines, the slot objects, the
// transition objects and their spawners, and the area spawn lists: every
// routine at its address under its name, each address registered once in code
// file 8 (also the addresses two listings name differently).
#include <gtest/gtest.h>

#include "game/vram/collision.h"
#include "game/vram/state.h"
#include "tests/game/listing_check.h"

namespace {

using namespace game;

#define ROW LISTED
const gametest::Listed kListed[] = {
    // Object motion steps.
    ROW(object_apply_velocity, 0x8012C9C0), ROW(object_fall_step, 0x8012CB4C), ROW(area_in_fall_list, 0x8012CAB8),
    ROW(segment_probe_to_point, 0x8012C148), ROW(object_drop_to_ground, 0x8012C1BC),
    // Object facing and distance routines.
    ROW(object_face_point, 0x8012A7F4), ROW(object_face_player, 0x8012A94C),
    ROW(object_move_toward_point, 0x8012AAE8), ROW(object_move_toward_point_xz, 0x8012ACDC),
    ROW(object_distance_xz, 0x8012AE54), ROW(object_velocity_from_heading, 0x8012AEE0),
    ROW(player_within_radius_3d, 0x8012A630), ROW(player_in_approach_sector, 0x8012AF88),
    // Slot objects.
    ROW(lowest_set_bit_index, 0x80117204), ROW(open_slot_object, 0x80116E80), ROW(close_slot_object, 0x801170DC),
    ROW(camera_copy_part_create, 0x8011723C), ROW(camera_copy_part_update, 0x8011744C),
    // Screen transition objects (both listings).
    ROW(slide_object_start, 0x8013222C), ROW(slide_object_step, 0x8013225C), ROW(slide_object_end, 0x80132308),
    ROW(screen_snapshot_start, 0x80132358), ROW(screen_snapshot_end, 0x80132ED0),
    ROW(transition_done_state, 0x80133458), ROW(screen_pieces_step, 0x801334A4),
    ROW(panel_transition_setup, 0x80131DD0), ROW(transition_idle_state, 0x8013234C),
    ROW(strip_transition_setup, 0x80132F18), ROW(strip_transition_start_state, 0x8013341C),
    ROW(snapshot_fade_start_state, 0x80132D74), ROW(snapshot_fade_state, 0x80132DB0),
    ROW(transition_hold_state, 0x80132D28), ROW(object_idle_routine_4, 0x80133730),
    // Template spawners and transition effects.
    ROW(func_8012A0F0_10228C0, 0x8012A0F0), ROW(spawn_effect_group, 0x8012F490),
    ROW(spawn_effect_pair_a, 0x8012F87C), ROW(spawn_effect_pair_b, 0x8012FA20),
    ROW(start_transition_effect, 0x8012FD1C),
    // Area spawn lists.
    ROW(area_spawn_lists, 0x801262D4), ROW(area_spawn_lists_b, 0x801266B8), ROW(area_spawn_list, 0x80126198),
    ROW(area_event_request, 0x80126820), ROW(game_halt, 0x8012C778), ROW(object_words_clear, 0x80126360),
    ROW(spawn_area_objects_from_list, 0x80126570),
};
#undef ROW

TEST(MotionTransitionListing, EveryRoutineAtItsAddressOnceInCodeFileEight) {
    EXPECT_EQ(std::size(kListed), 45u);
    gametest::expect_registered_once(kMainFile, kListed);
    gametest::expect_in_main_section(kListed);
}

}  // namespace
