// Scene 115's steps through file 41's rows on the kit's fakes: the start
// gates on actor 3's set-up, the passes and holds of the prop and idle
// scripts, the lights' first frame and the sweep in steps 3 and 4, the
// column scrolled once by step 4 (parts 3-14 only), its wrap against MIPS goldens.
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "game/scene_115/scene_115.h"
#include "tests/game/scene_115/scene_115_golden.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_115_steps_test {

namespace sv = ::game::step_services;
namespace s115 = ::game::scene_115;

class Scene115Steps : public scenetest::SupportSceneTest {
protected:
    Scene115Steps() : SupportSceneTest(s115::kFile, 2, 15, 16) {}
};

// Prop part 1's, prop part 2's and the idle script's gates: 0 until actor 3's
// slot 0 stands at step 2, 1 from there on (also far past it).
TEST_F(Scene115Steps, TheGatesOpenWhenActorThreesSetUpReachesStepTwo) {
    for (const uint32_t gate : {0x801E35DCu, 0x801E382Cu, 0x801E4FDCu})
        for (const auto& [at, want] : {std::pair{0, 0}, {1, 0}, {2, 1}, {3, 1}, {10, 1}}) {
            set_slot_step(4, 0, 2);  // another actor at 2 opens nothing
            set_slot_step(3, 0, at);
            EXPECT_EQ(run_step(gate), want) << std::hex << gate << " at " << std::dec << at;
        }
}

// (vram, what it returns): the passes move on, the holds stay, none calls anything.
TEST_F(Scene115Steps, ThePassesMoveOnAndTheHoldsStayDoingNothing) {
    const std::pair<uint32_t, int32_t> rows[] = {
        {0x801E3620, 2}, {0x801E3630, 3}, {0x801E3640, 4}, {0x801E3650, 5}, {0x801E37FC, 8}, {0x801E380C, 9}, {0x801E381C, 10},
        {0x801E3870, 2}, {0x801E3880, 3}, {0x801E3890, 4}, {0x801E38A0, 5}, {0x801E3914, 7}, {0x801E3924, 8},
        {0x801E5020, 2}, {0x801E5030, 3}, {0x801E5050, 4},
    };
    for (const auto& [vram, want] : rows) {
        clear_calls();
        EXPECT_EQ(run_step(vram), want) << std::hex << vram;
        EXPECT_TRUE(calls().empty()) << std::hex << vram;
    }
}

TEST_F(Scene115Steps, TheLightsAreMadeFirstThenStepsThreeAndFourSweepOnceEach) {
    EXPECT_EQ(run_step(0x801E2BA4), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_fog_clear, sv::scene_lights_create}));
    mem().u32(s115::kSweep.word, 100);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2D1C), 4);
    EXPECT_EQ(mem().u32(s115::kSweep.word), 104u);
    EXPECT_EQ(run_step(0x801E2D44), 5);
    EXPECT_EQ(mem().u32(s115::kSweep.word), 108u);
    const auto dirs = calls_to(sv::scene_light_direction_set);
    ASSERT_EQ(dirs.size(), 2u);
    EXPECT_EQ(dirs[0].a[0], 0u);
    EXPECT_EQ(dirs[0].a[1], 100u);
    EXPECT_EQ(dirs[1].a[1], 104u);
    // The next sweep from 108 starts again at 16.
    EXPECT_EQ(run_step(0x801E2D44), 5);
    EXPECT_EQ(mem().u32(s115::kSweep.word), 16u);
}

TEST_F(Scene115Steps, ColumnStepFourLowersPartsThreeToFourteenOnceAndMovesOn) {
    for (uint32_t n = 0; n < 16; ++n) setf(record(n) + 0x08, 40.0f + static_cast<float>(n));
    setf(record(9) + 0x08, -1170.0f);
    setf(0x801E8870, 1000.0f);
    EXPECT_EQ(run_step(0x801E3C24), 5);
    for (uint32_t n = 0; n < 16; ++n) {
        const float was = 40.0f + static_cast<float>(n);
        const float want = n == 9 ? 999.0f : (n >= 3 && n <= 14 ? was - 1.0f : was);
        EXPECT_EQ(f(record(n) + 0x08), want) << n;
    }
}

// The scroll of every column part as MIPS computes it: wrapped when its
// truncation is below -1169, then lowered by 1.0; a NaN height is not wrapped.
TEST_F(Scene115Steps, TheColumnScrollWrapsAndLowersAsMipsDoes) {
    for (const auto& g : scene_115_golden::kScrolls) {
        SCOPED_TRACE(testing::Message() << std::hex << g[0] << " " << g[1]);
        mem().u32(0x801E8870, g[0]);
        for (uint32_t n = 3; n <= 14; ++n) mem().u32(record(n) + 0x08, g[1]);
        run(s115::vram::func_801E3B04_129B004);
        for (uint32_t n = 3; n <= 14; ++n) {
            const uint32_t got = mem().u32(record(n) + 0x08);
            if (std::isnan(std::bit_cast<float>(g[2]))) {
                EXPECT_TRUE(std::isnan(std::bit_cast<float>(got))) << n;
            } else {
                EXPECT_EQ(got, g[2]) << n;
            }
        }
    }
}

}  // namespace scene_115_steps_test
