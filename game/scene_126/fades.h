#pragma once
// Scene 126's fade script: a wait to 0.3 s, five pass steps, at 21.0 s the
// skip halfword cleared, a fade to black over 60 frames and sound 10, the
// wait for the fade, then the rest.
#include "game/scene_steps/script.h"

namespace game::scene_126 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

inline constexpr auto fade_script = script(
    step(0x801E4930, 0, at_time(300'000)),
    pass_steps(0x801E496C, 1, 5),
    step(0x801E49BC, 6, at_time(21'000'000), clear_skip(), fade(0, 0, 0, 60, 1), ::game::steps::sound(10)),
    step(0x801E4A38, 7, fade_over()),
    end_step(0x801E4A60, 8));

}  // namespace game::scene_126
