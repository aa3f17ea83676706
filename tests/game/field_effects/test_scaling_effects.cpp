// One-part scaling effects: the late shrink, the scale and the fade scale,
// their five inits (part count 1, turned flat or to the heading) and their
// steps frame by frame.
#include "game/vram/shared.h"
#include "tests/game/field_effects/effect_class_fixture.h"

namespace scaling_effects_test {

namespace v = game::field_effects::vram;

// Checks effects that own a single part and change its scale, and in some cases its colours, on
// each frame. An init run makes and turns the part and installs a step; each later run advances
// the age by one, starting from age 0. When the age passes the duration, the step hands over to
// the destroy routine, so a duration of D takes D + 2 runs. Some scale factors are doubles in game
// memory, which the tests write before the effect starts.
class ScalingEffects : public gametest::EffectClassTest {};

TEST_F(ScalingEffects, EveryInitMakesOnePartTurnsItAndInstallsItsStep) {
    struct Case {
        uint32_t init, step;
        uint16_t pitch, heading;
    };
    for (const Case& c : {Case{v::effect_late_shrink_init, v::effect_late_shrink_step, 0, 0},
                          Case{v::effect_scale_init, v::effect_scale_step, 0, 0},
                          Case{v::effect_scale_flat_init, v::effect_scale_step, 2048, 0},
                          Case{v::effect_fade_scale_flat_init, v::effect_fade_scale_step, 2048, 0},
                          Case{v::effect_fade_scale_heading_init, v::effect_fade_scale_step_b, 0, 0x0ABC}}) {
        Spawn s;
        // A count of 5 is asked for on purpose: the init must overwrite it with 1.
        s.count = 5;
        const uint32_t o = start(c.init, s);
        // The heading is set for all five inits, so the expected 0 in four of them shows that they
        // ignore it.
        mem().u16(o + 0x98, 0x0ABC);
        run_state(o);
        EXPECT_EQ(mem().u8(o + 0x94), 1) << std::hex << c.init;
        ASSERT_EQ(parts_of(o).size(), 1u) << std::hex << c.init;
        EXPECT_EQ(state_routine(o), c.step) << std::hex << c.init;
        EXPECT_EQ(angle(o, 0, 0), c.pitch) << std::hex << c.init;
        EXPECT_EQ(angle(o, 0, 1), c.heading) << std::hex << c.init;
    }
}

// A failed init still passes through the destroy routine, whose run adds one to the spawner's
// count at +0x4C. The effect is therefore counted as ended although it never had a part.
TEST_F(ScalingEffects, AnInitWhosePartCannotBeMadeInstallsNoStep) {
    fake(game::vram::create_part_counted).returns({1});
    const uint32_t o = started(v::effect_fade_scale_flat_init, Spawn{});
    EXPECT_EQ(state_routine(o), v::object_destroy_counted);
    run_state(o);
    EXPECT_EQ(mem().u16(spawner + 0x4C), 1) << "counted for the spawner";
}

TEST_F(ScalingEffects, TheLateShrinkHoldsTwentyFramesThenShrinksToNothing) {
    Spawn s;
    s.duration = 40;
    s.size[0] = s.size[1] = s.size[2] = 2.0f;
    const uint32_t o = started(v::effect_late_shrink_init, s);
    struct Row {
        int age;
        float scale;
    };
    // After age 20 the scale is size * (40 - age) / (40 - 20): 2.0 * 19 / 20 = 1.9 at age 21, 1.0
    // at age 30 and 0 at age 40.
    const Row rows[] = {{0, 2.0f}, {20, 2.0f}, {21, 1.9f}, {30, 1.0f}, {40, 0.0f}};
    size_t next = 0;
    for (int age = 0; age <= 40; ++age) {
        run_state(o);
        if (next < std::size(rows) && rows[next].age == age) {
            EXPECT_FLOAT_EQ(scale(o, 0), rows[next].scale) << "age " << age;
            EXPECT_EQ(scale(o, 0), sf(o, 0, 0x20)) << "uniform at age " << age;
            ++next;
        }
        ASSERT_EQ(state_routine(o), v::effect_late_shrink_step) << "age " << age;
    }
    run_state(o);  // age 41: the last run
    EXPECT_EQ(state_routine(o), v::object_destroy_counted);
    // The parts are already released in the run that ends the effect, before the destroy routine
    // itself runs.
    EXPECT_TRUE(parts_of(o).empty());
}

// Age 20 must still belong to the hold, or the step would compute 0 / 0 there and lose the scale
// 1.0. At age 21 the quotient is -1 / 0.0, minus infinity in IEEE arithmetic, and the effect must
// still end normally.
TEST_F(ScalingEffects, ALateShrinkOfTwentyFramesDividesByZeroInItsLastRunWithoutATrap) {
    Spawn s;
    s.duration = 20;
    const uint32_t o = started(v::effect_late_shrink_init, s);
    for (int age = 0; age <= 20; ++age) run_state(o);
    EXPECT_EQ(scale(o, 0), 1.0f);
    run_state(o);  // age 21: (20 - 21) / 0.0
    EXPECT_EQ(state_routine(o), v::object_destroy_counted);
}

// The factor is applied to the current scale on each run, the first included, so it compounds: 8
// becomes 4, 2, 1. Powers of two keep these comparisons exact.
TEST_F(ScalingEffects, TheScaleStepMultipliesByItsFactorAndFadesBothColours) {
    f64(0x801E35F8, 0.5);
    Spawn s;
    s.size[0] = s.size[1] = s.size[2] = 8.0f;
    s.duration = 4;
    const uint32_t o = started(v::effect_scale_init, s);
    for (float want : {4.0f, 2.0f, 1.0f}) {
        run_state(o);
        EXPECT_EQ(scale(o, 0), want);
        EXPECT_EQ(sf(o, 0, 0x1C), want);
    }
    // The colour step at age 2: t = 3 / 5 from C0 (10, 20, 30, 40) toward C1 (50, 60, 70, 80).
    EXPECT_EQ(colour1(o, 0), 0x222C3640u);
}

TEST_F(ScalingEffects, TheFadeScaleKeepsC1sColourAndFadesOnlyItsAlpha) {
    f64(0x801E3600, 1.25);
    f64(0x801E3608, 0.75);
    struct Case {
        uint32_t init;
        float factor;
    };
    for (const Case& c : {Case{v::effect_fade_scale_flat_init, 1.25f}, Case{v::effect_fade_scale_heading_init, 0.75f}}) {
        Spawn s;
        s.duration = 4;
        s.size[2] = 2.0f;
        // Four RGBA colours in order, C0 to C3. Only the alpha of C0 should show: it runs from 255
        // to C1's 0 in fifths, 255 * 4 / 5 = 204 after the first run.
        const uint8_t colours[16] = {200, 100, 50, 255, 10, 20, 30, 0, 1, 2, 3, 4, 5, 6, 7, 8};
        std::copy(std::begin(colours), std::end(colours), s.colours);
        const uint32_t o = started(c.init, s);
        float want = 2.0f;
        for (uint32_t alpha : {204u, 153u, 102u, 51u, 0u}) {
            run_state(o);
            // The product is formed in double and rounded to float on each frame, so the expected
            // value gathers the same rounding as the step.
            want = static_cast<float>(want * static_cast<double>(c.factor));
            EXPECT_EQ(colour1(o, 0), 0x0A141E00u | alpha) << "alpha " << alpha;
            EXPECT_EQ(mem().u32(state_of(o, 0) + 0x4C), 0x01020304u) << "colour 2 keeps C2";
            EXPECT_EQ(scale(o, 0), want);
        }
        run_state(o);
        EXPECT_EQ(state_routine(o), v::object_destroy_counted) << "D + 2 runs";
    }
}

}  // namespace scaling_effects_test
