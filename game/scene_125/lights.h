#pragma once
// Scene 125's light script (actor 1's slot 0): two white lights of colour
// 179 facing each other across the set and a grey ambient, then it holds.
#include "game/scene_125/scene_125.h"
#include "game/scene_steps/script.h"

namespace game::scene_125 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

// clang-format off
inline constexpr auto light_script = script(
    step(0x801E2B44, 0, lights_create()),
    step(0x801E2B80, 1, light_count(2), light(0, 179, 179, 179, -64, -64, 26), light(1, 179, 179, 179, 64, 64, -26),
         ambient(40, 40, 40)),
    pass_steps(0x801E2C0C, 2, 5),
    end_step(0x801E2C5C, 7));
// clang-format on

}  // namespace game::scene_125
