// Scene 115's steps through file 41's rows on the kit's fakes: the start
// gates on actor 3's set-up, the passes and holds of the prop and idle
// scripts, the lights' first frame and the sweep in steps 3 and 4, the
// column scrolled once by step 4 (parts 3-14 only), its wrap against MIPS goldens.
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "game/scene_115/scene_115.h"
#include "game/vram/scene_115.h"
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
    for (const uint32_t gate : {0x801E35DCu, 0x801E382Cu, 0x801E3934u, 0x801E4FDCu, 0x801E5060u})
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
        {0x801E5020, 2}, {0x801E5030, 3}, {0x801E5040, 4}, {0x801E5050, 4}, {0x801E3904, 6},
        {0x801E33E0, 3}, {0x801E33F0, 4}, {0x801E3400, 5}, {0x801E35AC, 8}, {0x801E35BC, 9}, {0x801E35CC, 10},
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

// Step 1: three lights (light 0 red, its direction 0, 0, 0), the ambient, the
// sweep word to 16; step 2 sweeps once and goes on, step 5 on every call.
TEST_F(Scene115Steps, TheLightSetUpThenTheSweepFromSixteenAndStepFiveSweepsOnEveryCall) {
    mem().u32(s115::kSweep.word, 0x55);
    EXPECT_EQ(run_step(0x801E2C38), 2);
    const auto count = calls_to(sv::scene_light_count_set);
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0].a[0], 3u);
    const auto colours = calls_to(sv::scene_light_colour_set), dirs = calls_to(sv::scene_light_direction_set);
    ASSERT_EQ(colours.size(), 3u);
    ASSERT_EQ(dirs.size(), 3u);
    const uint32_t want_colours[3][4] = {{0, 255, 0, 0}, {1, 96, 113, 11}, {2, 253, 16, 34}};
    const int32_t want_dirs[3][4] = {{0, 0, 0, 0}, {1, -120, 93, -52}, {2, -60, -119, 1}};
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ((std::vector<uint32_t>{colours[k].a[0], colours[k].a[1], colours[k].a[2], colours[k].a[3]}),
                  (std::vector<uint32_t>(want_colours[k], want_colours[k] + 4)))
            << k;
        EXPECT_EQ((std::vector<int32_t>{static_cast<int32_t>(dirs[k].a[0]), static_cast<int32_t>(dirs[k].a[1]),
                                        static_cast<int32_t>(dirs[k].a[2]), static_cast<int32_t>(dirs[k].a[3])}),
                  (std::vector<int32_t>(want_dirs[k], want_dirs[k] + 4)))
            << k;
    }
    const auto amb = calls_to(sv::scene_ambient_set);
    ASSERT_EQ(amb.size(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{amb[0].a[0], amb[0].a[1], amb[0].a[2]}), (std::vector<uint32_t>{16, 3, 2}));
    EXPECT_EQ(mem().u32(s115::kSweep.word), 16u);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2CF4), 3);
    EXPECT_EQ(mem().u32(s115::kSweep.word), 20u);
    ASSERT_EQ(calls_to(sv::scene_light_direction_set).size(), 1u);
    EXPECT_EQ(calls_to(sv::scene_light_direction_set)[0].a[1], 16u);
    // Step 5: the period of 24 calls, 16 ... 108, 112 never reaching the light.
    clear_calls();
    for (int k = 0; k < 48; ++k) EXPECT_EQ(run_step(0x801E2D6C), 5);
    const auto swept = calls_to(sv::scene_light_direction_set);
    ASSERT_EQ(swept.size(), 48u);
    for (uint32_t k = 0; k < 48; ++k) EXPECT_EQ(swept[k].a[1], 16 + 4 * ((k + 1) % 24)) << k;
}

// Step 1 of the column script: parts 3-14 at x 0.0, z 0.0, heading 0 and
// the heights of a running single-precision sum by 195.0 (MIPS goldens),
// parts 0-2 untouched; step 0 waits for actor 3's set-up.
TEST_F(Scene115Steps, TheColumnIsStackedByARunningSingleSumAsMipsDoes) {
    set_slot_step(3, 0, 1);
    EXPECT_EQ(run_step(0x801E3934), 0);
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(0x801E3934), 1);
    for (const auto& g : scene_115_golden::kColumnHeights) {
        SCOPED_TRACE(testing::Message() << std::hex << g[0]);
        for (uint32_t n = 0; n < 15; ++n) {
            setf(record(n) + 0x04, 9.0f);
            setf(record(n) + 0x08, 9.0f);
            setf(record(n) + 0x0C, 9.0f);
            mem().u16(record(n) + 0x12, 0x1234);
        }
        mem().u32(0x801E886C, g[0]);
        EXPECT_EQ(run_step(0x801E3978), 2);
        for (uint32_t n = 0; n < 15; ++n) {
            const bool column = n >= 3;
            EXPECT_EQ(mem().u32(record(n) + 0x08), column ? g[n - 2] : std::bit_cast<uint32_t>(9.0f)) << n;
            EXPECT_EQ(f(record(n) + 0x04), column ? 0.0f : 9.0f) << n;
            EXPECT_EQ(f(record(n) + 0x0C), column ? 0.0f : 9.0f) << n;
            EXPECT_EQ(mem().u16(record(n) + 0x12), column ? 0u : 0x1234u) << n;
        }
    }
    // Steps 2 and 3 scroll once and go on, step 5 on every call.
    for (uint32_t n = 3; n <= 14; ++n) setf(record(n) + 0x08, 0.0f);
    EXPECT_EQ(run_step(0x801E3BD4), 3);
    EXPECT_EQ(run_step(0x801E3BFC), 4);
    EXPECT_EQ(run_step(0x801E3C4C), 5);
    EXPECT_EQ(run_step(0x801E3C4C), 5);
    for (uint32_t n = 3; n <= 14; ++n) EXPECT_EQ(f(record(n) + 0x08), -4.0f) << n;
}

// Prop part 1 placed and turned at 15 s from the data's floats; prop part 2
// shown at 13,666,666 us; neither before its time.
TEST_F(Scene115Steps, PropOneIsPlacedAt15sAndPropTwoShownAt13666666us) {
    setf(0x801E8854, 11.0f);
    setf(0x801E8858, 12.0f);
    setf(0x801E885C, 13.0f);
    set_clock_us(14'999'999);
    EXPECT_EQ(run_step(0x801E3660), 5);
    EXPECT_EQ(f(record(1) + 0x04), 0.0f);
    set_clock_us(15'000'000);
    EXPECT_EQ(run_step(0x801E3660), 6);
    EXPECT_EQ((std::vector<float>{f(record(1) + 0x04), f(record(1) + 0x08), f(record(1) + 0x0C)}), (std::vector<float>{11.0f, 12.0f, 13.0f}));
    EXPECT_EQ(mem().u16(record(1) + 0x12), 4096u);
    EXPECT_EQ(f(record(0) + 0x04), 0.0f) << "part 0 untouched";
    mem().u8(part(2) + 0x22, 0);
    set_clock_us(13'666'665);
    EXPECT_EQ(run_step(0x801E38B0), 5);
    EXPECT_EQ(mem().u8(part(2) + 0x22), 0u);
    set_clock_us(13'666'666);
    EXPECT_EQ(run_step(0x801E38B0), 6);
    EXPECT_EQ(mem().u8(part(2) + 0x22), 1u);
    EXPECT_EQ(mem().u8(part(1) + 0x22), 0u);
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

// The column's set-up on a support object of eight parts: parts 3-7 stacked,
// the heights of parts 8-14 (gathered but past the object's parts) never
// written, and the step says so once.
class Scene115FewParts : public scenetest::SupportSceneTest {
protected:
    Scene115FewParts() : SupportSceneTest(s115::kFile, 2, 8, 16) {}
};

TEST_F(Scene115FewParts, TheColumnSetUpStopsAtTheSupportObjectsPartsAndSaysSo) {
    for (uint32_t n = 0; n < 16; ++n) setf(record(n) + 0x08, 7.0f);
    setf(0x801E886C, 100.0f);
    int32_t next = 0;
    EXPECT_FALSE(said_by(0x801E3978, next).empty());
    EXPECT_EQ(next, 2);
    for (uint32_t n = 3; n < 8; ++n) EXPECT_EQ(f(record(n) + 0x08), 100.0f + 195.0f * static_cast<float>(n - 3)) << n;
    for (uint32_t n = 8; n < 16; ++n) EXPECT_EQ(f(record(n) + 0x08), 7.0f) << n;
    EXPECT_TRUE(said_by(0x801E3978).empty()) << "said once";
}

}  // namespace scene_115_steps_test
