// Scene 120's listing against the scene's tables: each script's first and last
// routine, its steps and rest, the dialogue steps it waits on; the seven
// module subroutines; the dialogue's 26 wait tables and nine messages; code
// file 46 at 427 rows, none twice, all inside the module's code.
#include <set>
#include <vector>

#include "game/code_files.h"
#include "game/scene_120/camera_script.h"
#include "game/scene_120/cast_scripts.h"
#include "game/scene_120/dialogue_script.h"
#include "game/scene_120/fade_script.h"
#include "game/scene_120/light_scripts.h"
#include "game/scene_120/scene_120.h"
#include "game/scene_120/scene_120_vram.h"
#include "game/scene_120/stage_scripts.h"
#include "game/scene_120/support_effects.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_120_listing_test {

namespace s120 = game::scene_120;
using script_seen::vrams;

struct Listed {
    const char* name;
    std::vector<uint32_t> vrams;
    std::vector<int32_t> thresholds;  // the dialogue steps it waits on
    uint32_t first, last;
    std::size_t steps;
};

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
        ASSERT_EQ(s.vrams.size(), s.steps) << s.name;
        EXPECT_EQ(s.vrams.front(), s.first) << s.name;
        EXPECT_EQ(s.vrams.back(), s.last) << s.name;
        for (std::size_t i = 1; i < s.vrams.size(); ++i) EXPECT_LT(s.vrams[i - 1], s.vrams[i]) << s.name << " " << i;
        steps += s.steps;
    }
    EXPECT_EQ(steps, 420u);
}

TEST(Scene120Listing, TheScriptsWaitOnTheDialoguesStepsAsListed) {
    using V = std::vector<int32_t>;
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
    const std::vector<uint32_t> counts = {2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1, 3, 3};
    const std::vector<int32_t> dones = {4,  7,  10, 13, 18, 27, 30, 33, 36, 41, 44, 49, 52,
                                        57, 60, 63, 66, 69, 72, 77, 80, 83, 86, 91, 94, 99};
    ASSERT_EQ(seen.lists.size(), 26u);
    uint32_t at = 0x801EAB7C;
    for (std::size_t i = 0; i < 26; ++i) {
        EXPECT_EQ(seen.lists[i].first, at) << i;
        EXPECT_EQ(seen.lists[i].second, counts[i]) << i;
        at += 12 * counts[i];
    }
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
            EXPECT_TRUE(seen.insert(row.vram).second) << std::hex << row.vram;
            EXPECT_GE(row.vram, 0x801E1BE0u);
            EXPECT_LT(row.vram, 0x801E946Cu);
            ++rows;
        }
    EXPECT_EQ(rows, 427u);
    namespace v = s120::vram;
    const std::vector<uint32_t> subroutines = {v::lights_off_reset, v::light_cycle, v::part0_glow, v::part1_glow,
                                               v::part2_bob,        v::part3_pulse, v::part6_spin};
    EXPECT_EQ(subroutines, (std::vector<uint32_t>{0x801E292C, 0x801E2980, 0x801E40BC, 0x801E43D8, 0x801E4870, 0x801E4BCC,
                                                  0x801E51C0}));
    for (const uint32_t s : subroutines) EXPECT_TRUE(seen.count(s)) << std::hex << s;
    // No script step shares an address with a subroutine.
    for (const Listed& l : listed())
        for (const uint32_t a : l.vrams)
            for (const uint32_t s : subroutines) EXPECT_NE(a, s) << l.name;
}

// The cast chain's deepest targets compile and reach the sixth controller:
// six first-child links, then part and record (eight hops).
TEST(Scene120Listing, TheSixthControllersTargetsWalkEightHops) {
    constexpr game::steps::Target z = game::steps::member_field(5, 0x0C);
    static_assert(z.hops == 8);
    static_assert(z.hop[5] == 0x08 && z.hop[6] == 0x24 && z.hop[7] == 0x2C);
    constexpr game::steps::Target parent = game::steps::cast_object(5);
    static_assert(parent.hops == 5, "C6 is created under the object five links below the manager");
    EXPECT_EQ(z.field, 0x0Cu);
}

}  // namespace scene_120_listing_test
