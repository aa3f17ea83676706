// Code file 10's resident, leaping, orbiting, greeting, about-face, hopping and
// dropping field actors: every row at the address its interface gives, once,
// in address order, inside code file 10's code; the twin states are distinct
// rows of their forms (what each row does is tested with its actor type).
#include <set>
#include <vector>

#include "game/field/field.h"
#include "game/vram/field.h"
#include "tests/game/listing_check.h"

namespace field_actors_b_listing_test {

using gametest::Listed;
namespace fd = game::field;

// Pins the state routines of seven kinds of field actor to literal addresses and to separate
// functions. One test gives the expected list and the routine table to the shared listing check;
// the other looks only at the table's function pointers. Both read field_actors_b_routines(), so a
// change there has to satisfy the two together.
constexpr uint32_t kFileStart = 0x801E4AA0, kVariables = 0x8021AFB0;

#define FIELD_LISTED(name, address) ::gametest::Listed{::game::field::vram::name, address, #name}
// Rising address order holds across the whole list, not just within one actor's states.
// field_routine_none, listed with the actor services, sits at 0x801F8660 between actor_leap_camera
// and actor_leap_start, so its absence here is intended.
const std::vector<Listed> kListed = {
    FIELD_LISTED(resident_setup, 0x801F4D30),
    FIELD_LISTED(resident_wait_state, 0x801F6008),
    FIELD_LISTED(resident_wander_state, 0x801F60D8),
    FIELD_LISTED(resident_pause_state, 0x801F62DC),
    FIELD_LISTED(resident_watch_state, 0x801F63E0),
    FIELD_LISTED(resident_home_watch_state, 0x801F6534),
    FIELD_LISTED(resident_home_pause_state, 0x801F671C),
    FIELD_LISTED(resident_guard_circle_state, 0x801F6820),
    FIELD_LISTED(resident_guard_square_state, 0x801F6A3C),
    FIELD_LISTED(resident_pace_state, 0x801F6C58),
    FIELD_LISTED(resident_pace_pause_state, 0x801F6E4C),
    FIELD_LISTED(resident_pace_noticed_state, 0x801F6F50),
    FIELD_LISTED(actor_leap_wait, 0x801F832C),
    FIELD_LISTED(actor_leap_camera, 0x801F83B8),
    FIELD_LISTED(actor_leap_start, 0x801F8668),
    FIELD_LISTED(actor_leap_camera_cut, 0x801F8760),
    FIELD_LISTED(actor_leap_fall, 0x801F8900),
    FIELD_LISTED(actor_leap_land, 0x801F8974),
    FIELD_LISTED(actor_orbit_wait, 0x801F8A44),
    FIELD_LISTED(actor_orbit_approach, 0x801F8AE8),
    FIELD_LISTED(actor_orbit_spin, 0x801F8C50),
    FIELD_LISTED(actor_about_face_wait, 0x801F8E4C),
    FIELD_LISTED(actor_about_face_turn, 0x801F8F3C),
    FIELD_LISTED(actor_greet_wait, 0x801F908C),
    FIELD_LISTED(actor_greet_camera, 0x801F9104),
    FIELD_LISTED(actor_greet_pose, 0x801F91C0),
    FIELD_LISTED(actor_greet_finish, 0x801F9318),
    FIELD_LISTED(actor_hop_wait, 0x801F94AC),
    FIELD_LISTED(actor_hop_start, 0x801F9524),
    FIELD_LISTED(actor_hop_fall, 0x801F9664),
    FIELD_LISTED(actor_hop_finish, 0x801F97E0),
    FIELD_LISTED(actor_drop_wait, 0x801F9974),
    FIELD_LISTED(actor_drop_camera, 0x801F9A8C),
    FIELD_LISTED(actor_drop_fall, 0x801F9BC8),
    FIELD_LISTED(actor_drop_land, 0x801F9D68),
    FIELD_LISTED(actor_drop_finish, 0x801F9EC4),
};

TEST(FieldActorsBListing, TheRowsMatchTheInterfacesInOrderOncePerAddressInsideTheFile) {
    // The count covers 12 resident rows, 6 leaping, 3 orbiting, 2 about-face, 4 greeting, 4
    // hopping and 5 dropping.
    EXPECT_EQ(kListed.size(), 36u);
    gametest::expect_listing_rows(fd::field_actors_b_routines(), kListed, fd::kFile, kFileStart, kVariables);
}

// Correct addresses alone would not show two rows bound to one function, an easy slip among states
// that look alike. The set drops repeated pointers, so a single shared function would leave 35
// entries against 36 rows.
TEST(FieldActorsBListing, EveryRowIsADistinctRoutine) {
    std::set<vuderu_func*> funcs;
    for (const auto& row : fd::field_actors_b_routines()) funcs.insert(row.func);
    EXPECT_EQ(funcs.size(), fd::field_actors_b_routines().size());
}

}  // namespace field_actors_b_listing_test
