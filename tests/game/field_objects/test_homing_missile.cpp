// The homing missile (falls, homes only falling below the player's height +
// 30, steers for 60 frames and brakes from 150, the wall test from age 4,
// shots always released, contact ahead along its heading, smoke on even
// timers) and the straight bolt (ends at once while contact is blocked, a
// trail child each frame, the player, a wall).
#include "game/vram/field_objects.h"
#include "tests/game/field_objects/update_fixture.h"

namespace homing_missile_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// The missile starts in state 2, falling, and state 9 is homing. Each test sets the state, timer
// and velocity it needs and runs one frame at a time.
class HomingMissile : public UpdateTest {
protected:
    HomingMissile() {
        put_player(1.5f, 2.5f, 60.0f);
        // Four explosion sounds, 301 to 304; explosion() picks the expected one by the object's
        // serial modulo 4.
        for (uint32_t i = 0; i < 4; ++i) mem().u16(0x80217CA0 + 2 * i, 301 + i);
        put_f64(0x8021AC08, 0.25);
        put_f64(0x8021AC10, 0.5);
        put_f64(0x8021AC18, 0.125);
        put_f64(0x8021AC20, 0.375);
        put_f64(0x8021AC28, 0.75);
        put_f64(0x8021AC30, 0.5);
        init(fov::homing_missile_setup);
        mem().u8(object + 0x90, 2).u16(object + 0x3C, 0).u16(object + 0x92, 0).u8(object + 0xB0, 2);
        mem().f32(object + 0x40, 1.0f).f32(object + 0x44, 0.0f).f32(object + 0x48, 2.0f);
        ground->returns({0});
        // Cleared after init, so the tests compare only what the update itself plays and logs.
        heard.clear();
        events.clear();
    }
    uint32_t frame() { return run(fov::homing_missile_update, object, kTable); }
    uint8_t state() { return mem().u8(object + 0x90); }
    uint32_t explosion() { return 301 + run(fov::object_serial, object) % 4; }
};

TEST_F(HomingMissile, ItHomesOnlyFallingBelowThePlayersHeightPlusThirty) {
    struct Row {
        float vy, y;
        uint8_t state;
    } rows[] = {{0.25f, 10.0f, 2}, {0.125f, 10.0f, 9}, {0.125f, 32.5f, 2}, {0.125f, 32.4f, 9}, {1.0f, -50.0f, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.vy << " " << row.y);
        mem().u8(object + 0x90, 2).f32(object + 0x44, row.vy).f32(object + 0x98, row.y);
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(state(), row.state);
        EXPECT_EQ(f32(object + 0x44), row.vy - 0.25f);
    }
}

// With sine 0.5 and cosine 0.25, steering adds 0.0625 to x and 0.09375 to z. Frame 59 is the last
// to do so, frame 60 leaves the speed alone, and frame 150 multiplies it by 0.75.
TEST_F(HomingMissile, ItSteersForSixtyFramesAndBrakesFromOneFifty) {
    struct Row {
        uint16_t t;
        float vx, vz;
    } rows[] = {{0, 1.0f + 0.125f * 0.5f, 2.0f + 0.375f * 0.25f}, {59, 1.0625f, 2.09375f}, {60, 1.0f, 2.0f}, {150, 0.75f, 1.5f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.t);
        // Velocity is put back for every row, because each frame changes the values the next would
        // start from.
        mem().u8(object + 0x90, 9).u16(object + 0x3C, row.t).f32(object + 0x40, 1.0f).f32(object + 0x44, 2.0f).f32(object + 0x48, 2.0f);
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(f32(object + 0x40), row.vx);
        EXPECT_EQ(f32(object + 0x48), row.vz);
        EXPECT_EQ(f32(object + 0x44), 1.0f) << "its vertical speed halves";
    }
}

TEST_F(HomingMissile, ItFacesItsFlightAndItsWallTestWaitsFourFrames) {
    // The first answer is used for the climb and the second for the heading.
    bearings = {0x100, 0x300};
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u16(object + 0xA0), 0x1F00u) << "0x2000 - the climb";
    EXPECT_EQ(mem().u16(object + 0xA2), 0x300u);
    EXPECT_EQ(mem().u16(rec(0) + 0x10), 0x1F00u);
    EXPECT_EQ(mem().u16(rec(0) + 0x14), mem().u16(object + 0xA4));
    ground->returns({1});
    // One frame has already run, so these are ages 1 to 3. The wall is reported throughout and
    // only the missile's age keeps it flying.
    for (uint16_t age = 1; age < 4; ++age) ASSERT_EQ(frame(), 1u) << age;
    EXPECT_EQ(frame(), 0u) << "age 4: the wall";
    EXPECT_EQ(effect_kinds.back(), 30u);
    EXPECT_EQ(heard.back(), explosion());
}

TEST_F(HomingMissile, AShotIsAlwaysReleasedSlowsItAndTheLastExplodesIt) {
    shot = 0x80340000;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u8(object + 0xB0), 1u);
    // In this log 2 is a release, 0 a sound and 1 an effect, so the order of the four steps is
    // pinned as well as their number.
    EXPECT_EQ(events, (std::vector<uint32_t>{2, 0, 1, 1})) << "released, 937, effect 16, then the smoke";
    EXPECT_EQ(heard, (std::vector<uint32_t>{937}));
    EXPECT_EQ(f32(object + 0x40), 0.5f);
    EXPECT_EQ(f32(object + 0x48), 1.0f);
    shot = 0x80340000;
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(mem().u8(object + 0xB0), 0u);
    // The shot that destroys the missile is released too, before the explosion ends the frame.
    EXPECT_EQ(releases->count(), 2u);
    EXPECT_EQ(effect_kinds.back(), 30u);
}

TEST_F(HomingMissile, ItTouchesThePlayerAheadAlongItsHeadingWithTheScenesDamage) {
    scene = 57;
    level = 0.5f;
    bearings = {0, 0x123};
    // Timer 60 lies after the steering and before the braking, so the speeds 3 and 4 stay as
    // written and give a total of exactly 5.
    mem().u8(object + 0x90, 9).u16(object + 0x3C, 60).f32(object + 0x40, 3.0f).f32(object + 0x48, 4.0f);
    ASSERT_EQ(frame(), 1u);
    ASSERT_EQ(launches->count(), 1u);
    const FakeCall& l = launches->calls()[0];
    EXPECT_EQ(l.f12, 1.5f + 5.0f * sine) << "speed 5 ahead";
    EXPECT_EQ(l.a[3], std::bit_cast<uint32_t>(0.3f));
    // The launch direction is the missile's new heading, the second of the two bearings.
    EXPECT_EQ(l.stack[0], 0x123u);
    EXPECT_EQ(l.stack[3], 35u) << "trunc(70 x 0.5)";
    EXPECT_EQ(effect_kinds, (std::vector<uint32_t>{22})) << "smoke at t 60";
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(effect_kinds.size(), 1u) << "none at t 61";
    // Until now the launch answered that nothing was hit, and the missile flew on; the answer 1 is
    // what makes it explode.
    launched = 1;
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(effect_kinds.back(), 30u);
    out_of_bounds->returns({1});
    EXPECT_EQ(frame(), 0u);
}

// The bolt runs on the object the missile fixture prepared. Its update gets 0 in place of the part
// table.
class StraightBolt : public HomingMissile {
protected:
    uint32_t bolt() { return run(fov::straight_bolt_update, object, 0u); }
};

TEST_F(StraightBolt, ItLeavesATrailAndEndsOnThePlayerOrAWall) {
    mem().u16(object + 0xA2, 0x444).f32(0x8021ABA0, 1.25f);
    scene = 30;
    ASSERT_EQ(bolt(), 1u);
    ASSERT_EQ(children.size(), 1u);
    // The trail child takes the bolt's heading but no speed, so it is left behind.
    EXPECT_EQ(children[0].subtype, 20u);
    EXPECT_EQ(children[0].b, 0x444u);
    EXPECT_EQ(children[0].vx, 0.0f);
    const FakeCall& l = launches->calls()[0];
    EXPECT_EQ(l.a[3], std::bit_cast<uint32_t>(1.5f));
    EXPECT_EQ(l.stack[0], 0x444u);
    // This strength is the float just written to 0x8021ABA0.
    EXPECT_EQ(l.stack[1], std::bit_cast<uint32_t>(1.25f));
    EXPECT_EQ(l.stack[2], std::bit_cast<uint32_t>(0.5f));
    EXPECT_EQ(l.stack[3], 35u);
    launched = 1;
    EXPECT_EQ(bolt(), 0u);
    EXPECT_EQ(effect_kinds, (std::vector<uint32_t>{1}));
    EXPECT_EQ(heard, (std::vector<uint32_t>{974}));
    launched = 0;
    ground->returns({1});
    EXPECT_EQ(bolt(), 0u);
    EXPECT_EQ(heard, (std::vector<uint32_t>{974, 974}));
    // One child for each of the three calls: the trail is made even in the frames that end the
    // bolt.
    EXPECT_EQ(children.size(), 3u);
}

TEST_F(StraightBolt, WithContactBlockedItEndsAtOnceWithoutTrailOrSound) {
    blocked->returns({1});
    EXPECT_EQ(bolt(), 0u);
    EXPECT_TRUE(children.empty());
    EXPECT_TRUE(heard.empty());
    // Contact is freed again, so that leaving the bounds is the only reason for the second end.
    blocked->returns({0});
    out_of_bounds->returns({1});
    EXPECT_EQ(bolt(), 0u);
    EXPECT_TRUE(children.empty());
}

}  // namespace homing_missile_test
