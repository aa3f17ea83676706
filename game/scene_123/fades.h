#pragma once
// Scene 123's screen fades: black over 9 frames at 0.1 s (the clock not asked
// while a fade runs), waited for with the START skip's halfword cleared again;
// then, once the camera (actor 0) reaches step 15, a count of 92 frames run
// while no fade runs and black over 15 frames with sound 10, waited for.
#include "game/scene_123/scene_123.h"
#include "game/scene_steps/script.h"

namespace game::scene_123 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

inline constexpr auto fade_script = script(
    step(0x801E5F68, 0, fade_over(), at_time(100'000), clear_skip(), fade(0, 0, 0, 9, 2)),
    step(0x801E5FF0, 1, fade_over(), clear_skip()),
    pass_steps(0x801E6020, 2, 3),
    step(0x801E6050, 5, step_wait(0, 0, 15), set_word(kFadeCount, 0)),
    step(0x801E6098, 6, fade_over(), count_below(kFadeCount, 91), clear_skip(), fade(0, 0, 0, 15, 1), ::game::steps::sound(10)),
    step(0x801E6130, 7, fade_over()),
    end_step(0x801E6158, 8));

}  // namespace game::scene_123
