#pragma once
// Scene 120's light scripts: the light script makes two dark lights and a
// black ambient and rests once actor 0's slot 0 has left step 0; the
// light-cycle script, once actor 1's slot 0 is at step 2, turns both lights
// black and clears the cycle's words (the lights-off reset), then runs the
// light cycle (by hand, scene_120_steps.cpp) on every call while actor 0's
// slot 0 is still at step 0.
#include "game/scene_120/scene_120.h"
#include "game/scene_steps/routine_of.h"
#include "game/scene_steps/script.h"
#include "game/vram/scene_120.h"

namespace game::scene_120 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

// The lights-off reset: lights 0 and 1 black, then the cycle's phase, counter
// and lowering counter 0, in this order.
inline constexpr auto kLightsOff = routine_of(light_colour(0, 0, 0, 0), light_colour(1, 0, 0, 0), set_word(kCyclePhase, 0),
                                              set_word(kCycleCounter, 0), set_word(kLowering, 0));

inline constexpr auto light_script = script(
    step(0x801E27A8, 0, lights_create()),
    step(0x801E27E4, 1, light_count(2), light(0, 0, 0, 0, 0, 0, -64), light(1, 0, 0, 0, 0, 64, 32), ambient(0, 0, 0)),
    step(0x801E2870, 2, step_wait(0, 0, 1)),
    pass_steps(0x801E28AC, 3, 7),
    end_step(0x801E291C, 10));

inline constexpr auto light_cycle_script = script(
    step(0x801E32F0, 0, step_wait(1, 0, 2), subroutine(vram::lights_off_reset)),
    step(0x801E333C, 1, step_wait(0, 0, 1), hold(subroutine(vram::light_cycle))),
    pass_steps(0x801E3384, 2, 7),
    end_step(0x801E33F4, 9));

}  // namespace game::scene_120
