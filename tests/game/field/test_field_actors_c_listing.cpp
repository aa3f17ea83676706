// Code file 10's field actor talk camera, light shows, flash child, effect
// anchor and pair, and actor effect: every row at the address its interface
// gives, once, in address order, inside code file 10's code; the anchor's idle
// state is the shared empty routine's row.
#include <set>
#include <vector>

#include "game/field/field.h"
#include "game/vram/field.h"
#include "tests/game/listing_check.h"

namespace field_actors_c_listing_test {

using gametest::Listed;
namespace fd = game::field;

// Pins the camera, light show, flash and effect routines of code file 10 to literal addresses, and
// requires a separate function behind each row. The expected list is written by hand, while the
// rows come from field_actors_c_routines(); the shared listing check sets one against the other
// within the file's bounds. The second test needs no list, only the rows themselves.
constexpr uint32_t kFileStart = 0x801E4AA0, kVariables = 0x8021AFB0;

#define FIELD_LISTED(name, address) ::gametest::Listed{::game::field::vram::name, address, #name}
// Neighbours here need not be neighbours in memory. After actor_flash_child_end at 0x801F5EFC the
// list jumps to 0x801F70E0, and the resident states of another listing occupy part of that space.
// A new entry belongs where its address falls, whatever actor it serves.
const std::vector<Listed> kListed = {
    FIELD_LISTED(actor_flash_child_init, 0x801F58AC),
    FIELD_LISTED(actor_flash_child_wait, 0x801F5960),
    FIELD_LISTED(actor_flash_child_flash, 0x801F59B8),
    FIELD_LISTED(actor_flash_child_fade, 0x801F5BAC),
    FIELD_LISTED(actor_flash_child_end, 0x801F5EFC),
    FIELD_LISTED(actor_talk_camera_close, 0x801F70E0),
    FIELD_LISTED(actor_talk_camera_side, 0x801F73F0),
    FIELD_LISTED(actor_pose_hold, 0x801F74FC),
    FIELD_LISTED(actor_hide_on_selection, 0x801F7554),
    FIELD_LISTED(actor_light_show_wait, 0x801F75B0),
    FIELD_LISTED(actor_light_show_camera, 0x801F7638),
    FIELD_LISTED(actor_light_show_rise, 0x801F7928),
    FIELD_LISTED(actor_light_show_finish, 0x801F7A5C),
    FIELD_LISTED(light_show_start, 0x801F7AC8),
    FIELD_LISTED(light_show_pulse, 0x801F7B2C),
    FIELD_LISTED(light_show_swell, 0x801F7DB4),
    FIELD_LISTED(light_show_end, 0x801F82D4),
    FIELD_LISTED(parts_fade_step, 0x801FA248),
    FIELD_LISTED(effect_pair_create, 0x801FA410),
    FIELD_LISTED(effect_pair_start, 0x801FA51C),
    FIELD_LISTED(effect_pair_end, 0x801FA570),
    FIELD_LISTED(actor_effect_stop, 0x801FA5C4),
    FIELD_LISTED(placement_top_byte_get, 0x801FA600),
    FIELD_LISTED(effect_anchor_setup, 0x801FA6FC),
    FIELD_LISTED(effect_anchor_idle, 0x801FA864),
    FIELD_LISTED(effect_anchor_release, 0x801FA870),
    FIELD_LISTED(effect_a_setup, 0x801FA8A0),
    FIELD_LISTED(effect_a_idle, 0x801FAAA4),
    FIELD_LISTED(effect_a_grow, 0x801FAAB8),
    FIELD_LISTED(effect_a_hold, 0x801FAB94),
    FIELD_LISTED(effect_a_shrink, 0x801FABC8),
    FIELD_LISTED(effect_b_setup, 0x801FAC3C),
    FIELD_LISTED(effect_b_idle, 0x801FADFC),
    FIELD_LISTED(effect_b_rise, 0x801FAE08),
    FIELD_LISTED(effect_b_end, 0x801FAE34),
    FIELD_LISTED(actor_effect_setup, 0x801FAE64),
    FIELD_LISTED(actor_effect_emit, 0x801FB100),
    FIELD_LISTED(actor_effect_fade, 0x801FB13C),
    FIELD_LISTED(actor_pulse_setup, 0x801FB188),
    FIELD_LISTED(actor_pulse_step, 0x801FB2FC),
};

TEST(FieldActorsCListing, TheRowsMatchTheInterfacesInOrderOncePerAddressInsideTheFile) {
    // The number is checked against the handwritten list, so an entry lost from it is noticed here
    // before the rows are compared.
    EXPECT_EQ(kListed.size(), 40u);
    gametest::expect_listing_rows(fd::field_actors_c_routines(), kListed, fd::kFile, kFileStart, kVariables);
}

// Compares function pointers within this table only: a function shared with another listing's row
// would not be noticed, while two rows here sharing one would make the set smaller than the table.
TEST(FieldActorsCListing, EveryRowIsADistinctRoutine) {
    std::set<vuderu_func*> funcs;
    for (const auto& row : fd::field_actors_c_routines()) funcs.insert(row.func);
    EXPECT_EQ(funcs.size(), fd::field_actors_c_routines().size());
}

}  // namespace field_actors_c_listing_test
