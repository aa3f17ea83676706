// Scene 124's listing against the scene's tables: every step's routine address
// as the module lays them out, the rests, the sprite routines between the
// sprite script's steps 0 and 1, and code file 50's rows, none twice.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/code_files.h"
#include "game/scene_124/camera.h"
#include "game/scene_124/fades.h"
#include "game/scene_124/lights.h"
#include "game/scene_124/scene_124.h"
#include "game/scene_124/sprites.h"
#include "game/scene_124/stage.h"
#include "game/vram/scene_124.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_124_listing_test {

namespace s124 = game::scene_124;
using script_seen::vrams;
using V = std::vector<uint32_t>;

// One script's expectations: got is read from the scene's table, want is written out by hand, and
// rests lists the step indexes that hold themselves.
struct Listed {
    const char* name;
    V got, want;
    std::vector<int32_t> rests;
};

// Built afresh on each call. The order of the entries matters, because the rest test pairs them by
// position with its own list of scripts.
std::vector<Listed> listed() {
    return {
        {"camera", vrams<&s124::camera_script>(), {0x801E1BE0, 0x801E1CA8, 0x801E1CF4, 0x801E1DC8}, {3}},
        {"light", vrams<&s124::light_script>(), {0x801E1DD8, 0x801E1E14, 0x801E1EA0}, {2}},
        {"set", vrams<&s124::set_script>(), {0x801E1EB0, 0x801E1F44, 0x801E2970, 0x801E29A8}, {3}},
        {"sprite", vrams<&s124::sprite_script>(), {0x801E2CF0, 0x801E2F70, 0x801E3420, 0x801E3450, 0x801E37B8}, {4}},
        {"fade", vrams<&s124::fade_script>(), {0x801E3804, 0x801E388C, 0x801E38BC, 0x801E38CC, 0x801E3954, 0x801E397C}, {5}},
    };
}

// Collects the steps that can never move on: both the stay and the next index are the step's own.
// A step that waits has stay equal to its index but a different next, so it is not counted.
template <class Info>
std::vector<int32_t> rests_of(const Info& info) {
    std::vector<int32_t> out;
    for (const auto& r : info)
        if (r.stay == r.index && r.next == r.index) out.push_back(r.index);
    return out;
}

TEST(Scene124Listing, EachStepIsAtItsRoutineInStepOrder) {
    for (const Listed& s : listed()) EXPECT_EQ(s.got, s.want) << s.name;
}

TEST(Scene124Listing, TheScriptsRestWhereTheModuleHoldsThem) {
    // The scripts must stand in the same order as in listed(), as got[k] is compared with want[k].
    const std::vector<std::vector<int32_t>> got = {rests_of(script_seen::info_of<&s124::camera_script>), rests_of(script_seen::info_of<&s124::light_script>),
                                                   rests_of(script_seen::info_of<&s124::set_script>), rests_of(script_seen::info_of<&s124::sprite_script>),
                                                   rests_of(script_seen::info_of<&s124::fade_script>)};
    const auto want = listed();
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(got[k], want[k].rests) << want[k].name;
    // The fade's step 2 passes straight on; the timeline (by hand) has no fixed rule.
    EXPECT_EQ(script_seen::info_of<&s124::fade_script>[2].next, 3);
    // A next of -1 marks a step whose successor the table does not fix.
    EXPECT_EQ(script_seen::info_of<&s124::sprite_script>[3].next, -1);
}

// Called by the sprite steps and not steps themselves, so they are in no script table and are
// added to the row count separately.
const V kRoutines = {0x801E2D40, 0x801E2E14, 0x801E2EAC};

TEST(Scene124Listing, TheSpriteRoutinesStandAtTheirAddresses) {
    namespace v = game::scene_124::vram;
    EXPECT_EQ((V{v::sprite_reset, v::sprite_place, v::sprite_animate}), kRoutines);
}

TEST(Scene124Listing, CodeFile50HoldsEveryRoutineOnceInsideTheModulesCode) {
    // insert gives second as false for an address already held, so a routine listed in two rows
    // fails at its second row.
    std::set<uint32_t> seen;
    std::size_t rows = 0;
    for (const auto part : game::code_file_rows(s124::kFile))
        for (const auto& row : part) {
            ++rows;
            EXPECT_TRUE(seen.insert(row.vram).second) << std::hex << row.vram;
            EXPECT_GE(row.vram, 0x801E1BE0u);
            EXPECT_LE(row.vram, 0x801E397Cu);
        }
    // The scripts have 4 + 3 + 4 + 5 + 6 = 22 steps, and the three sprite routines make 25. The
    // first check ties the rows to the lists above; the literal catches a row and its list entry
    // being dropped together.
    std::size_t listed_steps = 0;
    for (const Listed& s : listed()) listed_steps += s.want.size();
    EXPECT_EQ(rows, listed_steps + kRoutines.size());
    EXPECT_EQ(rows, 25u);
}

}  // namespace scene_124_listing_test
