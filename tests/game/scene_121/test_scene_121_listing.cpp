// Scene 121's listing against the scene's tables: each script's routines in
// step order, its rests (the constant steps no step leads to standing as rests
// of the script before them, at the numbers they return); the five module
// subroutines; code file 47 at 54 rows, none twice, all inside the module's code.
#include <set>
#include <vector>

#include "game/code_files.h"
#include "game/scene_121/camera.h"
#include "game/scene_121/cast.h"
#include "game/scene_121/fades.h"
#include "game/scene_121/lights.h"
#include "game/scene_121/part4.h"
#include "game/scene_121/scene_121.h"
#include "game/scene_121/stage.h"
#include "game/vram/scene_121.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_121_listing_test {

namespace s121 = game::scene_121;
using script_seen::vrams;
using V = std::vector<uint32_t>;

using Listed = gametest::ListedSteps;

// One row a script: a name for failure messages, the addresses taken from the script's own step
// table, and the same addresses written out by hand. Both lists are compared as ordered vectors,
// so two routines swapped between steps fail although the set of addresses is the same. A routine
// added to a script needs its address added here and the totals below raised.
std::vector<Listed> listed() {
    return {
        {"camera", vrams<&s121::camera_script>(), {0x801E1BE0, 0x801E1C78, 0x801E1D28}},
        {"light", vrams<&s121::light_script>(), {0x801E1D38, 0x801E2280, 0x801E2340}},
        {"light rise", vrams<&s121::light_rise_script>(), {0x801E2368, 0x801E23B8, 0x801E2404, 0x801E25B8}},
        {"stage", vrams<&s121::stage_script>(), {0x801E25C8, 0x801E25FC, 0x801E26F4}},
        {"set", vrams<&s121::set_script>(), {0x801E2704, 0x801E2758, 0x801E2E8C, 0x801E2EB0}},
        {"part 1", vrams<&s121::part1_script>(), {0x801E2ED8, 0x801E3050, 0x801E3074}},
        {"part 2", vrams<&s121::part2_script>(), {0x801E309C, 0x801E3240, 0x801E3264}},
        {"part 3", vrams<&s121::part3_script>(), {0x801E328C, 0x801E33B4, 0x801E33D8}},
        {"part 4", vrams<&s121::part4_script>(), {0x801E3400, 0x801E3444, 0x801E34D8, 0x801E37D4, 0x801E37E4, 0x801E37F4}},
        {"cast", vrams<&s121::cast_script>(),
         {0x801E3804, 0x801E3860, 0x801E38A0, 0x801E395C, 0x801E39C0, 0x801E3A24, 0x801E3A7C, 0x801E3A8C, 0x801E3A9C,
          0x801E3AAC, 0x801E3ABC}},
        {"fade", vrams<&s121::fade_script>(), {0x801E3ACC, 0x801E3B08, 0x801E3B18, 0x801E3B28, 0x801E3B9C, 0x801E3BC4}},
    };
}

TEST(Scene121Listing, EachScriptHoldsItsRoutinesAtTheirSteps) {
    std::size_t steps = 0;
    for (const Listed& s : listed()) {
        EXPECT_EQ(s.got, s.want) << s.name;
        steps += s.got.size();
    }
    // The rows hold 3+3+4+3+4+3+3+3+6+11+6 = 49 steps. The comparison above cannot notice a whole
    // script dropped from the table; this total does.
    EXPECT_EQ(steps, 49u);
}

TEST(Scene121Listing, StepsMoveOnToTheNextOrRestAtTheirEnd) {
    using script_seen::expect_forward_to_rest;
    // The argument is the index of the resting step, counted from 0: the camera has three routines
    // and rests at 2, the light rise has four and rests at 3.
    expect_forward_to_rest<&s121::camera_script>(2);
    expect_forward_to_rest<&s121::light_script>(2);
    expect_forward_to_rest<&s121::light_rise_script>(3);
    expect_forward_to_rest<&s121::stage_script>(2);
    expect_forward_to_rest<&s121::set_script>(3);
    expect_forward_to_rest<&s121::part1_script>(2);
    expect_forward_to_rest<&s121::part2_script>(2);
    expect_forward_to_rest<&s121::part3_script>(2);
    // Part 4's rest at 3, then the two constant steps returning 4 and 5.
    expect_forward_to_rest<&s121::part4_script>(3, 2, 5);
    // The cast's pass step 6, its rest at 7, then the three returning 8, 9 and 10.
    expect_forward_to_rest<&s121::cast_script>(7, -1, 10);
    expect_forward_to_rest<&s121::fade_script>(5);
}

TEST(Scene121Listing, CodeFile47HoldsItsFiftyFourRoutinesOnceAndTheFiveSubroutinesAtTheirAddresses) {
    std::set<uint32_t> seen;
    std::size_t rows = 0;
    for (const auto part : game::code_file_rows(s121::kFile))
        for (const auto& row : part) {
            // insert gives false in second when the address is already there, so a routine planted
            // twice is reported by its address.
            EXPECT_TRUE(seen.insert(row.vram).second) << std::hex << row.vram;
            EXPECT_GE(row.vram, 0x801E1BE0u);
            EXPECT_LE(row.vram, 0x801E3BC4u);
            ++rows;
        }
    // 49 script steps and 5 subroutines. As the rows are distinct and both groups are looked up
    // below, this total leaves no room for a row that belongs to neither.
    EXPECT_EQ(rows, 54u);
    namespace v = s121::vram;
    // These sit between script steps in the address order: pulse_a at 0x801E2D58, for example,
    // falls between the set's steps 1 (0x801E2758) and 2 (0x801E2E8C).
    const V subroutines = {v::func_801E1D74_12C8724, v::pulse_a, v::pulse_b, v::bob_c, v::pulse_d};
    EXPECT_EQ(subroutines, (V{0x801E1D74, 0x801E2D58, 0x801E2F1C, 0x801E30E0, 0x801E32D0}));
    for (const uint32_t s : subroutines) EXPECT_TRUE(seen.count(s)) << std::hex << s;
    for (const Listed& l : listed())
        for (const uint32_t a : l.got) {
            EXPECT_TRUE(seen.count(a)) << l.name << ' ' << std::hex << a;
            // A subroutine must not stand in a step table as well; otherwise the 49 and the 5
            // would overlap and the count of 54 would no longer account for each row.
            for (const uint32_t s : subroutines) EXPECT_NE(a, s) << l.name;
        }
    // The set is ordered, so its last element is the highest address. The loop above only bounds
    // the rows from above; this shows the fade's last step is really among them, at that bound.
    EXPECT_EQ(*seen.rbegin(), 0x801E3BC4u);
}

}  // namespace scene_121_listing_test
