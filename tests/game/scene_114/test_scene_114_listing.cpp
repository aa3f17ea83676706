// Code file 40's rows against the scripts' tables: each script's routines in
// step order; every script complete (no step left marked) inside its span;
// next and stay of every routine, the rests and the jumps; the file's 163
// routines each registered once.
#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <tuple>
#include <vector>

#include "game/scene_114/camera.h"
#include "game/scene_114/cast.h"
#include "game/scene_114/effects.h"
#include "game/scene_114/props.h"
#include "game/scene_114/scene_114.h"
#include "game/scene_114/stage.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_114_listing_test {

using namespace game::scene_114;  // NOLINT
using script_seen::of;
using script_seen::vrams;

// clang-format off
constexpr uint32_t kCamera[] = {0x801E1BE0, 0x801E1C3C, 0x801E1D20, 0x801E1E0C, 0x801E1EE4, 0x801E1FC8, 0x801E20B4, 0x801E21A0,
                                0x801E2260, 0x801E22AC, 0x801E2388, 0x801E23D4, 0x801E24AC, 0x801E2588, 0x801E25D4, 0x801E26C0,
                                0x801E27AC, 0x801E2888, 0x801E2964, 0x801E29B0, 0x801E2A94, 0x801E2B80, 0x801E2C5C, 0x801E2CA8,
                                0x801E2D78};
// The gap from 0x801E2D88 to 0x801E2E1C holds a second routine, 0x801E2DC4, which is no step of
// the script. It stays out of this table, since a position here is a step number, and is added by
// hand in the registration test.
constexpr uint32_t kLights[] = {0x801E2D88, 0x801E2E1C, 0x801E2ED8};
constexpr uint32_t kActor2[] = {0x801E2F00, 0x801E2F34, 0x801E302C};
constexpr uint32_t kSetUp[] = {0x801E303C, 0x801E3114, 0x801E3690, 0x801E36E4, 0x801E3730, 0x801E37E0, 0x801E382C, 0x801E38E4,
                               0x801E3990};
// Step numbers are positions counted from 0, so 0x801E3A90 is step 3 and 0x801E3BA0 is step 5. An
// address put in or taken out moves the number of those after it.
constexpr uint32_t kProp1[] = {0x801E39A0, 0x801E39E4, 0x801E3A38, 0x801E3A90, 0x801E3B48, 0x801E3BA0, 0x801E3C58, 0x801E3D04};
// This script, hold B and the short scripts C, D and E share one layout: routines at +0x0, +0x44,
// +0x54 and +0x64 in a span of 0x74 bytes. Only the addresses tell them apart here, and their
// rests differ: the two holds rest from step 1, the three short ones from step 3.
constexpr uint32_t kHoldA[] = {0x801E3D14, 0x801E3D58, 0x801E3D68, 0x801E3D78};
constexpr uint32_t kHoldB[] = {0x801E3D88, 0x801E3DCC, 0x801E3DDC, 0x801E3DEC};
constexpr uint32_t kShortC[] = {0x801E3DFC, 0x801E3E40, 0x801E3E50, 0x801E3E60};
constexpr uint32_t kShortD[] = {0x801E3E70, 0x801E3EB4, 0x801E3EC4, 0x801E3ED4};
// Two routines that are no steps, 0x801E3F28 and 0x801E3F3C, lie between steps 0 and 1. The
// registration test lists them separately.
constexpr uint32_t kPulse[] = {0x801E3EE4, 0x801E415C, 0x801E4184, 0x801E41AC};
// Eight addresses to a line, so the second line begins at step 8 and ends at step 15, 0x801E55E4,
// the first of the rests.
constexpr uint32_t kEffectModels[] = {0x801E41BC, 0x801E4200, 0x801E42A8, 0x801E43C8, 0x801E45BC, 0x801E4664, 0x801E4790, 0x801E4944,
                                      0x801E4A5C, 0x801E4B84, 0x801E4BC0, 0x801E4BFC, 0x801E4CAC, 0x801E4E38, 0x801E5028, 0x801E55E4,
                                      0x801E560C, 0x801E561C, 0x801E562C, 0x801E563C, 0x801E564C};
constexpr uint32_t kTracked[] = {0x801E565C, 0x801E56A0, 0x801E56D0, 0x801E5B48, 0x801E5B58, 0x801E5B68, 0x801E5B78, 0x801E5B88,
                                 0x801E5B98, 0x801E5BA8, 0x801E5BB8};
constexpr uint32_t kShortE[] = {0x801E5BC8, 0x801E5C0C, 0x801E5C1C, 0x801E5C2C};
// With eight to a line, step 26 is 0x801E6860, the jump; steps 27 to 34 run from 0x801E6870 to
// 0x801E68E0; the jump's target, step 35, is 0x801E68F0. Step 39 is 0x801E6AAC and the rest, step
// 40, stands alone on the last line.
constexpr uint32_t kKind41[] = {0x801E5C3C, 0x801E5CD0, 0x801E5D38, 0x801E5DF4, 0x801E5E4C, 0x801E5EA4, 0x801E5EB4, 0x801E5F18,
                                0x801E5F48, 0x801E5F58, 0x801E5FBC, 0x801E6014, 0x801E6024, 0x801E6088, 0x801E60E0, 0x801E60F0,
                                0x801E615C, 0x801E649C, 0x801E64AC, 0x801E6510, 0x801E6568, 0x801E6580, 0x801E6688, 0x801E66EC,
                                0x801E674C, 0x801E6850, 0x801E6860, 0x801E6870, 0x801E6880, 0x801E6890, 0x801E68A0, 0x801E68B0,
                                0x801E68C0, 0x801E68D0, 0x801E68E0, 0x801E68F0, 0x801E69C4, 0x801E6A28, 0x801E6A38, 0x801E6AAC,
                                0x801E6D88};
constexpr uint32_t kKind45[] = {0x801E6D98, 0x801E6DDC, 0x801E6E84, 0x801E6F6C, 0x801E6FE4, 0x801E7158, 0x801E71F4, 0x801E7338,
                                0x801E73F0};
constexpr uint32_t kFade[] = {0x801E7400, 0x801E743C, 0x801E744C, 0x801E7488, 0x801E74E0, 0x801E7508};
// clang-format on

TEST(Scene114Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    // Whole sequences are compared, so two steps swapped fail here even though the registration
    // test, which sorts its addresses, would still pass.
    EXPECT_EQ(vrams<&camera_script>(), of(kCamera));
    EXPECT_EQ(vrams<&lights_script>(), of(kLights));
    EXPECT_EQ(vrams<&actor2_script>(), of(kActor2));
    EXPECT_EQ(vrams<&setup_script>(), of(kSetUp));
    EXPECT_EQ(vrams<&prop1_script>(), of(kProp1));
    EXPECT_EQ(vrams<&hold_a_script>(), of(kHoldA));
    EXPECT_EQ(vrams<&hold_b_script>(), of(kHoldB));
    EXPECT_EQ(vrams<&short_c_script>(), of(kShortC));
    EXPECT_EQ(vrams<&short_d_script>(), of(kShortD));
    EXPECT_EQ(vrams<&pulse_script>(), of(kPulse));
    EXPECT_EQ(vrams<&effect_model_script>(), of(kEffectModels));
    EXPECT_EQ(vrams<&tracked_effect_script>(), of(kTracked));
    EXPECT_EQ(vrams<&short_e_script>(), of(kShortE));
    EXPECT_EQ(vrams<&kind41_script>(), of(kKind41));
    EXPECT_EQ(vrams<&kind45_script>(), of(kKind45));
    EXPECT_EQ(vrams<&fade_script>(), of(kFade));
}

// No step is left marked: every script's steps 0 to its last are routines,
// its first at the start of its span and its last inside it.
TEST(Scene114Listing, EveryScriptIsCompleteFromStepZeroInsideItsSpan) {
    // The arguments are the span's start, its end and the number of steps. The end is exclusive
    // and is also the next script's start, so the sixteen spans cover 0x801E1BE0 to 0x801E7518
    // without a gap, and a boundary that moves has to change on two lines.
    script_seen::expect_complete_in_span<&camera_script>(0x801E1BE0, 0x801E2D88, 25);
    script_seen::expect_complete_in_span<&lights_script>(0x801E2D88, 0x801E2F00, 3);
    script_seen::expect_complete_in_span<&actor2_script>(0x801E2F00, 0x801E303C, 3);
    script_seen::expect_complete_in_span<&setup_script>(0x801E303C, 0x801E39A0, 9);
    script_seen::expect_complete_in_span<&prop1_script>(0x801E39A0, 0x801E3D14, 8);
    script_seen::expect_complete_in_span<&hold_a_script>(0x801E3D14, 0x801E3D88, 4);
    script_seen::expect_complete_in_span<&hold_b_script>(0x801E3D88, 0x801E3DFC, 4);
    script_seen::expect_complete_in_span<&short_c_script>(0x801E3DFC, 0x801E3E70, 4);
    script_seen::expect_complete_in_span<&short_d_script>(0x801E3E70, 0x801E3EE4, 4);
    script_seen::expect_complete_in_span<&pulse_script>(0x801E3EE4, 0x801E41BC, 4);
    script_seen::expect_complete_in_span<&effect_model_script>(0x801E41BC, 0x801E565C, 21);
    script_seen::expect_complete_in_span<&tracked_effect_script>(0x801E565C, 0x801E5BC8, 11);
    script_seen::expect_complete_in_span<&short_e_script>(0x801E5BC8, 0x801E5C3C, 4);
    script_seen::expect_complete_in_span<&kind41_script>(0x801E5C3C, 0x801E6D98, 41);
    script_seen::expect_complete_in_span<&kind45_script>(0x801E6D98, 0x801E7400, 9);
    script_seen::expect_complete_in_span<&fade_script>(0x801E7400, 0x801E7518, 6);
}

TEST(Scene114Listing, EachRoutineMovesOnOrStaysAndTheRestsAndJumpsHold) {
    // (script's info, rests from): every built step returns its next number but the rests.
    const auto check = [](const auto& info, int32_t rests_from) { script_seen::expect_next_or_rest(info, rests_from); };
    // The camera has 25 steps, 0 to 24, so 24 means that only its last step rests.
    check(script_seen::info_of<&camera_script>, 24);
    check(script_seen::info_of<&lights_script>, 2);
    check(script_seen::info_of<&actor2_script>, 2);
    check(script_seen::info_of<&setup_script>, 8);
    check(script_seen::info_of<&prop1_script>, 7);
    // A number below the last step means several rests: hold A has steps 0 to 3 and rests from 1,
    // so only step 0 moves on.
    check(script_seen::info_of<&hold_a_script>, 1);
    check(script_seen::info_of<&hold_b_script>, 1);
    check(script_seen::info_of<&short_c_script>, 3);
    check(script_seen::info_of<&short_d_script>, 3);
    check(script_seen::info_of<&pulse_script>, 2);
    // Steps 15 to 20 of the 21 are rests; in the same way the tracked effects below rest from step
    // 3 of 0 to 10.
    check(script_seen::info_of<&effect_model_script>, 15);
    check(script_seen::info_of<&tracked_effect_script>, 3);
    check(script_seen::info_of<&short_e_script>, 3);
    // Kind 41 is left out of these calls because its jumps fit neither "next number" nor "rest";
    // the loop below checks it row by row.
    check(script_seen::info_of<&kind45_script>, 8);
    check(script_seen::info_of<&fade_script>, 5);
    // Kind 41: 26 jumps over 27-34 to 35; 27-34 send the script back to 0; 40 rests.
    std::map<int32_t, int32_t> kind41{{26, 35}, {40, 40}};
    // With these eight the map holds ten exceptions: 26, 27 to 34, and 40. A step not in the map
    // is expected to go on to its own number plus one.
    for (int32_t i = 27; i <= 34; ++i) kind41[i] = 0;
    std::set<int32_t> seen;
    for (const auto& r : script_seen::info_of<&kind41_script>) {
        // A fatal check, so the test stops at the first row still marked.
        ASSERT_FALSE(r.later);
        if (r.next < 0) continue;  // step 39, by hand
        // One row can stand for r.count steps in a row, starting at r.index, so the row is
        // unfolded into step numbers before the map is asked.
        for (uint32_t k = 0; k < r.count; ++k) {
            const int32_t i = r.index + static_cast<int32_t>(k);
            const auto it = kind41.find(i);
            if (it == kind41.end()) {
                // A row has a single next, so one that covers two ordinary steps fails here: next
                // cannot be both i + 1 and i + 2. Ordinary steps therefore need a row each.
                EXPECT_EQ(r.next, i + 1) << i;
            } else {
                // A row of several steps is taken as resting, each step on itself, so i stands in
                // for its next. Step 40 passes that way or as a single row with next 40, while
                // grouping 27 to 34 would fail, as 27 is not 0.
                EXPECT_EQ(r.count == 1 ? r.next : i, it->second) << i;
                seen.insert(i);
            }
            // Stay is compared with the row's first step, not with i, so in a row of several steps
            // it is the same for all of them.
            EXPECT_EQ(r.stay, r.index) << i;
        }
    }
    // The loop only judges rows it meets. An exception that has no row, or whose next is negative
    // and so is skipped, never enters seen, and the set then falls short of ten.
    EXPECT_EQ(seen.size(), kind41.size()) << "every jump and the rest are rows";
}

TEST(Scene114Listing, File40RegistersAll163RoutinesEachOnceWithTheSweepAndThePulse) {
    // The routines that are no steps: one inside the lights' span and two inside the pulse's.
    std::vector<uint32_t> listed{0x801E2DC4, 0x801E3F28, 0x801E3F3C};
    // The tables are arrays of different lengths and thus different types; spans give the list one
    // element type. They only view the arrays, which are static, so nothing dangles.
    for (auto l : {std::span<const uint32_t>(kCamera), std::span<const uint32_t>(kLights), std::span<const uint32_t>(kActor2),
                   std::span<const uint32_t>(kSetUp), std::span<const uint32_t>(kProp1), std::span<const uint32_t>(kHoldA),
                   std::span<const uint32_t>(kHoldB), std::span<const uint32_t>(kShortC), std::span<const uint32_t>(kShortD),
                   std::span<const uint32_t>(kPulse), std::span<const uint32_t>(kEffectModels), std::span<const uint32_t>(kTracked),
                   std::span<const uint32_t>(kShortE), std::span<const uint32_t>(kKind41), std::span<const uint32_t>(kKind45),
                   std::span<const uint32_t>(kFade)})
        listed.insert(listed.end(), l.begin(), l.end());
    // Sorting makes front and back the lowest and highest address; unsorted, front would be
    // 0x801E2DC4.
    std::sort(listed.begin(), listed.end());
    // 160 steps from the sixteen tables plus the 3 above. A step added to a table changes this
    // number and the count in its span check.
    ASSERT_EQ(listed.size(), 163u);
    // A set drops repeats, so one address listed twice would leave 162 against 163.
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), listed.size()) << "none twice";
    EXPECT_EQ(listed.front(), 0x801E1BE0u) << "the code starts at the link address";
    // The highest address is the fade's last step, 0x801E7508, 0x10 bytes before the end.
    EXPECT_LT(listed.back(), 0x801E7518u) << "the code ends at 0x801E7517";
    gametest::expect_rows_exactly(kFile, listed);
}

}  // namespace scene_114_listing_test
