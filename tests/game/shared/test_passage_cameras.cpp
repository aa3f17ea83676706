// The passage cameras: the event view by side with a wall between the look-at
// and the eye, the event camera's easing and its end within 1.0, the return
// view and its duration, a refused return request, and the arrival's walk-out
// target and camera by side and type.
#include <cmath>

#include "tests/game/shared/listed_fixture.h"

namespace passage_cameras_test {

using namespace game;
using gametest::bitsf;
using gametest::fbits;
namespace lo = game::listed;

// Runs the camera routines of a passage against faked child creation, destruction and segment
// tests, and compares the stored view vectors and the recorded camera requests. A start routine
// computes target vectors and creates a child object; that child's enter routine installs a
// per-frame routine, which sends requests and destroys the child when done. The tests share the
// view, target and walk-target words in memory, so each one sets those it depends on before
// running a step.
constexpr uint32_t kCameraObject = 0x80315000;

class PassageCameras : public gametest::ListedTest {
protected:
    // The hit test writes the contact point (-1, -2, -3) on every call and only its result depends
    // on `wall`, so a routine that used the contact without looking at the result would give
    // itself away. The twelve doubles differ from one another, which makes a mixed-up constant
    // visible in the expected positions.
    PassageCameras() {
        children = &fake(vram::object_create_child);
        destroys = &fake(vram::object_destroy);
        hits = &fake(vram::segment_hit_test).does([this](uint8_t* r, vuderu_context* c) {
            vuderu::store_f32(r, gs::at(gs::query_contact), -1.0f);
            vuderu::store_f32(r, gs::at(gs::query_contact) + 4, -2.0f);
            vuderu::store_f32(r, gs::at(gs::query_contact) + 8, -3.0f);
            c->r2 = wall ? 1 : 0;
        });
        const double k[] = {0.1, 0.2, 0.3, 0.4, 1.5, 0.05, 2.5, 3.0, 4.0, 0.5, 0.25, 0.125};
        for (uint32_t i = 0; i < 12; ++i) put_f64(mem(), 0x80190688 + 8 * i, k[i]);
    }
    // Takes the sine from the game's own routine, so the expected positions carry the same
    // rounding as the code under test and can be compared exactly. The single-precision result is
    // read from f0.
    double sine(int32_t a) {
        run(vram::angle_sin, static_cast<uint32_t>(a));
        return ctx().f0.fl;
    }
    double cosine(int32_t a) {
        run(vram::angle_cos, static_cast<uint32_t>(a));
        return ctx().f0.fl;
    }
    gametest::Fake *children = nullptr, *destroys = nullptr, *hits = nullptr;
    bool wall = false;
};

TEST_F(PassageCameras, EventViewBySideAndAWallBetween) {
    // Spawn (10, 2, -5), width 16, travel 30, root y 2, heading 0x0400.
    place_root({10.0f, 2.0f, -5.0f}, 0x0400);
    for (uint8_t side : {1, 2}) {
        SCOPED_TRACE(int(side));
        mem().u8(kObject + lo::kSide, side);
        run(vram::event_camera_start, kObject);
        const double s = sine(0x400), c = cosine(0x400);
        // Side 2 uses its own pair of factors and the opposite sign. With travel 30 the x reach is
        // 30 * 0.3 + 50 = 59 on side 1 and 30 * 0.1 + 50 = 53 on side 2.
        const double fx = side == 2 ? 0.1 : 0.3, fz = side == 2 ? 0.2 : 0.4, sign = side == 2 ? -1.0 : 1.0;
        EXPECT_EQ(f32(lo::kTargetEye), static_cast<float>(10.0 + sign * (30 * fx + 50.0) * s));
        EXPECT_EQ(f32(lo::kTargetEye + 4), 22.0f);
        EXPECT_EQ(f32(lo::kTargetEye + 8), static_cast<float>(-5.0 + sign * (30 * fz + 50.0) * c));
        // The look-at lies on a heading turned by half a turn for side 2, 0x0400 becoming 0x1400.
        // Its distance is half the width plus a constant for each axis: 8 + 1.5 in x and 8 + 2.5
        // in z.
        const int32_t g = side == 2 ? (0x400 ^ 0x1000) : 0x400;
        EXPECT_EQ(f32(lo::kTargetLook), static_cast<float>(10.0 + (8.0 + 1.5) * sine(g)));
        EXPECT_EQ(f32(lo::kTargetLook + 4), static_cast<float>(2.0 + 30 * 0.05 + 10.0));
        EXPECT_EQ(f32(lo::kTargetLook + 8), static_cast<float>(-5.0 + (8.0 + 2.5) * cosine(g)));
        EXPECT_EQ(hits->calls().back().f12, f32(lo::kTargetLook)) << "from the look-at";
        EXPECT_EQ(vec(lo::kViewEye).x, 1.0f) << "the current view";
        EXPECT_EQ(vec(lo::kViewLook).z, 6.0f);
        EXPECT_EQ(children->calls().back().a[0], kObject);
        EXPECT_EQ(children->calls().back().a[1], 0x801826ACu);
    }
    wall = true;
    run(vram::event_camera_start, kObject);
    // With a hit, the contact point takes the place of the computed eye.
    EXPECT_EQ(vec(lo::kTargetEye).x, -1.0f);
    EXPECT_EQ(vec(lo::kTargetEye).z, -3.0f);
}

TEST_F(PassageCameras, EventCameraEasesAndEndsWithinOne) {
    owner = kCameraObject;
    run(vram::event_camera_enter, kCameraObject);
    EXPECT_EQ(mem().u32(lo::kEventCamera), 1u);
    EXPECT_EQ(installed(), vram::event_camera_follow);
    for (uint32_t i = 0; i < 3; ++i) {
        mem().f32(lo::kViewEye + 4 * i, 0.0f).f32(lo::kTargetEye + 4 * i, 8.0f);
        mem().f32(lo::kViewLook + 4 * i, 0.0f).f32(lo::kTargetLook + 4 * i, 4.0f);
    }
    // These three replace the last three doubles of the constructor's table, so that each frame
    // covers half of the remaining distance.
    put_f64(mem(), 0x801906D0, 0.5);
    put_f64(mem(), 0x801906D8, 0.5);
    put_f64(mem(), 0x801906E0, 0.5);
    int frames = 0;
    // The cap of 20 frames keeps the loop finite should the camera never reach its end.
    while (destroys->count() == 0 && frames < 20) {
        run(vram::event_camera_follow, kCameraObject);
        ++frames;
        EXPECT_EQ(requests.back()[1], 2187u);
        // The request carries the eye as it stands after this frame's step, compared as raw bits.
        EXPECT_EQ(requests.back()[6], mem().u32(lo::kViewEye));
    }
    EXPECT_EQ(frames, 4) << "8 -> 4 -> 2 -> 1 -> 0.5 away";
    // The look-at is eased alongside the eye: four halvings of a gap of 4 leave 0.25, hence 3.75.
    EXPECT_EQ(vec(lo::kViewLook).x, 3.75f);
    EXPECT_EQ(mem().u32(lo::kEventCamera), 0u);
    EXPECT_EQ(mem().u8(lo::kCameraDone), 1);
    EXPECT_EQ(destroys->calls()[0].a[0], kCameraObject);
    // Already within 1.0: ends after one request.
    for (uint32_t i = 0; i < 3; ++i) mem().f32(lo::kViewEye + 4 * i, 7.5f);
    const size_t before = requests.size();
    run(vram::event_camera_follow, kCameraObject);
    EXPECT_EQ(requests.size(), before + 1);
    EXPECT_EQ(destroys->count(), 2u);
}

TEST_F(PassageCameras, ReturnViewAndARefusedRequest) {
    mem().f32(lo::kReturnEye, 20.0f).f32(lo::kReturnEye + 4, 21.0f).f32(lo::kReturnEye + 8, 22.0f);
    mem().f32(lo::kWalkTarget, 7.0f).f32(lo::kWalkTarget + 8, 9.0f);
    // The camera's eye (1, 2, 3) from the spawn point (10, 2, -5): d = sqrt(81 + 0 + 64).
    run(vram::camera_return_start, kObject);
    EXPECT_EQ(vec(lo::kTargetEye).y, 21.0f);
    EXPECT_EQ(vec(lo::kTargetLook).x, 7.0f);
    EXPECT_EQ(vec(lo::kTargetLook).y, 17.0f);
    EXPECT_EQ(vec(lo::kTargetLook).z, 9.0f);
    // The duration is the distance divided by 12: sqrt(145) is about 12.04, which gives about
    // 1.003.
    EXPECT_EQ(f32(lo::kDuration), static_cast<float>(std::sqrt(145.0f) / 12.0));
    EXPECT_EQ(children->calls().back().a[1], 0x801826C0u);
    owner = kCameraObject;
    run(vram::camera_return_enter, kCameraObject);
    EXPECT_EQ(installed(), vram::camera_return_move);
    // An answer of 2 refuses the first request and 0 accepts the next. A refused frame stops after
    // its single request and leaves the object alive; the accepted retry sends a second request in
    // the same frame, making three in all.
    camera_answers = {2, 0};
    run(vram::camera_return_move, kCameraObject);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(destroys->count(), 0u) << "refused: tried again";
    run(vram::camera_return_move, kCameraObject);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1][1], 2223u);
    EXPECT_EQ(requests[1][4], 2u) << "arg5";
    EXPECT_EQ(requests[1][5], mem().u32(lo::kDuration));
    EXPECT_EQ(requests[2][1], 2232u);
    EXPECT_EQ(requests[2][3], 2u) << "mode";
    // Once the move is accepted, the current view takes over the return eye.
    EXPECT_EQ(vec(lo::kViewEye).x, 20.0f);
    EXPECT_EQ(mem().u8(lo::kCameraDone), 1);
    EXPECT_EQ(destroys->count(), 1u);
}

TEST_F(PassageCameras, ArrivalBySideAndType) {
    place_root({10.0f, 2.0f, -5.0f}, 0x0800);
    const struct {
        uint8_t side;
        uint16_t type;
        float reach;
    } cases[] = {{1, 5, 25.0f}, {2, 5, 25.0f}, {1, 0, 10.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.side) << " " << c.type);
        row({kPartList, c.type, 30, 2.0f, 16, 4, 6, 0});
        mem().u8(lo::kSavedSide, c.side);
        const size_t before = requests.size();
        run(vram::passage_arrival, kObject);
        // Here side 1 is the one turned by half a turn, the reverse of the event view. Heading
        // 0x0800 has sine 1, so for type 5 the target x is 10 - 25 = -15 on side 1 and 10 + 25 =
        // 35 on side 2.
        const int32_t m = c.side == 1 ? (0x800 ^ 0x1000) : 0x800;
        EXPECT_EQ(f32(lo::kWalkTarget), 10.0f + c.reach * static_cast<float>(sine(m)));
        EXPECT_EQ(f32(lo::kWalkTarget + 8), -5.0f + c.reach * static_cast<float>(cosine(m)));
        EXPECT_EQ(mem().u16(lo::kArrivalHeading), m);
        EXPECT_EQ(f32(lo::kReturnEye + 4), 17.0f);
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back()[1], 2138u);
        EXPECT_EQ(requests.back()[11], fbits(2.0f + 18.0f));
        // The anchor's fourth word is the unturned heading as a float, 0x0800 = 2048, whichever
        // side was saved.
        EXPECT_EQ(f32(lo::kArrivalAnchor + 12), 2048.0f);
    }
    // A saved side of 0 sends no camera request and keeps the walk target; 99 is a value that the
    // cases above do not produce.
    mem().u8(lo::kSavedSide, 0).f32(lo::kWalkTarget, 99.0f);
    const size_t before = requests.size();
    run(vram::passage_arrival, kObject);
    EXPECT_EQ(requests.size(), before);
    EXPECT_EQ(f32(lo::kWalkTarget), 99.0f);
    EXPECT_EQ(f32(lo::kArrivalAnchor), 10.0f);
}

}  // namespace passage_cameras_test
