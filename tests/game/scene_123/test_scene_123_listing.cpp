// Scene 123's listing against the scene's tables: every step's routine address
// as the module lays them out, each script's rests, the message script's
// meetings the other scripts wait on, and code file 49's rows, none twice.
#include <set>
#include <vector>

#include "game/code_files.h"
#include "game/scene_123/camera.h"
#include "game/scene_123/fades.h"
#include "game/scene_123/kind41.h"
#include "game/scene_123/kind45.h"
#include "game/scene_123/kind47.h"
#include "game/scene_123/lights.h"
#include "game/scene_123/messages.h"
#include "game/scene_123/scene_123.h"
#include "game/scene_123/stage.h"
#include "game/vram/scene_123.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_123_listing_test {

namespace s123 = game::scene_123;
using script_seen::vrams;
using V = std::vector<uint32_t>;

using Listed = gametest::ListedSteps;

// Steps of 16 bytes from `first`: n of them.
V run_of(uint32_t first, uint32_t n) {
    // Covers a stretch where steps lie 16 bytes apart, so only its first address is written out.
    // For example, run_of(0x801E2824, 6) gives 0x801E2824 to 0x801E2874, and 16 further on,
    // 0x801E2884, is already the light wait script's step 0. An n of 0 gives an empty list.
    V out;
    for (uint32_t k = 0; k < n; ++k) out.push_back(first + 16 * k);
    return out;
}
// Keeps the parts in argument order and drops nothing. The order matters because a step's number
// is its place in the list: with two addresses ahead of it, run_of(0x801E2824, 6) holds the light
// script's steps 2 to 7.
V joined(std::initializer_list<V> parts) {
    V out;
    for (const V& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Pairs the addresses taken from each script with the same addresses written out by hand. The
// hand-written lists also feed the row count for code file 49 below, so adding or removing a step
// here moves that total too.
std::vector<Listed> listed() {
    return {
        {"camera", vrams<&s123::camera_script>(),
         {0x801E1BE0, 0x801E1C6C, 0x801E1C7C, 0x801E1C8C, 0x801E1CF4, 0x801E1D48, 0x801E1D9C, 0x801E1F78, 0x801E1FCC,
          0x801E1FDC, 0x801E20F4, 0x801E2518, 0x801E2540, 0x801E2630, 0x801E26E4, 0x801E2734}},
        {"light", vrams<&s123::light_script>(), joined({{0x801E275C, 0x801E2798}, run_of(0x801E2824, 6)})},
        {"light wait", vrams<&s123::light_wait_script>(), joined({{0x801E2884}, run_of(0x801E28C4, 5)})},
        {"set", vrams<&s123::set_script>(), {0x801E2914, 0x801E2968, 0x801E3814, 0x801E3840, 0x801E386C, 0x801E387C}},
        {"set piece", vrams<&s123::set_piece_script>(),
         joined({{0x801E388C, 0x801E38D0, 0x801E3928, 0x801E39E0, 0x801E3A38}, run_of(0x801E3AE4, 4)})},
        {"kind 41", vrams<&s123::kind41_script>(),
         joined({{0x801E3B24, 0x801E3C30, 0x801E3CF8, 0x801E3DD0}, run_of(0x801E4000, 3),
                 {0x801E4030, 0x801E4048, 0x801E40C4, 0x801E411C, 0x801E412C, 0x801E4174, 0x801E41E0, 0x801E42EC, 0x801E4434,
                  0x801E4484, 0x801E459C, 0x801E4624, 0x801E4684, 0x801E4748, 0x801E4780, 0x801E47EC},
                 run_of(0x801E49D0, 8)})},
        {"kind 45", vrams<&s123::kind45_script>(),
         joined({{0x801E4A50, 0x801E4A94}, run_of(0x801E4B6C, 3), {0x801E4B9C, 0x801E4BF0, 0x801E4C40, 0x801E4C98, 0x801E4CF8,
                  0x801E4D50}, run_of(0x801E4DA4, 2),
                 {0x801E4DC4, 0x801E4E24, 0x801E4E7C, 0x801E4ED4, 0x801E4F2C, 0x801E4F90, 0x801E4FE8, 0x801E5018, 0x801E510C,
                  0x801E522C, 0x801E527C, 0x801E53D0},
                 run_of(0x801E54A0, 6)})},
        {"first kind 47", vrams<&s123::kind47_first_script>(),
         joined({{0x801E5500, 0x801E5544}, run_of(0x801E562C, 3),
                 {0x801E565C, 0x801E56A4, 0x801E56FC, 0x801E5754, 0x801E57AC, 0x801E5800, 0x801E5854, 0x801E589C, 0x801E58F4,
                  0x801E594C, 0x801E59A4, 0x801E59F8},
                 run_of(0x801E5A08, 4)})},
        {"second kind 47", vrams<&s123::kind47_second_script>(),
         joined({{0x801E5A48, 0x801E5A8C}, run_of(0x801E5B84, 3),
                 {0x801E5BB4, 0x801E5C08, 0x801E5C50, 0x801E5CA8, 0x801E5D00, 0x801E5D58, 0x801E5DAC, 0x801E5DBC}})},
        {"third kind 47", vrams<&s123::kind47_third_script>(), joined({{0x801E5DCC, 0x801E5E10}, run_of(0x801E5F18, 5)})},
        {"fade", vrams<&s123::fade_script>(),
         joined({{0x801E5F68, 0x801E5FF0}, run_of(0x801E6020, 3), {0x801E6050, 0x801E6098, 0x801E6130, 0x801E6158}})},
        {"message", vrams<&s123::message_script>(),
         {0x801E6168, 0x801E6178, 0x801E61AC, 0x801E61DC, 0x801E6244, 0x801E6274, 0x801E629C, 0x801E62EC, 0x801E631C,
          0x801E6350, 0x801E6380, 0x801E63A8, 0x801E63F8, 0x801E6428, 0x801E6450, 0x801E64B8, 0x801E64E8, 0x801E651C,
          0x801E654C, 0x801E6574, 0x801E65DC, 0x801E660C, 0x801E6634, 0x801E6684, 0x801E66B4, 0x801E66E8, 0x801E6718,
          0x801E6740, 0x801E6790, 0x801E67C0, 0x801E67E8, 0x801E67F8}},
    };
}

// Vectors compare by length and then element by element, so a missing, extra or swapped step fails
// as well as a wrong address.
TEST(Scene123Listing, EachStepIsAtItsRoutineInStepOrder) {
    for (const Listed& s : listed()) EXPECT_EQ(s.got, s.want) << s.name;
}

// Each script's rests: the steps that return their own number and do nothing
// else (the routine steps that hold are not counted: 10 and 22 by hand, and
// the camera's 15, which follows every frame).
TEST(Scene123Listing, TheScriptsRestWhereTheModuleHoldsThem) {
    // One row can stand for r.count steps in a row, with stay and next held against the row's
    // first number. A resting row with index 23 and count 8 gives 23 to 30. A constant step whose
    // next is another number is passed over, since the script moves on from it.
    const auto rests = [](const auto& info) {
        std::vector<int32_t> out;
        for (const auto& r : info)
            for (uint32_t k = 0; k < r.count; ++k)
                if (r.constant && r.stay == r.index && r.next == r.index) out.push_back(r.index + static_cast<int32_t>(k));
        return out;
    };
    using I = std::vector<int32_t>;
    // None of the camera's 16 steps, 0 to 15, counts as a rest, so the last row is looked at
    // directly: its next must be its own number.
    EXPECT_TRUE(rests(script_seen::info_of<&s123::camera_script>).empty());
    EXPECT_EQ(script_seen::info_of<&s123::camera_script>.back().next, 15) << "the follow every frame";
    // Steps 2 to 7 all lie in the light script's 16-byte run, yet only 7 rests, so short spacing
    // alone does not make a step a rest.
    EXPECT_EQ(rests(script_seen::info_of<&s123::light_script>), (I{7}));
    EXPECT_EQ(rests(script_seen::info_of<&s123::light_wait_script>), (I{5}));
    EXPECT_EQ(rests(script_seen::info_of<&s123::set_script>), (I{5}));
    EXPECT_EQ(rests(script_seen::info_of<&s123::set_piece_script>), (I{8}));
    // The last run_of in the kind 41 list has eight steps and starts at number 23, after 4 + 3 +
    // 16 others. All eight rest, and they follow step 22, which holds by a routine of its own.
    EXPECT_EQ(rests(script_seen::info_of<&s123::kind41_script>), (I{23, 24, 25, 26, 27, 28, 29, 30}));
    EXPECT_EQ(rests(script_seen::info_of<&s123::kind45_script>), (I{25, 26, 27, 28, 29, 30}));
    EXPECT_EQ(rests(script_seen::info_of<&s123::kind47_first_script>), (I{17, 18, 19, 20}));
    EXPECT_EQ(rests(script_seen::info_of<&s123::kind47_second_script>), (I{12}));
    EXPECT_EQ(rests(script_seen::info_of<&s123::kind47_third_script>), (I{6}));
    EXPECT_EQ(rests(script_seen::info_of<&s123::fade_script>), (I{8}));
    EXPECT_EQ(rests(script_seen::info_of<&s123::message_script>), (I{31}));
}

// The other scripts meet the message script exactly at its step-wait done steps.
TEST(Scene123Listing, TheMeetingsAreTheMessageScriptsWaitSteps) {
    using I = std::vector<int32_t>;
    // Together the four lists of thresholds must cover the message script's seven wait tests: the
    // camera and the first kind 47 share 4, 15 and 20, kind 45 has 7 and 12, and the second kind
    // 47 has 23 and 28. A message step renumbered on one side only breaks the match.
    EXPECT_EQ(script_seen::seen<&s123::camera_script>().thresholds, (I{4, 15, 20}));
    EXPECT_EQ(script_seen::seen<&s123::kind45_script>().thresholds, (I{7, 12}));
    EXPECT_EQ(script_seen::seen<&s123::kind47_first_script>().thresholds, (I{4, 15, 20}));
    EXPECT_EQ(script_seen::seen<&s123::kind47_second_script>().thresholds, (I{23, 28}));
    EXPECT_EQ(script_seen::seen<&s123::message_script>().wait_tests, (I{4, 7, 12, 15, 20, 23, 28}));
}

TEST(Scene123Listing, TheFollowRoutineStandsAmongTheCamerasSteps) {
    // The address lies between the camera's steps 9 (0x801E1FDC) and 10 (0x801E20F4) but is not in
    // the step list. Both constants must agree on it.
    EXPECT_EQ(game::scene_123::vram::camera_follow, 0x801E2044u);
    EXPECT_EQ(s123::kFollow, 0x801E2044u);
}

TEST(Scene123Listing, CodeFile49HoldsEveryStepOnceInsideTheModulesCode) {
    // Shared by all the file's parts, so an address repeated in two different parts is caught as
    // well as one repeated within a part.
    std::set<uint32_t> seen;
    std::size_t rows = 0;
    for (const auto part : game::code_file_rows(s123::kFile))
        for (const auto& row : part) {
            ++rows;
            // insert reports false in second when the address is already there, and the message
            // prints that address in hex.
            EXPECT_TRUE(seen.insert(row.vram).second) << std::hex << row.vram;
            // The range starts at the camera's step 0 and ends, exclusive, 16 bytes after the
            // message script's last step: 0x801E67F8 + 16 = 0x801E6808.
            EXPECT_GE(row.vram, 0x801E1BE0u);
            EXPECT_LT(row.vram, 0x801E6808u);
        }
    std::size_t listed_steps = 0;
    for (const Listed& s : listed()) listed_steps += s.want.size();
    // The twelve lists hold 189 steps; the one row more is not a listed step.
    EXPECT_EQ(rows, listed_steps + 1);
    // A fixed total as well, so a step dropped from both the file's rows and the lists above still
    // fails.
    EXPECT_EQ(rows, 190u);
}

}  // namespace scene_123_listing_test
