// Code file 31's rows against the Part's tables: each script's routines in
// step order by the names the tables give them (typed apart from the
// listing), each name's ROM part the file's ROM offset 0x124E080 plus
// (vram - 0x801E1BE0); 59 routines each registered once with a routine of its
// own; the message script's one list the two triples at 0x801E2C60 and every
// threshold on actor 7 a wait step of the message script.
#include <set>
#include <string_view>
#include <vector>

#include "game/code_files.h"
#include "game/scene_105/camera.h"
#include "game/scene_105/cast.h"
#include "game/scene_105/fades.h"
#include "game/scene_105/lights_and_models.h"
#include "game/scene_105/messages.h"
#include "game/scene_105/scene_105.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/listed_names.h"
#include "tests/game/scene_steps/script_seen.h"
#include <gtest/gtest.h>

namespace scene_105_listing_test {

using namespace game::scene_105;  // NOLINT

using script_seen::vrams;

// clang-format off
constexpr std::string_view kCamera[] = {"func_801E1BE0_124E080", "func_801E1C28_124E0C8", "func_801E1CEC_124E18C", "func_801E1CFC_124E19C", "func_801E1D58_124E1F8", "func_801E1DAC_124E24C", "func_801E1DBC_124E25C"};
constexpr std::string_view kLights[] = {"func_801E1DCC_124E26C", "func_801E1E08_124E2A8", "func_801E1E94_124E334", "func_801E1EA4_124E344", "func_801E1EB4_124E354", "func_801E1EC4_124E364"};
constexpr std::string_view kModel[] = {"func_801E1ED4_124E374", "func_801E1F08_124E3A8", "func_801E2000_124E4A0", "func_801E2010_124E4B0", "func_801E2020_124E4C0", "func_801E2030_124E4D0"};
constexpr std::string_view kCast[] = {"func_801E2040_124E4E0", "func_801E210C_124E5AC", "func_801E2190_124E630", "func_801E2258_124E6F8", "func_801E2268_124E708", "func_801E2278_124E718", "func_801E2288_124E728", "func_801E2298_124E738"};
constexpr std::string_view kKind45[] = {"func_801E22A8_124E748", "func_801E22EC_124E78C", "func_801E23B8_124E858", "func_801E23C8_124E868", "func_801E23D8_124E878", "func_801E23E8_124E888", "func_801E23F8_124E898"};
constexpr std::string_view kKind47[] = {"func_801E2408_124E8A8", "func_801E244C_124E8EC", "func_801E2534_124E9D4", "func_801E2544_124E9E4", "func_801E2554_124E9F4", "func_801E25A0_124EA40", "func_801E26A4_124EB44", "func_801E26F8_124EB98", "func_801E2708_124EBA8"};
constexpr std::string_view kFades[] = {"func_801E2718_124EBB8", "func_801E27A0_124EC40", "func_801E27D0_124EC70", "func_801E27E0_124EC80", "func_801E2820_124ECC0", "func_801E2894_124ED34", "func_801E28BC_124ED5C", "func_801E28CC_124ED6C"};
constexpr std::string_view kMessages[] = {"func_801E28DC_124ED7C", "func_801E28EC_124ED8C", "func_801E2920_124EDC0", "func_801E2950_124EDF0", "func_801E29B8_124EE58", "func_801E29E8_124EE88", "func_801E2A10_124EEB0", "func_801E2A20_124EEC0"};
// clang-format on

constexpr uint32_t kRomOffset = 0x124E080;

std::vector<uint32_t> named(std::span<const std::string_view> names) { return script_seen::named(names, kRomOffset); }

TEST(Scene105Listing, EachScriptsRoutinesAreThePartsNamesInStepOrder) {
    EXPECT_EQ(vrams<&camera_script>(), named(kCamera));
    EXPECT_EQ(vrams<&lights_script>(), named(kLights));
    EXPECT_EQ(vrams<&model_script>(), named(kModel));
    EXPECT_EQ(vrams<&cast_script>(), named(kCast));
    EXPECT_EQ(vrams<&kind45_script>(), named(kKind45));
    EXPECT_EQ(vrams<&kind47_script>(), named(kKind47));
    EXPECT_EQ(vrams<&fade_script>(), named(kFades));
    EXPECT_EQ(vrams<&message_script>(), named(kMessages));
}

TEST(Scene105Listing, File31HoldsTheFiftyNineRoutinesEachOnceWithARoutineOfItsOwn) {
    std::vector<uint32_t> listed;
    for (auto l : {std::span<const std::string_view>(kCamera), std::span<const std::string_view>(kLights),
                   std::span<const std::string_view>(kModel), std::span<const std::string_view>(kCast),
                   std::span<const std::string_view>(kKind45), std::span<const std::string_view>(kKind47),
                   std::span<const std::string_view>(kFades), std::span<const std::string_view>(kMessages)}) {
        const auto v = named(l);
        listed.insert(listed.end(), v.begin(), v.end());
    }
    ASSERT_EQ(listed.size(), 59u);
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), 59u);
    EXPECT_EQ(listed.front(), 0x801E1BE0u);
    EXPECT_EQ(listed.back(), 0x801E2A20u);
    gametest::expect_rows_exactly(kFile, listed);
}

using script_seen::Seen;
using script_seen::seen;

TEST(Scene105Listing, TheMeetingUsesTheTwoTriplesAndEveryActor7ThresholdIsAWaitStep) {
    const Seen m = seen<&message_script>();
    ASSERT_EQ(m.lists.size(), 1u);
    EXPECT_EQ(m.lists[0].first, 0x801E2C60u);
    EXPECT_EQ(m.lists[0].second, 2u);
    EXPECT_EQ(m.messages, (std::vector<uint32_t>{0x801E2A30}));
    EXPECT_EQ(m.wait_tests, (std::vector<int32_t>{4}));
    const Seen camera = seen<&camera_script>(), kind47 = seen<&kind47_script>();
    EXPECT_EQ(camera.thresholds, (std::vector<int32_t>{4}));
    EXPECT_EQ(kind47.thresholds, (std::vector<int32_t>{4}));
    for (const Seen* s : {&camera, &kind47})
        for (int32_t t : s->thresholds) EXPECT_EQ(t, m.wait_tests[0]) << "the message script's wait step";
    // The fade script waits for the step after the list's clear (step 5), without the list.
    const Seen fades = seen<&fade_script>();
    EXPECT_EQ(fades.thresholds, (std::vector<int32_t>{6}));
    EXPECT_TRUE(fades.wait_tests.empty());
    // Both wait on the list too: the threshold, then the list's test.
    EXPECT_EQ(camera.wait_tests.size(), 1u);
    EXPECT_EQ(kind47.wait_tests.size(), 1u);
}

}  // namespace scene_105_listing_test
