#pragma once
// Scene 122's screen fades: black over 9 frames at 0.1 s and over 15 at 3.0 s
// (sound 10), each begun only once no fade runs (the clock not asked while
// one does) with the START skip's halfword cleared, and each waited for; the
// first wait clears the halfword again. A rest follows the hold that no step
// leads to.
#include "game/scene_steps/script.h"

namespace game::scene_122 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

inline constexpr auto fade_script = script(
    step(0x801E92AC, 0, fade_over(), at_time(100'000), clear_skip(), fade(0, 0, 0, 9, 2)),
    step(0x801E9334, 1, fade_over(), clear_skip()),
    pass_steps(0x801E9364, 2, 4),
    step(0x801E93A4, 6, fade_over(), at_time(3'000'000), clear_skip(), fade(0, 0, 0, 15, 1), ::game::steps::sound(10)),
    step(0x801E9434, 7, fade_over()),
    end_step(0x801E945C, 8),
    end_steps(0x801E946C, 9, 1));

}  // namespace game::scene_122
