// The pulse's swelling alpha and the scatter's placement, tumbling, outward
// drift and re-placing beyond 50 units.
#include "tests/game/field_effects/effect_spawner_fixture.h"

namespace effect_particles_test {

namespace v = game::field_effects::vram;
namespace fx = game::field_effects::effect;
constexpr uint32_t kScale = game::field_effects::part_state::scale;

class EffectParticles : public gametest::EffectSpawnerTest {};

TEST_F(EffectParticles, ThePulsesAlphaRisesToTheStartAlphaAtHalfItsDurationAndFalls) {
    Spawn s;
    s.count = 3;
    s.duration = 10;
    // Byte 3 is C0's alpha, the peak of the pulse. It is read back at 0x4B, three bytes after
    // colour 1's red at 0x48.
    s.colours[3] = 200;
    const uint32_t o = begin(v::effect_pulse_init, s);
    EXPECT_EQ(mem().u8(o + fx::part_count), 1);
    ASSERT_EQ(installed(o), v::effect_pulse_step);
    // trunc((1 - |2 * age / 10 - 1|) * 200) in double: 0.19999999999999996 * 200 gives 39.
    const uint8_t want[] = {0, 39, 80, 120, 160, 200, 160, 120, 79, 39, 0};
    // Age 2 gives 80 but age 8 gives 79, because 1 - |1.6 - 1| falls just under 0.4 in double and
    // is then truncated.
    for (uint16_t age = 0; age <= 10; ++age) {
        run_state(o);
        EXPECT_EQ(mem().u8(state_of(o, 0) + 0x4B), want[age]) << "age " << age;
    }
    run_state(o);
    EXPECT_EQ(installed(o), v::object_destroy_counted) << "the age before it 11 > duration 10";
}

TEST_F(EffectParticles, TheScatterPlacesTumblesDriftsOutwardAndReplacesBeyondFifty) {
    f64(0x801E3658, 50.0);
    f64(0x801E3660, 40.0);
    mem().f32(0x801E3668, 1.0f);
    f64(0x801E3670, 0.5);
    Spawn s;
    s.count = 3;
    s.duration = 20;
    s.size[0] = 2.0f;
    script = {100, 80, 20, 1, 2, 3, 25};  // part 0: y, x, z, three angles, scale; then 0s
    const uint32_t o = begin(v::effect_scatter_init, s);
    EXPECT_EQ(drawn, (std::vector<uint32_t>{200, 100, 100, 8192, 8192, 8192, 50, 200, 100, 100, 8192, 8192, 8192, 50, 200,
                                            100, 100, 8192, 8192, 8192, 50}));
    const uint32_t p0 = state_of(o, 0), p1 = state_of(o, 1), p2 = state_of(o, 2);
    // y is -2 + 100 / 10, x is 1.5 + (80 - 50) / 10 and z is 30 + (20 - 40) / 10: the x draw is
    // centred on 50, the z draw on 40.
    EXPECT_EQ(f(p0 + 8), 8.0f);
    EXPECT_EQ(f(p0 + 4), 4.5f);
    EXPECT_EQ(f(p0 + 12), 28.0f);
    EXPECT_EQ(mem().u16(p0 + 0x10), 1);
    EXPECT_EQ(mem().u16(p0 + 0x14), 3);
    // (25 + 50) * 2 / 100, so a scale is never below half the size.
    EXPECT_EQ(f(p0 + kScale), 1.5f);
    EXPECT_EQ(f(p1 + kScale + 8), 1.0f) << "(0 + 50) * 2 / 100";
    // Part 0 3 units off the axis in x and -4 in z; part 1 on the axis; part 2 60 units out.
    mem().f32(p0 + 4, 4.5f).f32(p0 + 12, 26.0f);
    mem().f32(p1 + 4, 1.5f).f32(p1 + 12, 30.0f);
    mem().f32(p2 + 4, 61.5f).f32(p2 + 12, 30.0f);
    drawn.clear();
    script = {10, 50, 40};
    run_state(o);
    // The offset (3, -4) has length 5, so a drift of 0.5 outward adds 0.3 to x and takes 0.4 from
    // z.
    EXPECT_FLOAT_EQ(f(p0 + 4), 4.8f);
    EXPECT_FLOAT_EQ(f(p0 + 12), 25.6f);
    EXPECT_EQ(f(p1 + 4), 1.5f) << "no distance: the fallback 1.0, dx 0";
    EXPECT_EQ(drawn.size(), 7u) << "part 2 is placed again";
    // y is -2 + 10 / 10. Draws of 50 and 40 mean no offset in x and z, so part 2 returns to the
    // axis.
    EXPECT_EQ(f(p2 + 8), -1.0f);
    EXPECT_EQ(f(p2 + 4), 1.5f);
    EXPECT_EQ(f(p2 + 12), 30.0f);
    // n = 3: angle steps (i - 1) * 16, (i - 1) * 16, (i - 0) * 16.
    EXPECT_EQ(mem().u16(p0 + 0x10), (1 - 16) & 0x1FFF);
    // Angles wrap at 8192, so 2 - 16 becomes 8178.
    EXPECT_EQ(mem().u16(p0 + 0x12), (2 - 16) & 0x1FFF);
    EXPECT_EQ(mem().u16(p0 + 0x14), 3);
    // Part 1 has i = 1, so its first two angles step by 0 and its third by 16.
    EXPECT_EQ(mem().u16(p1 + 0x14), 16);
}

}  // namespace effect_particles_test
