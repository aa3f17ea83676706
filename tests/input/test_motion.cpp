#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "input/device_state.h"
#include "input/event_handler.h"
#include "input/motion.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/sensor_events.h"
#include "tests/input/event_script.h"
#include "tests/input/input_state_test.h"
#include "tests/input/virtual_controllers.h"

using namespace vuderuinput;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadPerDeg = kPi / 180.0f;

struct Sample {
    Vec3 gyro;  // deg/s
    Vec3 accel; // g
    float dt;
};

// A controller lying flat (gravity along +z in its frame) with a gyro offset
// and a little alternating noise, sampled every `dt`.
std::vector<Sample> lying_still(const Vec3& offset, int count, float dt, float noise = 0.05f) {
    std::vector<Sample> samples;
    for (int i = 0; i < count; ++i) {
        const float n = (i % 2 == 0) ? noise : -noise;
        samples.push_back({{offset.x + n, offset.y - n, offset.z + n}, {0.0f, 0.0f, 1.0f}, i == 0 ? 0.0f : dt});
    }
    return samples;
}

// Slowly turning about x at `rate` deg/s: the accelerometer sees gravity turn
// the other way; the gyro reads the rate plus its offset.
std::vector<Sample> turning_about_x(const Vec3& offset, float rate, int count, float dt) {
    std::vector<Sample> samples;
    for (int i = 0; i < count; ++i) {
        const float angle = rate * kRadPerDeg * dt * static_cast<float>(i);
        samples.push_back({{offset.x + rate, offset.y, offset.z},
                           {0.0f, std::sin(angle), std::cos(angle)},
                           i == 0 ? 0.0f : dt});
    }
    return samples;
}

bool feed(MotionProcessor& p, const Sample& s) {
    return p.process_sample(s.gyro.x, s.gyro.y, s.gyro.z, s.accel.x, s.accel.y, s.accel.z, s.dt);
}

}  // namespace

TEST(StillnessCalibrator, ShortWindowsNeverCorrect) {
    MotionProcessor p;
    // Nine samples of any length.
    for (const Sample& s : lying_still({1.0f, 1.0f, 1.0f}, 9, 1.0f)) feed(p, s);
    EXPECT_EQ(p.offset.count, 0);
    EXPECT_NEAR(p.calibrator.threshold, 1.8f, 1e-5);  // climbs 0.1 per second of samples
    MotionProcessor capped;
    for (const Sample& s : lying_still({1.0f, 1.0f, 1.0f}, 9, 5.0f)) feed(capped, s);
    EXPECT_EQ(capped.offset.count, 0);
    EXPECT_EQ(capped.calibrator.threshold, 2.0f);

    // Ten samples spanning 0.4 s.
    MotionProcessor q;
    float threshold = 1.0f;
    for (const Sample& s : lying_still({1.0f, 1.0f, 1.0f}, 10, 0.04f)) {
        feed(q, s);
        threshold += 0.1f * s.dt;
    }
    EXPECT_EQ(q.offset.count, 0);
    EXPECT_NEAR(q.calibrator.threshold, threshold, 1e-5);
}

// Lying still for 2 s: the first correction comes on the sample that completes
// 2 s and takes the window mean at once; later ones follow a changed offset
// gradually as confidence grows.
TEST(StillnessCalibrator, StillControllerGetsItsOffset) {
    MotionProcessor p;
    const std::vector<Sample> still = lying_still({0.5f, -0.3f, 0.2f}, 40, 0.125f);
    for (std::size_t i = 0; i < still.size(); ++i) {
        const bool corrected = p.calibrator.add_sample(still[i].gyro, still[i].accel, still[i].dt);
        if (i < 16) {
            EXPECT_FALSE(corrected) << i;  // duration below 2 s
        } else {
            EXPECT_TRUE(corrected) << i;
        }
        if (i == 16) {
            EXPECT_EQ(p.offset.count, 1);
            // The window holds 17 samples, the noise does not cancel.
            EXPECT_NEAR(p.offset.x, 0.5f + 0.05f / 17.0f, 1e-5);
            EXPECT_NEAR(p.offset.y, -0.3f - 0.05f / 17.0f, 1e-5);
            EXPECT_NEAR(p.offset.z, 0.2f + 0.05f / 17.0f, 1e-5);
            EXPECT_NEAR(p.offset.gravity_magnitude, 1.0f, 1e-6);
        }
    }
    EXPECT_NEAR(p.offset.x, 0.5f, 0.01f);
    EXPECT_GT(p.calibrator.confidence, 0.0f);

    // The offset drifts: a new still period moves it, not all at once.
    MotionProcessor moved = p;  // a copy keeps working on its own record
    moved.calibrator.window.count = 0;
    moved.calibrator.window.duration = 0.0f;
    float last = moved.offset.x;
    for (const Sample& s : lying_still({0.9f, -0.3f, 0.2f}, 40, 0.125f)) {
        moved.calibrator.add_sample(s.gyro, s.accel, s.dt);
        EXPECT_GE(moved.offset.x, last - 0.01f);
        last = moved.offset.x;
    }
    EXPECT_GT(moved.offset.x, 0.6f);
    EXPECT_NEAR(p.offset.x, 0.5f, 0.01f);  // the original is untouched
}

// Rotation the accelerometer saw across gravity is kept out of the offset; the
// axis along gravity takes the plain mean.
TEST(StillnessCalibrator, AccelerometerRotationIsNotOffset) {
    MotionProcessor p;
    const std::vector<Sample> samples = turning_about_x({0.2f, -0.1f, 0.3f}, 0.5f, 17, 0.125f);
    for (const Sample& s : samples) p.calibrator.add_sample(s.gyro, s.accel, s.dt);
    ASSERT_EQ(p.offset.count, 1);
    EXPECT_NEAR(p.offset.x, 0.2f, 1e-3);   // 0.7 read, 0.5 of it seen turning
    EXPECT_NEAR(p.offset.y, -0.1f, 1e-3);
    EXPECT_NEAR(p.offset.z, 0.3f, 1e-5);
}

// A bump empties the window; a still period that had corrected lowers the
// tolerance when it ends.
TEST(StillnessCalibrator, BumpEndsTheStillPeriod) {
    MotionProcessor p;
    for (const Sample& s : lying_still({0.5f, -0.3f, 0.2f}, 20, 0.125f)) feed(p, s);
    ASSERT_EQ(p.offset.count, 1);
    const float threshold = p.calibrator.threshold;
    const GyroOffset before = p.offset;
    EXPECT_FALSE(p.calibrator.add_sample({30.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 0.125f));
    EXPECT_EQ(p.calibrator.window.count, 0);
    EXPECT_NEAR(p.calibrator.threshold, std::max(1.0f, threshold - 0.1f), 1e-6);
    EXPECT_EQ(p.calibrator.steady_time, 0.0f);
    EXPECT_EQ(p.offset.x, before.x);
}

// A controller lying still, picked up and turned, then put down on its side:
// the offset is found while it lies still, kept while it moves, and the
// calibrated rates read about 0 again once it lies still; gravity follows.
TEST(MotionProcessor, PickedUpTurnedAndPutDown) {
    const Vec3 offset{1.2f, -0.8f, 0.4f};
    uint32_t seed = 12345;
    auto noise = [&seed] {  // deterministic, about +-0.03
        seed = seed * 1664525u + 1013904223u;
        return (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.06f;
    };
    MotionProcessor p;
    const float dt = 0.01f;
    // 3 s flat on the table.
    for (int i = 0; i < 300; ++i) {
        p.process_sample(offset.x + noise(), offset.y + noise(), offset.z + noise(), noise() * 0.01f,
                         noise() * 0.01f, 1.0f + noise() * 0.01f, i == 0 ? 0.0f : dt);
    }
    ASSERT_EQ(p.offset.count, 1);
    EXPECT_NEAR(p.offset.x, offset.x, 0.02f);
    EXPECT_NEAR(p.offset.y, offset.y, 0.02f);
    EXPECT_NEAR(p.offset.z, offset.z, 0.02f);
    EXPECT_NEAR(p.gravity_tracker.gravity.z, -1.0f, 0.05f);
    const GyroOffset found = p.offset;

    // 2 s turning about x at 45 deg/s: 90 degrees, onto its side.
    for (int i = 1; i <= 200; ++i) {
        const float angle = 45.0f * kRadPerDeg * dt * static_cast<float>(i);
        p.process_sample(offset.x + 45.0f + noise(), offset.y + noise(), offset.z + noise(), 0.0f,
                         std::sin(angle), std::cos(angle), dt);
    }
    EXPECT_EQ(p.offset.x, found.x);  // nothing corrected while moving
    EXPECT_NEAR(p.gyro.x, 45.0f, 0.1f);
    EXPECT_NEAR(p.gravity_tracker.gravity.y, -1.0f, 0.1f);

    // 3 s on its side.
    for (int i = 0; i < 300; ++i) {
        p.process_sample(offset.x + noise(), offset.y + noise(), offset.z + noise(), noise() * 0.01f,
                         1.0f + noise() * 0.01f, noise() * 0.01f, dt);
    }
    EXPECT_NEAR(p.gyro.x, 0.0f, 0.1f);
    EXPECT_NEAR(p.gyro.y, 0.0f, 0.1f);
    EXPECT_NEAR(p.gyro.z, 0.0f, 0.1f);
    EXPECT_NEAR(p.gravity_tracker.gravity.y, -1.0f, 0.05f);
    EXPECT_NEAR(p.gravity_tracker.gravity.z, 0.0f, 0.05f);
}

TEST(MotionProcessor, AllZeroSampleChangesNothing) {
    MotionProcessor p;
    for (const Sample& s : lying_still({0.5f, -0.3f, 0.2f}, 5, 0.125f)) feed(p, s);
    const MotionProcessor before = p;
    EXPECT_FALSE(p.process_sample(0, 0, 0, 0, 0, 0, 5.0f));
    EXPECT_EQ(p.calibrator.window.count, before.calibrator.window.count);
    EXPECT_EQ(p.calibrator.window.duration, before.calibrator.window.duration);
    EXPECT_EQ(p.gyro.x, before.gyro.x);
}

// Gravity converges to the measured direction from nothing, and without an
// accelerometer it is only turned with the controller.
TEST(GravityTracker, ConvergesAndTurns) {
    MotionProcessor p;
    for (int i = 0; i < 1000; ++i) p.process_sample(0.001f, 0, 0, 0.0f, 0.0f, 1.0f, 0.01f);
    const Vec3 g = p.gravity_tracker.gravity;
    EXPECT_NEAR(g.x, 0.0f, 1e-3);
    EXPECT_NEAR(g.y, 0.0f, 1e-3);
    EXPECT_NEAR(g.z, -1.0f, 1e-3);

    MotionProcessor q;
    q.gravity_tracker.gravity = {0.0f, -1.0f, 0.0f};
    for (int i = 0; i < 100; ++i) q.process_sample(0.0f, 0.0f, 90.0f, 0.0f, 0.0f, 0.0f, 0.01f);
    EXPECT_NEAR(q.gravity_tracker.gravity.x, -1.0f, 1e-3);
    EXPECT_NEAR(q.gravity_tracker.gravity.y, 0.0f, 1e-3);
    EXPECT_NEAR(q.gravity_tracker.gravity.z, 0.0f, 1e-3);

    // A third of a turn about the diagonal (1, 1, 1) carries the axes round:
    // seen from the turned controller, what lay along z lies along y.
    MotionProcessor d;
    d.gravity_tracker.gravity = {0.0f, 0.0f, 1.0f};
    const float rate = 120.0f / std::sqrt(3.0f);
    for (int i = 0; i < 100; ++i) d.process_sample(rate, rate, rate, 0.0f, 0.0f, 0.0f, 0.01f);
    EXPECT_NEAR(d.gravity_tracker.gravity.x, 0.0f, 1e-3);
    EXPECT_NEAR(d.gravity_tracker.gravity.y, 1.0f, 1e-3);
    EXPECT_NEAR(d.gravity_tracker.gravity.z, 0.0f, 1e-3);
}

// An error below error_min (0.05 g) is corrected at the floor speed only:
// min_speed (0.01 g/s) while the controller does not turn.
TEST(GravityTracker, ASmallErrorIsCorrectedAtTheFloorSpeed) {
    MotionProcessor p;
    p.gravity_tracker.gravity = {0.0f, 0.0f, -1.0f};
    const float l = std::sqrt(0.02f * 0.02f + 1.0f);
    p.gravity_tracker.update({0.0f, 0.0f, 0.0f}, {0.0f, 0.02f / l, 1.0f / l}, 1.0f, 0.1f);
    const Vec3 g = p.gravity_tracker.gravity;
    EXPECT_NEAR(std::sqrt(g.x * g.x + g.y * g.y + (g.z + 1.0f) * (g.z + 1.0f)), 0.01f * 0.1f, 1e-5f);
}

// Once confident, the calibrator stops widening its smallest ranges.
TEST(StillnessCalibrator, AtFullConfidenceTheRangesNoLongerGrow) {
    MotionProcessor p;
    p.calibrator.confidence = 1.0f;
    p.process_sample(0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 0.1f);
    EXPECT_EQ(p.calibrator.min_gyro_range.x, 1.0f);
    EXPECT_EQ(p.calibrator.min_accel_range.z, 0.25f);
}

TEST(SensorTimeStep, FirstSamplesGapsAndStepsBackAreBounded) {
    struct Case {
        bool has_previous;
        uint32_t previous, now;
        float dt;
    };
    const Case cases[] = {
        {false, 0, 123456, 0.0f},        // first sample: not 123 s
        {true, 1000, 1010, 0.01f},
        {true, 1000, 1000, 0.0f},
        {true, 1000, 999, 0.0f},         // behind the previous one: not 4.3 million s
        {true, 1000, 61000, 0.1f},       // a minute's gap counts as the longest step
        {true, 0xFFFFFFF0u, 0x4u, 0.02f},  // the millisecond counter wrapping
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(sensor_time_step(c.has_previous, c.previous, c.now), c.dt, 1e-6) << c.previous << "->" << c.now;
    }
}

namespace {

class GyroAim : public cvtest::InputStateTest {
protected:
    void SetUp() override {
        InputStateTest::SetUp();
        cvtest::full_general_tab();
    }
    void sample(SDL_JoystickID id, int32_t sensor, float x, float y, float z) {
        time_ += 10;
        handle_sdl_event(cvtest::sensor_event(id, sensor, x, y, z, time_));
    }
    uint32_t time_ = 5000;
};

}  // namespace

TEST_F(GyroAim, SensorEventsLatchDeltasPerPoll) {
    set_single_player_mode(true);
    const SDL_JoystickID id = 7;
    sample(id, SDL_SENSOR_ACCEL, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(get_controller_state(id)->accel[2], 0.0f);
    // Three samples of 1 deg/s about x between two polls.
    for (int i = 0; i < 3; ++i) sample(id, SDL_SENSOR_GYRO, kRadPerDeg, 0.0f, 0.0f);
    EXPECT_EQ(get_controller_state(id)->sensor_time, time_);
    EXPECT_NEAR(get_controller_state(id)->motion.calibrator.window.duration, 0.02f, 1e-6);  // first step counted 0
    update_input_state();
    float x = 0.0f;
    float y = 0.0f;
    get_gyro_deltas(0, &x, &y);
    EXPECT_NEAR(x, 3.0f * 0.25f, 1e-4);  // gyro sensitivity 25 %
    EXPECT_EQ(y, 0.0f);
    update_input_state();  // a poll without samples latches nothing
    get_gyro_deltas(0, &x, &y);
    EXPECT_EQ(x, 0.0f);
    // Accelerometer samples are kept in g; sensors other than these two are ignored.
    sample(id, SDL_SENSOR_ACCEL, 0.0f, 0.0f, 9.80665f);
    EXPECT_NEAR(get_controller_state(id)->accel[2], 1.0f, 1e-6);
    sample(id, SDL_SENSOR_ACCEL_L, 5.0f, 5.0f, 5.0f);
    EXPECT_NEAR(get_controller_state(id)->accel[0], 0.0f, 1e-6);
}

// Each gyroscope event is processed with the controller's last accelerometer
// sample, all three axes of it: gravity settles against it.
TEST_F(GyroAim, GyroEventsUseTheLastAccelerometerSample) {
    const SDL_JoystickID id = 9;
    sample(id, SDL_SENSOR_ACCEL, 0.0f, 0.0f, 9.80665f);
    for (int i = 0; i < 1000; ++i) sample(id, SDL_SENSOR_GYRO, 0.001f, 0.0f, 0.0f);
    const Vec3 g = get_controller_state(id)->motion.gravity_tracker.gravity;
    EXPECT_NEAR(g.x, 0.0f, 1e-3);
    EXPECT_NEAR(g.y, 0.0f, 1e-3);
    EXPECT_NEAR(g.z, -1.0f, 1e-3);
}

// Yaw is the rate about the world's vertical, whichever way the controller is held.
TEST_F(GyroAim, YawFollowsGravity) {
    struct Case {
        Vec3 gravity;
        float expected_dy;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, -1.0f}, 10.0f},
        {{0.0f, 0.0f, 1.0f}, -10.0f},
        {{1.0f, 0.0f, 0.0f}, 0.0f},
    };
    SDL_JoystickID id = 20;
    for (const Case& c : cases) {
        ++id;
        get_controller_state(id)->motion.gravity_tracker.gravity = c.gravity;
        sample(id, SDL_SENSOR_GYRO, 0.0f, 0.0f, 10.0f * kRadPerDeg);
        update_input_state();
        std::lock_guard lock(detail::controller_mutex());
        const ControllerState* state = detail::find_controller_state_locked(id);
        EXPECT_NEAR(state->latched_gyro[1], c.expected_dy, 1e-3);
    }
}

// Single-player mode sums every controller; multiplayer reads the player's own.
TEST_F(GyroAim, DeltasPerPlayer) {
    cvtest::VirtualControllers pads;
    SDL_GameController* first = pads.attach(0x045E, 1, "Pad");
    SDL_GameController* second = pads.attach(0x045E, 2, "Pad");
    add_controller(first);
    add_controller(second);
    const SDL_JoystickID a = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(first));
    const SDL_JoystickID b = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(second));
    add_gyro_delta(a, 1.0f, 2.0f);
    add_gyro_delta(b, 3.0f, 4.0f);
    update_input_state();
    set_single_player_mode(true);
    float x = 0.0f;
    float y = 0.0f;
    get_gyro_deltas(0, &x, &y);
    EXPECT_NEAR(x, 1.0f, 1e-6);  // (1 + 3) x 25 %
    EXPECT_NEAR(y, 1.5f, 1e-6);
    set_single_player_mode(false);
    SDL_GameController* list[] = {second};
    assign_players_from_controllers(list, 1);
    get_gyro_deltas(0, &x, &y);
    EXPECT_NEAR(x, 0.75f, 1e-6);
    EXPECT_NEAR(y, 1.0f, 1e-6);
    get_gyro_deltas(1, &x, &y);  // no controller in that slot
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    // The next poll latches what came since: nothing, on both axes.
    update_input_state();
    get_gyro_deltas(0, &x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
}

// Two readings of a still controller a fraction of a degree apart whose
// normalised vectors' dot product rounds past 1: the angle between them is 0,
// not undefined, and the offset stays the gyro's mean.
TEST(StillnessCalibrator, ReadingsWhoseDotProductRoundsPastOneKeepAFiniteOffset) {
    MotionProcessor p;
    const Vec3 a{3.375f, -1.5f, 2.0f}, b{3.375f, -1.500244140625f, 2.0f};
    for (int i = 0; i < 24; ++i) {
        const float n = (i % 2 == 0) ? 0.05f : -0.05f;
        p.calibrator.add_sample({0.5f + n, -0.3f - n, 0.2f + n}, i % 2 == 0 ? a : b, i == 0 ? 0.0f : 0.125f);
        if (p.offset.count == 0) continue;
        SCOPED_TRACE(i);
        EXPECT_NEAR(p.offset.x, 0.5f, 0.01f);
        EXPECT_NEAR(p.offset.y, -0.3f, 0.01f);
        EXPECT_NEAR(p.offset.z, 0.2f, 0.01f);
    }
    EXPECT_GE(p.offset.count, 1);
}
