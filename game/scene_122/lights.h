#pragma once
// Scene 122's light scripts. The light script makes two lights and a dark
// ambient; light 0 goes black once actor 3's slot 2 reaches step 11; from
// 12.8 s to 13.8 s both directions are rewritten on every call; then three
// ramps on the frame timer (1, 0), each tested before it writes (so its end
// value is never written): light 0 grey to 150 over 30 frames, from 16,299,999
// us 150 to 200 over 60, and from 19,799,999 us light 1 to (0, 100, 255) over
// 30 with new directions; at 38,199,996 us the final lights and ambient. The
// wait script holds until actor 1's slot 0 has passed the light values.
#include "game/scene_122/scene_122.h"
#include "game/scene_steps/script.h"

namespace game::scene_122 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

// Light k's colour on the frame timer (1, 0) over n frames, each value start + span x e / n.
constexpr auto light_ramp(int32_t k, uint32_t n, Val r0, Val r, Val g0, Val g, Val b0, Val b) {
    return frame_ramp(1, 0, n, ramp_call(sv::scene_light_colour_set, k, r0, r, g0, g, b0, b));
}

// clang-format off
inline constexpr auto light_script = script(
    step(0x801E2438, 0, lights_create()),
    step(0x801E2474, 1, light_count(2), light(0, 170, 170, 170, -20, -64, -53), light(1, 25, 112, 175, 0, 64, 10),
         ambient(40, 40, 40)),
    step(0x801E2500, 2, step_wait(3, 2, 11), light_colour(0, 0, 0, 0)),
    step(0x801E2554, 3, at_time(13'800'000), frame_timer_start(1, 0),
         hold(from_time(12'800'000, light_direction(0, 0, -10, 64), light_direction(1, 0, 64, -10)))),
    step(0x801E25DC, 4, frames_passed(1, 0, 30), frame_timer_stop(1, 0),
         hold(light_ramp(0, 30, 0.0f, 150.0f, 0.0f, 150.0f, 0.0f, 150.0f))),
    step(0x801E2700, 5, at_time(16'299'999), frame_timer_start(1, 0)),
    step(0x801E274C, 6, frames_passed(1, 0, 60), frame_timer_stop(1, 0),
         hold(light_ramp(0, 60, 150.0f, 50.0f, 150.0f, 50.0f, 150.0f, 50.0f))),
    step(0x801E287C, 7, at_time(19'799'999), light_direction(0, 0, -10, 64), light_direction(1, 0, 64, 20),
         frame_timer_start(1, 0)),
    step(0x801E28F0, 8, frames_passed(1, 0, 30), frame_timer_stop(1, 0),
         hold(light_ramp(1, 30, 0.0f, 0.0f, 0.0f, 100.0f, 0.0f, 255.0f))),
    step(0x801E2AA4, 9, at_time(38'199'996), light(0, 80, 70, 90, -32, 64, 32), light(1, 80, 70, 90, 32, -64, -32),
         ambient(230, 230, 230)),
    pass_steps(0x801E2B44, 10, 4),
    end_step(0x801E2B84, 14));

inline constexpr auto light_wait_script = script(
    step(0x801E2B94, 0, step_wait(1, 0, 2)),
    pass_steps(0x801E2BD4, 1, 4),
    end_step(0x801E2C14, 5));
// clang-format on

}  // namespace game::scene_122
