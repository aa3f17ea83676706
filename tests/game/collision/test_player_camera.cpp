// The player camera on a fixture field with real collision queries: the entry
// and its early exits, normal mode walking along a wall and turning in place,
// the clearance push stepping past a pillar, the close view, action mode, the
// reversal hold and the view heading. Expected values follow the camera's
// formulas step by step (single or double precision as each step computes);
// the formulas that mix the two are also held against the MIPS oracle
// (tests/game/oracle/player_camera_oracle.c).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/game/player_camera_fixture.h"

namespace gametest {
namespace {

using game::player_camera::wrap13;
namespace gsf = game::gs;
namespace vram = game::vram;

struct Expected {
    V3 eye, look;
    int32_t yaw;
    bool wall_hit = false;
};

class PlayerCamera : public PlayerCameraTest {
protected:
    float zoom_height() {
        const uint8_t z = mem().u8(pc::kZoom);
        return z == 0 ? -10.0f : z == 2 ? 15.0f : 0.0f;
    }
    double dbl(uint32_t a) {
        const uint64_t b = (static_cast<uint64_t>(mem().u32(a)) << 32) | mem().u32(a + 4);
        return std::bit_cast<double>(b);
    }

    // A normal-mode frame with the close view off, from the state before it.
    Expected normal_reference() {
        V3 e = eye(), l = look();
        const V3 pe = vec(kObject + 0x90), p = player();
        const int16_t heading = s16(kRootState + 0x12);
        const int32_t desired = (0x800 - heading) & 0x1FFF;
        const float dx = l.x - e.x, dz = l.z - e.z;
        const float h = std::sqrt(dx * dx + dz * dz);
        int32_t yaw = atan2(dz, dx) & 0x1FFF;
        const int32_t err = wrap13(desired - yaw - s16(pc::kYawBias));
        const float zoom = zoom_height();
        if (mem().u8(pc::kRecentre)) e.y = static_cast<float>(pe.y + ((static_cast<double>(p.y) + 25.0 + zoom) - pe.y) * 0.125);
        uint8_t handover = mem().u8(gs(gsf::camera_handover));
        if (std::abs(wrap13(s16(pc::kPreviousHeading) - heading)) >= 17) handover = 0;
        int32_t timer = static_cast<int32_t>(mem().u32(pc::kHoldTimer));
        if (mem().u8(pc::kSettle) || handover == 2) timer = 12;
        if (timer != 0) --timer;
        if (timer >= 11) return {e, l, yaw};
        const double q = static_cast<float>(10 - timer) / 10.0;
        const float ramp = static_cast<float>(q * q);

        const float ox = l.x - p.x, oz = l.z - p.z, oy = static_cast<float>(l.y - (static_cast<double>(p.y) + 15.0));
        if (std::sqrt(ox * ox + oy * oy + oz * oz) > dbl(pc::kLookDeadZone)) {
            l.x = static_cast<float>(l.x - ox * 0.0625);
            l.y = static_cast<float>(l.y - oy * 0.0625);
            l.z = static_cast<float>(l.z - oz * 0.0625);
        }
        const double d0 = dbl(pc::kDistanceTarget);
        const float h1 = (h < d0 - ramp * 0.5 || h > d0 + ramp * 0.5) ? static_cast<float>(h - (h - d0) * 0.125) : 75.0f;
        if (std::abs(err) * 0.125 * ramp > 128.0)
            yaw = static_cast<int16_t>(err >= 0 ? yaw + 128 : yaw - 128);
        else
            yaw = static_cast<int16_t>(std::trunc(yaw + static_cast<double>(ramp) * (0.125 * err)));
        const float c = cosine(yaw), s = sine(yaw);
        e.x = l.x - h1 * c;
        e.z = l.z - h1 * s;
        const V3 far{static_cast<float>(l.x - (h1 + 5.0) * c), e.y, static_cast<float>(l.z - (h1 + 5.0) * s)};
        V3 hit{};
        Expected out{};
        if (query(l, far, &hit)) {
            out.wall_hit = true;
            const float qx = far.x - hit.x, qz = far.z - hit.z;
            const float qd = std::sqrt(qx * qx + qz * qz);
            float h2;
            const double d1 = dbl(pc::kDistanceBehindObstacle);
            if (qd < 5.0)
                h2 = static_cast<float>(((h + 0.5) * qd + (5.0 - qd) * h1) / 5.0);
            else if (std::fabs(d1 - h) > 0.5)
                h2 = static_cast<float>(h <= d1 ? h + 0.5 : h - 0.5);
            else
                h2 = 75.0f;
            e.x = l.x - h2 * c;
            e.z = l.z - h2 * s;
        }
        const double target = static_cast<double>(p.y) + 25.0 + zoom;
        const float diff = static_cast<float>(e.y - target);
        e.y = diff > 1.0 ? e.y - ramp : diff < -1.0 ? e.y + ramp : static_cast<float>(target);
        out.eye = e;
        out.look = l;
        out.yaw = yaw;
        return out;
    }

    // The clearance push from reference point pr with reference angles, on the
    // eye e looking at l; the pushed eye, and whether it moved.
    std::pair<V3, bool> clearance_reference(V3 pr, int32_t ref_yaw, int32_t ref_pitch, V3 e, V3 l) {
        const float dx = l.x - e.x, dy = l.y - e.y, dz = l.z - e.z;
        const int32_t yaw = atan2(dz, dx) & 0x1FFF;
        const int32_t pitch = wrap13(atan2(dy, std::sqrt(dx * dx + dz * dz)));
        const float k = f32(pc::kProbeDistance);
        const struct {
            bool vertical;
            int32_t turn;
            double t1, t2;
        } probes[] = {{true, 0x800, dbl(pc::kAboveThreshold1), dbl(pc::kAboveThreshold2)},
                      {true, -0x800, dbl(pc::kBelowThreshold1), dbl(pc::kBelowThreshold2)},
                      {false, 0x1000, 0, 0},
                      {false, 0x1800, 0, 0},
                      {false, 0x800, 0, 0}};
        bool moved = false;
        for (const auto& pr_ : probes) {
            V3 q1, q2;
            if (pr_.vertical) {
                const int32_t b = ref_pitch + pr_.turn, c = pitch + pr_.turn;
                q1 = {pr.x + cosine(ref_yaw) * (cosine(b) * k), pr.y + sine(b) * k, pr.z + sine(ref_yaw) * (cosine(b) * k)};
                q2 = {e.x + (cosine(c) * k) * cosine(yaw), e.y + k * sine(c), e.z + (cosine(c) * k) * sine(yaw)};
            } else {
                const int32_t b = ref_yaw + pr_.turn, c = yaw + pr_.turn;
                q1 = {pr.x + k * cosine(b), pr.y, pr.z + k * sine(b)};
                q2 = {e.x + k * cosine(c), e.y, e.z + k * sine(c)};
            }
            const bool h1 = query(q1, q2);
            if (!h1 && !query(pr, q2)) continue;
            const V3 r = vec(gs(gsf::query_correction));
            if (pr_.vertical && !(std::fabs(static_cast<double>(r.y)) > (h1 ? pr_.t1 : pr_.t2))) continue;
            e = {e.x + r.x, e.y + r.y, e.z + r.z};
            moved = true;
        }
        return {e, moved};
    }

    void expect_v3(V3 got, V3 want, const char* what) {
        EXPECT_TRUE(same_bits(got.x, want.x) && same_bits(got.y, want.y) && same_bits(got.z, want.z))
            << what << ": got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", " << want.y
            << ", " << want.z << ")";
    }
    // The committed frame: previous copies, marker 1, saved player, angles and up vector.
    void expect_commit(int16_t roll_before) {
        expect_v3(vec(kObject + 0x90), eye(), "previous eye");
        expect_v3(vec(kObject + 0x9C), look(), "previous look-at");
        expect_v3(vec(kMarker1 + 0x104), look(), "marker 1");
        expect_v3(vec(pc::kSavedX), player(), "saved player");
        const auto [yaw, pitch] = camera_angles();
        EXPECT_EQ(s16(pc::kPreviousYaw), yaw);
        EXPECT_EQ(s16(pc::kPreviousPitch), pitch);
        expect_v3(up(), up_from(yaw, pitch, roll_before), "up vector");
    }
};

// ---- Entry and early exits -----------------------------------------------------------

TEST_F(PlayerCamera, DisabledCameraCopiesOnlyNearAndFarAndCountsWithTheDebugWord) {
    place_camera({-75, 25, 0}, {0, 15, 0});
    place_player({0, 0, 0}, 0x800);
    for (const bool parent_part : {false, true}) {
        SCOPED_TRACE(parent_part ? "enable byte 0" : "class-0 parent without parts");
        mem().u32(kClass0 + 0x24, parent_part ? 0x80306000 : 0).u8(gs(gsf::support_switch), parent_part ? 0 : 1);
        mem().u32(pc::kDebugWord, 1).u32(pc::kInactiveFrames, 4);
        mem().f32(kSlot + 0x24, 0).f32(kSlot + 0x28, 0);
        auto& hook = fake(vram::func_801130D0_100B8A0);
        const auto before = mem().bytes(kSlot + 0x30, 0x24);
        frame();
        EXPECT_EQ(hook.count(), 1u);
        EXPECT_EQ(f32(kSlot + 0x24), 4.0f);
        EXPECT_EQ(f32(kSlot + 0x28), 3000.0f);
        EXPECT_EQ(mem().bytes(kSlot + 0x30, 0x24), before);
        EXPECT_EQ(mem().u32(pc::kInactiveFrames), 5u);
        mem().u32(pc::kDebugWord, 0);
        frame();
        EXPECT_EQ(mem().u32(pc::kInactiveFrames), 5u) << "counted only with the debug word";
    }
}

TEST_F(PlayerCamera, MoveRequestKindsHandOverBeforeTheEnableTest) {
    place_camera({-75, 25, 0}, {0, 15, 0});
    place_player({0, 0, 0}, 0x800);
    save_player({0, 0, 0});
    auto& step_or_finish = fake(vram::func_8011AA0C_10131DC);
    auto& apply = fake(vram::camera_apply_slot);
    auto& release = fake(vram::func_8011A7FC_1012FCC);
    mem().u8(gs(gsf::support_switch), 0);
    mem().u8(gs(gsf::req_accepted), 1).u8(gs(gsf::req_mode), 2);
    frame();
    ASSERT_EQ(step_or_finish.count(), 1u);
    EXPECT_EQ(step_or_finish.calls()[0].a[0], kObject);
    EXPECT_EQ(step_or_finish.calls()[0].a[1], 0x8010FA10u);
    EXPECT_EQ(step_or_finish.calls()[0].a[2], 0x8010FABCu);
    EXPECT_EQ(apply.count(), 0u);

    mem().u8(gs(gsf::support_switch), 1).u8(gs(gsf::req_mode), 1);
    frame();
    ASSERT_EQ(apply.count(), 1u);
    EXPECT_EQ(apply.calls()[0].a[0], 1u);
    EXPECT_EQ(release.count(), 1u);
    EXPECT_EQ(f32(kMarker1 + 0x108), 15.0f) << "the frame went on to its commit";

    mem().u8(gs(gsf::req_mode), 7);
    frame();
    EXPECT_EQ(mem().u8(gs(gsf::req_accepted)), 0);
    EXPECT_EQ(mem().u8(gs(gsf::req_mode)), 0);
    EXPECT_EQ(step_or_finish.count(), 1u);
    EXPECT_EQ(apply.count(), 1u);
}

TEST_F(PlayerCamera, FirstFrameWaitsUntilThePlayerIsWithinTheLimit) {
    place_camera({-75, 25, 0}, {0, 15, 0});
    mem().u8(pc::kFirstFrame, 1);
    save_player({0, 0, 0});
    place_player({3, 60, 4}, 0x123);
    const auto before = mem().bytes(kSlot + 0x30, 0x24);
    frame();
    EXPECT_EQ(mem().bytes(kSlot + 0x30, 0x24), before);
    expect_v3(vec(pc::kSavedX), {3, 60, 4}, "saved");
    EXPECT_EQ(f32(kObject + 0xA0), 15.0f);
    EXPECT_EQ(s16(pc::kPreviousHeading), 0x123);
    EXPECT_EQ(mem().u8(pc::kFirstFrame), 1);
    place_player({3, 10, 4}, 0x123);
    frame();  // 50 below: exactly the limit, not above it
    EXPECT_EQ(mem().u8(pc::kFirstFrame), 0);
    expect_v3(vec(pc::kSavedX), {3, 10, 4}, "saved by the commit");
}

TEST_F(PlayerCamera, ZoomStepsAndTheirHeightOffset) {
    place_camera({-75, 25, 0}, {0, 15, 0});
    place_player({0, -40, 0}, 0x800);  // far below: the re-centre goes on
    save_player({0, -40, 0});
    mem().u8(pc::kSettle, 1);  // the camera holds; only the zoom is watched
    const uint8_t want[] = {2, 1, 0, 1, 2, 1, 0};
    const float height[] = {-10.0f, 0.0f, 15.0f};
    for (uint8_t w : want) {
        mem().u16(gs(gsf::player_pad) + 4, 0x0008).u8(pc::kRecentre, 0);
        frame();
        EXPECT_EQ(mem().u8(pc::kZoom), w);
        EXPECT_EQ(f32(gs(gsf::camera_extra_height)), height[w]);
        EXPECT_EQ(mem().u8(pc::kRecentre), 1);
    }
    mem().u8(pc::kZoom, 5).u8(pc::kZoomPrevious, 5).u16(gs(gsf::player_pad) + 4, 0);
    frame();
    EXPECT_EQ(f32(gs(gsf::camera_extra_height)), 0.0f) << "any other step";
    mem().u16(gs(gsf::player_pad) + 4, 0x0008);
    frame();
    EXPECT_EQ(mem().u8(pc::kZoom), 1) << "2 * 5 - 5 = 5 is out of range";
}

// ---- Normal mode on the field ------------------------------------------------------------

// The player walks along +x beside a wall at z = 40 that faces the camera's
// back; the eye pulls in wherever the wall lies just behind it (and, as the
// game does, jumps out to 75 once its distance comes within 0.5 of the
// distance kept behind an obstacle).
TEST_F(PlayerCamera, WalkingAlongAWallPullsTheEyeInFrameByFrame) {
    std::vector<MeshRecord> m;
    wall_z(m, 40, -400, 800, -50, 200, false);
    m.push_back(end_record());
    add_object(0, plant_mesh(kMeshes, m), {0, 0, 0});
    Tuning t;
    t.behind_obstacle = 15.0;  // the distance kept with the wall behind
    tune(t);
    V3 hit;
    ASSERT_TRUE(query({0, 10, 20}, {0, 10, 60}, &hit)) << "the wall faces -z";
    ASSERT_FALSE(query({0, 10, 60}, {0, 10, 20}));

    place_player({0, 0, 20}, 0x1000);  // desired yaw 0x1800: looking toward -z
    save_player({0, 0, 20});
    place_camera({-10, 25, 38}, {0, 15, 20});
    mem().u32(pc::kHoldTimer, 6);  // ramping in
    int hits = 0;
    for (int f = 0; f < 40; ++f) {
        SCOPED_TRACE(f);
        V3 p = player();
        p.x += 1.5f;
        place_player(p, 0x1000);
        const int16_t roll = camera_roll();
        const Expected want = normal_reference();
        hits += want.wall_hit;
        frame();
        expect_v3(look(), want.look, "look-at");
        expect_v3(eye(), want.eye, "eye");
        EXPECT_EQ(s16(gs(gsf::view_yaw)), static_cast<int16_t>(want.yaw));
        expect_commit(roll);
        if (HasFailure()) break;
    }
    EXPECT_GT(hits, 20) << "the wall was behind the eye";
}

// Turning in place: the yaw turns by an eighth of the error, at most 128 a
// frame; the hold keeps the camera still and the ramp eases it in again.
TEST_F(PlayerCamera, TurningInPlaceTurnsTheYawAtMost128AFrame) {
    place_player({0, 0, 0}, 0x800);
    save_player({0, 0, 0});
    place_camera({-75, 25, 0}, {0, 15, 0});
    mem().u16(pc::kPreviousHeading, 0x800);
    frame();
    EXPECT_EQ(s16(gs(gsf::view_yaw)), 0);
    place_player({0, 0, 0}, 0x400);  // desired yaw 0x400
    int32_t last = 0;
    for (int f = 0; f < 30; ++f) {
        SCOPED_TRACE(f);
        if (f == 12) mem().u8(gs(gsf::camera_handover), 2);  // a hold request
        if (f == 13) mem().u8(gs(gsf::camera_handover), 0);  // ended: the ramp starts
        const int16_t roll = camera_roll();
        const Expected want = normal_reference();
        const V3 before = eye();
        frame();
        const int16_t yaw = s16(gs(gsf::view_yaw));
        EXPECT_EQ(yaw, static_cast<int16_t>(want.yaw));
        if (f == 0) {
            EXPECT_EQ(yaw, 128) << "an error of 0x400 turns by exactly 128";
        }
        if (f == 12) expect_v3(eye(), before, "held");
        expect_v3(eye(), want.eye, "eye");
        expect_v3(look(), want.look, "look-at");
        expect_commit(roll);
        last = yaw;
        if (HasFailure()) break;
    }
    EXPECT_EQ(mem().u32(pc::kHoldTimer), 0u);
    EXPECT_GT(last, 0x300);
    EXPECT_LE(last, 0x400);
}

TEST_F(PlayerCamera, AFastTurnClearsTheHoldRequest) {
    place_player({0, 0, 0}, 0x800);
    save_player({0, 0, 0});
    place_camera({-75, 25, 0}, {0, 15, 0});
    for (const auto& [turn, kept] : {std::pair{16, true}, std::pair{17, false}, std::pair{-17, false}}) {
        mem().u16(pc::kPreviousHeading, static_cast<uint16_t>(0x800 + turn)).u8(gs(gsf::camera_handover), 2);
        frame();
        EXPECT_EQ(mem().u8(gs(gsf::camera_handover)), kept ? 2 : 0) << turn;
        EXPECT_EQ(s16(pc::kPreviousHeading), 0x800);
    }
}

// ---- The clearance push ---------------------------------------------------------------

class ClearancePush : public PlayerCamera {
protected:
    uint32_t push(V3 p, int16_t yaw, int16_t pitch) {
        ctx().f12.fl = p.x;
        ctx().f14.fl = p.y;
        return run_args(vram::camera_clearance_push,
                        {0, 0, bits(p.z), static_cast<uint32_t>(yaw), static_cast<uint32_t>(pitch)});
    }
};

TEST_F(ClearancePush, NoGeometryLeavesTheEyeAndReturnsZero) {
    place_camera({-75, 25, 0}, {0, 15, 0});
    mem().u16(pc::kPushAzimuth, 0x1234).u16(pc::kPushAzimuthCopy, 0x1234);
    EXPECT_EQ(push({-70, 25, 1}, 0, 0), 0u);
    expect_v3(eye(), {-75, 25, 0}, "eye");
    EXPECT_EQ(mem().u16(pc::kPushAzimuth), 0x1234);
}

// A wall across the line behind the eye: the behind probe moves the eye by the
// push-out vector; the side probes then start from the moved eye.
TEST_F(ClearancePush, AWallBehindMovesTheEyeByThePushOutVector) {
    std::vector<MeshRecord> m;
    wall_x(m, -80, -50, 200, -100, 100, true);  // x = -80 facing +x, toward the eye
    m.push_back(end_record());
    add_object(0, plant_mesh(kMeshes, m), {0, 0, 0});
    place_camera({-75, 25, 0}, {0, 15, 0});
    const V3 p{-70, 25, 0};
    const auto [want, moved] = clearance_reference(p, 0, 0, eye(), look());
    ASSERT_TRUE(moved);
    const uint32_t v0 = push(p, 0, 0);
    expect_v3(eye(), want, "eye");
    EXPECT_GT(eye().x, -80.0f + 8.0f) << "pushed out to the probe distance";
    const int32_t az = atan2(want.z - p.z, want.x - p.x);
    EXPECT_EQ(v0, static_cast<uint32_t>(az));
    EXPECT_EQ(mem().u16(pc::kPushAzimuth), az);
    EXPECT_EQ(mem().u16(pc::kPushAzimuthCopy), az);
}

// In a corner the behind probe moves the eye first; the side probe starts from
// the moved eye and moves it again.
TEST_F(ClearancePush, ACornerPushesTwiceFromTheMovedEye) {
    std::vector<MeshRecord> m;
    wall_x(m, -80, -50, 200, -100, 100, true);
    wall_z(m, 6, -100, 0, -50, 200, false);  // z = 6 facing -z
    m.push_back(end_record());
    add_object(0, plant_mesh(kMeshes, m), {0, 0, 0});
    place_camera({-75, 25, 0}, {0, 25, 0});
    const auto [want, moved] = clearance_reference({-70, 25, 0}, 0, 0, eye(), look());
    ASSERT_TRUE(moved);
    push({-70, 25, 0}, 0, 0);
    expect_v3(eye(), want, "eye");
    EXPECT_NEAR(eye().x, -71.75f, 1e-4);
    EXPECT_NEAR(eye().z, -2.25f, 1e-4);
}

// A ceiling just above the eye: a push whose vertical part is at most the
// threshold leaves the eye; a larger one moves it.
TEST_F(ClearancePush, VerticalProbesMoveOnlyPastTheirThreshold) {
    for (const auto& [ceiling, moves] : {std::pair<int16_t, bool>{30, true}, std::pair<int16_t, bool>{40, false}}) {
        SCOPED_TRACE(ceiling);
        mem().u32(kParent + 0x08, 0);
        std::vector<MeshRecord> m;
        m.push_back(tri(0x01, {-200, ceiling, -200}, {200, ceiling, -200}, {-200, ceiling, 200}));  // facing -y
        m.push_back(end_record());
        add_object(0, plant_mesh(kMeshes, m), {0, 0, 0});
        ASSERT_TRUE(query({-75, 25, 0}, {-75, 45, 0})) << "the ceiling faces down";
        place_camera({-75, 25, 0}, {0, 25, 0});
        const auto [want, moved] = clearance_reference({-70, 25, 0}, 0, 0, eye(), look());
        EXPECT_EQ(moved, moves);
        push({-70, 25, 0}, 0, 0);
        expect_v3(eye(), want, "eye");
    }
}

// The player walks past a pillar beside the eye's path with the clearance push
// as the occlusion pass: every frame is the normal-mode eye pushed out.
TEST_F(PlayerCamera, SteppingPastAPillarPushesTheEyeAside) {
    add_pillar(0, -40, 7, 4);
    mem().u8(pc::kPassSelect, 1);
    place_player({0, 0, 0}, 0x800);
    save_player({0, 0, 0});
    place_camera({-75, 25, 0}, {0, 15, 0});
    mem().u16(pc::kPreviousHeading, 0x800);
    run(vram::get_camera_angles, pc::kPreviousYaw, pc::kPreviousPitch);
    int pushed = 0;
    for (int f = 0; f < 40; ++f) {
        SCOPED_TRACE(f);
        V3 p = player();
        p.x += 2.0f;
        place_player(p, 0x800);
        const int16_t roll = camera_roll();
        const V3 prev = vec(kObject + 0x90);
        const int16_t ref_yaw = s16(pc::kPreviousYaw), ref_pitch = s16(pc::kPreviousPitch);
        const Expected normal = normal_reference();
        const auto [want, moved] = clearance_reference(prev, ref_yaw, ref_pitch, normal.eye, normal.look);
        pushed += moved;
        frame();
        expect_v3(look(), normal.look, "look-at");
        expect_v3(eye(), want, "eye");
        expect_commit(roll);
        if (HasFailure()) break;
    }
    EXPECT_GT(pushed, 0) << "the pillar was beside the eye";
}

// ---- Close view ------------------------------------------------------------------------

TEST_F(PlayerCamera, EnteringACloseViewAndLeavingIt) {
    auto& correct = fake(vram::camera_eye_collision_correct);
    place_player({0, 0, 0}, 0x800);
    save_player({0, 0, 0});
    place_camera({-75, 25, 0}, {0, 15, 0});
    mem().u16(pc::kPreviousHeading, 0x800);
    motion(0x01680001);
    mem().u16(gs(gsf::player_pad) + 2, 0x0010);
    frame();
    EXPECT_EQ(mem().u8(pc::kCloseView), 0) << "R with another motion word";

    motion(0x01680048);
    mem().u8(pc::kSettle, 1).u8(pc::kEyeSettling, 1).u8(pc::kLookSettling, 1).u8(gs(gsf::camera_handover), 2);
    const V3 prev = vec(kObject + 0x90);
    const V3 l0 = look();
    frame();
    EXPECT_EQ(mem().u8(pc::kCloseView), 1);
    EXPECT_EQ(s16(pc::kYawBias), 0x40);
    EXPECT_EQ(f32(pc::kCloseDistance), 37.5f);
    for (uint32_t a : {pc::kSettle, pc::kEyeSettling, pc::kLookSettling}) EXPECT_EQ(mem().u8(a), 0);
    EXPECT_EQ(mem().u8(gs(gsf::camera_handover)), 0);

    // The bias counts from the next frame's measurement on: this frame keeps
    // yaw 0 with the eye 37.5 from the look-at, then half-way from last frame's
    // eye; its height follows the motion word's rule.
    const float ey = static_cast<float>(prev.y + ((0.0 + 25.0) - prev.y) * 0.25);
    expect_v3(eye(), {static_cast<float>(prev.x + (static_cast<double>(l0.x - 37.5f) - prev.x) * 0.5), ey, 0.0f}, "eye");
    EXPECT_EQ(s16(gs(gsf::view_yaw)), 0);
    ASSERT_EQ(correct.count(), 1u);
    EXPECT_EQ(bitsf(mem().u32(correct.calls()[0].a[2])), l0.x - 37.5f) << "the eye copy it is given";

    // The next frame turns the yaw by the whole error of -0x40 (ramp 1).
    const V3 prev2 = vec(kObject + 0x90);
    const V3 l1 = look();
    frame();
    const int32_t yaw = static_cast<int16_t>(std::trunc(-64.0f * 1.0f + 0.0f));
    const V3 circle{l1.x - 37.5f * cosine(yaw), 0, l1.z - 37.5f * sine(yaw)};
    expect_v3(eye(), {static_cast<float>(prev2.x + (static_cast<double>(circle.x) - prev2.x) * 0.5), ey,
                      static_cast<float>(prev2.z + (static_cast<double>(circle.z) - prev2.z) * 0.5)}, "eye");
    EXPECT_EQ(s16(gs(gsf::view_yaw)), yaw);
    ASSERT_EQ(correct.count(), 2u);
    const FakeCall& k = correct.calls()[1];
    EXPECT_EQ(k.a[0], static_cast<uint32_t>(yaw));
    EXPECT_EQ(bitsf(mem().u32(k.a[2])), circle.x);
    EXPECT_EQ(k.a[3], k.a[2] + 4);
    EXPECT_EQ(k.stack[0], k.a[2] + 8);
    EXPECT_EQ(bitsf(mem().u32(k.stack[1])), look().x) << "the look-at copy";
    EXPECT_EQ(k.stack[3], k.stack[1] + 8);

    // The debug labels, through the label printer: the two gains as integers in
    // slot 8 at (20, 110), the free distance along the view in slot 9.
    const Label gains = label(8);
    EXPECT_EQ(gains.active, 1);
    EXPECT_EQ(gains.x, 20);
    EXPECT_EQ(gains.y, 110);
    EXPECT_EQ(gains.codes, codes_of("1 2"));
    const Label distance = label(9);
    EXPECT_EQ(distance.active, 1);
    EXPECT_EQ(distance.x, 20);
    EXPECT_EQ(distance.y, 120);
    EXPECT_EQ(distance.codes, codes_of("0")) << "nothing within 100 units";
    EXPECT_EQ(mem().u8(kRoot + 0x22), 1) << "far enough to stay visible";

    // Too close: the player hides; in the dead band it keeps its state.
    Tuning t;
    t.hide = 100.0;
    tune(t);
    frame();
    EXPECT_EQ(mem().u8(kRoot + 0x22), 0);
    t.hide = 1.0;
    tune(t);
    place_player({-1, 0, 0}, 0x800);
    place_camera({-1, 15, 5}, {0, 15, 0});
    mem().f32(pc::kCloseDistance, 5.0f);
    frame();
    EXPECT_EQ(mem().u8(kRoot + 0x22), 0) << "between the hide distance and 12";

    // Releasing R leaves the close view.
    mem().u16(gs(gsf::player_pad) + 2, 0);
    frame();
    EXPECT_EQ(mem().u8(pc::kCloseView), 0);
    EXPECT_EQ(s16(pc::kYawBias), 0);
    EXPECT_EQ(f32(pc::kCloseDistance), 75.0f);
    EXPECT_EQ(mem().u8(kRoot + 0x22), 1);
}

TEST_F(PlayerCamera, CloseViewEyeHeightFollowsTheMotionWord) {
    mem().u16(gs(gsf::player_pad) + 2, 0x0010).u8(pc::kCloseView, 1).f32(pc::kCloseDistance, 37.5f);
    struct Row {
        uint32_t motion;
        float prev_x;  // previous eye x: hd below or above 20
    };
    for (const Row r : {Row{0x0168004A, -10}, Row{0x0168004A, -30}, Row{0x0168004B, -10}, Row{0x0168004B, -30},
                        Row{0x01680049, -10}}) {
        SCOPED_TRACE(::testing::Message() << std::hex << r.motion << " " << r.prev_x);
        motion(r.motion);
        place_player({0, 0.3f, 0}, 0x800);
        save_player({0, 0.3f, 0});
        place_camera({r.prev_x, 21.7f, 0}, {0, 15.3f, 0});
        frame();
        const double prev = 21.7f, base = static_cast<double>(0.3f) + 25.0, hd = -r.prev_x;
        const double g1 = 1.5f, g2 = 2.75f;
        double y;
        if (r.motion == 0x0168004A)
            y = hd < 20 ? prev + ((base - static_cast<float>((20.0 - hd) * g1 + 20.0)) - prev) * 0.125
                        : prev + ((base - 20.0) - prev) * 0.25;
        else if (r.motion == 0x0168004B)
            y = hd < 20 ? prev + ((static_cast<float>((20.0 - hd) * g2 + 10.0) + base) - prev) * 0.125
                        : prev + ((base + 10.0) - prev) * 0.25;
        else
            y = prev + (base - prev) * 0.25;
        EXPECT_TRUE(same_bits(eye().y, static_cast<float>(y))) << eye().y << " " << y;
    }
}

// ---- Action mode -----------------------------------------------------------------------

TEST_F(PlayerCamera, ActionModeActsOnlyOnFramesWithEnoughMovement) {
    mem().u8(gs(0x230), 1);
    place_camera({-75, 25, 0}, {0, 15, 0});
    place_player({0.25f, 0, 0}, 0x800);
    save_player({0, 0, 0});
    frame();  // a step exactly at the threshold
    expect_v3(eye(), {-75, 25, 0}, "eye");
    expect_v3(look(), {0, 15, 0}, "look-at");
    EXPECT_EQ(mem().u32(pc::kHoldTimer), 0u);

    place_player({0.5f, 0, 0}, 0x800);
    save_player({0, 0, 0});
    frame();
    EXPECT_NE(look().x, 0.0f);
    EXPECT_EQ(mem().u32(pc::kHoldTimer), 10u);
    EXPECT_EQ(vec(kMarker2 + 0x104).y, look().y) << "marker 2 at the look-at height";

    place_player({0, -1.0f, 0}, 0x800);  // a drop alone wakes it too
    save_player({0, 0, 0});
    mem().u32(pc::kHoldTimer, 0);
    frame();
    EXPECT_EQ(mem().u32(pc::kHoldTimer), 10u);
}

// The side value steps toward its target (0 here: the desired yaw equals the
// camera's): not at all on the frame its direction changes, by the held step
// with button 0x8000, by the gain times the step after 20 frames one way, and
// at most half the way.
TEST_F(PlayerCamera, ActionModeSideValueSteps) {
    mem().u8(gs(0x230), 1);
    struct Row {
        float side;
        int32_t last_direction;
        uint32_t run;
        bool held;
        float want;
        uint32_t want_run;
    };
    for (const Row r : {Row{5.0f, 1, 7, false, 5.0f, 0}, Row{5.0f, 1, 7, true, 3.0f, 0},
                        Row{3.0f, -1, 3, true, 1.5f, 4}, Row{5.0f, -1, 20, false, 4.8f, 21},
                        Row{5.0f, -1, 18, false, static_cast<float>(-1.0f * static_cast<float>(0.3 * 0.5 * (19 / 10.0))) + 5.0f, 19},
                        Row{5.0f, -1, 19, false, 4.8f, 20},
                        Row{5.0f, -1, 5, false, static_cast<float>(-1.0f * static_cast<float>(0.3 * 0.5 * (6 / 10.0))) + 5.0f, 6}}) {
        SCOPED_TRACE(::testing::Message() << r.side << " " << r.run << " " << r.held);
        place_camera({-70, 25, 0}, {0, 15, 0});
        place_player({0.5f, 0, 0}, 0x800);
        save_player({0, 0, 0});
        mem().f32(pc::kSide, r.side).u32(pc::kSideDirection, static_cast<uint32_t>(r.last_direction)).u32(pc::kSideRun, r.run);
        mem().u16(gs(gsf::pad_copy) + 2, r.held ? 0x8000 : 0);
        frame();
        EXPECT_EQ(f32(pc::kSide), r.want);
        EXPECT_EQ(static_cast<int32_t>(mem().u32(pc::kSideDirection)), -1);
        EXPECT_EQ(mem().u32(pc::kSideRun), r.want_run);
    }
}

// The side push sets the view heading hold count from 24 / step (its low byte),
// which the view heading rule then counts down once; a far camera skips the
// occlusion passes while the second pass still runs.
TEST_F(PlayerCamera, ActionModeHoldCountAndSkipFlag) {
    auto& passA = fake(vram::camera_clearance_push);
    auto& visible = fake(vram::camera_keep_player_visible);
    mem().u8(gs(0x230), 2).u8(pc::kPassSelect, 1);
    Tuning t;
    t.wake = 0.01;
    t.push_hold = 0.0;
    t.heading_lag = 0.0;
    tune(t);
    mem().u16(gs(gsf::player_pad) + 6, 60);
    for (const auto& [step, count] : {std::pair{0.0625f, 0x7F}, std::pair{0.7f, 33}, std::pair{1.5f, 15}}) {
        SCOPED_TRACE(step);
        // The camera looks toward -x while the desired yaw is 0: the error is half a turn.
        place_camera({40, 25, 0}, {0, 15, 0});
        place_player({step, 0, 0}, 0x800);
        save_player({0, 0, 0});
        mem().u8(gs(gsf::view_yaw_hold), 0);
        frame();
        EXPECT_EQ(mem().u8(gs(gsf::view_yaw_hold)), count);
    }
    EXPECT_EQ(passA.count(), 3u);

    mem().u8(pc::kSecondPass, 1);
    place_camera({-300, 25, 0}, {0, 15, 0});
    place_player({1, 0, 0}, 0x800);
    save_player({0, 0, 0});
    frame();
    EXPECT_EQ(passA.count(), 3u) << "skipped";
    ASSERT_EQ(visible.count(), 1u);
    EXPECT_EQ(visible.calls()[0].f12, 1.0f);
    EXPECT_EQ(visible.calls()[0].f14, 0.0f);
}

// The side push (the yaw more than a quarter turn off) and its return (a hold
// count running, the yaw back within a quarter turn) move the eye along the
// desired yaw plus a quarter turn, here +z: the push toward it, the return away
// from it; each adds to or takes from the accumulator what it moved the eye. The
// same frame with no push gain gives the eye without them.
TEST_F(PlayerCamera, ActionModeSidePushAndItsReturnMoveTheEyeAndTheAccumulator) {
    mem().u8(gs(0x230), 1);
    struct Row {
        const char* what;
        V3 eye;
        uint8_t hold;
        float sign;  // of the eye's movement along z
    };
    for (const Row r : {Row{"push", {40, 25, 10}, 0, 1.0f}, Row{"return", {-60, 25, 20}, 3, -1.0f}}) {
        SCOPED_TRACE(r.what);
        auto run_frame = [&](float gain) {
            place_camera(r.eye, {0, 15, 0});
            place_player({0.5f, 0, 0}, 0x800);
            save_player({0, 0, 0});
            mem().u8(gs(gsf::view_yaw_hold), r.hold).f32(pc::kPushGain, gain);
            mem().f32(pc::kPushX, 1.0f).f32(pc::kPushZ, 3.0f).f32(pc::kPushLength, 2.0f);
            frame();
            return eye();
        };
        const V3 still = run_frame(0.0f);
        const V3 pushed = run_frame(0.5f);
        const float dx = pushed.x - still.x, dz = pushed.z - still.z;
        EXPECT_GT(r.sign * dz, 0.1f);
        EXPECT_NEAR(dx, 0.0f, 1e-4f);
        const float ax = f32(pc::kPushX), az = f32(pc::kPushZ);
        EXPECT_NEAR(ax, 1.0f + dx, 1e-4f);
        EXPECT_NEAR(az, 3.0f + dz, 1e-4f);
        EXPECT_NEAR(f32(pc::kPushLength), std::sqrt(ax * ax + az * az), 1e-5f);
    }
}

// The side push's accumulator is cleared while no hold count runs and the
// distance is less than the reset distance: at exactly that distance it stays.
// Here the look-at moves to x 0.125 and the distance comes out at exactly 40.
TEST_F(PlayerCamera, ActionModeClearsThePushOnlyBelowTheResetDistance) {
    mem().u8(gs(0x230), 1);
    for (const auto& [reset, cleared] : {std::pair{40.0, false}, std::pair{std::nextafter(40.0, 41.0), true}}) {
        SCOPED_TRACE(reset);
        Tuning t;
        t.push_reset = reset;
        t.push_limit = 10.0;  // no push this frame
        tune(t);
        place_camera({40.125f, 25, 0}, {0, 15, 0});
        place_player({0.5f, 0, 0}, 0x800);
        save_player({0, 0, 0});
        mem().u8(gs(gsf::view_yaw_hold), 0);
        mem().f32(pc::kPushX, 1.0f).f32(pc::kPushZ, 3.0f).f32(pc::kPushLength, 2.0f);
        frame();
        EXPECT_EQ(look().x, 0.125f);
        EXPECT_EQ(f32(pc::kPushX), cleared ? 0.0f : 1.0f);
        EXPECT_EQ(f32(pc::kPushZ), cleared ? 0.0f : 3.0f);
        EXPECT_EQ(f32(pc::kPushLength), cleared ? 0.0f : 2.0f);
    }
}

// ---- Reversals and the view heading ---------------------------------------------------------

TEST_F(PlayerCamera, QuickReversalsAskForAHold) {
    place_player({0, 0, 0}, 0x800);
    save_player({0, 0, 0});
    mem().u8(pc::kSettle, 1);  // the camera holds still; the previous eye makes the movement
    // After the shift the last five intervals are 7, x, 10, 10, 10: they add up to x + 37.
    for (const auto& [action, sum, want_hold, want_count] :
         {std::tuple{0, 49, 2, 5}, std::tuple{0, 50, 0, 5}, std::tuple{1, 49, 0, 0}, std::tuple{2, 49, 2, 5}}) {
        SCOPED_TRACE(::testing::Message() << action << " " << sum);
        place_camera({-75, 25, 0}, {0, 15, 0});
        mem().f32(kObject + 0x90, -74.0f);  // the eye moved toward -x: a reversal of +x
        mem().u16(pc::kMoveDirection, 0).u8(gs(0x230), static_cast<uint8_t>(action));
        mem().u8(gs(gsf::camera_handover), 0).u32(pc::kReversals, 5);
        mem().words(pc::kIntervals, {7, static_cast<uint32_t>(sum - 37), 10, 10, 10, 99});
        frame();
        EXPECT_EQ(mem().u8(gs(gsf::camera_handover)), want_hold);
        EXPECT_EQ(mem().u32(pc::kReversals), static_cast<uint32_t>(want_count));
        EXPECT_EQ(mem().u32(pc::kIntervals), 1u);
        EXPECT_EQ(mem().u32(pc::kIntervals + 4), 7u);
        EXPECT_EQ(s16(pc::kMoveDirection), 0x1000);
        EXPECT_EQ(s16(pc::kMoveDirectionCopy), 0x1000);
    }
}

TEST_F(PlayerCamera, ViewHeadingLagsBehindTheYaw) {
    place_camera({-75, 25, 0}, {0, 15, 0});  // yaw 0
    Tuning t;
    t.wake = 1e9;  // action-mode frames that do not act: straight to the occlusion phase
    tune(t);
    mem().u8(gs(0x230), 2);
    mem().u16(gs(gsf::player_pad) + 6, 60);
    struct Row {
        int16_t heading, want;
        uint32_t delay_switch, delay, want_delay;
    };
    // step 2.0: lim = 32
    for (const Row r : {Row{-32, 0, 0, 0, 0}, Row{-33, -1, 0, 0, 0}, Row{40, 8, 0, 0, 0}, Row{-33, -33, 1, 3, 4},
                        Row{-33, -1, 1, 10, 10}}) {
        SCOPED_TRACE(r.heading);
        place_player({2, 0, 0}, 0x800);
        save_player({0, 0, 0});
        mem().u16(gs(gsf::view_yaw), static_cast<uint16_t>(r.heading)).u8(gs(gsf::view_yaw_hold), 0);
        mem().u32(pc::kDelaySwitch, r.delay_switch).u32(pc::kHeadingDelay, r.delay);
        frame();
        EXPECT_EQ(s16(gs(gsf::view_yaw)), r.want);
        EXPECT_EQ(mem().u32(pc::kHeadingDelay), r.want_delay);
    }
    // A hold count is counted down first; R on controller 1 toggles the delay switch.
    mem().u16(gs(gsf::view_yaw), 100).u8(gs(gsf::view_yaw_hold), 3).u32(pc::kHeadingDelay, 5);
    save_player({0, 0, 0});
    frame();
    EXPECT_EQ(s16(gs(gsf::view_yaw)), 100);
    EXPECT_EQ(mem().u8(gs(gsf::view_yaw_hold)), 2);
    EXPECT_EQ(mem().u32(pc::kHeadingDelay), 0u);
    mem().u8(gs(gsf::view_yaw_hold), 0).u32(pc::kDelaySwitch, 0).u16(pc::kPad0Pressed, 0x0010);
    save_player({0, 0, 0});
    frame();
    EXPECT_EQ(mem().u32(pc::kDelaySwitch), 1u);
    // A slow stick takes the yaw at once.
    mem().u16(gs(gsf::player_pad) + 6, 39).u16(gs(gsf::view_yaw), 100).u8(gs(gsf::view_yaw_hold), 4);
    save_player({0, 0, 0});
    frame();
    EXPECT_EQ(s16(gs(gsf::view_yaw)), 0);
    EXPECT_EQ(mem().u8(gs(gsf::view_yaw_hold)), 0);
}

// ---- Formulas against the MIPS oracle -------------------------------------------------------

TEST_F(PlayerCamera, NormalModeFormulasMatchTheOracle) {
    ASSERT_EQ(cosine(0), 1.0f);
    struct Row {
        float ex, ey, lx, ly, px, py;
        uint8_t zoom;
        uint32_t want[5];  // look x, look y, eye x, eye y, side value
    };
    const Row rows[] = {
        {-60.1f, 20.3f, 10.7f, 16.1f, 0.3f, 0.7f, 1, {0x4120CCCD, 0x4180999A, 0xC2753FFF, 0x41AA6666, 0x411C0000}},
        {-90.0f, 27.9f, 3.3f, 13.37f, 1.1f, 1.9f, 2, {0x404A6666, 0x41597333, 0xC2AFC667, 0x41E73333, 0x40040000}},
        {-5.2f, 15.05f, 70.05f, 10.01f, 69.9f, -4.99f, 0, {0x428C199A, 0x412028F6, 0xC09E6660, 0x4160CCCD, 0x3E199A00}},
        {-74.9f, 25.6f, 0.1f, 15.1f, 0.1f, 0.3f, 1, {0x3DCCCCCD, 0x4171999A, 0xC295CCCD, 0x41CA6666, 0x00000000}},
        {-30.02f, 15.8f, 10.7f, 16.1f, 0.3f, 0.3f, 0, {0x4120CCCD, 0x41806667, 0xC20BF852, 0x4174CCCD, 0x411C0000}},
        {-60.0f, 39.9f, 11.3f, 14.2f, 9.1f, -0.37f, 2, {0x4132999A, 0x4163A147, 0xC2728CCE, 0x421E851F, 0x40040000}},
        {-40.72f, 20.3f, 0.0f, 16.1f, 0.0f, 0.7f, 1, {0x00000000, 0x4180CCCD, 0xC2342B85, 0x41AA6666, 0x00000000}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ex);
        mem().u8(pc::kZoom, r.zoom).u8(pc::kZoomPrevious, r.zoom).u32(pc::kHoldTimer, 0);
        place_camera({r.ex, r.ey, 0}, {r.lx, r.ly, 0});
        place_player({r.px, r.py, 0}, 0x800);
        save_player({r.px, r.py, 0});
        frame();
        EXPECT_EQ(fbits(look().x), r.want[0]);
        EXPECT_EQ(fbits(look().y), r.want[1]);
        EXPECT_EQ(fbits(eye().x), r.want[2]);
        EXPECT_EQ(fbits(eye().y), r.want[3]);
        EXPECT_EQ(mem().u32(pc::kSide), r.want[4]);
        EXPECT_EQ(eye().z, 0.0f);
    }
}

TEST_F(PlayerCamera, HeightRecentreMatchesTheOracle) {
    struct Row {
        float prev, py;
        uint8_t zoom;
        uint32_t want;
    };
    for (const Row r : {Row{20.3f, 0.7f, 1, 0x41A7CCCC}, Row{31.7f, -2.3f, 2, 0x4201CCCD}, Row{-4.1f, 0.1f, 0, 0xBFD99999},
                        Row{-4.1f, 0.1f, 2, 0x3FB66667}, Row{0.013f, -2.3f, 0, 0x3FCCA7F0},
                        Row{39.9f, -0.37f, 2, 0x421F770B}}) {
        SCOPED_TRACE(r.prev);
        mem().u8(pc::kZoom, r.zoom).u8(pc::kZoomPrevious, r.zoom).u8(pc::kRecentre, 1).u8(pc::kSettle, 1);
        place_camera({-75, r.prev, 0}, {0, 15, 0});
        place_player({0, r.py, 0}, 0x800);
        save_player({0, r.py, 0});
        frame();
        EXPECT_EQ(fbits(eye().y), r.want);
        EXPECT_EQ(mem().u8(pc::kRecentre), std::fabs(bitsf(r.want) - r.prev) < 0.5 ? 0 : 1) << "ends close to the target";
    }
}

TEST_F(PlayerCamera, ActionModeLookAtMatchesTheOracle) {
    mem().u8(gs(0x230), 1);
    struct Row {
        float plx, ply, px, py, saved_x;
        uint32_t want[2];  // look x, look y
    };
    for (const Row r : {Row{10.3f, 15.7f, 11.1f, 0.3f, 10.4f, {0x41280000, 0x4174CCCD}},
                        Row{-3.3f, 24.1f, -2.2f, 1.1f, -2.9f, {0xC041999A, 0x419F1EB9}},
                        Row{50.05f, 14.9f, 51.9f, -0.17f, 50.3f, {0x424A0CCD, 0x416D47AE}},
                        Row{0.013f, 0.013f, 51.9f, 0.1f, 51.2f, {0x414FC189, 0x40F8872B}},
                        Row{-3.3f, -7.77f, 11.1f, 3.17f, 10.5f, {0x3E9999A0, 0x40AC28F6}},
                        Row{0.7f, 24.1f, -2.2f, 12.71f, -1.6f, {0xBCCCCCE0, 0x41D0AE15}}}) {
        SCOPED_TRACE(r.plx);
        place_camera({r.plx - 70.0f, 25, 0}, {r.plx, r.ply, 0});
        place_player({r.px, r.py, 0}, 0x800);
        save_player({r.saved_x, r.py, 0});
        frame();
        EXPECT_EQ(fbits(look().x), r.want[0]);
        EXPECT_EQ(fbits(look().y), r.want[1]);
    }
}

// The climb flag holds while half the remaining rise is more than 0.5 and clears
// at exactly 0.5.
TEST_F(PlayerCamera, ActionModeClimbEndsWhenHalfTheRiseIsNoMoreThanHalfAUnit) {
    mem().u8(gs(0x230), 1);
    for (const auto& [look_y, climbing] : {std::pair{14.0f, false}, std::pair{13.75f, true}}) {
        SCOPED_TRACE(look_y);
        place_camera({-70, 25, 0}, {0, look_y, 0});
        place_player({0.5f, 0, 0}, 0x800);
        save_player({0, 0, 0});
        mem().u8(pc::kClimb, 1);
        frame();
        EXPECT_EQ(mem().u8(pc::kClimb), climbing ? 1 : 0);
    }
}

// ---- Host safety ----------------------------------------------------------------------------

TEST_F(PlayerCamera, MissingPlayerOrRootPartOrMarkersDoNotReachTheHost) {
    place_camera({-75, 25, 0}, {0, 15, 0});
    place_player({1, 0, 0}, 0x800);
    save_player({0, 0, 0});
    const auto before = mem().bytes(kSlot, 0x54);
    mem().u32(gs(gsf::player_object), 0);
    frame();
    EXPECT_EQ(mem().bytes(kSlot, 0x54), before);
    mem().u32(gs(gsf::player_object), kPlayer).u32(gs(gsf::player_root_part), 0);
    frame();
    EXPECT_EQ(mem().bytes(kSlot + 0x30, 0x24), std::vector<uint8_t>(before.begin() + 0x30, before.begin() + 0x54));
    mem().u32(gs(gsf::player_root_part), kRoot);
    mem().u32(kTable + 4, 0);        // no marker 1
    mem().u32(kMarker2 + 0x30, 0);  // marker 2 without a compact record
    mem().u8(gs(0x230), 1);
    frame();
    EXPECT_EQ(mem().u32(pc::kHoldTimer), 10u) << "the frame ran to its end";
    mem().u32(pc::kHoldTimer, 0);
    save_player({0, 0, 0});
    run(vram::player_camera_state, kObject, kTable + 4 * 99);  // entries 1 and 2 past the table
    EXPECT_EQ(mem().u32(pc::kHoldTimer), 10u);
}

// A NaN step (a NaN saved position) converts as MIPS does: the hold count takes
// the low byte of 0x7FFFFFFF, and the view heading rule counts it down once.
TEST_F(PlayerCamera, NaNDistancesConvertAsMipsDoes) {
    mem().u8(gs(0x230), 2);
    Tuning t;
    t.wake = -1.0;  // a NaN step is not above it, but |drop| is
    t.push_hold = -1.0;
    t.heading_lag = 0.0;
    tune(t);
    mem().u16(gs(gsf::player_pad) + 6, 60);
    place_camera({40, 25, 0}, {0, 15, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    place_player({1, 0, 0}, 0x800);
    save_player({nan, 0, 0});
    frame();
    EXPECT_EQ(mem().u8(gs(gsf::view_yaw_hold)), 0xFE);
}

}  // namespace
}  // namespace gametest
