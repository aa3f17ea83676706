// Scene 117's camera through file 43's rows on the kit's fakes: a path begun
// by its clock wait, half way and ended on its first call past its time; a
// rendezvous held below K and on a list not met; step 47 raising member 1 by
// 1.0 and turning it on the frame its rendezvous is met only.
#include <bit>
#include <vector>

#include "game/scene_117/camera.h"
#include "game/scene_117/scene_117.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_117_camera_test {

namespace sv = ::game::step_services;
namespace s117 = ::game::scene_117;

class Scene117Camera : public scenetest::SupportSceneTest {
protected:
    Scene117Camera() : SupportSceneTest(s117::kFile, 2, 5) {}
};

TEST_F(Scene117Camera, StepFivesPathRunsFromItsClockWaitAndEndsOnItsFirstCallPastTwoSeconds) {
    setf(0x801EA034, 150.0f);
    setf(0x801EA038, 8.3f);
    setf(0x801EA03C, 140.0f);
    setf(0x801EA02C, -40.0f);
    setf(0x801EA030, 9.0f);
    set_clock_us(5'599'998);
    EXPECT_EQ(run_step(0x801E1E48), 4);
    EXPECT_TRUE(calls_to(sv::camera_path_fovy_timer_start).empty());
    set_clock_us(5'599'999);
    EXPECT_EQ(run_step(0x801E1E48), 5);
    EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), 1u);
    set_clock_us(5'599'999 + 1'000'000);
    EXPECT_EQ(run_step(0x801E1E94), 5);
    EXPECT_FLOAT_EQ(camera(0x30), 29.3f + (30.5f - 29.3f) * 0.5f);
    EXPECT_FLOAT_EQ(camera(0x38), 145.0f);
    EXPECT_EQ(camera(0x3C), -40.0f) << "the look-at held";
    EXPECT_EQ(camera(0x44), 166.0f);
    EXPECT_EQ(camera(0x1C), 41.5f);
    set_clock_us(5'599'999 + 5'000'000);
    setf(scenetest::kCameraRecord + 0x30, 1.0f);
    EXPECT_EQ(run_step(0x801E1E94), 6);
    EXPECT_EQ(camera(0x30), 1.0f) << "entered past its end: no move";
}

TEST_F(Scene117Camera, StepFortySevenRaisesMemberOneOnceWhenItsRendezvousIsMet) {
    set_member(1, 0x08, -30.0f);
    mem().u16(member_state(1) + 0x12, 100);
    setf(0x801EA158, 36.0f);
    setf(0x801EA15C, -70.0f);
    setf(0x801EA160, 15.0f);
    setf(0x801EA164, -80.0f);
    // Below K, and at K with the list empty: it stays and writes nothing.
    set_slot_step(7, 0, 84);
    EXPECT_EQ(run_step(0x801E2F04), 47);
    set_slot_step(7, 0, 85);
    EXPECT_EQ(run_step(0x801E2F04), 47);
    EXPECT_EQ(member(1, 0x08), -30.0f);
    EXPECT_EQ(heading(1), 100u);
    EXPECT_TRUE(calls_to(sv::camera_set_eye).empty());
    // The list met: raised by 1.0 from where it stands, turned, then the cut and the timer.
    mem().words(scenetest::kWaitList, {7, 0, 85, 0}).u32(scenetest::kWaitCount, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2F04), 48);
    EXPECT_EQ(member(1, 0x08), -29.0f);
    EXPECT_EQ(heading(1), 3185u);
    EXPECT_EQ(camera(0x1C), 36.0f);
    EXPECT_EQ(camera(0x30), -70.0f);
    EXPECT_EQ(camera(0x38), 100.6f);
    EXPECT_EQ(camera(0x3C), -80.0f);
    EXPECT_EQ(camera(0x40), 17.0f);
    EXPECT_EQ(camera(0x44), 118.9f);
    const auto order = called();
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order.back(), sv::camera_path_fovy_timer_start);
}

}  // namespace scene_117_camera_test
