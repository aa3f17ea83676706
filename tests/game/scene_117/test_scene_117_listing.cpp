// Code file 43's rows against the scripts' tables: each script's routines in
// step order, typed from the module's tables; the marks for the steps the
// module's other routines give, covering exactly those steps; next and stay
// for every routine; every registered routine once with the empty routine
// and the sweep.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "game/scene_117/camera.h"
#include "game/scene_117/cast.h"
#include "game/scene_117/closing.h"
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
constexpr uint32_t kCamera[] = {0x801E1C54, 0x801E1D74, 0x801E1E48, 0x801E1E94, 0x801E1F50, 0x801E20BC, 0x801E218C, 0x801E21D8, 0x801E22AC, 0x801E23C8, 0x801E23E8, 0x801E243C, 0x801E2464, 0x801E2520, 0x801E2574, 0x801E2630, 0x801E2684, 0x801E26D8, 0x801E2740, 0x801E2794, 0x801E2850, 0x801E29B4, 0x801E2A08, 0x801E2A70, 0x801E2B18, 0x801E2B80, 0x801E2C90, 0x801E2CE4, 0x801E2D38, 0x801E2DF4, 0x801E2E48, 0x801E2EB0, 0x801E2F04, 0x801E2FEC, 0x801E30FC, 0x801E3150, 0x801E31B0, 0x801E3204, 0x801E3214, 0x801E325C, 0x801E3314};
constexpr uint32_t kLights[] = {0x801E3548, 0x801E35F0, 0x801E3684, 0x801E36D0, 0x801E37A8, 0x801E3844, 0x801E3854, 0x801E3864, 0x801E3874, 0x801E3894};
constexpr uint32_t kProps[] = {0x801E38A4, 0x801E38F8, 0x801E3C48, 0x801E3C58, 0x801E3C68, 0x801E3C78};
constexpr uint32_t kPropRow[] = {0x801E3C88, 0x801E3CCC, 0x801E3DD8, 0x801E3FCC, 0x801E4130, 0x801E41A0};
constexpr uint32_t kKind41[] = {0x801E41C0, 0x801E4254, 0x801E43F8, 0x801E4428, 0x801E4568, 0x801E4624, 0x801E4634, 0x801E4644, 0x801E46E4, 0x801E46F4, 0x801E4748, 0x801E479C, 0x801E48EC, 0x801E4950, 0x801E49A4, 0x801E49B4, 0x801E49D4, 0x801E4A28, 0x801E4A7C, 0x801E4AC4, 0x801E4B24, 0x801E4BE0, 0x801E4C34, 0x801E4C88, 0x801E4C98, 0x801E4CB8, 0x801E4D0C, 0x801E4D60, 0x801E4DA8, 0x801E4E00, 0x801E4F14, 0x801E4F68, 0x801E4FB0, 0x801E5008, 0x801E5060, 0x801E50C8, 0x801E511C, 0x801E512C, 0x801E519C};
constexpr uint32_t kKind45[] = {0x801E5234, 0x801E5278, 0x801E5350, 0x801E5360, 0x801E53C4, 0x801E53D4, 0x801E54C0, 0x801E55F4, 0x801E5654, 0x801E577C, 0x801E57D0, 0x801E5824, 0x801E599C, 0x801E59F0, 0x801E5A44, 0x801E5AF4, 0x801E5C4C, 0x801E5CA0, 0x801E5CF4, 0x801E5E6C, 0x801E5EC0, 0x801E5F14, 0x801E5F64, 0x801E5FC4, 0x801E60E0, 0x801E6134, 0x801E61E4, 0x801E6354, 0x801E63A4, 0x801E6404, 0x801E65B0, 0x801E6604, 0x801E664C, 0x801E66AC, 0x801E6768, 0x801E67BC, 0x801E6810, 0x801E6860, 0x801E6A6C, 0x801E6AC0, 0x801E6B10, 0x801E6C38, 0x801E6C8C, 0x801E6CE0, 0x801E6D30, 0x801E6D90, 0x801E6E1C, 0x801E6F14, 0x801E6F74, 0x801E7030, 0x801E7084, 0x801E7128, 0x801E7188, 0x801E7274, 0x801E72C8, 0x801E72D8, 0x801E72E8, 0x801E73A0, 0x801E73D0};
constexpr uint32_t kFade[] = {0x801E73E0, 0x801E7468, 0x801E7520, 0x801E7548, 0x801E75EC, 0x801E760C, 0x801E762C, 0x801E76BC, 0x801E76E4};
constexpr uint32_t kMessages[] = {0x801E76F4, 0x801E7738, 0x801E7800, 0x801E7890, 0x801E78C0, 0x801E78FC, 0x801E792C, 0x801E7954, 0x801E79BC, 0x801E79EC, 0x801E7A14, 0x801E7AA8, 0x801E7ADC, 0x801E7B0C, 0x801E7B98, 0x801E7BC8, 0x801E7BF0, 0x801E7C54, 0x801E7CE8, 0x801E7D10, 0x801E7D74, 0x801E7DA4, 0x801E7DCC, 0x801E7E34, 0x801E7E64, 0x801E7F58, 0x801E7F88, 0x801E7FB0, 0x801E8014, 0x801E8078, 0x801E80A8, 0x801E80D0, 0x801E8134, 0x801E8164, 0x801E81F0, 0x801E8254, 0x801E8310, 0x801E8340, 0x801E8368, 0x801E83CC, 0x801E8424, 0x801E8488, 0x801E84B8, 0x801E84E0, 0x801E8548, 0x801E8578, 0x801E85AC, 0x801E8604, 0x801E866C, 0x801E869C, 0x801E86C4, 0x801E875C, 0x801E87C0, 0x801E87E8, 0x801E8850, 0x801E8880, 0x801E88A8, 0x801E8910, 0x801E8940, 0x801E8A34, 0x801E8A64, 0x801E8A8C, 0x801E8AF4, 0x801E8B58, 0x801E8C18, 0x801E8C70, 0x801E8CD4, 0x801E8D04, 0x801E8D68, 0x801E8DF4, 0x801E8E24, 0x801E8E4C};
// clang-format on

TEST(Scene117Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&camera_script>(), of(kCamera));
    EXPECT_EQ(vrams<&lights_script>(), of(kLights));
    EXPECT_EQ(vrams<&prop_script>(), of(kProps));
    EXPECT_EQ(vrams<&prop_row_script>(), of(kPropRow));
    EXPECT_EQ(vrams<&kind41_script>(), of(kKind41));
    EXPECT_EQ(vrams<&kind45_script>(), of(kKind45));
    EXPECT_EQ(vrams<&fade_script>(), of(kFade));
    EXPECT_EQ(vrams<&message_script>(), of(kMessages));
}

// The steps the module's other routines give, one mark each: what the later
// rows replace, script by script.
TEST(Scene117Listing, TheMarksCoverExactlyTheStepsOfTheOtherRoutines) {
    // clang-format off
    EXPECT_EQ(marks<&camera_script>(), (std::vector<Mark>{{0x801E1C00, 0, 1}, {0x801E1D28, 2, 1}, {0x801E1F9C, 7, 1}, {0x801E2070, 8, 1}, {0x801E22F8, 13, 1}, {0x801E23D8, 15, 1}, {0x801E25C8, 21, 1}, {0x801E27E8, 27, 1}, {0x801E28A4, 29, 1}, {0x801E28F8, 30, 1}, {0x801E2960, 31, 1}, {0x801E2AC4, 35, 1}, {0x801E2BD4, 38, 1}, {0x801E2C28, 39, 1}, {0x801E2DA0, 43, 1}, {0x801E30A8, 49, 1}, {0x801E3360, 57, 1}, {0x801E3418, 58, 1}, {0x801E3464, 59, 1}, {0x801E3538, 60, 1}}));
    // clang-format on
    EXPECT_EQ(marks<&lights_script>(), (std::vector<Mark>{{0x801E375C, 4, 1}, {0x801E3834, 6, 1}, {0x801E3884, 11, 1}}));
    EXPECT_TRUE(marks<&prop_script>().empty());
    EXPECT_EQ(marks<&prop_row_script>(),
              (std::vector<Mark>{{0x801E3D80, 2, 1}, {0x801E3E88, 4, 1}, {0x801E4018, 6, 1}, {0x801E4140, 8, 1}, {0x801E41B0, 10, 1}}));
    // clang-format off
    EXPECT_EQ(marks<&kind41_script>(), (std::vector<Mark>{{0x801E42BC, 2, 1}, {0x801E4384, 3, 1}, {0x801E4394, 4, 1}, {0x801E44FC, 7, 1}, {0x801E468C, 12, 1}, {0x801E47E8, 17, 1}, {0x801E48FC, 19, 1}, {0x801E49C4, 23, 1}, {0x801E4CA8, 33, 1}, {0x801E4E58, 39, 1}, {0x801E4EB0, 40, 1}, {0x801E4EC0, 41, 1}, {0x801E50B8, 47, 1}, {0x801E513C, 51, 1}, {0x801E51F4, 53, 1}, {0x801E5224, 54, 1}}));
    // clang-format on
    // clang-format off
    EXPECT_EQ(marks<&kind45_script>(), (std::vector<Mark>{{0x801E55E4, 7, 1}, {0x801E5604, 9, 1}, {0x801E56B4, 11, 1}, {0x801E5874, 15, 1}, {0x801E58D4, 16, 1}, {0x801E5A94, 20, 1}, {0x801E5D44, 25, 1}, {0x801E5DA4, 26, 1}, {0x801E608C, 32, 1}, {0x801E6184, 35, 1}, {0x801E62AC, 37, 1}, {0x801E6300, 38, 1}, {0x801E655C, 42, 1}, {0x801E68C0, 51, 1}, {0x801E6A18, 52, 1}, {0x801E6B70, 56, 1}, {0x801E6E70, 63, 1}, {0x801E6EC4, 64, 1}, {0x801E70D8, 69, 1}, {0x801E7348, 76, 1}}));
    // clang-format on
    EXPECT_EQ(marks<&fade_script>(), (std::vector<Mark>{{0x801E7498, 2, 1}, {0x801E75BC, 5, 1}, {0x801E75FC, 7, 1}, {0x801E761C, 9, 1}}));
    // clang-format off
    EXPECT_EQ(marks<&message_script>(), (std::vector<Mark>{{0x801E7704, 1, 1}, {0x801E7768, 3, 1}, {0x801E77D0, 4, 1}, {0x801E7828, 6, 1}, {0x801E7A78, 15, 1}, {0x801E7B34, 19, 1}, {0x801E7C84, 24, 1}, {0x801E7CB8, 25, 1}, {0x801E7E98, 33, 1}, {0x801E7EC8, 34, 1}, {0x801E7EF0, 35, 1}, {0x801E8044, 40, 1}, {0x801E818C, 46, 1}, {0x801E8220, 48, 1}, {0x801E8284, 50, 1}, {0x801E82AC, 51, 1}, {0x801E83FC, 56, 1}, {0x801E85DC, 64, 1}, {0x801E872C, 69, 1}, {0x801E8790, 71, 1}, {0x801E8974, 79, 1}, {0x801E89A4, 80, 1}, {0x801E89CC, 81, 1}, {0x801E8B24, 86, 1}, {0x801E8B88, 88, 1}, {0x801E8BB0, 89, 1}, {0x801E8C48, 91, 1}, {0x801E8D38, 95, 1}, {0x801E8D90, 97, 1}, {0x801E8E5C, 101, 1}}));
    // clang-format on
    // Every script's steps: marked and built together, 0 to the last.
    EXPECT_EQ(camera_script.routines() + 20, 61u);
    EXPECT_EQ(lights_script.routines() + 3, 13u);
    EXPECT_EQ(prop_script.routines(), 6u);
    EXPECT_EQ(prop_row_script.routines() + 5, 11u);
    EXPECT_EQ(kind41_script.routines() + 16, 55u);
    EXPECT_EQ(kind45_script.routines() + 20, 79u);
    EXPECT_EQ(fade_script.routines() + 4, 13u);
    EXPECT_EQ(message_script.routines() + 30, 102u);
}

TEST(Scene117Listing, EachRoutineMovesOnOrStaysAndTheRestsHold) {
    // (script's info, rests from): every built step returns its next number but the rests.
    const auto check = [](const auto& info, int32_t rests_from) { script_seen::expect_next_or_rest(info, rests_from); };
    check(camera_script.info(), 999);
    check(lights_script.info(), 12);
    check(prop_script.info(), 5);
    check(prop_row_script.info(), 99);
    check(kind41_script.info(), 999);
    check(kind45_script.info(), 78);
    check(fade_script.info(), 12);
    check(message_script.info(), 999);
}

TEST(Scene117Listing, File43RegistersItsBuiltRoutinesEachOnceWithTheEmptyRoutineAndTheSweep) {
    std::vector<uint32_t> listed;
    for (auto l : {std::span<const uint32_t>(kCamera), std::span<const uint32_t>(kLights), std::span<const uint32_t>(kProps), std::span<const uint32_t>(kPropRow),
                   std::span<const uint32_t>(kKind41), std::span<const uint32_t>(kKind45),
                   std::span<const uint32_t>(kFade), std::span<const uint32_t>(kMessages)})
        listed.insert(listed.end(), l.begin(), l.end());
    listed.push_back(0x801E1BE0);  // the empty routine
    listed.push_back(0x801E3584);  // the sweep
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(listed.size(), 244u);
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), 244u);
    gametest::expect_rows_exactly(kFile, listed);
    EXPECT_EQ(vram::scene117_light_sweep, 0x801E3584u);
}

using script_seen::Seen;
using script_seen::seen;

// The messages script's built lists and messages in script order, and its
// wait steps (the K values of the other scripts' rendezvous) each after its list.
TEST(Scene117Listing, TheMessagesScriptsListsMessagesAndWaitsComeInOrder) {
    const Seen m = seen<&message_script>();
    const std::vector<std::pair<uint32_t, uint32_t>> lists = {
        {0x801E99B8, 2}, {0x801E99D0, 3}, {0x801E9A18, 3}, {0x801E9A3C, 3}, {0x801E9A60, 2}, {0x801E9A90, 3}, {0x801E9AB4, 3},
        {0x801E9B20, 3}, {0x801E9B44, 3}, {0x801E9B68, 2}, {0x801E9B80, 2}, {0x801E9B98, 2}, {0x801E9BB0, 2}, {0x801E9BC8, 2},
        {0x801E9BF8, 2}, {0x801E9C28, 3}};
    EXPECT_EQ(m.lists, lists);
    // Each list inside the module's lists, 12 bytes a triple.
    for (const auto& [table, n] : lists) {
        EXPECT_GE(table, 0x801E9988u);
        EXPECT_LE(table + 12 * n, 0x801E9C70u);
        EXPECT_EQ((table - 0x801E9988u) % 12, 0u);
    }
    EXPECT_EQ(m.messages, (std::vector<uint32_t>{0x801E8EC0, 0x801E8F38, 0x801E8FF4, 0x801E9248, 0x801E9374, 0x801E93D8, 0x801E94D4}));
    EXPECT_EQ(m.wait_tests,
              (std::vector<int32_t>{7, 12, 20, 23, 28, 31, 36, 39, 44, 47, 52, 55, 58, 61, 66, 74, 77, 82, 85, 90, 93, 98}));
    EXPECT_TRUE(m.thresholds.empty());
    // The camera's rendezvous: each K one of the messages script's wait steps.
    const Seen camera = seen<&camera_script>();
    EXPECT_EQ(camera.thresholds, (std::vector<int32_t>{7, 12, 15, 20, 23, 28, 31, 36, 47, 52, 58, 66, 69, 77, 82, 85, 93, 98}));
    const std::set<int32_t> waits = {4, 7, 12, 15, 20, 23, 28, 31, 36, 39, 44, 47, 52, 55, 58, 61, 66, 69, 74, 77, 82, 85, 90, 93, 98};
    for (int32_t k : camera.thresholds) EXPECT_TRUE(waits.contains(k)) << k;
    const Seen kind41 = seen<&kind41_script>();
    EXPECT_EQ(kind41.thresholds, (std::vector<int32_t>{4, 15, 23, 28, 39, 44, 47, 52, 55, 93, 98}));
    for (int32_t k : kind41.thresholds) EXPECT_TRUE(waits.contains(k)) << k;
    const Seen kind45 = seen<&kind45_script>();
    EXPECT_EQ(kind45.thresholds, (std::vector<int32_t>{4, 7, 12, 15, 20, 23, 28, 31, 39, 55, 58, 61, 69, 74, 77, 82, 90, 93, 98}));
    for (int32_t k : kind45.thresholds) EXPECT_TRUE(waits.contains(k)) << k;
}

}  // namespace scene_117_listing_test
