// Code file 41's rows against the scripts' tables: each script's routines in
// step order; every script complete (no step left marked) inside its span;
// next and stay for every routine; the file's 258 routines each registered
// once, with the sweep and the column.
#include <algorithm>
#include <set>
#include <vector>

#include "game/scene_115/camera.h"
#include "game/scene_115/cast.h"
#include "game/scene_115/closing.h"
#include "game/scene_115/effects.h"
#include "game/scene_115/lights.h"
#include "game/scene_115/props.h"
#include "game/scene_115/stage.h"
#include "game/vram/scene_115.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_115_listing_test {

using namespace game::scene_115;  // NOLINT

using script_seen::of;
using script_seen::vrams;

// clang-format off
constexpr uint32_t kCamera[] = {0x801E1BE0, 0x801E1C3C, 0x801E1D18, 0x801E1D28, 0x801E1D90, 0x801E1DE4, 0x801E1E38, 0x801E1EA0, 0x801E1EF4,
                                0x801E1F48, 0x801E1FAC, 0x801E2000, 0x801E2054, 0x801E20BC, 0x801E2110, 0x801E2164, 0x801E21C8, 0x801E221C,
                                0x801E222C, 0x801E227C, 0x801E234C, 0x801E2398, 0x801E2464, 0x801E24B0, 0x801E258C, 0x801E25D8, 0x801E26B4,
                                0x801E2700, 0x801E27D4, 0x801E2820, 0x801E28F4, 0x801E2940, 0x801E2A14, 0x801E2A60, 0x801E2B34, 0x801E2B44,
                                0x801E2B54, 0x801E2B64, 0x801E2B74, 0x801E2B84, 0x801E2B94};
// An entry's position is its step number. The sweep at 0x801E2BE0 lies between steps 0 and 1 but
// is not a step, so it is left out here and added in the registration test.
constexpr uint32_t kLights[] = {0x801E2BA4, 0x801E2C38, 0x801E2CF4, 0x801E2D1C, 0x801E2D44, 0x801E2D6C};
// The last three routines are 0x10 bytes apart, room for four MIPS instructions. They are the
// rests from step 8 on.
constexpr uint32_t kSetUp[] = {0x801E2D94, 0x801E2E9C, 0x801E33E0, 0x801E33F0, 0x801E3400, 0x801E3410, 0x801E34B4, 0x801E3500, 0x801E35AC,
                               0x801E35BC, 0x801E35CC};
constexpr uint32_t kProp1[] = {0x801E35DC, 0x801E3620, 0x801E3630, 0x801E3640, 0x801E3650, 0x801E3660, 0x801E3704, 0x801E3750, 0x801E37FC,
                               0x801E380C, 0x801E381C};
constexpr uint32_t kProp2[] = {0x801E382C, 0x801E3870, 0x801E3880, 0x801E3890, 0x801E38A0, 0x801E38B0, 0x801E3904, 0x801E3914, 0x801E3924};
// The scroll at 0x801E3B04 lies between steps 1 and 2 and is likewise no step of its own.
constexpr uint32_t kColumn[] = {0x801E3934, 0x801E3978, 0x801E3BD4, 0x801E3BFC, 0x801E3C24, 0x801E3C4C};
// Entry 21, 0x801E45EC, returns its own number although six more steps follow it.
constexpr uint32_t kShake[] = {0x801E3C74, 0x801E3CB8, 0x801E3CC8, 0x801E3CD8, 0x801E3CE8, 0x801E3D74, 0x801E3E00, 0x801E3E88, 0x801E3F18,
                               0x801E3F84, 0x801E400C, 0x801E4098, 0x801E4124, 0x801E41B4, 0x801E4240, 0x801E42C4, 0x801E4348, 0x801E43CC,
                               0x801E4454, 0x801E44DC, 0x801E4564, 0x801E45EC, 0x801E45FC, 0x801E46CC, 0x801E4758, 0x801E47E4, 0x801E4870,
                               0x801E48FC};
constexpr uint32_t kThreePart[] = {0x801E490C, 0x801E4950, 0x801E4960, 0x801E4970, 0x801E4980, 0x801E4990, 0x801E4B44, 0x801E4B90, 0x801E4D40,
                                   0x801E4D8C, 0x801E4F34, 0x801E4F80, 0x801E4FCC};
constexpr uint32_t kSprites[] = {0x801E5060, 0x801E50A4, 0x801E50B4, 0x801E50C4, 0x801E50D4, 0x801E5108, 0x801E5370, 0x801E5610, 0x801E58B4,
                                 0x801E5900};
// The addresses the kind-45 tests run come from this table: entry 5 is 0x801E60D4 and entry 31 is
// 0x801E6CD4.
constexpr uint32_t kKind45[] = {0x801E5F40, 0x801E5F84, 0x801E605C, 0x801E606C, 0x801E607C, 0x801E60D4, 0x801E6260, 0x801E6270, 0x801E62C4,
                                0x801E6318, 0x801E6370, 0x801E64A4, 0x801E64B4, 0x801E6508, 0x801E655C, 0x801E65B4, 0x801E6760, 0x801E6770,
                                0x801E67C4, 0x801E6818, 0x801E6870, 0x801E69A4, 0x801E69B4, 0x801E6A08, 0x801E6A5C, 0x801E6AB4, 0x801E6BE8,
                                0x801E6BF8, 0x801E6C4C, 0x801E6C5C, 0x801E6C6C, 0x801E6CD4, 0x801E6DD8, 0x801E6E44, 0x801E6ED0, 0x801E6F34,
                                0x801E6F8C, 0x801E6F9C, 0x801E7060, 0x801E7070, 0x801E70BC, 0x801E7170, 0x801E7180, 0x801E7190, 0x801E71A0,
                                0x801E71B0};
// Out of address order here: these routines lie between the three-part script and the sprites.
// Only the order inside a table counts, as the registration test sorts the joined list.
constexpr uint32_t kIdle[] = {0x801E4FDC, 0x801E5020, 0x801E5030, 0x801E5040, 0x801E5050};
constexpr uint32_t kCast[] = {0x801E5910, 0x801E59A4, 0x801E5A0C, 0x801E5AD4, 0x801E5AE4, 0x801E5AF4, 0x801E5B04, 0x801E5B14, 0x801E5B24,
                              0x801E5B8C, 0x801E5D10, 0x801E5D20, 0x801E5DD4, 0x801E5DE4, 0x801E5E30, 0x801E5EE0, 0x801E5EF0, 0x801E5F00,
                              0x801E5F10, 0x801E5F20, 0x801E5F30};
constexpr uint32_t kFade[] = {0x801E71C0, 0x801E7248, 0x801E7278, 0x801E7288, 0x801E7298, 0x801E72A8, 0x801E72B8, 0x801E7340, 0x801E7368};
// These step numbers are the ones on which the kind-45 rendezvous depend: 4, 7, 12, 15, 20, 23,
// 28, 31 and 36 on slot (7, 0).
constexpr uint32_t kMessages[] = {0x801E7378, 0x801E7388, 0x801E73BC, 0x801E73EC, 0x801E7454, 0x801E7484, 0x801E74AC, 0x801E7514, 0x801E7544,
                                  0x801E7578, 0x801E75A8, 0x801E75D0, 0x801E7638, 0x801E7668, 0x801E7690, 0x801E76F8, 0x801E7728, 0x801E775C,
                                  0x801E778C, 0x801E77B4, 0x801E781C, 0x801E784C, 0x801E7874, 0x801E78DC, 0x801E790C, 0x801E7948, 0x801E7978,
                                  0x801E79A0, 0x801E7A08, 0x801E7A38, 0x801E7A60, 0x801E7AC8, 0x801E7AF8, 0x801E7B2C, 0x801E7B5C, 0x801E7B84,
                                  0x801E7BEC, 0x801E7C1C, 0x801E7C44, 0x801E7C54};
// clang-format on

TEST(Scene115Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    // The comparison is ordered, so two swapped steps fail even when both addresses are in the
    // script.
    EXPECT_EQ(vrams<&camera_script>(), of(kCamera));
    EXPECT_EQ(vrams<&lights_script>(), of(kLights));
    EXPECT_EQ(vrams<&setup_script>(), of(kSetUp));
    EXPECT_EQ(vrams<&prop1_script>(), of(kProp1));
    EXPECT_EQ(vrams<&prop2_script>(), of(kProp2));
    EXPECT_EQ(vrams<&column_script>(), of(kColumn));
    EXPECT_EQ(vrams<&shake_script>(), of(kShake));
    EXPECT_EQ(vrams<&three_part_script>(), of(kThreePart));
    EXPECT_EQ(vrams<&idle_script>(), of(kIdle));
    EXPECT_EQ(vrams<&sprite_script>(), of(kSprites));
    EXPECT_EQ(vrams<&cast_script>(), of(kCast));
    EXPECT_EQ(vrams<&kind45_script>(), of(kKind45));
    EXPECT_EQ(vrams<&fade_script>(), of(kFade));
    EXPECT_EQ(vrams<&messages_script>(), of(kMessages));
}

// No step is left marked: every script's steps 0 to its last are routines,
// its first at the start of its span and its last inside it.
TEST(Scene115Listing, EveryScriptIsCompleteFromStepZeroInsideItsSpan) {
    // The arguments are the span's start, its end and the number of steps, so 41 means steps 0 to
    // 40. Each end is the next line's start and the spans leave no gap from 0x801E1BE0 to
    // 0x801E7C64; moving one boundary means changing two lines.
    script_seen::expect_complete_in_span<&camera_script>(0x801E1BE0, 0x801E2BA4, 41);
    script_seen::expect_complete_in_span<&lights_script>(0x801E2BA4, 0x801E2D94, 6);
    script_seen::expect_complete_in_span<&setup_script>(0x801E2D94, 0x801E35DC, 11);
    script_seen::expect_complete_in_span<&prop1_script>(0x801E35DC, 0x801E382C, 11);
    script_seen::expect_complete_in_span<&prop2_script>(0x801E382C, 0x801E3934, 9);
    script_seen::expect_complete_in_span<&column_script>(0x801E3934, 0x801E3C74, 6);
    script_seen::expect_complete_in_span<&shake_script>(0x801E3C74, 0x801E490C, 28);
    script_seen::expect_complete_in_span<&three_part_script>(0x801E490C, 0x801E4FDC, 13);
    script_seen::expect_complete_in_span<&idle_script>(0x801E4FDC, 0x801E5060, 5);
    script_seen::expect_complete_in_span<&sprite_script>(0x801E5060, 0x801E5910, 10);
    script_seen::expect_complete_in_span<&cast_script>(0x801E5910, 0x801E5F40, 21);
    script_seen::expect_complete_in_span<&kind45_script>(0x801E5F40, 0x801E71C0, 46);
    script_seen::expect_complete_in_span<&fade_script>(0x801E71C0, 0x801E7378, 9);
    script_seen::expect_complete_in_span<&messages_script>(0x801E7378, 0x801E7C64, 40);
}

// Checks the step numbers stated in each script's info without running a routine. A moving step
// must state the one after it, and a rest or hold must state itself.
TEST(Scene115Listing, EachRoutineMovesOnOrStaysAndTheRestsHold) {
    // (script's info, rests from, holds before them): every built step returns its next number but the rests.
    const auto check = [](const auto& info, int32_t rests_from, std::initializer_list<int32_t> holds = {}) {
        for (const auto& r : info) {
            // Entries marked later, or with a negative next, state no number to compare and are
            // passed over.
            if (r.later || r.next < 0) continue;
            // One entry can cover several steps in a row, and each of them is classed on its own.
            for (uint32_t k = 0; k < r.count; ++k) {
                const int32_t i = r.index + static_cast<int32_t>(k);
                const bool rest = i >= rests_from || std::count(holds.begin(), holds.end(), i) != 0;
                // Next is compared with the entry's first index, not with i, so an entry may not
                // mix moving steps and rests. One covering 6 to 8 with rests from 8 would need 7
                // for the first two steps and 6 for the last, and would fail.
                EXPECT_EQ(r.next, rest ? r.index : r.index + 1) << i;
            }
        }
    };
    // The number is the first rest, and every later step counts as one too: for the camera, steps
    // 34 to 40.
    check(script_seen::info_of<&camera_script>, 34);
    check(script_seen::info_of<&lights_script>, 5);
    check(script_seen::info_of<&setup_script>, 8);
    check(script_seen::info_of<&prop1_script>, 8);
    check(script_seen::info_of<&prop2_script>, 6);
    check(script_seen::info_of<&column_script>, 5);
    // Step 21 is a hold in the middle: steps 22 to 26 must still state the next number, and only
    // 27 is a rest at the end.
    check(script_seen::info_of<&shake_script>, 27, {21});
    check(script_seen::info_of<&three_part_script>, 12);
    check(script_seen::info_of<&idle_script>, 4);
    check(script_seen::info_of<&sprite_script>, 9);
    check(script_seen::info_of<&cast_script>, 15);
    // Five rests, 41 to 45. Step 31's leap to 37 cannot show here, since a stated next has to be
    // 32; the kind-45 sequence test covers it by running the step.
    check(script_seen::info_of<&kind45_script>, 41);
    check(script_seen::info_of<&fade_script>, 8);
    check(script_seen::info_of<&messages_script>, 39);
}

// Joins the fourteen tables, 256 steps in all, with the two routines that are not steps, and
// compares the result with the rows registered for the file. A routine added to a script has to
// enter its table and both counts here.
TEST(Scene115Listing, File41RegistersItsTwoHundredFiftyEightRoutinesEachOnceWithTheSweepAndTheColumn) {
    std::vector<uint32_t> listed;
    // The arrays differ in length and so in type; as spans they share one type and can stand in
    // one list.
    for (auto l : {std::span<const uint32_t>(kCamera), std::span<const uint32_t>(kLights), std::span<const uint32_t>(kSetUp), std::span<const uint32_t>(kProp1), std::span<const uint32_t>(kProp2),
                   std::span<const uint32_t>(kColumn), std::span<const uint32_t>(kShake), std::span<const uint32_t>(kThreePart),
                   std::span<const uint32_t>(kIdle), std::span<const uint32_t>(kSprites), std::span<const uint32_t>(kCast),
                   std::span<const uint32_t>(kKind45),
                   std::span<const uint32_t>(kFade), std::span<const uint32_t>(kMessages)})
        listed.insert(listed.end(), l.begin(), l.end());
    listed.push_back(0x801E2BE0);  // the sweep
    listed.push_back(0x801E3B04);  // the column scroll
    // Needed for front() and back() below to be the lowest and highest address.
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(listed.size(), 258u);
    // The size alone would miss one address listed twice while another is left out; the set drops
    // the repeat and comes out smaller.
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), 258u);
    EXPECT_EQ(listed.front(), 0x801E1BE0u) << "the code starts at the link address";
    // Checks only where the last routine starts: 0x801E7C54, 0x10 bytes before the end.
    EXPECT_LT(listed.back(), 0x801E7C64u) << "the code ends at 0x801E7C63";
    gametest::expect_rows_exactly(kFile, listed);
    // Ties the two named constants to the literal addresses added above, so that neither can
    // change alone.
    EXPECT_EQ(vram::func_801E2BE0_129A0E0, 0x801E2BE0u);
    EXPECT_EQ(vram::func_801E3B04_129B004, 0x801E3B04u);
}

}  // namespace scene_115_listing_test
