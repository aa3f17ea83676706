// The camera behind the player and at a yaw: the points from the player's
// position and heading, the eye pulled in to the resolved position of a hit,
// and the snaps' camera move requests (a fake answering as scripted).
#include <cmath>

#include "game/records/game_state.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "tests/game/camera_fixture.h"

namespace {

using namespace game;
using gametest::bitsf;
using gametest::fbits;

// Checks how the eye and look-at points are derived from the player's position and an angle, how a
// hit on the segment between them replaces the eye, and what the snap routines then request. The
// fixture plants the player's state, four distances and a segment query that reports no hit; tests
// change the player or the query's answer before running a routine. Points come back as six
// consecutive floats, eye first and look-at second.
constexpr uint32_t kRoot = 0x80304000, kState = 0x80304100, kOut = 0x80200100;
constexpr uint32_t kD1 = 0x80189B20, kD2 = 0x80189B28, kD3 = 0x80189B30, kD4 = 0x80189B38;

// The four distances differ on purpose, so an expected value shows which one a routine used on
// which axis. The base SetUp must run first, since it plants the angle tables and the camera slot.
class BehindPlayer : public gametest::CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        mem().u32(gs(gs::player_root_part), kRoot).u32(kRoot + 0x2C, kState);
        player(3.0f, -2.0f, 7.0f, 0);
        f64(kD1, 50.0);
        f64(kD2, 60.0);
        f64(kD3, 70.0);
        f64(kD4, 80.0);
        mem().f32(gs(gs::camera_extra_height), 1.5f);
        query = &fake(vram::segment_hit_test_filter1).returns({0});
    }
    void player(float x, float y, float z, int16_t heading) {
        mem().f32(kState + 4, x).f32(kState + 8, y).f32(kState + 12, z).u16(kState + 0x12, static_cast<uint16_t>(heading));
    }
    // The sine and cosine routines return in f0, which a later run may overwrite, so the value is
    // copied out at once.
    float trig(uint32_t routine, int32_t a) {
        run(routine, static_cast<uint32_t>(a));
        return ctx().f0.fl;
    }
    void behind() {
        run_args(vram::camera_behind_player_points, {kOut, kOut + 4, kOut + 8, kOut + 12, kOut + 16, kOut + 20});
    }
    float out(uint32_t i) { return bitsf(mem().u32(kOut + 4 * i)); }
    gametest::Fake* query = nullptr;
};

// Sine 0 removes the X term and cosine 1 keeps the whole Z distance, so the eye is at Z 7 - 60 =
// -53. The eye's height is the player's -2 plus 25 plus the extra 1.5, giving 24.5; the look-at is
// 15 above the player, at 13.
TEST_F(BehindPlayer, HeadingZeroPutsTheEyeD2BehindAlongMinusZ) {
    behind();
    EXPECT_EQ(out(0), 3.0f);
    EXPECT_EQ(out(1), static_cast<float>(-2.0 + 25.0 + 1.5));
    EXPECT_EQ(out(2), static_cast<float>(7.0 - 60.0));
    EXPECT_EQ(out(3), 3.0f);
    EXPECT_EQ(out(4), 13.0f);
    EXPECT_EQ(out(5), 7.0f);
    // The segment from the look-at to the eye.
    ASSERT_EQ(query->count(), 1u);
    const auto& q = query->calls()[0];
    EXPECT_EQ(q.f12, 3.0f);
    EXPECT_EQ(q.f14, 13.0f);
    EXPECT_EQ(q.a[2], fbits(7.0f));
    EXPECT_EQ(q.a[3], fbits(3.0f));
    EXPECT_EQ(q.stack[1], fbits(-53.0f));
}

// Behind the player, X uses the sine with 50 and Z the cosine with 60; at an angle, X uses the
// cosine with 70 and Z the sine with 80. The expected values are worked out in double and rounded
// to float once, then compared by bits, so rounding midway would fail.
TEST_F(BehindPlayer, OtherHeadingsAndAnglesInDouble) {
    const int16_t h = 0x0567;
    player(3.0f, -2.0f, 7.0f, h);
    behind();
    const double sh = trig(vram::angle_sin, h), ch = trig(vram::angle_cos, h);
    EXPECT_EQ(fbits(out(0)), fbits(static_cast<float>(3.0 - 50.0 * sh)));
    EXPECT_EQ(fbits(out(2)), fbits(static_cast<float>(7.0 - 60.0 * ch)));
    const int16_t a = -0x0321;
    run_args(vram::camera_at_angle_points,
             {static_cast<uint32_t>(a), kOut, kOut + 4, kOut + 8, kOut + 12, kOut + 16, kOut + 20});
    const double ca = trig(vram::angle_cos, a), sa = trig(vram::angle_sin, a);
    EXPECT_EQ(fbits(out(0)), fbits(static_cast<float>(3.0 - 70.0 * ca)));
    EXPECT_EQ(out(1), static_cast<float>(-2.0 + 25.0 + 1.5));
    EXPECT_EQ(fbits(out(2)), fbits(static_cast<float>(7.0 - 80.0 * sa)));
    EXPECT_EQ(out(4), 13.0f);
}

// The query's answer 1 makes the resolved position replace all three eye coordinates, height
// included, while the look-at keeps the unobstructed values.
TEST_F(BehindPlayer, AWallMovesTheEyeToTheResolvedPositionNotTheLookAt) {
    query->returns({1});
    mem().f32(gs(gs::query_resolved), 3.5f).f32(gs(gs::query_resolved) + 4, 20.0f).f32(gs(gs::query_resolved) + 8, -9.0f);
    behind();
    EXPECT_EQ(out(0), 3.5f);
    EXPECT_EQ(out(1), 20.0f);
    EXPECT_EQ(out(2), -9.0f);
    EXPECT_EQ(out(3), 3.0f);
    EXPECT_EQ(out(4), 13.0f);
    EXPECT_EQ(out(5), 7.0f);
}

TEST_F(BehindPlayer, SnapsAskForAnImmediateMoveAndPassTheRefusalOn) {
    // The scripted answers are used in order: the first snap must hand back the 2 unchanged, the
    // second the 0.
    auto& requests = fake_camera_move_request({2, 0});
    mem().f32(kSlot + 0x1C, 48.0f);
    constexpr uint32_t kOwner = 0x80310000;
    EXPECT_EQ(run(vram::camera_snap_behind_player, kOwner), 2u);
    EXPECT_EQ(run(vram::camera_snap_at_angle, kOwner, 0x0800), 0u);
    ASSERT_EQ(requests.calls.size(), 2u);
    for (const auto& r : requests.calls) {
        EXPECT_EQ(r.owner, kOwner);
        EXPECT_EQ(r.kind, 2);
        EXPECT_EQ(r.mode, 1);
        EXPECT_EQ(r.eye_speed, 0.0f);
        EXPECT_EQ(r.look_speed, 0.0f);
        EXPECT_EQ(r.fov_step, 0.0f);
        // The request repeats the field of view already in the slot, so a snap does not change the
        // zoom.
        EXPECT_EQ(r.fov, 48.0f);
        EXPECT_EQ(r.roll_step, -1);
        EXPECT_EQ(r.roll, -1);
        EXPECT_EQ(r.look[1], 13.0f);
    }
    EXPECT_EQ(requests.calls[0].eye[2], static_cast<float>(7.0 - 60.0));
    const double ca = trig(vram::angle_cos, 0x0800);
    EXPECT_EQ(fbits(requests.calls[1].eye[0]), fbits(static_cast<float>(3.0 - 70.0 * ca)));
}

}  // namespace
