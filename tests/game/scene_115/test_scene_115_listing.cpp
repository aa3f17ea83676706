// Code file 41's rows against the scripts' tables built so far: each script's
// routines in step order; the marks for the steps the module's other
// routines give, covering exactly those steps; next and stay for every
// routine; every registered routine once, with the sweep and the column.
#include <algorithm>
#include <set>
#include <vector>

#include "game/scene_115/camera.h"
#include "game/scene_115/cast.h"
#include "game/scene_115/closing.h"
#include "game/scene_115/effects.h"
#include "game/scene_115/props.h"
#include "game/scene_115/scene_115_vram.h"
#include "game/scene_115/setup.h"
#include "game/scene_115/stage.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_115_listing_test {

using namespace game::scene_115;  // NOLINT

using script_seen::of;
using script_seen::vrams;

using script_seen::Mark;
using script_seen::marks;

// clang-format off
constexpr uint32_t kCamera[] = {0x801E1BE0, 0x801E1C3C, 0x801E1D28, 0x801E1E38, 0x801E1EF4, 0x801E1FAC, 0x801E2000, 0x801E2054, 0x801E21C8,
                                0x801E221C, 0x801E222C, 0x801E234C, 0x801E2464, 0x801E24B0, 0x801E258C, 0x801E25D8, 0x801E26B4, 0x801E2700,
                                0x801E27D4, 0x801E2820, 0x801E2940, 0x801E2A14, 0x801E2A60, 0x801E2B44, 0x801E2B54, 0x801E2B64, 0x801E2B74,
                                0x801E2B94};
constexpr uint32_t kLights[] = {0x801E2BA4, 0x801E2D1C, 0x801E2D44};
constexpr uint32_t kSetUp[] = {0x801E2D94, 0x801E2E9C, 0x801E3400, 0x801E3410, 0x801E34B4, 0x801E3500, 0x801E35AC};
constexpr uint32_t kProp1[] = {0x801E35DC, 0x801E3620, 0x801E3630, 0x801E3640, 0x801E3650, 0x801E37FC, 0x801E380C, 0x801E381C};
constexpr uint32_t kProp2[] = {0x801E382C, 0x801E3870, 0x801E3880, 0x801E3890, 0x801E38A0, 0x801E3914, 0x801E3924};
constexpr uint32_t kColumn[] = {0x801E3C24};
constexpr uint32_t kShake[] = {0x801E3C74, 0x801E3CB8, 0x801E3CC8, 0x801E3CD8, 0x801E3D74, 0x801E3E00, 0x801E3F84, 0x801E400C, 0x801E4098,
                               0x801E41B4, 0x801E4240, 0x801E44DC, 0x801E4564, 0x801E45EC, 0x801E46CC, 0x801E4758, 0x801E47E4, 0x801E4870,
                               0x801E48FC};
constexpr uint32_t kThreePart[] = {0x801E490C, 0x801E4960, 0x801E4970, 0x801E4980, 0x801E4990, 0x801E4B44, 0x801E4D40, 0x801E4F34,
                                   0x801E4F80, 0x801E4FCC};
constexpr uint32_t kSprites[] = {0x801E50B4, 0x801E50C4, 0x801E5108, 0x801E5370, 0x801E58B4, 0x801E5900};
constexpr uint32_t kKind45[] = {0x801E5F40, 0x801E5F84, 0x801E606C, 0x801E6260, 0x801E6270, 0x801E62C4, 0x801E6318, 0x801E64B4, 0x801E6508,
                                0x801E65B4, 0x801E6760, 0x801E6770, 0x801E67C4, 0x801E6870, 0x801E69A4, 0x801E69B4, 0x801E6A08, 0x801E6A5C,
                                0x801E6AB4, 0x801E6BE8, 0x801E6BF8, 0x801E6C4C, 0x801E6C5C, 0x801E6CD4, 0x801E6E44, 0x801E6ED0, 0x801E6F9C,
                                0x801E7070, 0x801E70BC, 0x801E7170, 0x801E7180, 0x801E7190, 0x801E71A0};
constexpr uint32_t kIdle[] = {0x801E4FDC, 0x801E5020, 0x801E5030, 0x801E5050};
constexpr uint32_t kCast[] = {0x801E5910, 0x801E59A4, 0x801E5AD4, 0x801E5B14, 0x801E5B8C, 0x801E5D20, 0x801E5EE0, 0x801E5F00, 0x801E5F10, 0x801E5F20, 0x801E5F30};
constexpr uint32_t kFade[] = {0x801E71C0, 0x801E7248, 0x801E7298, 0x801E72A8, 0x801E72B8, 0x801E7340, 0x801E7368};
constexpr uint32_t kMessages[] = {0x801E7378, 0x801E7388, 0x801E73BC, 0x801E7454, 0x801E74AC, 0x801E7514, 0x801E75A8, 0x801E75D0,
                                  0x801E76F8, 0x801E7728, 0x801E775C, 0x801E778C, 0x801E784C, 0x801E790C, 0x801E7978, 0x801E7AC8,
                                  0x801E7B2C, 0x801E7B5C, 0x801E7B84, 0x801E7C1C, 0x801E7C44, 0x801E7C54};
// clang-format on

TEST(Scene115Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&camera_script>(), of(kCamera));
    EXPECT_EQ(vrams<&lights_script>(), of(kLights));
    EXPECT_EQ(vrams<&setup_script>(), of(kSetUp));
    EXPECT_EQ(vrams<&prop1_script>(), of(kProp1));
    EXPECT_EQ(vrams<&prop2_script>(), of(kProp2));
    EXPECT_EQ(vrams<&column_script>(), of(kColumn));
    EXPECT_EQ(vrams<&shake_script>(), of(kShake));
    EXPECT_EQ(vrams<&three_part_script>(), of(kThreePart));
    EXPECT_EQ(vrams<&idle_script>(), of(kIdle));
    EXPECT_EQ(vrams<&sprite_script>(), of(kSprites));
    EXPECT_EQ(vrams<&cast_script>(), of(kCast));
    EXPECT_EQ(vrams<&kind45_script>(), of(kKind45));
    EXPECT_EQ(vrams<&fade_script>(), of(kFade));
    EXPECT_EQ(vrams<&messages_script>(), of(kMessages));
}

// The steps the module's other routines give, one mark each.
TEST(Scene115Listing, TheMarksCoverExactlyTheStepsOfTheOtherRoutines) {
    EXPECT_EQ(marks<&camera_script>(),
              (std::vector<Mark>{{0x801E1D18, 2, 1}, {0x801E1D90, 4, 2}, {0x801E1EA0, 7, 1}, {0x801E1F48, 9, 1}, {0x801E20BC, 13, 3},
                                 {0x801E227C, 19, 1}, {0x801E2398, 21, 1}, {0x801E28F4, 30, 1}, {0x801E2B34, 34, 1}, {0x801E2B84, 39, 1}}));
    EXPECT_EQ(marks<&lights_script>(), (std::vector<Mark>{{0x801E2C38, 1, 1}, {0x801E2CF4, 2, 1}, {0x801E2D6C, 5, 1}}));
    EXPECT_EQ(marks<&setup_script>(), (std::vector<Mark>{{0x801E33E0, 2, 1}, {0x801E33F0, 3, 1}, {0x801E35BC, 9, 2}}));
    EXPECT_EQ(marks<&prop1_script>(), (std::vector<Mark>{{0x801E3660, 5, 1}, {0x801E3704, 6, 1}, {0x801E3750, 7, 1}}));
    EXPECT_EQ(marks<&prop2_script>(), (std::vector<Mark>{{0x801E38B0, 5, 1}, {0x801E3904, 6, 1}}));
    EXPECT_EQ(marks<&column_script>(),
              (std::vector<Mark>{{0x801E3934, 0, 1}, {0x801E3978, 1, 1}, {0x801E3BD4, 2, 1}, {0x801E3BFC, 3, 1}, {0x801E3C4C, 5, 1}}));
    EXPECT_EQ(marks<&shake_script>(), (std::vector<Mark>{{0x801E3CE8, 4, 1}, {0x801E3E88, 7, 2}, {0x801E4124, 12, 1}, {0x801E42C4, 15, 4},
                                                         {0x801E45FC, 22, 1}}));
    EXPECT_EQ(marks<&three_part_script>(), (std::vector<Mark>{{0x801E4950, 1, 1}, {0x801E4B90, 7, 1}, {0x801E4D8C, 9, 1}}));
    EXPECT_EQ(marks<&idle_script>(), (std::vector<Mark>{{0x801E5040, 3, 1}}));
    EXPECT_EQ(marks<&sprite_script>(), (std::vector<Mark>{{0x801E5060, 0, 2}, {0x801E50D4, 4, 1}, {0x801E5610, 7, 1}}));
    EXPECT_EQ(marks<&kind45_script>(),
              (std::vector<Mark>{{0x801E605C, 2, 1}, {0x801E607C, 4, 2}, {0x801E6370, 10, 2}, {0x801E655C, 14, 1}, {0x801E6818, 19, 1},
                                 {0x801E6C6C, 30, 1}, {0x801E6DD8, 32, 1}, {0x801E6F34, 35, 2}, {0x801E7060, 38, 1}, {0x801E71B0, 45, 1}}));
    EXPECT_EQ(marks<&cast_script>(), (std::vector<Mark>{{0x801E5A0C, 2, 1}, {0x801E5AE4, 4, 3}, {0x801E5B24, 8, 1}, {0x801E5D10, 10, 1},
                                                        {0x801E5DD4, 12, 3}, {0x801E5EF0, 16, 1}}));
    EXPECT_EQ(marks<&fade_script>(), (std::vector<Mark>{{0x801E7278, 2, 2}}));
    EXPECT_EQ(marks<&messages_script>(),
              (std::vector<Mark>{{0x801E73EC, 3, 1}, {0x801E7484, 5, 1}, {0x801E7544, 8, 2}, {0x801E7638, 12, 3}, {0x801E77B4, 19, 2},
                                 {0x801E7874, 22, 2}, {0x801E7948, 25, 1}, {0x801E79A0, 27, 4}, {0x801E7AF8, 32, 1}, {0x801E7BEC, 36, 1}}));
    // Every script's steps: marked and built together, 0 to the last.
    EXPECT_EQ(camera_script.routines() + 13, 41u);
    EXPECT_EQ(lights_script.routines() + 3, 6u);
    EXPECT_EQ(setup_script.routines() + 4, 11u);
    EXPECT_EQ(prop1_script.routines() + 3, 11u);
    EXPECT_EQ(prop2_script.routines() + 2, 9u);
    EXPECT_EQ(column_script.routines() + 5, 6u);
    EXPECT_EQ(shake_script.routines() + 9, 28u);
    EXPECT_EQ(three_part_script.routines() + 3, 13u);
    EXPECT_EQ(idle_script.routines() + 1, 5u);
    EXPECT_EQ(sprite_script.routines() + 4, 10u);
    EXPECT_EQ(cast_script.routines() + 10, 21u);
    EXPECT_EQ(kind45_script.routines() + 13, 46u);
    EXPECT_EQ(fade_script.routines() + 2, 9u);
    EXPECT_EQ(messages_script.routines() + 18, 40u);
}

TEST(Scene115Listing, EachRoutineMovesOnOrStaysAndTheRestsHold) {
    // (script's info, rests from, holds before them): every built step returns its next number but the rests.
    const auto check = [](const auto& info, int32_t rests_from, std::initializer_list<int32_t> holds = {}) {
        for (const auto& r : info) {
            if (r.later || r.next < 0) continue;
            for (uint32_t k = 0; k < r.count; ++k) {
                const int32_t i = r.index + static_cast<int32_t>(k);
                const bool rest = i >= rests_from || std::count(holds.begin(), holds.end(), i) != 0;
                EXPECT_EQ(r.next, rest ? r.index : r.index + 1) << i;
            }
        }
    };
    check(camera_script.info(), 35);
    check(lights_script.info(), 99);
    check(setup_script.info(), 8);
    check(prop1_script.info(), 8);
    check(prop2_script.info(), 7);
    check(column_script.info(), 99);
    check(shake_script.info(), 27, {21});
    check(three_part_script.info(), 12);
    check(idle_script.info(), 4);
    check(sprite_script.info(), 9);
    check(cast_script.info(), 15);
    check(kind45_script.info(), 41);
    check(fade_script.info(), 8);
    check(messages_script.info(), 39);
}

TEST(Scene115Listing, File41RegistersItsBuiltRoutinesEachOnceWithTheSweepAndTheColumn) {
    std::vector<uint32_t> listed;
    for (auto l : {std::span<const uint32_t>(kCamera), std::span<const uint32_t>(kLights), std::span<const uint32_t>(kSetUp), std::span<const uint32_t>(kProp1), std::span<const uint32_t>(kProp2),
                   std::span<const uint32_t>(kColumn), std::span<const uint32_t>(kShake), std::span<const uint32_t>(kThreePart),
                   std::span<const uint32_t>(kIdle), std::span<const uint32_t>(kSprites), std::span<const uint32_t>(kCast),
                   std::span<const uint32_t>(kKind45),
                   std::span<const uint32_t>(kFade), std::span<const uint32_t>(kMessages)})
        listed.insert(listed.end(), l.begin(), l.end());
    listed.push_back(0x801E2BE0);  // the sweep
    listed.push_back(0x801E3B04);  // the column scroll
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(listed.size(), 168u);
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), 168u);
    EXPECT_LT(listed.back(), 0x801E7C58u) << "the code ends at 0x801E7C57";
    gametest::expect_rows_exactly(kFile, listed);
    EXPECT_EQ(vram::func_801E2BE0_129A0E0, 0x801E2BE0u);
    EXPECT_EQ(vram::func_801E3B04_129B004, 0x801E3B04u);
}

}  // namespace scene_115_listing_test
