// The puff turret (watch, turn, aim, rest; the dormant state before the tail;
// the alert level through states 4 and 9; puffs by period and level; shots that
// only spark) and its puffs (fade in and out, contact only while young and
// blown alerted). Made by their real init routines.
#include "game/vram/field_objects.h"
#include "tests/game/field_objects/update_fixture.h"

namespace puff_turret_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// Drives the turret's real update one frame at a time against simulated game memory, then checks
// what it wrote and which calls it made. The state at object + 0x90 and the timer at + 0x3C decide
// what a frame does, so a test pokes both, calls frame() and reads them back. Faked engine calls
// supply the range, sight, contact and random answers, and their call logs run on through a whole
// test. TurretPuff below reuses the constants for the puffs, which have an update of their own.
class PuffTurret : public UpdateTest {
protected:
    PuffTurret() {
        put_player(1.5f, 2.5f, 20.0f);
        // Two tables of three sound ids, 101 to 103 for the sighting and 201 to 203 for the end of
        // the aim. An id therefore tells both its table and its entry.
        for (uint32_t i = 0; i < 3; ++i) mem().u16(0x80217C78 + 2 * i, 101 + i).u16(0x80217C80 + 2 * i, 201 + i);
        put_f64(0x8021AA98, 1.5);
        put_f64(0x8021AAA0, 0.75);
        put_f64(0x8021AAA8, 100.0);
        put_f64(0x8021AAB0, 0.125);
        put_f64(0x8021AAB8, 3.0);
        put_f64(0x8021AAC0, 0.5);
        put_f64(0x8021AAC8, 0.0625);
        mem().f32(0x8021AAD0, 0.875f);
        init(fov::puff_turret_setup);
        // Written after the init, so the tests start from a known watch whatever the init chose.
        mem().u8(object + 0x90, 2).u16(object + 0x3C, 1).u16(object + 0x92, 0).u8(object + 0xAC, 0);
    }
    uint32_t frame() { return run(fov::puff_turret_update, object, kTable); }
    uint8_t state() { return mem().u8(object + 0x90); }
    uint16_t timer() { return mem().u16(object + 0x3C); }
    int16_t alert() { return static_cast<int16_t>(mem().u16(object + 0x92)); }
};

TEST_F(PuffTurret, ItSeesThePlayerInRangeInItsHeightWindowWithAClearLine) {
    scene = 57;
    // The height window reaches 15 below the turret's y of 2.5 and 10 above it: a player at -12.5
    // is seen, -12.6 is not, and 12.5 is already out. The last row has the flag byte set and goes
    // straight to the aim (9) without the turn (4).
    struct Row {
        uint8_t flags;
        uint32_t near, wall, engaged;
        float py;
        uint8_t state;
    } rows[] = {
        {0, 1, 0, 0, 2.5f, 4},  {0, 1, 0, 0, -12.5f, 4}, {0, 1, 0, 0, -12.6f, 2}, {0, 1, 0, 0, 12.5f, 2},
        {0, 0, 0, 0, 2.5f, 2},  {0, 1, 1, 0, 2.5f, 2},   {0, 1, 0, 1, 2.5f, 2},   {1, 1, 0, 0, 2.5f, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.flags) << " " << row.near << row.wall << row.engaged << " " << row.py);
        mem().u8(object + 0x90, 2).u16(object + 0x3C, 1).u16(object + 0x92, 0).u8(object + 0xAC, row.flags);
        within->returns({row.near});
        ground->returns({row.wall});
        blocked->returns({row.engaged});
        mem().f32(kPlayerRecord + 8, row.py);
        const size_t n_plays = plays->count();
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(state(), row.state);
        if (row.state == 2) {
            EXPECT_EQ(alert(), 0);
            continue;
        }
        EXPECT_EQ(timer(), 0u);
        EXPECT_EQ(alert(), 70) << "(57 / 10) x 10 + 20";
        ASSERT_EQ(plays->count(), n_plays + 1);
        // The serial picks the entry: a serial of 4 would give 4 % 3 = 1 and sound 102.
        const uint32_t serial = run(fov::object_serial, object);
        EXPECT_EQ(plays->calls().back().a[0], 101 + serial % 3);
        const FakeCall& seen = within->calls().back();
        // With the flag clear the range is 45 round the turret itself; with it set, 30 round a
        // point 35 ahead along its heading.
        if (row.flags == 0) {
            EXPECT_EQ(seen.f12, 1.5f);
            EXPECT_EQ(seen.a[2], std::bit_cast<uint32_t>(45.0f));
        } else {
            EXPECT_EQ(seen.f12, 1.5f + 35.0f * sine) << "the look-ahead point";
            EXPECT_EQ(seen.f14, 3.5f + 35.0f * cosine);
            EXPECT_EQ(seen.a[2], std::bit_cast<uint32_t>(30.0f));
        }
        const FakeCall& sight = ground->calls().back();
        EXPECT_EQ(sight.f14, 3.5f) << "at its own height + 1";
        // With the flag set the sight line starts 5 ahead. This sum is made in double and then
        // narrowed, unlike the float sum above, and the exact comparison depends on that rounding.
        EXPECT_EQ(sight.f12, row.flags == 0 ? 1.5f : static_cast<float>(1.5 + 5.0 * sine));
    }
}

TEST_F(PuffTurret, ItTurnsUntilItFacesThePlayerAfterThirtyFramesOrForNinety) {
    // The timer is judged before it counts: 29 stays and becomes 30, while 30 with the player in
    // front goes on. The aim entered from here starts at 15, not at the 0 of a direct sighting, so
    // less of its wait is left.
    struct Row {
        uint16_t t;
        uint32_t facing;
        uint8_t state;
        uint16_t timer;
    } rows[] = {{29, 1, 4, 30}, {30, 1, 9, 15}, {30, 0, 4, 31}, {89, 0, 4, 90}, {90, 0, 9, 15}};
    // The answer 0x345 differs from the bearing 0x300, so the check on + 0xA2 proves that the
    // heading takes the limited step and not the bearing.
    gametest::Fake& step = fake(game::field::vram::angle_step_toward).returns({0x345});
    gametest::Fake& within68 = fake(game::field::vram::angle_within);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.t);
        mem().u8(object + 0x90, 4).u16(object + 0x3C, row.t).u16(object + 0x92, 30);
        within68.returns({row.facing});
        bearings = {0x300};
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(state(), row.state);
        EXPECT_EQ(timer(), row.timer);
        EXPECT_EQ(mem().u16(object + 0xA2), 0x345u);
        EXPECT_EQ(step.calls().back().a[1], 0x300u);
        EXPECT_EQ(step.calls().back().a[2], 68u);
        EXPECT_EQ(alert(), 30) << "the alert level stays through the turn";
    }
}

TEST_F(PuffTurret, TheAimEndsInTheRestWhichClearsTheLevelAndEndsInTheWatch) {
    // The frame at timer 29 still aims and the one at 30 ends it.
    mem().u8(object + 0x90, 9).u16(object + 0x3C, 29).u16(object + 0x92, 70);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 9u);
    EXPECT_EQ(alert(), 70);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 15u);
    EXPECT_EQ(alert(), 0);
    ASSERT_EQ(plays->count(), 1u);
    EXPECT_EQ(plays->calls()[0].a[0], 201 + run(fov::object_serial, object) % 3);
    // A nonzero level is put back by hand to show that the rest's last frame leaves 0.
    mem().u16(object + 0x3C, 75).u16(object + 0x92, 5);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(alert(), 0);
}

TEST_F(PuffTurret, ItBlowsSlowHarmlessPuffsAtRestAndFastRisingOnesAlerted) {
    mem().u8(object + 0x90, 15).u16(object + 0x3C, 0).u16(object + 0xA2, 0x123);
    for (int n = 0; n < 8; ++n) ASSERT_EQ(frame(), 1u);
    ASSERT_EQ(children.size(), 2u) << "every fourth frame at rest";
    EXPECT_TRUE(draws.empty()) << "no rise drawn";
    const Child& slow = children[0];
    EXPECT_EQ(slow.subtype, 16u);
    // The parameter is the turret's alert level. The TurretPuff tests put the same values, 0 and
    // 70, at + 0xA8 to tell harmless puffs from launching ones.
    EXPECT_EQ(slow.param, 0u);
    EXPECT_EQ(slow.b, 0x123u);
    EXPECT_EQ(slow.vx, 0.75f * sine);
    EXPECT_EQ(slow.vy, 0.0f);
    EXPECT_EQ(slow.x, static_cast<float>(1.5 + 4.5 * sine));
    EXPECT_EQ(slow.y, 5.5f) << "y + D(0x8021AAB8)";
    EXPECT_EQ(attaches->count(), 2u);
    children.clear();
    random_answer = 25;
    mem().u8(object + 0x90, 9).u16(object + 0x3C, 0).u16(object + 0x92, 70);
    for (int n = 0; n < 4; ++n) ASSERT_EQ(frame(), 1u);
    ASSERT_EQ(children.size(), 2u) << "every second frame alerted";
    EXPECT_EQ(children[0].param, 70u);
    EXPECT_EQ(children[0].vx, 1.5f * sine);
    // A base of 0.125 plus the random answer over 100: 25 gives 0.375.
    EXPECT_EQ(children[0].vy, static_cast<float>(0.125 + 25 / 100.0));
    EXPECT_EQ(draws.back(), 35u);
    children.clear();
    blocked->returns({1});
    mem().u16(object + 0x3C, 0);
    ASSERT_EQ(frame(), 1u);
    EXPECT_TRUE(children.empty()) << "none while contact is blocked";
}

TEST_F(PuffTurret, DormantItReturnsBeforeTheTailAndShotsOnlySparkOnIt) {
    mem().u8(object + 0x90, 0).u16(object + 0x3C, 0);
    const float px = f32(rec(0) + 4);
    mem().f32(object + 0x94, 9.0f);
    // This shot waits through the dormant frame and is met by the second one, when the state is
    // 15.
    shot = 0x80340000;
    ASSERT_EQ(frame(), 1u);
    EXPECT_TRUE(children.empty());
    EXPECT_EQ(shots->count(), 0u);
    EXPECT_EQ(f32(rec(0) + 4), px) << "its part no longer moves";
    EXPECT_EQ(timer(), 1u);
    mem().u8(object + 0x90, 15).u16(object + 0x3C, 1).u8(object + 0xB0, 3).f32(object + 0x40, 1.0f).f32(object + 0x48, 2.0f);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u8(object + 0xB0), 3u) << "no damage";
    EXPECT_EQ(f32(object + 0x40), 0.0f);
    EXPECT_EQ(f32(object + 0x48), 0.0f);
    EXPECT_EQ(heard, (std::vector<uint32_t>{938}));
    EXPECT_EQ(effect_kinds, (std::vector<uint32_t>{33}));
    EXPECT_EQ(effect_y.back(), 4.5f);
    EXPECT_EQ(events, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(f32(rec(0) + 4), 9.0f);
    EXPECT_EQ(mem().u16(rec(0) + 0x12), mem().u16(object + 0xA2));
}

TEST_F(PuffTurret, TheBurstSoundsHidesDropsAndLeavesItDormant) {
    mem().u8(object + 0x90, 7).u16(object + 0x3C, 0);
    shot = 0x80340000;
    // Timers 0 to 3: sound and effect come once, and the drop waits for the fifth frame.
    for (int n = 0; n < 4; ++n) ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(heard, (std::vector<uint32_t>{278}));
    EXPECT_EQ(effect_kinds, (std::vector<uint32_t>{18}));
    EXPECT_EQ(shots->count(), 0u) << "no hits while bursting";
    EXPECT_EQ(drops->count(), 0u);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(mem().u8(mem().u32(kTable) + 0x22), 0u);
    EXPECT_EQ(drops->count(), 1u);
    EXPECT_EQ(timer(), 5u) << "left running";
}

// The base constructor has already written the constants and set up a turret; the puff's init must
// come after it.
class TurretPuff : public PuffTurret {
protected:
    TurretPuff() {
        init(fov::turret_puff_setup);
        // Velocity (3, 0, 4) has length 5, which makes the growth 2.5 a frame.
        mem().f32(object + 0x40, 3.0f).f32(object + 0x44, 0.0f).f32(object + 0x48, 4.0f).u16(object + 0x3C, 0);
        mem().u8(rec(0) + 0x4B, 0).f32(rec(0) + 0x18, 1.0f).f32(rec(0) + 0x1C, 1.0f).f32(rec(0) + 0x20, 1.0f);
        level = 1.5f;
    }
    uint32_t puff() { return run(fov::puff_update, object, kTable); }
};

TEST_F(TurretPuff, APuffFadesInToOneNinetyTwoAndEndsAtAgeThirtyFour) {
    mem().u32(object + 0xA8, 0);
    int age = 0;
    // The call sits in the condition, so the frame that returns 0 runs but is not counted: age 34
    // means 35 frames. The bound of 40 stops the loop if the puff does not end.
    for (; age < 40 && puff() == 1; ++age) {
        if (age == 3 || age == 19) {
            EXPECT_EQ(mem().u8(rec(0) + 0x4B), 192u);
        }
    }
    EXPECT_EQ(age, 34);
    // From 192 at age 19 to 12 at age 34 is 180 over 15 frames, 12 a frame.
    EXPECT_EQ(mem().u8(rec(0) + 0x4B), 12u);
    EXPECT_EQ(launches->count(), 0u) << "a harmless puff";
    EXPECT_EQ(f32(rec(0) + 0x18), 1.0f + 35 * 2.5f) << "grown by half its speed (5) a frame, the last frame too";
    EXPECT_EQ(f32(object + 0x44), 35 * 0.0625f);
}

TEST_F(TurretPuff, AnAlertedPuffLaunchesThePlayerOnlyInItsFirstTwentyFrames) {
    mem().u32(object + 0xA8, 70);
    bearings = {0x456};
    launched = 1;
    // Ages 0 to 19 touch the player; 20 and 21 run past the limit.
    for (int age = 0; age < 22; ++age) ASSERT_EQ(puff(), 1u);
    ASSERT_EQ(launches->count(), 20u);
    const FakeCall& l = launches->calls()[0];
    EXPECT_EQ(l.a[3], std::bit_cast<uint32_t>(0.2f));
    EXPECT_EQ(l.stack[0], 0x456u);
    EXPECT_EQ(l.stack[1], std::bit_cast<uint32_t>(1.5f));
    EXPECT_EQ(l.stack[2], std::bit_cast<uint32_t>(0.875f));
    EXPECT_EQ(l.stack[3], 105u) << "trunc(70 x 1.5)";
    EXPECT_EQ(effect_kinds.size(), 20u);
    EXPECT_EQ(effect_kinds[0], 2u);
}

TEST_F(TurretPuff, OnTheFrameItEndsThePuffNeitherTouchesNorMoves) {
    mem().u32(object + 0xA8, 70).u16(object + 0x3C, 19).u8(rec(0) + 0x4B, 30);
    mem().f32(object + 0x94, 7.0f);
    EXPECT_EQ(puff(), 1u);
    EXPECT_EQ(launches->count(), 1u) << "age 19 still touches";
    EXPECT_EQ(mem().u8(rec(0) + 0x4B), 30u) << "and keeps its alpha";
    // Alpha 35 is low enough for the frame at age 20 to end the puff. The new x of 8 does not
    // reach the part, which keeps the 7 of the frame before.
    mem().u8(rec(0) + 0x4B, 35).f32(object + 0x94, 8.0f);
    EXPECT_EQ(puff(), 0u);
    EXPECT_EQ(launches->count(), 1u);
    EXPECT_EQ(f32(rec(0) + 4), 7.0f);
}

}  // namespace puff_turret_test
