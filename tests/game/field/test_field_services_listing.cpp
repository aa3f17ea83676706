// The field service library's rows: every row at its address once, in address
// order, inside code file 10's code, each under its listed name; the four
// routines of the library that Field III's listing holds are registered once
// under the same names; the two delayed modes are rows of one form.
#include <vector>

#include "game/field/field.h"
#include "game/vram/field.h"
#include "tests/game/listing_check.h"

namespace field_services_listing_test {

using gametest::Listed;
namespace fld = game::field;

constexpr uint32_t kFileStart = 0x801E4AA0, kVariables = 0x8021AFB0;

#define F_LISTED(name, address) ::gametest::Listed{::game::field::vram::name, address, #name}
const std::vector<Listed> kListed = {
    F_LISTED(sinking_platform_init, 0x801F2C74),
    F_LISTED(sinking_platform_wait, 0x801F2EB0),
    F_LISTED(sinking_platform_descend, 0x801F2FF0),
    F_LISTED(sinking_platform_land, 0x801F3430),
    F_LISTED(sinking_platform_occupied, 0x801F34FC),
    F_LISTED(sinking_platform_rise, 0x801F3610),
    F_LISTED(field_sound_object_init, 0x801FC490),
    F_LISTED(field_sound_object_step, 0x801FC4C0),
    F_LISTED(field_sound_delay_play, 0x801FC504),
    F_LISTED(line_sound_voice_update, 0x801FC558),
    F_LISTED(field_sound_delay_play_grouped, 0x801FC6AC),
    F_LISTED(field_sound_reset, 0x801FC700),
    F_LISTED(field_sound_mode_get, 0x801FC824),
    F_LISTED(sound_at_point_unpanned, 0x801FC9C0),
    F_LISTED(sound_fade_by_distance, 0x801FCA4C),
    F_LISTED(sound_pan_by_angle, 0x801FCAE0),
    F_LISTED(angle_step_toward, 0x801FD3EC),
    F_LISTED(angle_within, 0x801FD4F4),
    F_LISTED(point_out_of_bounds, 0x801FD5BC),
    F_LISTED(player_launch_on_contact, 0x801FD644),
    F_LISTED(object_offset_point, 0x801FD68C),
    F_LISTED(level_table_value, 0x801FD780),
    F_LISTED(field_projectile_launch_state, 0x801FD7B4),
    F_LISTED(field_projectile_flight_state, 0x801FD884),
    F_LISTED(field_projectile_spawn, 0x801FD97C),
    F_LISTED(field_tracked_object_release, 0x801FDB3C),
    F_LISTED(field_projectile_find_near, 0x801FDB90),
};
const std::vector<Listed> kInFieldRoutines = {
    F_LISTED(field_sound_request, 0x801FC720),
    F_LISTED(sound_at_point_ranged, 0x801FC830),
    F_LISTED(sound_start_if_stopped, 0x801FCBA8),
    F_LISTED(angle_lerp, 0x801FD284),
};

TEST(FieldServicesListing, TheRowsMatchTheListingInOrderOncePerAddressInsideTheFile) {
    gametest::expect_listing_rows(fld::field_services_routines(), kListed, fld::kFile, kFileStart, kVariables);
    gametest::expect_registered_once(fld::kFile, kInFieldRoutines);
    EXPECT_EQ(kListed.size() + kInFieldRoutines.size(), 31u);
}

}  // namespace field_services_listing_test
