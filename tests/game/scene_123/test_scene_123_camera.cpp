// Scene 123's camera script on the kit's fakes: the set-up calls in order, the
// fixed views, step 6's placements, the take-over of step 10 with the offsets
// it stores and the follow that leaves the camera where step 10 set it (to
// single-precision rounding, MIPS goldens), the follow afterwards, and the two
// views held 62 frames each.
#include <vector>

#include "game/scene_123/camera.h"
#include "tests/game/scene_123/scene_123_golden.h"
#include "tests/game/scene_123/scene_123_steps.h"

namespace scene_123_camera_test {

using namespace scene_123_test;
namespace golden = scene_123_oracle;
using game::scene_123::camera_script;

class Scene123Camera : public Scene123Steps {
protected:
    static uint32_t step(int i) { return at<&camera_script>(i); }
    V eye_offsets() { return {mem().u32(0x801E7770), mem().u32(0x801E7774), mem().u32(0x801E7778)}; }
    V look_offsets() { return {mem().u32(0x801E7780), mem().u32(0x801E7784), mem().u32(0x801E7788)}; }
};

TEST_F(Scene123Camera, StepZeroSetsTheOptionNearDistanceSoundsAndFirstView) {
    EXPECT_EQ(run_step(step(0)), 1);
    EXPECT_EQ(called(), (V{sv::support_option_set, sv::camera_set_near, sv::support_sound_play, sv::camera_set_fovy,
                           sv::camera_set_eye, sv::camera_set_look_at, sv::support_sound_play}));
    EXPECT_EQ(calls_to(sv::support_option_set)[0].a[0], 1u);
    EXPECT_EQ(calls_to(sv::camera_set_near)[0].f12, 5.0f);
    EXPECT_EQ(sounds(), (V{116, 1588}));
    EXPECT_EQ(calls_to(sv::camera_set_fovy)[0].f12, data(0x801E7630));
    EXPECT_EQ(points(sv::camera_set_eye), (std::vector<Point>{{data(0x801E7634), 16.5f, std::bit_cast<float>(0x42FC999Au)}}));
    EXPECT_EQ(points(sv::camera_set_look_at), (std::vector<Point>{{data(0x801E7638), data(0x801E763C), 84.5f}}));
}

TEST_F(Scene123Camera, StepSixSetsItsViewAndPlacesThreeOfTheCast) {
    EXPECT_EQ(run_step(step(6)), 7);
    EXPECT_EQ(calls_to(sv::camera_set_fovy)[0].f12, data(0x801E7650));
    EXPECT_EQ(points(sv::camera_set_eye), (std::vector<Point>{{22.5f, data(0x801E7654), std::bit_cast<float>(0x42BD6666u)}}));
    EXPECT_EQ(points(sv::camera_set_look_at),
              (std::vector<Point>{{data(0x801E7658), data(0x801E765C), std::bit_cast<float>(0x42D4CCCDu)}}));
    expect_place(0, -2.5f, 0.0f, data(0x801E7660), 0);
    expect_place(1, data(0x801E7664), 0.0f, data(0x801E7668), 1410);
    expect_place(3, data(0x801E766C), 0.0f, data(0x801E7670), 4250);
    EXPECT_EQ(member(2, 0x04), 0.0f) << "the first kind-47 actor is left alone";
}

// The take-over waits for the cast script's step 15 and does nothing before.
TEST_F(Scene123Camera, StepTenWaitsForTheCastScriptsStepFifteen) {
    set_slot_step(4, 0, 14);
    EXPECT_EQ(run_step(step(10)), 10);
    EXPECT_EQ(called(), (V{sv::actor_record}));
    set_slot_step(4, 0, 15);
    EXPECT_EQ(run_step(step(10)), 11);
}

// The take-over with the golden's values: the offsets stored are value -
// position, and the follow it ends with sets the camera to offset + position,
// which is step 10's view to single-precision rounding (look-at x 0.35 comes
// back as 0x3EB33330).
TEST_F(Scene123Camera, StepTenStoresTheOffsetsSoThatFollowingStartsWithoutAJump) {
    setf(0x801E768C, -13.7f), setf(0x801E7690, 21.3f), setf(0x801E7694, 0.35f), setf(0x801E7698, 11.9f);
    setf(0x801E769C, -3.3f);
    set_slot_step(4, 0, 15);
    EXPECT_EQ(run_step(step(10)), 11);
    EXPECT_EQ(calls_to(sv::camera_set_fovy)[0].f12, data(0x801E7688));
    EXPECT_EQ(eye_offsets(), V(golden::kOffsets, golden::kOffsets + 3));
    EXPECT_EQ(look_offsets(), V(golden::kOffsets + 3, golden::kOffsets + 6));
    const auto eyes = points(sv::camera_set_eye), looks = points(sv::camera_set_look_at);
    ASSERT_EQ(eyes.size(), 2u) << "step 10's view, then the follow";
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ((V{bits(eyes[1].x), bits(eyes[1].y), bits(eyes[1].z)}), V(golden::kFollowed, golden::kFollowed + 3));
    EXPECT_EQ((V{bits(looks[1].x), bits(looks[1].y), bits(looks[1].z)}), V(golden::kFollowed + 3, golden::kFollowed + 6));
    EXPECT_EQ(looks[0].z, std::bit_cast<float>(0x42C93333u));
    // The cast placed.
    expect_place(0, -3.3f, 0.0f, 97.0f, 0);
    expect_place(1, data(0x801E76A0), 0.0f, 105.5f, 0);
    expect_place(2, data(0x801E76A4), 0.0f, data(0x801E76A8), 5807);
    expect_place(3, data(0x801E76AC), 0.0f, data(0x801E76B0), 6353);
    expect_place(4, data(0x801E76B4), 0.0f, data(0x801E76B8), 4826);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{1, 0x01B8001B, 0, 0x1100, 2.0f}}));
}

// Steps 6 and 10 place actors without testing for their parts: a member not
// yet made is reported and skipped, the others placed, the step goes on.
TEST_F(Scene123Camera, StepsSixAndTenSkipAMemberWithoutItsPart) {
    struct Case {
        int step;
        uint32_t missing;
        std::vector<uint32_t> placed;
        int next;
    };
    for (const Case& c : std::vector<Case>{{6, 1, {0, 3}, 7}, {10, 4, {0, 1, 2, 3}, 11}, {10, 0, {1, 2, 3, 4}, 11}}) {
        for (uint32_t n = 0; n < 5; ++n) {
            mem().u32(kManager + 0x1000 * (n + 1) + 0x24, n == c.missing ? 0 : kManager + 0x1000 * (n + 1) + 0x100);
            set_member(n, 0x0C, -1.0f);
        }
        set_slot_step(4, 0, 15);
        int32_t next = 0;
        said_by(step(c.step), next);
        EXPECT_EQ(next, c.next) << c.step;
        for (uint32_t n : c.placed) EXPECT_NE(member(n, 0x0C), -1.0f) << c.step << " member " << n;
        EXPECT_EQ(member(c.missing, 0x0C), -1.0f) << c.step;
        if (c.missing == 0) {
            EXPECT_EQ(calls_to(sv::camera_set_eye).size(), 1u) << "the follow sets nothing without the kind-41 actor";
        }
        clear_calls();
    }
}

// Afterwards the camera follows the actor wherever it goes; with no actor the
// follow sets nothing (the missing link is reported once for the routine).
TEST_F(Scene123Camera, TheFollowAddsTheOffsetsToTheActorsPositionEveryFrame) {
    setf(0x801E7770, 1.5f), setf(0x801E7774, 2.5f), setf(0x801E7778, -3.0f);
    setf(0x801E7780, 0.25f), setf(0x801E7784, -0.5f), setf(0x801E7788, 7.0f);
    set_member(0, 0x04, 10.0f), set_member(0, 0x08, 1.0f), set_member(0, 0x0C, 40.0f);
    EXPECT_EQ(run_step(step(11)), 12);
    EXPECT_EQ(run_step(step(15)), 15);
    EXPECT_EQ(points(sv::camera_set_eye), (std::vector<Point>{{11.5f, 3.5f, 37.0f}, {11.5f, 3.5f, 37.0f}}));
    EXPECT_EQ(points(sv::camera_set_look_at), (std::vector<Point>{{10.25f, 0.5f, 47.0f}, {10.25f, 0.5f, 47.0f}}));
    clear_calls();
    mem().u32(sv::kCastManagerObjectWord + 0, 0);
    EXPECT_EQ(run_step(step(15)), 15);
    EXPECT_TRUE(calls_to(sv::camera_set_eye).empty());
    EXPECT_TRUE(calls_to(sv::camera_set_look_at).empty());
}

// Step 12 follows on every call, and once the cast script passes step 19 sets
// a view and places the kind-45 actor; steps 13 and 14 act on their 62nd call.
TEST_F(Scene123Camera, StepsTwelveToFourteenHoldTwoViewsSixtyTwoFramesEach) {
    set_slot_step(4, 0, 19);
    EXPECT_EQ(run_step(step(12)), 12);
    EXPECT_EQ(called(), (V{sv::camera_set_eye, sv::camera_set_look_at, sv::actor_record}));
    set_slot_step(4, 0, 20);
    mem().u32(s123::kCameraCount, 77);
    clear_calls();
    EXPECT_EQ(run_step(step(12)), 13);
    EXPECT_EQ(called(), (V{sv::camera_set_eye, sv::camera_set_look_at, sv::actor_record, sv::camera_set_fovy, sv::camera_set_eye,
                           sv::camera_set_look_at}));
    EXPECT_EQ(points(sv::camera_set_eye)[1], (Point{data(0x801E76C0), 15.5f, std::bit_cast<float>(0x431B3333u)}));
    EXPECT_EQ(points(sv::camera_set_look_at)[1], (Point{-2.0f, data(0x801E76C4), 167.0f}));
    EXPECT_EQ(member(1, 0x04), data(0x801E76C8));
    EXPECT_EQ(member(1, 0x0C), data(0x801E76CC));
    EXPECT_EQ(mem().u32(s123::kCameraCount), 0u);
    for (int call = 1; call <= 61; ++call) ASSERT_EQ(run_step(step(13)), 13) << call;
    clear_calls();
    EXPECT_EQ(run_step(step(13)), 14) << "the 62nd call";
    EXPECT_EQ(points(sv::camera_set_eye), (std::vector<Point>{{-10.5f, data(0x801E76D4), std::bit_cast<float>(0x4304CCCDu)}}));
    EXPECT_EQ(member(1, 0x08), 20.0f);
    for (int call = 1; call <= 61; ++call) ASSERT_EQ(run_step(step(14)), 14) << call;
    EXPECT_EQ(mem().u32(s123::kCameraCount), 61u);
    clear_calls();
    EXPECT_EQ(run_step(step(14)), 15);
    EXPECT_EQ(called(), (V{sv::camera_set_eye, sv::camera_set_look_at})) << "the follow on the 62nd call";
    EXPECT_EQ(mem().u32(s123::kCameraCount), 61u) << "left at 61";
}

TEST_F(Scene123Camera, TheWaitStepsMeetTheMessageScript) {
    for (const auto& [i, threshold] : std::vector<std::pair<int, int>>{{4, 4}, {5, 15}, {7, 20}}) {
        set_slot_step(7, 0, threshold - 1);
        EXPECT_EQ(run_step(step(i)), i) << i;
        set_slot_step(7, 0, threshold);
        EXPECT_EQ(run_step(step(i)), i) << "an empty list never satisfies";
        mem().u32(scenetest::kWaitList, 7).u32(scenetest::kWaitList + 4, 0).u32(scenetest::kWaitList + 8, threshold);
        mem().u32(scenetest::kWaitCount, 1);
        EXPECT_EQ(run_step(step(i)), i + 1) << i;
        mem().u32(scenetest::kWaitCount, 0);
    }
}

}  // namespace scene_123_camera_test
