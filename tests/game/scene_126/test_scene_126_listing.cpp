// Scene 126's listing against the scene's tables: every step's routine address
// as the module lays them out, the rests (the stray ones behind the holds of
// the set and cast scripts), the routines the steps call at their addresses,
// and code file 52's 78 rows, none twice.
#include <vector>

#include "game/code_files.h"
#include "game/scene_126/bursts.h"
#include "game/scene_126/camera.h"
#include "game/scene_126/cast.h"
#include "game/scene_126/fades.h"
#include "game/scene_126/lights.h"
#include "game/scene_126/scene_126.h"
#include "game/scene_126/stage.h"
#include "game/vram/scene_126.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_126_listing_test {

namespace s126 = game::scene_126;
using script_seen::vrams;
using V = std::vector<uint32_t>;

using Listed = gametest::ListedSteps;

std::vector<Listed> listed() {
    return {
        {"camera", vrams<&s126::camera_script>(), {0x801E1BE0, 0x801E1C44, 0x801E1D00, 0x801E1DA0, 0x801E1E54, 0x801E1ECC}},
        {"light", vrams<&s126::light_script>(), {0x801E1EDC, 0x801E1F18, 0x801E1FA4, 0x801E1FB4}},
        {"set", vrams<&s126::set_script>(),
         {0x801E1FC4, 0x801E2054, 0x801E2A5C, 0x801E2AA4, 0x801E2B54, 0x801E2C10, 0x801E2C20, 0x801E2C30, 0x801E2C40,
          0x801E2C50, 0x801E2C60}},
        {"burst", vrams<&s126::burst_script>(), {0x801E2C70, 0x801E2CB4, 0x801E2CFC, 0x801E3300}},
        {"pulse", vrams<&s126::pulse_script>(), {0x801E3348, 0x801E3C98, 0x801E3CF4}},
        {"cast", vrams<&s126::cast_script>(),
         {0x801E3D2C, 0x801E3DF8, 0x801E3E6C, 0x801E3F28, 0x801E3F38, 0x801E3F80, 0x801E3FEC, 0x801E4044, 0x801E4054,
          0x801E4064, 0x801E4074}},
        {"kind 285", vrams<&s126::kind285_script>(),
         {0x801E4084, 0x801E40C8, 0x801E4200, 0x801E42D8, 0x801E4358, 0x801E43AC, 0x801E455C, 0x801E456C, 0x801E457C,
          0x801E458C, 0x801E459C}},
        {"kind 286", vrams<&s126::kind286_script>(),
         {0x801E45AC, 0x801E45F0, 0x801E46D8, 0x801E46E8, 0x801E47B0, 0x801E4814, 0x801E4844, 0x801E48A8, 0x801E4900,
          0x801E4910, 0x801E4920}},
        {"fade", vrams<&s126::fade_script>(),
         {0x801E4930, 0x801E496C, 0x801E497C, 0x801E498C, 0x801E499C, 0x801E49AC, 0x801E49BC, 0x801E4A38, 0x801E4A60}},
    };
}

TEST(Scene126Listing, EachStepIsAtItsRoutineInStepOrder) {
    for (const Listed& s : listed()) EXPECT_EQ(s.got, s.want) << s.name;
}

// Each script's rests: the holds, and behind the set's, the cast's, the
// kind-285's and the kind-286's holds the constant steps no step leads to,
// each returning its own number.
TEST(Scene126Listing, TheScriptsRestWhereTheModuleHoldsThem) {
    using script_seen::rests;
    EXPECT_EQ(rests(script_seen::info_of<&s126::camera_script>), (std::vector<int32_t>{5}));
    EXPECT_EQ(rests(script_seen::info_of<&s126::light_script>), (std::vector<int32_t>{3}));
    EXPECT_EQ(rests(script_seen::info_of<&s126::set_script>), (std::vector<int32_t>{5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(rests(script_seen::info_of<&s126::burst_script>).empty()) << "step 3 holds only past the kind-285 script's step 5";
    EXPECT_EQ(rests(script_seen::info_of<&s126::pulse_script>), (std::vector<int32_t>{2}));
    EXPECT_EQ(rests(script_seen::info_of<&s126::cast_script>), (std::vector<int32_t>{8, 9, 10}));
    EXPECT_EQ(rests(script_seen::info_of<&s126::kind285_script>), (std::vector<int32_t>{6, 7, 8, 9, 10}));
    EXPECT_EQ(rests(script_seen::info_of<&s126::kind286_script>), (std::vector<int32_t>{8, 9, 10}));
    EXPECT_EQ(rests(script_seen::info_of<&s126::fade_script>), (std::vector<int32_t>{8}));
}

// The module routines the steps call, at their addresses.
const V kRoutines = {0x801E338C, 0x801E33A4, 0x801E3570, 0x801E3588, 0x801E3754, 0x801E376C, 0x801E4210, 0x801E4284};

TEST(Scene126Listing, TheRoutinesStandAtTheirAddresses) {
    namespace v = game::scene_126::vram;
    EXPECT_EQ((V{v::func_801E338C_12E245C, v::func_801E33A4_12E2474, v::func_801E3570_12E2640, v::func_801E3588_12E2658,
                 v::func_801E3754_12E2824, v::func_801E376C_12E283C, v::func_801E4210_12E32E0, v::func_801E4284_12E3354}),
              kRoutines);
}

TEST(Scene126Listing, CodeFile52HoldsEveryRoutineOnceInsideTheModule) {
    const std::size_t rows = script_seen::expect_rows_once_within(s126::kFile, 0x801E1BE0, 0x801E4A94);
    std::size_t listed_steps = 0;
    for (const Listed& s : listed()) listed_steps += s.want.size();
    EXPECT_EQ(rows, listed_steps + kRoutines.size());
    EXPECT_EQ(rows, 78u);
}

}  // namespace scene_126_listing_test
