#pragma once
// Scene 123's light script (actor 1's slot 0): two lights and a grey ambient,
// set once; and a script that waits until the light script has passed them.
#include "game/scene_123/scene_123.h"
#include "game/scene_steps/script.h"

namespace game::scene_123 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

// clang-format off
inline constexpr auto light_script = script(
    step(0x801E275C, 0, lights_create()),
    step(0x801E2798, 1, light_count(2), light(0, 170, 170, 170, -20, -64, -53), light(1, 25, 112, 175, 0, 64, 10),
         ambient(40, 40, 40)),
    pass_steps(0x801E2824, 2, 5),
    end_step(0x801E2874, 7));

inline constexpr auto light_wait_script = script(
    step(0x801E2884, 0, step_wait(1, 0, 2)),
    pass_steps(0x801E28C4, 1, 4),
    end_step(0x801E2904, 5));
// clang-format on

}  // namespace game::scene_123
