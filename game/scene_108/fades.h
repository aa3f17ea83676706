#pragma once
// Scene 108's fades (actor 6's slot 0 in the program run's data): black, 30
// frames, mode 2 at 1.0 s and mode 1 once the clock has passed 22.6 s, neither
// begun while a fade runs; the skip halfword cleared before each and once
// more when the first has ended.
#include "game/scene_108/scene_108_words.h"

namespace game::scene_108 {

inline constexpr auto fade_script = script(
    fade_step_at(0x801E7604, 0, 1'000'000, 30, 2),
    step(0x801E768C, 1, fade_over(), clear_skip()),
    pass_steps(0x801E76BC, 2, 3),
    step(0x801E76EC, 5, at_time(22'600'000)),
    step(0x801E7728, 6, fade_over(), clear_skip(), fade(0, 0, 0, 30, 1)),
    step(0x801E7794, 7, fade_over()),
    pass_step(0x801E77BC, 8),
    end_step(0x801E77CC, 9));

}  // namespace game::scene_108
