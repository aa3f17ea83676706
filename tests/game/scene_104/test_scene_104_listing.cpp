// Code file 30's rows written so far against the listing's names: the first
// cut's camera, lights and kind-1161 model, the second cut's camera, lights,
// kind-1161 and two-part models and the wait on them, cast members 1 and 2,
// and both cuts' fade scripts and dialogues in step order by their names (typed apart
// from the tables), each name's ROM part the file's offset plus its distance
// from the file's start; every routine registered once with a routine of its
// own; the first dialogue's nine lists take the triples from 0x801EBAEC and
// the second's eight those from 0x801EBE18, whole and in order, with their
// seven and four messages; every threshold the camera tests on actor 7 is a
// wait step of the first dialogue; the first dialogue's step 22 and the second fade
// script wait on the camera, neither on a dialogue step.
#include <algorithm>
#include <cstdio>
#include <span>
#include <vector>

#include <gtest/gtest.h>
#include "game/code_files.h"
#include "game/scene_104/cut1_camera.h"
#include "game/scene_104/cut1_cast.h"
#include "game/scene_104/cut1_closing.h"
#include "game/scene_104/cut1_model.h"
#include "game/scene_104/cut1_stage.h"
#include "game/scene_104/cut2_cast.h"
#include "game/scene_104/cut2_closing.h"
#include "game/scene_104/cut2_stage.h"
#include "game/scene_104/scene_104.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_104/scene_104_listing_names.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_104_listing_test {

using namespace game::scene_104;  // NOLINT

using script_seen::Seen;
using script_seen::seen;
using script_seen::vrams;

// Holds the scene's step tables, as the headers declare them, against values typed here by hand.
// The tests read each script in three ways: its routine addresses in step order, its rows with
// their next and stay steps, and the tables, messages and step tests its routines name. One script
// is then compared with another, so a dialogue's wait steps must agree with the thresholds in the
// camera and cast scripts. The tests share only constant tables and can run in any order. A change
// to a script usually needs the same change in several of the typed lists.
constexpr uint32_t kFileStart = 0x801E1BE0, kRomStart = 0x12434E0;

// Both starts go along with the names because each name carries a vram and a ROM part, and the two
// must lie equally far from their starts: a routine at 0x801E1BF0 is 0x10 into the file, so its
// ROM part is 0x12434F0.
std::vector<uint32_t> vrams_of(std::span<const char* const> names) {
    return gametest::name_vrams(names, kFileStart, kRomStart);
}

// Whole vectors are compared, so a missing, extra or swapped step fails as surely as a wrong
// address. The checks are EXPECTs, so one script's mismatch does not hide the others'.
TEST(Scene104Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&cut1_camera_script>(), vrams_of(kCut1Camera));
    EXPECT_EQ(vrams<&cut1_lights_script>(), vrams_of(kCut1Lights));
    EXPECT_EQ(vrams<&cut1_model_script>(), vrams_of(kCut1Model));
    EXPECT_EQ(vrams<&cut1_part0_script>(), vrams_of(kCut1Part0));
    EXPECT_EQ(vrams<&cut1_part1_script>(), vrams_of(kCut1Part1));
    EXPECT_EQ(vrams<&cut1_rise2_script>(), vrams_of(kCut1Rise2));
    EXPECT_EQ(vrams<&cut1_rise3_script>(), vrams_of(kCut1Rise3));
    EXPECT_EQ(vrams<&cut1_model_wait_a_script>(), vrams_of(kCut1ModelWaitA));
    EXPECT_EQ(vrams<&cut1_model_wait_b_script>(), vrams_of(kCut1ModelWaitB));
    EXPECT_EQ(vrams<&cut1_member0_script>(), vrams_of(kCut1Member0));
    EXPECT_EQ(vrams<&cut1_member1_script>(), vrams_of(kCut1Member1));
    EXPECT_EQ(vrams<&cut1_member2_script>(), vrams_of(kCut1Member2));
    EXPECT_EQ(vrams<&cut1_fades_script>(), vrams_of(kCut1Fades));
    EXPECT_EQ(vrams<&cut1_dialogue_script>(), vrams_of(kCut1Dialogue));
    EXPECT_EQ(vrams<&cut2_camera_script>(), vrams_of(kCut2Camera));
    EXPECT_EQ(vrams<&cut2_lights_script>(), vrams_of(kCut2Lights));
    EXPECT_EQ(vrams<&cut2_model_script>(), vrams_of(kCut2Model));
    EXPECT_EQ(vrams<&cut2_pair_script>(), vrams_of(kCut2Pair));
    EXPECT_EQ(vrams<&cut2_pair_wait_script>(), vrams_of(kCut2PairWait));
    EXPECT_EQ(vrams<&cut2_member0_script>(), vrams_of(kCut2Member0));
    EXPECT_EQ(vrams<&cut2_member1_script>(), vrams_of(kCut2Member1));
    EXPECT_EQ(vrams<&cut2_member2_script>(), vrams_of(kCut2Member2));
    EXPECT_EQ(vrams<&cut2_fades_script>(), vrams_of(kCut2Fades));
    EXPECT_EQ(vrams<&cut2_dialogue_script>(), vrams_of(kCut2Dialogue));
    // A row dropped from both a script and its typed list would still compare equal above; these
    // fixed sizes catch that. They cover 382 of the file's 435 names; the other 53, all in
    // second-cut scripts, are held by the total in the once-each test below.
    EXPECT_EQ(std::size(kCut1Camera), 42u);
    EXPECT_EQ(std::size(kCut1Lights), 21u);
    EXPECT_EQ(std::size(kCut1Model), 14u);
    EXPECT_EQ(std::size(kCut1Part0), 21u);
    EXPECT_EQ(std::size(kCut1Part1), 21u);
    // Only the sum of the two lists is fixed here; how the 30 split between them rests on the two
    // vector comparisons above.
    EXPECT_EQ(std::size(kCut1Rise2) + std::size(kCut1Rise3), 30u);
    EXPECT_EQ(std::size(kCut1ModelWaitA) + std::size(kCut1ModelWaitB), 26u);
    EXPECT_EQ(std::size(kCut1Member0), 31u);
    EXPECT_EQ(std::size(kCut1Member1), 21u);
    EXPECT_EQ(std::size(kCut1Member2), 31u);
    EXPECT_EQ(std::size(kCut1Fades), 22u);
    EXPECT_EQ(std::size(kCut1Dialogue), 51u);
    EXPECT_EQ(std::size(kCut2Member0), 6u);
    EXPECT_EQ(std::size(kCut2Fades), 9u);
    EXPECT_EQ(std::size(kCut2Dialogue), 36u);
}

// The spins' scripts: steps by hand where listed, the others forward to the rest, then holds up to 20.
void expect_spin_script(std::span<const game::steps::RowInfo> info, const std::vector<int32_t>& by_hand, int32_t rest) {
    // A row covers count consecutive steps from its index but has a single next, so before the
    // rest only a row of one step can satisfy next == i + 1; steps set by hand are the exception.
    for (const auto& r : info)
        for (uint32_t k = 0; k < r.count; ++k) {
            // The step number itself: a row with index 18 and count 3 gives 18, 19 and 20.
            const int32_t i = r.index + static_cast<int32_t>(k);
            if (std::find(by_hand.begin(), by_hand.end(), i) != by_hand.end())
                EXPECT_EQ(r.next, -1) << i;
            else if (i >= rest)
                EXPECT_EQ(r.count > 1 ? i : r.next, i) << "a rest or a hold: " << i;
            else
                EXPECT_EQ(r.next, i + 1) << i;
        }
    // The last row's last step must be 20, which fits the 21 names listed for each of parts 0 and
    // 1, steps 0 to 20. The span must not be empty, since back() is read without a test.
    EXPECT_EQ(info.back().index + static_cast<int32_t>(info.back().count) - 1, 20);
}

// Checks where each row leads, not what its routine does. Below a script's rest a step leads to
// the one after it, at the rest it leads to itself, and a step whose routine picks the next one
// has -1 in the table.
TEST(Scene104Listing, EveryStepMovesOnOrStaysAndTheLastRests) {
    script_seen::expect_forward_to_rest<&cut1_camera_script>(kCut1CameraRest);
    script_seen::expect_forward_to_rest<&cut1_model_script>(kCut1ModelRest);
    // The lights: the two ramps by hand, the rest forward to 17, then three holds.
    for (const auto& r : script_seen::info_of<&cut1_lights_script>) {
        // The table holds -1 for these two because their routines set the step themselves. They
        // must be picked out before the general case, which would expect 11 and 14.
        if (r.index == 10 || r.index == 13) {
            EXPECT_EQ(r.next, -1) << r.index;
        } else if (r.index >= 17) {
            // A rest names itself as next, so the script stays there even when the routine reports
            // that it is done.
            EXPECT_EQ(r.next, r.index) << "a rest: " << r.index;
        } else if (r.count == 1) {
            EXPECT_EQ(r.next, r.index + 1) << r.index;
            // Stay must be the step's own index, so a step that is not finished runs again on the
            // next frame and does not jump elsewhere.
            EXPECT_EQ(r.stay, r.index) << r.index;
        }
    }
    EXPECT_EQ(script_seen::info_of<&cut1_lights_script>.back().index, 18);
    // Index 18 with count 3 ends at step 20, which agrees with the 21 names of the lights list.
    EXPECT_EQ(script_seen::info_of<&cut1_lights_script>.back().count, 3u);
    script_seen::expect_forward_to_rest<&cut1_rise2_script>(kRiseRest);
    script_seen::expect_forward_to_rest<&cut1_rise3_script>(kRiseRest);
    script_seen::expect_forward_to_rest<&cut1_model_wait_a_script>(kModelWaitRest);
    script_seen::expect_forward_to_rest<&cut1_model_wait_b_script>(kModelWaitRest);
    script_seen::expect_forward_to_rest<&cut1_member2_script>(kCut1Member2Rest);
    // The spins' steps by hand; the holds past the rests.
    constexpr auto part0 = script_seen::info_of<&cut1_part0_script>;
    constexpr auto part1 = script_seen::info_of<&cut1_part1_script>;
    // Part 1's hand-set steps are part 0's moved down by one, 9, 10 and 12 against 10, 11 and 13.
    // Adding or removing a step ahead of them in either script shifts its list here.
    expect_spin_script(part0, {10, 11, 13}, kPart0Rest);
    expect_spin_script(part1, {9, 10, 12}, kPart1Rest);
    // The last argument is the script's final step, one less than its number of names: 30 for the
    // 31 of member 0, and 20 for the 21 of member 1 on the next line.
    script_seen::expect_forward_to_rest<&cut1_member0_script>(kCut1Member0Rest, -1, 30);
    script_seen::expect_forward_to_rest<&cut1_member1_script>(kCut1Member1Rest, -1, 20);
    script_seen::expect_forward_to_rest<&cut1_fades_script>(kCut1FadesRest);
    script_seen::expect_forward_to_rest<&cut1_dialogue_script>(kCut1DialogueRest);
    script_seen::expect_forward_to_rest<&cut2_camera_script>(kCut2CameraRest);
    script_seen::expect_forward_to_rest<&cut2_lights_script>(kCut2LightsRest);
    script_seen::expect_forward_to_rest<&cut2_model_script>(kCut2ModelRest);
    script_seen::expect_forward_to_rest<&cut2_pair_script>(kCut2PairRest);
    script_seen::expect_forward_to_rest<&cut2_pair_wait_script>(kCut2PairWaitRest);
    script_seen::expect_forward_to_rest<&cut2_member0_script>(kCut2Member0Rest);
    script_seen::expect_forward_to_rest<&cut2_member1_script>(kCut2Member1Rest);
    script_seen::expect_forward_to_rest<&cut2_member2_script>(kCut2Member2Rest);
    script_seen::expect_forward_to_rest<&cut2_fades_script>(kCut2FadesRest);
    script_seen::expect_forward_to_rest<&cut2_dialogue_script>(kCut2DialogueRest);
}

TEST(Scene104Listing, File30HoldsAllItsRoutinesEachOnce) {
    std::vector<uint32_t> listed;
    for (auto names : {std::span<const char* const>(kCut1Camera), std::span<const char* const>(kCut1Lights),
                       std::span<const char* const>(kCut1Model), std::span<const char* const>(kCut1Part0),
                       std::span<const char* const>(kCut1Part1), std::span<const char* const>(kCut1Rise2),
                       std::span<const char* const>(kCut1Rise3), std::span<const char* const>(kCut1ModelWaitA),
                       std::span<const char* const>(kCut1ModelWaitB), std::span<const char* const>(kCut1Member0),
                       std::span<const char* const>(kCut1Member1), std::span<const char* const>(kCut1Member2),
                       std::span<const char* const>(kCut1Fades), std::span<const char* const>(kCut1Dialogue),
                       std::span<const char* const>(kCut2Camera), std::span<const char* const>(kCut2Lights),
                       std::span<const char* const>(kCut2Model), std::span<const char* const>(kCut2Pair),
                       std::span<const char* const>(kCut2PairWait), std::span<const char* const>(kCut2Member0),
                       std::span<const char* const>(kCut2Member1), std::span<const char* const>(kCut2Member2),
                       std::span<const char* const>(kCut2Fades), std::span<const char* const>(kCut2Dialogue)})
        for (uint32_t v : vrams_of(names)) listed.push_back(v);
    // An ASSERT, so that a wrong total ends the test here, before the duplicate and row checks run
    // on a list already known to be incomplete. A new script has to be added to the spans above as
    // well as to this number.
    ASSERT_EQ(listed.size(), 435u) << "the whole file: both cuts";
    // Sorting is done on a copy, which leaves the listed order as it was for the row check at the
    // end.
    std::vector<uint32_t> sorted = listed;
    std::sort(sorted.begin(), sorted.end());
    // adjacent_find sees only equal neighbours, which is why the addresses are sorted first;
    // getting end() back means that no two are the same.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "no name twice";
    gametest::expect_rows_exactly(kFile, listed);
}

TEST(Scene104Listing, TheFirstDialoguesListsReadTheTriplesWholeInOrder) {
    const Seen m = seen<&cut1_dialogue_script>();
    // The address where the next list has to start. It moves on by each list's length, so a gap,
    // an overlap or a swapped pair of lists fails at the first list that is out of place.
    uint32_t at = kCut1Triples;
    std::vector<uint32_t> counts;
    for (const auto& [table, count] : m.lists) {
        EXPECT_EQ(table, at);
        counts.push_back(count);
        // A triple takes 12 bytes, so the first list's three move the address from 0x801EBAEC to
        // 0x801EBB10.
        at += 12 * count;
    }
    EXPECT_EQ(counts, (std::vector<uint32_t>{3, 3, 3, 2, 2, 2, 2, 1, 1}));
    // The counts add up to 19 triples, 228 or 0xE4 bytes, and 0x801EBAEC + 0xE4 is 0x801EBBD0.
    // With the check inside the loop this shows that the lists cover the table without a hole.
    EXPECT_EQ(at, 0x801EBBD0u) << "the last list ends where the triples end";
    EXPECT_EQ(m.messages, (std::vector<uint32_t>{0x801E96C0, 0x801E9758, 0x801E98AC, 0x801E9948, 0x801E9AAC,
                                                 0x801E9B48, 0x801E9C08}));
    // The steps the camera and members 0 and 2 wait on.
    EXPECT_EQ(m.wait_tests, (std::vector<int32_t>{4, 7, 12, 15, 20, 24, 29, 32, 37}));
    EXPECT_TRUE(m.thresholds.empty()) << "step 22 waits on the camera (actor 0)";
    const Seen fades = seen<&cut1_fades_script>();
    EXPECT_TRUE(fades.thresholds.empty());
    EXPECT_TRUE(fades.lists.empty());
}

TEST(Scene104Listing, EveryCameraThresholdOnActor7IsAWaitStepOfTheFirstDialogue) {
    const Seen m = seen<&cut1_dialogue_script>();
    const Seen camera = seen<&cut1_camera_script>();
    EXPECT_EQ(camera.thresholds, (std::vector<int32_t>{4, 7, 12, 15, 20, 24, 29, 32, 37}));
    // The typed steps above fix the values; this comparison fixes the tie between the scripts. If
    // the dialogue's steps are renumbered, the camera's thresholds must move with them.
    EXPECT_EQ(camera.thresholds, m.wait_tests) << "the camera meets the dialogue at each of its lists";
    EXPECT_EQ(camera.wait_tests.size(), camera.thresholds.size()) << "each the threshold, then the wait list's test";
    EXPECT_TRUE(camera.lists.empty());
}

TEST(Scene104Listing, TheSecondDialoguesListsReadTheTriplesWholeInOrder) {
    const Seen m = seen<&cut2_dialogue_script>();
    // The same walk as for the first dialogue, over a table of its own.
    uint32_t at = 0x801EBE18;
    std::vector<uint32_t> counts;
    for (const auto& [table, count] : m.lists) {
        EXPECT_EQ(table, at);
        counts.push_back(count);
        at += 12 * count;
    }
    EXPECT_EQ(counts, (std::vector<uint32_t>{1, 1, 2, 2, 1, 1, 2, 2}));
    // Twelve triples make 144 or 0x90 bytes, and 0x801EBE18 + 0x90 is 0x801EBEA8.
    EXPECT_EQ(at, 0x801EBEA8u) << "the last list ends where the triples end";
    EXPECT_EQ(m.messages, (std::vector<uint32_t>{0x801E9C68, 0x801E9D88, 0x801E9E80, 0x801E9F0C}));
    // The steps the camera and member 2 wait on.
    EXPECT_EQ(m.wait_tests, (std::vector<int32_t>{3, 8, 11, 16, 19, 24, 27, 32}));
    EXPECT_TRUE(m.thresholds.empty());
    const Seen fades = seen<&cut2_fades_script>();
    EXPECT_TRUE(fades.thresholds.empty()) << "the fade script waits on the camera (actor 0), not the dialogue";
    const Seen camera = seen<&cut2_camera_script>();
    EXPECT_EQ(camera.thresholds, (std::vector<int32_t>{11, 16, 27, 32}));
    // The camera joins only four of the eight waits, so each threshold is looked up among the wait
    // steps and the two lists are not compared for equality.
    for (int32_t t : camera.thresholds)
        EXPECT_NE(std::find(m.wait_tests.begin(), m.wait_tests.end(), t), m.wait_tests.end()) << t;
    const Seen member2 = seen<&cut2_member2_script>();
    // Member 2 is at all eight waits and the camera at steps 11, 16, 27 and 32, which gives the
    // counts above: two triples at those four steps and one at the others.
    EXPECT_EQ(member2.thresholds, m.wait_tests) << "member 2 meets the dialogue at each of its lists";
    EXPECT_EQ(member2.wait_tests.size(), member2.thresholds.size());
    EXPECT_TRUE(fades.lists.empty());
}

// The camera and members 0 and 2 meet the first dialogue at its lists, each
// list as long as the scripts that wait on its step.
TEST(Scene104Listing, EveryFirstCutThresholdOnActor7IsAWaitStepWithOneTriplePerScript) {
    const Seen m = seen<&cut1_dialogue_script>();
    const Seen member0 = seen<&cut1_member0_script>(), member2 = seen<&cut1_member2_script>();
    EXPECT_EQ(member0.thresholds, (std::vector<int32_t>{4, 7, 12}));
    EXPECT_EQ(member2.thresholds, (std::vector<int32_t>{4, 7, 12, 15, 20, 24, 29}));
    // Member 1 tests no dialogue step, so it is left out of the count of waiting scripts below.
    EXPECT_TRUE(seen<&cut1_member1_script>().thresholds.empty());
    // Built in the order of the dialogue's wait steps, so that entry k belongs to list k and the
    // two vectors can be compared directly.
    std::vector<uint32_t> waiting;
    for (int32_t t : m.wait_tests) {
        uint32_t n = 1;  // the camera waits at every one
        // A script adds one if the step is among its thresholds. Step 4 gives 1 + 1 + 1 = 3, step
        // 15 gives 2 as member 0 stops at 12, and step 32 gives 1 for the camera alone.
        for (const Seen* s : {&member0, &member2}) n += static_cast<uint32_t>(std::count(s->thresholds.begin(), s->thresholds.end(), t));
        waiting.push_back(n);
    }
    std::vector<uint32_t> counts;
    for (const auto& [table, count] : m.lists) counts.push_back(count);
    // Both sides come to 3, 3, 3, 2, 2, 2, 2, 1, 1. Giving a member another wait, or taking one
    // away, therefore calls for a list of a different length in the dialogue.
    EXPECT_EQ(waiting, counts);
    // Each threshold goes with one test of the wait list, so a step that checks the dialogue's
    // progress but not the list, or the reverse, makes the sizes differ.
    EXPECT_EQ(member0.wait_tests.size(), member0.thresholds.size());
    EXPECT_EQ(member2.wait_tests.size(), member2.thresholds.size());
}

}  // namespace scene_104_listing_test
