// Code file 36's rows against the scene's tables: each of the nine scripts'
// routines in step order as the listing gives them (typed apart from the
// tables), its steps' next and stay; 126 steps and 8 module routines, each
// registered once with a routine of its own.
#include <vector>

#include "game/scene_110/camera.h"
#include "game/scene_110/cast.h"
#include "game/scene_110/scene_110.h"
#include "game/scene_110/stage.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_110/scene_110_listing_vrams.h"
#include "tests/game/scene_steps/script_seen.h"
#include <gtest/gtest.h>

namespace scene_110_listing_test {

using namespace game::scene_110;  // NOLINT

using script_seen::of;
using script_seen::vrams;

TEST(Scene110Listing, EachScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&camera_script>(), of(kCamera));
    EXPECT_EQ(vrams<&lights_script>(), of(kLights));
    EXPECT_EQ(vrams<&actor2_prop_script>(), of(kActor2Prop));
    EXPECT_EQ(vrams<&actor3_prop_script>(), of(kActor3Prop));
    EXPECT_EQ(vrams<&second_emitter_script>(), of(kSecondEmitter));
    EXPECT_EQ(vrams<&kind44_script>(), of(kKind44));
    EXPECT_EQ(vrams<&kind322_script>(), of(kKind322));
    EXPECT_EQ(vrams<&fade_script>(), of(kFade));
    EXPECT_EQ(vrams<&rest_script>(), of(kRest));
}

// Where a step goes: (step, next, stay) of the rows that do not simply move on or stay.
struct Turn {
    int32_t step, next, stay;
};
template <const auto* S>
void expect_turns(std::initializer_list<Turn> turns) {
    for (const Turn& t : turns) {
        bool found = false;
        for (const auto& r : script_seen::info_of<S>)
            if (r.index == t.step && r.count == 1) {
                found = true;
                EXPECT_EQ(r.next, t.next) << t.step;
                EXPECT_EQ(r.stay, t.stay) << t.step;
            }
        EXPECT_TRUE(found) << t.step;
    }
}

using script_seen::expect_forward_to_rest;

TEST(Scene110Listing, EachStepMovesOnOrStaysAndTheLastRests) {
    // The camera: step 2 skips 3 (a rest nothing reaches); at rest from 21.
    expect_turns<&camera_script>({{2, 4, 2}, {3, 3, 3}, {20, 21, 20}, {21, 21, 21}});
    for (const auto& r : script_seen::info_of<&camera_script>)
        if (r.index != 2 && r.index != 3 && r.index < 21) {
            EXPECT_EQ(r.next, r.index + 1) << r.index;
            EXPECT_EQ(r.stay, r.index) << r.index;
        }
    EXPECT_EQ(camera_script.routines(), 31u);
    expect_forward_to_rest<&lights_script>(5, 2);
    expect_forward_to_rest<&actor2_prop_script>(5);
    expect_turns<&actor3_prop_script>({{3, 3, 3}});
    expect_forward_to_rest<&second_emitter_script>(5);
    expect_forward_to_rest<&kind44_script>(13, -1, 15);
    expect_forward_to_rest<&kind322_script>(41);
    expect_forward_to_rest<&fade_script>(2);
    expect_forward_to_rest<&rest_script>(1, -1, 5);
}

TEST(Scene110Listing, File36HoldsTheScriptsAndTheModuleRoutinesEachOnceWithARoutineOfItsOwn) {
    const std::vector<uint32_t> listed = file_36_listing();
    ASSERT_EQ(listed.size(), 126u + 8u);
    size_t steps = 0;
    for (const size_t n : {camera_script.routines(), lights_script.routines(), actor2_prop_script.routines(),
                           actor3_prop_script.routines(), second_emitter_script.routines(), kind44_script.routines(),
                           kind322_script.routines(), fade_script.routines(), rest_script.routines()})
        steps += n;
    EXPECT_EQ(steps, 126u);
    gametest::expect_rows_exactly(kFile, listed);
}

}  // namespace scene_110_listing_test
