// Scene 114's float arithmetic against MIPS goldens: the descents of parts 0
// and 1 over the data's duration, their rises from exactly 25.0, member 1's
// rise towards 147.0 from the height its move began at, each from the data's
// microseconds per second; the pulse of part 6 over two turns. The later
// ramps: part 0's rise 147.0 + 121.0 x (s x 0.25), member 0's lift in two
// stages, member 1's approach toward 25.0 over the data's seconds and its
// last ramp toward 268.0.
#include <bit>
#include <tuple>

#include "game/scene_114/cast.h"
#include "game/scene_114/scene_114.h"
#include "tests/game/scene_114/scene_114_golden.h"
#include "tests/game/scene_114/scene_114_lifts_golden.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_114_oracle_test {

namespace sv = ::game::step_services;
namespace s114 = ::game::scene_114;
namespace g = scene_114_golden;
namespace lg = scene_114_lifts_golden;

constexpr double kPerSecond[2] = {1'000'000.0, 999'999.75};

class Scene114Oracle : public scenetest::SupportSceneTest {
protected:
    Scene114Oracle() : SupportSceneTest(s114::kFile, 2, 7) {}
    // The step at vram on timer (actor, id) `us` microseconds after its start.
    int32_t run_after(uint32_t vram, int32_t actor, int32_t id, uint32_t us, uint64_t clock_us = 40'000'000) {
        set_clock_us(clock_us);
        run_args(sv::actor_timer_start, {static_cast<uint32_t>(actor), static_cast<uint32_t>(id)});
        advance_us(us);
        return run_step(vram);
    }
};

TEST_F(Scene114Oracle, TheDescentsOfPartsZeroAndOneAreTheGoldens) {
    // (step, its own number, part, timer id, T's float, D's double)
    const std::tuple<uint32_t, int32_t, uint32_t, int32_t, uint32_t, uint32_t> steps[] = {{0x801E3730, 4, 0, 0, 0x801E87E0, 0x801E87D8},
                                                                                          {0x801E3A90, 3, 1, 1, 0x801E8800, 0x801E87F8}};
    for (const auto& [vram, i, k, id, t, d] : steps)
        for (const auto& row : g::kDescents) {
            mem().u32(t, row[2]);
            setd(d, kPerSecond[row[1]]);
            EXPECT_EQ(run_after(vram, 3, id, row[0]), i);
            EXPECT_EQ(mem().u32(record(k) + 0x08), row[3]) << i << ": " << row[0] << " us, D " << row[1] << ", T 0x" << std::hex << row[2];
        }
}

TEST_F(Scene114Oracle, TheRisesFromExactly25AreTheGoldens) {
    const std::tuple<uint32_t, int32_t, uint32_t, int32_t, uint32_t> steps[] = {{0x801E382C, 6, 0, 0, 0x801E87E8},
                                                                               {0x801E3BA0, 5, 1, 1, 0x801E8808}};
    for (const auto& [vram, i, k, id, d] : steps)
        for (const auto& row : g::kRises) {
            if (row[0] >= 4'000'000) continue;  // the timer has passed: that frame writes nothing
            setd(d, kPerSecond[row[1]]);
            EXPECT_EQ(run_after(vram, 3, id, row[0]), i);
            EXPECT_EQ(mem().u32(record(k) + 0x08), row[2]) << i << ": " << row[0] << " us, D " << row[1];
        }
}

TEST_F(Scene114Oracle, MemberOnesRiseTowards147IsTheGolden) {
    for (const auto& row : g::kMemberRises) {
        mem().u32(s114::kRiseStage, 3);  // a stage that only rises
        mem().u32(s114::kRiseFrom, row[2]);
        setd(0x801E88F8, kPerSecond[row[1]]);
        EXPECT_EQ(run_after(0x801E71F4, 4, 1, row[0]), 6);
        EXPECT_EQ(mem().u32(member_state(1) + 0x08), row[3]) << row[0] << " us, D " << row[1] << ", h0 0x" << std::hex << row[2];
    }
}

TEST_F(Scene114Oracle, PartSixPulsesFrom128To255AndBackAsMipsComputesIt) {
    EXPECT_EQ(run_step(0x801E415C), 2);
    for (uint32_t k = 0; k < 93; ++k) {
        EXPECT_EQ(run_step(0x801E4184), 2);
        const uint8_t level = mem().u8(record(6) + 0x48);
        EXPECT_EQ(level, g::kPulse[(k / 31) % 2][k % 31]) << k;
        EXPECT_EQ(mem().u8(record(6) + 0x49), level) << k;
        EXPECT_EQ(mem().u8(record(6) + 0x4A), level) << k;
    }
    EXPECT_EQ(g::kPulse[0][0], 128u) << "the pulse starts at 128";
}

TEST_F(Scene114Oracle, PartZerosLastRiseAndMemberZerosLiftAreTheGoldens) {
    for (const auto& row : lg::kRamps) {
        SCOPED_TRACE(testing::Message() << row[0] << " us, P " << row[1]);
        setd(0x801E87F0, kPerSecond[row[1]]);
        EXPECT_EQ(run_after(0x801E38E4, 3, 0, row[0]), 7);
        EXPECT_EQ(mem().u32(record(0) + 0x08), row[2]) << "part 0";
        // Step 39 with its animations done (phase 5): stage 1 on the first double, stage 2 on the second.
        for (const auto& [stage, per_second, golden] : {std::tuple{1u, s114::kLiftPerSecond1, row[3]},
                                                        std::tuple{2u, s114::kLiftPerSecond2, row[4]}}) {
            mem().u32(s114::kCastStage, 5).u32(s114::kLiftStage, stage);
            setd(s114::kLiftPerSecond1, 1.0);
            setd(s114::kLiftPerSecond2, 1.0);
            setd(per_second, kPerSecond[row[1]]);
            EXPECT_EQ(run_after(0x801E6AAC, 4, 0, row[0]), 39);
            EXPECT_EQ(mem().u32(member_state(0) + 0x08), golden) << "stage " << stage;
            EXPECT_EQ(mem().u32(s114::kLiftStage), stage);
        }
    }
}

TEST_F(Scene114Oracle, MemberOnesApproachAndLastRampAreTheGoldens) {
    for (const auto& row : lg::kMember1) {
        SCOPED_TRACE(testing::Message() << row[0] << " us, P " << row[1] << ", h0 0x" << std::hex << row[2] << ", D 0x" << row[3]);
        mem().u32(s114::kRiseFrom, row[2]).u32(s114::kApproachSeconds, row[3]);
        setd(s114::kApproachPerSecond, kPerSecond[row[1]]);
        mem().u32(s114::kRiseStage, 0);  // phase 0 moves to 1, below 6: the ramp
        EXPECT_EQ(run_after(0x801E6FE4, 4, 1, row[0]), 4);
        EXPECT_EQ(mem().u32(member_state(1) + 0x08), row[4]) << "approach";
        setd(0x801E8900, kPerSecond[row[1]]);
        EXPECT_EQ(run_after(0x801E7338, 4, 1, row[0], 30'000'000), 7);
        EXPECT_EQ(mem().u32(member_state(1) + 0x08), row[5]) << "last ramp";
    }
}

}  // namespace scene_114_oracle_test
