// Geometry and motion routines, the camera's angles and orientation. Float
// results come from the MIPS oracle (../shared/tools/mips-oracle
// tests/game/oracle/camera_oracle.c) over the tables the fixture plants.
#include <array>
#include <limits>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/state.h"
#include "tests/game/camera_fixture.h"

namespace {
using gametest::bitsf;
using gametest::fbits;
namespace vram = game::vram;
namespace gsf = game::gs;
using Bits3 = std::array<uint32_t, 3>;

// Runs the game's camera routines over planted memory and compares return words, output words or
// the arguments a fake received. Float results are mostly compared as bit patterns, so a change in
// rounding or in the order of the arithmetic shows up. The camera slot is the state that ties the
// helpers together: place_camera writes eye, look-at and field of view, angles() derives yaw and
// pitch from them, up_from() builds an up vector from those angles, and roll() measures it, so the
// up vector must be in the slot before roll() runs. Angles count 8192 to a full turn, which makes
// 0x400 45 degrees and 2048 a quarter turn.
class CameraAngles : public gametest::CameraTest {
protected:
    static constexpr uint32_t kP = 0x80210000;
    Bits3 get(uint32_t a) { return {mem().u32(a), mem().u32(a + 4), mem().u32(a + 8)}; }
    // The routine writes two halfwords side by side in scratch memory. They are read back as
    // signed, so a view straight down gives pitch -2048 and not 63488.
    std::pair<int16_t, int16_t> angles() {
        run(vram::get_camera_angles, kScratch, kScratch + 2);
        return {static_cast<int16_t>(mem().u16(kScratch)), static_cast<int16_t>(mem().u16(kScratch + 2))};
    }
    // Uses the halfword after the ones angles() fills, so either helper can run without
    // overwriting the other's outputs.
    int16_t roll() {
        run(vram::func_8011A0F0_10128C0, kScratch + 4);
        return static_cast<int16_t>(mem().u16(kScratch + 4));
    }
    // The signed angles are sign-extended to full argument words, and the three output pointers
    // are consecutive floats from `at`. Passing kSlot + 0x48 replaces the camera's own up vector;
    // passing kP leaves the camera alone.
    void up_from(int16_t yaw, int16_t pitch, int16_t r, uint32_t at) {
        run_args(vram::func_8011A148_1012918, {static_cast<uint32_t>(yaw), static_cast<uint32_t>(pitch),
                                               static_cast<uint32_t>(r), at, at + 4, at + 8});
    }
};

// The target (3, 0, 4) lies 5 units from the origin, so a step of 2 covers 2/5 of the way and
// gives (1.2, 0, 1.6) with result 1, still under way. Steps of 5 and 7.5 both land exactly on the
// target with result 0, so there is no overshoot. Step 0 also returns 0 but leaves the point at
// the origin: a zero result alone does not prove arrival.
TEST_F(CameraAngles, ApproachPoint3dStepsSnapsOrStays) {
    const float steps[] = {0.0f, 2.0f, 5.0f, 7.5f, -1.0f, 0.3f};
    struct Out {
        uint32_t v0;
        Bits3 p;
    };
    // A negative step is not refused: it moves away from the target.
    constexpr Out kExpected[] = {{0, {0, 0, 0}},
                                 {1, {0x3F99999A, 0, 0x3FCCCCCD}},
                                 {0, {0x40400000, 0, 0x40800000}},
                                 {0, {0x40400000, 0, 0x40800000}},
                                 {1, {0xBF19999A, 0, 0xBF4CCCCD}},
                                 {1, {0x3E3851EC, 0, 0x3E75C290}}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // The routine updates the point in place, so it goes back to the origin before each step
        // size.
        mem().f32(kP, 0).f32(kP + 4, 0).f32(kP + 8, 0);
        EXPECT_EQ(run_args(vram::approach_point_3d, {kP, kP + 4, kP + 8, fbits(3), fbits(0), fbits(4), fbits(steps[i])}),
                  kExpected[i].v0) << i;
        EXPECT_EQ(get(kP), kExpected[i].p) << i;
    }
    // On the target: nothing is written (a planted NaN in an unused word stays).
    mem().f32(kP, 3).f32(kP + 4, 0).f32(kP + 8, 4);
    EXPECT_EQ(run_args(vram::approach_point_3d, {kP, kP + 4, kP + 8, fbits(3), fbits(0), fbits(4), fbits(9)}), 0u);
}

// The target decides the direction and the step gives only the size: 0 toward 10 with step -3
// becomes 3, and 0.1 toward -0.2 with step 0.05 drops to 0.05. When the step covers the rest of
// the way the value becomes the target and the result is 0, as with 8 toward 10. A zero step
// returns 0 too, leaving 5 short of 5.5.
TEST_F(CameraAngles, ApproachValueIgnoresTheStepsSign) {
    constexpr float kIn[][3] = {{0, 10, -3}, {8, 10, -3}, {10, 10, 5}, {0.1f, -0.2f, 0.05f}, {5, 5.5f, 0}, {-1, 2, 3}};
    constexpr uint32_t kExpected[][2] = {{1, 0x40400000}, {0, 0x41200000}, {0, 0x41200000},
                                         {1, 0x3D4CCCCD}, {0, 0x40A00000}, {0, 0x40000000}};
    for (std::size_t i = 0; i < std::size(kIn); ++i) {
        mem().f32(kP, kIn[i][0]);
        EXPECT_EQ(run(vram::approach_value, kP, fbits(kIn[i][1]), fbits(kIn[i][2])), kExpected[i][0]) << i;
        EXPECT_EQ(mem().u32(kP), kExpected[i][1]) << i;
    }
}

// A quarter turn (2048) takes (3, -2) to (-2, -3), so the inverse maps (x, y) to (y, -x) there.
// 8191 is one unit short of a full turn and lands close to the start. For 0xFFFF1234 the expected
// pair is that of 0x1234, since 65536 is eight whole turns.
TEST_F(CameraAngles, RotatePoint2dInverseUndoesTheRotation) {
    const uint32_t a[] = {0, 2048, 8191, 0xFFFF1234};
    constexpr uint32_t kExpected[][2] = {{0x40400000, 0xC0000000}, {0xC0000000, 0xC0400000},
                                         {0x4040191E, 0xBFFFB495}, {0xBFF14F0A, 0x4044B2F6}};
    for (std::size_t i = 0; i < std::size(a); ++i) {
        run_args(vram::rotate_point_2d_inverse, {a[i], fbits(3), fbits(-2), kP, kP + 4});
        EXPECT_EQ(mem().u32(kP), kExpected[i][0]) << i;
        EXPECT_EQ(mem().u32(kP + 4), kExpected[i][1]) << i;
        // The forward routine reads and writes the same two words, so it turns the inverse's
        // result back in place. Two table-based rotations leave rounding error, hence the
        // tolerance in place of a bit comparison.
        run(vram::rotate_point_2d, a[i], kP, kP + 4);
        EXPECT_NEAR(bitsf(mem().u32(kP)), 3.0f, 1e-5f);
        EXPECT_NEAR(bitsf(mem().u32(kP + 4)), -2.0f, 1e-5f);
    }
}

// Yaw runs from +X toward +Z, so looking along -Z gives three quarters of a turn, 6144. Looking
// straight up or down has no horizontal direction; both such rows expect yaw 1024 with pitch 2048
// or -2048. With yaw 0, pitch 0 and roll 0x400 the up vector is (0, cos 45, sin 45), about (0,
// 0.707, 0.707).
TEST_F(CameraAngles, YawPitchRollAndTheUpVectorOfACamera) {
    constexpr float kEyeLook[][6] = {{0, 0, 0, 10, 0, 0}, {0, 0, 0, 0, 0, -10}, {0, 10, 0, 0, 0, 0},
                                     {5, 3, -2, -7, 1, 9}, {1, 1, 1, 1, 2, 1}, {0, 0, 0, -1, -1, 0}};
    struct Out {
        int16_t yaw, pitch, roll;
        Bits3 up;
    };
    // The last row's roll reads 1023 although 0x400 was put in: the way through a float vector and
    // the angle tables can lose a unit.
    constexpr Out kExpected[] = {{0, 0, 1024, {0x00000000, 0x3F3504F3, 0x3F3504F3}},
                                 {6144, 0, 1024, {0x3F3504F3, 0x3F3504F3, 0x00000000}},
                                 {1024, -2048, 1024, {0x00000000, 0x00000000, 0x3F7FFFFF}},
                                 {3128, -160, 1024, {0xBF0AB676, 0x3F33A872, 0xBEECCB1E}},
                                 {1024, 2048, 1024, {0xBF7FFFFF, 0x00000000, 0x00000000}},
                                 {4096, -1024, 1023, {0xBEFFFFFF, 0x3EFFFFFF, 0xBF3504F3}}};
    for (std::size_t i = 0; i < std::size(kEyeLook); ++i) {
        place_camera(kEyeLook[i], kEyeLook[i] + 3);
        const auto [yaw, pitch] = angles();
        EXPECT_EQ(yaw, kExpected[i].yaw) << i;
        EXPECT_EQ(pitch, kExpected[i].pitch) << i;
        // The up vector is built from the angles just measured and stored in the slot, because
        // place_camera without an up argument keeps the one from the previous row.
        up_from(yaw, pitch, 0x400, kSlot + 0x48);
        EXPECT_EQ(slot_bits(0x48), kExpected[i].up) << i;
        EXPECT_EQ(roll(), kExpected[i].roll) << i;
    }
    // Roll 0, pitch 0: straight up at any yaw.
    up_from(1234, 0, 0, kP);
    EXPECT_EQ(get(kP), (Bits3{0, 0x3F800000, 0}));
}

// Each case is start roll, target roll and step. From 100 to 8000 the distance is 292 downward and
// 7900 upward, yet step 64 goes up to about 164 and step -64 down to about 36, so the sign of the
// step picks the way. From 100 to 120 the step of 64 covers the gap, so the roll stops at 120 with
// result 0. From 8100, step 100 passes the full turn: 8200 - 8192 = 8, read back as 6 after
// rounding.
TEST_F(CameraAngles, UpRollStepTurnsTheShortOrTheStepsWay) {
    constexpr float kEyeLook[6] = {5, 3, -2, -7, 1, 9};
    constexpr int16_t kCase[][3] = {{100, 8000, 64}, {100, 120, 64}, {100, 8000, -64}, {8100, 50, 100}, {300, -1, 64}, {0, 4096, 0}};
    struct Out {
        uint32_t v0;
        Bits3 up;
        int16_t roll;
    };
    constexpr Out kExpected[] = {{1, {0xBE327BEA, 0x3F7C1141, 0xBC294008}, 163}, {0, {0xBE1B9928, 0x3F7CFFD7, 0x3C70B0F8}, 120},
                                 {1, {0xBDDEDFE7, 0x3F7DFA59, 0x3D7F89CC}, 36},  {1, {0xBDC0262A, 0x3F7E1234, 0x3DA163EC}, 6},
                                 {1, {0xBE8BC87F, 0x3F743CB3, 0xBDFCE802}, 364}, {0, {0xBDB8B7BF, 0x3F7E1324, 0x3DA97E94}, 0}};
    place_camera(kEyeLook, kEyeLook + 3);
    // Yaw and pitch are measured once, since the loop changes nothing but the up vector while eye
    // and look-at stay put.
    const auto [yaw, pitch] = angles();
    for (std::size_t i = 0; i < std::size(kCase); ++i) {
        // Sets the start roll afresh, so no case continues from the previous one's result.
        up_from(yaw, pitch, kCase[i][0], kSlot + 0x48);
        EXPECT_EQ(run_args(vram::camera_up_roll_step, {kSlot + 0x48, kSlot + 0x4C, kSlot + 0x50,
                                                      static_cast<uint32_t>(kCase[i][1]), static_cast<uint32_t>(kCase[i][2])}),
                  kExpected[i].v0) << i;
        EXPECT_EQ(slot_bits(0x48), kExpected[i].up) << i;
        EXPECT_EQ(roll(), kExpected[i].roll) << i;
    }
}

// The valid range excludes both ends: 0, -5 and 180 return -1 and leave the last accepted 60 in
// the slot, while 179.9 passes. The 180 limit is the value the fixture plants at kFovLimit.
TEST_F(CameraAngles, FieldOfViewAndRollFromATargetSet) {
    constexpr float kEyeLook[6] = {0, 0, 0, 10, 0, 0};
    place_camera(kEyeLook, kEyeLook + 3, nullptr, 45.0f);
    const float fovs[] = {60.0f, 0.0f, -5.0f, 180.0f, 179.9f};
    const uint32_t results[] = {0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0};
    const float after[] = {60.0f, 60.0f, 60.0f, 60.0f, 179.9f};
    for (std::size_t i = 0; i < std::size(fovs); ++i) {
        // Each request field holds one float per target set, so set 2 lies 8 bytes in; argument
        // 0x102 must reduce to 2 to find it.
        mem().f32(gs(gsf::req_fov) + 8, fovs[i]);
        EXPECT_EQ(run(vram::camera_fovy_from_set, 0x102), results[i]) << "set 2 from the low byte, " << fovs[i];
        EXPECT_EQ(f32(kSlot + 0x1C), after[i]);
    }
    // Roll -1 leaves the up vector; another roll rebuilds it at once.
    mem().u32(kSlot + 0x48, 0x12345678).u16(gs(gsf::req_roll) + 2, 0xFFFF);
    EXPECT_EQ(run(vram::camera_roll_from_set, 1), 0u);
    EXPECT_EQ(mem().u32(kSlot + 0x48), 0x12345678u);
    mem().u16(gs(gsf::req_roll) + 2, 0x400);
    EXPECT_EQ(run(vram::camera_roll_from_set, 1), 0u);
    EXPECT_EQ(slot_bits(0x48), (Bits3{0x00000000, 0x3F3504F3, 0x3F3504F3}));
}

// The vertical offset is added to eye and look-at alike, 3 + 5 = 8 and 1 + 5 = 6, so the view
// direction does not tilt. It is then zeroed, which is why applying the same set again gives an
// eye height of 3.
TEST_F(CameraAngles, ApplySlotKeepsTheRollAndTakesTheOffsetOnce) {
    constexpr float kEyeLook[6] = {0, 0, 0, 10, 0, 0};
    place_camera(kEyeLook, kEyeLook + 3, nullptr, 45.0f);
    up_from(0, 0, 0x400, kSlot + 0x48);
    // Set 1: eye (5, 3, -2), look-at (-7, 1, 9), field of view 50, roll -1; offset 5.
    const float eye[] = {5, 3, -2}, look[] = {-7, 1, 9};
    // Each coordinate has its own group of three floats, one per set, so the next coordinate is 12
    // bytes on and set 1 is 4 bytes into the group.
    for (uint32_t i = 0; i < 3; ++i)
        mem().f32(gs(gsf::req_eye_x + 12 * i) + 4, eye[i]).f32(gs(gsf::req_look_x + 12 * i) + 4, look[i]);
    mem().f32(gs(gsf::req_fov) + 4, 50.0f).u16(gs(gsf::req_roll) + 2, 0xFFFF).f32(gs(gsf::req_offset_y), 5.0f);
    run(vram::camera_apply_slot, 1);
    EXPECT_EQ(f32(kSlot + 0x34), 8.0f);
    EXPECT_EQ(f32(kSlot + 0x40), 6.0f);
    EXPECT_EQ(f32(gs(gsf::req_offset_y)), 0.0f);
    EXPECT_EQ(f32(kSlot + 0x1C), 50.0f);
    EXPECT_NEAR(roll(), 0x400, 2) << "the roll survives the new view";
    run(vram::camera_apply_slot, 1);
    EXPECT_EQ(f32(kSlot + 0x34), 3.0f) << "no offset the second time";

    // Eye on the look-at: refused, the camera keeps its eye and look-at; the rest still runs.
    for (uint32_t i = 0; i < 3; ++i) mem().f32(gs(gsf::req_look_x + 12 * i), eye[i]).f32(gs(gsf::req_eye_x + 12 * i), eye[i]);
    mem().f32(gs(gsf::req_offset_y), 1.0f);
    EXPECT_EQ(run(vram::camera_set_from_slot, 0), 0xFFFFFFFFu);
    run(vram::camera_apply_slot, 0);
    EXPECT_EQ(f32(kSlot + 0x30), 5.0f);
    // The old eye height 3 plus the new offset 1: the offset still reaches the camera although the
    // set's eye and look-at were refused.
    EXPECT_EQ(f32(kSlot + 0x34), 4.0f);
}

// The eye stands directly above the look-at, so the view has no horizontal direction to take a
// heading from. With the stick at 80 and the player 50 units from the position passed in f12 and
// f14, the old yaw 777 stays and the hold byte is set to 30.
TEST_F(CameraAngles, ViewHeadingHeldOverAVerticalViewWhileThePlayerSteers) {
    const uint32_t part = 0x80300200, state = 0x80300300;
    mem().u32(gs(gsf::player_root_part), part).u32(part + 0x2C, state);
    mem().f32(state + 4, 50.0f).f32(state + 0xC, 0.0f);
    const float eye[] = {0, 100, 0}, look[] = {0, 0, 0};
    place_camera(eye, look);
    mem().u16(gs(gsf::view_yaw), 777).u16(gs(gsf::player_pad) + 6, 80).u16(gs(gsf::player_pad) + 8, 0);
    ctx().f12.fl = 0.0f;  // the player moved 50 units
    ctx().f14.fl = 0.0f;
    run(vram::view_heading_update);
    EXPECT_EQ(mem().u8(gs(gsf::view_yaw_hold)), 30u);
    EXPECT_EQ(mem().u16(gs(gsf::view_yaw)), 777u) << "held";
    // The stick back near the centre: taken up again, the hold cleared.
    mem().u16(gs(gsf::player_pad) + 6, 20);
    const float eye2[] = {0, 100, 0}, look2[] = {10, 0, 0.5f};
    place_camera(eye2, look2);
    mem().u8(gs(gsf::view_yaw_hold), 5);
    ctx().f12.fl = 0.0f;
    ctx().f14.fl = 0.0f;
    run(vram::view_heading_update);
    EXPECT_EQ(mem().u8(gs(gsf::view_yaw_hold)), 0u);
    // The expected heading comes from the game's own arctangent, called with the look-at's Z
    // offset 0.5 and X offset 10.
    ctx().f12.fl = 0.5f;
    ctx().f14.fl = 10.0f;
    EXPECT_EQ(mem().u16(gs(gsf::view_yaw)), run(vram::angle_atan2));
    // Full deflection both ways: the squares' sum wraps in 32 bits, as the game's does.
    mem().u16(gs(gsf::player_pad) + 6, 0x8000).u16(gs(gsf::player_pad) + 8, 0x8000).u8(gs(gsf::view_yaw_hold), 1);
    mem().u16(gs(gsf::view_yaw), 777);
    // Answers 0 for a negative input and 100 for the rest, so the wrapped stick sum counts as a
    // centred stick and the hold is cleared.
    auto& root = fake(vram::float_sqrt).does([](uint8_t*, vuderu_context* c) { c->f0.fl = c->f12.fl < 0 ? 0.0f : 100.0f; });
    ctx().f12.fl = 0.0f;
    ctx().f14.fl = 0.0f;
    run(vram::view_heading_update);
    EXPECT_EQ(root.calls().back().f12, -2147483648.0f);
    EXPECT_EQ(mem().u8(gs(gsf::view_yaw_hold)), 0u);
}

// The six coordinates are spread as the MIPS calling convention demands: the first two floats in
// f12 and f14, the next two as raw words in a2 and a3, the rest on the stack. The probe starts at
// the entry point (0, 0) and ends 100 units away toward the player at X 10.
TEST_F(CameraAngles, ProbeTowardThePlayerCopiesTheContactPointHitOrNot) {
    const uint32_t part = 0x80300200, state = 0x80300300;
    mem().u32(gs(gsf::player_root_part), part).u32(part + 0x2C, state);
    mem().f32(state + 4, 10.0f).f32(state + 8, 2.0f).f32(state + 0xC, 0.0f);
    mem().f32(gs(gsf::entry_x), 0.0f).f32(gs(gsf::entry_z), 0.0f);
    auto& query = fake(game::camera::kSegmentHitTest).does([this](uint8_t*, vuderu_context* c) {
        for (uint32_t i = 0; i < 3; ++i) mem().f32(game::camera::kQueryContact + 4 * i, 1.5f + i);
        c->r2 = 1;
    });
    EXPECT_EQ(run(vram::probe_toward_player), 1u);
    ASSERT_EQ(query.count(), 1u);
    const auto& q = query.calls()[0];
    EXPECT_EQ(q.f12, 0.0f);
    EXPECT_EQ(q.f14, 20.0f);
    EXPECT_EQ(q.a[2], fbits(0.0f));
    EXPECT_EQ(q.a[3], fbits(100.0f)) << "toward the player: X - cos(a) 100, a the half turn";
    EXPECT_EQ(q.stack[0], fbits(20.0f));
    // Compared as a float, not as bits, so a negative zero from the sine term is accepted.
    EXPECT_EQ(bitsf(q.stack[1]), 0.0f);
    EXPECT_EQ(f32(gs(gsf::probe_out) + 4), 2.5f);
}

// A contact 12.34 units from the start prints as whole part 12 and tenths digit 3, truncated, not
// rounded. The label takes such a pair for each of its two probes, on the stack after the four
// register arguments.
TEST_F(CameraAngles, ProbeLabelPrintsTenthsOfTheFreeDistances) {
    auto& query = fake(game::camera::kSegmentHitTest).does([this](uint8_t*, vuderu_context* c) {
        mem().f32(game::camera::kQueryContact, 12.34f).f32(game::camera::kQueryContact + 4, 0.0f).f32(game::camera::kQueryContact + 8, 0.0f);
        c->r2 = c->f14.fl == 0.0f ? 1 : 0;
    });
    auto& print = fake(game::vram::label_print);
    ctx().f12.fl = 0.0f;
    ctx().f14.fl = 0.0f;
    run_args(vram::camera_probe_label, {0, 0, fbits(0.0f), fbits(50.0f), fbits(0.0f), fbits(0.0f)});
    EXPECT_EQ(query.count(), 2u);
    ASSERT_EQ(print.count(), 1u);
    const auto& p = print.calls()[0];
    EXPECT_EQ((std::array<uint32_t, 4>{p.a[0], p.a[1], p.a[2], p.a[3]}), (std::array<uint32_t, 4>{9, 20, 120, 0x80189540}));
    EXPECT_EQ(p.stack[0], 12u);
    EXPECT_EQ(p.stack[1], 3u);
    EXPECT_EQ(p.stack[2], 12u);
    EXPECT_EQ(p.stack[3], 3u);
}

TEST_F(CameraAngles, ProbeLabelOfCoincidentPointsConvertsNaNAsTheFpuDoes) {
    // From and toward point equal: the probe ends are NaN; a query that reports a hit with
    // a NaN contact gives NaN distances, which convert to 0x7FFFFFFF (tenths: 7), not a host trap.
    fake(game::camera::kSegmentHitTest).does([this](uint8_t*, vuderu_context* c) {
        // One NaN coordinate is enough, since it carries through the sum of squares into the
        // distance.
        mem().f32(game::camera::kQueryContact, std::numeric_limits<float>::quiet_NaN());
        c->r2 = 1;
    });
    auto& print = fake(game::vram::label_print);
    ctx().f12.fl = 1.0f;
    ctx().f14.fl = 2.0f;
    run_args(vram::camera_probe_label, {0, 0, fbits(3.0f), fbits(1.0f), fbits(2.0f), fbits(3.0f)});
    ASSERT_EQ(print.count(), 1u);
    EXPECT_EQ((std::array<uint32_t, 4>{print.calls()[0].stack[0], print.calls()[0].stack[1], print.calls()[0].stack[2],
                                       print.calls()[0].stack[3]}),
              (std::array<uint32_t, 4>{0x7FFFFFFF, 7, 0x7FFFFFFF, 7}));
}

TEST_F(CameraAngles, StubsPresetAndAMissingCameraPart) {
    // The values are nonzero, so a stub that cleared its byte would show in the snapshot
    // comparison. 0xFE also proves that the preset is read as a signed byte, -2, and widened to
    // 0xFFFFFFFE.
    mem().u8(gs(gsf::encounter_phase), 7).u8(gs(gsf::camera_preset), 0xFE);
    const auto before = mem().bytes(gs(0), 0x1200);
    run(vram::encounter_phase_stub);
    run(vram::func_8011B518_1013CE8);
    EXPECT_EQ(mem().bytes(gs(0), 0x1200), before);
    EXPECT_EQ(run(vram::camera_preset_get), 0xFFFFFFFEu);
}

using CameraAnglesDeathTest = CameraAngles;
// EXPECT_DEATH runs the call in a child process, so the exit does not end the test run. It matches
// the message as a regular expression, hence the escaped parentheses. GoogleTest runs suites whose
// names end in DeathTest ahead of the others, which the alias makes use of.
TEST_F(CameraAnglesDeathTest, NoCameraViewPartEndsTheProcessNamingTheRoutine) {
    mem().u32(gs(gsf::camera_view_part), 0);
    EXPECT_DEATH(run(vram::get_camera_angles, kScratch, kScratch + 2), "get_camera_angles \\(0x80119F9C\\): no camera view part");
}

}  // namespace
