// The glowing projectiles: the orb's decaying vertical speed and its burst of
// eight, its contact; the bomb's fall, bounds and strike (a child the pool
// cannot make still ends it, silently); the flicker and the sparks' rows.
#include "game/vram/field_objects.h"
#include "tests/game/field_objects/update_fixture.h"

namespace glow_projectiles_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// Orb and bomb share one object and one set-up; the test picks which update runs on it. A return
// of 1 means it goes on, 0 that it has ended.
class GlowProjectiles : public UpdateTest {
protected:
    GlowProjectiles() {
        put_player(1.5f, 2.5f, 60.0f);
        put_f64(0x8021AF18, 0.5);
        put_f64(0x8021AF20, 0.1);
        mem().f32(0x8021AF28, 1.5f);
        put_f64(0x8021AF30, 100.0);
        put_f64(0x8021AF38, 0.5);
        put_f64(0x8021AF40, 50.0);
        put_f64(0x8021AF48, 0.25);
        init(fov::glow_projectile_setup);
        // With no sideways speed the projectile stays at x 1.5, so spark positions can be worked
        // out from that.
        mem().u16(object + 0x3C, 0).f32(object + 0x40, 0.0f).f32(object + 0x44, 1.0f).f32(object + 0x48, 0.0f);
    }
    uint32_t orb() { return run(fov::bursting_orb_run, object, kTable); }
    uint32_t bomb() { return run(fov::falling_bomb_run, object, kTable); }
};

TEST_F(GlowProjectiles, TheOrbFlickersTrailsAndBurstsIntoEightWhenItsRiseDiesAway) {
    random_answer = 150;
    std::vector<uint32_t> first, second;
    int frames = 0;
    while (orb() == 1 && frames < 10) {
        ++frames;
        // The first frame is kept apart and later ones overwrite second, which therefore ends up
        // holding the third frame, timer 2.
        const uint32_t r = rec(0);
        (frames == 1 ? first : second) = {mem().u8(r + 0x48), mem().u8(r + 0x4C), mem().u8(r + 0x4D), mem().u8(r + 0x4E)};
    }
    EXPECT_EQ(frames, 3) << "1.0 halves to 0.5, 0.25, 0.125, then 0.0625 < 0.1";
    EXPECT_EQ(first, (std::vector<uint32_t>{127, 51, 102, 38})) << "halved at t 0";
    EXPECT_EQ(second, (std::vector<uint32_t>{127, 51, 102, 38})) << "t 2";
    ASSERT_EQ(children.size(), 8u);
    for (uint32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(children[k].subtype, 29u);
        // The fake sine gives one answer for every angle, so all eight children show the same x
        // speed although the burst asks eight times.
        EXPECT_EQ(children[k].vx, 4.0f * sine);
        EXPECT_EQ(children[k].vy, 1.5f);
    }
    EXPECT_EQ(attaches->count(), 8u);
    // Sparks come on even timers. The bursting frame has timer 3 and adds none.
    ASSERT_EQ(param_words.size(), 2u) << "sparks at t 0 and 2";
    // The answer 150 gives an offset of 50 hundredths, so the spark lies 0.5 beyond 1.5, at 2.0.
    EXPECT_EQ(std::bit_cast<float>(param_words[0][0]), static_cast<float>(1.5 + 50 / 100.0));
    EXPECT_EQ(param_words[0][13], 80u);
    EXPECT_EQ(std::bit_cast<float>(param_words[0][15]), static_cast<float>(0.5 + 150 / 100.0));
    EXPECT_EQ(param_words[0][16], 9u);
    EXPECT_EQ((std::vector<uint32_t>(draws.begin(), draws.begin() + 4)), (std::vector<uint32_t>{200, 200, 200, 40}));
    EXPECT_EQ(effect_kinds, (std::vector<uint32_t>{20})) << "t 0 only of 0..2";
}

TEST_F(GlowProjectiles, TheOrbEndsOnThePlayerWithoutBursting) {
    level = 1.5f;
    ASSERT_EQ(orb(), 1u);
    EXPECT_EQ(launches->calls()[0].stack[3], 60u) << "trunc(1.5 x 40)";
    EXPECT_EQ(launches->calls()[0].a[3], std::bit_cast<uint32_t>(0.3f));
    EXPECT_EQ(mem().u8(rec(0) + 0x48), 127u);
    ASSERT_EQ(orb(), 1u);
    EXPECT_EQ(mem().u8(rec(0) + 0x48), 255u) << "full on odd timers";
    launched = 1;
    // Two frames have brought the rise to 0.25 and this one gives 0.125, still above 0.1, so
    // contact and not the dying rise ends the orb.
    EXPECT_EQ(orb(), 0u);
    EXPECT_EQ(effect_kinds.back(), 30u);
    EXPECT_TRUE(children.empty());
}

TEST_F(GlowProjectiles, TheBombFallsAndWhereItStrikesLeavesItsChild) {
    mem().f32(object + 0x44, 0.0f);
    ASSERT_EQ(bomb(), 1u);
    EXPECT_EQ(f32(object + 0x44), -0.25f);
    EXPECT_EQ(draws, (std::vector<uint32_t>{160, 160, 160, 20}));
    EXPECT_EQ(param_words[0][13], 120u);
    // The ground fake keeps answering 1, so the second call below strikes as well and differs only
    // in the child that cannot be made.
    ground->returns({1});
    EXPECT_EQ(bomb(), 0u);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].subtype, 30u);
    EXPECT_EQ(heard, (std::vector<uint32_t>{791}));
    child_made = 0;
    EXPECT_EQ(bomb(), 0u) << "a child the pool cannot make: still ends";
    EXPECT_EQ(heard.size(), 1u) << "silently";
    // The single attach belongs to the first strike; a failed child must not be attached.
    EXPECT_EQ(attaches->count(), 1u);
}

TEST_F(GlowProjectiles, ABombLeavingTheBoundsEndsWithoutASpark) {
    out_of_bounds->returns({1});
    // Timer 0 would normally leave a spark, as the bomb's first frame does above, so the bounds
    // are checked before it.
    EXPECT_EQ(bomb(), 0u);
    EXPECT_TRUE(param_words.empty());
}

}  // namespace glow_projectiles_test
