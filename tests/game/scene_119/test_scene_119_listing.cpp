// Code file 45's rows against the Parts' listings of scene 119: each
// script's routines in step order (typed from the listings, not from the
// tables), where each moves on and rests, the two module subroutines and four
// empty routines once each, 332 rows with no address twice; the message
// scripts' lists and messages in order, and every other script's wait on
// actor 7 one of its wait steps.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "game/scene_119/cut1_camera.h"
#include "game/scene_119/cut1_cast.h"
#include "game/scene_119/cut1_closing.h"
#include "game/scene_119/cut1_stage.h"
#include "game/scene_119/cut2_camera.h"
#include "game/scene_119/cut2_cast.h"
#include "game/scene_119/cut2_closing.h"
#include "game/scene_119/cut2_kind47.h"
#include "game/scene_119/cut2_stage.h"
#include "game/vram/scene_119.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_119_listing_test {

using namespace game::scene_119;  // NOLINT
using script_seen::expect_forward_to_rest;
using script_seen::of;
using script_seen::vrams;

// clang-format off
constexpr uint32_t kCut1Camera[] = {0x801E1BE0, 0x801E1C94, 0x801E20E0, 0x801E20F0, 0x801E2100, 0x801E2110, 0x801E2120, 0x801E2130, 0x801E2244};  // 9
// The position in an array is the step number. The gap after the first entry holds the ambient
// pulse at 0x801E2290, a subroutine and no step, so it is listed with the other extra routines
// further down.
constexpr uint32_t kCut1Lights[] = {0x801E2254, 0x801E247C, 0x801E2540, 0x801E2568, 0x801E2590, 0x801E25B8};  // 6
constexpr uint32_t kCut1StepWait[] = {0x801E25E0, 0x801E2620, 0x801E2630, 0x801E2640, 0x801E2650, 0x801E2660};  // 6
constexpr uint32_t kCut1Stage[] = {0x801E2670, 0x801E26A4, 0x801E279C, 0x801E27AC, 0x801E27BC, 0x801E27CC};  // 6
constexpr uint32_t kCut1Support[] = {0x801E27DC, 0x801E2818, 0x801E2DC8, 0x801E2DD8, 0x801E2DE8, 0x801E2DF8};  // 6
// The empty routine at 0x801E2E4C lies between the first two entries and is left out here.
constexpr uint32_t kCut1Flag[] = {0x801E2E08, 0x801E2E54, 0x801E2E78, 0x801E2E88, 0x801E2E98, 0x801E2EA8};  // 6
// The alpha pulse subroutine at 0x801E2EFC lies between steps 0 and 1, again outside the step
// order.
constexpr uint32_t kCut1AlphaPulse[] = {0x801E2EB8, 0x801E3030, 0x801E3054, 0x801E307C, 0x801E30A4, 0x801E30CC};  // 6
// The three wait scripts of this cut have the same layout: a first step of 0x44 bytes, then
// entries 0x10 apart.
constexpr uint32_t kCut1Wait1[] = {0x801E30F4, 0x801E3138, 0x801E3148, 0x801E3158, 0x801E3168};  // 5
constexpr uint32_t kCut1Wait2[] = {0x801E3178, 0x801E31BC, 0x801E31CC, 0x801E31DC, 0x801E31EC};  // 5
constexpr uint32_t kCut1Wait3[] = {0x801E31FC, 0x801E3240, 0x801E3250, 0x801E3260, 0x801E3270};  // 5
constexpr uint32_t kCut1Walker[] = {0x801E3280, 0x801E3314, 0x801E337C, 0x801E3440, 0x801E3450, 0x801E34B4, 0x801E350C, 0x801E35A8, 0x801E35E4, 0x801E3698, 0x801E36A8, 0x801E3710, 0x801E3720, 0x801E3730, 0x801E3740, 0x801E3750, 0x801E3760, 0x801E37A0, 0x801E37E8, 0x801E3840, 0x801E3898};  // 21
constexpr uint32_t kCut1Kind45[] = {0x801E38A8, 0x801E38EC, 0x801E39C8, 0x801E39D8, 0x801E39E8, 0x801E39F8, 0x801E3A4C, 0x801E3A9C, 0x801E3AFC, 0x801E3BC0, 0x801E3C14, 0x801E3C24};  // 12
constexpr uint32_t kCut1Director[] = {0x801E3C34, 0x801E3C70, 0x801E3C80, 0x801E3C90, 0x801E3CA0, 0x801E3CB0, 0x801E3CC0, 0x801E3D34, 0x801E3D5C, 0x801E3D6C};  // 10
// Steps 3 and 8, at 0x801E3DEC and 0x801E3EF8, are the two that wait on a list.
constexpr uint32_t kCut1Message[] = {0x801E3D7C, 0x801E3D8C, 0x801E3D9C, 0x801E3DEC, 0x801E3E1C, 0x801E3E50, 0x801E3E80, 0x801E3EA8, 0x801E3EF8, 0x801E3F28, 0x801E3F50, 0x801E3F60};  // 12
// Starts the second cut's code, right behind the first cut's last message step at 0x801E3F60.
constexpr uint32_t kCut2Camera[] = {0x801E3F70, 0x801E3FEC, 0x801E3FFC, 0x801E400C, 0x801E4060, 0x801E4270, 0x801E42C4, 0x801E4318, 0x801E4504, 0x801E4558, 0x801E4568, 0x801E4578, 0x801E4588};  // 13
// Same number of steps as the first cut's lights, but an empty routine at 0x801E45D4 sits in the
// gap and no pulse.
constexpr uint32_t kCut2Lights[] = {0x801E4598, 0x801E45DC, 0x801E46A0, 0x801E46B0, 0x801E46C0, 0x801E46D0};  // 6
constexpr uint32_t kCut2StepWait[] = {0x801E46E0, 0x801E4720, 0x801E4730, 0x801E4740, 0x801E4750, 0x801E4760};  // 6
constexpr uint32_t kCut2Stage[] = {0x801E4770, 0x801E47A4, 0x801E489C, 0x801E48AC, 0x801E48BC, 0x801E48CC};  // 6
constexpr uint32_t kCut2Support[] = {0x801E48DC, 0x801E4918, 0x801E4E54, 0x801E4E64, 0x801E4E74, 0x801E4E84};  // 6
constexpr uint32_t kCut2Flag[] = {0x801E4E94, 0x801E4EE0, 0x801E4F04, 0x801E4F14, 0x801E4F24, 0x801E4F34};  // 6
// Step 3, at 0x801E4FC4, is the one that hides part 2; step 1 sets the flag words.
constexpr uint32_t kCut2Hiding[] = {0x801E4F44, 0x801E4F90, 0x801E4FB4, 0x801E4FC4, 0x801E4FE4, 0x801E4FF4};  // 6
constexpr uint32_t kCut2Wait1[] = {0x801E5004, 0x801E5048, 0x801E5058, 0x801E5068, 0x801E5078};  // 5
constexpr uint32_t kCut2Wait2[] = {0x801E5088, 0x801E50CC, 0x801E50DC, 0x801E50EC, 0x801E50FC};  // 5
constexpr uint32_t kCut2Wait3[] = {0x801E510C, 0x801E5150, 0x801E5160, 0x801E5170, 0x801E5180};  // 5
// Step 11, at 0x801E5508, runs in four phases and can be called many times before the script
// reaches its rest at 12.
constexpr uint32_t kCut2Walker[] = {0x801E5190, 0x801E527C, 0x801E5320, 0x801E53E8, 0x801E53F8, 0x801E5408, 0x801E5418, 0x801E5428, 0x801E5438, 0x801E5448, 0x801E54A8, 0x801E5508, 0x801E5648};  // 13
constexpr uint32_t kCut2Kind45[] = {0x801E5658, 0x801E569C, 0x801E5774, 0x801E5784, 0x801E5794, 0x801E57A4, 0x801E57F8, 0x801E5848, 0x801E58A8, 0x801E5970, 0x801E59C4, 0x801E5A18, 0x801E5A28, 0x801E5A38, 0x801E5A48, 0x801E5A9C, 0x801E5AAC};  // 17
// Steps 8, 13, 18 and 23 run in two phases on one shared word; step 22, at 0x801E62A0, clears that
// word just before the last of them.
constexpr uint32_t kCut2Kind47[] = {0x801E5ABC, 0x801E5B00, 0x801E5BE8, 0x801E5BF8, 0x801E5C08, 0x801E5C18, 0x801E5C6C, 0x801E5CB4, 0x801E5D14, 0x801E5DD0, 0x801E5E24, 0x801E5E78, 0x801E5EC0, 0x801E5F20, 0x801E5FDC, 0x801E6030, 0x801E6084, 0x801E60CC, 0x801E612C, 0x801E61E8, 0x801E623C, 0x801E6290, 0x801E62A0, 0x801E62EC, 0x801E63A8, 0x801E63FC, 0x801E640C};  // 27
// The second kind-47 actor has a script of its own, with a two-phase step at 13, so its numbers
// can't be carried over from the array above.
constexpr uint32_t kCut2Kind47b[] = {0x801E641C, 0x801E6460, 0x801E6558, 0x801E6568, 0x801E6578, 0x801E6588, 0x801E65DC, 0x801E65EC, 0x801E65FC, 0x801E660C, 0x801E6660, 0x801E66B4, 0x801E66FC, 0x801E675C, 0x801E6818, 0x801E686C, 0x801E68C0, 0x801E68D0, 0x801E68E0, 0x801E68F0, 0x801E6944, 0x801E6954};  // 22
// Step 0 begins the opening fade, step 1 waits for it to end and step 6 begins the closing one.
constexpr uint32_t kCut2Director[] = {0x801E6964, 0x801E69EC, 0x801E6A1C, 0x801E6A2C, 0x801E6A3C, 0x801E6A4C, 0x801E6A5C, 0x801E6AEC, 0x801E6B14, 0x801E6B24};  // 10
// The other scripts' waits on actor 7 name positions in this array, so an entry added or dropped
// here shifts every later number they rely on.
constexpr uint32_t kCut2Message[] = {0x801E6B34, 0x801E6B44, 0x801E6B54, 0x801E6BA4, 0x801E6BD4, 0x801E6C08, 0x801E6C38, 0x801E6C60, 0x801E6CB0, 0x801E6CE0, 0x801E6D08, 0x801E6D58, 0x801E6D88, 0x801E6DB0, 0x801E6E00, 0x801E6E30, 0x801E6E58, 0x801E6EA8, 0x801E6ED8, 0x801E6F0C, 0x801E6F3C, 0x801E6F64, 0x801E6FB4, 0x801E6FE4, 0x801E700C, 0x801E705C, 0x801E708C, 0x801E70C0, 0x801E70F0, 0x801E7118, 0x801E7168, 0x801E7198, 0x801E71C0, 0x801E7228, 0x801E7258, 0x801E728C, 0x801E72BC, 0x801E72E4, 0x801E734C, 0x801E737C, 0x801E73A4, 0x801E740C, 0x801E743C, 0x801E7470, 0x801E74A0, 0x801E74C8, 0x801E7530, 0x801E7560, 0x801E7588, 0x801E75EC, 0x801E761C, 0x801E7650, 0x801E7680, 0x801E76A8, 0x801E770C, 0x801E773C, 0x801E7764, 0x801E7774};  // 58
// clang-format on

TEST(Scene119Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    // Whole sequences are compared, so a routine that is missing, extra or in the wrong place
    // fails, and the script at fault is the one named on the line.
    EXPECT_EQ(vrams<&cut1_camera_script>(), of(kCut1Camera));
    EXPECT_EQ(vrams<&cut1_light_script>(), of(kCut1Lights));
    EXPECT_EQ(vrams<&cut1_step_wait_script>(), of(kCut1StepWait));
    EXPECT_EQ(vrams<&cut1_stage_script>(), of(kCut1Stage));
    EXPECT_EQ(vrams<&cut1_support_cast_script>(), of(kCut1Support));
    EXPECT_EQ(vrams<&cut1_flag_script>(), of(kCut1Flag));
    EXPECT_EQ(vrams<&cut1_alpha_pulse_script>(), of(kCut1AlphaPulse));
    EXPECT_EQ(vrams<&cut1_first_wait_script>(), of(kCut1Wait1));
    EXPECT_EQ(vrams<&cut1_second_wait_script>(), of(kCut1Wait2));
    EXPECT_EQ(vrams<&cut1_third_wait_script>(), of(kCut1Wait3));
    EXPECT_EQ(vrams<&cut1_walker_script>(), of(kCut1Walker));
    EXPECT_EQ(vrams<&cut1_kind45_script>(), of(kCut1Kind45));
    EXPECT_EQ(vrams<&cut1_director_script>(), of(kCut1Director));
    EXPECT_EQ(vrams<&cut1_message_script>(), of(kCut1Message));
    EXPECT_EQ(vrams<&cut2_camera_script>(), of(kCut2Camera));
    EXPECT_EQ(vrams<&cut2_light_script>(), of(kCut2Lights));
    EXPECT_EQ(vrams<&cut2_step_wait_script>(), of(kCut2StepWait));
    EXPECT_EQ(vrams<&cut2_stage_script>(), of(kCut2Stage));
    EXPECT_EQ(vrams<&cut2_support_cast_script>(), of(kCut2Support));
    EXPECT_EQ(vrams<&cut2_flag_script>(), of(kCut2Flag));
    EXPECT_EQ(vrams<&cut2_hiding_script>(), of(kCut2Hiding));
    EXPECT_EQ(vrams<&cut2_first_wait_script>(), of(kCut2Wait1));
    EXPECT_EQ(vrams<&cut2_second_wait_script>(), of(kCut2Wait2));
    EXPECT_EQ(vrams<&cut2_third_wait_script>(), of(kCut2Wait3));
    EXPECT_EQ(vrams<&cut2_walker_script>(), of(kCut2Walker));
    EXPECT_EQ(vrams<&cut2_kind45_script>(), of(kCut2Kind45));
    EXPECT_EQ(vrams<&cut2_kind47_script>(), of(kCut2Kind47));
    EXPECT_EQ(vrams<&cut2_kind47b_script>(), of(kCut2Kind47b));
    EXPECT_EQ(vrams<&cut2_director_script>(), of(kCut2Director));
    EXPECT_EQ(vrams<&cut2_message_script>(), of(kCut2Message));
}

// Every step moves on or stays, but the rests (each its own number); the walk is by hand.
TEST(Scene119Listing, EachRoutineMovesOnOrStaysAndTheRestsHold) {
    // The first argument is the rest step. For every script but the two directors it is the last
    // index of the array, such as 8 for the nine camera steps.
    expect_forward_to_rest<&cut1_camera_script>(8, 1);
    expect_forward_to_rest<&cut1_light_script>(5);
    expect_forward_to_rest<&cut1_step_wait_script>(5);
    expect_forward_to_rest<&cut1_stage_script>(5);
    expect_forward_to_rest<&cut1_support_cast_script>(5);
    expect_forward_to_rest<&cut1_flag_script>(5);
    expect_forward_to_rest<&cut1_alpha_pulse_script>(5);
    expect_forward_to_rest<&cut1_first_wait_script>(4);
    expect_forward_to_rest<&cut1_second_wait_script>(4);
    expect_forward_to_rest<&cut1_third_wait_script>(4);
    expect_forward_to_rest<&cut1_walker_script>(20);
    expect_forward_to_rest<&cut1_kind45_script>(11);
    // The directors have ten steps and two rests, so both 8 and 9 are given here.
    expect_forward_to_rest<&cut1_director_script>(8, -1, 9);
    expect_forward_to_rest<&cut1_message_script>(11);
    expect_forward_to_rest<&cut2_camera_script>(12);
    expect_forward_to_rest<&cut2_light_script>(5);
    expect_forward_to_rest<&cut2_step_wait_script>(5);
    expect_forward_to_rest<&cut2_stage_script>(5);
    expect_forward_to_rest<&cut2_support_cast_script>(5);
    expect_forward_to_rest<&cut2_flag_script>(5);
    expect_forward_to_rest<&cut2_hiding_script>(5);
    expect_forward_to_rest<&cut2_first_wait_script>(4);
    expect_forward_to_rest<&cut2_second_wait_script>(4);
    expect_forward_to_rest<&cut2_third_wait_script>(4);
    expect_forward_to_rest<&cut2_walker_script>(12);
    expect_forward_to_rest<&cut2_kind45_script>(16);
    expect_forward_to_rest<&cut2_kind47_script>(26);
    expect_forward_to_rest<&cut2_kind47b_script>(21);
    // Two rests again, at the same numbers as in the first cut's director.
    expect_forward_to_rest<&cut2_director_script>(8, -1, 9);
    expect_forward_to_rest<&cut2_message_script>(57);
}

// The total adds up as 115 steps of the first cut, 211 of the second, two pulse subroutines and
// four empty routines: 115 + 211 + 2 + 4 = 332. A routine added to a script has to be entered in
// its array and in this total.
TEST(Scene119Listing, File45Registers332RoutinesEachOnceWithItsSubroutinesAndEmptyRoutines) {
    std::vector<uint32_t> listed;
    // The arrays have different lengths and therefore different types; as spans they fit into one
    // list that the loop can walk.
    for (auto l : {std::span<const uint32_t>(kCut1Camera), std::span<const uint32_t>(kCut1Lights), std::span<const uint32_t>(kCut1StepWait),
                   std::span<const uint32_t>(kCut1Stage), std::span<const uint32_t>(kCut1Support), std::span<const uint32_t>(kCut1Flag),
                   std::span<const uint32_t>(kCut1AlphaPulse), std::span<const uint32_t>(kCut1Wait1), std::span<const uint32_t>(kCut1Wait2),
                   std::span<const uint32_t>(kCut1Wait3), std::span<const uint32_t>(kCut1Walker), std::span<const uint32_t>(kCut1Kind45),
                   std::span<const uint32_t>(kCut1Director), std::span<const uint32_t>(kCut1Message), std::span<const uint32_t>(kCut2Camera),
                   std::span<const uint32_t>(kCut2Lights), std::span<const uint32_t>(kCut2StepWait), std::span<const uint32_t>(kCut2Stage),
                   std::span<const uint32_t>(kCut2Support), std::span<const uint32_t>(kCut2Flag), std::span<const uint32_t>(kCut2Hiding),
                   std::span<const uint32_t>(kCut2Wait1), std::span<const uint32_t>(kCut2Wait2), std::span<const uint32_t>(kCut2Wait3),
                   std::span<const uint32_t>(kCut2Walker), std::span<const uint32_t>(kCut2Kind45), std::span<const uint32_t>(kCut2Kind47),
                   std::span<const uint32_t>(kCut2Kind47b), std::span<const uint32_t>(kCut2Director), std::span<const uint32_t>(kCut2Message)})
        listed.insert(listed.end(), l.begin(), l.end());
    // The two module subroutines (the pulses) and the four empty routines.
    const uint32_t others[] = {0x801E2290, 0x801E2EFC, 0x801E2E4C, 0x801E45D4, 0x801E4ED8, 0x801E4F88};
    // Added before sorting, so the checks for duplicates and bounds cover these six as well.
    listed.insert(listed.end(), std::begin(others), std::end(others));
    // Sorting puts the lowest address in front and the highest at the back, which the two bounds
    // checks rely on.
    std::sort(listed.begin(), listed.end());
    // Counts with duplicates. The set on the next line drops them, so the two together tell a
    // wrong total from a repeated address.
    ASSERT_EQ(listed.size(), 332u);
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), 332u) << "no address twice";
    EXPECT_GE(listed.front(), 0x801E1BE0u);
    // The upper bound is exclusive. The highest routine is the message script's last step at
    // 0x801E7774, 0x10 bytes below it.
    EXPECT_LT(listed.back(), 0x801E7784u) << "inside the file's code";
    // Hands over the complete list, steps and extra routines alike, to be matched against the rows
    // of this code file.
    gametest::expect_rows_exactly(kFile, listed);
    // Ties the two subroutine names to the addresses typed above, which would otherwise be bare
    // numbers in the list.
    EXPECT_EQ(vram::cut1_ambient_pulse, 0x801E2290u);
    EXPECT_EQ(vram::cut1_alpha_pulse, 0x801E2EFCu);
    // The first cut's routines below 0x801E3F70, the second's from there.
    EXPECT_LT(kCut1Message[std::size(kCut1Message) - 1], 0x801E3F70u);
    EXPECT_EQ(kCut2Camera[0], 0x801E3F70u);
}

using script_seen::Seen;
using script_seen::seen;

// The message scripts' lists (contiguous in the file's data), messages and
// wait steps; every wait on actor 7 of the same cut's scripts is one of them.
TEST(Scene119Listing, TheMessageScriptsListsMessagesAndWaitsComeInOrder) {
    // Collects what the script uses: its wait lists as pairs of address and entry count, its
    // messages, and the steps that wait.
    const Seen m1 = seen<&cut1_message_script>();
    // One entry takes 12 bytes, so the second list starts where the first ends: 0x801E828C + 12 =
    // 0x801E8298.
    EXPECT_EQ(m1.lists, (std::vector<std::pair<uint32_t, uint32_t>>{{0x801E828C, 1}, {0x801E8298, 1}}));
    EXPECT_EQ(m1.messages, (std::vector<uint32_t>{0x801E7790}));
    // One wait step for each of the two lists, in the same order.
    EXPECT_EQ(m1.wait_tests, (std::vector<int32_t>{3, 8}));
    // The kind-45 actor follows both waits, so moving either step in the message script means
    // changing this script too.
    EXPECT_EQ(seen<&cut1_kind45_script>().thresholds, (std::vector<int32_t>{3, 8}));

    const Seen m2 = seen<&cut2_message_script>();
    // Fourteen lists: eight with one entry, four with two and two with three, 22 entries in all.
    const std::vector<std::pair<uint32_t, uint32_t>> lists = {
        {0x801E8610, 1}, {0x801E861C, 1}, {0x801E8628, 1}, {0x801E8634, 1}, {0x801E8640, 1}, {0x801E864C, 1}, {0x801E8658, 1},
        {0x801E8664, 1}, {0x801E8670, 2}, {0x801E8688, 2}, {0x801E86A0, 2}, {0x801E86B8, 2}, {0x801E86D0, 3}, {0x801E86F4, 3}};
    EXPECT_EQ(m2.lists, lists);
    // Walks the lists by their sizes: each must start exactly where the one before it ended, so a
    // gap, an overlap or a wrong count shows at once.
    uint32_t next = 0x801E8610;
    for (const auto& [table, n] : lists) {
        EXPECT_EQ(table, next);
        // The two entries at 0x801E8670 take 24 bytes, which leads to 0x801E8688, the next list.
        next = table + 12 * n;
    }
    // The end of the last list. The 22 entries take 264 bytes, or 0x108, from 0x801E8610.
    EXPECT_EQ(next, 0x801E8718u);
    // The order is the order of use in the script, so two swapped messages fail even though the
    // same six are there.
    EXPECT_EQ(m2.messages, (std::vector<uint32_t>{0x801E7818, 0x801E7868, 0x801E79B8, 0x801E7B14, 0x801E7CF0, 0x801E7F74}));
    // As many waits as lists, fourteen each. The vector keeps their order for the comparison, and
    // the set below serves only to look a step up.
    const std::vector<int32_t> waits = {3, 8, 11, 14, 17, 22, 25, 30, 33, 38, 41, 46, 49, 54};
    EXPECT_EQ(m2.wait_tests, waits);
    const std::set<int32_t> wait_set(waits.begin(), waits.end());
    // The first, 33, is the step that the camera's step 3 waits for in the cut's own test.
    EXPECT_EQ(seen<&cut2_camera_script>().thresholds, (std::vector<int32_t>{33, 38, 49, 54}));
    EXPECT_EQ(seen<&cut2_kind45_script>().thresholds, (std::vector<int32_t>{33, 38, 41, 46}));
    EXPECT_EQ(seen<&cut2_kind47_script>().thresholds, (std::vector<int32_t>{3, 8, 25, 30, 41, 46, 49, 54}));
    // The second kind-47 actor shares only 49 and 54 with the first one; 11, 14, 17 and 22 are
    // followed by this script alone.
    EXPECT_EQ(seen<&cut2_kind47b_script>().thresholds, (std::vector<int32_t>{11, 14, 17, 22, 49, 54}));
    // The four lists above are typed by hand, so this ties them to the message script itself.
    // Between them they name all fourteen wait steps. If a step is inserted in the message script,
    // the waits move and a threshold left at its old number is caught here.
    for (const Seen& s : {seen<&cut2_camera_script>(), seen<&cut2_kind45_script>(), seen<&cut2_kind47_script>(), seen<&cut2_kind47b_script>()})
        for (int32_t k : s.thresholds) EXPECT_TRUE(wait_set.contains(k)) << k;
}

}  // namespace scene_119_listing_test
