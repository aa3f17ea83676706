// The spiral against MIPS placements (tests/game/oracle/pillar_spiral_disc_oracle.c),
// the ring's even spacing and turn, the grow effect, and the contracting rings'
// staggered shrink, age cycle and idle encounter phase.
#include "tests/game/field_effects/effect_spawner_fixture.h"

namespace effect_circling_test {

namespace v = game::field_effects::vram;
namespace fx = game::field_effects::effect;
// Offset of the scale in a part's state record. The tests read x, y and z from it at +0, +4 and
// +8.
constexpr uint32_t kScale = game::field_effects::part_state::scale;

class EffectCircling : public gametest::EffectSpawnerTest {};

// The parts' levels are 0.2, 0.4, 0.6 and 0.8. The alphas at spawn fit 200 * (1 - level) and land
// just under 160, 120, 80 and 40 when cut to a byte. After the first frame they fit 180 * (1 -
// level) * 8/9, so part 0 gets 144 * 8/9 = 128.
TEST_F(EffectCircling, TheSpiralLiesOnItsWaistedCurveAndTurnsAndFadesAsOnMips) {
    f64(0x801E3678, 0.5);
    f64(0x801E3680, 0.25);
    f64(0x801E3688, 200.0);
    f64(0x801E3690, 0.75);
    f64(0x801E3698, 180.0);
    Spawn s;
    s.count = 4;
    s.duration = 9;
    s.size[0] = 2.0f;
    const uint32_t o = begin(v::effect_spiral_init, s);
    ASSERT_EQ(installed(o), v::effect_spiral_step);
    struct Init {
        uint32_t x, y, z, scale, alpha;
    };
    // Positions and scales are float bit patterns, so the comparison is exact to the last bit. The
    // y values are 1.6, 5.2, 8.8 and 12.4, a rise of 3.6 a part. The scales 0.75, 0.5, 0.75 and
    // 1.0 put the waist at part 1.
    const Init init[] = {{0x40186A5C, 0x3FCCCCCD, 0x41F9B594, 0x3F400000, 159},
                         {0x401CDC8E, 0x40A66667, 0x41F27977, 0x3F000000, 119},
                         {0x403B50A8, 0x410CCCCD, 0x41EC4C0B, 0x3F400000, 79},
                         {0x402B4CD0, 0x41466667, 0x41E30FBF, 0x3F800000, 39}};
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t st = state_of(o, i);
        EXPECT_EQ(mem().u32(st + 4), init[i].x) << i;
        EXPECT_EQ(mem().u32(st + 8), init[i].y) << i;
        EXPECT_EQ(mem().u32(st + 12), init[i].z) << i;
        EXPECT_EQ(mem().u32(st + kScale), init[i].scale) << i;
        EXPECT_EQ(mem().u32(st + kScale + 8), init[i].scale) << i;
        EXPECT_EQ(mem().u8(st + 0x4B), init[i].alpha) << i;
        EXPECT_EQ(mem().u16(st + 0x12), 256 * i) << i;
    }
    struct Step {
        uint16_t age;
        uint32_t part, x, z, alpha;
    };
    // Rows must stay sorted by age, because the loop below only runs frames forward.
    const Step steps[] = {{0, 0, 0x4021D16C, 0x41FB53D7, 128}, {0, 1, 0x401CDC8E, 0x41F27977, 96},
                          {0, 2, 0x404A88C5, 0x41EBAE0D, 63},  {0, 3, 0x403E2003, 0x41DFD3AE, 31},
                          {9, 0, 0x403BB7B8, 0x41F808F3, 0},   {9, 1, 0x401FFDAB, 0x41EFDD72, 0},
                          {9, 2, 0x40397F1F, 0x41E79531, 0},   {9, 3, 0x400EEA42, 0x41DCE10C, 0}};
    uint16_t age = 0;
    for (const Step& st : steps) {
        // Here age is the next frame to run. The first row of an age runs up to and including that
        // frame, and the other rows of the same age run nothing more. Ten frames have run when the
        // loop ends.
        for (; age <= st.age; ++age) run_state(o);
        const uint32_t p = state_of(o, st.part);
        EXPECT_EQ(mem().u32(p + 4), st.x) << "age " << st.age << " part " << st.part;
        EXPECT_EQ(mem().u32(p + 12), st.z) << "age " << st.age << " part " << st.part;
        EXPECT_EQ(mem().u8(p + 0x4B), st.alpha) << "age " << st.age << " part " << st.part;
    }
    // The part of level 0.4 spins by trunc(0.4 * 256) = 102 a frame.
    EXPECT_EQ(mem().u16(state_of(o, 1) + 0x12), 256 + 10 * 102);
    run_state(o);
    EXPECT_EQ(installed(o), v::object_destroy_counted) << "the age before it 10 > duration 9";
}

// A full turn is 8192 units, so the three parts start at 0, 2730 and 5461, the thirds cut to whole
// units. The circle has radius 5.0 around x 1.5 and z 30.0.
TEST_F(EffectCircling, TheRingSpacesItsPartsEvenlyAndTurns384UnitsAFrame) {
    Spawn s;
    s.count = 3;
    s.duration = 20;
    // Each part draws its height from 200 values, then its doubling from 2. A height draw adds a
    // tenth of itself to the base y of -2.0: 50 gives 3.0, 0 gives -2.0 and 199 gives 17.9.
    script = {50, 1, 0, 0, 199, 1};  // heights and doublings of parts 0, 1, 2
    const uint32_t o = begin(v::effect_ring_init, s);
    EXPECT_EQ(drawn, (std::vector<uint32_t>{200, 2, 200, 2, 200, 2}));
    struct Row {
        uint32_t part;
        int32_t angle;
        float y, scale;
    };
    // Scale z (3.0 as made) once or twice.
    for (const Row r : {Row{0, 0, 3.0f, 6.0f}, Row{1, 2730, -2.0f, 3.0f}, Row{2, 5461, 17.9f, 6.0f}}) {
        const uint32_t st = state_of(o, r.part);
        EXPECT_EQ(f(st + 4), static_cast<float>(1.5f + sine(r.angle) * 5.0)) << r.part;
        EXPECT_EQ(f(st + 12), static_cast<float>(30.0f + cosine(r.angle) * 5.0)) << r.part;
        EXPECT_FLOAT_EQ(f(st + 8), r.y) << r.part;
        EXPECT_EQ(f(st + kScale), r.scale) << r.part;
        EXPECT_EQ(f(st + kScale + 4), r.scale) << r.part;
    }
    // Four frames run, but a frame turns the ring by the age it starts with, so the last one
    // places the parts at 3 * 384 = 1152 past their first angles.
    for (uint16_t age = 0; age <= 3; ++age) run_state(o);
    for (uint32_t i = 0; i < 3; ++i) {
        const int32_t a = static_cast<int16_t>(3 * 384 + static_cast<int32_t>(i * 8192) / 3);
        EXPECT_EQ(f(state_of(o, i) + 4), static_cast<float>(1.5f + sine(a) * 5.0)) << i;
        EXPECT_EQ(f(state_of(o, i) + 12), static_cast<float>(30.0f + cosine(a) * 5.0)) << i;
    }
    EXPECT_EQ(mem().u16(state_of(o, 0) + 0x14), (4 * -6144) & 0x1FFF) << "part 0 of 3 rolls by -1.5 turns of 4096";
}

// One part is made although the spawn asks for five. Its scale starts at 3.0 and gains 2.0 * 0.5 =
// 1.0 a frame.
TEST_F(EffectCircling, TheGrowEffectSpinsAndGrowsBySizeTimesK) {
    f64(0x801E36A0, 0.5);
    Spawn s;
    s.count = 5;
    s.duration = 2;
    s.size[0] = 2.0f;
    const uint32_t o = begin(v::effect_grow_init, s);
    EXPECT_EQ(mem().u8(o + fx::part_count), 1);
    ASSERT_EQ(installed(o), v::effect_grow_step);
    const uint32_t st = state_of(o, 0);
    // Starts close to a full turn so that the heading has to wrap: 8100 + 384 = 8484, which masks
    // to 292.
    mem().u16(st + 0x12, 8100);
    const float want[] = {4.0f, 5.0f, 6.0f};
    for (float w : want) {
        run_state(o);
        EXPECT_EQ(f(st + kScale), w);
        EXPECT_EQ(f(st + kScale + 4), w);
    }
    EXPECT_EQ(mem().u16(st + 0x12), (8100 + 3 * 128) & 0x1FFF);
    // The three frames above ran ages 0 to 2. This one starts at age 3, past the duration of 2,
    // and ends the effect.
    run_state(o);
    EXPECT_EQ(installed(o), v::object_destroy_counted);
}

TEST_F(EffectCircling, ContractingRingsShrinkInTurnCycleTheirAgeAndIdleInPhaseSix) {
    // The rings take their centre from the spawner's own position fields, so these must be set
    // before the effect begins.
    mem().f32(spawner + 0x6C, 4.0f).f32(spawner + 0x70, 5.0f).f32(spawner + 0x74, 6.0f);
    Spawn s;
    s.count = 3;
    s.duration = 3;
    s.size[0] = 2.0f;
    const uint32_t o = begin(v::effect_contract_rings_init, s);
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t st = state_of(o, i);
        EXPECT_EQ(mem().u16(st + 0x10), 2048);
        EXPECT_EQ(mem().u16(st + 0x12), 0x0345) << "the heading of the spawner's parent";
        EXPECT_EQ(f(st + kScale), static_cast<float>((1.0 - static_cast<float>(i) / 3.0f) * 2.0)) << i;
        EXPECT_EQ(f(st + 4), 4.0f);
        EXPECT_EQ(f(st + 12), 6.0f);
    }
    struct Row {
        uint16_t age;
        float part0, part2;
        uint16_t age_after;
    };
    // f = frac((i + 1) / 4 + (age + 1) / 4); scale = (1 - f) * 2.
    const Row rows[] = {{0, 1.0f, 2.0f, 1}, {1, 0.5f, 1.5f, 2}, {2, 2.0f, 1.0f, 3},
                        {3, 1.5f, 0.5f, 4}, {4, 1.0f, 2.0f, 0}, {0, 1.0f, 2.0f, 1}};
    for (const Row& r : rows) {
        ASSERT_EQ(mem().u16(o + fx::age), r.age);
        run_state(o);
        EXPECT_FLOAT_EQ(f(state_of(o, 0) + kScale), r.part0) << "age " << r.age;
        EXPECT_FLOAT_EQ(f(state_of(o, 2) + kScale), r.part2) << "age " << r.age;
        EXPECT_EQ(mem().u16(o + fx::age), r.age_after);
    }
    // Sets the end request and a new spawner position together with phase 6, so one idle frame
    // shows that neither is acted on. The request stays set, and the first frame in phase 5 then
    // ends the effect.
    mem().u8(game::field_effects::kEncounterPhase, 6).u16(spawner + fx::ended, 0x8000);
    mem().f32(spawner + 0x6C, 9.0f);
    run_state(o);
    EXPECT_EQ(f(state_of(o, 0) + 4), 4.0f) << "idle: not moved";
    EXPECT_EQ(mem().u16(o + fx::age), 1);
    EXPECT_EQ(installed(o), v::effect_contract_rings_step) << "idle: the end request waits";
    mem().u8(game::field_effects::kEncounterPhase, 5);
    run_state(o);
    EXPECT_EQ(installed(o), v::object_destroy_counted);
}

}  // namespace effect_circling_test
