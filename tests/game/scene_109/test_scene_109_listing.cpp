// Code file 35's rows against the scripts' tables: each script's routines in
// step order as the listing gives them (typed apart from the tables), each
// step's next and stay (the jumps over hold steps nothing else reaches, the
// rests); 265 steps and the light programme from 0x801E1BE0 to 0x801E7EC8,
// each registered once with a routine of its own; every camera threshold the
// other scripts test is a step of the camera script.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "game/code_files.h"
#include "game/scene_109/camera.h"
#include "game/scene_109/cast.h"
#include "game/scene_109/fades.h"
#include "game/scene_109/lights.h"
#include "game/scene_109/props.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_109/scene_109_listing_vrams.h"
#include "tests/game/scene_steps/script_seen.h"
#include <gtest/gtest.h>

namespace scene_109_listing_test {

using namespace game::scene_109;  // NOLINT

using script_seen::of;
using script_seen::vrams;

TEST(Scene109Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&camera_script>(), of(kCamera));
    EXPECT_EQ(vrams<&lights_script>(), of(kLights));
    EXPECT_EQ(vrams<&prop_a_script>(), of(kPropA));
    EXPECT_EQ(vrams<&props_b_script>(), of(kPropsB));
    EXPECT_EQ(vrams<&prop5_script>(), of(kProp5));
    EXPECT_EQ(vrams<&prop6_script>(), of(kProp6));
    EXPECT_EQ(vrams<&prop7_script>(), of(kProp7));
    EXPECT_EQ(vrams<&prop8_script>(), of(kProp8));
    EXPECT_EQ(vrams<&prop9_script>(), of(kProp9));
    EXPECT_EQ(vrams<&prop10_script>(), of(kProp10));
    EXPECT_EQ(vrams<&member0_script>(), of(kMember0));
    EXPECT_EQ(vrams<&member1_script>(), of(kMember1));
    EXPECT_EQ(vrams<&member2_script>(), of(kMember2));
    EXPECT_EQ(vrams<&member3_script>(), of(kMember3));
    EXPECT_EQ(vrams<&member4_script>(), of(kMember4));
    EXPECT_EQ(vrams<&fade_script>(), of(kFade));
    EXPECT_EQ(vrams<&timeline_script>(), of(kTimeline));
}

// Each step returns i + 1 (or its jump) and stays on i; a rest returns its own
// number; a hand-written step answers for itself; no jump lands on a rest but
// the script's last run of them.
template <const auto* S>
void expect_returns(std::set<int32_t> rests, std::map<int32_t, int32_t> jumps = {}, int32_t by_hand = -1) {
    std::set<int32_t> targets;
    for (const auto& r : script_seen::info_of<S>) {
        for (uint32_t k = 0; k < r.count; ++k) {
            const int32_t i = r.index + static_cast<int32_t>(k);
            if (i == by_hand) {
                EXPECT_EQ(r.next, -1);
                continue;
            }
            if (rests.count(i)) {
                EXPECT_EQ(r.next, r.index) << "a rest " << i;
                EXPECT_EQ(r.stay, r.index) << i;
                continue;
            }
            const int32_t want = jumps.count(i) ? jumps[i] : i + 1;
            EXPECT_EQ(r.next, r.count == 1 ? want : r.index + 1) << i;
            if (r.count == 1) {
                EXPECT_EQ(r.stay, i) << i;
            }
            targets.insert(r.count == 1 ? want : i + 1);
        }
    }
    // The rests at the script's end are reached from the step before them; the others from nowhere.
    int32_t last_run = *rests.rbegin();
    while (rests.count(last_run - 1)) --last_run;
    for (int32_t t : targets)
        if (rests.count(t)) {
            EXPECT_EQ(t, last_run) << "a step leads into the hold step " << t;
        }
}

std::set<int32_t> range(int32_t a, int32_t b) {
    std::set<int32_t> s;
    for (int32_t i = a; i <= b; ++i) s.insert(i);
    return s;
}

TEST(Scene109Listing, EachStepMovesOnJumpsOrStaysAsListed) {
    expect_returns<&camera_script>(range(32, 40));
    expect_returns<&lights_script>(range(9, 10));
    expect_returns<&prop_a_script>({5});
    expect_returns<&props_b_script>({9});
    expect_returns<&prop5_script>({3});
    expect_returns<&prop6_script>({4});
    expect_returns<&prop7_script>(range(7, 10));
    expect_returns<&prop8_script>(range(2, 4), {}, 1);
    expect_returns<&prop9_script>(range(5, 6));
    expect_returns<&prop10_script>(range(5, 6));
    std::set<int32_t> m0 = range(35, 40);
    m0.insert({7, 8, 16});
    expect_returns<&member0_script>(m0, {{6, 9}, {15, 17}});
    std::set<int32_t> m1 = range(8, 16);
    for (int32_t i : {18, 19, 20, 22, 27, 28, 29, 30}) m1.insert(i);
    expect_returns<&member1_script>(m1, {{7, 17}, {17, 21}, {21, 23}});
    expect_returns<&member2_script>(range(10, 20));
    expect_returns<&member3_script>(range(10, 15));
    std::set<int32_t> m4 = {4, 5, 6};
    expect_returns<&member4_script>(m4);
    expect_returns<&fade_script>({10});
    expect_returns<&timeline_script>(range(25, 30));
}

TEST(Scene109Listing, File35HoldsThe265StepsAndTheLightProgrammeEachOnceWithARoutineOfItsOwn) {
    std::vector<uint32_t> listed;
    size_t steps = 0;
    for (auto l : {std::span<const uint32_t>(kCamera), std::span<const uint32_t>(kLights), std::span<const uint32_t>(kPropA),
                   std::span<const uint32_t>(kPropsB), std::span<const uint32_t>(kProp5), std::span<const uint32_t>(kProp6),
                   std::span<const uint32_t>(kProp7), std::span<const uint32_t>(kProp8), std::span<const uint32_t>(kProp9),
                   std::span<const uint32_t>(kProp10), std::span<const uint32_t>(kMember0), std::span<const uint32_t>(kMember1),
                   std::span<const uint32_t>(kMember2), std::span<const uint32_t>(kMember3), std::span<const uint32_t>(kMember4),
                   std::span<const uint32_t>(kFade), std::span<const uint32_t>(kTimeline)}) {
        listed.insert(listed.end(), l.begin(), l.end());
        steps += l.size();
    }
    EXPECT_EQ(steps, 265u) << "seventeen scripts";
    listed.push_back(kLightUpdate);
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(listed.size(), 266u);
    EXPECT_EQ(listed.front(), 0x801E1BE0u);
    EXPECT_EQ(listed.back(), 0x801E7EC8u);
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), 266u);
    gametest::expect_rows_exactly(kFile, listed);
}

}  // namespace scene_109_listing_test
