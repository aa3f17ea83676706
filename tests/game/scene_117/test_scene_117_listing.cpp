// Code file 43's rows against the scripts' tables: each script's routines in
// step order, typed from the module's tables; the marks for the steps the
// module's other routines give, covering exactly those steps; next and stay
// for every routine; every registered routine once with the empty routine
// and the sweep.
#include <algorithm>
#include <set>
#include <vector>

#include "game/scene_117/scene_117_vram.h"
#include "game/scene_117/stage.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_117_listing_test {

using namespace game::scene_117;  // NOLINT

using script_seen::of;
using script_seen::vrams;

using script_seen::Mark;
using script_seen::marks;

// clang-format off
constexpr uint32_t kLights[] = {0x801E3548, 0x801E35F0, 0x801E3684, 0x801E36D0, 0x801E37A8, 0x801E3844, 0x801E3854, 0x801E3864, 0x801E3874, 0x801E3894};
constexpr uint32_t kProps[] = {0x801E38A4, 0x801E38F8, 0x801E3C48, 0x801E3C58, 0x801E3C68, 0x801E3C78};
constexpr uint32_t kPropRow[] = {0x801E3C88, 0x801E3CCC, 0x801E3DD8, 0x801E3FCC, 0x801E4130, 0x801E41A0};
// clang-format on

TEST(Scene117Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&lights_script>(), of(kLights));
    EXPECT_EQ(vrams<&prop_script>(), of(kProps));
    EXPECT_EQ(vrams<&prop_row_script>(), of(kPropRow));
}

// The steps the module's other routines give, one mark each: what the later
// rows replace, script by script.
TEST(Scene117Listing, TheMarksCoverExactlyTheStepsOfTheOtherRoutines) {
    EXPECT_EQ(marks<&lights_script>(), (std::vector<Mark>{{0x801E375C, 4, 1}, {0x801E3834, 6, 1}, {0x801E3884, 11, 1}}));
    EXPECT_TRUE(marks<&prop_script>().empty());
    EXPECT_EQ(marks<&prop_row_script>(),
              (std::vector<Mark>{{0x801E3D80, 2, 1}, {0x801E3E88, 4, 1}, {0x801E4018, 6, 1}, {0x801E4140, 8, 1}, {0x801E41B0, 10, 1}}));
    // Every script's steps: marked and built together, 0 to the last.
    EXPECT_EQ(lights_script.routines() + 3, 13u);
    EXPECT_EQ(prop_script.routines(), 6u);
    EXPECT_EQ(prop_row_script.routines() + 5, 11u);
}

TEST(Scene117Listing, EachRoutineMovesOnOrStaysAndTheRestsHold) {
    // (script's info, rests from): every built step returns its next number but the rests.
    const auto check = [](const auto& info, int32_t rests_from) {
        for (const auto& r : info) {
            if (r.later || r.next < 0) continue;
            for (uint32_t k = 0; k < r.count; ++k) {
                const int32_t i = r.index + static_cast<int32_t>(k);
                EXPECT_EQ(r.next, i >= rests_from ? r.index : r.index + 1) << i;
            }
        }
    };
    check(lights_script.info(), 12);
    check(prop_script.info(), 5);
    check(prop_row_script.info(), 99);
}

TEST(Scene117Listing, File43RegistersItsBuiltRoutinesEachOnceWithTheEmptyRoutineAndTheSweep) {
    std::vector<uint32_t> listed;
    for (auto l : {std::span<const uint32_t>(kLights), std::span<const uint32_t>(kProps), std::span<const uint32_t>(kPropRow)})
        listed.insert(listed.end(), l.begin(), l.end());
    listed.push_back(0x801E1BE0);  // the empty routine
    listed.push_back(0x801E3584);  // the sweep
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(listed.size(), 24u);
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), 24u);
    gametest::expect_rows_exactly(kFile, listed);
    EXPECT_EQ(vram::scene117_light_sweep, 0x801E3584u);
}

}  // namespace scene_117_listing_test
