// Scene 117's camera through file 43's rows on the kit's fakes: a path begun
// by its clock wait, half way and ended on its first call past its time; a
// rendezvous held below K and on a list not met; step 47 raising member 1 by
// 1.0 and turning it on the frame its rendezvous is met only.
#include <bit>
#include <tuple>
#include <vector>

#include "game/scene_117/camera.h"
#include "game/scene_117/scene_117.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_117_camera_test {

namespace sv = ::game::step_services;
namespace s117 = ::game::scene_117;

// Google Test builds a new fixture object for each TEST_F, so the constructor's three arguments
// hold for every test below without a SetUp in any of them.
class Scene117Camera : public scenetest::SupportSceneTest {
protected:
    Scene117Camera() : SupportSceneTest(s117::kFile, 2, 5) {}
};

// Each camera cut: its field of view, eye and look-at in that order, each
// data float planted with a value of its own.
TEST_F(Scene117Camera, EachCutSetsItsFieldOfViewEyeAndLookAtInOrder) {
    // Neighbouring floats are four bytes apart, so their planted values differ by 1.0 and a read
    // from the wrong address shows as a wrong number. 0x801EA0E4 lies 228 bytes past the base and
    // gives 228 * 0.25 + 400 = 457.0, the word after it 458.0. These values are exact in a float,
    // which lets the test compare with EXPECT_EQ.
    const auto d = [](uint32_t a) { return static_cast<float>(a - 0x801EA000) * 0.25f + 400.0f; };
    // The end address is included, which makes 41 floats. Numbers written out in the rows below,
    // such as 113.4f, are not planted and have to come from the step itself.
    for (uint32_t a = 0x801EA0E4; a <= 0x801EA184; a += 4) setf(a, d(a));
    struct Cut {
        uint32_t vram;
        int32_t index, next;
        float fovy;
        // The eye's three coordinates come first, then the look-at's three.
        float w[6];
    };
    // Step 47 sets the same three things but also waits for a rendezvous and moves a member, so it
    // has a test of its own at the end of the file.
    const Cut cuts[] = {
        {0x801E25C8, 21, 22, 41.5f, {d(0x801EA0E4), d(0x801EA0E8), 113.4f, d(0x801EA0EC), d(0x801EA0F0), 124.9f}},
        {0x801E26D8, 24, 25, 41.5f, {d(0x801EA0F4), d(0x801EA0F8), 105.6f, d(0x801EA0FC), d(0x801EA100), 124.2f}},
        {0x801E27E8, 27, 28, 41.5f, {d(0x801EA104), d(0x801EA108), 118.1f, d(0x801EA10C), d(0x801EA110), 119.2f}},
        {0x801E28F8, 30, 31, 41.5f, {d(0x801EA114), 17.5f, 106.7f, -87.5f, d(0x801EA118), 119.3f}},
        {0x801E2A08, 33, 34, 41.5f, {d(0x801EA11C), 1.0f, 113.3f, d(0x801EA120), d(0x801EA124), 119.2f}},
        {0x801E2B18, 36, 37, 41.5f, {d(0x801EA128), d(0x801EA12C), 118.4f, d(0x801EA130), d(0x801EA134), 119.2f}},
        {0x801E2C28, 39, 40, 41.5f, {d(0x801EA138), 9.5f, 106.8f, d(0x801EA13C), 16.0f, 119.2f}},
        {0x801E2D38, 42, 43, 41.5f, {d(0x801EA140), d(0x801EA144), 112.4f, d(0x801EA148), d(0x801EA14C), 124.2f}},
        {0x801E2E48, 45, 46, 41.5f, {-105.5f, 11.0f, 113.3f, d(0x801EA150), d(0x801EA154), 118.7f}},
        {0x801E3150, 51, 52, 41.5f, {-84.0f, d(0x801EA17C), 97.0f, d(0x801EA180), d(0x801EA184), 116.5f}},
    };
    // As in a MIPS o32 call, the first two floats arrive in f12 and f14 and the third in an
    // integer register. Its bits must be reinterpreted as a float; a plain conversion would turn
    // the bit pattern into a huge number.
    const auto point = [](const scenetest::ServiceCall& c) { return std::vector<float>{c.f12, c.f14, std::bit_cast<float>(c.a[2])}; };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.index);
        // Without this the log would still hold the previous cut's calls, and index 0 below would
        // not be this cut's field of view.
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.next);
        // An ASSERT, because the lines below index three calls and must not run on a shorter log.
        ASSERT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at}));
        EXPECT_EQ(calls()[0].f12, c.fovy);
        EXPECT_EQ(point(calls()[1]), (std::vector<float>{c.w[0], c.w[1], c.w[2]}));
        EXPECT_EQ(point(calls()[2]), (std::vector<float>{c.w[3], c.w[4], c.w[5]}));
    }
}

// Each camera path's fourteen values as the path service is asked them.
TEST_F(Scene117Camera, EachCameraPathAsksTheServiceItsOwnPoints) {
    // The base is lower than in the first test because the range starts at 0x801E9FE0: with
    // 0x801EA000 the unsigned subtraction would wrap for the first addresses. 0x801E9FE0 gives 224
    // * 0.25 + 400 = 456.0.
    const auto d = [](uint32_t a) { return static_cast<float>(a - 0x801E9F00) * 0.25f + 400.0f; };
    for (uint32_t a = 0x801E9FE0; a <= 0x801EA1D8; a += 4) setf(a, d(a));
    // Each row is the routine, its step, the path's length in seconds and fourteen values: eye
    // from and to, look-at from and to, then field of view from and to. Where one address stands
    // in both halves of a pair, as in step 5's look-at, that part holds still. A length can be a
    // planted float too: step 3's is d(0x801EA008) = 466.0.
    const std::tuple<uint32_t, int32_t, float, std::vector<float>> rows[] = {
        {0x801E1C54, 1, 4.0f, {16.3f, 2.6f, 157.0f, d(0x801E9FE4), d(0x801E9FE8), d(0x801E9FEC), d(0x801E9FF0), d(0x801E9FF4), d(0x801E9FF8), d(0x801E9FFC), d(0x801EA000), d(0x801EA004), d(0x801E9FE0), d(0x801E9FE0)}},
        {0x801E1D74, 3, d(0x801EA008), {-59.8f, 10.7f, d(0x801EA00C), d(0x801EA010), 12.5f, d(0x801EA014), d(0x801EA018), d(0x801EA01C), d(0x801EA020), d(0x801EA024), 7.0f, d(0x801EA028), 41.5f, 41.5f}},
        {0x801E1E94, 5, 2.0f, {29.3f, 6.3f, d(0x801EA034), 30.5f, d(0x801EA038), d(0x801EA03C), d(0x801EA02C), d(0x801EA030), 166.0f, d(0x801EA02C), d(0x801EA030), 166.0f, 41.5f, 41.5f}},
        {0x801E1F9C, 7, d(0x801EA040), {-9.1f, 3.4f, d(0x801EA044), d(0x801EA048), d(0x801EA04C), d(0x801EA050), d(0x801EA054), d(0x801EA058), d(0x801EA05C), d(0x801EA060), 11.0f, d(0x801EA064), 41.5f, 41.5f}},
        {0x801E20BC, 9, 5.0f, {-89.0f, 22.3f, d(0x801EA068), d(0x801EA06C), d(0x801EA070), d(0x801EA074), d(0x801EA078), d(0x801EA07C), 126.5f, d(0x801EA080), d(0x801EA084), d(0x801EA088), 29.5f, 29.5f}},
        {0x801E21D8, 11, d(0x801EA08C), {-83.7f, 1.6f, d(0x801EA090), d(0x801EA094), 3.5f, 100.0f, d(0x801EA098), d(0x801EA09C), 126.0f, d(0x801EA0A0), 18.0f, d(0x801EA0A4), 41.5f, 41.5f}},
        {0x801E22F8, 13, 2.0f, {-81.7f, 8.5f, d(0x801EA0A8), d(0x801EA0AC), d(0x801EA0B0), d(0x801EA0B4), d(0x801EA0B8), d(0x801EA0BC), 121.5f, -87.0f, d(0x801EA0C0), d(0x801EA0C4), 41.5f, 41.5f}},
        {0x801E2464, 18, 3.0f, {-129.6f, 2.3f, d(0x801EA0D4), d(0x801EA0D8), d(0x801EA0DC), d(0x801EA0E0), d(0x801EA0C8), d(0x801EA0CC), d(0x801EA0D0), d(0x801EA0C8), d(0x801EA0CC), d(0x801EA0D0), 41.5f, 41.5f}},
        {0x801E2FEC, 48, 3.0f, {-75.9f, 14.3f, d(0x801EA174), d(0x801EA178), 16.0f, 100.5f, d(0x801EA168), 17.0f, d(0x801EA16C), d(0x801EA168), 17.0f, d(0x801EA16C), d(0x801EA170), d(0x801EA170)}},
        {0x801E325C, 55, 8.0f, {-84.0f, 8.9f, 97.0f, d(0x801EA190), d(0x801EA194), d(0x801EA198), d(0x801EA188), d(0x801EA18C), 116.5f, d(0x801EA188), d(0x801EA18C), 116.5f, 41.5f, 41.5f}},
        {0x801E3360, 57, d(0x801EA1A8), {-91.5f, 3.1f, d(0x801EA1AC), d(0x801EA1B0), 3.0f, d(0x801EA1B4), d(0x801EA19C), d(0x801EA1A0), d(0x801EA1A4), d(0x801EA19C), d(0x801EA1A0), d(0x801EA1A4), 29.5f, 29.5f}},
        {0x801E3464, 59, 4.0f, {-125.9f, 7.2f, d(0x801EA1BC), d(0x801EA1C0), d(0x801EA1C4), d(0x801EA1C8), -81.5f, d(0x801EA1B8), d(0x801EA1CC), d(0x801EA1D0), d(0x801EA1B8), 113.0f, d(0x801EA1D4), d(0x801EA1D8)}},
    };
    for (const auto& [vram, i, t1, want] : rows) {
        SCOPED_TRACE(i);
        expect_fovy_path(vram, i, t1, want);
    }
}

// Step 4 is the clock wait that starts the path's timer, and step 5 is the path itself, so the two
// must run in this order for the elapsed time to mean anything.
TEST_F(Scene117Camera, StepFivesPathRunsFromItsClockWaitAndEndsOnItsFirstCallPastTwoSeconds) {
    setf(0x801EA034, 150.0f);
    setf(0x801EA038, 8.3f);
    setf(0x801EA03C, 140.0f);
    setf(0x801EA02C, -40.0f);
    setf(0x801EA030, 9.0f);
    // One microsecond short of the wait's time: the step stays and starts no timer.
    set_clock_us(5'599'998);
    EXPECT_EQ(run_step(0x801E1E48), 4);
    EXPECT_TRUE(calls_to(sv::camera_path_fovy_timer_start).empty());
    // The limit itself already counts as passed, and the timer starts in that same call, so the
    // path's zero is 5,599,999 us.
    set_clock_us(5'599'999);
    EXPECT_EQ(run_step(0x801E1E48), 5);
    EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), 1u);
    // One second into a path of 2.0 s is the fraction 0.5: the eye's x goes from 29.3 to 30.5 and
    // stands at 29.9, its z from 150.0 to 140.0 and stands at 145.0.
    set_clock_us(5'599'999 + 1'000'000);
    EXPECT_EQ(run_step(0x801E1E94), 5);
    // The moving values are compared with a tolerance for rounding, while the held ones further
    // down must match exactly.
    EXPECT_FLOAT_EQ(camera(0x30), 29.3f + (30.5f - 29.3f) * 0.5f);
    EXPECT_FLOAT_EQ(camera(0x38), 145.0f);
    EXPECT_EQ(camera(0x3C), -40.0f) << "the look-at held";
    EXPECT_EQ(camera(0x44), 166.0f);
    EXPECT_EQ(camera(0x1C), 41.5f);
    set_clock_us(5'599'999 + 5'000'000);
    // A mark in the eye's x. If the call past the end still wrote the camera, the 1.0 would be
    // gone.
    setf(scenetest::kCameraRecord + 0x30, 1.0f);
    EXPECT_EQ(run_step(0x801E1E94), 6);
    EXPECT_EQ(camera(0x30), 1.0f) << "entered past its end: no move";
}

// The rendezvous needs both the other script's step to have reached K, here 85, and the wait list
// to be met. The test fails each condition in turn before it lets both hold.
TEST_F(Scene117Camera, StepFortySevenRaisesMemberOneOnceWhenItsRendezvousIsMet) {
    // A start height other than zero tells adding 1.0 from storing 1.0: the result must be -29.0.
    set_member(1, 0x08, -30.0f);
    // This is the halfword that heading(1) reads back; 100 marks it as not yet turned.
    mem().u16(member_state(1) + 0x12, 100);
    setf(0x801EA158, 36.0f);
    setf(0x801EA15C, -70.0f);
    setf(0x801EA160, 15.0f);
    setf(0x801EA164, -80.0f);
    // Below K, and at K with the list empty: it stays and writes nothing.
    set_slot_step(7, 0, 84);
    EXPECT_EQ(run_step(0x801E2F04), 47);
    // K is reached now, but no list has been set, so the step must still hold.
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
    // The heading is set outright and not added to the old 100, unlike the height above it.
    EXPECT_EQ(heading(1), 3185u);
    EXPECT_EQ(camera(0x1C), 36.0f);
    EXPECT_EQ(camera(0x30), -70.0f);
    EXPECT_EQ(camera(0x38), 100.6f);
    EXPECT_EQ(camera(0x3C), -80.0f);
    EXPECT_EQ(camera(0x40), 17.0f);
    EXPECT_EQ(camera(0x44), 118.9f);
    const auto order = called();
    // Field of view, eye, look-at and the timer start make four. The size is a lower bound, so
    // other services may be called as well, and only the last place is pinned.
    ASSERT_GE(order.size(), 4u);
    // Step 48 is a timed path, so its timer starts once the cut is in place, as step 4 does for
    // step 5.
    EXPECT_EQ(order.back(), sv::camera_path_fovy_timer_start);
}

}  // namespace scene_117_camera_test
