#pragma once
// Controller sensor samples: accelerometer samples are kept on the controller's
// record; each gyroscope sample runs the controller's motion processor and adds
// its aim delta in player space (pitch from the controller's x rate, yaw about
// the world's vertical however the controller is held).

#include <SDL2/SDL_events.h>

namespace vuderuinput {

// The longest time step one gyroscope sample stands for, in seconds. A first
// sample, a gap in the stream or a timestamp behind the previous one would
// otherwise count as seconds (or days) of rotation and of stillness.
inline constexpr float kMaxSensorStep = 0.1f;

// One SDL controller sensor event; sensors other than the gyroscope and the
// accelerometer are ignored.
void handle_sensor_event(const SDL_ControllerSensorEvent& event);

// The time step in seconds between two gyroscope timestamps in milliseconds:
// 0 without a previous sample or for a step backwards, at most kMaxSensorStep.
float sensor_time_step(bool has_previous, uint32_t previous_ms, uint32_t now_ms);

}  // namespace vuderuinput
