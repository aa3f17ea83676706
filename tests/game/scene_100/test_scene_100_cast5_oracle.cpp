// The five-member cut's arithmetic against the MIPS oracle
// (scene_100_cast5_golden.h): timed segments with u kept in double, the
// orbiting pair's angles and direction bytes through light_orbit_step, the
// flicker's time rounded to single and its level bytes.
#include <cmath>

#include "game/support/routine.h"
#include "game/scene_100/cast5_lights.h"
#include "tests/game/scene_100/scene_100_cast5_golden.h"
#include "tests/game/scene_100/scene_100_steps.h"
#include "tests/game/scene_steps/scene_trig_fakes.h"

namespace scene_100_cast5_oracle_test {

using namespace scene_100_test;
using namespace game::scene_100;  // NOLINT
namespace golden = scene_100_cast5_oracle;

constexpr uint32_t kRow = 0x80680000;         // the test script's rows
constexpr uint32_t kData = 0x80681000;        // D, B, L, A, R doubles; the flicker's bias
constexpr uint32_t kFlickerWords = 0x80681100;  // index, due
constexpr uint32_t kTables = 0x80681200;      // ten durations, ten levels

constexpr auto kOracleForms = script(
    step(kRow, 0, camera_segment(kData, dword(kData + 8), dword(kData + 16), {eye_x(dword(kData + 24), dword(kData + 32))})),
    step(kRow + 0x100, 1,
         light_flicker(1, 0, kData, dword(kData + 40), kFlickerWords, kFlickerWords + 4, kTables, kTables + 40,
                       {flicker_blue(1, 80, -20, 0)})),
    end_step(kRow + 0x200, 2));

class Cast5Oracle : public Scene100Steps {
protected:
    Cast5Oracle() {
        map(script_routines<&kOracleForms>);
        scenetest::map_trig_fakes();
    }
    void dbl(uint32_t a, double d) { vuderu::store_u64(rdram(), a, std::bit_cast<uint64_t>(d)); }
};

TEST_F(Cast5Oracle, SegmentsKeepingUInDoubleMatchTheOracle) {
    for (const golden::Segment& row : golden::kSegments) {
        dbl(kData, row.d);
        dbl(kData + 8, row.b);
        dbl(kData + 16, row.l);
        dbl(kData + 24, row.a);
        dbl(kData + 32, row.r);
        set_clock_us(row.us);
        EXPECT_EQ(run_step(kRow), 1);
        EXPECT_EQ(mem().u32(scenetest::kCameraRecord + 0x30), row.value) << row.us;
    }
}

TEST_F(Cast5Oracle, TheOrbitsAnglesAndDirectionsMatchTheOracle) {
    const auto t = table<&cast5_light_script>();
    for (const golden::Orbit& row : golden::kOrbits) {
        mem().f32(kOrbitAngle, row.angle).f32(0x801FC820, row.step).f32(0x801FC824, row.limit).f32(0x801FC828, row.pc)
            .f32(0x801FC82C, row.ps);
        scenetest::g_trig_angles.clear();
        scenetest::g_trig_answers = {row.c0, row.s0, row.c1, row.s1};
        clear_calls();
        EXPECT_EQ(run_step(t[9]), 9);
        EXPECT_EQ(mem().u32(kOrbitAngle), row.after) << row.angle;
        ASSERT_EQ(scenetest::g_trig_angles.size(), 4u);
        const auto bits = &game::f32_bits;
        EXPECT_EQ(bits(scenetest::g_trig_angles[0]), row.after);
        EXPECT_EQ(bits(scenetest::g_trig_angles[2]), row.with_pc);
        EXPECT_EQ(bits(scenetest::g_trig_angles[3]), row.with_ps);
        const auto d = calls_to(sv::scene_light_direction_set);
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(static_cast<int32_t>(d[0].a[1]), row.x0) << row.angle;
        EXPECT_EQ(static_cast<int32_t>(d[0].a[3]), row.z0) << row.angle;
        EXPECT_EQ(static_cast<int32_t>(d[1].a[1]), row.x1) << row.angle;
        EXPECT_EQ(static_cast<int32_t>(d[1].a[3]), row.z1) << row.angle;
    }
}

// The timer's reading t, rounded to single, moves the index on only when it is
// above the due time: at t itself nothing, just below it one entry.
TEST_F(Cast5Oracle, TheFlickersTimeMatchesTheOracle) {
    for (const golden::FlickerTime& row : golden::kFlickerTimes) {
        dbl(kData, row.d);
        dbl(kData + 40, row.b);
        const float t = std::bit_cast<float>(row.t);
        for (const float due : {t, std::nextafter(t, -INFINITY)}) {
            set_clock_us(1'000'000);
            run(sv::actor_timer_start, 1u, 0u);  // actor 1's timer 0 from now
            mem().u32(kFlickerWords, 0).f32(kFlickerWords + 4, due);
            advance_us(row.us);
            EXPECT_EQ(run_step(kRow + 0x100), 2);
            EXPECT_EQ(mem().u32(kFlickerWords), due == t ? 0u : 1u) << row.us << " / " << row.d << " - " << row.b;
        }
    }
}

TEST_F(Cast5Oracle, TheFlickersLevelBytesMatchTheOracle) {
    dbl(kData, 1'000'000.0);
    dbl(kData + 40, 0.0);
    for (const golden::Level& row : golden::kLevels) {
        mem().u32(kFlickerWords, 0).f32(kFlickerWords + 4, -1.0f).f32(kTables + 40 + 4, row.level);
        clear_calls();
        EXPECT_EQ(run_step(kRow + 0x100), 2);
        EXPECT_EQ(mem().u32(kFlickerWords), 1u);
        EXPECT_EQ(calls_to(sv::scene_light_colour_set).at(0).a[3], row.byte) << row.level;
    }
}

}  // namespace scene_100_cast5_oracle_test
