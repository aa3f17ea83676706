// The sprite scatter, column and follower, and the disc: its ring count against
// MIPS goldens (tests/game/oracle/pillar_spiral_disc_oracle.c) and as a loop
// cut after 256 rings, its layout matching the count and stopping at the part
// count, type 47's colours and the fade of its last 10 frames.
#include "tests/game/field_effects/effect_spawner_fixture.h"

namespace effect_sprites_test {

namespace v = game::field_effects::vram;
namespace fx = game::field_effects::effect;
// Runs the effect routines on emulated memory and checks the bytes and floats they leave in the
// effect object and its part states. A test fills a Spawn, queues answers for the random draws in
// script, starts the effect with begin and then calls run_state once per frame. The bounds asked
// of those draws collect in drawn, which shows how many draws were made and for what. Disc tests
// store their constants first, because the ring sizes are worked out from them. An effect has
// ended once object_destroy_counted is its installed routine.
constexpr uint32_t kScale = game::field_effects::part_state::scale;

class EffectSprites : public gametest::EffectSpawnerTest {
protected:
    // With the frame stepper faked, a part's frame (0x3B) and frames left (0x3C) change only when
    // the effect or the test writes them. The recorded calls also tell which part indices were
    // stepped.
    EffectSprites() { steps = &fake(game::vram::part_frame_sequence_step); }
    // The radius goes in through float register f12 and the result is cut to a byte, so totals of
    // 256 or more are compared modulo 256.
    uint8_t ring_count(float r) {
        ctx().f12.fl = r;
        return static_cast<uint8_t>(run(v::effect_disc_ring_count));
    }
    // k1 divides a ring's radius to give its part count, and k2 is taken off the radius for the
    // next ring. With 2.0 and 5.0, radius 20 gives rings of 20, 15, 10 and 5 holding trunc(r / 2)
    // = 10, 7, 5 and 2 parts. Both values are stored at two addresses, and the copies must agree.
    void disc_constants(double k1, double k2) {
        f64(0x801E36A8, k1);
        f64(0x801E36B0, k2);
        f64(0x801E36B8, k1);
        f64(0x801E36C0, 0.02);
        f64(0x801E36C8, k2);
        f64(0x801E36D0, 5.0);
    }
    gametest::Fake* steps;
};

TEST_F(EffectSprites, SpriteScatterPartsArePlacedAgainWhileTheirFrameIsZero) {
    Spawn s;
    s.count = 2;
    s.duration = 50;
    // A part takes three draws: angle below 8192, height below 200, first frame below 8. Part 0
    // gets 2048 (a quarter turn), height -2 + 150 / 10 = 13 and frame 5. Part 1 gets zeros, so it
    // starts on frame 0, the state the rows below need.
    script = {2048, 150, 5, 0, 0, 0};
    const uint32_t o = begin(v::effect_sprite_scatter_init, s);
    EXPECT_EQ(drawn, (std::vector<uint32_t>{8192, 200, 8, 8192, 200, 8}));
    const uint32_t p0 = state_of(o, 0), p1 = state_of(o, 1);
    EXPECT_EQ(f(p0 + 4), static_cast<float>(1.5f + sine(2048) * 5.0));
    EXPECT_FLOAT_EQ(f(p0 + 8), 13.0f);
    EXPECT_EQ(mem().u8(p0 + 0x3B), 5);
    EXPECT_EQ(mem().u8(p0 + 0x3D), 10);
    EXPECT_EQ(mem().u16(p0 + 0x3E) & 1, 1);
    // Part 1 is on frame 0 with frames left: placed again until its new frame is not 0.
    mem().u8(p1 + 0x3C, 2).u8(p0 + 0x3C, 2);
    struct Row {
        std::vector<uint32_t> script;
        size_t draws;
        uint8_t frame1;
        uint8_t red0, red1;  // colour 1 R: 10 toward 50 by frame / 8
    };
    // The rows build on each other. The first draws frame 0 again, so part 1 is still due for
    // placing; the second draws frame 2, giving red 10 + 40 * 2 / 8 = 20; the third makes no draw
    // because the frame is no longer 0. Part 0 stays on frame 5, red 35, throughout.
    const Row rows[] = {{{4096, 0, 0}, 3, 0, 35, 10}, {{0, 100, 2}, 3, 2, 35, 20}, {{}, 0, 2, 35, 20}};
    for (const Row& r : rows) {
        script.assign(r.script.begin(), r.script.end());
        drawn.clear();
        run_state(o);
        EXPECT_EQ(drawn.size(), r.draws);
        EXPECT_EQ(mem().u8(p1 + 0x3B), r.frame1);
        EXPECT_EQ(mem().u8(p0 + 0x48), r.red0);
        EXPECT_EQ(mem().u8(p1 + 0x48), r.red1);
    }
    EXPECT_FLOAT_EQ(f(p1 + 8), 8.0f) << "centre y -2 + 100 / 10";
}

TEST_F(EffectSprites, TheSpriteColumnShowsAndStepsOneMorePartEachFrameAndClimbs) {
    Spawn s;
    s.count = 6;
    s.duration = 40;
    script = {0, 14};  // part 0: angle 0, y + 0.7
    const uint32_t o = begin(v::effect_sprite_column_init, s);
    const auto parts = parts_of(o);
    EXPECT_FLOAT_EQ(f(state_of(o, 0) + 8), -1.3f);
    // Both expected heights fit -2 + i + (draw - 7) / 10: draw 14 puts part 0 at -1.3, and draw 0
    // puts part 3 at 0.3.
    EXPECT_FLOAT_EQ(f(state_of(o, 3) + 8), -2.7f + 3);
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(mem().u8(state_of(o, i) + 0x3D), 2) << "(6 * 10) / 24";
        EXPECT_EQ(mem().u8(parts[i] + 0x22), i == 0 ? 1 : 0);
    }
    struct Row {
        uint16_t age;
        std::vector<uint32_t> stepped;
    };
    // Part i is first stepped at age i + 1, so the run at age 0 steps nothing although part 0 is
    // already shown.
    const Row rows[] = {{0, {}}, {1, {0}}, {2, {0, 1}}, {3, {0, 1, 2}}};
    for (const Row& r : rows) {
        const size_t before = steps->count();
        run_state(o);
        std::vector<uint32_t> stepped;
        for (size_t k = before; k < steps->count(); ++k) stepped.push_back(steps->calls()[k].a[1]);
        EXPECT_EQ(stepped, r.stepped) << "age " << r.age;
    }
    EXPECT_EQ(mem().u8(parts[2] + 0x22), 1);
    EXPECT_EQ(mem().u8(parts[3] + 0x22), 0);
    // Part 1 ends its last image: a new angle, six units higher.
    const float y = f(state_of(o, 1) + 8);
    // Frame 7 with one frame left is the end of the last image, which makes the part start over
    // higher up. The faked stepper leaves the frame at 7, hence red 45 after the run.
    mem().u8(state_of(o, 1) + 0x3B, 7).u8(state_of(o, 1) + 0x3C, 1);
    script = {4096};
    run_state(o);
    EXPECT_FLOAT_EQ(f(state_of(o, 1) + 8), y + 6.0f);
    EXPECT_FLOAT_EQ(f(state_of(o, 1) + 4), 1.5f);
    EXPECT_FLOAT_EQ(f(state_of(o, 1) + 12), 25.0f) << "angle 4096: cos -1";
    EXPECT_EQ(mem().u8(state_of(o, 1) + 0x48), 45) << "frame 7: 10 + 40 * 7 / 8";
}

TEST_F(EffectSprites, TheFollowerFollowsItsSpawnerIdlesInPhaseSixAndEndsOnlyWhenAsked) {
    mem().f32(spawner + 0x6C, 7.0f).f32(spawner + 0x70, 8.0f).f32(spawner + 0x74, 9.0f);
    Spawn s;
    // Four parts are asked for, but the follower makes one whatever the count.
    s.count = 4;
    s.duration = 1;
    const uint32_t o = begin(v::effect_sprite_follow_init, s);
    EXPECT_EQ(mem().u8(o + fx::part_count), 1);
    const uint32_t p = state_of(o, 0);
    EXPECT_EQ(f(p + 4), 7.0f);
    EXPECT_EQ(mem().u16(p + 0x3E) & 1, 1);
    // With a duration of 1 the age goes 1, 2 and then back to 0: running out of time restarts the
    // follower instead of ending it.
    const uint16_t ages[] = {1, 2, 0, 1};
    for (uint16_t a : ages) {
        run_state(o);
        EXPECT_EQ(mem().u16(o + fx::age), a);
    }
    mem().f32(spawner + 0x6C, -3.0f);
    // The end request is set together with phase 6 to show that the phase wins: position, age,
    // stepper and routine stay untouched. The request is not lost, and the first run after the
    // phase clears both follows the spawner and ends.
    mem().u8(game::field_effects::kEncounterPhase, 6).u16(spawner + fx::ended, 0x8000);
    const size_t before = steps->count();
    run_state(o);
    EXPECT_EQ(f(p + 4), 7.0f);
    EXPECT_EQ(steps->count(), before);
    EXPECT_EQ(mem().u16(o + fx::age), 1);
    EXPECT_EQ(installed(o), v::effect_sprite_follow_step);
    mem().u8(game::field_effects::kEncounterPhase, 0);
    run_state(o);
    EXPECT_EQ(f(p + 4), -3.0f);
    EXPECT_EQ(installed(o), v::object_destroy_counted);
}

TEST_F(EffectSprites, TheDiscRingCountMatchesTheMipsRecursion) {
    struct Row {
        float r;
        double k1, k2;
        uint8_t count;
    };
    // For 10.3 the fourth ring's radius lands just under 7.0 in float, so it holds 9 parts, not
    // 10; only that gives 71. Radius 100 adds up to more than 18,000 parts, and 216 is the low
    // byte. Radius 1 over 2.0 truncates to 0 parts, which ends the count at once.
    const Row rows[] = {{20.0f, 2.0, 5.0, 24}, {10.3f, 0.7, 1.1, 71}, {100.0f, 0.3, 0.9, 216},
                        {6.0f, 1.5, 2.0, 7},   {1.0f, 2.0, 5.0, 0},   {0.0f, 1.0, 1.0, 0}};
    for (const Row& r : rows) {
        disc_constants(r.k1, r.k2);
        EXPECT_EQ(ring_count(r.r), r.count) << r.r << " " << r.k1 << " " << r.k2;
    }
}

TEST_F(EffectSprites, ARingStepThatNeverEndsTheCountStopsAfter256Rings) {
    // A negative step makes the radius grow, so it never reaches an empty ring and only the cut
    // ends the loop: 32896 parts, low byte 128.
    disc_constants(1.0, -1.0);  // radii 1, 2, 3 ... : 1 + 2 + ... + 256 parts, as a byte
    EXPECT_EQ(ring_count(1.0f), (256 * 257 / 2) & 0xFF);
    // Taking 1e-300 off 10.0 leaves the same float, so 256 rings of trunc(10 / 3) = 3 parts add up
    // to 768, low byte 0.
    disc_constants(3.0, 1e-300);  // the radius never changes as a float
    EXPECT_EQ(ring_count(10.0f), (3 * 256) & 0xFF);
}

TEST_F(EffectSprites, TheDiscLaysOutAsManyPartsAsItCountsOnRingsOfItsRadii) {
    disc_constants(2.0, 5.0);
    Spawn s;
    // The disc replaces this count with its own ring total, 24.
    s.count = 1;
    s.duration = 30;
    s.param = 20.0f;
    s.colours[3] = 200;
    const uint32_t o = begin(v::effect_disc_init, s);
    ASSERT_EQ(mem().u8(o + fx::part_count), 24);
    ASSERT_EQ(parts_of(o).size(), 24u);
    EXPECT_EQ(installed(o), v::effect_disc_step);
    const float radii[] = {20, 15, 10, 5};
    const uint32_t per_ring[] = {10, 7, 5, 2};
    uint32_t i = 0;
    for (uint32_t ring = 0; ring < 4; ++ring)
        for (uint32_t k = 0; k < per_ring[ring]; ++k, ++i) {
            const uint32_t st = state_of(o, i);
            const double dx = f(st + 4) - 1.5, dz = f(st + 12) - 30.0;
            EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), radii[ring], 1e-3) << "part " << i;
            EXPECT_EQ(f(st + 8), -2.0f);
            // Scale z (3.0) times (draw + 10) * g / 10 with g = 0.02 * (2 * first + 50); draws 0.
            const uint32_t first = i - k;
            EXPECT_FLOAT_EQ(f(st + kScale), static_cast<float>(3.0 * (10.0 * (0.02 * (2 * first + 50)) / 10.0))) << i;
        }
    // The alpha of colour 1 falls from 200 over the last 10 frames of 30.
    struct Row {
        uint16_t age;
        uint8_t alpha;
    };
    uint16_t age = 0;
    // The alpha is 200 * (30 - age) / 10, so 180 at age 21 and 100 at age 25. At age 20 the
    // formula would give 200; the expected 0 is the byte cleared below, which shows that the fade
    // has not yet written it.
    for (const Row r : {Row{20, 0}, Row{21, 180}, Row{25, 100}, Row{30, 0}}) {
        mem().u8(state_of(o, 0) + 0x4B, 0);
        for (; age <= r.age; ++age) run_state(o);
        EXPECT_EQ(mem().u8(state_of(o, 0) + 0x4B), r.alpha) << "age " << r.age;
    }
    run_state(o);
    EXPECT_EQ(installed(o), v::object_destroy_counted);
}

TEST_F(EffectSprites, TheLayoutStopsAtThePartCountAndType47LightsEveryFourthOuterPart) {
    disc_constants(2.0, 5.0);
    Spawn s;
    s.count = 5;
    s.duration = 30;
    // The parts are created and placed by hand here, since the disc's init would replace the count
    // of 5 with its own total.
    const uint32_t o = start(v::effect_disc_init, s, 16);
    mem().u8(o + 0x1C + 3, 0);
    ASSERT_EQ(run(v::effect_create_parts, o, 0x80360000), 0u);
    run(game::vram::object_gather_parts, o);
    drawn.clear();
    run_args(v::effect_disc_rings_place, {o, kTable, 0, std::bit_cast<uint32_t>(20.0f), std::bit_cast<uint32_t>(0.0f),
                                          std::bit_cast<uint32_t>(1.0f), std::bit_cast<uint32_t>(0.0f)});
    EXPECT_EQ(drawn, (std::vector<uint32_t>{409, 0, 409, 0, 409, 0, 409, 0, 409, 0})) << "five parts of the first ring";
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(f(state_of(o, i) + 8), 1.0f);

    s.count = 1;
    s.param = 20.0f;
    s.type = 47;
    type_row(3, v::effect_disc_init, 16, 47);
    const uint32_t lit = spawn(spawner, s);
    run_state(lit);
    ASSERT_EQ(mem().u8(lit + fx::part_count), 24);
    for (uint32_t i = 0; i < 24; ++i) {
        // Of the 24 parts, indices 4, 8, 12, 16 and 20 are lit; the first condition keeps index 0
        // out. The shifts below drop the alpha byte, so only RGB is compared.
        const bool white = i >= 4 && i % 4 == 0;  // trunc(20 / 5) = 4 inner parts left
        EXPECT_EQ(mem().u32(state_of(lit, i) + 0x48) >> 8, white ? 0xFFFFFFu : 0x0A141Eu) << i;
        EXPECT_EQ(mem().u32(state_of(lit, i) + 0x4C) >> 8, white ? 0xFFA540u : 0x5A646Eu) << i;
    }
}

// Ring angles: (k * 8192) / m plus the jitter drawn below half the spacing
// (m = 20 / 2.0 = 10 here, spacing 819, draws of 409 answered 7, 8, ...).
TEST_F(EffectSprites, ARingsAnglesAreEvenlySpacedPlusTheirJitter) {
    disc_constants(2.0, 5.0);
    Spawn s;
    s.count = 5;
    s.duration = 30;
    const uint32_t o = start(v::effect_disc_init, s, 16);
    mem().u8(o + 0x1C + 3, 0);
    ASSERT_EQ(run(v::effect_create_parts, o, 0x80360000), 0u);
    run(game::vram::object_gather_parts, o);
    std::vector<int32_t> angles;
    fake(game::vram::angle_sin).does([&angles](uint8_t*, vuderu_context* c) {
        angles.push_back(static_cast<int32_t>(c->r4));
        c->f0.fl = 0.0f;
    });
    // The draws alternate between a part's angle jitter and a second draw, so the jitters 7 to 11
    // sit at the even places.
    script = {7, 0, 8, 0, 9, 0, 10, 0, 11, 0};
    run_args(v::effect_disc_rings_place, {o, kTable, 0, std::bit_cast<uint32_t>(20.0f), std::bit_cast<uint32_t>(0.0f),
                                          std::bit_cast<uint32_t>(1.0f), std::bit_cast<uint32_t>(0.0f)});
    EXPECT_EQ(angles, (std::vector<int32_t>{0 + 7, 819 + 8, 1638 + 9, 2457 + 10, 3276 + 11}));
}

TEST_F(EffectSprites, ADiscOfNoRingEndsAtOnceWithNoParts) {
    disc_constants(2.0, 5.0);
    Spawn s;
    s.count = 7;
    // Radius 1.0 over 2.0 truncates to an empty first ring, so the init itself installs the
    // destroy routine without a frame being run.
    s.param = 1.0f;
    const uint32_t o = begin(v::effect_disc_init, s);
    EXPECT_EQ(mem().u8(o + fx::part_count), 0);
    EXPECT_TRUE(parts_of(o).empty());
    EXPECT_EQ(installed(o), v::object_destroy_counted);
}

}  // namespace effect_sprites_test
