// Code file 40's rows against the scripts' tables: each script's routines in
// step order; the marks for the steps the module's other routines give,
// covering exactly those steps, so that marks and routines together are every
// step 0 to the last; next and stay of every routine, the rests and the jumps;
// every registered routine once.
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
#include "game/scene_114/setup.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_114_listing_test {

using namespace game::scene_114;  // NOLINT
using script_seen::Mark;
using script_seen::marks;
using script_seen::of;
using script_seen::vrams;

// clang-format off
constexpr uint32_t kCamera[] = {0x801E1BE0, 0x801E1C3C, 0x801E1EE4, 0x801E2260, 0x801E23D4, 0x801E24AC, 0x801E2588, 0x801E25D4,
                                0x801E2888, 0x801E2964, 0x801E2A94};
constexpr uint32_t kLights[] = {0x801E2D88, 0x801E2ED8};
constexpr uint32_t kActor2[] = {0x801E2F00, 0x801E2F34};
constexpr uint32_t kSetUp[] = {0x801E303C, 0x801E3114, 0x801E3690, 0x801E3730, 0x801E37E0, 0x801E382C, 0x801E3990};
constexpr uint32_t kEffectModels[] = {0x801E41BC, 0x801E4200, 0x801E43C8, 0x801E45BC, 0x801E4664, 0x801E4790, 0x801E4944, 0x801E4B84,
                                      0x801E4BC0, 0x801E55E4, 0x801E561C, 0x801E562C, 0x801E564C};
constexpr uint32_t kTracked[] = {0x801E565C, 0x801E5B48, 0x801E5B58, 0x801E5B68, 0x801E5B88, 0x801E5B98, 0x801E5BA8, 0x801E5BB8};
constexpr uint32_t kKind41[] = {0x801E5C3C, 0x801E5DF4, 0x801E5EA4, 0x801E5EB4, 0x801E5F58, 0x801E6024, 0x801E6088, 0x801E60E0,
                                0x801E60F0, 0x801E615C, 0x801E64AC, 0x801E6510, 0x801E6580, 0x801E6688, 0x801E66EC, 0x801E674C,
                                0x801E6850, 0x801E6860, 0x801E6870, 0x801E6880, 0x801E6890, 0x801E68A0, 0x801E68C0, 0x801E68D0,
                                0x801E68F0, 0x801E69C4, 0x801E6A28, 0x801E6A38, 0x801E6D88};
constexpr uint32_t kKind45[] = {0x801E6D98, 0x801E6E84, 0x801E6F6C, 0x801E7158, 0x801E71F4, 0x801E73F0};
constexpr uint32_t kFade[] = {0x801E743C, 0x801E7488};
// The prop scripts after the set-up.
constexpr uint32_t kProps[] = {0x801E39A0, 0x801E3A38, 0x801E3A90, 0x801E3BA0, 0x801E3C58, 0x801E3D58, 0x801E3D68, 0x801E3DDC,
                               0x801E3DFC, 0x801E3E40, 0x801E3E50, 0x801E3E70, 0x801E3EB4, 0x801E3EC4, 0x801E3ED4, 0x801E3EE4,
                               0x801E415C, 0x801E4184, 0x801E41AC, 0x801E5C0C, 0x801E5C1C, 0x801E5C2C};
// clang-format on

TEST(Scene114Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&camera_script>(), of(kCamera));
    EXPECT_EQ(vrams<&lights_script>(), of(kLights));
    EXPECT_EQ(vrams<&actor2_script>(), of(kActor2));
    EXPECT_EQ(vrams<&setup_script>(), of(kSetUp));
    EXPECT_EQ(vrams<&effect_model_script>(), of(kEffectModels));
    EXPECT_EQ(vrams<&tracked_effect_script>(), of(kTracked));
    EXPECT_EQ(vrams<&kind41_script>(), of(kKind41));
    EXPECT_EQ(vrams<&kind45_script>(), of(kKind45));
    EXPECT_EQ(vrams<&fade_script>(), of(kFade));
}

// The steps the module's other routines give (their addresses as that set
// lists them), script by script; with the routines, every step 0 to the last.
TEST(Scene114Listing, TheMarksCoverExactlyTheStepsOfTheOtherRoutines) {
    EXPECT_EQ(marks<&camera_script>(), (std::vector<Mark>{{0x801E1D20, 2, 2}, {0x801E1FC8, 5, 3}, {0x801E22AC, 9, 2},
                                                          {0x801E26C0, 15, 2}, {0x801E29B0, 19, 1}, {0x801E2B80, 21, 4}}));
    EXPECT_EQ(marks<&lights_script>(), (std::vector<Mark>{{0x801E2E1C, 1, 1}}));
    EXPECT_EQ(marks<&actor2_script>(), (std::vector<Mark>{{0x801E302C, 2, 1}}));
    EXPECT_EQ(marks<&setup_script>(), (std::vector<Mark>{{0x801E36E4, 3, 1}, {0x801E38E4, 7, 1}}));
    EXPECT_EQ(marks<&effect_model_script>(), (std::vector<Mark>{{0x801E42A8, 2, 1}, {0x801E4A5C, 8, 1}, {0x801E4BFC, 11, 4},
                                                                {0x801E560C, 16, 1}, {0x801E563C, 19, 1}}));
    EXPECT_EQ(marks<&tracked_effect_script>(), (std::vector<Mark>{{0x801E56A0, 1, 2}, {0x801E5B78, 6, 1}}));
    EXPECT_EQ(marks<&kind41_script>(), (std::vector<Mark>{{0x801E5CD0, 1, 2}, {0x801E5E4C, 4, 1}, {0x801E5F18, 7, 2},
                                                          {0x801E5FBC, 10, 2}, {0x801E649C, 17, 1}, {0x801E6568, 20, 1},
                                                          {0x801E68B0, 31, 1}, {0x801E68E0, 34, 1}, {0x801E6AAC, 39, 1}}));
    EXPECT_EQ(marks<&kind45_script>(), (std::vector<Mark>{{0x801E6DDC, 1, 1}, {0x801E6FE4, 4, 1}, {0x801E7338, 7, 1}}));
    EXPECT_EQ(marks<&fade_script>(), (std::vector<Mark>{{0x801E7400, 0, 1}, {0x801E744C, 2, 1}, {0x801E74E0, 4, 2}}));
    // (script's info, its last step): marked and built steps together are 0 to the last, each once.
    const auto covers = [](const auto& info, int32_t last) {
        std::vector<int32_t> steps;
        for (const auto& r : info)
            for (uint32_t k = 0; k < r.count; ++k) steps.push_back(r.index + static_cast<int32_t>(k));
        ASSERT_EQ(steps.size(), static_cast<size_t>(last + 1));
        for (int32_t i = 0; i <= last; ++i) EXPECT_EQ(steps[static_cast<size_t>(i)], i);
    };
    covers(camera_script.info(), 24);
    covers(lights_script.info(), 2);
    covers(actor2_script.info(), 2);
    covers(setup_script.info(), 8);
    covers(effect_model_script.info(), 20);
    covers(tracked_effect_script.info(), 10);
    covers(kind41_script.info(), 40);
    covers(kind45_script.info(), 8);
    covers(fade_script.info(), 5);
}

TEST(Scene114Listing, EachRoutineMovesOnOrStaysAndTheRestsAndJumpsHold) {
    // (script's info, rests from): every built step returns its next number but the rests.
    const auto check = [](const auto& info, int32_t rests_from) { script_seen::expect_next_or_rest(info, rests_from); };
    check(camera_script.info(), 99);
    check(setup_script.info(), 8);
    check(actor2_script.info(), 99);
    check(kind45_script.info(), 8);
    check(fade_script.info(), 99);
    check(tracked_effect_script.info(), 3);
    // The lights rest on their sweep; the effect models on 15, 17, 18 and 20.
    const std::map<int32_t, int32_t> lights{{0, 1}, {2, 2}};
    const std::map<int32_t, int32_t> models{{0, 1}, {1, 2},  {3, 4},   {4, 5},   {5, 6},   {6, 7},  {7, 8},
                                            {9, 10}, {10, 11}, {15, 15}, {17, 17}, {18, 18}, {20, 20}};
    // Kind 41: 26 jumps over 27-34 to 35; 27-33 (all that are built) send the script back to 0; 40 rests.
    std::map<int32_t, int32_t> kind41{{26, 35}, {40, 40}};
    for (int32_t i : {27, 28, 29, 30, 32, 33}) kind41[i] = 0;
    const auto jumps = [](const auto& info, const std::map<int32_t, int32_t>& nexts, bool all_listed) {
        for (const auto& r : info) {
            if (r.later) continue;
            for (uint32_t k = 0; k < r.count; ++k) {
                const int32_t i = r.index + static_cast<int32_t>(k);
                const auto it = nexts.find(i);
                if (it == nexts.end()) {
                    EXPECT_FALSE(all_listed) << i;
                    EXPECT_EQ(r.next, i + 1) << i;
                } else {
                    EXPECT_EQ(r.count == 1 ? r.next : i, it->second) << i;
                }
                EXPECT_EQ(r.stay, r.index) << i;
            }
        }
    };
    jumps(lights_script.info(), lights, true);
    jumps(effect_model_script.info(), models, true);
    jumps(kind41_script.info(), kind41, false);
}

TEST(Scene114Listing, File40RegistersItsBuiltRoutinesEachOnceWithTheSweepAndThePulse) {
    std::vector<uint32_t> listed{0x801E2DC4, 0x801E3F28, 0x801E3F3C};
    for (auto l : {std::span<const uint32_t>(kCamera), std::span<const uint32_t>(kLights), std::span<const uint32_t>(kActor2),
                   std::span<const uint32_t>(kSetUp), std::span<const uint32_t>(kProps), std::span<const uint32_t>(kEffectModels),
                   std::span<const uint32_t>(kTracked), std::span<const uint32_t>(kKind41), std::span<const uint32_t>(kKind45),
                   std::span<const uint32_t>(kFade)})
        listed.insert(listed.end(), l.begin(), l.end());
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(listed.size(), 105u);
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), listed.size()) << "none twice";
    EXPECT_LT(listed.back(), 0x801E7518u) << "the code ends at 0x801E7517";
    gametest::expect_rows_exactly(kFile, listed);
}

}  // namespace scene_114_listing_test
