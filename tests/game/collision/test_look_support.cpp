// Look mode support: the saved camera pose, the stick's look angles (dead zone,
// yaw turn, eased pitch and its limit), the head camera points, and the two
// pose routines with the look countdown, against fakes for the animation
// routines and the label.
#include <cmath>

#include "game/records/game_state.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "tests/game/camera_fixture.h"

namespace {

using namespace game;
using gametest::fbits;

// Runs the look routines on emulated memory and checks the halfwords, floats and recorded fake
// calls they leave behind. A stick case goes through stick() and angles() before look(), because
// look_stick_angles receives just the addresses of yaw and pitch and finds the pad, the factor
// byte and the rest pitch in memory. camera_pose_save fills the same pose record whose halfword at
// +8 serves as that rest pitch, so saving and looking share state. The expected camera points come
// from the game's own sine and cosine routines, which allows comparison bit for bit.
constexpr uint32_t kLookPose = 0x801BBB90, kLookCountdown = 0x80216BF8, kLookAnim = 0x80216B90, kLookStickRange = 0x80189B40;
constexpr uint32_t kLookFormat = 0x801895E0;
constexpr uint32_t kLookYawAt = 0x80200000, kLookPitchAt = 0x80200002;
constexpr uint32_t kLookObject = 0x80310000, kLookHeader = 0x80310100, kLookParts = 0x8008DA88;

class LookSupport : public gametest::CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        label = &fake(vram::label_print);
        f64(kLookStickRange, 80.0);
        // The byte is a signed multiplier for stick Y. Tests that push Y to -80 without setting it
        // rely on this 1 for a downward pitch target.
        mem().u8(gs(gs::stick_factor_y), 1);
    }
    void stick(int16_t x, int16_t y) {
        mem().u16(gs(gs::player_pad + 6), static_cast<uint16_t>(x)).u16(gs(gs::player_pad + 8), static_cast<uint16_t>(y));
    }
    int16_t s16(uint32_t a) { return static_cast<int16_t>(mem().u16(a)); }
    void angles(int16_t yaw, int16_t pitch, int16_t rest) {
        mem().u16(kLookYawAt, static_cast<uint16_t>(yaw)).u16(kLookPitchAt, static_cast<uint16_t>(pitch));
        // Offset +8 of the pose is the rest pitch the look eases back to, and also the second
        // pitch copy that camera_pose_save writes.
        mem().u16(kLookPose + 8, static_cast<uint16_t>(rest));
    }
    void look() { run(vram::look_stick_angles, kLookYawAt, kLookPitchAt); }
    gametest::Fake* label = nullptr;
};

TEST_F(LookSupport, StickCases) {
    struct Case {
        int16_t x, y;
        int8_t factor;
        int16_t yaw, pitch, rest;
        int16_t want_yaw, want_pitch;
    };
    // One look moves the pitch an eighth of the way to its target. In the first row that is 80 +
    // (0 - 80) / 8 = 70. In the limit row the target is -100 - 2048 = -2148, and an eighth of the
    // remaining -108, truncated, is -13.
    const Case cases[] = {
        {10, 0, 1, 100, 80, 0, 100, 70},         // dead zone: the pitch eases toward the rest pitch
        {80, 0, 1, 100, 80, 0, 164, 80},         // 0.8 a unit: 64 a frame
        {80, 0, 1, 8160, 0, 0, 32, 0},           // the yaw wraps at 8192
        {-80, 5, 1, 0, 0, 0, 8128, 0},           // -64, wrapped; the small y does not count
        {0, -80, 1, 0, 0, 0, 0, -256},           // target rest - 2048
        {0, -80, -1, 0, 0, 0, 0, 256},           // the factor byte turns the stick over
        {0, -80, 1, 0, -1800, 0, 0, -1831},      // -1800 + (-2048 + 1800) / 8
        {0, -80, 1, 0, -2040, -100, 0, -2040},   // -2053 would be stored: it is not
        {20, 20, 1, 5, 6, 0, 5, 6},              // |X| = |Y| off rest: nothing changes
    };
    for (const Case& c : cases) {
        stick(c.x, c.y);
        mem().u8(gs(gs::stick_factor_y), static_cast<uint8_t>(c.factor));
        angles(c.yaw, c.pitch, c.rest);
        look();
        EXPECT_EQ(s16(kLookYawAt), c.want_yaw) << c.x << "," << c.y;
        EXPECT_EQ(s16(kLookPitchAt), c.want_pitch) << c.x << "," << c.y;
    }
    // The last case leaves both angles alone, yet its stick values 20 and 20 arrive as the label's
    // stack arguments, so the label is printed even when nothing turns.
    const auto& l = label->calls().back();
    EXPECT_EQ(l.a[0], 8u);
    EXPECT_EQ(l.a[1], 20u);
    EXPECT_EQ(l.a[2], 110u);
    EXPECT_EQ(l.a[3], kLookFormat);
    EXPECT_EQ(l.stack[0], 20u);
    EXPECT_EQ(l.stack[1], 20u);
}

// A step that would pass the limit is dropped whole, not clamped. With truncated eighths the pitch
// stalls at -2045 after 23 looks, since the next step would give -2057; 100 looks leave ample room
// to settle.
TEST_F(LookSupport, APitchEasedTowardABeyondLimitTargetNeverReachesIt) {
    stick(0, -80);
    angles(0, 0, -100);  // target -2148
    for (int i = 0; i < 100; ++i) look();
    EXPECT_GT(s16(kLookPitchAt), -2048);
    EXPECT_LE(s16(kLookPitchAt), -2040);
}

TEST_F(LookSupport, PoseSaveKeepsTwoCopiesOfTheAnglesAndTheDistance) {
    // Eye and target differ by 30 in x and 40 in z, so the saved distance is exactly 50 and can be
    // compared without a tolerance.
    const float eye[3] = {0.0f, 10.0f, 0.0f}, at[3] = {30.0f, 10.0f, 40.0f}, up[3] = {0.0f, 1.0f, 0.0f};
    place_camera(eye, at, up);
    run(vram::camera_pose_save);
    // The camera has not moved since the save, so asking for its angles again gives the reference
    // for both saved copies.
    run(vram::get_camera_angles, kScratch, kScratch + 2);
    EXPECT_EQ(mem().u16(kLookPose + 0), mem().u16(kScratch));
    EXPECT_EQ(mem().u16(kLookPose + 2), mem().u16(kScratch + 2));
    EXPECT_EQ(mem().u16(kLookPose + 6), mem().u16(kScratch));
    EXPECT_EQ(mem().u16(kLookPose + 8), mem().u16(kScratch + 2));
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(mem().u32(kLookPose + 0x0C + 4 * i), fbits(eye[i]));
        EXPECT_EQ(mem().u32(kLookPose + 0x18 + 4 * i), fbits(at[i]));
    }
    EXPECT_EQ(f32(kLookPose + 0x24), 50.0f);
    // A look turns the look yaw; the saved yaw stays.
    stick(80, 0);
    // Passing the pose's own first two halfwords makes the look write over the live pair: yaw +0
    // gains 64 while the copy at +6 must stay.
    run(vram::look_stick_angles, kLookPose, kLookPose + 2);
    EXPECT_NE(mem().u16(kLookPose + 0), mem().u16(kLookPose + 6));
}

TEST_F(LookSupport, HeadCameraPointsAreThreeBehindAndOneAheadOfTheHead) {
    constexpr uint32_t kRoot = 0x80304000, kState = 0x80304100, kOut = 0x80200100;
    mem().u32(gs(gs::player_root_part), kRoot).u32(kRoot + 0x2C, kState);
    mem().f32(kState + 4, 5.0f).f32(kState + 8, 1.5f).f32(kState + 12, -7.0f);
    const int16_t yaw = 0x0345, pitch = -0x0123;
    // The casts sign-extend, so the negative pitch reaches the routine as a full 32-bit negative
    // value.
    run_args(vram::head_camera_points, {static_cast<uint32_t>(yaw), static_cast<uint32_t>(pitch), kOut, kOut + 4,
                                        kOut + 8, kOut + 12, kOut + 16, kOut + 20});
    run(vram::angle_cos, static_cast<uint32_t>(pitch));
    // Each result must be read out of f0 before the next run overwrites it.
    const double cp = ctx().f0.fl;
    run(vram::angle_sin, static_cast<uint32_t>(pitch));
    const double sp = ctx().f0.fl;
    run(vram::angle_cos, static_cast<uint32_t>(yaw));
    const double cy = ctx().f0.fl;
    run(vram::angle_sin, static_cast<uint32_t>(yaw));
    const double sy = ctx().f0.fl;
    // The head is taken 18 above the state's y, here 19.5. The sums stay in double and are
    // narrowed once at the comparison, since an earlier rounding could change the last bit.
    const double h[3] = {5.0, 1.5 + 18.0, -7.0}, d[3] = {cp * cy, sp, cp * sy};
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(mem().u32(kOut + 4 * i), fbits(static_cast<float>(h[i] - 3.0 * d[i]))) << i;
        EXPECT_EQ(mem().u32(kOut + 12 + 4 * i), fbits(static_cast<float>(h[i] + d[i]))) << i;
    }
}

TEST_F(LookSupport, PoseRoutinesRunTheCountdownAndTheLookAnimation) {
    auto& blend = fake(vram::model_animate_blend).returns({0, 1});
    auto& animate = fake(vram::model_animate);
    mem().u32(kLookObject + 0x5C, kLookHeader).u32(kLookHeader + 0x1C, 0x01680001);
    // Three distinct words show below which one lands in which argument of the blend call.
    mem().words(kLookAnim, {0x11111111, 0x22222222, 0x33333333});
    // The blend: 1 while it runs (model_animate_blend 0), 0 once complete.
    EXPECT_EQ(run(vram::look_pose_blend, kLookObject, kLookParts), 1u);
    EXPECT_EQ(run(vram::look_pose_blend, kLookObject, kLookParts), 0u);
    const auto& b = blend.calls()[0];
    EXPECT_EQ(b.a[0], kLookParts);
    EXPECT_EQ(b.a[1], kLookHeader);
    EXPECT_EQ(b.a[2], 0x11111111u);
    EXPECT_EQ(b.a[3], 0x22222222u);
    EXPECT_EQ(b.stack[0], 0x33333333u);
    EXPECT_EQ(b.stack[1], 5u);
    struct Count {
        uint16_t bits;
        int16_t count;
        uint16_t want_bits;
        int16_t want_count;
    };
    // Bit 0x2000 gates the countdown. With it set the count drops by one, and at zero or below the
    // bit clears and the count is stored as 0, so -4 ends as 0. Without it a leftover 5 is zeroed.
    // The first row's bit 0 shows that other state bits survive.
    const Count counts[] = {{0x2001, 1, 0x0001, 0}, {0x2000, 3, 0x2000, 2}, {0x0000, 5, 0x0000, 0}, {0x2000, -4, 0x0000, 0}};
    for (const Count& c : counts) {
        mem().u16(gs(gs::player_state_bits), c.bits).u16(kLookCountdown, static_cast<uint16_t>(c.count));
        run(vram::look_pose_animate, kLookObject, kLookParts);
        EXPECT_EQ(mem().u16(gs(gs::player_state_bits)), c.want_bits) << c.count;
        EXPECT_EQ(static_cast<int16_t>(mem().u16(kLookCountdown)), c.want_count) << c.count;
    }
    // On the look animation itself, one step of it.
    EXPECT_EQ(animate.count(), 0u);
    // Only this header word changes. With the earlier value the four runs above never reached
    // model_animate.
    mem().u32(kLookHeader + 0x1C, 0x01680041);
    run(vram::look_pose_animate, kLookObject, kLookParts);
    ASSERT_EQ(animate.count(), 1u);
    EXPECT_EQ(animate.calls()[0].a[0], kLookParts);
    EXPECT_EQ(animate.calls()[0].a[1], kLookHeader);
}

}  // namespace
