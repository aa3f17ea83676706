// Light-tinting effects: the rising column's tint weights and staggered
// cycles, the flash growing with its tint following its alpha, and the swell
// that reports itself ended to its spawner twice.
#include "tests/game/field_effects/effect_class_fixture.h"

namespace tinting_effects_test {

namespace v = game::field_effects::vram;

class TintingEffects : public gametest::EffectClassTest {
protected:
    TintingEffects() {
        tints = &fake(v::field_ambient_tint);
        alpha_tints = &fake(v::field_ambient_tint_alpha);
        resets = &fake(v::field_lights_reset);
    }
    // The weight travels as float bits in the fourth argument. At least one tint must have been
    // recorded before this is called.
    float last_tint() { return bitsf(tints->calls().back().a[3]); }
    gametest::Fake *tints, *alpha_tints, *resets;
};

// The tint weight is the smaller of age / 5 and (60 - age) / 5, held at 1: age 4 gives 0.8, and so
// does age 56. Part 2 starts at age 6 and rises 20 units in cycles of 12 frames, returning to the
// centre at age 18. Its restart at age 54 would run past the end, so it is hidden instead.
TEST_F(TintingEffects, TheRisingColumnFadesItsTintInAndOutAndStaggersItsParts) {
    Spawn s;
    s.count = 4;
    s.duration = 60;
    const uint32_t o = started(v::effect_rising_column_init, s);
    ASSERT_EQ(state_routine(o), v::effect_rising_column_step);
    const uint32_t part2 = parts_of(o)[2];
    EXPECT_EQ(mem().u8(part2 + 0x22), 0) << "hidden until it starts";
    const std::pair<int, float> weights[] = {{0, 0.0f}, {1, 0.2f}, {4, 0.8f}, {5, 1.0f}, {54, 1.0f},
                                             {55, 1.0f}, {56, 0.8f}, {60, 0.0f}};
    size_t next = 0;
    for (int age = 0; age <= 60; ++age) {
        // The state is checked before each run, so the step must still be installed at age 60.
        // That run both sends the weight 0 and ends the effect, one run sooner than D + 2.
        ASSERT_EQ(state_routine(o), v::effect_rising_column_step) << "age " << age;
        run_state(o);
        if (next < std::size(weights) && weights[next].first == age) {
            EXPECT_EQ(last_tint(), weights[next].second) << "age " << age;
            ++next;
        }
        if (age == 5) {
            EXPECT_EQ(mem().u8(part2 + 0x22), 0) << "part 2 starts at age 6";
        }
        if (age == 6 || age == 18) {
            EXPECT_EQ(y(o, 2), -2.0f) << "at the centre at age " << age;
        }
        if (age == 17) {
            EXPECT_NEAR(y(o, 2), -2.0f + 11 * 20.0f / 12, 1e-4) << "risen 11 frames";
        }
        if (age >= 6 && age < 54) {
            EXPECT_EQ(mem().u8(part2 + 0x22), 1) << "age " << age;
        }
        if (age >= 54) {
            EXPECT_EQ(mem().u8(part2 + 0x22), 0) << "gone out at its restart after 48: age " << age;
        }
    }
    // Confirms that no row of the weight table was skipped.
    EXPECT_EQ(next, std::size(weights));
    EXPECT_EQ(state_routine(o), v::object_destroy_counted) << "D + 1 runs";
    EXPECT_EQ(resets->count(), 0u) << "the lights are not reset";
}

// The init shows the flash at 6.0 * 0.5 = 3.0, but the first step replaces that with size x times
// (age + 1) / 10, so the scale drops to 1.0 and reaches 10.0 at age 9.
TEST_F(TintingEffects, TheFlashGrowsToItsSizeAndTintsByItsAlpha) {
    f64(0x801E35A8, 0.5);
    f64(0x801E35B0, 0.5);
    Spawn s;
    s.count = 3;
    s.duration = 9;
    s.size[0] = 10.0f;
    s.size[2] = 6.0f;
    const uint32_t o = started(v::effect_flash_init, s);
    ASSERT_EQ(state_routine(o), v::effect_flash_step);
    EXPECT_EQ(mem().u8(o + 0x94), 1);
    EXPECT_EQ(angle(o, 0, 0), 2048) << "lying flat";
    EXPECT_EQ(scale(o, 0), 3.0f) << "scale z times the factor";
    ASSERT_EQ(tints->count(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{tints->calls()[0].a[0], tints->calls()[0].a[1], tints->calls()[0].a[2]}),
              (std::vector<uint32_t>{10, 20, 30}));
    EXPECT_EQ(last_tint(), 0.8f);
    for (int age = 0; age <= 9; ++age) {
        run_state(o);
        EXPECT_EQ(scale(o, 0), static_cast<float>((age + 1.0) / 10.0 * 10.0)) << "age " << age;
        // Alpha 40 -> 80 at t = (age + 1) / 10; the tint byte is half of it.
        const uint32_t alpha = static_cast<uint32_t>(40.0f + 40.0f * static_cast<float>((age + 1.0) / 10.0));
        // At age 0 the alpha is 40 + 40 * 0.1 = 44 and the tint byte 22; at age 9 they are 80 and
        // 40. This service takes the byte as an integer, not as float bits.
        EXPECT_EQ(alpha_tints->calls().back().a[3], alpha / 2) << "age " << age;
    }
    EXPECT_EQ(resets->count(), 0u);
    // The run at age 10 is the one that ends the flash, and only there are the lights reset.
    run_state(o);
    EXPECT_EQ(state_routine(o), v::object_destroy_counted);
    EXPECT_EQ(resets->count(), 1u);
}

// Grow run k sets the scale to size * k / 11, so the twelfth and last run overshoots to 12 / 11 of
// the size, and the hold keeps that. The shrink starts again from the plain size: its first run
// gives 2.0 * 10 / 11, not a fraction of the held scale.
TEST_F(TintingEffects, TheSwellReportsItselfEndedAfterGrowingAndAgainWhenDestroyed) {
    f64(0x801E35B8, 1.0);
    f64(0x801E35C0, 0.5);
    f64(0x801E35C8, 1.0);
    Spawn s;
    s.count = 1;
    s.duration = 10;
    s.size[0] = 2.0f;
    const uint32_t o = started(v::effect_swell_init, s);
    ASSERT_EQ(state_routine(o), v::effect_swell_grow);
    struct Phase {
        uint32_t state;
        int runs;
        uint16_t ended_after;
    };
    // The count expected after each phase stays at 1: the end of growing reports the swell, while
    // the hold and the shrink add nothing.
    const Phase phases[] = {{v::effect_swell_grow, 12, 1}, {v::effect_swell_hold, 22, 1}, {v::effect_swell_shrink, 12, 1}};
    for (const Phase& p : phases) {
        for (int run = 1; run <= p.runs; ++run) {
            ASSERT_EQ(state_routine(o), p.state) << "run " << run;
            // These checks come before run_state, so at run 6 they see what run 5 left.
            if (run == 6 && p.state == v::effect_swell_grow) {
                EXPECT_EQ(scale(o, 0), 2.0f * static_cast<float>(5.0 / 11.0)) << "after run 5";
                EXPECT_EQ(last_tint(), static_cast<float>(static_cast<float>(5.0 / 11.0) * 0.5));
            }
            if (run == 2 && p.state == v::effect_swell_shrink) {
                EXPECT_EQ(scale(o, 0), static_cast<float>(2.0 * static_cast<float>(1.0 - 1.0 / 11.0)));
            }
            run_state(o);
            if (p.state == v::effect_swell_grow && run < p.runs) {
                ASSERT_EQ(mem().u16(spawner + 0x4C), 0) << "run " << run;
            }
        }
        EXPECT_EQ(mem().u16(spawner + 0x4C), p.ended_after);
        if (p.state == v::effect_swell_hold) {
            EXPECT_EQ(scale(o, 0), 2.0f * static_cast<float>(12.0 / 11.0)) << "held at the size of the last grow run";
        }
    }
    EXPECT_EQ(state_routine(o), v::object_destroy_counted);
    EXPECT_EQ(resets->count(), 1u);
    // The destroy routine adds its own count, so one swell raises the spawner's count by 2. Code
    // that waits on that count has to allow for it.
    run_state(o);
    EXPECT_EQ(mem().u16(spawner + 0x4C), 2) << "counted a second time";
}

// The request is bit 15 of the spawner's own halfword, and the count goes into the same halfword:
// 0x8000 becomes 0x8001 and then 0x8002. Since the grow state stays installed, the step runs again
// on the next frame and must not release its part a second time.
TEST_F(TintingEffects, AnEndRequestWhileTheSwellGrowsReleasesItsPartsOnceAndKeepsItsState) {
    Spawn s;
    s.count = 1;
    s.duration = 10;
    const uint32_t o = started(v::effect_swell_init, s);
    run_state(o);
    mem().u16(spawner + 0x4C, 0x8000);
    auto& destroyed = fake(game::vram::part_destroy);
    run_state(o);
    EXPECT_EQ(state_routine(o), v::effect_swell_grow) << "the state stays";
    EXPECT_EQ(mem().u16(spawner + 0x4C), 0x8001) << "counted as ended";
    EXPECT_EQ(destroyed.count(), 1u);
    EXPECT_EQ(resets->count(), 1u);
    run_state(o);
    EXPECT_EQ(destroyed.count(), 1u) << "no part released twice";
    EXPECT_EQ(mem().u16(spawner + 0x4C), 0x8002) << "the game counts again each frame the request stands";
}

}  // namespace tinting_effects_test
