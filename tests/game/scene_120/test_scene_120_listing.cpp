// Scene 120's listing against the scene's tables: each script's first and last
// routine, its steps and rest, the dialogue steps it waits on; the seven
// module subroutines; the dialogue's 26 wait tables and nine messages; code
// file 46 at 427 rows, none twice, all inside the module's code.
#include <set>
#include <vector>

#include "game/code_files.h"
#include "game/scene_120/camera.h"
#include "game/scene_120/cast.h"
#include "game/scene_120/dialogue.h"
#include "game/scene_120/fades.h"
#include "game/scene_120/lights.h"
#include "game/scene_120/scene_120.h"
#include "game/scene_120/stage.h"
#include "game/scene_120/support_effects.h"
#include "game/vram/scene_120.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_120_listing_test {

namespace s120 = game::scene_120;
using script_seen::vrams;

// Pairs what is read from a scene script with the figures it is expected to match. The vrams come
// from the script itself, while first, last and steps are written by hand in listed(), so a step
// that is added, dropped or moved shows up as a disagreement between the two. The tests below all
// draw on listed() when they need to compare whole scripts by name, by address or by step.
struct Listed {
    const char* name;
    // Indexed by step number: element i is the address of the routine that step i runs, which is
    // what lets a step and an address be checked as a pair.
    std::vector<uint32_t> vrams;
    // Read from the script for the six scripts named in the threshold test. For the others
    // listed() writes an empty list by hand, so an empty list here is not a result taken from the
    // script.
    std::vector<int32_t> thresholds;  // the dialogue steps it waits on
    // Addresses of step 0 and of the last step, both inclusive.
    uint32_t first, last;
    std::size_t steps;
};

// Builds the whole table afresh on each call and returns it by value, so a caller that goes
// through it more than once keeps its own copy. The names are keys as well as labels: the
// threshold test looks scripts up by them, so renaming one here means renaming it there.
std::vector<Listed> listed() {
    return {
        {"camera", vrams<&s120::camera_script>(), script_seen::seen<&s120::camera_script>().thresholds, 0x801E1BE0, 0x801E2798, 34},
        {"light", vrams<&s120::light_script>(), {}, 0x801E27A8, 0x801E291C, 11},
        {"light cycle", vrams<&s120::light_cycle_script>(), {}, 0x801E32F0, 0x801E33F4, 10},
        {"stage", vrams<&s120::stage_script>(), {}, 0x801E3404, 0x801E35A0, 10},
        {"support cast", vrams<&s120::support_cast_script>(), {}, 0x801E35B0, 0x801E436C, 11},
        {"part-1 glow", vrams<&s120::part1_glow_script>(), {}, 0x801E4394, 0x801E4804, 10},
        {"part-2 bob", vrams<&s120::part2_bob_script>(), {}, 0x801E482C, 0x801E4B60, 11},
        {"part-3 pulse", vrams<&s120::part3_pulse_script>(), {}, 0x801E4B88, 0x801E4E58, 11},
        {"part-4 placing", vrams<&s120::part4_place_script>(), {}, 0x801E4E80, 0x801E4F94, 10},
        {"part-5 placing", vrams<&s120::part5_place_script>(), {}, 0x801E4FA4, 0x801E50B8, 10},
        {"part 6", vrams<&s120::part6_script>(), script_seen::seen<&s120::part6_script>().thresholds, 0x801E50C8, 0x801E55AC, 17},
        {"waiting", vrams<&s120::waiting_script>(), {}, 0x801E55BC, 0x801E5670, 9},
        {"cast set-up", vrams<&s120::cast_setup_script>(), script_seen::seen<&s120::cast_setup_script>().thresholds, 0x801E5680,
         0x801E5BC4, 17},
        {"kind 45", vrams<&s120::kind45_script>(), script_seen::seen<&s120::kind45_script>().thresholds, 0x801E5BD4, 0x801E6384, 34},
        {"kind 328", vrams<&s120::kind328_script>(), script_seen::seen<&s120::kind328_script>().thresholds, 0x801E6394, 0x801E712C,
         48},
        {"kind 49", vrams<&s120::kind49_script>(), script_seen::seen<&s120::kind49_script>().thresholds, 0x801E713C, 0x801E78B8, 29},
        {"kind 47", vrams<&s120::kind47_script_a>(), {}, 0x801E78C8, 0x801E7A98, 11},
        {"second kind 47", vrams<&s120::kind47_script_b>(), {}, 0x801E7AA8, 0x801E7C88, 11},
        {"fade", vrams<&s120::fade_script>(), {}, 0x801E7C98, 0x801E7E88, 13},
        {"dialogue", vrams<&s120::dialogue_script>(), {}, 0x801E7E98, 0x801E945C, 103},
    };
}

TEST(Scene120Listing, EachScriptRunsFromItsFirstToItsLastRoutineInStepOrder) {
    std::size_t steps = 0;
    for (const Listed& s : listed()) {
        // Stops the test on a wrong count, because front() and back() on an empty vector are
        // undefined. The smallest expected count is 9, so past this line the vector has elements.
        ASSERT_EQ(s.vrams.size(), s.steps) << s.name;
        EXPECT_EQ(s.vrams.front(), s.first) << s.name;
        EXPECT_EQ(s.vrams.back(), s.last) << s.name;
        // Strictly less, so a repeated address fails as well as one out of order. Together with
        // the fixed ends this keeps each routine between first and last.
        for (std::size_t i = 1; i < s.vrams.size(); ++i) EXPECT_LT(s.vrams[i - 1], s.vrams[i]) << s.name << " " << i;
        steps += s.steps;
    }
    // The total over all twenty scripts. With the seven subroutines it makes the 427 rows that
    // code file 46 is expected to hold, so a change in a script's length has to be carried into
    // both numbers.
    EXPECT_EQ(steps, 420u);
}

TEST(Scene120Listing, TheScriptsWaitOnTheDialoguesStepsAsListed) {
    using V = std::vector<int32_t>;
    // Each number is a step of the dialogue, not of the script that waits. The same numbers return
    // as done steps in the dialogue's own test: 94, for instance, stands here under camera, part 6
    // and kind 49, and the table armed for 94 has three entries.
    const std::vector<std::pair<const char*, V>> want = {
        {"camera", {4, 7, 10, 44, 49, 52, 57, 66, 69, 94, 99}},
        {"part 6", {94, 99}},
        {"cast set-up", {60, 63}},
        {"kind 45", {7, 10, 13, 18}},
        {"kind 328", {27, 30, 33, 36, 41, 44, 49, 66, 69, 72, 77, 80, 83}},
        {"kind 49", {4, 86, 91, 94, 99}},
    };
    const auto all = listed();
    for (const auto& [name, thresholds] : want) {
        // Without this flag a name that matches no entry of listed() would compare nothing and
        // pass.
        bool found = false;
        for (const Listed& s : all)
            if (std::string(s.name) == name) {
                EXPECT_EQ(s.thresholds, thresholds) << name;
                found = true;
            }
        EXPECT_TRUE(found) << name;
    }
}

TEST(Scene120Listing, StepsMoveOnToTheNextOrRestAtTheirEnd) {
    // The argument is the step the script rests on, its last index, and so one less than its count
    // in listed(): the camera has 34 steps and rests at 33. Lengthening a script means changing
    // both.
    script_seen::expect_forward_to_rest<&s120::camera_script>(33);
    script_seen::expect_forward_to_rest<&s120::light_cycle_script>(9);
    script_seen::expect_forward_to_rest<&s120::support_cast_script>(10);
    script_seen::expect_forward_to_rest<&s120::part6_script>(16);
    script_seen::expect_forward_to_rest<&s120::kind45_script>(33, 19);
    script_seen::expect_forward_to_rest<&s120::kind328_script>(47);
    script_seen::expect_forward_to_rest<&s120::kind49_script>(28);
    script_seen::expect_forward_to_rest<&s120::dialogue_script>(102);
    script_seen::expect_forward_to_rest<&s120::fade_script>(12);
}

TEST(Scene120Listing, TheDialogueArmsTwentySixTablesBackToBackAndOpensNineMessages) {
    const script_seen::Seen seen = script_seen::seen<&s120::dialogue_script>();
    // Entries in each wait table, one entry for each script that waits. They add up to 37, the
    // same as the thresholds of the six waiting scripts: 11 + 2 + 2 + 4 + 13 + 5.
    const std::vector<uint32_t> counts = {2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1, 3, 3};
    // Parallel to counts: the i-th done step belongs to the i-th table. Index 10 is step 44 with
    // two entries, matching the camera and kind 328, which both list 44 as a threshold.
    const std::vector<int32_t> dones = {4,  7,  10, 13, 18, 27, 30, 33, 36, 41, 44, 49, 52,
                                        57, 60, 63, 66, 69, 72, 77, 80, 83, 86, 91, 94, 99};
    // Has to stop the test on failure, since the loop below indexes seen.lists up to 25.
    ASSERT_EQ(seen.lists.size(), 26u);
    // Running address of the next table. Each table must start exactly where the one before it
    // ended, so a gap, an overlap or a wrong count throws off the addresses that follow.
    uint32_t at = 0x801EAB7C;
    for (std::size_t i = 0; i < 26; ++i) {
        EXPECT_EQ(seen.lists[i].first, at) << i;
        EXPECT_EQ(seen.lists[i].second, counts[i]) << i;
        // An entry is three 32-bit words, 12 bytes: actor, slot and step. The first table has two
        // entries, so the second starts 0x18 further on, at 0x801EAB94.
        at += 12 * counts[i];
    }
    // One past the last byte: 37 entries of 12 bytes are 444, or 0x1BC, and 0x801EAB7C + 0x1BC =
    // 0x801EAD38.
    EXPECT_EQ(at, 0x801EAD38u) << "the tables end at 0x801EAD37";
    EXPECT_EQ(seen.wait_tests, dones);
    EXPECT_EQ(seen.messages, (std::vector<uint32_t>{0x801E9470, 0x801E95F8, 0x801E96A0, 0x801E9748, 0x801E9A8C, 0x801E9F6C,
                                                    0x801EA120, 0x801EA324, 0x801EA47C}));
}

TEST(Scene120Listing, CodeFile46HoldsItsRoutinesOnceAndTheSevenSubroutinesAtTheirAddresses) {
    std::set<uint32_t> seen;
    std::size_t rows = 0;
    for (const auto part : game::code_file_rows(s120::kFile))
        for (const auto& row : part) {
            // insert() reports false in second when the address is already in the set, so a
            // routine listed twice fails here, even if its two rows are in different parts of the
            // file.
            EXPECT_TRUE(seen.insert(row.vram).second) << std::hex << row.vram;
            EXPECT_GE(row.vram, 0x801E1BE0u);
            // The upper bound is exclusive and lies just past the dialogue's last routine at
            // 0x801E945C. The first message, at 0x801E9470, is already outside it.
            EXPECT_LT(row.vram, 0x801E946Cu);
            ++rows;
        }
    // Counts rows, not distinct addresses. It is the check above for repeats that makes this 427
    // different routines: 420 script steps and seven subroutines.
    EXPECT_EQ(rows, 427u);
    namespace v = s120::vram;
    const std::vector<uint32_t> subroutines = {v::lights_off_reset, v::light_cycle, v::part0_glow, v::part1_glow,
                                               v::part2_bob,        v::part3_pulse, v::part6_spin};
    // Pins the named constants to their addresses, after which the loop below checks that the code
    // file really has a row for each. Several lie between two steps of one script, such as
    // 0x801E51C0 between part 6's steps 7 and 8, so a range check alone could not tell a
    // subroutine from a step.
    EXPECT_EQ(subroutines, (std::vector<uint32_t>{0x801E292C, 0x801E2980, 0x801E40BC, 0x801E43D8, 0x801E4870, 0x801E4BCC,
                                                  0x801E51C0}));
    for (const uint32_t s : subroutines) EXPECT_TRUE(seen.count(s)) << std::hex << s;
    // No script step shares an address with a subroutine.
    for (const Listed& l : listed())
        for (const uint32_t a : l.vrams)
            for (const uint32_t s : subroutines) EXPECT_NE(a, s) << l.name;
}

// Every routine the scene's tables list, with its step (a run's first and
// last), stands at that step of one of the scripts.
TEST(Scene120Listing, EveryListedRoutineStandsAtItsStep) {
    // Pairs of address and step, where step numbers start again at 0 for each script. Steps inside
    // a run have no row: the stage has rows for steps 2 and 8 but none for 3 to 7, which are held
    // only by the ascending order and the step count.
    const std::vector<std::pair<uint32_t, int32_t>> listed_rows = {
        {0x801E1BE0, 0}, {0x801E1CBC, 1}, {0x801E1D8C, 2}, {0x801E1DD8, 3}, {0x801E1E9C, 4}, {0x801E1EE8, 5},
        {0x801E1FAC, 6}, {0x801E1FBC, 7}, {0x801E1FCC, 8}, {0x801E2034, 9}, {0x801E2088, 10}, {0x801E20DC, 11},
        {0x801E2144, 12}, {0x801E2198, 13}, {0x801E21A8, 14}, {0x801E21B8, 15}, {0x801E2234, 16}, {0x801E2280, 17},
        {0x801E2340, 18}, {0x801E2350, 19}, {0x801E2360, 20}, {0x801E23B4, 21}, {0x801E2418, 22}, {0x801E246C, 23},
        {0x801E24C0, 24}, {0x801E2520, 25}, {0x801E2574, 26}, {0x801E25C8, 27}, {0x801E262C, 28}, {0x801E2680, 29},
        {0x801E26D4, 30}, {0x801E2734, 31}, {0x801E2788, 32}, {0x801E2798, 33}, {0x801E3404, 0}, {0x801E3438, 1},
        {0x801E3530, 2}, {0x801E3590, 8}, {0x801E35A0, 9}, {0x801E35B0, 0}, {0x801E361C, 1}, {0x801E41F0, 2},
        {0x801E4254, 3}, {0x801E4344, 9}, {0x801E436C, 10}, {0x801E27A8, 0}, {0x801E27E4, 1}, {0x801E2870, 2},
        {0x801E28AC, 3}, {0x801E290C, 9}, {0x801E291C, 10}, {0x801E32F0, 0}, {0x801E333C, 1}, {0x801E3384, 2},
        {0x801E33E4, 8}, {0x801E33F4, 9}, {0x801E4394, 0}, {0x801E46C8, 1}, {0x801E46EC, 2}, {0x801E47DC, 8},
        {0x801E4804, 9}, {0x801E482C, 0}, {0x801E49D0, 1}, {0x801E49F4, 2}, {0x801E4A48, 3}, {0x801E4B38, 9},
        {0x801E4B60, 10}, {0x801E4B88, 0}, {0x801E4CB0, 1}, {0x801E4D04, 2}, {0x801E4D40, 3}, {0x801E4E30, 9},
        {0x801E4E58, 10}, {0x801E4E80, 0}, {0x801E4FA4, 0}, {0x801E4EC4, 1}, {0x801E4FE8, 1}, {0x801E4F24, 2},
        {0x801E4F84, 8}, {0x801E5048, 2}, {0x801E50A8, 8}, {0x801E4F94, 9}, {0x801E50B8, 9}, {0x801E50C8, 0},
        {0x801E510C, 1}, {0x801E515C, 6}, {0x801E516C, 7}, {0x801E51E0, 8}, {0x801E5290, 9}, {0x801E53B8, 10},
        {0x801E53E0, 11}, {0x801E5438, 12}, {0x801E5460, 13}, {0x801E5488, 14}, {0x801E54D4, 15}, {0x801E55AC, 16},
        {0x801E55BC, 0}, {0x801E5600, 1}, {0x801E5660, 7}, {0x801E5670, 8}, {0x801E5680, 0}, {0x801E57DC, 1},
        {0x801E5908, 2}, {0x801E59CC, 3}, {0x801E5A1C, 8}, {0x801E5A2C, 9}, {0x801E5A5C, 10}, {0x801E5AB0, 11},
        {0x801E5AF8, 12}, {0x801E5B50, 13}, {0x801E5B60, 14}, {0x801E5BB4, 15}, {0x801E5BC4, 16}, {0x801E5BD4, 0},
        {0x801E5C18, 1}, {0x801E5CEC, 2}, {0x801E5D0C, 4}, {0x801E5D1C, 5}, {0x801E5D70, 6}, {0x801E5DB8, 7},
        {0x801E5E10, 8}, {0x801E5E40, 9}, {0x801E5E94, 10}, {0x801E5EE8, 11}, {0x801E5F38, 12}, {0x801E5F90, 13},
        {0x801E5FD0, 14}, {0x801E6024, 15}, {0x801E6034, 16}, {0x801E6044, 17}, {0x801E60A4, 18}, {0x801E6140, 19},
        {0x801E6290, 20}, {0x801E6310, 28}, {0x801E6320, 29}, {0x801E6354, 30}, {0x801E6374, 32}, {0x801E6384, 33},
        {0x801E6394, 0}, {0x801E63D8, 1}, {0x801E64CC, 2}, {0x801E650C, 6}, {0x801E651C, 7}, {0x801E6590, 8},
        {0x801E6680, 9}, {0x801E66B0, 10}, {0x801E66D0, 12}, {0x801E66E0, 13}, {0x801E6728, 14}, {0x801E6780, 15},
        {0x801E67B0, 16}, {0x801E6804, 17}, {0x801E6858, 18}, {0x801E6878, 20}, {0x801E6888, 21}, {0x801E68DC, 22},
        {0x801E6930, 23}, {0x801E6978, 24}, {0x801E69D8, 25}, {0x801E6AAC, 26}, {0x801E6B00, 27}, {0x801E6B54, 28},
        {0x801E6B9C, 29}, {0x801E6BFC, 30}, {0x801E6CB8, 31}, {0x801E6D0C, 32}, {0x801E6D60, 33}, {0x801E6D80, 35},
        {0x801E6D90, 36}, {0x801E6DE4, 37}, {0x801E6E38, 38}, {0x801E6E80, 39}, {0x801E6EE0, 40}, {0x801E6F9C, 41},
        {0x801E6FF0, 42}, {0x801E7044, 43}, {0x801E7098, 44}, {0x801E70C8, 45}, {0x801E711C, 46}, {0x801E712C, 47},
        {0x801E713C, 0}, {0x801E7180, 1}, {0x801E7270, 2}, {0x801E7290, 4}, {0x801E72A0, 5}, {0x801E72F0, 6},
        {0x801E7350, 7}, {0x801E7414, 8}, {0x801E7468, 9}, {0x801E7498, 12}, {0x801E74A8, 13}, {0x801E74FC, 14},
        {0x801E754C, 15}, {0x801E75A4, 16}, {0x801E75E4, 17}, {0x801E7638, 18}, {0x801E768C, 19}, {0x801E76DC, 20},
        {0x801E7734, 21}, {0x801E7774, 22}, {0x801E77C8, 23}, {0x801E77D8, 24}, {0x801E77E8, 25}, {0x801E7830, 26},
        {0x801E7888, 27}, {0x801E78B8, 28}, {0x801E78C8, 0}, {0x801E790C, 1}, {0x801E7A18, 2}, {0x801E7A88, 9},
        {0x801E7A98, 10}, {0x801E7AA8, 0}, {0x801E7AEC, 1}, {0x801E7C08, 2}, {0x801E7C78, 9}, {0x801E7C88, 10},
        {0x801E7C98, 0}, {0x801E7D20, 1}, {0x801E7D50, 2}, {0x801E7DC0, 9}, {0x801E7DD0, 10}, {0x801E7E60, 11},
        {0x801E7E88, 12}, {0x801E7E98, 0}, {0x801E7EA8, 1}, {0x801E7EDC, 2}, {0x801E7F0C, 3}, {0x801E7F74, 4},
        {0x801E7FA4, 5}, {0x801E7FCC, 6}, {0x801E8034, 7}, {0x801E8064, 8}, {0x801E808C, 9}, {0x801E80F4, 10},
        {0x801E8124, 11}, {0x801E814C, 12}, {0x801E819C, 13}, {0x801E81CC, 14}, {0x801E8200, 15}, {0x801E8230, 16},
        {0x801E8258, 17}, {0x801E82A8, 18}, {0x801E82D8, 19}, {0x801E8300, 20}, {0x801E8330, 23}, {0x801E8340, 24},
        {0x801E8374, 25}, {0x801E83A4, 26}, {0x801E83F4, 27}, {0x801E8424, 28}, {0x801E844C, 29}, {0x801E849C, 30},
        {0x801E84CC, 31}, {0x801E84F4, 32}, {0x801E8544, 33}, {0x801E8574, 34}, {0x801E859C, 35}, {0x801E85EC, 36},
        {0x801E861C, 37}, {0x801E8650, 38}, {0x801E8680, 39}, {0x801E86A8, 40}, {0x801E86F8, 41}, {0x801E8728, 42},
        {0x801E8750, 43}, {0x801E87B8, 44}, {0x801E87E8, 45}, {0x801E881C, 46}, {0x801E884C, 47}, {0x801E8874, 48},
        {0x801E88DC, 49}, {0x801E890C, 50}, {0x801E8934, 51}, {0x801E8984, 52}, {0x801E89B4, 53}, {0x801E89E8, 54},
        {0x801E8A18, 55}, {0x801E8A40, 56}, {0x801E8A90, 57}, {0x801E8AC0, 58}, {0x801E8AE8, 59}, {0x801E8B38, 60},
        {0x801E8B68, 61}, {0x801E8B90, 62}, {0x801E8BE0, 63}, {0x801E8C10, 64}, {0x801E8C38, 65}, {0x801E8CA0, 66},
        {0x801E8CD0, 67}, {0x801E8CF8, 68}, {0x801E8D60, 69}, {0x801E8D90, 70}, {0x801E8DB8, 71}, {0x801E8E08, 72},
        {0x801E8E38, 73}, {0x801E8E6C, 74}, {0x801E8E9C, 75}, {0x801E8EC4, 76}, {0x801E8F14, 77}, {0x801E8F44, 78},
        {0x801E8F6C, 79}, {0x801E8FBC, 80}, {0x801E8FEC, 81}, {0x801E9014, 82}, {0x801E9064, 83}, {0x801E9094, 84},
        {0x801E90BC, 85}, {0x801E910C, 86}, {0x801E913C, 87}, {0x801E9170, 88}, {0x801E91A0, 89}, {0x801E91C8, 90},
        {0x801E9218, 91}, {0x801E9248, 92}, {0x801E9270, 93}, {0x801E92D4, 94}, {0x801E9304, 95}, {0x801E9338, 96},
        {0x801E9368, 97}, {0x801E9390, 98}, {0x801E93F4, 99}, {0x801E9424, 100}, {0x801E944C, 101},
        {0x801E945C, 102}};
    EXPECT_EQ(listed_rows.size(), 324u);
    const auto all = listed();
    for (const auto& [vram, step] : listed_rows) {
        int found = 0;
        // The step is compared with the script's length before it is used as an index, since most
        // scripts are far shorter than the highest steps listed. Step 102 exists only in the
        // dialogue.
        for (const Listed& s : all)
            found += static_cast<std::size_t>(step) < s.vrams.size() && s.vrams[static_cast<std::size_t>(step)] == vram;
        // Exactly one, so a routine that two scripts both run at the same step fails just like one
        // that is missing or has moved to another step.
        EXPECT_EQ(found, 1) << std::hex << vram << std::dec << " at step " << step;
    }
}

// The cast chain's deepest targets compile and reach the sixth controller:
// six first-child links, then part and record (eight hops).
TEST(Scene120Listing, TheSixthControllersTargetsWalkEightHops) {
    // The index counts from zero, so 5 is the sixth controller, and 0x0C is the offset of the
    // field within the record reached at the end of the walk.
    constexpr game::steps::Target z = game::steps::member_field(5, 0x0C);
    static_assert(z.hops == 8);
    // hop[5] is the sixth and last child link, 0x08. From that object 0x24 leads to its part and
    // 0x2C from the part to the record. Being static, these checks fail the build and not the test
    // run.
    static_assert(z.hop[5] == 0x08 && z.hop[6] == 0x24 && z.hop[7] == 0x2C);
    constexpr game::steps::Target parent = game::steps::cast_object(5);
    // One child link fewer than the walk above, because this target is the object the sixth
    // controller is created under and not the controller's own.
    static_assert(parent.hops == 5, "C6 is created under the object five links below the manager");
    EXPECT_EQ(z.field, 0x0Cu);
}

}  // namespace scene_120_listing_test
