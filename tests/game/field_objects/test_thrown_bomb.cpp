// Object serials and the thrown bomb: the serial counter's wrap, the sound a
// serial picks from a triple, the bomb's fall and spin, its explosion on the
// player (a new serial) or on the scenery (the blast radius, the current
// serial), and its amount scaled by the level.
#include "game/vram/scene_module.h"
#include "tests/game/field_objects/init_fixture.h"

namespace thrown_bomb_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// The bomb starts with velocity (0.5, 1.0, -0.25), amount 3 at +0xA8 and angle 0x1FD0. The launch
// and ground fakes both answer 0, so a plain fly() meets nothing, and a test changes one answer to
// choose the kind of explosion.
class ThrownBomb : public InitTest {
protected:
    static constexpr uint32_t kCounter = 0x80217CA8, kTriple = 0x80217C70;

    ThrownBomb() {
        // The triple is three packed halfwords, 0x0111, 0x0222 and 0x0333. The serial modulo 3
        // picks one.
        mem().words(kTriple, {0x01110222, 0x03330000});
        mem().u32(0x8021ACC0, 0x3FB00000).u32(0x8021ACC4, 0);  // gravity 0.0625
        launch = &fake(game::field::vram::player_launch_on_contact).returns({0});
        // The level is read at each call, so a test can change level_value after construction.
        level = &fake(game::field::vram::level_table_value).does([this](uint8_t*, vuderu_context* c) { c->f0.fl = level_value; });
        effects = &fake(game::scene_module::vram::spawn_moving_object_class4).returns({1});
        ground->returns({0});
        init(fov::turret_puff_setup);  // a part of its own, as the bomb's init gives it
        mem().f32(object + 0x40, 0.5f).f32(object + 0x44, 1.0f).f32(object + 0x48, -0.25f);
        mem().u32(object + 0xA8, 3).u8(object + 0x91, 6).u16(object + 0xA2, 0x1FD0);
    }
    uint32_t fly() { return run(fov::thrown_bomb_update, object, kTable); }

    float level_value = 2.5f;
    Fake *launch, *level, *effects;
};

TEST_F(ThrownBomb, SerialsRunOnAndWrapAt255) {
    // The object takes the counter's old value and the counter then steps as a byte, so 255 is
    // handed out before it returns to 0.
    for (const auto& [counter, next] : {std::pair{0, 1}, {254, 255}, {255, 0}}) {
        mem().u8(kCounter, static_cast<uint8_t>(counter));
        run(fov::object_assign_serial, object);
        EXPECT_EQ(mem().u8(object + 0xAD), counter);
        EXPECT_EQ(mem().u8(kCounter), next);
        EXPECT_EQ(run(fov::object_serial, object), static_cast<uint32_t>(counter));
    }
}

TEST_F(ThrownBomb, ItFallsSpinsAndCarriesItsPartUntilSomethingIsMet) {
    EXPECT_EQ(fly(), 1u);
    EXPECT_EQ(f32(object + 0x44), 0.9375f) << "gravity 0.0625 subtracted in double";
    // 0x1FD0 is close enough to a full turn of 0x2000 that one step wraps: 8144 + 91 = 8235,
    // masked to 43.
    EXPECT_EQ(mem().u16(object + 0xA2), (0x1FD0 + 91) & 0x1FFF);
    EXPECT_EQ(f32(rec(0) + 4), 1.5f);
    EXPECT_EQ(mem().u16(rec(0) + 0x12), (0x1FD0 + 91) & 0x1FFF);
    const FakeCall& probe = ground->calls().back();
    EXPECT_EQ(probe.f12, 1.5f);
    EXPECT_EQ(probe.a[3], std::bit_cast<uint32_t>(2.0f)) << "to the position plus the velocity";
    // The end height uses the velocity after gravity, 0.9375 and not 1.0, so the fall is applied
    // before the scenery probe.
    EXPECT_EQ(probe.stack[0], std::bit_cast<uint32_t>(2.5f + 0.9375f));
    const FakeCall& touch = launch->calls().back();
    EXPECT_EQ(touch.a[3], std::bit_cast<uint32_t>(0.6f));
    // The first word is the planted angle 0x1FD0, not the wrapped 43 that the object holds after
    // this frame.
    EXPECT_EQ((std::vector<uint32_t>{touch.stack[0], touch.stack[1], touch.stack[2], touch.stack[3]}),
              (std::vector<uint32_t>{0x1FD0, std::bit_cast<uint32_t>(0.5f), std::bit_cast<uint32_t>(1.0f), 7}))
        << "3 x 2.5 truncated to 7";
    mem().f32(object + 0x94, 1000.5f);
    EXPECT_EQ(fly(), 0u) << "out of bounds";
}

TEST_F(ThrownBomb, TouchingThePlayerExplodesWithANewSerialsSound) {
    mem().u8(kCounter, 4);
    launch->returns({1});
    // The count is taken before the flight because the fake may already have been called during
    // set-up.
    const size_t probes = ground->count();
    EXPECT_EQ(fly(), 0u);
    EXPECT_EQ(ground->count(), probes) << "the scenery is not tested";
    EXPECT_EQ(mem().u8(object + 0xAD), 4u);
    EXPECT_EQ(sounds->calls().back().stack[0], 0x0222u) << "serial 4: entry 1";
    EXPECT_EQ(effects->calls().back().stack[2], 0u);
}

TEST_F(ThrownBomb, MeetingTheSceneryBlastsWithinEightByTheCurrentSerial) {
    // The counter and the serial leave different remainders: 9 would pick 0x0111, while 5 picks
    // 0x0333. The sound therefore proves which one was used.
    mem().u8(kCounter, 9).u8(object + 0xAD, 5);
    ground->returns({1});
    level_value = 1.25f;
    EXPECT_EQ(fly(), 0u);
    EXPECT_EQ(mem().u8(kCounter), 9u) << "no new serial";
    EXPECT_EQ(sounds->calls().back().stack[0], 0x0333u) << "serial 5: entry 2";
    // The first call is the bomb's own touch test, which misses. The second is the blast with
    // radius 8.0.
    ASSERT_EQ(launch->count(), 2u);
    EXPECT_EQ(launch->calls()[1].a[3], std::bit_cast<uint32_t>(8.0f));
    EXPECT_EQ(launch->calls()[1].stack[3], 3u) << "3 x 1.25 truncated";
}

// Gravity subtracted in double (tests/game/oracle/field_objects_oracle.c).
TEST_F(ThrownBomb, GravityIsTheGamesDoubleStep) {
    const uint64_t g = std::bit_cast<uint64_t>(0.0981);
    // The double is stored high word first, as two 32-bit words. 0.0981 has no exact binary form,
    // so the expected bits depend on how the subtraction is rounded.
    mem().u32(0x8021ACC0, static_cast<uint32_t>(g >> 32)).u32(0x8021ACC4, static_cast<uint32_t>(g)).f32(object + 0x44, 1.3f);
    fly();
    EXPECT_EQ(mem().u32(object + 0x44), 0x3F99D7DCu);
}

}  // namespace thrown_bomb_test
