// The free camera and the camera editor flown through the pad record copy at
// game state +0x7C on the player camera's fixture: speed steps, the C-button
// turns with their limits and wraps, the stick and L/R moves, the look-at from
// the angles, the sub-modes and their labels, the collision stop; the editor's
// cursor grid with the remembered column, its value steps and limits.
#include "tests/game/player_camera_fixture.h"

namespace debug_cameras_test {

using namespace game;
using gametest::bitsf;
using gametest::fbits;
using gametest::V3;

constexpr uint32_t kPad = game::gs::at(game::gs::pad_copy);
// The angles are halfwords in a circle of 0x2000 units, so 2048 is a quarter turn; the reach is a
// float, the distance from the eye to the look-at.
constexpr uint32_t kYaw = 0x801637C0, kPitch = 0x801637C4, kRoll = 0x801637C8, kReach = 0x801637D0;
constexpr uint32_t kSpeeds = 0x80163840, kStepByte = 0x8016385C, kStop = 0x80163860, kSubMode = 0x80163864;
constexpr uint32_t kFovMax = 0x80186158;
// The column, the row and the remembered column are bytes; the counter is a word read as signed.
constexpr uint32_t kColumn = 0x80163AB8, kRow = 0x80163ABC, kRemembered = 0x80163AC0, kCounter = 0x80163AC4;
constexpr uint16_t A = 0x8000, B = 0x4000, DUp = 0x0800, DDown = 0x0400, DLeft = 0x0200, DRight = 0x0100;
constexpr uint16_t L = 0x0020, R = 0x0010, CUp = 0x0008, CDown = 0x0004, CLeft = 0x0002, CRight = 0x0001;

// Runs one frame per call on planted camera memory: the helpers write the pad copy, run the step
// routine, and the test then reads the globals, the camera slot and the recorded labels.
class DebugCameras : public gametest::PlayerCameraTest {
protected:
    DebugCameras() {
        for (uint32_t i = 0; i < 7; ++i) mem().f32(kSpeeds + 4 * i, 1.0f + i);  // speed of step i: i + 1
        mem().f32(kFovMax, 100.0f).f32(kReach, 10.0f).u8(kStepByte, 0).u8(kSubMode, 0).u8(kStop, 0);
        mem().u16(kYaw, 0).u16(kPitch, 0).u16(kRoll, 0);
        // The fake is kept so that tests can read back what was printed; the other routine is only
        // silenced.
        labels = &fake(vram::label_print);
        fake(vram::func_8011A148_1012918);
        place_camera({0, 0, 0}, {10, 0, 0});
        mem().f32(kSlot + 0x1C, 45.0f);
    }
    // Writes the four halfwords together, so nothing stays held or pressed from the frame before.
    // The stick words use the same direction bits as the D-pad: 0x0800 is up, 0x0100 right.
    void pad(uint16_t held, uint16_t pressed, uint16_t stick = 0, uint16_t stick_new = 0) {
        mem().u16(kPad + 2, held).u16(kPad + 4, pressed).u16(kPad + 0xA, stick).u16(kPad + 0xC, stick_new);
    }
    void fly(uint16_t held, uint16_t pressed = 0, uint16_t stick = 0) {
        pad(held, pressed, stick);
        run(vram::free_camera_step, kObject, kTable);
    }
    // The held stick stays 0 here; the editor's cursor is driven by newly entered stick
    // directions, not by held ones.
    void edit(uint16_t held, uint16_t pressed = 0, uint16_t stick_new = 0) {
        pad(held, pressed, 0, stick_new);
        run(vram::camera_editor_step, kObject, kTable);
    }
    // The last label printed in a slot, or nullptr.
    const gametest::FakeCall* label(uint32_t slot) {
        // Searches backward because the calls of earlier frames stay recorded. A frame that prints
        // nothing in the slot therefore still finds the older label.
        for (auto it = labels->calls().rbegin(); it != labels->calls().rend(); ++it)
            if (it->a[0] == slot) return &*it;
        return nullptr;
    }
    gametest::Fake* labels = nullptr;
};

TEST_F(DebugCameras, SpeedStepsStopAtTheirEnds) {
    // With A and B together at step 6 the result is 5: the raise is refused at the top and the
    // lowering still counts. Lowering first and raising after would end at 6 again.
    const struct {
        uint8_t from;
        uint16_t pressed;
        uint8_t to;
    } cases[] = {{0, A, 1}, {6, A, 6}, {0, B, 0}, {3, B, 2}, {6, A | B, 5}};
    for (const auto& c : cases) {
        // The yaw restarts at 0 so that the check sees one frame's turn: from step 3, B gives step
        // 2, speed 3 and 48 units.
        mem().u8(kStepByte, c.from).u16(kYaw, 0);
        fly(CRight, c.pressed);
        EXPECT_EQ(mem().u8(kStepByte), c.to);
        EXPECT_EQ(mem().u16(kYaw), 16 * (c.to + 1)) << "the new step's speed turns the yaw";
    }
}

TEST_F(DebugCameras, PitchStopsBelow2048AndYawWrapsIn13Bits) {
    mem().u8(kStepByte, 3);  // speed 4: 64 units a frame
    // A step that would reach the limit is refused, not clamped: 1984 + 64 is 2048, so the pitch
    // stays 1984, while 1983 + 64 gives 2047 and is stored. Both buttons together cancel.
    const struct {
        int16_t pitch;
        uint16_t held;
        int16_t after;
    } pitches[] = {{1984, CUp, 1984}, {1983, CUp, 2047}, {-1984, CDown, -1984}, {-1983, CDown, -2047}, {0, CUp | CDown, 0}};
    for (const auto& p : pitches) {
        mem().u16(kPitch, static_cast<uint16_t>(p.pitch));
        fly(p.held);
        EXPECT_EQ(s16(kPitch), p.after) << p.pitch;
    }
    mem().u8(kStepByte, 0);
    // The yaw has no limit and is kept within 0 to 8191: 0 - 16 becomes 8176, and 8190 + 16 is
    // 8206, which becomes 14.
    const struct {
        int16_t yaw;
        uint16_t held;
        int16_t after;
    } yaws[] = {{0, CLeft, 8176}, {8190, CRight, 14}, {100, CLeft | CRight, 100}};
    for (const auto& y : yaws) {
        mem().u16(kYaw, static_cast<uint16_t>(y.yaw));
        fly(y.held);
        EXPECT_EQ(s16(kYaw), y.after) << y.yaw;
    }
}

TEST_F(DebugCameras, StickAndShouldersMoveTheEyeAndTheLookAtFollowsTheAngles) {
    mem().u8(kStepByte, 1).u16(kYaw, 1024).u16(kPitch, 256);
    place_camera({5, 6, 7}, {0, 0, 0});
    fly(L, 0, 0x0800 | 0x0100);  // stick up and right
    const float s = 2.0f;
    // The forward part is added before the sideways part, and each sum is rounded to float. The
    // comparison is by bits, so merging the additions could change the last bit.
    float ex = 5.0f + s * cosine(1024), ez = 7.0f + s * sine(1024);
    // Stick right moves along the yaw plus a quarter turn.
    ex += s * cosine(1024 + 2048);
    ez += s * sine(1024 + 2048);
    EXPECT_TRUE(gametest::same_bits(eye().x, ex));
    EXPECT_TRUE(gametest::same_bits(eye().z, ez));
    // L raises the eye by one step of speed, 6 + 2. The look-at below is built from this moved
    // eye, not from the old one.
    EXPECT_EQ(eye().y, 8.0f);
    const float cp = cosine(256);
    EXPECT_TRUE(gametest::same_bits(look().x, ex + cp * 10.0f * cosine(1024)));
    EXPECT_TRUE(gametest::same_bits(look().y, 8.0f + 10.0f * sine(256)));
    EXPECT_TRUE(gametest::same_bits(look().z, ez + cp * 10.0f * sine(1024)));
    EXPECT_EQ(bitsf(mem().u32(kMarker1 + 0x104)), look().x) << "marker 1 at the look-at";
}

TEST_F(DebugCameras, SubModesCycleAndActWithTheirLabels) {
    fly(DLeft);
    EXPECT_EQ(label(7), nullptr) << "sub-mode 0 shows nothing";
    EXPECT_EQ(bitsf(mem().u32(kSlot + 0x1C)), 45.0f);
    // The press changes the sub-mode before the held button acts, so one frame both enters
    // sub-mode 1 and widens the view from 45 to 46.
    fly(DLeft, DDown);
    EXPECT_EQ(mem().u8(kSubMode), 1);
    EXPECT_EQ(bitsf(mem().u32(kSlot + 0x1C)), 46.0f);
    EXPECT_EQ(label(7)->a[3], 0x80186008u);
    EXPECT_EQ(label(7)->stack[0], 46u);
    // At exactly the planted maximum the value is no longer below it, so the step is refused.
    mem().f32(kSlot + 0x1C, 100.0f);
    fly(DLeft);
    EXPECT_EQ(bitsf(mem().u32(kSlot + 0x1C)), 100.0f) << "not below the limit";
    mem().f32(kSlot + 0x1C, 1.0f);
    fly(DRight);
    EXPECT_EQ(bitsf(mem().u32(kSlot + 0x1C)), 1.0f) << "not above 1.0";
    fly(DLeft, DDown);  // sub-mode 2: the roll
    EXPECT_EQ(s16(kRoll), 8176);
    EXPECT_EQ(label(7)->a[3], 0x80186010u);
    EXPECT_EQ(label(7)->stack[0], 0u);
    EXPECT_EQ(label(7)->stack[1], 1000u) << "the up vector's y times 1000";
    EXPECT_EQ(label(7)->stack[3], 8176u);
    // In this sub-mode left clears the marker's byte and right sets it, and the label's string
    // argument changes with it.
    fly(DLeft, DDown);  // sub-mode 3: the marker
    EXPECT_EQ(mem().u8(kMarker1 + 0x22), 0);
    EXPECT_EQ(label(7)->stack[0], 0x80186030u);
    fly(DRight);
    EXPECT_EQ(mem().u8(kMarker1 + 0x22), 1);
    EXPECT_EQ(label(7)->stack[0], 0x8018602Cu);
    // The cycle runs 1, 2, 3 and back to 1; this press does not return to the silent sub-mode 0.
    fly(0, DDown);
    EXPECT_EQ(mem().u8(kSubMode), 1) << "3 -> 1";
}

TEST_F(DebugCameras, TheCollisionStopHoldsTheEyeAtTheResolvedPosition) {
    // The resolved point is made of exact binary fractions, so the eye can be compared with plain
    // equality.
    auto& hits = fake(vram::segment_hit_test).does([](uint8_t* r, vuderu_context* c) {
        vuderu::store_f32(r, gs::at(gs::query_resolved), 0.5f);
        vuderu::store_f32(r, gs::at(gs::query_resolved) + 4, 0.25f);
        vuderu::store_f32(r, gs::at(gs::query_resolved) + 8, 0.125f);
        c->r2 = 1;
    });
    fly(0, 0, 0x0800);
    EXPECT_EQ(hits.count(), 0u) << "off";
    fly(0, DUp, 0x0800);
    EXPECT_EQ(mem().u8(kStop), 1);
    ASSERT_EQ(hits.count(), 1u);
    // The first frame moved the eye from x 0 to 1 at speed 1 and yaw 0, and the query must start
    // from there.
    EXPECT_EQ(hits.calls().back().f12, 1.0f) << "from the previous eye";
    EXPECT_EQ(eye().x, 0.5f);
    EXPECT_EQ(eye().z, 0.125f);
    // The same button switches the stop off again before the query would run, so the count stays
    // at 1.
    fly(0, DUp);
    EXPECT_EQ(mem().u8(kStop), 0);
    EXPECT_EQ(hits.count(), 1u);
}

TEST_F(DebugCameras, MeasuresGiveTheViewAngles) {
    // The look-at lies 10 along +z and 10 down: a quarter turn of yaw, an eighth turn downward, 10
    // across the ground and the square root of 200 in a straight line.
    place_camera({0, 0, 0}, {0, -10, 10});
    run(vram::free_camera_measure);
    EXPECT_EQ(mem().u16(kYaw), 2048);
    EXPECT_EQ(s16(kPitch), -1024);
    EXPECT_EQ(bitsf(mem().u32(0x801637CC)), 10.0f);
    EXPECT_EQ(bitsf(mem().u32(kReach)), std::sqrt(200.0f));
    // The editor's measure keeps its own pair of angles, apart from the free camera's.
    run(vram::camera_editor_measure);
    EXPECT_EQ(mem().u16(0x80163A10), 2048);
    EXPECT_EQ(s16(0x80163A14), -1024);
}

TEST_F(DebugCameras, EditorCursorKeepsTheRememberedColumn) {
    fake(vram::func_8011A0F0_10128C0);
    fake(vram::get_camera_angles);
    mem().u8(kRow, 0).u8(kColumn, 0).u8(kRemembered, 0);
    edit(0, DRight);
    // A pad press and a new stick direction move the cursor alike: column 0 to 1, then 1 to 2.
    edit(0, 0, 0x0100);  // the stick enters right
    EXPECT_EQ(mem().u8(kColumn), 2);
    EXPECT_EQ(mem().u8(kRemembered), 2);
    EXPECT_EQ(label(1)->a[1], 145u);
    edit(0, DDown);
    edit(0, DDown);
    EXPECT_EQ(mem().u8(kRow), 2);
    EXPECT_EQ(mem().u8(kColumn), 0) << "rows 2 and 3 take column 0";
    edit(0, DLeft);
    EXPECT_EQ(mem().u8(kColumn), 0);
    EXPECT_EQ(mem().u8(kRemembered), 2) << "not remembered on row 2";
    edit(0, DDown);
    edit(0, DDown);
    EXPECT_EQ(mem().u8(kRow), 0) << "3 -> 0";
    EXPECT_EQ(mem().u8(kColumn), 2) << "the remembered column comes back";
    EXPECT_EQ(label(1)->a[2], 30u);
    edit(0, DUp);
    EXPECT_EQ(mem().u8(kRow), 3) << "0 -> 3";
    // L and R together cancel and L alone lowers the counter, so the two frames leave -1.
    edit(L | R);
    edit(L);
    EXPECT_EQ(static_cast<int32_t>(mem().u32(kCounter)), -1);
}

TEST_F(DebugCameras, EditorValuesStepByOneOrTenWithinTheirLimits) {
    fake(vram::func_8011A0F0_10128C0);
    fake(vram::get_camera_angles);
    place_camera({1.5f, 2, 3}, {4, 5, 6});
    // The column byte is not planted: on rows 0 and 1 the editor takes the column from the
    // remembered one. Row 0 edits the eye, so column 1 is its y.
    mem().u8(kRow, 0).u8(kRemembered, 1);
    edit(0, A);
    EXPECT_EQ(eye().y, 3.0f);
    EXPECT_EQ(label(3)->stack[0], 2u) << "the label shows the value before the change";
    // Holding R makes the step 10 instead of 1: 3 - 10 is -7.
    edit(R, B);
    EXPECT_EQ(eye().y, -7.0f);
    // Row 1 edits the look-at, and column 2 is its z: 6 becomes 7.
    mem().u8(kRow, 1).u8(kRemembered, 2);
    edit(0, A);
    EXPECT_EQ(look().z, 7.0f);
    mem().u8(kRow, 2);
    // The result must lie strictly between 0 and 360, or the step is refused: 359.5 + 1 and 350 +
    // 10 are too large, and 10 - 10 is too small, while 1.5 - 1 is stored as 0.5.
    const struct {
        float fov;
        uint16_t held, pressed;
        float after;
    } fovs[] = {{359.5f, 0, A, 359.5f}, {358.5f, 0, A, 358.5f + 1.0f}, {1.0f, 0, B, 1.0f},
                {1.5f, 0, B, 0.5f},      {10.0f, R, B, 10.0f},         {350.0f, R, A, 350.0f}};
    for (const auto& f : fovs) {
        mem().f32(kSlot + 0x1C, f.fov);
        edit(f.held, f.pressed);
        EXPECT_EQ(bitsf(mem().u32(kSlot + 0x1C)), f.after) << f.fov;
    }
    // On row 3 the buttons set a state instead of stepping a number: B clears the marker's byte
    // and A sets it.
    mem().u8(kRow, 3).u8(kMarker1 + 0x22, 1);
    edit(0, B);
    EXPECT_EQ(mem().u8(kMarker1 + 0x22), 0);
    edit(0, A);
    EXPECT_EQ(mem().u8(kMarker1 + 0x22), 1);
    EXPECT_EQ(bitsf(mem().u32(kMarker1 + 0x10C)), 7.0f) << "marker 1 at the look-at";
}

}  // namespace debug_cameras_test
