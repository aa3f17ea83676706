// Code file 38's rows against the scripts' tables: each script's routines in
// step order (typed from both descriptions of the module apart from the
// tables), its steps' next and stay and its jumps; 210 routines from
// 0x801E1BE0 to 0x801E68A4 with the sweep and the scroll, each registered once
// with a routine of its own; the message script's five lists of two triples
// from 0x801E6CF0 in order and its three messages; every threshold on actor
// 7 (the camera's and the kind-283 actor's) a wait step of the message script.
#include <algorithm>
#include <set>
#include <vector>

#include "game/scene_112/camera.h"
#include "game/scene_112/cast.h"
#include "game/scene_112/closing.h"
#include "game/scene_112/stage.h"
#include "game/vram/scene_112.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_112_listing_test {

using namespace game::scene_112;  // NOLINT

using script_seen::of;
using script_seen::vrams;

// clang-format off
constexpr uint32_t kCamera[] = {0x801E1BE0, 0x801E1C34, 0x801E1D18, 0x801E1DF0, 0x801E1E3C, 0x801E1F28, 0x801E1FF8, 0x801E20E4, 0x801E21B8, 0x801E21C8, 0x801E21F0, 0x801E22B4, 0x801E2308, 0x801E235C, 0x801E23C0, 0x801E23D0, 0x801E2424, 0x801E2478, 0x801E24A0, 0x801E2578, 0x801E25CC, 0x801E25DC, 0x801E2624, 0x801E26EC, 0x801E27D0, 0x801E2888, 0x801E29FC, 0x801E2AD8, 0x801E2BBC, 0x801E2C88, 0x801E2D48, 0x801E2D94, 0x801E2E78, 0x801E2F54};
// The gap between entry 0 at 0x801E2F64 and entry 1 at 0x801E2FF8 also holds the sweep at
// 0x801E2FA0. It is not a step, so it stays out of this list and the 210-routine count adds it by
// hand.
constexpr uint32_t kLights[] = {0x801E2F64, 0x801E2FF8, 0x801E30B4, 0x801E30DC, 0x801E3104, 0x801E312C};
constexpr uint32_t kProps[] = {0x801E3154, 0x801E31C0, 0x801E37F4, 0x801E3804, 0x801E3814, 0x801E3824};
constexpr uint32_t kIdle[] = {0x801E3834, 0x801E3878, 0x801E3888, 0x801E3898, 0x801E38A8};
constexpr uint32_t kFirstDrop[] = {0x801E38B8, 0x801E38FC, 0x801E390C, 0x801E391C, 0x801E392C, 0x801E393C, 0x801E39E8, 0x801E3A34, 0x801E3AE0, 0x801E3B7C, 0x801E3BC8, 0x801E3C78, 0x801E3D14, 0x801E3D60, 0x801E3E10};
// The second drop has the layout of the first moved up by 0x568, entry for entry: 0x801E38B8
// becomes 0x801E3E20 and 0x801E3E10 becomes 0x801E4378. The step numbers of the two scripts
// therefore match.
constexpr uint32_t kSecondDrop[] = {0x801E3E20, 0x801E3E64, 0x801E3E74, 0x801E3E84, 0x801E3E94, 0x801E3EA4, 0x801E3F50, 0x801E3F9C, 0x801E4048, 0x801E40E4, 0x801E4130, 0x801E41E0, 0x801E427C, 0x801E42C8, 0x801E4378};
constexpr uint32_t kScroll[] = {0x801E4388, 0x801E43CC, 0x801E4628, 0x801E4650, 0x801E4678, 0x801E46A0};
constexpr uint32_t kKind41[] = {0x801E46C8, 0x801E4794, 0x801E4828, 0x801E48F0, 0x801E4948, 0x801E49A0, 0x801E4A04, 0x801E4A6C, 0x801E4B20, 0x801E4B84, 0x801E4BDC, 0x801E4BEC, 0x801E4C50, 0x801E4CA8, 0x801E4D00, 0x801E4D58, 0x801E4D68, 0x801E4D78, 0x801E4D88, 0x801E4D98, 0x801E4DA8, 0x801E4DB8, 0x801E4E18, 0x801E4E70, 0x801E4E80, 0x801E4EEC, 0x801E5070, 0x801E5080, 0x801E50E4, 0x801E5148, 0x801E5178};
// An entry's position is its step number, so a missing or extra address shifts every later step.
// Entry 13 is 0x801E5448 and entry 17 is 0x801E5488, the two ends of this script's jump.
constexpr uint32_t kKind45[] = {0x801E5188, 0x801E51CC, 0x801E52A4, 0x801E52B4, 0x801E52F0, 0x801E5338, 0x801E5390, 0x801E53E8, 0x801E53F8, 0x801E5408, 0x801E5418, 0x801E5428, 0x801E5438, 0x801E5448, 0x801E5458, 0x801E5468, 0x801E5478, 0x801E5488, 0x801E54EC, 0x801E5544, 0x801E5574, 0x801E5658, 0x801E5668, 0x801E5678, 0x801E5688, 0x801E5698};
constexpr uint32_t kKind283[] = {0x801E56A8, 0x801E56EC, 0x801E57D8, 0x801E57E8, 0x801E5854, 0x801E5934, 0x801E5998, 0x801E59F0, 0x801E5A20, 0x801E5B14, 0x801E5B24, 0x801E5B34, 0x801E5B7C, 0x801E5BD4, 0x801E5C2C, 0x801E5C80, 0x801E5CD4, 0x801E5D28, 0x801E5E38, 0x801E5E48, 0x801E5E9C, 0x801E5EF0, 0x801E5F40, 0x801E5FA0, 0x801E6068, 0x801E60BC, 0x801E60CC, 0x801E60DC, 0x801E6140, 0x801E6198, 0x801E61C8};
constexpr uint32_t kFade[] = {0x801E61D8, 0x801E6260, 0x801E6290, 0x801E62A0, 0x801E62B0, 0x801E62C0, 0x801E62D0, 0x801E6360, 0x801E6388};
// Entries 4, 7, 12, 15 and 20 are the wait points: 0x801E6474, 0x801E6534, 0x801E6658, 0x801E6718
// and 0x801E683C. The camera and the kind-283 script hold these numbers as thresholds, so
// inserting a step here means changing those too.
constexpr uint32_t kMessages[] = {0x801E6398, 0x801E63A8, 0x801E63DC, 0x801E640C, 0x801E6474, 0x801E64A4, 0x801E64CC, 0x801E6534, 0x801E6564, 0x801E6598, 0x801E65C8, 0x801E65F0, 0x801E6658, 0x801E6688, 0x801E66B0, 0x801E6718, 0x801E6748, 0x801E677C, 0x801E67AC, 0x801E67D4, 0x801E683C, 0x801E686C, 0x801E6894, 0x801E68A4};
// clang-format on

TEST(Scene112Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    // The comparison is by position, so two swapped steps fail even when the set of addresses is
    // unchanged.
    EXPECT_EQ(vrams<&camera_script>(), of(kCamera));
    EXPECT_EQ(vrams<&lights_script>(), of(kLights));
    EXPECT_EQ(vrams<&prop_script>(), of(kProps));
    EXPECT_EQ(vrams<&idle_script>(), of(kIdle));
    EXPECT_EQ(vrams<&first_drop_script>(), of(kFirstDrop));
    EXPECT_EQ(vrams<&second_drop_script>(), of(kSecondDrop));
    EXPECT_EQ(vrams<&scroll_script>(), of(kScroll));
    EXPECT_EQ(vrams<&kind41_script>(), of(kKind41));
    EXPECT_EQ(vrams<&kind45_script>(), of(kKind45));
    EXPECT_EQ(vrams<&kind283_script>(), of(kKind283));
    EXPECT_EQ(vrams<&fade_script>(), of(kFade));
    EXPECT_EQ(vrams<&message_script>(), of(kMessages));
}

using script_seen::expect_forward_to_rest;

// The argument is the number of the resting step, one less than the length of the script's list:
// the camera has 34 routines and rests at 33. Kind 45 cannot use this helper because it jumps
// ahead and holds partway, so it is checked row by row below.
TEST(Scene112Listing, EachStepMovesOnOrStaysAndTheLastRests) {
    expect_forward_to_rest<&camera_script>(33);
    expect_forward_to_rest<&lights_script>(5);
    expect_forward_to_rest<&prop_script>(5);
    expect_forward_to_rest<&idle_script>(4);
    expect_forward_to_rest<&first_drop_script>(14);
    expect_forward_to_rest<&second_drop_script>(14);
    expect_forward_to_rest<&scroll_script>(5);
    expect_forward_to_rest<&kind41_script>(30);
    expect_forward_to_rest<&kind283_script>(30);
    expect_forward_to_rest<&fade_script>(8);
    expect_forward_to_rest<&message_script>(23);
    // Kind 45: step 13 goes straight to 17, step 14 holds, 15 and 16 move on, 23-25 rest.
    for (const auto& r : script_seen::info_of<&kind45_script>) {
        // Worked through: step 12 wants 13, step 13 wants 17, step 14 wants 14, step 16 wants 17
        // and step 24 wants 24.
        const int32_t want = r.index == 13 ? 17 : (r.index == 14 || r.index >= 23) ? r.index : r.index + 1;
        // Below step 23 the comparison covers just the rows whose count is 1; from 23 on the count
        // does not matter.
        if (r.count == 1 || r.index >= 23) {
            EXPECT_EQ(r.next, want) << r.index;
        }
    }
}

TEST(Scene112Listing, File38HoldsThe210RoutinesEachOnceWithARoutineOfItsOwn) {
    std::vector<uint32_t> listed;
    for (auto l : {std::span<const uint32_t>(kCamera), std::span<const uint32_t>(kLights), std::span<const uint32_t>(kProps),
                   std::span<const uint32_t>(kIdle), std::span<const uint32_t>(kFirstDrop), std::span<const uint32_t>(kSecondDrop),
                   std::span<const uint32_t>(kScroll), std::span<const uint32_t>(kKind41), std::span<const uint32_t>(kKind45),
                   std::span<const uint32_t>(kKind283), std::span<const uint32_t>(kFade), std::span<const uint32_t>(kMessages)})
        listed.insert(listed.end(), l.begin(), l.end());
    // The twelve lists add up to 208 step routines. The sweep and the column's scroll are in none
    // of them, and these two bring the total to 210.
    listed.push_back(0x801E2FA0);  // the sweep
    listed.push_back(0x801E4558);  // the column's scroll
    // The lists are joined in script order with two stragglers at the end, so sorting is needed
    // before front and back can stand for the lowest and highest address.
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(listed.size(), 210u);
    EXPECT_EQ(listed.front(), 0x801E1BE0u);
    EXPECT_EQ(listed.back(), 0x801E68A4u);
    EXPECT_LT(listed.back(), 0x801E68B4u) << "the code ends at 0x801E68B3";
    // A set drops duplicates, so a size still at 210 proves that no address is listed twice,
    // within a script or across two.
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), 210u);
    gametest::expect_rows_exactly(kFile, listed);
    EXPECT_EQ(vram::func_801E2FA0_12848A0, 0x801E2FA0u);
    EXPECT_EQ(vram::func_801E4558_1285E58, 0x801E4558u);
}

using script_seen::Seen;
using script_seen::seen;

TEST(Scene112Listing, TheMessageScriptsFiveListsOfTwoAndThreeMessagesComeInOrder) {
    const Seen m = seen<&message_script>();
    ASSERT_EQ(m.lists.size(), 5u);
    // A list is two triples of three words, 2 x 3 x 4 = 24 bytes, so the five lie end to end and
    // the last (n = 4) starts at 0x801E6D50. The run data fills each triple with an actor, a slot
    // and the step awaited there.
    for (uint32_t n = 0; n < 5; ++n) EXPECT_EQ(m.lists[n], (std::pair<uint32_t, uint32_t>{0x801E6CF0 + 24 * n, 2})) << n;
    EXPECT_EQ(m.messages, (std::vector<uint32_t>{0x801E68C0, 0x801E6920, 0x801E6978}));
    EXPECT_EQ(m.wait_tests, (std::vector<int32_t>{4, 7, 12, 15, 20}));
}

TEST(Scene112Listing, EveryCameraAndKind283ThresholdOnActor7IsAWaitStepOfTheMessageScript) {
    const Seen camera = seen<&camera_script>(), kind283 = seen<&kind283_script>();
    // These are the message script's own wait steps, as the test above pins them. If the numbers
    // drifted apart, the camera or the kind-283 actor would be released at a different step from
    // the one where the messages wait for them.
    EXPECT_EQ(camera.thresholds, (std::vector<int32_t>{4, 7, 12, 15, 20}));
    EXPECT_EQ(kind283.thresholds, (std::vector<int32_t>{4, 7, 12, 15, 20}));
    EXPECT_EQ(camera.wait_tests.size(), 5u) << "each its threshold, then the list's test";
    EXPECT_EQ(kind283.wait_tests.size(), 5u);
    for (const Seen& s : {seen<&kind41_script>(), seen<&kind45_script>(), seen<&fade_script>(), seen<&first_drop_script>()})
        EXPECT_TRUE(s.thresholds.empty());
}

}  // namespace scene_112_listing_test
