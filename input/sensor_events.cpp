/*
 * Converts controller sensor events into aim movement. An accelerometer event only refreshes the
 * stored acceleration, in units of gravity; a gyroscope event joins that latest value with its own
 * rates in degrees, runs the motion processor and, if the sample is accepted, adds a pitch and yaw
 * delta.
 */
#include "input/sensor_events.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_sensor.h>

#include "input/device_state.h"

namespace vuderuinput {
namespace {

constexpr float kStandardGravity = 9.80665f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kYawFromRollShare = 1.41f;

}  // namespace

float sensor_time_step(bool has_previous, uint32_t previous_ms, uint32_t now_ms) {
    if (!has_previous) {
        return 0.0f;
    }
    const uint32_t step = now_ms - previous_ms;  // wraps correctly across 2^32 ms
    // A timestamp 10 ms behind wraps to 4294967286, so the upper half of the range counts as
    // backwards.
    if (step >= 0x80000000u) {
        return 0.0f;  // behind the previous sample
    }
    return std::min(static_cast<float>(step) * 0.001f, kMaxSensorStep);
}

void handle_sensor_event(const SDL_ControllerSensorEvent& event) {
    if (event.sensor == SDL_SENSOR_ACCEL) {
        ControllerState* state = get_controller_state(event.which);
        for (int i = 0; i < 3; ++i) {
            state->accel[i] = event.data[i] / kStandardGravity;
        }
        return;
    }
    if (event.sensor != SDL_SENSOR_GYRO) {
        return;
    }
    ControllerState* state = get_controller_state(event.which);
    const float dt = sensor_time_step(state->has_sensor_time, state->sensor_time, event.timestamp);
    const bool accepted =
        state->motion.process_sample(event.data[0] * kDegreesPerRadian, event.data[1] * kDegreesPerRadian,
                                     event.data[2] * kDegreesPerRadian, state->accel[0], state->accel[1],
                                     state->accel[2], dt);
    // Kept for rejected samples too, so the next step is measured from this one.
    state->sensor_time = event.timestamp;
    state->has_sensor_time = true;
    if (!accepted) {
        return;
    }
    const Vec3& g = state->motion.gyro;
    const Vec3& gravity = state->motion.gravity_tracker.gravity;
    const float dx = g.x;
    const float t = gravity.y * g.y + gravity.z * g.z;
    // The yaw rate is the y/z rate, capped by its share along gravity. With rates y 3, z 4 and
    // gravity y 1, z 0, the length is 5 and the cap 4.23, so dy is -4.23.
    const float m = std::min(std::sqrt(g.y * g.y + g.z * g.z), kYawFromRollShare * std::fabs(t));
    const float dy = t > 0.0f ? -m : m;
    add_gyro_delta(event.which, dx, dy);
}

}  // namespace vuderuinput
