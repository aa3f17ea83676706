// Code file 39's rows against the stage scripts' tables: each script's
// routines in step order (typed from both descriptions of the module apart
// from the tables), each step moving on by one to its rest, and the file's
// rows those routines with the sweep, the pulse's two and the column's rise,
// each registered once with a routine of its own.
#include <algorithm>
#include <set>
#include <vector>

#include "game/scene_113/scene_113_vram.h"
#include "game/scene_113/stage.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"

namespace scene_113_listing_test {

using namespace game::scene_113;  // NOLINT

using script_seen::of;
using script_seen::vrams;

// clang-format off
constexpr uint32_t kLights[] = {0x801E3B3C, 0x801E3BD0, 0x801E3C8C, 0x801E3CB4, 0x801E3CDC, 0x801E3D04, 0x801E3D2C, 0x801E3D54, 0x801E3D7C, 0x801E3DA4};
constexpr uint32_t kSetup[] = {0x801E3DCC, 0x801E3ED4, 0x801E4778, 0x801E4788, 0x801E4798, 0x801E47A8, 0x801E47B8, 0x801E47C8, 0x801E47D8, 0x801E47E8};
constexpr uint32_t kIdleA[] = {0x801E47F8, 0x801E483C, 0x801E484C, 0x801E485C, 0x801E486C, 0x801E487C, 0x801E488C, 0x801E489C, 0x801E48AC};
constexpr uint32_t kIdleB[] = {0x801E48BC, 0x801E4900, 0x801E4910, 0x801E4920, 0x801E4930, 0x801E4940, 0x801E4950, 0x801E4960, 0x801E4970};
constexpr uint32_t kPulseSteps[] = {0x801E4980, 0x801E49C4, 0x801E49D4, 0x801E49E4, 0x801E49F4, 0x801E4C38, 0x801E4C84, 0x801E4CAC, 0x801E4CD4, 0x801E4CFC};
constexpr uint32_t kIdleC[] = {0x801E4D24, 0x801E4D68, 0x801E4D78, 0x801E4D88, 0x801E4D98, 0x801E4DA8, 0x801E4DB8, 0x801E4DC8, 0x801E4DD8};
constexpr uint32_t kIdleD[] = {0x801E4DE8, 0x801E4E2C, 0x801E4E3C, 0x801E4E4C, 0x801E4E5C, 0x801E4E6C, 0x801E4E7C, 0x801E4E8C, 0x801E4E9C};
constexpr uint32_t kIdleE[] = {0x801E4EAC, 0x801E4EF0, 0x801E4F00, 0x801E4F10, 0x801E4F20, 0x801E4F30, 0x801E4F40, 0x801E4F50, 0x801E4F60};
constexpr uint32_t kIdleF[] = {0x801E4F70, 0x801E4FB4, 0x801E4FC4, 0x801E4FD4, 0x801E4FE4, 0x801E4FF4, 0x801E5004, 0x801E5014, 0x801E5024};
constexpr uint32_t kColumnSteps[] = {0x801E5034, 0x801E5078, 0x801E52D4, 0x801E52FC, 0x801E5324, 0x801E534C, 0x801E5374, 0x801E5538, 0x801E5548, 0x801E5558, 0x801E5568};
// clang-format on

TEST(Scene113Listing, EachStageScriptsRoutinesAreTheListingsInStepOrder) {
    EXPECT_EQ(vrams<&lights_script>(), of(kLights));
    EXPECT_EQ(vrams<&setup_script>(), of(kSetup));
    EXPECT_EQ(vrams<&idle_script_a>(), of(kIdleA));
    EXPECT_EQ(vrams<&idle_script_b>(), of(kIdleB));
    EXPECT_EQ(vrams<&pulse_script>(), of(kPulseSteps));
    EXPECT_EQ(vrams<&idle_script_c>(), of(kIdleC));
    EXPECT_EQ(vrams<&idle_script_d>(), of(kIdleD));
    EXPECT_EQ(vrams<&idle_script_e>(), of(kIdleE));
    EXPECT_EQ(vrams<&idle_script_f>(), of(kIdleF));
    EXPECT_EQ(vrams<&column_script>(), of(kColumnSteps));
}

using script_seen::expect_forward_to_rest;

TEST(Scene113Listing, EachStepMovesOnOrStaysAndTheLastRests) {
    expect_forward_to_rest<&lights_script>(9);
    expect_forward_to_rest<&setup_script>(9);
    expect_forward_to_rest<&idle_script_a>(8);
    expect_forward_to_rest<&idle_script_b>(8);
    expect_forward_to_rest<&idle_script_c>(8);
    expect_forward_to_rest<&idle_script_d>(8);
    expect_forward_to_rest<&idle_script_e>(8);
    expect_forward_to_rest<&idle_script_f>(8);
    expect_forward_to_rest<&pulse_script>(9);
    expect_forward_to_rest<&column_script>(10);
}

TEST(Scene113Listing, File39HoldsTheStageScriptsAndTheFourRoutinesEachOnce) {
    std::vector<uint32_t> listed;
    for (auto l : {std::span<const uint32_t>(kLights), std::span<const uint32_t>(kSetup), std::span<const uint32_t>(kIdleA),
                   std::span<const uint32_t>(kIdleB), std::span<const uint32_t>(kPulseSteps), std::span<const uint32_t>(kIdleC),
                   std::span<const uint32_t>(kIdleD), std::span<const uint32_t>(kIdleE), std::span<const uint32_t>(kIdleF),
                   std::span<const uint32_t>(kColumnSteps)})
        listed.insert(listed.end(), l.begin(), l.end());
    for (uint32_t r : {0x801E3B78u, 0x801E4A04u, 0x801E4A18u, 0x801E5204u}) listed.push_back(r);
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(listed.size(), 99u);
    EXPECT_EQ(std::set<uint32_t>(listed.begin(), listed.end()).size(), 99u);
    gametest::expect_rows_exactly(kFile, listed);
    EXPECT_EQ(vram::func_801E3B78_128AB58, 0x801E3B78u);
    EXPECT_EQ(vram::func_801E4A04_128B9E4, 0x801E4A04u);
    EXPECT_EQ(vram::func_801E4A18_128B9F8, 0x801E4A18u);
    EXPECT_EQ(vram::func_801E5204_128C1E4, 0x801E5204u);
}

TEST(Scene113Listing, TheRoutinesTakeTheirParameters) {
    EXPECT_EQ(kSweep.word, 0x801EA4BCu);
    EXPECT_FALSE(kSweep.on_y);
    EXPECT_EQ(kPulse.counter, 0x801EA570u);
    EXPECT_EQ(kPulse.phase, 0x801EA574u);
    EXPECT_EQ(kPulse.part, 3u);
    EXPECT_EQ(kPulse.base, 127.0f);
    EXPECT_EQ(kPulse.rate, 128.0f);
    EXPECT_EQ(kColumn.first, 8u);
    EXPECT_EQ(kColumn.last, 19u);
    EXPECT_EQ(kColumn.wrap, 0x801EB360u);
    EXPECT_TRUE(kColumn.rising);
}

}  // namespace scene_113_listing_test
