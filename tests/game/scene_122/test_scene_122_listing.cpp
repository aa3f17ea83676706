// Scene 122's listing against the scene's tables: every step's routine
// address as the module lays them out, the rests and the stray rests after
// the camera's hold, script G's and the kind-41 script's, the message steps the camera waits on, and code file 48's
// rows, none twice.
#include <set>
#include <vector>

#include "game/code_files.h"
#include "game/scene_122/camera.h"
#include "game/scene_122/cast.h"
#include "game/scene_122/fades.h"
#include "game/scene_122/late_stage.h"
#include "game/scene_122/lights.h"
#include "game/scene_122/messages.h"
#include "game/scene_122/scene_122.h"
#include "game/scene_122/stage_animation.h"
#include "game/scene_122/stage_build.h"
#include "game/scene_122/stage_parts.h"
#include "game/vram/scene_122.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_122_listing_test {

namespace s122 = game::scene_122;
using script_seen::vrams;
using V = std::vector<uint32_t>;

using Listed = gametest::ListedSteps;

// Pairs each script's step addresses, as its table gives them (got), with the addresses written
// out by hand (want). The scripts stand in ascending address order, so the last step of one comes
// before the first of the next. Two tests use the list: one compares the pairs, the other adds up
// the want sizes, so a step added to a script must be added here too.
std::vector<Listed> listed() {
    // Gaps inside a script are not always one long step. Script A goes from 0x801E55C8 to
    // 0x801E5714 because two subroutines, 0x801E560C and 0x801E5690, lie between its steps 0 and
    // 1. Scripts B and D hold subroutines after their step 0 in the same way; kSubroutines lists
    // these apart.
    return {
        {"camera", vrams<&s122::camera_script>(),
         {0x801E1BE0, 0x801E1C74, 0x801E1D24, 0x801E1DE0, 0x801E1E60, 0x801E1EAC, 0x801E1F5C, 0x801E1FD4, 0x801E2054,
          0x801E20D8, 0x801E217C, 0x801E2220, 0x801E2230, 0x801E2294, 0x801E22E8, 0x801E233C, 0x801E23A4, 0x801E23F8,
          0x801E2408, 0x801E2418, 0x801E2428}},
        {"light", vrams<&s122::light_script>(),
         {0x801E2438, 0x801E2474, 0x801E2500, 0x801E2554, 0x801E25DC, 0x801E2700, 0x801E274C, 0x801E287C, 0x801E28F0,
          0x801E2AA4, 0x801E2B44, 0x801E2B54, 0x801E2B64, 0x801E2B74, 0x801E2B84}},
        {"light wait", vrams<&s122::light_wait_script>(), {0x801E2B94, 0x801E2BD4, 0x801E2BE4, 0x801E2BF4, 0x801E2C04, 0x801E2C14}},
        {"set build", vrams<&s122::set_build_script>(), {0x801E2C24, 0x801E2D10, 0x801E4428, 0x801E4438, 0x801E4448, 0x801E4458}},
        {"part 2", vrams<&s122::part2_script>(), {0x801E4468, 0x801E44AC, 0x801E450C, 0x801E4654, 0x801E4664, 0x801E4674, 0x801E4684}},
        {"part 3", vrams<&s122::part3_script>(),
         {0x801E4694, 0x801E46D8, 0x801E472C, 0x801E47E4, 0x801E483C, 0x801E48E8, 0x801E49A0, 0x801E4A4C, 0x801E4AF4,
          0x801E4BAC, 0x801E4C04, 0x801E4CB0, 0x801E4D2C, 0x801E4D3C, 0x801E4D4C, 0x801E4D5C, 0x801E4D6C, 0x801E4DBC,
          0x801E4E74, 0x801E4ECC, 0x801E4F6C}},
        {"part 4", vrams<&s122::part4_script>(),
         {0x801E4F7C, 0x801E4FC0, 0x801E500C, 0x801E5154, 0x801E5164, 0x801E5174, 0x801E5184, 0x801E5194}},
        {"parts 5 and 22", vrams<&s122::twin_script>(),
         {0x801E51A4, 0x801E51E8, 0x801E5260, 0x801E53B8, 0x801E5404, 0x801E5568, 0x801E5578, 0x801E5588, 0x801E5598,
          0x801E55A8, 0x801E55B8}},
        {"script A", vrams<&s122::script_a>(),
         {0x801E55C8, 0x801E5714, 0x801E5744, 0x801E5798, 0x801E58E4, 0x801E59AC, 0x801E5A00, 0x801E5B64, 0x801E5B74,
          0x801E5B84, 0x801E5B94, 0x801E5BA4}},
        {"script B", vrams<&s122::script_b>(),
         {0x801E5BB4, 0x801E5DF8, 0x801E5EAC, 0x801E5FE8, 0x801E6064, 0x801E6148, 0x801E6244, 0x801E6328, 0x801E637C,
          0x801E64C4, 0x801E64D4, 0x801E64E4, 0x801E64F4}},
        {"script C", vrams<&s122::script_c>(),
         {0x801E6504, 0x801E6548, 0x801E65B0, 0x801E66F8, 0x801E6708, 0x801E6718, 0x801E6728, 0x801E6738, 0x801E6748,
          0x801E6758, 0x801E6768}},
        {"script D", vrams<&s122::script_d>(),
         {0x801E6778, 0x801E68D4, 0x801E6988, 0x801E6AC4, 0x801E6B18, 0x801E6C60, 0x801E6D14, 0x801E6E50, 0x801E6EA4,
          0x801E6FEC, 0x801E6FFC, 0x801E700C, 0x801E701C}},
        {"script E", vrams<&s122::script_e>(),
         {0x801E702C, 0x801E7070, 0x801E70D0, 0x801E7220, 0x801E724C, 0x801E7278, 0x801E72A4, 0x801E72D0}},
        {"script F", vrams<&s122::script_f>(),
         {0x801E72FC, 0x801E7340, 0x801E738C, 0x801E74E0, 0x801E7634, 0x801E7788, 0x801E78DC, 0x801E7A24, 0x801E7A34,
          0x801E7A44, 0x801E7A54}},
        {"script G", vrams<&s122::script_g>(),
         {0x801E7A64, 0x801E7AA8, 0x801E7B50, 0x801E7BF0, 0x801E7D44, 0x801E7DF8, 0x801E7E08, 0x801E7E18, 0x801E7E28,
          0x801E7E68, 0x801E7E78}},
        {"kind 41", vrams<&s122::kind41_script>(),
         {0x801E7E88, 0x801E7F1C, 0x801E7F74, 0x801E803C, 0x801E804C, 0x801E807C, 0x801E81E8, 0x801E8280, 0x801E8290,
          0x801E82F4, 0x801E8358, 0x801E84CC, 0x801E8604, 0x801E865C, 0x801E86B4, 0x801E86C4, 0x801E8728, 0x801E8780,
          0x801E8790, 0x801E87CC, 0x801E87DC, 0x801E87EC, 0x801E8850, 0x801E88A8, 0x801E88B8, 0x801E891C, 0x801E8974,
          0x801E8984, 0x801E89E8, 0x801E8A40, 0x801E8A50, 0x801E8A8C, 0x801E8A9C, 0x801E8AAC, 0x801E8ABC, 0x801E8ACC,
          0x801E8B20, 0x801E8B68, 0x801E8BC0, 0x801E8BD0, 0x801E8C24, 0x801E8C34, 0x801E8C7C, 0x801E8CE8, 0x801E8D48,
          0x801E8DDC, 0x801E8DEC, 0x801E8DFC, 0x801E8E0C, 0x801E8E1C, 0x801E8E2C}},
        {"kind 47", vrams<&s122::kind47_script>(),
         {0x801E8E3C, 0x801E8E80, 0x801E8F58, 0x801E8F68, 0x801E8F98, 0x801E90F8, 0x801E9204, 0x801E925C, 0x801E926C,
          0x801E927C, 0x801E928C, 0x801E929C}},
        {"fade", vrams<&s122::fade_script>(),
         {0x801E92AC, 0x801E9334, 0x801E9364, 0x801E9374, 0x801E9384, 0x801E9394, 0x801E93A4, 0x801E9434, 0x801E945C,
          0x801E946C}},
        {"message", vrams<&s122::message_script>(),
         {0x801E947C, 0x801E948C, 0x801E94C0, 0x801E94F0, 0x801E9540, 0x801E9570, 0x801E9598, 0x801E9600, 0x801E9630,
          0x801E9664, 0x801E9694, 0x801E96BC, 0x801E9724, 0x801E9754, 0x801E977C, 0x801E978C, 0x801E97BC, 0x801E97E8}},
    };
}

TEST(Scene122Listing, EachStepIsAtItsRoutineInStepOrder) {
    // Whole vectors are compared, so a missing, extra or swapped step fails as well as a wrong
    // address. EXPECT rather than ASSERT lets the loop go on to the remaining scripts, and the
    // name tells which one differs.
    for (const Listed& s : listed()) EXPECT_EQ(s.got, s.want) << s.name;
}

// Each script's rest, and the steps its rows return: the camera's hold at 18
// followed by the two rests no step leads to (19 and 20 return themselves).
TEST(Scene122Listing, TheScriptsRestWhereTheModuleHoldsThem) {
    // Collects the steps that can only return themselves. Both stay and next must equal the row's
    // index: a waiting step also stays on itself, but its next differs, so it is not counted.
    const auto rests = [](const auto& info) {
        std::vector<int32_t> out;
        // One row can stand for a run of steps. The test for a rest uses the row's first index,
        // and k then numbers the run: a row at index 8 with count 3 would give 8, 9 and 10.
        for (const auto& r : info)
            for (uint32_t k = 0; k < r.count; ++k)
                if (r.stay == r.index && r.next == r.index) out.push_back(r.index + static_cast<int32_t>(k));
        // The steps come out in row order and are not sorted, so the ascending lists expected
        // below also need the rows to be in step order.
        return out;
    };
    // In every script but the message one the final step is a rest, so the last number of each
    // list is the script's step count less one: the camera has 21 steps and ends at 20.
    EXPECT_EQ(rests(script_seen::info_of<&s122::camera_script>), (std::vector<int32_t>{18, 19, 20}));
    EXPECT_EQ(rests(script_seen::info_of<&s122::light_script>), (std::vector<int32_t>{14}));
    EXPECT_EQ(rests(script_seen::info_of<&s122::light_wait_script>), (std::vector<int32_t>{5}));
    EXPECT_EQ(rests(script_seen::info_of<&s122::set_build_script>), (std::vector<int32_t>{5}));
    EXPECT_EQ(rests(script_seen::info_of<&s122::part2_script>), (std::vector<int32_t>{6}));
    EXPECT_EQ(rests(script_seen::info_of<&s122::part3_script>), (std::vector<int32_t>{20}));
    EXPECT_EQ(rests(script_seen::info_of<&s122::part4_script>), (std::vector<int32_t>{7}));
    EXPECT_EQ(rests(script_seen::info_of<&s122::twin_script>), (std::vector<int32_t>{8, 9, 10}));
    EXPECT_EQ(rests(script_seen::info_of<&s122::script_a>), (std::vector<int32_t>{11}));
    EXPECT_EQ(rests(script_seen::info_of<&s122::script_b>), (std::vector<int32_t>{12}));
    // Script C comes to rest at 6 when the scene is played through; 7 to 10 are further steps that
    // return themselves.
    EXPECT_EQ(rests(script_seen::info_of<&s122::script_c>), (std::vector<int32_t>{6, 7, 8, 9, 10}));
    EXPECT_EQ(rests(script_seen::info_of<&s122::script_d>), (std::vector<int32_t>{12}));
    // A rest may still do work on each call: step 7 here goes on turning set part 12 by 34 while
    // it returns 7.
    EXPECT_EQ(rests(script_seen::info_of<&s122::script_e>), (std::vector<int32_t>{7}));
    EXPECT_EQ(rests(script_seen::info_of<&s122::script_f>), (std::vector<int32_t>{10}));
    EXPECT_EQ(rests(script_seen::info_of<&s122::script_g>), (std::vector<int32_t>{8, 9, 10})) << "two rests after the hold";
    EXPECT_EQ(rests(script_seen::info_of<&s122::kind41_script>), (std::vector<int32_t>{45, 46, 47, 48, 49, 50})) << "five rests after the hold";
    EXPECT_EQ(rests(script_seen::info_of<&s122::kind47_script>), (std::vector<int32_t>{11}));
    EXPECT_EQ(rests(script_seen::info_of<&s122::fade_script>), (std::vector<int32_t>{8, 9}));
    // Step 16 moves on to 17, and 17 either stays or goes back to 16, so neither has stay and next
    // both equal to its own index.
    EXPECT_TRUE(rests(script_seen::info_of<&s122::message_script>).empty()) << "it ends in a loop of 16 and 17";
}

TEST(Scene122Listing, TheCameraWaitsOnTheMessageScriptsStepsFourSevenAndTwelve) {
    // These are the steps at which the message script itself waits on a published list, so the two
    // sides meet there. The first list names one script and the other two name two, which is why
    // the kind-41 script below has no 4.
    EXPECT_EQ(script_seen::seen<&s122::camera_script>().thresholds, (std::vector<int32_t>{4, 7, 12}));
    EXPECT_EQ(script_seen::seen<&s122::kind41_script>().thresholds, (std::vector<int32_t>{7, 12})) << "and the kind-41 script on 7 and 12";
}

// The module subroutines the steps call, at their addresses.
const V kSubroutines = {0x801E560C, 0x801E5690, 0x801E5BF8, 0x801E5C00, 0x801E5CE4,
                        0x801E5CFC, 0x801E67BC, 0x801E67C8, 0x801E684C, 0x801E685C};

TEST(Scene122Listing, TheSubroutinesStandAtTheirAddresses) {
    namespace v = game::scene_122::vram;
    // The comparison goes by position, so the names must keep the ascending address order of
    // kSubroutines. The other tests run these routines through the same constants, and a wrong one
    // would make them call something else.
    EXPECT_EQ((V{v::part6_frames, v::part7_frames, v::part9_nothing, v::part9_cycle, v::part9_bob_start, v::part9_bob,
                 v::part11_frames_first, v::part11_frames, v::part11_frames_last, v::part11_frames_back}),
              kSubroutines);
}

TEST(Scene122Listing, CodeFile48HoldsEveryStepOnceInsideTheModule) {
    // One set serves all the parts of the code file, so an address repeated in two different parts
    // is caught as well as one repeated within a part.
    std::set<uint32_t> seen;
    std::size_t rows = 0;
    for (const auto part : game::code_file_rows(s122::kFile))
        for (const auto& row : part) {
            ++rows;
            // insert gives false in second when the address is already there. The row has been
            // counted by then, so a duplicate also upsets the totals below.
            EXPECT_TRUE(seen.insert(row.vram).second) << std::hex << row.vram;
            EXPECT_GE(row.vram, 0x801E1BE0u);
            // The bound is exclusive: 0x801E9820 is where the first message record lies, just past
            // the code of the last message step at 0x801E97E8.
            EXPECT_LT(row.vram, 0x801E9820u);
        }
    std::size_t listed_steps = 0;
    for (const Listed& s : listed()) listed_steps += s.want.size();
    // The 19 scripts list 265 steps, and the 10 subroutines bring that to 275.
    EXPECT_EQ(rows, listed_steps + kSubroutines.size());
    // The fixed total guards against both sides changing together: a step added to the rows and to
    // the list alike would still pass the comparison above, but not this one.
    EXPECT_EQ(rows, 275u);
}

}  // namespace scene_122_listing_test
