// Code file 43's rows against the scripts' tables: each script's routines in
// step order, typed from the module's tables; every script complete (no step
// left marked) inside its span; next and stay for every routine; the file's
// 342 routines each registered once with the empty routine and the sweep;
// the message script's lists, messages and waits, and the other scripts'
// rendezvous on them.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "game/scene_117/camera.h"
#include "game/scene_117/cast.h"
#include "game/scene_117/closing.h"
#include "game/scene_117/stage.h"
#include "game/vram/scene_117.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_117_listing_test {

using namespace game::scene_117;  // NOLINT

using script_seen::of;
using script_seen::vrams;

using script_seen::Mark;
using script_seen::marks;

// clang-format off
constexpr uint32_t kCamera[] = {0x801E1C00, 0x801E1C54, 0x801E1D28, 0x801E1D74, 0x801E1E48, 0x801E1E94, 0x801E1F50, 0x801E1F9C, 0x801E2070, 0x801E20BC, 0x801E218C, 0x801E21D8, 0x801E22AC, 0x801E22F8, 0x801E23C8, 0x801E23D8, 0x801E23E8, 0x801E243C, 0x801E2464, 0x801E2520, 0x801E2574, 0x801E25C8, 0x801E2630, 0x801E2684, 0x801E26D8, 0x801E2740, 0x801E2794, 0x801E27E8, 0x801E2850, 0x801E28A4, 0x801E28F8, 0x801E2960, 0x801E29B4, 0x801E2A08, 0x801E2A70, 0x801E2AC4, 0x801E2B18, 0x801E2B80, 0x801E2BD4, 0x801E2C28, 0x801E2C90, 0x801E2CE4, 0x801E2D38, 0x801E2DA0, 0x801E2DF4, 0x801E2E48, 0x801E2EB0, 0x801E2F04, 0x801E2FEC, 0x801E30A8, 0x801E30FC, 0x801E3150, 0x801E31B0, 0x801E3204, 0x801E3214, 0x801E325C, 0x801E3314, 0x801E3360, 0x801E3418, 0x801E3464, 0x801E3538};
// In each of these tables the position is the step number. The address 0x801E3584, between the
// first two entries here, is left out because the sweep is not a step; it is added by hand in the
// registration test.
constexpr uint32_t kLights[] = {0x801E3548, 0x801E35F0, 0x801E3684, 0x801E36D0, 0x801E375C, 0x801E37A8, 0x801E3834, 0x801E3844, 0x801E3854, 0x801E3864, 0x801E3874, 0x801E3884, 0x801E3894};
constexpr uint32_t kProps[] = {0x801E38A4, 0x801E38F8, 0x801E3C48, 0x801E3C58, 0x801E3C68, 0x801E3C78};
// Steps 4, 6 and 8 of this table, 0x801E3E88, 0x801E4018 and 0x801E4140, are the ones without a
// fixed next step in the test further down.
constexpr uint32_t kPropRow[] = {0x801E3C88, 0x801E3CCC, 0x801E3D80, 0x801E3DD8, 0x801E3E88, 0x801E3FCC, 0x801E4018, 0x801E4130, 0x801E4140, 0x801E41A0, 0x801E41B0};
// The two-phase step of the cast tests, 0x801E4568, stands at position 8 here, which is why it
// returns 8 while it waits.
constexpr uint32_t kKind41[] = {0x801E41C0, 0x801E4254, 0x801E42BC, 0x801E4384, 0x801E4394, 0x801E43F8, 0x801E4428, 0x801E44FC, 0x801E4568, 0x801E4624, 0x801E4634, 0x801E4644, 0x801E468C, 0x801E46E4, 0x801E46F4, 0x801E4748, 0x801E479C, 0x801E47E8, 0x801E48EC, 0x801E48FC, 0x801E4950, 0x801E49A4, 0x801E49B4, 0x801E49C4, 0x801E49D4, 0x801E4A28, 0x801E4A7C, 0x801E4AC4, 0x801E4B24, 0x801E4BE0, 0x801E4C34, 0x801E4C88, 0x801E4C98, 0x801E4CA8, 0x801E4CB8, 0x801E4D0C, 0x801E4D60, 0x801E4DA8, 0x801E4E00, 0x801E4E58, 0x801E4EB0, 0x801E4EC0, 0x801E4F14, 0x801E4F68, 0x801E4FB0, 0x801E5008, 0x801E5060, 0x801E50B8, 0x801E50C8, 0x801E511C, 0x801E512C, 0x801E513C, 0x801E519C, 0x801E51F4, 0x801E5224};
// The four-phase step 0x801E5AF4 is position 21, and the ten transition steps from 14 to 59 are
// every fifth entry from position 14.
constexpr uint32_t kKind45[] = {0x801E5234, 0x801E5278, 0x801E5350, 0x801E5360, 0x801E53C4, 0x801E53D4, 0x801E54C0, 0x801E55E4, 0x801E55F4, 0x801E5604, 0x801E5654, 0x801E56B4, 0x801E577C, 0x801E57D0, 0x801E5824, 0x801E5874, 0x801E58D4, 0x801E599C, 0x801E59F0, 0x801E5A44, 0x801E5A94, 0x801E5AF4, 0x801E5C4C, 0x801E5CA0, 0x801E5CF4, 0x801E5D44, 0x801E5DA4, 0x801E5E6C, 0x801E5EC0, 0x801E5F14, 0x801E5F64, 0x801E5FC4, 0x801E608C, 0x801E60E0, 0x801E6134, 0x801E6184, 0x801E61E4, 0x801E62AC, 0x801E6300, 0x801E6354, 0x801E63A4, 0x801E6404, 0x801E655C, 0x801E65B0, 0x801E6604, 0x801E664C, 0x801E66AC, 0x801E6768, 0x801E67BC, 0x801E6810, 0x801E6860, 0x801E68C0, 0x801E6A18, 0x801E6A6C, 0x801E6AC0, 0x801E6B10, 0x801E6B70, 0x801E6C38, 0x801E6C8C, 0x801E6CE0, 0x801E6D30, 0x801E6D90, 0x801E6E1C, 0x801E6E70, 0x801E6EC4, 0x801E6F14, 0x801E6F74, 0x801E7030, 0x801E7084, 0x801E70D8, 0x801E7128, 0x801E7188, 0x801E7274, 0x801E72C8, 0x801E72D8, 0x801E72E8, 0x801E7348, 0x801E73A0, 0x801E73D0};
constexpr uint32_t kFade[] = {0x801E73E0, 0x801E7468, 0x801E7498, 0x801E7520, 0x801E7548, 0x801E75BC, 0x801E75EC, 0x801E75FC, 0x801E760C, 0x801E761C, 0x801E762C, 0x801E76BC, 0x801E76E4};
// Mostly a repeating pattern of setting a list, waiting on it and clearing it, with messages in
// between: positions 11, 12 and 13 are 0x801E7954, 0x801E79BC and 0x801E79EC.
constexpr uint32_t kMessages[] = {0x801E76F4, 0x801E7704, 0x801E7738, 0x801E7768, 0x801E77D0, 0x801E7800, 0x801E7828, 0x801E7890, 0x801E78C0, 0x801E78FC, 0x801E792C, 0x801E7954, 0x801E79BC, 0x801E79EC, 0x801E7A14, 0x801E7A78, 0x801E7AA8, 0x801E7ADC, 0x801E7B0C, 0x801E7B34, 0x801E7B98, 0x801E7BC8, 0x801E7BF0, 0x801E7C54, 0x801E7C84, 0x801E7CB8, 0x801E7CE8, 0x801E7D10, 0x801E7D74, 0x801E7DA4, 0x801E7DCC, 0x801E7E34, 0x801E7E64, 0x801E7E98, 0x801E7EC8, 0x801E7EF0, 0x801E7F58, 0x801E7F88, 0x801E7FB0, 0x801E8014, 0x801E8044, 0x801E8078, 0x801E80A8, 0x801E80D0, 0x801E8134, 0x801E8164, 0x801E818C, 0x801E81F0, 0x801E8220, 0x801E8254, 0x801E8284, 0x801E82AC, 0x801E8310, 0x801E8340, 0x801E8368, 0x801E83CC, 0x801E83FC, 0x801E8424, 0x801E8488, 0x801E84B8, 0x801E84E0, 0x801E8548, 0x801E8578, 0x801E85AC, 0x801E85DC, 0x801E8604, 0x801E866C, 0x801E869C, 0x801E86C4, 0x801E872C, 0x801E875C, 0x801E8790, 0x801E87C0, 0x801E87E8, 0x801E8850, 0x801E8880, 0x801E88A8, 0x801E8910, 0x801E8940, 0x801E8974, 0x801E89A4, 0x801E89CC, 0x801E8A34, 0x801E8A64, 0x801E8A8C, 0x801E8AF4, 0x801E8B24, 0x801E8B58, 0x801E8B88, 0x801E8BB0, 0x801E8C18, 0x801E8C48, 0x801E8C70, 0x801E8CD4, 0x801E8D04, 0x801E8D38, 0x801E8D68, 0x801E8D90, 0x801E8DF4, 0x801E8E24, 0x801E8E4C, 0x801E8E5C};
// clang-format on

TEST(Scene117Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    // The comparison includes the order, so two steps that changed places would fail even with the
    // same set of routines.
    EXPECT_EQ(vrams<&camera_script>(), of(kCamera));
    EXPECT_EQ(vrams<&lights_script>(), of(kLights));
    EXPECT_EQ(vrams<&prop_script>(), of(kProps));
    EXPECT_EQ(vrams<&prop_row_script>(), of(kPropRow));
    EXPECT_EQ(vrams<&kind41_script>(), of(kKind41));
    EXPECT_EQ(vrams<&kind45_script>(), of(kKind45));
    EXPECT_EQ(vrams<&fade_script>(), of(kFade));
    EXPECT_EQ(vrams<&message_script>(), of(kMessages));
}

// No step is left marked: every script's steps 0 to its last are routines,
// its first at the start of its span and its last inside it.
TEST(Scene117Listing, EveryScriptIsCompleteFromStepZeroInsideItsSpan) {
    // The arguments are the span's start, its end and the number of steps. Each script's end is
    // the next one's start, so the eight spans cover 0x801E1C00 to 0x801E8E6C without a gap, and
    // moving one border means changing two lines.
    script_seen::expect_complete_in_span<&camera_script>(0x801E1C00, 0x801E3548, 61);
    script_seen::expect_complete_in_span<&lights_script>(0x801E3548, 0x801E38A4, 13);
    script_seen::expect_complete_in_span<&prop_script>(0x801E38A4, 0x801E3C88, 6);
    script_seen::expect_complete_in_span<&prop_row_script>(0x801E3C88, 0x801E41C0, 11);
    script_seen::expect_complete_in_span<&kind41_script>(0x801E41C0, 0x801E5234, 55);
    script_seen::expect_complete_in_span<&kind45_script>(0x801E5234, 0x801E73E0, 79);
    script_seen::expect_complete_in_span<&fade_script>(0x801E73E0, 0x801E76F4, 13);
    script_seen::expect_complete_in_span<&message_script>(0x801E76F4, 0x801E8E6C, 102);
}

// A script comes to rest at its last step, which returns its own number for good. All the others
// have to lead on.
TEST(Scene117Listing, EachRoutineMovesOnOrStaysAndTheRestsHold) {
    // (script's info, rests from): every built step returns its next number but the rests.
    const auto check = [](const auto& info, int32_t rests_from) { script_seen::expect_next_or_rest(info, rests_from); };
    // The second argument is the last step's number, one less than the count in the span test: 61
    // camera steps run from 0 to 60.
    check(script_seen::info_of<&camera_script>, 60);
    check(script_seen::info_of<&lights_script>, 12);
    check(script_seen::info_of<&prop_script>, 5);
    check(script_seen::info_of<&prop_row_script>, 10);
    check(script_seen::info_of<&kind41_script>, 54);
    check(script_seen::info_of<&kind45_script>, 78);
    check(script_seen::info_of<&fade_script>, 12);
    check(script_seen::info_of<&message_script>, 101);
    // The row's three steps by hand: routines of their own.
    for (const auto& r : script_seen::info_of<&prop_row_script>) {
        // These three carry -1 as their next step, since their routines decide the return value
        // themselves and no fixed number can be listed.
        if (r.index == 4 || r.index == 6 || r.index == 8) {
            EXPECT_EQ(r.next, -1) << r.index;
        }
    }
}

TEST(Scene117Listing, File43RegistersIts342RoutinesEachOnceWithTheEmptyRoutineAndTheSweep) {
    std::vector<uint32_t> listed;
    // The arrays differ in length and so in type; wrapping each in a span gives the loop's list a
    // single element type.
    for (auto l : {std::span<const uint32_t>(kCamera), std::span<const uint32_t>(kLights), std::span<const uint32_t>(kProps), std::span<const uint32_t>(kPropRow),
                   std::span<const uint32_t>(kKind41), std::span<const uint32_t>(kKind45),
                   std::span<const uint32_t>(kFade), std::span<const uint32_t>(kMessages)})
        listed.insert(listed.end(), l.begin(), l.end());
    // The tables hold 61 + 13 + 6 + 11 + 55 + 79 + 13 + 102 = 340 routines, and these two make
    // 342.
    listed.push_back(0x801E1BE0);  // the empty routine
    listed.push_back(0x801E3584);  // the sweep
    // Sorting comes before the checks by position below: the empty routine must be first, the
    // camera's step 0 second and the highest address last.
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(listed.size(), 342u);
    // The size above counts a repeated address twice, the set counts it once. Both must give 342,
    // which rules out duplicates.
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), 342u);
    // The 28 bytes after the empty routine belong to no routine; the code ends before 0x801E8E6C.
    EXPECT_EQ(listed[1], 0x801E1C00u);
    // Only the start of the last routine is compared, so the bound is strict: a routine cannot
    // begin where the code ends.
    EXPECT_LT(listed.back(), 0x801E8E6Cu);
    // Until here the test has checked the typed list against itself; this compares it with what
    // the file registers.
    gametest::expect_rows_exactly(kFile, listed);
    // Ties the named constant to the sweep's address, typed as a number further up.
    EXPECT_EQ(vram::scene117_light_sweep, 0x801E3584u);
}

using script_seen::Seen;
using script_seen::seen;

// The messages script's built lists and messages in script order, and its
// wait steps (the K values of the other scripts' rendezvous) each after its list.
TEST(Scene117Listing, TheMessagesScriptsListsMessagesAndWaitsComeInOrder) {
    // Gathers what the script's steps use: lists, messages, the steps that wait on a list, and
    // rendezvous values. The order of each is part of the check.
    const Seen m = seen<&message_script>();
    // Each pair is a table's address and its number of triples. There are 25, one for each wait
    // step below: the third, 0x801E99B8, is the list that step 12 waits on, and the fourth,
    // 0x801E99D0, is step 15's.
    const std::vector<std::pair<uint32_t, uint32_t>> lists = {
        {0x801E9988, 2}, {0x801E99A0, 2}, {0x801E99B8, 2}, {0x801E99D0, 3}, {0x801E99F4, 3}, {0x801E9A18, 3}, {0x801E9A3C, 3},
        {0x801E9A60, 2}, {0x801E9A78, 2}, {0x801E9A90, 3}, {0x801E9AB4, 3}, {0x801E9AD8, 3}, {0x801E9AFC, 3}, {0x801E9B20, 3},
        {0x801E9B44, 3}, {0x801E9B68, 2}, {0x801E9B80, 2}, {0x801E9B98, 2}, {0x801E9BB0, 2}, {0x801E9BC8, 2}, {0x801E9BE0, 2},
        {0x801E9BF8, 2}, {0x801E9C10, 2}, {0x801E9C28, 3}, {0x801E9C4C, 3}};
    EXPECT_EQ(m.lists, lists);
    // Each list inside the module's lists, 12 bytes a triple.
    for (const auto& [table, n] : lists) {
        // The lists lie packed one after another. 0x801E99D0 with three triples takes 36 bytes and
        // ends at 0x801E99F4, where the next begins; the last, 0x801E9C4C, ends exactly on the
        // upper bound.
        EXPECT_GE(table, 0x801E9988u);
        EXPECT_LE(table + 12 * n, 0x801E9C70u);
        // An address that is not a whole number of triples from the start would read its slot and
        // step from the wrong words.
        EXPECT_EQ((table - 0x801E9988u) % 12, 0u);
    }
    // The second address is the message that step 8 starts in the closing test.
    EXPECT_EQ(m.messages, (std::vector<uint32_t>{0x801E8E70, 0x801E8EC0, 0x801E8F38, 0x801E8F68, 0x801E8FF4, 0x801E90A0, 0x801E9150,
                                                 0x801E9248, 0x801E9374, 0x801E93D8, 0x801E9438, 0x801E94D4}));
    // These are step numbers of the messages script. The list for a wait is set one step earlier,
    // as steps 11 and 14 do for 12 and 15.
    EXPECT_EQ(m.wait_tests, (std::vector<int32_t>{4, 7, 12, 15, 20, 23, 28, 31, 36, 39, 44, 47, 52, 55, 58, 61, 66, 69, 74, 77, 82, 85,
                                                  90, 93, 98}));
    // This script waits on its lists and has no rendezvous of its own; the other scripts meet it
    // at its waits.
    EXPECT_TRUE(m.thresholds.empty());
    // The camera's rendezvous: each K one of the messages script's wait steps.
    const Seen camera = seen<&camera_script>();
    // Every wait step but 4, in rising order. The 85 is the K that the camera's step 47 is held
    // to.
    EXPECT_EQ(camera.thresholds, (std::vector<int32_t>{7, 12, 15, 20, 23, 28, 31, 36, 39, 44, 47, 52, 55, 58, 61, 66, 69, 74, 77, 82, 85,
                                                       90, 93, 98}));
    // The same numbers as the wait steps above, kept as a set for lookup; a changed wait step has
    // to be changed in both places.
    const std::set<int32_t> waits = {4, 7, 12, 15, 20, 23, 28, 31, 36, 39, 44, 47, 52, 55, 58, 61, 66, 69, 74, 77, 82, 85, 90, 93, 98};
    // A K outside the set would hold the camera to a step at which the messages script does not
    // wait.
    for (int32_t k : camera.thresholds) EXPECT_TRUE(waits.contains(k)) << k;
    const Seen kind41 = seen<&kind41_script>();
    // This script meets 13 of the 25 waits and lets the others go by, so a change to a wait step
    // may leave it untouched.
    EXPECT_EQ(kind41.thresholds, (std::vector<int32_t>{4, 15, 20, 23, 28, 39, 44, 47, 52, 55, 58, 93, 98}));
    for (int32_t k : kind41.thresholds) EXPECT_TRUE(waits.contains(k)) << k;
    const Seen kind45 = seen<&kind45_script>();
    // Kind 45 is the one script here that meets all 25 waits, the first at 4 included, so a change
    // to any of them reaches it.
    EXPECT_EQ(kind45.thresholds, (std::vector<int32_t>{4, 7, 12, 15, 20, 23, 28, 31, 36, 39, 44, 47, 52, 55, 58, 61, 66, 69, 74, 77, 82,
                                                       85, 90, 93, 98}));
    for (int32_t k : kind45.thresholds) EXPECT_TRUE(waits.contains(k)) << k;
}

}  // namespace scene_117_listing_test
