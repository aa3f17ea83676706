// Ring and placement effects: the rings' part positions against MIPS goldens,
// the jitter and the view cluster, and the sprite step's end rule.
#include "game/records/game_state.h"
#include "game/vram/field_effects.h"
#include "game/vram/shared.h"
#include "tests/game/field_effects/effect_class_fixture.h"

namespace ring_effects_test {

namespace v = game::field_effects::vram;

// Runs the ring, jitter, cluster and sprite effects frame by frame and compares the results with
// fixed numbers. A scripted list of random draws and the view yaw stored here go in first, because
// the first run of a new effect is its init and reads them. That run places the parts and installs
// the step routine, which the tests then read back from the object. The last test drives the
// sprite step itself until it hands over to the destroy routine.
constexpr uint32_t kViewYaw = game::gs::at(game::gs::view_yaw);

// Positions are compared as raw float bits, so a difference in the last bit of a coordinate fails
// the test.
class RingEffects : public gametest::EffectClassTest {
protected:
    // Part i's x, y, z as bits.
    std::vector<uint32_t> position(uint32_t o, uint32_t i) {
        return {game::f32_bits(x(o, i)), game::f32_bits(y(o, i)), game::f32_bits(z(o, i))};
    }
};

// Goldens: tests/game/oracle/effect_classes_oracle.c (centre 1.5, -2.0, 30.0).
TEST_F(RingEffects, RingsPlaceTheirPartsAsTheMipsGoldens) {
    struct Part {
        uint32_t x, y, z;
    };
    // draws holds the random answers handed to the init and ranges the argument expected on each
    // call, so both the number of draws and their order are fixed.
    struct Case {
        const char* name;
        uint32_t init;
        uint8_t cls;
        uint16_t yaw, heading;
        float radius;
        std::vector<uint32_t> draws;
        std::vector<uint32_t> ranges;
        uint32_t step;
        std::vector<Part> parts;
    };
    // Angles take 8192 units to a turn. Sprite ring, draw 1000: part 0 lies (4.68, 4.51) from the
    // centre in x and z, a radius of 6.5 although the radius column is 0, and part 1 lies a
    // quarter turn on at (-4.51, 4.68). The view ring does use its radius: part 0 is off by
    // (1.137, 0.383, -4.854), which is 5.0 long.
    const Case cases[] = {
        {"sprite ring", v::effect_sprite_ring_init, 8, 0, 0, 0.0f, {1000}, {8192}, v::effect_sprite_step,
         {{0x40C5C2B2, 0xC0000000, 0x420A0B13}, {0xC040B12F, 0xC0000000, 0x420AB856},
          {0xC04B8564, 0xC0000000, 0x41CBE9DA}, {0x40C05898, 0xC0000000, 0x41CA8F54}}},
        {"view ring", v::effect_view_ring_init, 8, 300, 0, 5.0f, {100, 1364, 7}, {1365, 1365, 1365}, v::effect_plain_step,
         {{0x4028C4BC, 0xBFCEF5F2, 0x41C92B32}, {0x3EB822DC, 0xBFFF04AC, 0x420B790E}, {0x3F6F5419, 0xC0CAF8A8, 0x4201A66C}}},
        {"heading ring", v::effect_heading_ring_init, 8, 300, 0x0500, 2.25f, {7000}, {8192}, v::effect_plain_step,
         {{0x4010D4F8, 0xC0721038, 0x41F922A1}, {0x3FFD010F, 0x3DA3EFE0, 0x41F5B4C9}, {0x3E859BEC, 0xC0130D1E, 0x41E12A44}}},
        {"animated ring", v::effect_view_ring_animated_init, 14, 300, 0, 9.0f, {4000}, {8192}, v::effect_plain_step,
         {{0x3FA2E2C9, 0xBFF69570, 0x41E83B61}, {0x3FDD1D37, 0xC004B548, 0x41F7C49F}}},
    };
    for (const Case& c : cases) {
        mem().u16(kViewYaw, c.yaw);
        auto& r = randoms(c.draws);
        Spawn s;
        s.count = static_cast<uint8_t>(c.parts.size());
        s.param = c.radius;
        const uint32_t o = start(c.init, s, c.cls);
        // The heading has to be written between start and run_state, since run_state executes the
        // init that reads it.
        mem().u16(o + 0x98, c.heading);
        run_state(o);
        ASSERT_EQ(state_routine(o), c.step) << c.name;
        // This stops the test on a wrong number of draws, before the loop below indexes the
        // recorded calls.
        ASSERT_EQ(r.count(), c.ranges.size()) << c.name;
        for (size_t k = 0; k < c.ranges.size(); ++k) EXPECT_EQ(r.calls()[k].a[0], c.ranges[k]) << c.name;
        for (uint32_t i = 0; i < c.parts.size(); ++i)
            EXPECT_EQ(position(o, i), (std::vector<uint32_t>{c.parts[i].x, c.parts[i].y, c.parts[i].z})) << c.name << " part " << i;
    }
}

// A jitter effect of the same class serves as the baseline, so the check is on the difference of
// one in the word at +0x24 and not on an absolute priority.
TEST_F(RingEffects, TheAnimatedRingLowersEachPartsPriorityAndEndsItselfWhenItsPartsFail) {
    randoms({0});
    const uint32_t plain = started(v::effect_jitter_init, Spawn{}, 14);
    randoms({0});
    const uint32_t ring = started(v::effect_view_ring_animated_init, Spawn{}, 14);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(mem().u32(parts_of(ring)[i] + 0x24), mem().u32(parts_of(plain)[i] + 0x24) - 1) << "part " << i;
    // An answer of 1 from the part maker means failure. The init then leaves the destroy routine
    // as the state instead of its step.
    fake(game::vram::create_part_counted).returns({1});
    const uint32_t failed = started(v::effect_view_ring_animated_init, Spawn{}, 14);
    EXPECT_EQ(state_routine(failed), v::object_destroy_counted);
}

// Each jittered part takes two draws, x first and then z, and moves by (draw - 100) / 10. Draw 150
// gives 1.5 + 5.0 = 6.5 and draw 20 gives 30.0 - 8.0 = 22.0; draws 0 and 199 are the two ends,
// -10.0 and +9.9.
TEST_F(RingEffects, TheJitterMovesXAndZByTenthsAndTheClusterLeansTowardTheView) {
    randoms({150, 20, 0, 199});
    Spawn s;
    s.count = 2;
    const uint32_t jitter = started(v::effect_jitter_init, s);
    EXPECT_EQ(x(jitter, 0), 6.5f);
    EXPECT_EQ(z(jitter, 0), 22.0f);
    EXPECT_EQ(x(jitter, 1), -8.5f);
    EXPECT_EQ(z(jitter, 1), static_cast<float>(30.0 + 9.9));
    EXPECT_EQ(y(jitter, 1), -2.0f) << "y unchanged";
    // View yaw 0: the cluster's direction is 2048, (cos 0, sin 1).
    mem().u16(kViewYaw, 0);
    auto& r = randoms({10, 4, 0, 19, 3});
    s.count = 1;
    s.size[0] = s.size[1] = s.size[2] = 3.0f;
    const uint32_t cluster = started(v::effect_view_cluster_init, s);
    EXPECT_EQ(r.calls()[4].a[0], 8u) << "the scale factor 2..9";
    EXPECT_EQ(x(cluster, 0), static_cast<float>(1.5 + 0.2));
    EXPECT_EQ(z(cluster, 0), 30.5f);
    EXPECT_EQ(y(cluster, 0), static_cast<float>(-2.0 + 0.95));
    // The fifth draw is 3, so the factor is 3 + 2 = 5 and the size 3.0 becomes 15.0.
    EXPECT_EQ(scale(cluster, 0), 15.0f);
    EXPECT_EQ(sf(cluster, 0, 0x1C), 15.0f);
}

// With duration 4 the age limit falls in run 6. A looping part ends there; a non-looping one also
// needs bit 5, so it ends in whichever run is later: 9 when the bit comes in run 9, 6 when it was
// already set in run 1.
TEST_F(RingEffects, TheSpriteStepWaitsForTheSpriteAndReadsTheRequestOfTheSpawnersParent) {
    struct Case {
        const char* name;
        uint16_t part_flags;
        int sprite_done_at;  // the run that sets bit 5 of +0x30, or -1
        int runs;            // runs until the effect ends
    };
    for (const Case& c : {Case{"looping", 1, -1, 6}, Case{"non-looping, done late", 0, 9, 9},
                          Case{"non-looping, done early", 0, 1, 6}}) {
        Spawn s;
        s.count = 1;
        s.duration = 4;
        const uint32_t o = started(v::effect_sprite_single_init, s);
        ASSERT_EQ(state_routine(o), v::effect_sprite_step) << c.name;
        mem().u16(state_of(o, 0) + 0x3E, c.part_flags);
        int runs = 0;
        // The limit of 50 runs keeps a step that never ends from hanging the test.
        while (state_routine(o) == v::effect_sprite_step && runs < 50) {
            // The bit is set before the run it is numbered for, hence runs + 1. The value -1 never
            // matches.
            if (runs + 1 == c.sprite_done_at) mem().u32(o + 0x30, 0x20);
            run_state(o);
            ++runs;
        }
        EXPECT_EQ(runs, c.runs) << c.name;
    }
    // A sprite ring of no parts does not take the flags of another object's part
    // left in the table's word 0: it ends only on its own bit 5.
    {
        const uint32_t other = started(v::effect_sprite_single_init, Spawn{});
        mem().u16(state_of(other, 0) + 0x3E, 1);
        Spawn none;
        none.count = 0;
        none.duration = 1;
        randoms({0});
        const uint32_t empty = started(v::effect_sprite_ring_init, none);
        ASSERT_EQ(state_routine(empty), v::effect_sprite_step);
        // Gathering the other object's parts leaves its looping part in the table. The step is
        // then called directly with that table, so the stale entry is what it finds.
        run(game::vram::object_gather_parts, other);
        // Five runs go past the age limit for duration 1, so a step that took the stale looping
        // flag would already have ended.
        for (int k = 0; k < 5; ++k) run(v::effect_sprite_step, empty, 0x8008DA88);
        EXPECT_EQ(state_routine(empty), v::effect_sprite_step) << "not done: no part of its own";
        mem().u32(empty + 0x30, 0x20);
        run(v::effect_sprite_step, empty, 0x8008DA88);
        EXPECT_EQ(state_routine(empty), v::object_destroy_counted);
    }
    // The spawner's own request does not end it; its parent's does.
    Spawn s;
    // The long duration rules out an end by age within these two runs.
    s.duration = 100;
    const uint32_t o = started(v::effect_sprite_single_init, s);
    mem().u16(spawner + 0x4C, 0x8000);
    run_state(o);
    EXPECT_EQ(state_routine(o), v::effect_sprite_step);
    mem().u16(parents.class0 + 0x4C, 0x8000);
    run_state(o);
    EXPECT_EQ(state_routine(o), v::object_destroy_counted);
}

}  // namespace ring_effects_test
