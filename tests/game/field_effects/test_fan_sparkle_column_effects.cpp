// The fan, the facing flash, the two rising-sparkle cycles and the column:
// their parts frame by frame and their ends.
#include "tests/game/field_effects/effect_class_fixture.h"

namespace fan_sparkle_column_effects_test {

namespace v = game::field_effects::vram;

// Starts each effect through its init, steps it one frame at a time and compares angles, heights,
// scales and colours with values worked out by hand. The constants an effect reads must be in
// memory before started runs, as the init may already use them. Calls that leave the effect, such
// as tints, light resets and burst spawns, go to fakes that record them or look at the object at
// that moment. run_to_end counts the runs still needed, so frames already stepped by hand are not
// in its result.
class FanSparkleColumnEffects : public gametest::EffectClassTest {
protected:
    FanSparkleColumnEffects() { f64(0x801E3570, 1.0); }
};

TEST_F(FanSparkleColumnEffects, TheFanSpreadsItsPartsOverATurnAndTurnsEachAtItsOwnRate) {
    // This constant is the 0.5 taken off in the rate formula below; it keeps the rates from being
    // symmetric, so no part of the four stands still.
    f64(0x801E3578, 0.5);
    Spawn s;
    s.count = 4;
    s.duration = 3;
    const uint32_t o = started(v::effect_fan_init, s);
    ASSERT_EQ(state_routine(o), v::effect_fan_step);
    for (uint32_t i = 0; i < 4; ++i)
        for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(angle(o, i, k), 2048 * i) << "part " << i << " angle " << k;
    // Rates ((i - 2) - 0.5) * 16: -40, -24, -8, 8 a frame on the pitch only.
    const int rates[4] = {-40, -24, -8, 8};
    for (int frame = 1; frame <= 2; ++frame) {
        run_state(o);
        for (uint32_t i = 0; i < 4; ++i) {
            // The mask keeps the angle within a turn of 8192: part 0 goes from 0 to -40, which
            // reads as 8152.
            EXPECT_EQ(angle(o, i, 0), (2048 * i + rates[i] * frame) & 0x1FFF) << "part " << i << " frame " << frame;
            EXPECT_EQ(angle(o, i, 1), 2048 * i);
        }
    }
    EXPECT_EQ(run_to_end(o), 3) << "D + 2 runs";
}

TEST_F(FanSparkleColumnEffects, TheFacingFlashFacesLikeTheSpawnersParentTintsAndResetsTheLightsBeforeItsPartGoes) {
    constexpr uint32_t kPart = 0x80363000, kRecord = 0x80363100;
    // The yaw is reached through a chain: the parent's word at 0x24 names a part, that part's 0x2C
    // names its record, and the record holds the angle at 0x12. The flash must end up with the
    // same 0x0777.
    mem().u32(parents.class0 + 0x24, kPart).u32(kPart + 0x2C, kRecord).u16(kRecord + 0x12, 0x0777);
    auto& tint = fake(v::field_ambient_tint_alpha);
    Spawn s;
    s.count = 6;
    s.duration = 1;
    const uint32_t o = started(v::effect_facing_flash_init, s);
    EXPECT_EQ(mem().u8(o + 0x94), 1);
    EXPECT_EQ(angle(o, 0, 1), 0x0777);
    bool parts_at_reset = false;
    uint32_t watched = o;
    // The lambda holds watched by reference, so assigning it later points the same fake at the
    // second flash. It looks at the part list during the reset call, because afterwards the parts
    // are gone and the order could not be seen.
    fake(v::field_lights_reset).does([&](uint8_t*, vuderu_context*) { parts_at_reset = !parts_of(watched).empty(); });
    run_state(o);
    // Colour 1 at t = 1 / 2: (30, 40, 50, 60).
    ASSERT_EQ(tint.count(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{tint.calls()[0].a[0], tint.calls()[0].a[1], tint.calls()[0].a[2], tint.calls()[0].a[3]}),
              (std::vector<uint32_t>{30, 40, 50, 60}));
    EXPECT_EQ(run_to_end(o), 2);
    EXPECT_TRUE(parts_at_reset) << "the lights reset before the parts are destroyed";
    // An end request ends it at its next step, with the reset.
    const uint32_t asked = started(v::effect_facing_flash_init, s);
    // Cleared so that the first flash's result cannot pass for the second's.
    parts_at_reset = false;
    watched = asked;
    mem().u16(spawner + 0x4C, 0x8000);
    run_state(asked);
    EXPECT_EQ(state_routine(asked), v::object_destroy_counted);
    EXPECT_TRUE(parts_at_reset);
}

TEST_F(FanSparkleColumnEffects, TheSparklesRiseSpinShrinkAndRespawnInTheirCycles) {
    f64(0x801E3580, 0.05);
    f64(0x801E3588, 0.05);
    struct Row {
        const char* name;
        uint32_t init, step;
        int age;
        uint32_t part;
        float f;       // the part's phase fraction
        float y;       // height: the placement's 48.0, 0.5 higher each frame
        uint16_t roll;  // after age + 1 frames
    };
    // Four parts of size 2.0; the placements all at (1.5, 48.0, 30.0).
    const Row rows[] = {
        {"slow", v::effect_sparkle_init, v::effect_sparkle_step, 25, 3, 0.4f, 48.0f + 0.5f * 9, (2048 * 26) & 0x1FFF},
        {"slow", v::effect_sparkle_init, v::effect_sparkle_step, 17, 3, 0.0f, 48.5f, (2048 * 18) & 0x1FFF},
        {"fast", v::effect_sparkle_fast_init, v::effect_sparkle_fast_step, 8, 1, 0.9f, 48.0f + 0.5f * 9, (8192 - 384 * 9) & 0x1FFF},
        {"fast", v::effect_sparkle_fast_init, v::effect_sparkle_fast_step, 9, 1, 0.0f, 48.5f, (8192 - 384 * 10) & 0x1FFF},
    };
    // The slow rows fit a phase of (age + part) % 20 over 20: part 3 starts anew at age 17 and is
    // at 8 / 20 = 0.4 by age 25. The fast rows fit (age + part) % 10 over 10: part 1 is at 0.9 at
    // age 8 and starts anew at age 9.
    for (const Row& r : rows) {
        randoms({50});
        Spawn s;
        s.count = 4;
        s.duration = 40;
        s.size[0] = 2.0f;
        const uint32_t o = started(r.init, s);
        ASSERT_EQ(state_routine(o), r.step) << r.name;
        for (int age = 0; age <= r.age; ++age) run_state(o);
        // At phase 0.4 the size 2.0 has shrunk to 1.2 and red is 26; at phase 0 the part is back
        // to full size and red 10.
        EXPECT_EQ(scale(o, r.part), static_cast<float>((1.0 - r.f) * 2.0)) << r.name << " age " << r.age;
        EXPECT_EQ(y(o, r.part), r.y) << r.name << " age " << r.age;
        // A respawn resets the height but not the roll. Slow part 3 at age 25 has risen for 9
        // frames since its respawn, yet its roll counts 26 turns of 2048, which is 4096 after
        // wrapping.
        EXPECT_EQ(angle(o, r.part, 2), r.roll) << r.name << " age " << r.age;
        // Colour 1 follows the part's own phase: C0 (10, 20, 30, 40) toward C1 (50, 60, 70, 80).
        const uint32_t red = static_cast<uint32_t>(10.0f + 40.0f * r.f);
        EXPECT_EQ(colour1(o, r.part) >> 24, red) << r.name << " age " << r.age;
    }
}

TEST_F(FanSparkleColumnEffects, TheColumnShowsItsPartsInTurnLeavesBurstsAndWaitsForThem) {
    f64(0x801E3590, 0.5);
    f64(0x801E3598, 0.34);  // stagger trunc(30 * 0.34) = 10
    mem().f32(0x801E35A0, 0.625f);
    std::vector<std::vector<uint32_t>> bursts;
    uint32_t column = 0;
    // The first four arguments come in registers r4 to r7 and the other thirteen from the stack,
    // starting at r29 + 0x10 in steps of 4.
    fake(v::effect_spawn_one_colour).does([&](uint8_t* rdram, vuderu_context* c) {
        std::vector<uint32_t> a = {static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6),
                                   static_cast<uint32_t>(c->r7)};
        for (uint32_t i = 4; i < 17; ++i) a.push_back(game::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x10 + 4 * (i - 4)));
        bursts.push_back(a);
        // The fake counts the burst on the column at 0x4E as a real spawn would. Without this the
        // column would have no bursts to wait for and could end before age 65.
        game::store_u16(rdram, column + 0x4E, static_cast<uint16_t>(game::load_u16(rdram, column + 0x4E) + 1));
    });
    Spawn s;
    s.count = 3;
    s.duration = 30;
    s.size[0] = s.size[1] = s.size[2] = 4.0f;
    column = started(v::effect_column_init, s);
    ASSERT_EQ(state_routine(column), v::effect_column_step);
    const uint32_t part2 = parts_of(column)[2];
    EXPECT_EQ(mem().u8(part2 + 0x22), 0);
    // Part i stands 20 / 3 * i + 1 above the base of -2, so part 2 is at about 12.33.
    EXPECT_EQ(y(column, 2), static_cast<float>(-2.0 + (2 * 20.0 / 3 + 1.0)));
    EXPECT_EQ(scale(column, 2), 2.0f);
    const uint32_t part2_y = game::f32_bits(y(column, 2));
    for (int age = 0; age <= 70; ++age) {
        // The count of ended bursts at 0x4C now equals the three spawned at 0x4E, and the column
        // ends in this same run.
        if (age == 65) mem().u16(column + 0x4C, 3);  // the three bursts have ended
        run_state(column);
        if (state_routine(column) == v::object_destroy_counted) {
            EXPECT_EQ(age, 65) << "from age 61 on, once its bursts have ended";
            break;
        }
        // Part i appears at age 10 * i and stays for 31 frames, so part 2 covers ages 20 to 50. It
        // leaves its burst on its last frame, which gives the ages 30, 40 and 50 checked below.
        const bool shown = age >= 20 && age <= 50;
        EXPECT_EQ(mem().u8(part2 + 0x22), shown ? 1 : 0) << "age " << age;
        if (age == 35) {
            // Age 35 is part 2's 16th frame of 31, so the scale is 4.0 * 16 / 31, about 2.06.
            EXPECT_EQ(scale(column, 2), static_cast<float>(4.0 * static_cast<float>(16.0 / 31.0)));
        }
        EXPECT_EQ(bursts.size(), static_cast<size_t>(age >= 50 ? 3 : age >= 40 ? 2 : age >= 30 ? 1 : 0)) << "age " << age;
    }
    ASSERT_EQ(bursts.size(), 3u);
    // The burst takes the part's own position and the spawn's first colour twice, with alpha 128
    // and then alpha 0. The floats are compared as bits, so the height must match exactly.
    const std::vector<uint32_t> last = {column, 6, game::f32_bits(1.5f), part2_y, game::f32_bits(30.0f), 10, 20, 30, 128, 10,
                                        20, 30, 0, 8, 24, game::f32_bits(0.625f), 9};
    EXPECT_EQ(bursts[2], last);
}

}  // namespace fan_sparkle_column_effects_test
