#pragma once
// Scene 105's fades of black with the director as their parent: in (mode 2)
// at 1.0 s, the skip halfword cleared before it and once more when it has
// ended; out (mode 1) with sound 10 once the message script has passed its
// list clear, its end waited for. Neither begins while a fade runs.
#include "game/scene_105/scene_105_words.h"

namespace game::scene_105 {

inline constexpr auto fade_script = script(
    step(0x801E2718, 0, fade_over(), at_time(1'000'000), clear_skip(), fade(0, 0, 0, 30, 2)),
    step(0x801E27A0, 1, fade_over(), clear_skip()),
    pass_step(0x801E27D0, 2),
    step(0x801E27E0, 3, step_wait(7, 0, 6)),
    step(0x801E2820, 4, fade_over(), clear_skip(), fade(0, 0, 0, 30, 1), sound(10)),
    step(0x801E2894, 5, fade_over()),
    pass_step(0x801E28BC, 6),
    end_step(0x801E28CC, 7));

}  // namespace game::scene_105
