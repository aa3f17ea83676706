// The listings of the field props, the small placed objects with the empty
// routines, and the scenery object: every row at its address once, in address
// order, inside code file 10's code, under its name; the five routines the main
// segment's actor entries call (0x801FF180..0x801FF438) are the props' creators,
// switches and replacement, and no longer the field code's own rows.
#include <vector>

#include "game/field/field.h"
#include "game/field/field_props.h"
#include "game/field_player/field_player.h"
#include "game/field_player/scenery.h"
#include "game/vram/field.h"
#include "game/vram/field_player.h"
#include "tests/game/listing_check.h"

namespace field_props_listing_test {

using gametest::Listed;
// Bounds handed to each expect_listing_rows call. The lower one is also the address of the first
// scenery row, field_scenery_object_setup, so a row exactly at kFileStart has to count as inside
// the file.
constexpr uint32_t kFileStart = 0x801E4AA0, kVariables = 0x8021AFB0;

// Builds one expected row from a constant in game::field::vram, an address typed out by hand and
// the constant's own name as text. Because the address is written separately, a changed constant
// disagrees with its row here instead of carrying the expectation along with it. The leading ::
// lets the macro resolve the same way inside any namespace.
#define F_LISTED(name, address) ::gametest::Listed{::game::field::vram::name, address, #name}
// Rows must stay in ascending address order; a new one goes in at its address, and the group sums
// in the first test change with it. The groups are 14 creators, switches and states, 38 numbered
// model builders, 6 helpers and 3 builders of models with several parts.
const std::vector<Listed> kProps = {
    F_LISTED(field_prop_create, 0x801FF180),
    F_LISTED(field_prop_create_switchable, 0x801FF260),
    F_LISTED(field_prop_activate, 0x801FF348),
    F_LISTED(field_prop_deactivate, 0x801FF3D0),
    F_LISTED(field_prop_replace, 0x801FF438),
    F_LISTED(field_prop_init_state, 0x801FF4C8),
    F_LISTED(field_prop_load_state, 0x801FF52C),
    F_LISTED(field_prop_setup_state, 0x801FF588),
    F_LISTED(field_prop_main_state, 0x801FF628),
    F_LISTED(field_prop_idle_state, 0x801FF73C),
    F_LISTED(field_prop_remove_state, 0x801FF748),
    F_LISTED(field_prop_unload_state, 0x801FF774),
    F_LISTED(field_prop_wait_player_state, 0x801FF7DC),
    F_LISTED(field_prop_watch_state, 0x801FF83C),
    F_LISTED(field_prop_model_builder_0, 0x801FF9C0),
    F_LISTED(field_prop_model_builder_1, 0x801FFAB0),
    F_LISTED(field_prop_model_builder_2, 0x801FFBA0),
    F_LISTED(field_prop_model_builder_3, 0x801FFC90),
    F_LISTED(field_prop_model_builder_4, 0x801FFD80),
    F_LISTED(field_prop_model_builder_5, 0x801FFE70),
    F_LISTED(field_prop_model_builder_6, 0x801FFF60),
    F_LISTED(field_prop_model_builder_7, 0x80200050),
    F_LISTED(field_prop_model_builder_8, 0x80200140),
    F_LISTED(field_prop_model_builder_9, 0x80200230),
    F_LISTED(field_prop_model_builder_10, 0x80200320),
    F_LISTED(field_prop_model_builder_11, 0x80200410),
    F_LISTED(field_prop_model_builder_12, 0x80200500),
    F_LISTED(field_prop_model_builder_13, 0x802005F0),
    F_LISTED(field_prop_model_builder_14, 0x802006E0),
    F_LISTED(field_prop_model_builder_15, 0x802007D0),
    F_LISTED(field_prop_model_builder_16, 0x802008C0),
    F_LISTED(field_prop_model_builder_17, 0x802009B0),
    F_LISTED(field_prop_model_builder_18, 0x80200AA0),
    F_LISTED(field_prop_model_builder_19, 0x80200B90),
    F_LISTED(field_prop_model_builder_20, 0x80200C80),
    F_LISTED(field_prop_model_builder_21, 0x80200D70),
    F_LISTED(field_prop_model_builder_22, 0x80200E60),
    F_LISTED(field_prop_model_builder_23, 0x80200F50),
    F_LISTED(field_prop_model_builder_24, 0x80201040),
    F_LISTED(field_prop_model_builder_25, 0x80201130),
    F_LISTED(field_prop_model_builder_26, 0x80201220),
    F_LISTED(field_prop_model_builder_27, 0x80201310),
    F_LISTED(field_prop_model_builder_28, 0x80201400),
    F_LISTED(field_prop_model_builder_29, 0x802014F0),
    F_LISTED(field_prop_model_builder_30, 0x802015E0),
    F_LISTED(field_prop_model_builder_31, 0x802016D0),
    F_LISTED(field_prop_model_builder_32, 0x802017C0),
    F_LISTED(field_prop_model_builder_33, 0x802018B0),
    F_LISTED(field_prop_model_builder_34, 0x802019A0),
    F_LISTED(field_prop_model_builder_35, 0x80201A90),
    F_LISTED(field_prop_model_builder_36, 0x80201B80),
    F_LISTED(field_prop_model_builder_37, 0x80201C70),
    F_LISTED(field_prop_drop_to_ground, 0x80201D60),
    F_LISTED(field_prop_hide_model, 0x80201DC0),
    F_LISTED(field_prop_enable_fall, 0x80201DD4),
    F_LISTED(field_prop_part_follow, 0x80201DE8),
    F_LISTED(field_prop_nothing, 0x80201E38),
    F_LISTED(field_prop_fall_step, 0x80201E44),
    F_LISTED(field_prop_model_three_parts, 0x80201F74),
    F_LISTED(field_prop_model_two_parts, 0x80202408),
    F_LISTED(field_prop_model_four_parts, 0x802026C4),
};
// The four named routines come first, all below 0x801F3B30. The nine rows from that address up are
// the empty routines, and the second test relies on this split to pick them out.
const std::vector<Listed> kPlaced = {
    F_LISTED(placed_solid_init, 0x801F3900),
    F_LISTED(placed_solid_idle, 0x801F39A0),
    F_LISTED(placed_sign_init, 0x801F39AC),
    F_LISTED(placed_sign_state, 0x801F3A18),
    F_LISTED(func_801F3B30_10BDBF0, 0x801F3B30),
    F_LISTED(func_801F3F60_10BE020, 0x801F3F60),
    F_LISTED(func_801F3F68_10BE028, 0x801F3F68),
    F_LISTED(func_801F5698_10BF758, 0x801F5698),
    F_LISTED(func_801F56A0_10BF760, 0x801F56A0),
    F_LISTED(func_801FC0DC_10C619C, 0x801FC0DC),
    F_LISTED(func_801FC47C_10C653C, 0x801FC47C),
    F_LISTED(func_801FE09C_10C815C, 0x801FE09C),
    F_LISTED(func_801FE9FC_10C8ABC, 0x801FE9FC),
};
// Written without F_LISTED because these constants live in game::field_player::vram, while the
// macro looks only in game::field::vram.
const std::vector<Listed> kScenery = {
    {::game::field_player::vram::field_scenery_object_setup, 0x801E4AA0, "field_scenery_object_setup"},
    {::game::field_player::vram::field_scenery_object_state, 0x801E4CCC, "field_scenery_object_state"},
};

TEST(FieldPropsListing, TheRowsMatchTheListingsInOrderOncePerAddressInsideTheFile) {
    // Counting the expected list by group, 61 rows in all, catches a row that was dropped from
    // both this table and the listing, which a comparison of the two would not show.
    EXPECT_EQ(kProps.size(), 14u + 38u + 6u + 3u);
    gametest::expect_listing_rows(game::field::field_props_routines(), kProps, game::field::kFile, kFileStart, kVariables);
    EXPECT_EQ(kPlaced.size(), 4u + 9u);
    gametest::expect_listing_rows(game::field::placed_objects_routines(), kPlaced, game::field::kFile, kFileStart,
                                  kVariables);
    // The scenery rows are registered by the field_player code but checked against the same file
    // and bounds as the props, since they sit in the same code file.
    gametest::expect_listing_rows(game::field_player::scenery_routines(), kScenery, game::field::kFile, kFileStart,
                                  kVariables);
}

// The 38 one-part builders sit 0xF0 apart from 0x801FF9C0, each a function of
// its own; the nine empty routines too.
TEST(FieldPropsListing, TheBuildersAndTheEmptyRoutinesAreDistinctRows) {
    const auto rows = game::field::field_props_routines();
    std::vector<vuderu_func*> builders;
    for (const auto& r : rows)
        if (r.vram >= 0x801FF9C0 && r.vram < 0x801FF9C0 + 38 * 0xF0) {
            // The window is half open: its end, 0x801FF9C0 + 38 * 0xF0 = 0x80201D60, is
            // field_prop_drop_to_ground and stays out. Builder 37 is the last inside, at
            // 0x801FF9C0 + 37 * 0xF0 = 0x80201C70. With addresses already unique, the spacing
            // check and the count of 38 together mean that no step is left empty.
            EXPECT_EQ((r.vram - 0x801FF9C0) % 0xF0, 0u) << std::hex << r.vram;
            builders.push_back(r.func);
        }
    EXPECT_EQ(builders.size(), 38u);
    std::vector<vuderu_func*> empties;
    for (const auto& r : game::field::placed_objects_routines())
        if (r.vram >= 0x801F3B30) empties.push_back(r.func);
    EXPECT_EQ(empties.size(), 9u);
    // Sorting brings equal function pointers next to each other, so adjacent_find reports any
    // function registered for two rows. The comparison is by address: a linker set to fold
    // identical functions could merge the empty ones and fail this check even though each has its
    // own definition.
    for (auto* list : {&builders, &empties}) {
        std::sort(list->begin(), list->end());
        EXPECT_EQ(std::adjacent_find(list->begin(), list->end()), list->end()) << "a function serves two rows";
    }
}

// The field code's own listing no longer holds the props' addresses.
TEST(FieldPropsListing, TheFieldCodesOwnRowsLeaveThePropsAddresses) {
    // Both bounds are start addresses and both are excluded: a row at 0x801FF180
    // (field_prop_create) or 0x801FF438 (field_prop_replace) fails, as does one starting between
    // them.
    for (const auto& r : game::field::field_routines())
        EXPECT_TRUE(r.vram < 0x801FF180 || r.vram > 0x801FF438) << std::hex << r.vram;
}

}  // namespace field_props_listing_test
