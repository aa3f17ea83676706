// Code file 26's rows written so far against the scene's tables: the opening
// cut and the four-member cast's cut, 180 routines from 0x801E1BE0 to
// 0x801E6F10, each registered once, contiguous, a constant step exactly where
// a routine is 16 bytes long, step numbers as the tables give them.
#include <map>
#include <set>

#include "game/scene_100/cast4_camera.h"
#include "game/scene_100/cast4_cast.h"
#include "game/scene_100/cast4_fades.h"
#include "game/scene_100/cast4_lights.h"
#include "game/scene_100/cast4_parts.h"
#include "game/scene_100/cast4_sounds.h"
#include "game/scene_100/cast4_stage.h"
#include "game/scene_100/gauge.h"
#include "game/scene_100/opening.h"
#include "game/scene_100/scene_100.h"
#include "tests/game/listing_check.h"

namespace scene_100_listing_test {

using namespace game::scene_100;  // NOLINT

// The routines of the scene's tables: vram and the step the table gives (-1: none).
constexpr std::pair<uint32_t, int32_t> kTables[] = {
    {0x801E1BE0, 0}, {0x801E1C38, 1}, {0x801E1D28, 2}, {0x801E1D38, 3}, {0x801E1D48, 4}, {0x801E1D58, 0}, {0x801E1D90, 1},
    {0x801E1DA0, 2}, {0x801E1DB0, 3}, {0x801E1DC0, 4}, {0x801E1DD0, 0}, {0x801E1E0C, 1}, {0x801E1EB4, 2}, {0x801E1EC4, 3},
    {0x801E1ED4, 4}, {0x801E1EE4, 0}, {0x801E1F50, 1}, {0x801E1F80, 2}, {0x801E1FEC, 3}, {0x801E2014, 4}, {0x801E2024, 0},
    {0x801E2074, 1}, {0x801E2234, 2}, {0x801E2288, 0}, {0x801E2298, 1}, {0x801E22A8, 2}, {0x801E22D4, 3}, {0x801E22E4, 4},
    {0x801E22F4, 0}, {0x801E2378, 1}, {0x801E2560, 2}, {0x801E26A0, 3}, {0x801E2738, 4}, {0x801E283C, 5}, {0x801E28A4, 6},
    {0x801E2980, 7}, {0x801E2A08, 8}, {0x801E2BC4, 9}, {0x801E2CAC, 10}, {0x801E2D94, 11}, {0x801E32A8, 12}, {0x801E33C4, 13},
    {0x801E3494, 14}, {0x801E34A4, 15}, {0x801E34B4, 0}, {0x801E34F0, 1}, {0x801E3610, 2}, {0x801E370C, 3}, {0x801E379C, 4},
    {0x801E3814, 5}, {0x801E388C, 6}, {0x801E389C, 0}, {0x801E38D0, 1}, {0x801E39C8, 2}, {0x801E39D8, 3}, {0x801E39E8, 4},
    {0x801E39F8, 0}, {0x801E3B30, 1}, {0x801E4014, 2}, {0x801E4024, 3}, {0x801E4034, 4}, {0x801E4044, 0}, {0x801E4088, 1},
    {0x801E40F0, 2}, {0x801E4158, 3}, {0x801E4168, 4}, {0x801E4178, 0}, {0x801E41BC, 1}, {0x801E41CC, 2}, {0x801E41DC, 3},
    {0x801E41EC, 4}, {0x801E41FC, 0}, {0x801E4240, 1}, {0x801E4250, 2}, {0x801E4260, 3}, {0x801E4270, 4}, {0x801E4280, 0},
    {0x801E42C4, 1}, {0x801E42D4, 2}, {0x801E42E4, 3}, {0x801E42F4, 4}, {0x801E4304, 0}, {0x801E4348, 1}, {0x801E43CC, 2},
    {0x801E4450, 3}, {0x801E4460, 4}, {0x801E4470, 0}, {0x801E44B4, 1}, {0x801E454C, 2}, {0x801E455C, 3}, {0x801E456C, 4},
    {0x801E457C, 0}, {0x801E45C0, 1}, {0x801E4878, 2}, {0x801E4888, 3}, {0x801E4898, 4}, {0x801E48A8, 0}, {0x801E497C, 1},
    {0x801E4A38, 2}, {0x801E4AB4, 3}, {0x801E4BFC, 4}, {0x801E4C0C, 5}, {0x801E4D24, 6}, {0x801E4DF8, 7}, {0x801E4E64, 8},
    {0x801E4EDC, 9}, {0x801E4F18, 10}, {0x801E4F28, 11}, {0x801E4F6C, 0}, {0x801E4FB0, 1}, {0x801E50A0, 2}, {0x801E50F8, 3},
    {0x801E5150, -1}, {0x801E5160, 0}, {0x801E51A4, 1}, {0x801E536C, 2}, {0x801E53C0, 3}, {0x801E55A8, 4}, {0x801E55B8, -1},
    {0x801E55C8, -1}, {0x801E55D8, 0}, {0x801E561C, 1}, {0x801E5710, 2}, {0x801E5720, -1}, {0x801E5730, -1}, {0x801E5740, 0},
    {0x801E5784, 1}, {0x801E5848, 2}, {0x801E5F10, 3}, {0x801E5F74, 4}, {0x801E5F84, 0}, {0x801E5FF0, 1}, {0x801E6020, 2},
    {0x801E60A0, 3}, {0x801E60C8, 4}, {0x801E6148, 5}, {0x801E6178, 6}, {0x801E61F8, 7}, {0x801E6220, 8}, {0x801E62A0, 9},
    {0x801E62D0, 10}, {0x801E633C, 11}, {0x801E63C4, 12}, {0x801E63F4, 13}, {0x801E6460, 14}, {0x801E6488, 15},
    {0x801E6498, 0}, {0x801E64A8, 1}, {0x801E64E4, 2}, {0x801E64F4, 3}, {0x801E6530, 4}, {0x801E6540, 5}, {0x801E657C, 6},
    {0x801E658C, 7}, {0x801E659C, -1}, {0x801E65AC, -1}, {0x801E65BC, -1}, {0x801E65CC, 0}, {0x801E6618, 1}, {0x801E6628, 2},
    {0x801E6638, 3}, {0x801E6684, 4}, {0x801E66F0, 5}, {0x801E6700, 6}, {0x801E674C, 7}, {0x801E675C, 8}, {0x801E67A8, 9},
    {0x801E67EC, 10}, {0x801E6838, 11}, {0x801E687C, 12}, {0x801E68B0, 13}, {0x801E68FC, 14}, {0x801E6950, 15},
    {0x801E6B94, 16}, {0x801E6BE0, 17}, {0x801E6C2C, 18}, {0x801E6C68, 19}, {0x801E6C80, 20}, {0x801E6EC4, 21},
    {0x801E6F10, 22}};
// Serves twice below: as the exclusive upper bound when rows are filtered, and as the end address
// of the last routine in kTables, which has no following entry to measure its length against.
constexpr uint32_t kNextCut = 0x801E6F20;  // the five-member cast's cut's first routine

// What a script says about one of its routines, kept per address so that it can be held against
// kTables.
struct Routine {
    // The routine's place within its own script, counted from 0; it restarts with each script, so
    // it is not unique across the map.
    int32_t step;
    bool constant;
};

// Folds over the scripts given as template arguments and flattens their info rows into one map
// keyed by routine address. The order of the arguments does not matter as long as no two scripts
// claim the same address.
template <const auto&... S>
std::map<uint32_t, Routine> routines_of() {
    // A repeated address would overwrite the earlier entry without a sign here; the caller's check
    // of the map's size is what reveals it.
    std::map<uint32_t, Routine> out;
    (
        [&] {
            // One info row can stand for a run of routines 16 bytes apart with consecutive steps:
            // vram 0x801E1D28, index 2 and count 3 would give 0x801E1D28 step 2, 0x801E1D38 step 3
            // and 0x801E1D48 step 4.
            for (const auto& r : S.info())
                for (uint32_t k = 0; k < r.count; ++k)
                    out[r.vram + 16 * k] = {r.index + static_cast<int32_t>(k), r.constant};
        }(),
        ...);
    return out;
}

// Checks two independent views against kTables: the rows registered for the code file, for
// presence and uniqueness, and the scripts' own info, for step numbers and the constant flag.
TEST(Scene100Listing, The180RoutinesAreRegisteredOnceContiguousWithTheTablesSteps) {
    // Maps each address to the number of times it is registered, so a double registration shows as
    // a count above 1 and not as an extra entry.
    auto rows = gametest::code_file_row_counts(kFile);
    std::erase_if(rows, [](const auto& row) { return row.first >= kNextCut; });  // the later cuts' rows
    ASSERT_EQ(std::size(kTables), 180u);
    EXPECT_EQ(rows.size(), 180u);
    // A set drops repeats, so two addresses sharing one function would leave fewer than 180
    // entries.
    std::set<vuderu_func*> funcs;
    for (auto part : game::code_file_rows(kFile))
        for (const auto& r : part)
            if (r.vram < kNextCut) funcs.insert(r.func);
    EXPECT_EQ(funcs.size(), 180u) << "a routine of its own per address";
    // A missing address is read as 0, so it fails as a plain mismatch and the loop goes on to
    // report the others.
    for (const auto& [vram, step] : kTables) EXPECT_EQ(rows.count(vram) ? rows.at(vram) : 0, 1) << std::hex << vram;
    const auto scripts = routines_of<opening_camera_script, opening_light_script, opening_part_script, opening_fade_script,
                                     caption_script, opening_sound_script, cast4_camera_script, cast4_light_script,
                                     actor2_setup_script, actor3_setup_script, part1_entry_script, waiting_part_script_a,
                                     waiting_part_script_b, waiting_part_script_c, part5_turn_script, part6_hold_script,
                                     effects_script, cast_setup_script, cast1_script, cast2_script, cast3_script,
                                     gauge_script, cast4_fade_script, time_marker_script, cast4_sound_script>();
    // Fewer than 180 means a script left out of the list or an address claimed twice; the loop
    // below relies on the map, so the test stops here.
    ASSERT_EQ(scripts.size(), 180u);
    int constants = 0;
    for (size_t i = 0; i < std::size(kTables); ++i) {
        const auto [vram, step] = kTables[i];
        // A routine's length is taken as the distance to the next start, so kTables must stay in
        // ascending order with no entry left out.
        const uint32_t next = i + 1 < std::size(kTables) ? kTables[i + 1].first : kNextCut;
        ASSERT_TRUE(scripts.count(vram)) << std::hex << vram;
        const Routine& r = scripts.at(vram);
        // Entries marked -1 have no step to compare, but their length is still checked below.
        if (step >= 0) {
            EXPECT_EQ(r.step, step) << std::hex << vram;
        }
        // For example, 0x801E1D28 to 0x801E1D38 is 16 bytes, so it must be constant; 0x801E1BE0 to
        // 0x801E1C38 is 88, so it must not be.
        EXPECT_EQ(r.constant, next - vram == 16) << std::hex << vram << ": a constant step is 16 bytes, any other longer";
        constants += r.constant;
    }
    EXPECT_EQ(constants, 70) << "the 16-byte routines of the two cuts";
}

}  // namespace scene_100_listing_test
