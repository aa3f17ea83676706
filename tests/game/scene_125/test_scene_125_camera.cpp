// Scene 125's camera steps and its bob through code file 51's rows on the
// kit's fakes; the bob against the MIPS oracle (scene_125_golden.h).
#include <cmath>
#include <limits>

#include "game/scene_125/camera.h"
#include "tests/game/scene_125/scene_125_golden.h"
#include "tests/game/scene_125/scene_125_steps.h"

namespace scene_125_camera_test {

using namespace scene_125_test;
namespace golden = scene_125_oracle;

class Scene125Camera : public Scene125Steps {
protected:
    float eye_y() { return camera(0x34); }
    void set_eye_y(float y) { mem().u32(scenetest::kCameraRecord + 0x34, bits(y)); }
    // The oracle's bob: start (0.3, 0.07), negative (-0.2, -0.045), positive (0.25, 0.06).
    void plant_oracle_bob() {
        const float pairs[6] = {0.3f, 0.07f, -0.2f, -0.045f, 0.25f, 0.06f};
        for (uint32_t i = 0; i < 6; ++i) setf(s125::kBobStartPair + 4 * i, pairs[i]);
    }
    uint32_t camera_step(int i) { return at<&s125::camera_script>(i); }
};

TEST_F(Scene125Camera, TheFirstStepSetsTheNearDistancePlays140SetsTheOpeningShotAndStartsTheBobAndThePath) {
    EXPECT_EQ(run_step(camera_step(0)), 1);
    EXPECT_EQ(called(), (V{sv::camera_set_near, sv::scene_clock_passed, sv::support_sound_play, sv::camera_set_eye,
                           sv::camera_set_look_at, sv::camera_path_fovy_timer_start}));
    EXPECT_EQ(calls()[0].f12, 5.0f);
    EXPECT_EQ(sounds(), V{140});
    EXPECT_EQ(calls()[3].f12, -111.5f);
    EXPECT_EQ(calls()[3].f14, data(0x801E7808));
    EXPECT_EQ(calls()[3].a[2], bits(335.0f));
    EXPECT_EQ(calls()[4].f12, data(0x801E780C));
    EXPECT_EQ(calls()[4].f14, 13.0f);
    // The bob's base is the eye's y just set; offset 0.0; the start pair.
    EXPECT_EQ(f(s125::kBobBase), data(0x801E7808));
    EXPECT_EQ(f(s125::kBobOffset), 0.0f);
    EXPECT_EQ(f(s125::kBobVelocity), data(0x801E77F0));
    EXPECT_EQ(f(s125::kBobAcceleration), data(0x801E77F4));
}

// Forty calls from base 13.7: the eye's y bit for bit, three changes of sign.
TEST_F(Scene125Camera, TheBobFollowsTheOracleThroughItsSignChanges) {
    plant_oracle_bob();
    set_eye_y(13.7f);
    run(s125::vram::bob_start);
    int reloads = 0;
    for (uint32_t k = 0; k < 40; ++k) {
        const float v = f(s125::kBobVelocity), a = f(s125::kBobAcceleration);
        run(s125::vram::bob_step);
        EXPECT_EQ(bits(eye_y()), golden::kBobEyeY[k]) << k;
        if (f(s125::kBobVelocity) != v - a) {
            ASSERT_LT(reloads, 3);
            EXPECT_EQ(static_cast<int>(k), golden::kBobReloads[reloads]) << "reloaded at call " << k;
            ++reloads;
        }
    }
    EXPECT_EQ(reloads, 3);
}

// The first call after the start never reloads (its product is 0.0, even
// when the offset goes negative), nor does a NaN offset; a change of sign does.
TEST_F(Scene125Camera, TheBobReloadsOnlyOnAProductBelowZero) {
    plant_oracle_bob();
    struct Case {
        const char* name;
        float offset, velocity;
        bool reloads;
        float velocity_after;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{"from 0.0 down", 0.0f, -0.5f, false, -0.5f - 0.07f}, Case{"from 0.0 up", 0.0f, 0.5f, false, 0.5f - 0.07f},
                          Case{"to exactly 0.0", 0.5f, -0.5f, false, -0.5f - 0.07f}, Case{"NaN", nan, 1.0f, false, 1.0f - 0.07f},
                          Case{"down through 0.0", 0.25f, -0.5f, true, -0.2f}, Case{"up through 0.0", -0.25f, 0.5f, true, 0.25f}}) {
        setf(s125::kBobBase, 10.0f);
        setf(s125::kBobOffset, c.offset);
        setf(s125::kBobVelocity, c.velocity);
        setf(s125::kBobAcceleration, 0.07f);
        run(s125::vram::bob_step);
        EXPECT_EQ(f(s125::kBobVelocity), c.velocity_after) << c.name;
        EXPECT_EQ(f(s125::kBobAcceleration), c.reloads ? (c.velocity < 0 ? -0.045f : 0.06f) : 0.07f) << c.name;
        if (std::isnan(c.offset)) {
            EXPECT_TRUE(std::isnan(eye_y())) << c.name;
        } else {
            EXPECT_EQ(eye_y(), 10.0f + (c.offset + c.velocity)) << c.name;
        }
    }
}

// While a path runs the bob writes the eye's y after the path's write; the
// call that reports the end writes nothing, saves the pose the last frame
// left and does not bob.
TEST_F(Scene125Camera, APathStepBobsAfterThePathAndSavesThePoseItEndsOn) {
    ASSERT_EQ(run_step(camera_step(0)), 1);
    set_clock_us(1'000'000);
    clear_calls();
    EXPECT_EQ(run_step(camera_step(1)), 1);
    EXPECT_EQ(called(), (V{sv::camera_path_fovy_step}));
    const float t1 = data(0x801E781C), k = 1.0f / t1;
    EXPECT_EQ(camera(0x30), -111.5f + (-51.0f - -111.5f) * k) << "the path's x";
    EXPECT_EQ(eye_y(), f(s125::kBobBase) + f(s125::kBobOffset)) << "the bob's y";
    EXPECT_NE(f(s125::kBobOffset), 0.0f);
    const float offset = f(s125::kBobOffset);
    const float pose[6] = {camera(0x30), camera(0x34), camera(0x38), camera(0x3C), camera(0x40), camera(0x44)};
    set_clock_us(static_cast<uint64_t>(t1 * 1'000'000.0f) + 1);
    EXPECT_EQ(run_step(camera_step(1)), 2);
    EXPECT_EQ(f(s125::kBobOffset), offset) << "no bob on the last call";
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(f(s125::kSavedEye + 4 * i), pose[i]) << i;
        EXPECT_EQ(f(s125::kSavedLook + 4 * i), pose[3 + i]) << i;
    }
    // Step 3 starts from the saved pose.
    EXPECT_EQ(run_step(camera_step(2)), 3) << "its time long come";
    advance_us(500'000);
    clear_calls();
    run_step(camera_step(3));
    const auto path = calls_to(sv::camera_path_fovy_step);
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0].a[2], bits(pose[0]));
    EXPECT_EQ(path[0].stack[4], bits(pose[3])) << "look-at x from the saved pose";
}

// The waits between the paths bob on every call, before the clock; on the
// pass of step 6 the fixed shot then overrides the bob's y; step 7 does not bob.
TEST_F(Scene125Camera, TheWaitsBobBeforeTheClockAndStepSevenNoLonger) {
    ASSERT_EQ(run_step(camera_step(0)), 1);
    for (int s : {2, 4, 6}) {
        const float offset = f(s125::kBobOffset);
        set_clock_us(0);
        clear_calls();
        EXPECT_EQ(run_step(camera_step(s)), s) << s;
        EXPECT_EQ(called(), V{sv::scene_clock_passed}) << s;
        EXPECT_NE(f(s125::kBobOffset), offset) << s << " bobbed";
        EXPECT_EQ(eye_y(), f(s125::kBobBase) + f(s125::kBobOffset)) << s;
    }
    set_clock_us(7'400'000);
    const float offset = f(s125::kBobOffset);
    EXPECT_EQ(run_step(camera_step(6)), 7);
    EXPECT_NE(f(s125::kBobOffset), offset) << "bobbed first";
    EXPECT_EQ(eye_y(), data(0x801E7850)) << "then the shot's y";
    EXPECT_EQ(camera(0x38), 14.4f);
    set_clock_us(8'399'998);
    const float kept = f(s125::kBobOffset);
    EXPECT_EQ(run_step(camera_step(7)), 7);
    EXPECT_EQ(f(s125::kBobOffset), kept);
}

// Step 7 places the kind-328 actor; step 11 turns the kind-41 and kind-45
// actors to 0; steps 21 to 23 place the listed members.
TEST_F(Scene125Camera, TheShotsPlaceAndTurnTheCastTheyShow) {
    for (uint32_t n = 0; n < 4; ++n) mem().u16(member_state(n) + 0x12, 777).u32(member_state(n) + 0x08, bits(-3.0f));
    set_clock_us(8'399'999);
    EXPECT_EQ(run_step(camera_step(7)), 8);
    EXPECT_EQ(member(2, 0x04), 0.0f);
    EXPECT_EQ(member(2, 0x08), 2.0f);
    EXPECT_EQ(member(2, 0x0C), 95.0f);
    EXPECT_EQ(heading(2), 4096u);
    EXPECT_EQ(heading(3), 777u);
    EXPECT_EQ(run_step(camera_step(11)), 12);
    EXPECT_EQ(heading(0), 0u);
    EXPECT_EQ(heading(1), 0u);
    EXPECT_EQ(member(0, 0x08), -3.0f) << "only the heading";
    set_clock_us(48'299'999);
    EXPECT_EQ(run_step(camera_step(21)), 22);
    EXPECT_EQ(member(0, 0x04), data(0x801E78B8));
    EXPECT_EQ(member(0, 0x0C), data(0x801E78BC));
    EXPECT_EQ(member(1, 0x04), data(0x801E78C0));
    EXPECT_EQ(run_step(camera_step(22)), 23);
    EXPECT_EQ(member(1, 0x04), data(0x801E78DC));
    EXPECT_EQ(heading(1), 4096u);
    EXPECT_EQ(member(3, 0x04), data(0x801E78E4));
    EXPECT_EQ(run_step(camera_step(23)), 24);
    EXPECT_EQ(member(3, 0x04), data(0x801E7900));
    EXPECT_EQ(member(3, 0x0C), 69.0f);
    EXPECT_EQ(member(3, 0x08), 0.0f);
}

// The meetings: the message script's step first, then the wait list.
TEST_F(Scene125Camera, TheMeetingStepsWaitForTheMessageStepAndThenTheList) {
    for (const auto& [s, n] : {std::pair{10, 4}, std::pair{12, 9}, std::pair{13, 12}, std::pair{15, 17}}) {
        set_slot_step(7, 0, n - 1);
        clear_calls();
        EXPECT_EQ(run_step(camera_step(s)), s);
        EXPECT_TRUE(calls_to(sv::step_wait_done).empty()) << s;
        set_slot_step(7, 0, n);
        EXPECT_EQ(run_step(camera_step(s)), s) << "the list empty";
        mem().words(scenetest::kWaitList, {7, 0, static_cast<uint32_t>(n), 0});
        mem().u32(scenetest::kWaitCount, 1);
        EXPECT_EQ(run_step(camera_step(s)), s + 1);
        mem().u32(scenetest::kWaitCount, 0);
    }
}

}  // namespace scene_125_camera_test
