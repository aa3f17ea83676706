// Camera trigger zones: the trigger lists chosen by the marked object's digit
// pair (a fake answering as scripted), kinds 1 and 2, the earlier of two
// overlapping cylinders, the same trigger not taken twice, the cylinder's
// strict edges and the two miss counters.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"
#include "tests/game/camera_fixture.h"
#include "tests/game/collision_fixture.h"

namespace {

using namespace game;
using gametest::fbits;

// The lookup runs from kTable by the digit pair's high byte, counted from 1, to a room list, then
// by its low byte, also from 1, to a zero-ended list of record pointers.
constexpr uint32_t kTable = 0x80164DAC, kCurrent = 0x801BBBC4;
constexpr uint32_t kTriggerCircleMisses = 0x80164DE0, kTriggerCylinderMisses = 0x80164DE4;
constexpr uint32_t kTriggerSecond = 0x80400000, kTriggerList = 0x80400100, kTriggerRecords = 0x80400200, kTriggerSetups = 0x80400400;
constexpr uint32_t kTriggerObject = 0x80310000, kTriggerClass0 = 0x80320000, kTriggerRoot = 0x80304000, kTriggerState = 0x80304100;

// Plants the whole pointer chain that the watch routine reads in emulated memory and fakes the two
// routines around it, so a test only moves the player or rewrites a record and then calls watch().
class CameraTriggers : public gametest::MainTest {
protected:
    void SetUp() override {
        // High byte 2 picks the second word of kTable, low byte 1 the first word of
        // kTriggerSecond.
        digits = &fake(vram::marked_object_digit_pair).returns({0x0201});
        set_state = &fake(vram::object_set_state);
        // The zone tests need all three: a class-0 parent, a nonzero word at its +0x24 and the
        // switch at 1. Clearing any one makes a test count a miss.
        mem().u32(gs(gs::parent_class0), kTriggerClass0).u32(kTriggerClass0 + 0x24, 0x80330000).u8(gs(gs::support_switch), 1);
        // The position is reached through two pointers, root part and then its +0x2C, so both must
        // stand before player() has an effect.
        mem().u32(gs(gs::player_root_part), kTriggerRoot).u32(kTriggerRoot + 0x2C, kTriggerState);
        player(0.0f, 0.0f, 0.0f);
        // Group 2, room 1: three records.
        mem().words(kTable, {0x80400800, kTriggerSecond, 0}).words(kTriggerSecond, {kTriggerList, 0});
        // List order decides which of two overlapping zones wins; the zero ends the walk.
        mem().words(kTriggerList, {kTriggerRecords, kTriggerRecords + 0x20, kTriggerRecords + 0x40, 0});
        record(0, {100.0f, 0.0f, 0.0f}, 10.0f, 5.0f, 2, 0, 7);   // far away
        record(1, {0.0f, 0.0f, 0.0f}, 10.0f, 5.0f, 1, 0, 8);
        record(2, {3.0f, 0.0f, 0.0f}, 10.0f, 5.0f, 1, 0, 9);     // overlaps record 1
    }
    void player(float x, float y, float z) { mem().f32(kTriggerState + 4, x).f32(kTriggerState + 8, y).f32(kTriggerState + 12, z); }
    // Rewrites slot i in place, so a test can replace a record from SetUp without touching the
    // list. The setup byte lies behind the pointer at +0x14 and ends up as the third camera code
    // byte.
    void record(uint32_t i, gametest::V3 c, float radius, float half, uint8_t kind, uint8_t fired, uint8_t setup) {
        const uint32_t r = kTriggerRecords + 0x20 * i;
        mem().f32(r, c.x).f32(r + 4, c.y).f32(r + 8, c.z).f32(r + 0xC, radius).f32(r + 0x10, half);
        mem().u32(r + 0x14, kTriggerSetups + 0x10 * i).u8(kTriggerSetups + 0x10 * i, setup).u8(r + 0x18, kind).u8(r + 0x19, fired);
    }
    void watch() { run(vram::camera_trigger_watch, kTriggerObject, 0x8008DA88); }
    std::array<uint8_t, 3> code() {
        return {mem().u8(gs(gs::camera_code)), mem().u8(gs(gs::camera_code) + 1), mem().u8(gs(gs::camera_code) + 2)};
    }
    // The first two floats travel in f12 and f14; the two zeros fill their integer argument slots,
    // so z, radius and half height follow as raw bits.
    uint32_t cylinder(float x, float y, float z, float radius, float half) {
        ctx().f12.fl = x;
        ctx().f14.fl = y;
        return run_args(vram::player_in_cylinder_test, {0, 0, fbits(z), fbits(radius), fbits(half)});
    }
    gametest::Fake *digits = nullptr, *set_state = nullptr;
};

// The player is 2 from record 1 and only 1 from record 2, inside both: the list order wins, not
// the smaller distance.
TEST_F(CameraTriggers, TheEarlierOfTwoCylindersFiresAndIsNotTakenTwice) {
    player(2.0f, 1.0f, 0.0f);
    watch();
    ASSERT_EQ(set_state->count(), 1u);
    EXPECT_EQ(set_state->calls()[0].a[0], kTriggerObject);
    EXPECT_EQ(set_state->calls()[0].a[1], vram::camera_zone_move);
    EXPECT_EQ(mem().u32(kCurrent), kTriggerRecords + 0x20);
    EXPECT_EQ(code(), (std::array<uint8_t, 3>{2, 1, 8}));
    // Back in the watch state, standing still: the same trigger is not taken again.
    mem().u32(kCurrent, 0);
    watch();
    EXPECT_EQ(set_state->count(), 1u);
    // The zero written above survives, so a trigger whose code bytes already match is not even
    // stored as current.
    EXPECT_EQ(mem().u32(kCurrent), 0u);
    // Once the code bytes change, it fires again.
    mem().u8(gs(gs::camera_code) + 2, 0);
    watch();
    EXPECT_EQ(set_state->count(), 2u);
}

TEST_F(CameraTriggers, AFiredKindTwoNeverFiresAndOtherKindsNever) {
    record(1, {0.0f, 0.0f, 0.0f}, 10.0f, 5.0f, 2, 1, 8);
    record(2, {0.0f, 0.0f, 0.0f}, 10.0f, 5.0f, 3, 0, 9);
    watch();
    EXPECT_EQ(set_state->count(), 0u);
    // Record 1 has fired and still covers the player, so the walk has to pass over it to reach
    // setup 9.
    record(2, {0.0f, 0.0f, 0.0f}, 10.0f, 5.0f, 2, 0, 9);  // an unfired kind 2
    watch();
    EXPECT_EQ(code(), (std::array<uint8_t, 3>{2, 1, 9}));
}

TEST_F(CameraTriggers, ListsThatDoNotReachTheDigitPairChangeNothing) {
    // 0x0301 lands on the zero that ends kTable; 0x0203 asks for a third room where the list ends
    // after one.
    const uint32_t answers[] = {0x0000, 0x0301, 0x0203, 0xFF01};
    for (uint32_t a : answers) {
        digits->returns({a});
        watch();
        EXPECT_EQ(set_state->count(), 0u) << a;
        EXPECT_EQ(mem().u32(kTriggerCylinderMisses), 0u) << "no cylinder tested";
    }
    // The field control taken: nothing is tested, the miss counter stays.
    digits->returns({0x0201});
    // With the switch at 0 each cylinder tested would count a miss, so a counter still at zero
    // shows that none was.
    mem().u16(gs(gs::field_mode), 1).u8(gs(gs::support_switch), 0);
    watch();
    EXPECT_EQ(mem().u32(kTriggerCylinderMisses), 0u);
}

TEST_F(CameraTriggers, MissCountersCountEachTestThatCannotRun) {
    mem().u8(gs(gs::support_switch), 0);
    watch();
    EXPECT_EQ(mem().u32(kTriggerCylinderMisses), 3u) << "three records";
    // The switch goes back to 1 so that the missing parent alone causes the next three misses,
    // which add to the first three.
    mem().u32(gs(gs::parent_class0), 0).u8(gs(gs::support_switch), 1);  // no class-0 parent
    watch();
    EXPECT_EQ(mem().u32(kTriggerCylinderMisses), 6u);
    EXPECT_EQ(set_state->count(), 0u);
    mem().u32(gs(gs::parent_class0), kTriggerClass0);
    EXPECT_EQ(cylinder(0, 0, 0, 10, 5), 1u);
    // A test that can run clears the count of 6.
    EXPECT_EQ(mem().u32(kTriggerCylinderMisses), 0u);
    // The parent is present again but its +0x24 word is zero, which also stops the test; circles
    // count in their own word.
    mem().u32(kTriggerClass0 + 0x24, 0);
    ctx().f12.fl = 0.0f;
    ctx().f14.fl = 0.0f;
    EXPECT_EQ(run(vram::player_in_circle_test, 0, 0, fbits(10.0f)), 0u);
    EXPECT_EQ(mem().u32(kTriggerCircleMisses), 1u);
}

TEST_F(CameraTriggers, TheEdgesAreOutside) {
    player(3.0f, 4.0f, 4.0f);  // 5 from (0, z 0) horizontally
    struct Case {
        float radius, half, y;
        uint32_t want;
    };
    // At radius 5 the distance 5 is outside, at 5.01 inside. The player's y of 4 is 4 away from
    // centres at 0 and at 8, so half height 4 fails both above and below.
    const Case cases[] = {{5.0f, 10.0f, 0.0f, 0}, {5.01f, 10.0f, 0.0f, 1}, {6.0f, 4.0f, 0.0f, 0},
                          {6.0f, 4.01f, 0.0f, 1}, {6.0f, 4.0f, 8.0f, 0},   {6.0f, 4.01f, 8.0f, 1}};
    for (const Case& c : cases) EXPECT_EQ(cylinder(0.0f, c.y, 0.0f, c.radius, c.half), c.want) << c.radius << " " << c.half;
    ctx().f12.fl = 0.0f;
    ctx().f14.fl = 0.0f;
    EXPECT_EQ(run(vram::player_in_circle_test, 0, 0, fbits(5.0f)), 0u);
    // Loaded again because a call need not preserve the float argument registers.
    ctx().f12.fl = 0.0f;
    ctx().f14.fl = 0.0f;
    EXPECT_EQ(run(vram::player_in_circle_test, 0, 0, fbits(5.5f)), 1u);
    EXPECT_EQ(mem().u32(kTriggerCircleMisses), 0u);
}

}  // namespace
