#pragma once
// Scene 121's screen fade script: a wait until 0.3 s, two pass steps, then at
// 9.3 s the START skip's halfword cleared and the fade to white over 60
// frames; the rest once the fade has ended.
#include "game/scene_steps/script.h"

namespace game::scene_121 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

inline constexpr auto fade_script = script(
    step(0x801E3ACC, 0, at_time(300'000)),
    pass_steps(0x801E3B08, 1, 2),
    step(0x801E3B28, 3, at_time(9'300'000), clear_skip(), fade(255, 255, 255, 60, 1)),
    step(0x801E3B9C, 4, fade_over()),
    end_step(0x801E3BC4, 5));

}  // namespace game::scene_121
