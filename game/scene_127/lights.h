#pragma once
// Scene 127's light script: the lights made on its first frame, then two grey
// lights facing each other and a dark ambient; the values step goes on to
// step 3, past step 2's entry, and from there the script walks a step a frame
// to its rest at 7.
#include "game/scene_127/scene_127.h"
#include "game/scene_steps/script.h"

namespace game::scene_127 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

inline constexpr auto light_script = script(
    step(0x801E22C4, 0, lights_create()),
    step(0x801E2300, 1, light_count(2), light(0, 179, 179, 179, -64, -64, 26), light(1, 179, 179, 179, 64, 64, -26),
         ambient(40, 40, 40), to(3)),
    pass_steps(0x801E238C, 2, 5),
    end_step(0x801E23DC, 7));

}  // namespace game::scene_127
