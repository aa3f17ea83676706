#pragma once
// Scene 115's lights: created in the first frame (fog cleared), light 0 swept
// along x from the sweep word once in each of steps 2-4 and on every frame of
// step 5.
#include "game/scene_115/scene_115_words.h"

namespace game::scene_115 {

inline constexpr auto lights_script = script(
    step(0x801E2BA4, 0, lights_create()),
    // Three lights, light 0 red with its direction (0, 0, 0) until the sweep turns it.
    step(0x801E2C38, 1, light_count(3), light(0, 255, 0, 0, 0, 0, 0), light(1, 96, 113, 11, -120, 93, -52),
         light(2, 253, 16, 34, -60, -119, 1), ambient(16, 3, 2), set_word(kSweep.word, 16)),
    step(0x801E2CF4, 2, subroutine(kSweepRoutine)),
    step(0x801E2D1C, 3, subroutine(kSweepRoutine)),
    step(0x801E2D44, 4, subroutine(kSweepRoutine)),
    end_step(0x801E2D6C, 5, subroutine(kSweepRoutine)));

}  // namespace game::scene_115
