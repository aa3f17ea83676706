#pragma once
// Scene 121's light scripts: the light script makes three lights and the grey
// ambient (40, 40, 40), clears the ambient cycle's words and then runs the
// cycle (by hand, scene_121_steps.cpp) on every call; the rise script, once
// actor 1's slot 0 is at step 2, raises light 2 from black towards (127, 255,
// 255) over 60 frames from 6.3 s.
#include "game/scene_121/scene_121.h"
#include "game/scene_steps/script.h"
#include "game/vram/scene_121.h"

namespace game::scene_121 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

inline constexpr auto light_script = script(
    step(0x801E1D38, 0, lights_create()),
    step(0x801E2280, 1, light_count(3), light(0, 80, 70, 90, -64, -64, 15), light(1, 80, 70, 90, 64, 64, 15),
         light(2, 0, 0, 0, 0, 64, -32), ambient(40, 40, 40), flag_setter(kCycleCounter, 0, 0)),
    end_step(0x801E2340, 2, subroutine(vram::func_801E1D74_12C8724)));

inline constexpr auto light_rise_script = script(
    step(0x801E2368, 0, step_wait(1, 0, 2)),
    step(0x801E23B8, 1, at_time(6'300'000), frame_timer_start(1, 1)),
    step(0x801E2404, 2, frames_passed(1, 1, 60), frame_timer_stop(1, 1),
         hold(frame_ramp(1, 1, 60,
                         recipe(Recipe::product, ramp_call(sv::scene_light_colour_set, 2, 0.0f, 127.0f, 0.0f, 255.0f, 0.0f, 255.0f))))),
    end_step(0x801E25B8, 3));

}  // namespace game::scene_121
