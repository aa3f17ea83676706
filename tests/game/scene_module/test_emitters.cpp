// The emitters of the moving objects, run through their rows: how long each
// lives and what it spawns over its life, the rules' values and draw order,
// the end on equality, the dust puff's second frame, the player's smoke
// following the player, the ring's 13 particles, the sparks' velocities, and
// the coordinates against MIPS goldens.
#include <map>

#include "game/vram/scene_module.h"
#include "tests/game/scene_module/moving_fixture.h"
#include "tests/game/scene_module/scene_module_golden.h"

namespace {

using namespace gametest;  // NOLINT

class Emitters : public MovingTest {
protected:
    Emitters() {
        record_particles();
        record_movings();
    }
    // Frames until the handler ends its object (at most `limit`).
    uint32_t lifetime(uint32_t handler, uint32_t object, uint32_t limit = 100) {
        for (uint32_t n = 1; n <= limit; ++n) {
            frame(handler, object);
            if (!alive(object)) return n;
        }
        return 0;
    }
};

// Every emitter from a fresh object to its end: calls made, particles and moving
// objects spawned (a spawn the pool refuses would be lost, not retried).
TEST_F(Emitters, EachEmitterLivesAndSpawnsAsItsRulesSay) {
    struct Case {
        uint32_t handler;
        uint32_t frames, particles;
        std::vector<uint32_t> types;
    };
    const Case cases[] = {
        {sm::vram::blast_ring_frame, 5, 5 + 1 + 1 + 13, {20}},
        {sm::vram::smoke_ring_frame, 5, 13 + 1, {}},
        {sm::vram::fireball_frame, 9, 9 * 2 + 5 + 5, {}},
        {sm::vram::big_fireball_frame, 9, 9 * 2 + 5 + 5, {}},
        {sm::vram::smoke_column_frame, 11, 11, {}},
        {sm::vram::player_smoke_frame, 16, 16 + 3, {}},
        {sm::vram::flame_burst_frame, 6, 6 + 2, {}},
        {sm::vram::dust_puff_frame, 2, 2, {}},
        {sm::vram::bonfire_frame, 9, 1 + 5, {26, 27}},
        {sm::vram::fire_cloud_frame, 6, 3 + 2, {}},
        {sm::vram::sparkle_fire_frame, 11, 11 + 6, {21, 20, 21, 21}},
        {sm::vram::wide_sparkle_fire_frame, 11, 11 + 6, {21, 20, 21, 21}},
        {sm::vram::big_spark_burst_frame, 11, 1 + 32 + 11, {}},
        {sm::vram::spark_burst_frame, 7, 16 + 7, {}},
        {sm::vram::green_spark_frame, 11, 6 + 6, {}},
        {sm::vram::green_flare_frame, 11, 1 + 8 + 11, {}},
        {sm::vram::spark_pop_frame, 1, 9, {}},
    };
    for (const Case& c : cases) {
        particles.clear();
        movings.clear();
        const uint32_t o = spawn(0, 1.0f, 2.0f, 3.0f);
        EXPECT_EQ(lifetime(c.handler, o), c.frames) << std::hex << c.handler;
        EXPECT_EQ(particles.size(), c.particles) << std::hex << c.handler;
        std::vector<uint32_t> types;
        for (const MovingCall& m : movings) types.push_back(m.type);
        EXPECT_EQ(types, c.types) << std::hex << c.handler;
    }
}

// The fireball's first frame: its draws in order, then the fire particle's row.
TEST_F(Emitters, TheFireballDrawsInOrderAndSpawnsItsRow) {
    f64c(0x80389B90, 0.25);
    f64c(0x80389B98, 40.0);
    const uint32_t o = spawn(0, 10.0f, 20.0f, 30.0f);
    draws = {900, 700, 800, 10, 20, 8, 0, 1600, 400, 39, 0, 19};
    frame(sm::vram::fireball_frame, o);
    const std::vector<uint32_t> ns = {1600, 1600, 1600, 40, 40, 20, 1600, 1600, 1600, 40, 40, 20,
                                      1200, 1200, 1200, 40,   40,   40};
    EXPECT_EQ(draw_ns, ns);
    ASSERT_EQ(particles.size(), 3u);
    const ParticleCall& p = particles[0];
    EXPECT_EQ(p.x, 11.0f);
    EXPECT_EQ(p.y, 19.0f);
    EXPECT_EQ(p.z, 30.0f);
    EXPECT_EQ((std::vector<int>{p.colour1[0], p.colour1[1], p.colour1[2], p.colour2[0], p.colour2[1], p.colour2[2]}),
              (std::vector<int>{255, 152, 0, 148, 20, 0}));
    EXPECT_EQ(p.alpha, 180);
    EXPECT_EQ(p.step, -4);
    EXPECT_EQ(p.size, static_cast<float>(0.25 + 8 / 40.0));
    EXPECT_EQ(p.kind, 5);
    EXPECT_EQ(p.flags, 0);
    EXPECT_EQ(p.vy, 0.0f);
    EXPECT_EQ(particles[1].x, 2.0f);
    EXPECT_EQ(particles[1].colour1[1], 142 + 39);
    EXPECT_EQ(particles[1].colour2[1], 0);
}

// One rule's particle, every argument, from scripted draws: the sparkle fire's
// even-frame fire, the wide sparkle's every-frame glint, the big spark burst's
// every-frame ember (its kind drawn).
TEST_F(Emitters, RulesSpawnTheirRowsArgumentByArgument) {
    struct Case {
        uint32_t handler;
        uint16_t counter;
        std::vector<int32_t> draws;
        std::vector<uint32_t> ns;
        uint32_t index;  // the particle checked
        uint32_t base, quotient;
        float x, y, z;
        std::vector<int> colours;  // colour 1, colour 2
        int alpha, step;
        double size;
        int kind;
    };
    const Case cases[] = {
        {sm::vram::sparkle_fire_frame, 2, {500, 500, 500, 0, 0, 0, 0, 700, 300, 600, 30, 10, 15},
         {1000, 1000, 1000, 60, 40, 40, 40, 1000, 1000, 1000, 40, 40, 20}, 1, 0x80389CC0, 0x80389CB8,
         12.0f, 18.0f, 31.0f, {255, 172, 0, 148, 10, 0}, 120, -4, 0.5 + 15 / 40.0, 5},
        {sm::vram::wide_sparkle_fire_frame, 1, {900, 400, 1400, 50, 30, 20, 45},
         {1400, 1400, 1400, 60, 40, 40, 60}, 0, 0x80389CD0, 0x80389CC8,
         12.0f, 17.0f, 37.0f, {255, 255, 255, 70, 245, 138}, 160, -4, 0.5 + 45 / 40.0, 16},
        {sm::vram::big_spark_burst_frame, 1, {1500, 200, 0, 100, 50, 60, 1},
         {2000, 1000, 2000, 191, 112, 120, 1}, 0, 0x80389C30, 0x80389C28,
         15.0f, 17.0f, 20.0f, {255, 164, 0, 50, 0, 0}, 120, -6, 0.5 + 60 / 40.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.handler);
        particles.clear();
        draw_ns.clear();
        f64c(c.base, 0.5);
        f64c(c.quotient, 40.0);
        const uint32_t o = spawn(0, 10.0f, 20.0f, 30.0f);
        mem().u16(o + 0x3C, c.counter);
        draws.assign(c.draws.begin(), c.draws.end());
        frame(c.handler, o);
        EXPECT_EQ(draw_ns, c.ns);
        ASSERT_GT(particles.size(), c.index);
        const ParticleCall& p = particles[c.index];
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.z, c.z);
        EXPECT_EQ((std::vector<float>{p.vx, p.vy, p.vz, p.gravity}), (std::vector<float>{0, 0, 0, 0}));
        EXPECT_EQ((std::vector<int>{p.colour1[0], p.colour1[1], p.colour1[2], p.colour2[0], p.colour2[1], p.colour2[2]}),
                  c.colours);
        EXPECT_EQ(p.alpha, c.alpha);
        EXPECT_EQ(p.step, c.step);
        EXPECT_EQ(p.size, static_cast<float>(c.size));
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.flags, 0);
    }
}

// The two sparkle emitters end on c = 10 exactly: a counter already past it never ends.
TEST_F(Emitters, TheSparkleFiresEndOnTenExactly) {
    for (uint32_t handler : {sm::vram::sparkle_fire_frame, sm::vram::wide_sparkle_fire_frame}) {
        const uint32_t o = spawn(0);
        mem().u16(o + 0x3C, 11);
        EXPECT_EQ(lifetime(handler, o, 40), 0u) << std::hex << handler;
        const uint32_t fresh = spawn(0);
        mem().u16(fresh + 0x3C, 10);
        EXPECT_EQ(lifetime(handler, fresh, 1), 1u) << std::hex << handler;
    }
}

// The dust puff ends only after a call with c = 1; a counter above 1 spawns nothing, ever.
TEST_F(Emitters, TheDustPuffEndsAfterItsSecondFrame) {
    f64c(0x80389C50, 0.5);
    f64c(0x80389C48, 100.0);
    const uint32_t o = spawn(0);
    mem().u16(o + 0x3C, 1);
    draws = {100, 100, 100, 20};
    EXPECT_EQ(lifetime(sm::vram::dust_puff_frame, o, 1), 1u);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0].kind, 5);
    EXPECT_EQ(particles[0].colour1[0], 96);
    EXPECT_EQ(particles[0].alpha, 100);
    EXPECT_EQ(particles[0].size, static_cast<float>(0.5 + 20 / 100.0));
    particles.clear();
    const uint32_t late = spawn(0);
    mem().u16(late + 0x3C, 2);
    EXPECT_EQ(lifetime(sm::vram::dust_puff_frame, late, 30), 0u);
    EXPECT_TRUE(particles.empty());
}

// The player's smoke rises around the player's root part, read again for every spawn;
// its own position and velocity are never read.
TEST_F(Emitters, ThePlayersSmokeFollowsThePlayer) {
    mem().f32(kPlayerRootState + 4, 100.0f).f32(kPlayerRootState + 8, 50.0f).f32(kPlayerRootState + 12, -20.0f);
    const uint32_t o = spawn(0, 1.0f, 2.0f, 3.0f, 9.0f, 9.0f, 9.0f);
    draws = {300, 300, 0, 400, 600, 400};
    frame(sm::vram::player_smoke_frame, o);
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles[0].x, 100.0f);
    EXPECT_EQ(particles[0].y, 52.0f);
    EXPECT_EQ(particles[0].z, -20.0f);
    EXPECT_EQ(particles[1].y, 62.0f);
    mem().f32(kPlayerRootState + 4, -7.0f);
    frame(sm::vram::player_smoke_frame, o);
    EXPECT_EQ(particles.size(), 3u);  // c = 1: the flame rule waits for even frames
    EXPECT_EQ(particles[2].x, -7.0f);
}

// The ring: 13 particles from s = 0 to 8184 at (x, y + 1, z), velocity 0.5 (sin, 0, cos).
TEST_F(Emitters, TheRingRuleSpawnsThirteenParticlesOnFixedAngles) {
    const uint32_t o = spawn(0, 4.0f, 5.0f, 6.0f);
    mem().u16(o + 0x3C, 4);
    frame(sm::vram::blast_ring_frame, o);
    ASSERT_EQ(particles.size(), 14u);  // the every-frame particle, then the ring
    for (uint32_t i = 0; i < 13; ++i) {
        const ParticleCall& p = particles[1 + i];
        const float s = table_sine(682 * i), c = table_sine((682 * i + 2048) & 0x1FFF);
        EXPECT_EQ(p.y, 6.0f) << i;
        EXPECT_NEAR(p.vx, 0.5 * s, 1e-6) << i;
        EXPECT_EQ(p.vy, 0.0f) << i;
        EXPECT_NEAR(p.vz, 0.5 * c, 1e-6) << i;
        EXPECT_EQ(p.kind, 12) << i;
    }
    EXPECT_NEAR(particles[13].vx, 0.5 * table_sine(8184), 1e-6);
    EXPECT_FALSE(alive(o));
}

// Sparks fly toward -z for every draw; x and y centred; the kind of the glow is drawn.
TEST_F(Emitters, SparksFlyTowardMinusZ) {
    const uint32_t o = spawn(0);
    draws = {0, 0, 0, 0, 0};
    for (int i = 0; i < 31; ++i)
        for (int k : {339, 339, 79, 190, 111}) draws.push_back(k);
    draws.insert(draws.end(), {1000, 500, 1000, 0, 0, 0, 1});
    frame(sm::vram::big_spark_burst_frame, o);
    ASSERT_EQ(particles.size(), 34u);
    EXPECT_EQ(particles[1].vx, static_cast<float>(-1.7));
    EXPECT_EQ(particles[1].vz, static_cast<float>(-0.3));
    EXPECT_EQ(particles[2].vx, static_cast<float>(1.69));
    EXPECT_EQ(particles[2].vz, static_cast<float>(-1.09));
    EXPECT_EQ(particles[2].colour1[1], 64 + 190);
    EXPECT_EQ(particles[2].colour2[0], 111);
    EXPECT_EQ(particles[33].kind, 1);
}

// Coordinates from a single base and a draw, bit for bit as MIPS computes them:
// centred, lifted first, lifted last, and the tenths of the big fireball.
TEST_F(Emitters, CoordinatesMatchTheMipsGoldens) {
    for (const auto& g : scene_golden::kOffsets) {
        const float base = std::bit_cast<float>(g.base);
        particles.clear();
        uint32_t o = spawn(0, base, base, base);
        draws = {g.draw, 0, 0, 0, 0, 0};
        frame(sm::vram::fireball_frame, o);
        EXPECT_EQ(game::f32_bits(particles[0].x), g.centred) << g.base << " " << g.draw;
        particles.clear();
        o = spawn(0, base, base, base);
        draws = {500, g.draw, 500};
        frame(sm::vram::blast_ring_frame, o);
        EXPECT_EQ(game::f32_bits(particles[0].y), g.lifted) << g.base << " " << g.draw;
        particles.clear();
        mem().f32(kPlayerRootState + 8, base);
        o = spawn(0);
        draws = {0, 0, 0, 0, g.draw, 0};
        frame(sm::vram::player_smoke_frame, o);
        EXPECT_EQ(game::f32_bits(particles[1].y), g.lift_last) << g.base << " " << g.draw;
        particles.clear();
        o = spawn(0, base, base, base);
        draws = {g.draw, 0, 0, 0, 0, 0};
        frame(sm::vram::big_fireball_frame, o);
        EXPECT_EQ(game::f32_bits(particles[0].x), g.tenths) << g.base << " " << g.draw;
    }
}

// Sizes D(b) + s/D(q) in double, stored as single (fire cloud: D(0x80389D88) + s/D(0x80389D80)).
TEST_F(Emitters, SizesMatchTheMipsGoldens) {
    f64c(0x80389D88, 0.35);
    f64c(0x80389D80, 80.0);
    for (const auto& g : scene_golden::kSizes) {
        particles.clear();
        const uint32_t o = spawn(0);
        draws = {0, 0, 0, 0, 0, g.s};
        frame(sm::vram::fire_cloud_frame, o);
        EXPECT_EQ(game::f32_bits(particles[0].size), g.size) << g.s;
    }
}

}  // namespace
