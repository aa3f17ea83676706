// Code file 12's listing: the rows written so far at their addresses, in
// order, each ending before the next begins, all inside the file's code.
#include "game/code_files.h"
#include "game/encounter_extras/encounter_extras.h"
#include "game/encounter_extras/encounter_extras_vram.h"
#include "tests/game/main_fixture.h"

namespace extras_listing_test {

namespace ex = game::encounter_extras::vram;

TEST(ExtrasListing, RowsAtTheirAddressesInOrder) {
    struct Row {
        uint32_t vram, bytes;
    };
    const Row want[] = {
        {ex::func_802408F0_110A650, 60},   {ex::func_8024092C_110A68C, 680},  {ex::func_80240BD4_110A934, 452},
        {ex::func_80240D98_110AAF8, 12},   {ex::combatant_camera_create, 416}, {ex::func_80240F44_110ACA4, 92},
        {ex::func_80240FA0_110AD00, 68},   {ex::func_80240FE4_110AD44, 32},
        {ex::env_colour_set, 68},          {ex::env_colour_blend, 688},       {ex::env_sequence_create, 60},
        {ex::func_80241340_110B0A0, 56},   {ex::func_80241378_110B0D8, 576},  {ex::func_802415B8_110B318, 32},
        {ex::func_802415D8_110B338, 104},  {ex::func_80241640_110B3A0, 12},   {ex::func_8024164C_110B3AC, 104},
        {ex::func_802416B4_110B414, 104},  {ex::func_8024171C_110B47C, 64},   {ex::func_8024175C_110B4BC, 60},
        {ex::menu_position_to_move, 476},  {ex::command_code_to_cell, 328},   {ex::func_80244174_110DED4, 668},
        {ex::func_80244410_110E170, 528},
    };
    const auto parts = game::code_file_rows(game::encounter_extras::kFile);
    ASSERT_EQ(parts.size(), 1u);
    const auto rows = parts[0];
    ASSERT_EQ(rows.size(), std::size(want));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].vram, want[i].vram) << i;
        EXPECT_NE(rows[i].func, nullptr) << i;
        if (i + 1 < rows.size()) { EXPECT_LE(want[i].vram + want[i].bytes, want[i + 1].vram) << i; }
    }
    EXPECT_EQ(ex::func_802408F0_110A650, 0x802408F0u);
    EXPECT_EQ(ex::env_colour_set, 0x80241010u);
    EXPECT_EQ(ex::func_80244410_110E170, 0x80244410u);
    EXPECT_LE(0x80244410u + 528, 0x802408F0u + 0x8C10);
    // The runs that touch: the animation's eight, the sequences' first seven, the last four.
    for (size_t i : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22})
        EXPECT_EQ(want[i].vram + want[i].bytes, want[i + 1].vram) << i;
}

}  // namespace extras_listing_test
