#pragma once
// Scene 124's light script: the lights made, then two white lights and the
// grey ambient (40, 40, 40); then the rest.
#include "game/scene_steps/script.h"

namespace game::scene_124 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

inline constexpr auto light_script = script(
    step(0x801E1DD8, 0, lights_create()),
    step(0x801E1E14, 1, light_count(2), light(0, 179, 179, 179, -64, -64, 26), light(1, 179, 179, 179, 64, 64, -26),
         ambient(40, 40, 40)),
    end_step(0x801E1EA0, 2));

}  // namespace game::scene_124
