// Code file 10's field actor services, entry and type set-up: every row at the
// address its interface gives, once, in address order, inside code file 10's
// code.
#include <vector>

#include "game/field/field.h"
#include "game/vram/field.h"
#include "tests/game/listing_check.h"

namespace field_actors_a_listing_test {

using gametest::Listed;
namespace fd = game::field;

// Pins the first of three listings of code file 10's field actor routines to literal addresses.
// Each entry of kListed pairs a routine's interface constant with the address written out by hand,
// and the test passes that list, the routine table and the file's bounds to the shared listing
// check. kFileStart and kVariables mark where the code begins and where it must have ended.
constexpr uint32_t kFileStart = 0x801E4AA0, kVariables = 0x8021AFB0;

// The name is pasted into the interface namespace, so a misspelt routine fails to compile, and the
// same name becomes the entry's label. The address stays a separate literal: deriving it from the
// constant would leave nothing to compare.
#define FIELD_LISTED(name, address) ::gametest::Listed{::game::field::vram::name, address, #name}
// Entries stand in rising address order, and a new one must go in its place. Gaps are normal, as
// the other two listings fill some of them: resident_setup at 0x801F4D30 lies between
// actor_setup_dropping and actor_setup_orbit here.
const std::vector<Listed> kListed = {
    FIELD_LISTED(field_near_flag_get, 0x801F3B38),
    FIELD_LISTED(field_near_flag_set, 0x801F3B5C),
    FIELD_LISTED(object_sound_if_seen, 0x801F3B6C),
    FIELD_LISTED(camera_ease_toward, 0x801F3C90),
    FIELD_LISTED(object_height_above_ground, 0x801F3F70),
    FIELD_LISTED(player_near_object, 0x801F3FFC),
    FIELD_LISTED(player_below_object_near, 0x801F40BC),
    FIELD_LISTED(player_below_object_far, 0x801F4170),
    FIELD_LISTED(placement_point_get, 0x801F4208),
    FIELD_LISTED(object_home_from_placement, 0x801F4284),
    FIELD_LISTED(object_wander_target_step, 0x801F42E4),
    FIELD_LISTED(player_in_home_circle, 0x801F442C),
    FIELD_LISTED(player_in_home_square, 0x801F4514),
    FIELD_LISTED(object_to_point_xz, 0x801F45E4),
    FIELD_LISTED(vec3_between, 0x801F4620),
    FIELD_LISTED(vec3_heading, 0x801F4658),
    FIELD_LISTED(heading_vector_20, 0x801F467C),
    FIELD_LISTED(object_heading_to_point, 0x801F46DC),
    FIELD_LISTED(object_turn_toward_point, 0x801F474C),
    FIELD_LISTED(player_faces_object, 0x801F47EC),
    FIELD_LISTED(object_faces_player, 0x801F48C8),
    FIELD_LISTED(player_on_turn_side, 0x801F49E0),
    FIELD_LISTED(object_notice_step, 0x801F4A48),
    FIELD_LISTED(actor_idle_anim_set, 0x801F4AA0),
    FIELD_LISTED(actor_setup_lights, 0x801F4AFC),
    FIELD_LISTED(actor_setup_dropping, 0x801F4C4C),
    FIELD_LISTED(actor_setup_orbit, 0x801F5078),
    FIELD_LISTED(actor_setup_greeting, 0x801F5104),
    FIELD_LISTED(object_make_solid, 0x801F5210),
    FIELD_LISTED(actor_talk_begin, 0x801F5230),
    FIELD_LISTED(object_fall_speed_step, 0x801F5294),
    FIELD_LISTED(field_parts_vector_apply, 0x801F536C),
    FIELD_LISTED(object_height_over_150, 0x801F53C4),
    FIELD_LISTED(object_facing_relation, 0x801F53E8),
    FIELD_LISTED(field_pending_word_test, 0x801F546C),
    FIELD_LISTED(placement_id_c_zero, 0x801F5490),
    FIELD_LISTED(placement_flag_a_test, 0x801F54B8),
    FIELD_LISTED(placement_counter_empty, 0x801F54EC),
    FIELD_LISTED(placement_flag_b_test, 0x801F5524),
    FIELD_LISTED(placement_flag_b_write, 0x801F5574),
    FIELD_LISTED(field_pending_word_set, 0x801F55E0),
    FIELD_LISTED(object_may_act, 0x801F55EC),
    FIELD_LISTED(placement_mask_allows, 0x801F5630),
    FIELD_LISTED(actor_entry_state, 0x801F56A8),
    FIELD_LISTED(actor_ready_state, 0x801F57EC),
    FIELD_LISTED(actor_encounter_start, 0x801F5F5C),
    FIELD_LISTED(field_routine_none, 0x801F8660),
    FIELD_LISTED(field_routine_none_2, 0x801F8A3C),
    FIELD_LISTED(actor_release, 0x801FA074),
    FIELD_LISTED(event_flags_from_bits, 0x801FA0B0),
    FIELD_LISTED(event_flag_counter_read, 0x801FA13C),
    FIELD_LISTED(field_flag_counter_decrement, 0x801FA1C4),
    FIELD_LISTED(field_flag_counter_select, 0x801FA220),
};

TEST(FieldActorsAListing, TheRowsMatchTheInterfacesInOrderOncePerAddressInsideTheFile) {
    // Adding or removing a routine means changing this number too. The check does not stop the
    // test, so the rows are still compared when the count is off.
    EXPECT_EQ(kListed.size(), 53u);
    gametest::expect_listing_rows(fd::field_actors_a_routines(), kListed, fd::kFile, kFileStart, kVariables);
}

}  // namespace field_actors_a_listing_test
