#pragma once
// Scene 115's lights: created in the first frame (fog cleared), light 0 swept
// along x from the sweep word once in each of steps 2-4 and on every frame of
// step 5.
#include "game/scene_115/scene_115_words.h"

namespace game::scene_115 {

inline constexpr auto lights_script = script(
    step(0x801E2BA4, 0, lights_create()),
    later_steps(0x801E2C38, 1, 1),
    later_steps(0x801E2CF4, 2, 1),
    step(0x801E2D1C, 3, subroutine(kSweepRoutine)),
    step(0x801E2D44, 4, subroutine(kSweepRoutine)),
    later_steps(0x801E2D6C, 5, 1));

}  // namespace game::scene_115
