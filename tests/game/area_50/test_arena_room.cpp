// The arena's room objects in area 50, through the object pass: the gate to
// its open x while flag 324 is set (never back), the lift's one rise and sink
// of exactly 96.0 on flag 326, the floor's models at stages 1-3 (on equality)
// and its fall at stage 4 in whole steps until below -800.0.
#include "tests/game/area_50/area_50_fixture.h"

namespace arena_room_test {

using namespace gametest::area_modules;  // NOLINT

// Runs the gate, lift and floor through whole frames, driving them mainly by event flags and the
// arena's stage byte. Results are read from the position of each object's first part and from the
// recorded animation, collision and sound calls. An object has no part until its set-up has run,
// so the tests give it a frame before they read a position. Each test places its own object and
// follows it through its states, except that the fall test installs the last waiting state
// directly.
class ArenaRoom : public ArenaTest {
protected:
    float x(uint32_t o) { return f32(compact(o, 0) + 4); }
    float y(uint32_t o) { return f32(compact(o, 0) + 8); }
    float z(uint32_t o) { return f32(compact(o, 0) + 12); }
    // The entry number given to the latest recorded part animation; it needs at least one such
    // call, so it is read only after a set-up frame.
    uint32_t last_entry() const { return animations->calls().back().a[3]; }
};

TEST_F(ArenaRoom, TheGateOpensWhileFlag324IsSetAndNeverCloses) {
    const uint32_t o = place(tmpl(kGate), 6, 0, 0, 0, 971);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a50::file18_gate_wait_open);
    EXPECT_EQ(animations->calls().back().a[2], 971u);
    EXPECT_EQ(last_entry(), 11u);
    EXPECT_EQ(x(o), -60.0f);
    EXPECT_EQ(y(o), 200.0f);
    EXPECT_EQ(z(o), -90.0f);
    // A quarter of the 8192-unit turn.
    EXPECT_EQ(mem().u16(compact(o, 0) + 0x12), 2048u);
    EXPECT_EQ(mem().u16(o + 0x90), 128u);
    ASSERT_EQ(shapes->count(), 1u);
    EXPECT_EQ(shapes->calls()[0].a[0], o);
    EXPECT_EQ(shapes->calls()[0].a[1], 971u);
    EXPECT_EQ(shapes->calls()[0].a[2], 12u);
    EXPECT_NE(mem().u32(compact(o, 0) + 0x24) & 0x400, 0u) << "the area's second colour";
    run(vram::main_frame);
    EXPECT_EQ(x(o), -60.0f);
    set_flag(324);
    run(vram::main_frame);
    // The whole way from -60.0 to -150.0 in the one frame that sees the flag, with no steps
    // between.
    EXPECT_EQ(x(o), -150.0f);
    set_flag(324, false);
    // A place between the closed and the open x: a gate still being moved to either end would
    // leave it in the next frame.
    mem().f32(compact(o, 0) + 4, -100.0f);
    run(vram::main_frame);
    EXPECT_EQ(x(o), -100.0f) << "nothing moves it back";
}

TEST_F(ArenaRoom, AGateWhoseFlagIsSetWhenTheRoomStartsIsNeverBuilt) {
    // Set before the object is placed, so the very first set-up frame already sees it.
    set_flag(324);
    const uint32_t o = place(tmpl(kGate), 6, 0, 0, 0, 971);
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_gate_setup);
    // The head of the object's part list is still null: no part was made in five frames.
    EXPECT_EQ(mem().u32(o + 0x24), 0u);
}

TEST_F(ArenaRoom, TheLiftRisesAndSinksExactly96OnceOnFlag326) {
    const uint32_t o = place(tmpl(kLift), 7, 0, 0, 0, 971);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a50::state_flag_sound_wait_802446CC);
    EXPECT_EQ(last_entry(), 5u);
    EXPECT_EQ(x(o), 310.0f);
    EXPECT_EQ(y(o), 200.0f);
    EXPECT_EQ(z(o), 240.0f);
    EXPECT_EQ(shapes->count(), 0u) << "the lift binds no collision entry";
    set_flag(326);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a50::file18_lift_rise);
    // The whole list is compared, so the start of the rise plays this one twin sound and no other.
    EXPECT_EQ(ids(twins), std::vector<uint32_t>{299});
    EXPECT_EQ(frames_in(o, a50::file18_lift_rise), 49u) << "48 frames of 2.0, then the turn";
    // 200.0 + 48 * 2.0 = 296.0. These values are exact in a float, so a step too many or too few
    // would show as 298.0 or 294.0.
    EXPECT_EQ(y(o), 296.0f);
    EXPECT_EQ(ids(twins).back(), 1742u);
    for (int i = 0; i < 10; ++i) run(vram::main_frame);
    EXPECT_EQ(y(o), 296.0f) << "down only once the flag is clear";
    set_flag(326, false);
    // More frames than the 48 the rise took, so the lift has time to come to rest before its
    // height is read.
    for (int i = 0; i < 60; ++i) run(vram::main_frame);
    EXPECT_EQ(y(o), 200.0f);
    // The same flag that started the first rise; the lift has gone past the state that answers it.
    set_flag(326);
    for (int i = 0; i < 60; ++i) run(vram::main_frame);
    EXPECT_EQ(y(o), 200.0f) << "not raised a second time";
    EXPECT_EQ(state(o), a50::file18_lift_wait_lower);
}

TEST_F(ArenaRoom, TheFloorChangesItsModelOnEachStageAndWaitsForEquality) {
    const uint32_t o = place(tmpl(kFloor), 8, 0, 0, 0, 971);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a50::file18_floor_stage_1);
    EXPECT_EQ(mem().u32(arena::floor_object), o);
    EXPECT_EQ(last_entry(), 6u);
    EXPECT_EQ(z(o), 404.0f);
    EXPECT_EQ(mem().u16(compact(o, 0) + 0x12), 4096u);
    ASSERT_EQ(shapes->count(), 1u);
    EXPECT_EQ(shapes->calls()[0].a[2], 10u);
    // One stage too far for the first routine. A test for "at least 1" would move on here, while
    // the test for equality stays put until the byte is exactly 1.
    mem().u8(arena::stage, 2);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_floor_stage_1) << "stage 2 skips past the first routine's value";
    const uint32_t next[] = {a50::file18_floor_stage_2, a50::file18_floor_stage_3, a50::file18_floor_stage_4};
    for (uint8_t s = 1; s <= 3; ++s) {
        mem().u8(arena::stage, s);
        run(vram::main_frame);
        EXPECT_EQ(state(o), next[s - 1]);
        // The set-up showed entry 6, so stages 1, 2 and 3 show 7, 8 and 9.
        EXPECT_EQ(last_entry(), 6u + s);
    }
    mem().u8(arena::stage, 4);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_floor_fall);
    // The fall's counter starts at 4, so the first falling frame raises it to 5.
    EXPECT_EQ(mem().u16(o + 0x90), 4u);
    EXPECT_EQ(ids(twins).back(), 569u);
}

// c = +0x90 after its increment: y falls by c / 10 whole units; z += 1.0 and
// the tilt -128 each frame; destroyed in the frame y goes below -800.0.
TEST_F(ArenaRoom, TheFallingFloorSpeedsUpInWholeStepsAndIsDestroyedBelowMinus800) {
    const uint32_t o = place(tmpl(kFloor), 8, 0, 0, 0, 971);
    run(vram::main_frame);
    // Skips stages 1 to 3; the stage byte of 4 then starts the fall in the next frame.
    run(vram::object_set_state, o, a50::file18_floor_stage_4);
    mem().u8(arena::stage, 4);
    run(vram::main_frame);
    struct Step {
        uint16_t c;
        float dy;
    };
    float prev_y = y(o), prev_z = z(o);
    uint16_t tilt = mem().u16(compact(o, 0) + 0x10);
    // The values lie on both sides of each change in the whole-number division: 9 / 10 is 0 and 10
    // / 10 is 1, 19 / 10 is still 1 and 20 / 10 is 2.
    for (const Step s : {Step{5, 0.0f}, Step{6, 0.0f}, Step{7, 0.0f}, Step{8, 0.0f}, Step{9, 0.0f}, Step{10, 1.0f},
                         Step{11, 1.0f}, Step{19, 1.0f}, Step{20, 2.0f}, Step{29, 2.0f}, Step{30, 3.0f}}) {
        // Runs the frames between two table rows and stops one short, so that the measured frame
        // below is the one that raises the counter to s.c. From 11 to 19, for example, it runs
        // seven frames and leaves the counter at 18.
        while (mem().u16(o + 0x90) + 1 < s.c) {
            prev_y = y(o);
            run(vram::main_frame);
        }
        prev_y = y(o), prev_z = z(o), tilt = mem().u16(compact(o, 0) + 0x10);
        run(vram::main_frame);
        ASSERT_EQ(mem().u16(o + 0x90), s.c);
        EXPECT_EQ(prev_y - y(o), s.dy) << s.c;
        EXPECT_EQ(z(o) - prev_z, 1.0f);
        // The cast takes the difference modulo 65536, so a tilt that steps down through zero still
        // counts as 128.
        EXPECT_EQ(static_cast<uint16_t>(tilt - mem().u16(compact(o, 0) + 0x10)), 128u);
    }
    uint32_t frames = 0;
    // The object is looked up before its height is read, because its part can't be read once it is
    // destroyed; the limit of 200 ends the loop if the floor never goes.
    while (under(area, o) && frames < 200) {
        prev_y = y(o);
        run(vram::main_frame);
        ++frames;
    }
    ASSERT_FALSE(under(area, o)) << "destroyed";
    // The height at the start of the destroying frame, the last one that can be read; it must not
    // have been below the limit yet.
    EXPECT_GE(prev_y, -800.0f) << "destroyed in the frame the new y went below";
}

}  // namespace arena_room_test
