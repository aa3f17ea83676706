// Code file 54's listing against the routine tables of its scene: 55 rows at
// their addresses, in order, contiguous by the routines' sizes from 0x802408F0,
// all inside the file's 0x7F10 bytes; the names' ROM parts follow the vrams.
#include <cstdio>

#include "game/code_files.h"
#include "game/scene_200/scene_200.h"
#include "game/vram/scene_200.h"
#include "tests/game/main_fixture.h"

namespace scene_200_listing_test {

namespace sv = game::scene_200::vram;

// The address and the size in bytes expected of one routine; the sizes are what allow gaps and
// overlaps to be found.
struct Row {
    uint32_t vram, bytes;
};

// The expected list is first checked against itself and only then against the game's table, so a
// mistyped size is reported apart from a wrong row.
TEST(Scene200Listing, FiftyFiveRowsContiguousBySizeInTheFile) {
    const std::vector<Row> want = {
        // The entry and the opening.
        {sv::scene200_entry, 1484}, {sv::func_80240EBC_12ECECC, 360}, {sv::func_80241024_12ED034, 164},
        {sv::func_802410C8_12ED0D8, 96},
        // The lines.
        {sv::func_80241128_12ED138, 476}, {sv::func_80241304_12ED314, 484}, {sv::func_802414E8_12ED4F8, 336},
        {sv::func_80241638_12ED648, 524}, {sv::func_80241844_12ED854, 304}, {sv::func_80241974_12ED984, 276},
        {sv::func_80241A88_12EDA98, 272}, {sv::func_80241B98_12EDBA8, 380}, {sv::func_80241D14_12EDD24, 296},
        {sv::func_80241E3C_12EDE4C, 244}, {sv::func_80241F30_12EDF40, 168},
        // The camera moves.
        {sv::func_80241FD8_12EDFE8, 384}, {sv::func_80242158_12EE168, 452}, {sv::func_8024231C_12EE32C, 364},
        {sv::func_80242488_12EE498, 356}, {sv::func_802425EC_12EE5FC, 364}, {sv::func_80242758_12EE768, 356},
        {sv::func_802428BC_12EE8CC, 364}, {sv::func_80242A28_12EEA38, 356}, {sv::func_80242B8C_12EEB9C, 428},
        // The drift stages.
        {sv::func_80242D38_12EED48, 736}, {sv::func_80243018_12EF028, 700}, {sv::func_802432D4_12EF2E4, 524},
        {sv::func_802434E0_12EF4F0, 588},
        // Stages 1 to 16.
        {sv::func_8024372C_12EF73C, 864}, {sv::func_80243A8C_12EFA9C, 584}, {sv::func_80243CD4_12EFCE4, 832},
        {sv::func_80244014_12F0024, 520}, {sv::func_8024421C_12F022C, 940}, {sv::func_802445C8_12F05D8, 684},
        {sv::func_80244874_12F0884, 1428}, {sv::func_80244E08_12F0E18, 612}, {sv::func_8024506C_12F107C, 484},
        {sv::func_80245250_12F1260, 460}, {sv::func_8024541C_12F142C, 328}, {sv::func_80245564_12F1574, 356},
        {sv::func_802456C8_12F16D8, 552}, {sv::func_802458F0_12F1900, 516}, {sv::func_80245AF4_12F1B04, 928},
        {sv::func_80245E94_12F1EA4, 572},
        // The ending, the skip and the effects.
        {sv::scene200_idle, 12}, {sv::scene200_skip_watch, 132}, {sv::scene200_skip_wait, 76},
        {sv::func_802461AC_12F21BC, 12}, {sv::scene200_effect_start, 424}, {sv::scene200_effect_play, 144},
        {sv::scene200_loop_effect_start, 424}, {sv::scene200_loop_effect_play, 96},
        {sv::scene200_spawn_effect_a, 156}, {sv::scene200_spawn_effect_b, 156}, {sv::scene200_exit_request, 132},
    };
    ASSERT_EQ(want.size(), 55u);
    // Each routine must end where the next begins: 0x802408F0 + 1484 (0x5CC) = 0x80240EBC, the
    // second row. The last row has no successor, and its end is checked against the file's size
    // below.
    for (size_t i = 0; i + 1 < want.size(); ++i) EXPECT_EQ(want[i].vram + want[i].bytes, want[i + 1].vram) << std::hex << want[i].vram;
    const auto parts = game::code_file_rows(game::scene_200::kFile);
    ASSERT_EQ(parts.size(), 1u);
    const auto rows = parts[0];
    // Must stop the test on failure, because the loop below uses one index for both lists.
    ASSERT_EQ(rows.size(), want.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].vram, want[i].vram) << i;
        EXPECT_NE(rows[i].func, nullptr) << i;
    }
    // The loop above compares only neighbours and would also pass if all the addresses were
    // shifted alike. These fixed values at the first, a middle and the last row pin the list in
    // place.
    EXPECT_EQ(want.front().vram, 0x802408F0u);
    EXPECT_EQ(sv::func_8024372C_12EF73C, 0x8024372Cu);
    EXPECT_EQ(sv::scene200_exit_request, 0x80246730u);
    EXPECT_LE(want.back().vram + want.back().bytes, 0x802408F0u + 0x7F10);
}

TEST(Scene200Listing, TheNamesRomPartsFollowTheirVrams) {
    // The routine list is included with both of its macros defined to give only the name as a
    // string, so a routine added there is covered here without a second list.
    const char* names[] = {
#define ROUTINE(vram, name) #name,
#define FAMILY(vram, name, ...) #name,
#include "game/scene_200/scene_200_routines.def"
#undef ROUTINE
#undef FAMILY
    };
    int checked = 0;
    for (const char* n : names) {
        unsigned vram = 0, rom = 0;
        // Names without both hexadecimal parts, such as scene200_entry, do not give two values and
        // are skipped.
        if (std::sscanf(n, "func_%8X_%7X", &vram, &rom) != 2) continue;
        // The distance from the first routine must be the same in both parts: 0x80240EBC lies
        // 0x5CC after the start, and 0x12EC900 + 0x5CC = 0x12ECECC.
        EXPECT_EQ(rom, 0x12EC900u + (vram - 0x802408F0u)) << n;
        ++checked;
    }
    // Without this count the test would pass even if no name matched the pattern. Of the 55
    // routines, 11 have names of the other form, which leaves 44.
    EXPECT_EQ(checked, 44);
}

}  // namespace scene_200_listing_test
