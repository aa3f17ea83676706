// Moving-particle effects: the cycle cloud's phases (MIPS goldens of its
// curve), the spray's normalised direction (MIPS golden) read from the
// spawner's +0x7C, +0x80 and +0xA0, the burst and the cylinder.
#include "tests/game/field_effects/effect_class_fixture.h"

namespace moving_particle_effects_test {

namespace v = game::field_effects::vram;

// tests/game/oracle/effect_classes_oracle.c: the cloud's scale (1 - u) * 1.3 at phases 0..19.
constexpr uint32_t kCloudScale[20] = {0x00000000, 0x3E051EBA, 0x3E851EB7, 0x3EC7AE15, 0x3F051EB7, 0x3F266666, 0x3F47AE14,
                                      0x3F68F5C2, 0x3F851EB8, 0x3F95C28F, 0x3FA66666, 0x3F95C28F, 0x3F851EB8, 0x3F68F5C2,
                                      0x3F47AE14, 0x3F266666, 0x3F051EB7, 0x3EC7AE15, 0x3E851EB7, 0x3E051EBA};

// Starts effect objects with scripted random draws, steps their state routine frame by frame and
// compares part positions, scales, angles and colours with worked or golden values. Constants the
// routines read from the file's data are written to memory first, by the constructor for the cloud
// and by each test for its own effect. The order of the draws matters, since each draw feeds a
// particular term.
class MovingParticleEffects : public gametest::EffectClassTest {
protected:
    MovingParticleEffects() {
        f64(0x801E3570, 1.0);  // the random position's y step
        mem().f32(0x801E35D0, 0.25f);
    }
};

// A part's phase is (age + part) % 20. The scale climbs from 0 at phase 0 to the full 1.3 at phase
// 10 and falls again, and a part reaching phase 0 is placed anew.
TEST_F(MovingParticleEffects, TheCycleCloudFollowsItsPhaseCurveAndIsPlacedAnewAtPhaseZero) {
    randoms({50});  // every placement: the centre, 18.0 higher
    Spawn s;
    s.size[0] = 1.3f;
    s.size[2] = 4.0f;
    s.duration = 30;
    const uint32_t o = started(v::effect_cycle_cloud_init, s);
    ASSERT_EQ(state_routine(o), v::effect_cycle_cloud_step);
    // The init: phase i, the scale from the part's own (4.0), colours at u.
    EXPECT_EQ(scale(o, 1), static_cast<float>((1.0 - 0.9f) * 4.0));
    EXPECT_EQ(colour1(o, 0), 0x323C4650u) << "u = 1: C1";
    struct Row {
        int age;
        uint32_t part;
        float y;  // -1: not checked
    };
    // y: the centre (-2.0) + 50 (the y draw) * 1.0 + 18.0 at a placement, 0.25 lower each frame.
    const Row rows[] = {{0, 0, 65.75f}, {0, 1, 66.0f - 0.25f}, {0, 2, 66.0f - 0.25f}, {1, 2, 65.5f},
                        {17, 2, 66.0f - 18 * 0.25f}, {18, 2, 65.75f}, {19, 0, 65.5f - 18 * 0.25f}, {30, 1, -1}};
    // Rows must stay sorted by age: next moves forward only, and a row placed after a later age
    // would never be compared.
    size_t next = 0;
    // Ages 0 to 31 make 32 runs, the duration of 30 plus 2.
    for (int age = 0; age <= 31; ++age) {
        run_state(o);
        for (; next < std::size(rows) && rows[next].age == age; ++next) {
            const Row& r = rows[next];
            EXPECT_EQ(game::f32_bits(scale(o, r.part)), kCloudScale[(age + r.part) % 20]) << "age " << age << " part " << r.part;
            if (r.y >= 0) {
                EXPECT_EQ(y(o, r.part), r.y) << "age " << age << " part " << r.part;
            }
        }
    }
    EXPECT_EQ(state_routine(o), v::object_destroy_counted) << "D + 2 runs";
}

TEST_F(MovingParticleEffects, TheCloudsPartsTurnAQuarterTurnEachWayByParity) {
    randoms({50});
    Spawn s;
    s.count = 4;
    const uint32_t o = started(v::effect_cycle_cloud_init, s);
    run_state(o);
    run_state(o);
    // A full turn is 8192. Two quarter turns of 2048 reach 4096 in either direction, so the
    // parities differ only after the third run.
    EXPECT_EQ((std::vector<uint16_t>{angle(o, 0, 2), angle(o, 1, 2), angle(o, 2, 2), angle(o, 3, 2)}),
              (std::vector<uint16_t>{4096, 4096, 4096, 4096}));
    run_state(o);
    EXPECT_EQ((std::vector<uint16_t>{angle(o, 0, 2), angle(o, 1, 2), angle(o, 2, 2), angle(o, 3, 2)}),
              (std::vector<uint16_t>{2048, 6144, 2048, 6144}));
}

TEST_F(MovingParticleEffects, TheSprayThrowsItsPartsAlongTheSpawnersDirectionReadFromPlusA0) {
    struct Case {
        uint32_t init, fallback, base, spread;
    };
    // Both variants share the arithmetic and the expected bits but read their constants from
    // different addresses.
    for (const Case& c : {Case{v::effect_spray_init, 0x801E35D4, 0x801E35D8, 0x801E35E0},
                          Case{v::effect_spray_init_b, 0x801E3610, 0x801E3618, 0x801E3620}}) {
        mem().f32(c.fallback, 1.0f);
        f64(c.base, 0.5);
        f64(c.spread, 400.0);
        // The direction as a spark burst stores it at +0x7C..+0x84; the spray takes z from +0xA0.
        mem().f32(spawner + 0x7C, 0.3f).f32(spawner + 0x80, -1.7f).f32(spawner + 0x84, 99.0f).f32(spawner + 0xA0, 2.9f);
        // The first draw sets the speed, 0.5 + 37 / 100 = 0.87; the others spread x, y and z by
        // (draw - 100) / 400. For x: 1.5 + (0.0889 + 0.125) * 0.87 = 1.686.
        auto& r = randoms({37, 150, 20, 199});
        Spawn s;
        s.count = 1;
        const uint32_t o = started(c.init, s);
        ASSERT_EQ(state_routine(o), v::effect_spray_step);
        EXPECT_EQ((std::vector<uint32_t>{r.calls()[0].a[0], r.calls()[1].a[0]}), (std::vector<uint32_t>{100, 200}));
        // tests/game/oracle/effect_classes_oracle.c: unit (0x3DB60CA8, 0xBF00F3A2, 0x3F5BF9F6) of length 0x4057FE7C.
        EXPECT_EQ((std::vector<uint32_t>{game::f32_bits(x(o, 0)), game::f32_bits(y(o, 0)), game::f32_bits(z(o, 0))}),
                  (std::vector<uint32_t>{0x3FD7D1A6, 0xC0272ED9, 0x41F7B405}));
    }
    // A direction of length 0 takes the fallback length: only the spread moves the part.
    mem().f32(spawner + 0x7C, 0.0f).f32(spawner + 0x80, 0.0f).f32(spawner + 0xA0, 0.0f);
    // Speed is 0.5 + 0.5 = 1 and only y has a spread, (180 - 100) / 400 = 0.2; a draw of 100 adds
    // nothing.
    randoms({50, 100, 180, 100});
    Spawn s;
    s.count = 1;
    const uint32_t o = started(v::effect_spray_init, s);
    EXPECT_EQ(x(o, 0), 1.5f);
    EXPECT_EQ(y(o, 0), static_cast<float>(-2.0 + 0.2));
    EXPECT_EQ(z(o, 0), 30.0f);
}

TEST_F(MovingParticleEffects, TheSprayFliesAwayFromTheSpawnersPositionSlowingWithAge) {
    mem().f32(0x801E35D4, 1.0f);
    f64(0x801E35D8, 0.5);
    f64(0x801E35E0, 400.0);
    f64(0x801E35E8, 0.5);
    mem().f32(spawner + 0x6C, 1.5f).f32(spawner + 0x70, -2.0f).f32(spawner + 0x74, 30.0f);
    randoms({50, 180, 100, 100});
    Spawn s;
    s.count = 1;
    s.duration = 2;
    const uint32_t o = started(v::effect_spray_init, s);
    // The part starts 0.2 from the spawner in x. Each run adds offset * 0.5 / (age + 1), giving
    // offsets 0.3, 0.375 and 0.4375.
    for (float want : {1.8f, 1.875f, 1.9375f}) {
        run_state(o);
        EXPECT_NEAR(x(o, 0), want, 1e-5);
        EXPECT_EQ(z(o, 0), 30.0f);
    }
    run_state(o);
    EXPECT_EQ(state_routine(o), v::object_destroy_counted);
}

TEST_F(MovingParticleEffects, TheBurstDoublesThenHalvesItsOffsetsAndSpinsAtEightRates) {
    f64(0x801E35F0, 10.0);
    // Each draw gives (draw - 100) / 10 around the centre: 5 in x, 0 in y, -4 in z.
    randoms({150, 100, 60});
    Spawn s;
    s.count = 10;
    const uint32_t o = started(v::effect_burst_init, s);
    EXPECT_EQ(x(o, 0), 6.5f);
    EXPECT_EQ(y(o, 0), -2.0f);
    EXPECT_EQ(z(o, 0), 26.0f);
    const int16_t rates[8] = {-56, -40, -24, -8, 8, 24, 40, 56};
    struct Row {
        int age;
        float x;
    };
    // The x offset of 5 grows by offset / (age + 1), which is 5 every run: 10, 15, 20, 25.
    for (const Row r : {Row{0, 11.5f}, Row{1, 16.5f}, Row{2, 21.5f}, Row{3, 26.5f}}) {
        run_state(o);
        EXPECT_EQ(x(o, 0), r.x) << "age " << r.age;
        // Part 9 takes rate 9 % 8 = 1, or -40, showing that the rates repeat after eight parts.
        // The mask wraps negative angles: -56 becomes 8136.
        for (uint32_t i : {0u, 9u})
            EXPECT_EQ(angle(o, i, 2), static_cast<uint16_t>((rates[i % 8] * (r.age + 1)) & 0x1FFF)) << "part " << i;
    }
}

TEST_F(MovingParticleEffects, TheCylinderStartsOnItsBandAndSpreadsByItsFactors) {
    f64(0x801E3640, 0.5);
    f64(0x801E3638, 2.0);
    auto& r = randoms({0, 0, 0});
    Spawn s;
    s.count = 1;
    s.size[2] = 1.5f;
    const uint32_t o = started(v::effect_cylinder_init, s);
    EXPECT_EQ((std::vector<uint32_t>{r.calls()[0].a[0], r.calls()[1].a[0], r.calls()[2].a[0]}),
              (std::vector<uint32_t>{20, 8192, 180}));
    EXPECT_EQ(x(o, 0), 5.5f);
    EXPECT_EQ(y(o, 0), -2.0f);
    EXPECT_EQ(z(o, 0), 30.0f);
    // The x offset from the centre at 1.5 starts at 4 and grows by half each run, to 6 and then 9.
    for (float want : {7.5f, 10.5f}) {
        run_state(o);
        EXPECT_EQ(x(o, 0), want);
    }
    EXPECT_EQ(scale(o, 0), 6.0f);
    fake(game::vram::create_part_counted).returns({1});
    // With the state setter faked, repeated requests for the same state can be counted from its
    // calls.
    auto& states = fake(game::vram::object_set_state);
    const uint32_t failed = start(v::effect_cylinder_init, Spawn{});
    run_state(failed);
    size_t ends = 0;
    for (const auto& call : states.calls()) ends += call.a[1] == v::object_destroy_counted ? 1 : 0;
    EXPECT_EQ(ends, 2u) << "effect_create_parts and the init itself";
}

}  // namespace moving_particle_effects_test
