// The pillar: its stacking, its parts appearing 10 frames apart, the tint's
// weight, the wander's clamp, the rendezvous at the spawner's ended count 3
// (each pillar counting itself twice), the vanish squeezing the spawner's
// parent and the fade back, against the MIPS tint goldens
// (tests/game/oracle/pillar_spiral_disc_oracle.c).
#include "game/records/kernel_records.h"
#include "game/vram/sound.h"
#include "tests/game/field_effects/effect_spawner_fixture.h"

namespace effect_pillar_test {

namespace v = game::field_effects::vram;
namespace fx = game::field_effects::effect;
constexpr uint32_t kScale = game::field_effects::part_state::scale;

class EffectPillar : public gametest::EffectSpawnerTest {
protected:
    // 4.0 is the parts' scale and 2.5 the parent's x and z scale at the start of the vanish.
    EffectPillar() {
        f64(0x801E3628, 4.0);
        f64(0x801E3630, 2.5);
        ambient = &fake(v::field_lights_set_ambient);
        sounds = &fake(game::vram::sound_play);
    }
    // param decides how a pillar ends: the tests get the vanish with 1.0 and the fade with 0.5 and
    // 0.25.
    uint32_t pillar(float param, uint16_t duration = 40) {
        Spawn s;
        s.count = 3;
        s.duration = duration;
        s.size[0] = 2.0f;
        s.param = param;
        return begin(v::effect_pillar_init, s);
    }
    // Needs at least one recorded call, so a pillar must have run before this is used.
    std::array<uint32_t, 3> last_ambient() {
        const auto& c = ambient->calls().back();
        return {c.a[0], c.a[1], c.a[2]};
    }
    gametest::Fake *ambient, *sounds;
};

TEST_F(EffectPillar, PartsStackFlatAndAppearTenFramesApartWhileTheTintGrows) {
    const uint32_t o = pillar(1.0f);
    ASSERT_EQ(installed(o), v::effect_pillar_appear);
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t st = state_of(o, i);
        EXPECT_EQ(mem().u8(parts_of(o)[i] + 0x22), 0);
        // 2048 is a quarter of the 8192-unit turn, which lays the part flat. The heights come to
        // 1, 4 and 7.
        EXPECT_EQ(mem().u16(st + 0x10), 2048);
        EXPECT_EQ(f(st + 8), -2.0f + 3.0f * (i + 1));
    }
    struct Row {
        uint16_t age;
        uint32_t part;
        uint8_t visible;
        float scale;        // -1: not checked (wandering or hidden)
        uint8_t red;        // colour 1 R (C0 10 toward C1 50)
        uint32_t ambient0;  // ambient R after the run (48 at full weight)
    };
    // Part i appears at age 10 * i, then takes 10 frames to shrink from 2.0 to 1.0 while its red
    // goes from 10 to 50; part 1 at age 15 is halfway, at 1.5 and 30. Ambient red falls from 128
    // to 48 over 30 frames, 10 per part: at age 10, 128 - 80 / 3 truncates to 101.
    const Row rows[] = {
        {0, 0, 1, 2.0f, 10, 128}, {0, 1, 0, -1, 10, 128},  {10, 1, 1, 2.0f, 10, 101},
        {15, 0, 1, -1, 50, 88},   {15, 1, 1, 1.5f, 30, 88}, {19, 2, 0, -1, 10, 77},
        {20, 1, 1, 1.0f, 50, 74}, {20, 2, 1, 2.0f, 10, 74}, {30, 2, 1, 1.0f, 50, 48},
        {35, 2, 1, -1, 50, 48},  // past full weight the tint stays at full weight
    };
    uint16_t age = 0;
    for (const Row& r : rows) {
        // Runs up to and including the row's age. Rows must be in rising order, and a second row
        // for the same age runs nothing.
        for (; age <= r.age; ++age) run_state(o);
        SCOPED_TRACE(testing::Message() << "age " << r.age << " part " << r.part);
        const uint32_t st = state_of(o, r.part);
        EXPECT_EQ(mem().u8(parts_of(o)[r.part] + 0x22), r.visible);
        if (r.scale >= 0) {
            EXPECT_EQ(f(st + kScale), r.scale);
        }
        EXPECT_EQ(mem().u8(st + 0x48), r.red);
        EXPECT_EQ(last_ambient()[0], r.ambient0);
    }
}

TEST_F(EffectPillar, AWanderingPartStaysWithinOneUnitOfTheCentre) {
    const uint32_t st = 0x80390000;
    struct Row {
        float x;
        uint32_t draw;
        float want;
    };
    // A step is (draw - 30) / 100. 0.95 + 0.29 = 1.24 is clamped to 1.0, and -0.9 - 0.3 to -1.0.
    for (const Row r : {Row{0.95f, 59, 1.0f}, Row{0.0f, 59, 0.29f}, Row{-0.9f, 0, -1.0f}, Row{0.5f, 30, 0.5f}}) {
        mem().f32(st + 4, 10.0f + r.x).f32(st + 12, -5.0f);
        script = {r.draw, 30};
        run(v::effect_part_wander, st, std::bit_cast<uint32_t>(10.0f), std::bit_cast<uint32_t>(-5.0f));
        EXPECT_NEAR(f(st + 4), 10.0f + r.want, 1e-5) << r.x;
        EXPECT_EQ(f(st + 12), -5.0f) << "z drew 30: no step";
    }
    EXPECT_EQ(drawn, (std::vector<uint32_t>(8, 60)));
}

TEST_F(EffectPillar, ThreePillarsReleaseEachOtherAtTheThirdWaitAndCountTwiceEach) {
    const uint32_t vanish[2] = {pillar(1.0f, 5), pillar(1.0f, 5)};
    // With duration 5, ages 0 to 5 stay in the appear state; the seventh run, at age 6, moves to
    // the wait.
    for (int frame = 0; frame < 7; ++frame) run_state(vanish[0]), run_state(vanish[1]);
    EXPECT_EQ(installed(vanish[0]), v::effect_pillar_wait);
    EXPECT_EQ(mem().u16(spawner + fx::ended), 2) << "each counts itself on reaching the wait";
    for (int frame = 0; frame < 5; ++frame) run_state(vanish[0]);
    EXPECT_EQ(installed(vanish[0]), v::effect_pillar_wait) << "the count of 2 holds them";
    EXPECT_EQ(sounds->count(), 0u);
    const uint32_t fade = pillar(0.5f, 5);
    for (int frame = 0; frame < 7; ++frame) run_state(fade);
    EXPECT_EQ(mem().u16(spawner + fx::ended), 3);
    // The third arrival brought the count to 3, so each wait now releases its pillar and plays a
    // sound, 270 for the vanish and 271 for the fade.
    for (uint32_t o : {vanish[0], vanish[1], fade}) run_state(o);
    EXPECT_EQ(installed(vanish[0]), v::effect_pillar_vanish);
    EXPECT_EQ(installed(vanish[1]), v::effect_pillar_vanish);
    EXPECT_EQ(installed(fade), v::effect_pillar_fade);
    ASSERT_EQ(sounds->count(), 3u);
    EXPECT_EQ(sounds->calls()[0].a[0], 270u);
    EXPECT_EQ(sounds->calls()[2].a[0], 271u);
    EXPECT_EQ(mem().u16(vanish[0] + fx::age), 0);
    // Both endings run from age 0 and finish at age 21, which makes 22 runs.
    for (int run = 0; run < 22; ++run)
        for (uint32_t o : {vanish[0], vanish[1], fade}) run_state(o);
    for (uint32_t o : {vanish[0], vanish[1], fade}) {
        EXPECT_EQ(installed(o), v::object_destroy_counted);
        // This run is the counted destroy, which adds each pillar's second count: 3 + 3 = 6.
        run_state(o);
    }
    EXPECT_EQ(mem().u16(spawner + fx::ended), 6) << "three pillars, each counted twice";
    EXPECT_EQ(mem().u8(kParentPart + 0x22), 0) << "the vanish hides the spawner's parent's first part";
}

TEST_F(EffectPillar, TheVanishPullsPartsOntoTheAxisAndSqueezesTheSpawnersParent) {
    const uint32_t o = pillar(1.0f, 0);
    // Stands for two other pillars already waiting, so this one's arrival makes the third and
    // releases it.
    mem().u16(spawner + fx::ended, 2);
    run_state(o);
    run_state(o);  // appear: age 1 > duration 0 -> the wait, count 3
    run_state(o);  // wait: the vanish
    ASSERT_EQ(installed(o), v::effect_pillar_vanish);
    struct Row {
        uint16_t age;
        float part_scale, parent_scale;
    };
    uint16_t age = 0;
    // The factor is 1 - age / 20, applied to 4.0 for the parts and 2.5 for the parent: 2.0 and
    // 1.25 at age 10. The parent is still marked visible at age 20, with scale 0.
    for (const Row r : {Row{0, 4.0f, 2.5f}, Row{10, 2.0f, 1.25f}, Row{20, 0.0f, 0.0f}}) {
        for (; age <= r.age; ++age) run_state(o);
        for (uint32_t i = 0; i < 3; ++i) {
            const uint32_t st = state_of(o, i);
            EXPECT_EQ(f(st + 4), 1.5f);
            EXPECT_EQ(f(st + 12), 30.0f);
            EXPECT_EQ(f(st + kScale + 4), r.part_scale) << "age " << r.age;
        }
        EXPECT_EQ(f(kParentRecord + 0x18), r.parent_scale);
        EXPECT_EQ(f(kParentRecord + 0x20), r.parent_scale);
        EXPECT_EQ(f(kParentRecord + 0x1C), 1.0f) << "y is left";
        EXPECT_EQ(mem().u8(kParentPart + 0x22), 1);
    }
    run_state(o);  // age 21: g = -0.05, then the end
    // The factor drops below 0 for this one run, giving about -0.125. The inner cast narrows it to
    // float before the double product, so the comparison can be exact.
    EXPECT_EQ(f(kParentRecord + 0x18), static_cast<float>(2.5 * static_cast<float>(1.0 - 21 / 20.0)));
    EXPECT_EQ(installed(o), v::object_destroy_counted);
    EXPECT_EQ(mem().u8(kParentPart + 0x22), 0);
}

TEST_F(EffectPillar, TheFadeTintsBackToTheMipsAmbientAndHidesItsPartsAtWeightZero) {
    const uint32_t o = pillar(0.25f, 0);
    mem().u16(spawner + fx::ended, 2);
    for (int run = 0; run < 3; ++run) run_state(o);
    ASSERT_EQ(installed(o), v::effect_pillar_fade);
    // MIPS goldens: the ambient (R, G, B) at w = (float)(1.0 - age / 20.0).
    struct Row {
        uint16_t age;
        std::array<uint32_t, 3> ambient;
        float scale;
        uint8_t visible;
    };
    // With w = 1 - age / 20, red is 128 - 80 * w and blue 128 + 32 * w, truncated: 52 and 158 at
    // age 1. At age 21 w is -0.05, so red overshoots 128 to 132.
    const Row rows[] = {{0, {48, 128, 160}, 1.0f, 1},   {1, {52, 128, 158}, 1.05f, 1}, {10, {88, 128, 144}, 1.5f, 1},
                        {19, {124, 128, 129}, 1.95f, 1}, {20, {128, 128, 128}, 2.0f, 0}, {21, {132, 128, 126}, 0.0f, 0}};
    uint16_t age = 0;
    for (const Row& r : rows) {
        for (; age <= r.age; ++age) run_state(o);
        EXPECT_EQ(last_ambient(), r.ambient) << "age " << r.age;
        // The last run has already destroyed the parts, so there is no part state left to read.
        if (r.age == 21) {
            EXPECT_EQ(installed(o), v::object_destroy_counted);
            EXPECT_TRUE(parts_of(o).empty());
            continue;
        }
        const uint32_t st = state_of(o, 0);
        EXPECT_NEAR(f(st + kScale), r.scale, 1e-6) << "age " << r.age;
        EXPECT_EQ(mem().u8(parts_of(o)[0] + 0x22), r.visible) << "age " << r.age;
        EXPECT_EQ(installed(o), v::effect_pillar_fade);
    }
}

TEST_F(EffectPillar, AnEndRequestEndsAnAppearingPillarAtOnceWithoutSound) {
    const uint32_t o = pillar(1.0f);
    run_state(o);
    // The request arrives while the pillar is still appearing, so it never reaches the wait, whose
    // release plays the sound.
    mem().u16(spawner + fx::ended, 0x8000);
    run_state(o);
    EXPECT_EQ(installed(o), v::object_destroy_counted);
    EXPECT_TRUE(parts_of(o).empty());
    EXPECT_EQ(sounds->count(), 0u);
}

}  // namespace effect_pillar_test
