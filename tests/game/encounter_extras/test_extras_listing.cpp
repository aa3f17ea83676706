// Code file 12's listing: its rows at their addresses, in
// order, each group of rows contiguous by the routines' sizes, all inside the
// file's code.
#include "game/code_files.h"
#include "game/encounter_extras/encounter_extras.h"
#include "game/vram/encounter_extras.h"
#include "tests/game/main_fixture.h"

namespace extras_listing_test {

namespace ex = game::encounter_extras::vram;

// Holds an expected table of routine addresses and byte sizes for the code file and compares it
// with the rows the program registers. The table comes in groups: within a group each routine must
// end where the next begins, while between groups a gap is allowed. The groups are checked first
// and flattened into one list, which is then matched entry by entry against the registered rows. A
// routine added, dropped or resized therefore has to be changed here as well.
struct Row {
    uint32_t vram, bytes;
};

TEST(ExtrasListing, RowsAtTheirAddressesInOrder) {
    const std::vector<std::vector<Row>> groups = {
        {{ex::func_802408F0_110A650, 60}, {ex::func_8024092C_110A68C, 680}, {ex::func_80240BD4_110A934, 452},
         {ex::func_80240D98_110AAF8, 12}, {ex::combatant_camera_create, 416}, {ex::func_80240F44_110ACA4, 92},
         {ex::func_80240FA0_110AD00, 68}, {ex::func_80240FE4_110AD44, 32}},
        {{ex::env_colour_set, 68}, {ex::env_colour_blend, 688}, {ex::env_sequence_create, 60},
         {ex::func_80241340_110B0A0, 56}, {ex::func_80241378_110B0D8, 576}, {ex::func_802415B8_110B318, 32},
         {ex::func_802415D8_110B338, 104}, {ex::func_80241640_110B3A0, 12}, {ex::func_8024164C_110B3AC, 104},
         {ex::func_802416B4_110B414, 104}, {ex::func_8024171C_110B47C, 64}, {ex::func_8024175C_110B4BC, 60}},
        {{ex::func_802417B0_110B510, 52}, {ex::func_802417E4_110B544, 2884}, {ex::func_80242328_110C088, 60},
         {ex::func_80242364_110C0C4, 1296}, {ex::func_80242874_110C5D4, 696}, {ex::func_80242B2C_110C88C, 596},
         {ex::demo_overlay_step, 176}, {ex::command_bot_clear_pad, 40}, {ex::command_bot_create, 124}, {ex::func_80242ED4_110CC34, 440},
         {ex::func_8024308C_110CDEC, 232}, {ex::func_80243174_110CED4, 388}, {ex::func_802432F8_110D058, 84},
         {ex::func_8024334C_110D0AC, 264}, {ex::func_80243454_110D1B4, 108}, {ex::func_802434C0_110D220, 120},
         {ex::func_80243538_110D298, 80}, {ex::move_grid_cell, 284}, {ex::func_802436A4_110D404, 512},
         {ex::func_802438A4_110D604, 124}, {ex::func_80243920_110D680, 296}, {ex::move_list_position, 260},
         {ex::func_80243B4C_110D8AC, 240}, {ex::func_80243C3C_110D99C, 104}, {ex::func_80243CA4_110DA04, 80},
         {ex::func_80243CF4_110DA54, 152}, {ex::func_80243D8C_110DAEC, 80}, {ex::func_80243DDC_110DB3C, 80},
         {ex::func_80243E2C_110DB8C, 32}},
        {{ex::menu_position_to_move, 476}, {ex::command_code_to_cell, 328}, {ex::func_80244174_110DED4, 668},
         {ex::func_80244410_110E170, 528}},
    };
    std::vector<Row> want;
    for (const auto& g : groups) {
        // The first pair shows the sum: 0x802408F0 plus 60 (0x3C) is 0x8024092C, the next address.
        // Writing i + 1 < size keeps an empty group from wrapping the unsigned count.
        for (size_t i = 0; i + 1 < g.size(); ++i) EXPECT_EQ(g[i].vram + g[i].bytes, g[i + 1].vram) << std::hex << g[i].vram;
        want.insert(want.end(), g.begin(), g.end());
    }
    const auto parts = game::code_file_rows(game::encounter_extras::kFile);
    // Asserted rather than expected, because parts[0] is read next.
    ASSERT_EQ(parts.size(), 1u);
    const auto rows = parts[0];
    // The loop indexes both lists with one counter, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(rows.size(), want.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].vram, want[i].vram) << i;
        EXPECT_NE(rows[i].func, nullptr) << i;
        // Less-or-equal lets a group end short of the next: the first ends at 0x80241004 and the
        // second starts at 0x80241010.
        if (i + 1 < rows.size()) { EXPECT_LE(want[i].vram + want[i].bytes, want[i + 1].vram) << i; }
    }
    EXPECT_EQ(want.front().vram, 0x802408F0u);
    EXPECT_EQ(ex::env_colour_set, 0x80241010u);
    EXPECT_EQ(ex::func_802417B0_110B510, 0x802417B0u);
    EXPECT_EQ(ex::command_bot_clear_pad, 0x80242E30u);
    EXPECT_EQ(want.back().vram + want.back().bytes, 0x80244620u);
    // The last routine must end within 0x8C10 bytes of the first address, which puts the limit at
    // 0x80249500.
    EXPECT_LE(0x80244620u, 0x802408F0u + 0x8C10);
}

}  // namespace extras_listing_test
