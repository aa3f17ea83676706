// Code file 42's rows against the scripts' tables: each script's routines in
// step order, typed from the module's tables; every script complete (no step
// left marked) inside its span; next and stay for every routine; the file's
// 65 routines each registered once with a routine of its own.
#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "game/scene_116/camera.h"
#include "game/scene_116/cast.h"
#include "game/scene_116/stage.h"
#include "game/vram/scene_116.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_116_listing_test {

using namespace game::scene_116;  // NOLINT

using script_seen::of;
using script_seen::vrams;

using script_seen::Mark;
using script_seen::marks;

// clang-format off
constexpr uint32_t kCamera[] = {0x801E1BE0, 0x801E1C34, 0x801E1CF8, 0x801E1D44, 0x801E1E18, 0x801E1E64, 0x801E1F40, 0x801E1F8C, 0x801E2060, 0x801E2070, 0x801E2080};
constexpr uint32_t kLights[] = {0x801E2090, 0x801E2124, 0x801E21B8};
constexpr uint32_t kProps[] = {0x801E21E0, 0x801E22A4, 0x801E25F8, 0x801E2644, 0x801E26F8};
constexpr uint32_t kProp1[] = {0x801E2708, 0x801E274C, 0x801E2798, 0x801E2844};
constexpr uint32_t kIdleA[] = {0x801E2854, 0x801E2898};
constexpr uint32_t kIdleB[] = {0x801E28A8, 0x801E28EC};
constexpr uint32_t kEffect[] = {0x801E28FC, 0x801E2940, 0x801E2990, 0x801E3064};
constexpr uint32_t kCast[] = {0x801E3074, 0x801E3108, 0x801E3170, 0x801E323C, 0x801E3288, 0x801E3338, 0x801E340C, 0x801E3464, 0x801E3474, 0x801E3548, 0x801E3584, 0x801E3820, 0x801E3830, 0x801E3840, 0x801E3850, 0x801E3860};
constexpr uint32_t kKind45[] = {0x801E3870, 0x801E38B4, 0x801E3990, 0x801E39DC, 0x801E3A90, 0x801E3B74, 0x801E3BCC, 0x801E3BDC, 0x801E3CC0, 0x801E3CFC, 0x801E3FA4};
constexpr uint32_t kFade[] = {0x801E3FB4, 0x801E403C, 0x801E406C, 0x801E40A8, 0x801E4114, 0x801E413C};
// clang-format on

TEST(Scene116Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&camera_script>(), of(kCamera));
    EXPECT_EQ(vrams<&lights_script>(), of(kLights));
    EXPECT_EQ(vrams<&prop_script>(), of(kProps));
    EXPECT_EQ(vrams<&prop1_script>(), of(kProp1));
    EXPECT_EQ(vrams<&idle_a_script>(), of(kIdleA));
    EXPECT_EQ(vrams<&idle_b_script>(), of(kIdleB));
    EXPECT_EQ(vrams<&effect_script>(), of(kEffect));
    EXPECT_EQ(vrams<&cast_script>(), of(kCast));
    EXPECT_EQ(vrams<&kind45_script>(), of(kKind45));
    EXPECT_EQ(vrams<&fade_script>(), of(kFade));
}

// No step is left marked: every script's steps 0 to its last are routines,
// its first at the start of its span and its last inside it.
TEST(Scene116Listing, EveryScriptIsCompleteFromStepZeroInsideItsSpan) {
    script_seen::expect_complete_in_span<&camera_script>(0x801E1BE0, 0x801E2090, 11);
    script_seen::expect_complete_in_span<&lights_script>(0x801E2090, 0x801E21E0, 3);
    script_seen::expect_complete_in_span<&prop_script>(0x801E21E0, 0x801E2708, 5);
    script_seen::expect_complete_in_span<&prop1_script>(0x801E2708, 0x801E2854, 4);
    script_seen::expect_complete_in_span<&idle_a_script>(0x801E2854, 0x801E28A8, 2);
    script_seen::expect_complete_in_span<&idle_b_script>(0x801E28A8, 0x801E28FC, 2);
    script_seen::expect_complete_in_span<&effect_script>(0x801E28FC, 0x801E3074, 4);
    script_seen::expect_complete_in_span<&cast_script>(0x801E3074, 0x801E3870, 16);
    script_seen::expect_complete_in_span<&kind45_script>(0x801E3870, 0x801E3FB4, 11);
    script_seen::expect_complete_in_span<&fade_script>(0x801E3FB4, 0x801E414C, 6);
}

TEST(Scene116Listing, EachRoutineMovesOnOrStaysAndTheRestsHold) {
    // (script's info, rests from): every built step returns its next number but the rests.
    const auto check = [](const auto& info, int32_t rests_from) { script_seen::expect_next_or_rest(info, rests_from); };
    check(script_seen::info_of<&camera_script>, 8);
    check(script_seen::info_of<&lights_script>, 2);
    check(script_seen::info_of<&prop_script>, 4);
    check(script_seen::info_of<&prop1_script>, 3);
    check(script_seen::info_of<&idle_a_script>, 1);
    check(script_seen::info_of<&idle_b_script>, 1);
    check(script_seen::info_of<&effect_script>, 3);
    check(script_seen::info_of<&cast_script>, 11);
    check(script_seen::info_of<&kind45_script>, 10);
    check(script_seen::info_of<&fade_script>, 5);
}

TEST(Scene116Listing, File42RegistersItsSixtyFiveRoutinesEachOnceWithTheSweep) {
    std::vector<uint32_t> listed;
    for (auto l : {std::span<const uint32_t>(kCamera), std::span<const uint32_t>(kLights), std::span<const uint32_t>(kProps),
                   std::span<const uint32_t>(kProp1), std::span<const uint32_t>(kIdleA), std::span<const uint32_t>(kIdleB),
                   std::span<const uint32_t>(kEffect), std::span<const uint32_t>(kCast), std::span<const uint32_t>(kKind45),
                   std::span<const uint32_t>(kFade)})
        listed.insert(listed.end(), l.begin(), l.end());
    listed.push_back(0x801E20CC);  // the sweep
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(listed.size(), 65u);
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), 65u);
    EXPECT_EQ(listed.front(), 0x801E1BE0u) << "the code starts at the link address";
    EXPECT_LT(listed.back(), 0x801E414Cu) << "the code ends at 0x801E414B";
    gametest::expect_rows_exactly(kFile, listed);
    EXPECT_EQ(vram::func_801E20CC_12A034C, 0x801E20CCu);
}

}  // namespace scene_116_listing_test
