// Code file 39's rows against the stage scripts' tables: each script's
// routines in step order (typed from both descriptions of the module apart
// from the tables), each step moving on by one to its rest, and the file's
// rows those routines with the sweep, the pulse's two and the column's rise,
// each registered once with a routine of its own.
#include <algorithm>
#include <set>
#include <vector>

#include "game/scene_113/camera.h"
#include "game/scene_113/cast.h"
#include "game/scene_113/closing.h"
#include "game/scene_113/effects.h"
#include "game/scene_113/stage.h"
#include "game/vram/scene_113.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_113_listing_test {

using namespace game::scene_113;  // NOLINT

using script_seen::of;
using script_seen::vrams;

// clang-format off
constexpr uint32_t kCamera[] = {0x801E1BE0, 0x801E1C44, 0x801E1D28, 0x801E1D74, 0x801E1E4C, 0x801E1ED0, 0x801E1EE0, 0x801E1EF0, 0x801E1F18, 0x801E1FD4, 0x801E2028, 0x801E207C, 0x801E20A4, 0x801E2180, 0x801E21D4, 0x801E2228, 0x801E2238, 0x801E2248, 0x801E229C, 0x801E22F0, 0x801E2354, 0x801E23A8, 0x801E23FC, 0x801E2424, 0x801E24FC, 0x801E2550, 0x801E25A4, 0x801E25B4, 0x801E25C4, 0x801E2618, 0x801E2628, 0x801E2638, 0x801E2680, 0x801E2758, 0x801E2824, 0x801E2908, 0x801E29D4, 0x801E2ABC, 0x801E2B88, 0x801E2BC4, 0x801E2C18, 0x801E2D00, 0x801E2DC0, 0x801E2E14, 0x801E2E68, 0x801E2F44, 0x801E3008, 0x801E3018, 0x801E3028, 0x801E307C, 0x801E30A4, 0x801E316C, 0x801E31C0, 0x801E3214, 0x801E323C, 0x801E3310, 0x801E3364, 0x801E33B8, 0x801E33E0, 0x801E34BC, 0x801E3590, 0x801E35E4, 0x801E3638, 0x801E36A0, 0x801E36B0, 0x801E3704, 0x801E3758, 0x801E37C0, 0x801E37D0, 0x801E3824, 0x801E3878, 0x801E38A0, 0x801E3968, 0x801E39BC, 0x801E39CC, 0x801E39DC, 0x801E3A24, 0x801E3AFC, 0x801E3B0C, 0x801E3B1C, 0x801E3B2C};
// Position is the step number. The jump from step 0 to step 1 takes in 0x801E3B78, which is a
// routine of its own and no step, so it is left out here and added by hand in the row count below.
constexpr uint32_t kLights[] = {0x801E3B3C, 0x801E3BD0, 0x801E3C8C, 0x801E3CB4, 0x801E3CDC, 0x801E3D04, 0x801E3D2C, 0x801E3D54, 0x801E3D7C, 0x801E3DA4};
// Step 1 spans 0x8A4 bytes before step 2 begins, while each later step takes only 0x10.
constexpr uint32_t kSetup[] = {0x801E3DCC, 0x801E3ED4, 0x801E4778, 0x801E4788, 0x801E4798, 0x801E47A8, 0x801E47B8, 0x801E47C8, 0x801E47D8, 0x801E47E8};
// The six idle tables share one shape: nine steps, the first 0x44 bytes long and the other eight
// 0x10 each. They differ only in address, so a table pasted under the wrong name shows up only in
// the address comparison.
constexpr uint32_t kIdleA[] = {0x801E47F8, 0x801E483C, 0x801E484C, 0x801E485C, 0x801E486C, 0x801E487C, 0x801E488C, 0x801E489C, 0x801E48AC};
constexpr uint32_t kIdleB[] = {0x801E48BC, 0x801E4900, 0x801E4910, 0x801E4920, 0x801E4930, 0x801E4940, 0x801E4950, 0x801E4960, 0x801E4970};
// Between steps 4 and 5 lie 0x801E4A04 and 0x801E4A18, the pulse's own two routines. They belong
// to the file's rows but not to this step order.
constexpr uint32_t kPulseSteps[] = {0x801E4980, 0x801E49C4, 0x801E49D4, 0x801E49E4, 0x801E49F4, 0x801E4C38, 0x801E4C84, 0x801E4CAC, 0x801E4CD4, 0x801E4CFC};
constexpr uint32_t kIdleC[] = {0x801E4D24, 0x801E4D68, 0x801E4D78, 0x801E4D88, 0x801E4D98, 0x801E4DA8, 0x801E4DB8, 0x801E4DC8, 0x801E4DD8};
constexpr uint32_t kIdleD[] = {0x801E4DE8, 0x801E4E2C, 0x801E4E3C, 0x801E4E4C, 0x801E4E5C, 0x801E4E6C, 0x801E4E7C, 0x801E4E8C, 0x801E4E9C};
constexpr uint32_t kIdleE[] = {0x801E4EAC, 0x801E4EF0, 0x801E4F00, 0x801E4F10, 0x801E4F20, 0x801E4F30, 0x801E4F40, 0x801E4F50, 0x801E4F60};
constexpr uint32_t kIdleF[] = {0x801E4F70, 0x801E4FB4, 0x801E4FC4, 0x801E4FD4, 0x801E4FE4, 0x801E4FF4, 0x801E5004, 0x801E5014, 0x801E5024};
// 0x801E5204, between steps 1 and 2, is the column's rise and not a step. Adding it here would
// shift every later step number by one.
constexpr uint32_t kColumnSteps[] = {0x801E5034, 0x801E5078, 0x801E52D4, 0x801E52FC, 0x801E5324, 0x801E534C, 0x801E5374, 0x801E5538, 0x801E5548, 0x801E5558, 0x801E5568};
constexpr uint32_t kEffectA[] = {0x801E5578, 0x801E55BC, 0x801E55CC, 0x801E55DC, 0x801E55EC, 0x801E561C, 0x801E5858, 0x801E58B4, 0x801E5D50, 0x801E5D60, 0x801E5D70, 0x801E5D80, 0x801E5D90};
constexpr uint32_t kEffectB[] = {0x801E5DA0, 0x801E5DE4, 0x801E5DF4, 0x801E5E04, 0x801E5E1C, 0x801E5F78, 0x801E5F88, 0x801E5F98, 0x801E5FA8};
// Step numbers here are the ones kPoints uses: its first entry has this script waiting at step 13,
// which is 0x801E6404.
constexpr uint32_t kKind41[] = {0x801E5FB8, 0x801E604C, 0x801E60B4, 0x801E6170, 0x801E6180, 0x801E6234, 0x801E62A0, 0x801E63A4, 0x801E63B4, 0x801E63C4, 0x801E63D4, 0x801E63E4, 0x801E63F4, 0x801E6404, 0x801E6458, 0x801E6468, 0x801E6478, 0x801E64DC, 0x801E6534, 0x801E6564, 0x801E65C8, 0x801E6620, 0x801E6630, 0x801E6694, 0x801E66EC, 0x801E66FC, 0x801E67D0, 0x801E683C, 0x801E684C, 0x801E685C, 0x801E686C, 0x801E68C0, 0x801E68D0, 0x801E68E0, 0x801E68F0, 0x801E6944, 0x801E6998, 0x801E69E4, 0x801E6AE8, 0x801E6AF8, 0x801E6B4C, 0x801E6BA0, 0x801E6BB0, 0x801E6BC0, 0x801E6BD0, 0x801E6C24, 0x801E6C34};
// The same numbering holds here: kPoints has this script first waiting at step 7, 0x801E6E54, for
// the sync script's step 13.
constexpr uint32_t kKind283[] = {0x801E6C44, 0x801E6C88, 0x801E6D54, 0x801E6D64, 0x801E6E24, 0x801E6E34, 0x801E6E44, 0x801E6E54, 0x801E6EA8, 0x801E6F00, 0x801E7010, 0x801E7020, 0x801E7074, 0x801E70C8, 0x801E7120, 0x801E733C, 0x801E734C, 0x801E73A0, 0x801E73F4, 0x801E7444, 0x801E749C, 0x801E74DC, 0x801E7530, 0x801E7540, 0x801E7550, 0x801E75B8, 0x801E76C4, 0x801E76D4, 0x801E7738, 0x801E7790, 0x801E77A0, 0x801E7884, 0x801E78E8, 0x801E78F8, 0x801E79B4, 0x801E79C4, 0x801E79D4, 0x801E7A28, 0x801E7A80, 0x801E7C10, 0x801E7C20, 0x801E7C74, 0x801E7CC8, 0x801E7D20, 0x801E7E30, 0x801E7E40, 0x801E7E94, 0x801E7EE8, 0x801E7F40, 0x801E8050, 0x801E8060, 0x801E80B4, 0x801E8108, 0x801E8160, 0x801E8270, 0x801E8280, 0x801E82D4, 0x801E8328, 0x801E8380, 0x801E8490, 0x801E84C0, 0x801E8514, 0x801E8524, 0x801E8534, 0x801E8598, 0x801E85F8, 0x801E8638};
constexpr uint32_t kFade[] = {0x801E8648, 0x801E86D0, 0x801E8700, 0x801E8710, 0x801E8720, 0x801E8730, 0x801E8740, 0x801E8750, 0x801E8760, 0x801E8770, 0x801E8780, 0x801E8810, 0x801E8838};
// The other scripts' thresholds are positions in this table. The first wait step, 4, is
// 0x801E8924, so a missing or extra entry before a wait would move every threshold after it.
constexpr uint32_t kSync[] = {0x801E8848, 0x801E8858, 0x801E888C, 0x801E88BC, 0x801E8924, 0x801E8954, 0x801E897C, 0x801E89CC, 0x801E89FC, 0x801E8A24, 0x801E8A74, 0x801E8AA4, 0x801E8ACC, 0x801E8B34, 0x801E8B64, 0x801E8B98, 0x801E8BC8, 0x801E8BF0, 0x801E8C58, 0x801E8C88, 0x801E8CB0, 0x801E8D18, 0x801E8D48, 0x801E8D7C, 0x801E8DAC, 0x801E8DD4, 0x801E8E3C, 0x801E8E6C, 0x801E8E94, 0x801E8EE4, 0x801E8F14, 0x801E8F3C, 0x801E8F8C, 0x801E8FBC, 0x801E8FE4, 0x801E904C, 0x801E907C, 0x801E90B0, 0x801E90E0, 0x801E9108, 0x801E9170, 0x801E91A0, 0x801E91C8, 0x801E91D8, 0x801E91E8, 0x801E91F8, 0x801E9208, 0x801E926C, 0x801E929C, 0x801E92D0, 0x801E9300, 0x801E9328, 0x801E938C, 0x801E93BC, 0x801E93E4, 0x801E944C, 0x801E947C, 0x801E94B0, 0x801E94E0, 0x801E9508, 0x801E9570, 0x801E95A0, 0x801E95C8, 0x801E9630, 0x801E9660, 0x801E9688, 0x801E96F0, 0x801E9720, 0x801E9748, 0x801E97AC, 0x801E97DC, 0x801E9810, 0x801E9840, 0x801E9868, 0x801E98CC, 0x801E98FC, 0x801E9924, 0x801E998C, 0x801E99BC, 0x801E99F0, 0x801E9A20, 0x801E9A48, 0x801E9AB0, 0x801E9AE0, 0x801E9B08, 0x801E9B70, 0x801E9BA0, 0x801E9BD4, 0x801E9C04, 0x801E9C2C, 0x801E9C94, 0x801E9CC4, 0x801E9CEC, 0x801E9CFC, 0x801E9D0C, 0x801E9D3C, 0x801E9D88, 0x801E9DB8, 0x801E9DC8, 0x801E9DD8};
// clang-format on

TEST(Scene113Listing, EachStageScriptsRoutinesAreTheListingsInStepOrder) {
    // Whole vectors are compared, so a missing, doubled or swapped step fails as surely as a wrong
    // address. The expected side must stay typed by hand: taking it from the script tables would
    // make the test compare them with themselves.
    EXPECT_EQ(vrams<&camera_script>(), of(kCamera));
    EXPECT_EQ(vrams<&lights_script>(), of(kLights));
    EXPECT_EQ(vrams<&setup_script>(), of(kSetup));
    EXPECT_EQ(vrams<&idle_script_a>(), of(kIdleA));
    EXPECT_EQ(vrams<&idle_script_b>(), of(kIdleB));
    EXPECT_EQ(vrams<&pulse_script>(), of(kPulseSteps));
    EXPECT_EQ(vrams<&idle_script_c>(), of(kIdleC));
    EXPECT_EQ(vrams<&idle_script_d>(), of(kIdleD));
    EXPECT_EQ(vrams<&idle_script_e>(), of(kIdleE));
    EXPECT_EQ(vrams<&idle_script_f>(), of(kIdleF));
    EXPECT_EQ(vrams<&column_script>(), of(kColumnSteps));
    EXPECT_EQ(vrams<&effect_script_a>(), of(kEffectA));
    EXPECT_EQ(vrams<&effect_script_b>(), of(kEffectB));
    EXPECT_EQ(vrams<&kind41_script>(), of(kKind41));
    EXPECT_EQ(vrams<&kind283_script>(), of(kKind283));
    EXPECT_EQ(vrams<&fade_script>(), of(kFade));
    EXPECT_EQ(vrams<&sync_script>(), of(kSync));
}

using script_seen::expect_forward_to_rest;

TEST(Scene113Listing, EachStepMovesOnOrStaysAndTheLastRests) {
    // The argument is the rest step, which is the table's last index: kLights has ten entries, so
    // 9.
    expect_forward_to_rest<&lights_script>(9);
    // The camera's steps 77 to 80 each hold.
    for (const auto& r : script_seen::info_of<&camera_script>) {
        // Below step 77 only the steps whose count is 1 are checked, and the others pass without a
        // test. From 77 on each step is checked whatever its count, which is why this script has a
        // loop of its own.
        if (r.count == 1 || r.index >= 77) {
            // Step 76 has to lead to 77, while 77 has to lead to 77 and 80 to 80. The first
            // holding step, 77, is also the camera's rest in kRests.
            EXPECT_EQ(r.next, r.index >= 77 ? r.index : r.index + 1) << r.index;
        }
    }
    expect_forward_to_rest<&setup_script>(9);
    expect_forward_to_rest<&idle_script_a>(8);
    expect_forward_to_rest<&idle_script_b>(8);
    expect_forward_to_rest<&idle_script_c>(8);
    expect_forward_to_rest<&idle_script_d>(8);
    expect_forward_to_rest<&idle_script_e>(8);
    expect_forward_to_rest<&idle_script_f>(8);
    expect_forward_to_rest<&pulse_script>(9);
    // This rest and the five after it (fade, kinds 41 and 283, both effect scripts) are also the
    // steps kRests waits for in the scene's run. A change in one of these tables' lengths has to
    // be carried into both places.
    expect_forward_to_rest<&column_script>(10);
    expect_forward_to_rest<&fade_script>(12);
    expect_forward_to_rest<&kind41_script>(46);
    expect_forward_to_rest<&kind283_script>(66);
    expect_forward_to_rest<&effect_script_a>(12);
    expect_forward_to_rest<&effect_script_b>(8);
    // The sync script's steps 97, 98 and 99 each hold.
    for (const auto& r : script_seen::info_of<&sync_script>) {
        // Step 96 wants 97, but 97, 98 and 99 want themselves. The run's rest for this script is
        // the first of the three, 97.
        const int32_t want = r.index >= 97 ? r.index : r.index + 1;
        if (r.count == 1 || r.index >= 97) {
            EXPECT_EQ(r.next, want) << r.index;
        }
    }
}

using script_seen::Seen;
using script_seen::seen;

TEST(Scene113Listing, TheSyncScriptsListsAndMessagesComeInOrderAndEveryWaitFollowsItsList) {
    // Collects what the sync script's steps do in step order, so the comparisons below check order
    // as well as content.
    const Seen m = seen<&sync_script>();
    // Each pair is a list's address and its number of entries, which equals the number of nonzero
    // waiters in the matching kPoints row: step 47 has waiters 48, 30 and 36, hence 3. The
    // addresses agree, since an entry takes 12 bytes: 0x801EA9E0 plus 3 * 12 is 0x801EAA04, the
    // next list.
    const std::vector<std::pair<uint32_t, uint32_t>> lists = {
        {0x801EA908, 2}, {0x801EA920, 1}, {0x801EA92C, 1}, {0x801EA938, 2}, {0x801EA950, 2}, {0x801EA968, 2}, {0x801EA980, 2},
        {0x801EA998, 1}, {0x801EA9A4, 1}, {0x801EA9B0, 2}, {0x801EA9C8, 2}, {0x801EA9E0, 3}, {0x801EAA04, 3}, {0x801EAA28, 2},
        {0x801EAA40, 2}, {0x801EAA58, 2}, {0x801EAA70, 2}, {0x801EAA88, 3}, {0x801EAAAC, 3}, {0x801EAAD0, 2}, {0x801EAAE8, 2},
        {0x801EAB00, 2}, {0x801EAB18, 2}};
    EXPECT_EQ(m.lists, lists);
    EXPECT_EQ(m.messages, (std::vector<uint32_t>{0x801E9DF0, 0x801E9E6C, 0x801E9EF4, 0x801EA038, 0x801EA098, 0x801EA0F4, 0x801EA170,
                                                 0x801EA1EC, 0x801EA230}));
    // One wait step per list, in the same order as the 23 lists above. These are also the first
    // column of kPoints, so the run data and this line have to change together.
    EXPECT_EQ(m.wait_tests, (std::vector<int32_t>{4, 7, 10, 13, 18, 21, 26, 29, 32, 35, 40, 47, 52, 55, 60, 63, 66, 69, 74, 77, 82, 85, 90}));
    // The sync script waits on its lists alone and compares no other script's step with a
    // threshold.
    EXPECT_TRUE(m.thresholds.empty());
}

TEST(Scene113Listing, EveryCameraAndCastThresholdOnActor7IsAWaitStepOfTheSyncScript) {
    const Seen sync = seen<&sync_script>(), kind41 = seen<&kind41_script>(), kind283 = seen<&kind283_script>(), camera = seen<&camera_script>();
    // The camera is on every list, so its thresholds must equal the full set of wait steps, not
    // just fall within it.
    EXPECT_EQ(camera.thresholds, sync.wait_tests) << "the camera meets every wait step";
    // These are the kPoints rows with a nonzero kind 41 column. With 23 for the camera, 7 here and
    // 16 for kind 283, the thresholds come to 46, the sum of the list lengths in the test above.
    EXPECT_EQ(kind41.thresholds, (std::vector<int32_t>{4, 47, 52, 63, 66, 69, 74}));
    EXPECT_EQ(kind283.thresholds, (std::vector<int32_t>{13, 18, 21, 26, 35, 40, 47, 52, 55, 60, 69, 74, 77, 82, 85, 90}));
    for (const Seen* s : {&kind41, &kind283, &camera}) {
        // A threshold without its own list test, or a test without a threshold, makes the two
        // counts differ.
        EXPECT_EQ(s->wait_tests.size(), s->thresholds.size()) << "each its threshold, then the list's test";
        // A threshold that is no wait step of the sync script would pair the waiting script with a
        // step that has no list.
        for (int32_t t : s->thresholds)
            EXPECT_NE(std::find(sync.wait_tests.begin(), sync.wait_tests.end(), t), sync.wait_tests.end()) << t;
    }
}

TEST(Scene113Listing, File39Holds425ScriptRowsAndTheFourRoutinesEachOnce) {
    std::vector<uint32_t> listed;
    for (auto l : {std::span<const uint32_t>(kLights), std::span<const uint32_t>(kSetup), std::span<const uint32_t>(kIdleA),
                   std::span<const uint32_t>(kIdleB), std::span<const uint32_t>(kPulseSteps), std::span<const uint32_t>(kIdleC),
                   std::span<const uint32_t>(kIdleD), std::span<const uint32_t>(kIdleE), std::span<const uint32_t>(kIdleF),
                   std::span<const uint32_t>(kColumnSteps), std::span<const uint32_t>(kFade), std::span<const uint32_t>(kSync), std::span<const uint32_t>(kEffectA),
                   std::span<const uint32_t>(kEffectB), std::span<const uint32_t>(kKind41), std::span<const uint32_t>(kKind283), std::span<const uint32_t>(kCamera)})
        listed.insert(listed.end(), l.begin(), l.end());
    // These four lie in the gaps between steps: one after the lights' step 0, two after the
    // pulse's step 4 and one after the column's step 1. No step table names them, so they are
    // added here.
    for (uint32_t r : {0x801E3B78u, 0x801E4A04u, 0x801E4A18u, 0x801E5204u}) listed.push_back(r);
    // The tables were joined with the camera last, so the first and last addresses mean something
    // only after sorting.
    std::sort(listed.begin(), listed.end());
    // The 425 steps are camera 81, lights 10, setup 10, six idle scripts of 9, pulse 10, column
    // 11, fade 13, sync 100, effects 13 and 9, and kinds 41 and 283 with 47 and 67. The four
    // routines make 429.
    ASSERT_EQ(listed.size(), 429u);
    // A repeated address would leave the count above unchanged but shrink the set, so this is what
    // proves that no routine is listed twice.
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), 429u);
    // The lowest address is the camera's step 0 and the highest the sync script's step 99, so the
    // tables span the rows from end to end.
    EXPECT_EQ(listed.front(), 0x801E1BE0u);
    EXPECT_EQ(listed.back(), 0x801E9DD8u);
    gametest::expect_rows_exactly(kFile, listed);
    // The name carries the address too, so these four lines catch a constant whose value has
    // drifted from its name.
    EXPECT_EQ(vram::func_801E3B78_128AB58, 0x801E3B78u);
    EXPECT_EQ(vram::func_801E4A04_128B9E4, 0x801E4A04u);
    EXPECT_EQ(vram::func_801E4A18_128B9F8, 0x801E4A18u);
    EXPECT_EQ(vram::func_801E5204_128C1E4, 0x801E5204u);
}

TEST(Scene113Listing, TheRoutinesTakeTheirParameters) {
    EXPECT_EQ(kSweep.word, 0x801EA4BCu);
    EXPECT_FALSE(kSweep.on_y);
    EXPECT_EQ(kPulse.counter, 0x801EA570u);
    EXPECT_EQ(kPulse.phase, 0x801EA574u);
    EXPECT_EQ(kPulse.part, 3u);
    // Base and rate fit the golden levels, which run from 127 to 255 over counters 0 to 30: at
    // counter 4, 127 + 128 * 4 / 30 is 144.07, cut to 144. The second phase counts down from 255
    // in the same way.
    EXPECT_EQ(kPulse.base, 127.0f);
    EXPECT_EQ(kPulse.rate, 128.0f);
    // Both ends are included: props 8 to 19 are twelve, as many as the y values after the start in
    // each golden layout row.
    EXPECT_EQ(kColumn.first, 8u);
    EXPECT_EQ(kColumn.last, 19u);
    // This is the word where the run data plants kColumnRestart. By the golden rises, a prop at
    // 1170 or above goes to the wrap value and then gains 1.0, so with -1100 planted it comes out
    // at -1099.
    EXPECT_EQ(kColumn.wrap, 0x801EB360u);
    EXPECT_TRUE(kColumn.rising);
}

}  // namespace scene_113_listing_test
