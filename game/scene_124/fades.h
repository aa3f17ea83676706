#pragma once
// Scene 124's screen fades: in from black over 30 frames at 0.5 s and out to
// black over 60 at 13.5 s, each begun only once no fade runs (the clock not
// asked while one does) with the START skip's halfword cleared, and each
// waited for; the first wait clears the halfword again.
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_124 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

inline constexpr auto fade_script = script(
    fade_step_at(0x801E3804, 0, 500'000, 30, 2),
    step(0x801E388C, 1, fade_over(), clear_skip()),
    pass_step(0x801E38BC, 2),
    fade_step_at(0x801E38CC, 3, 13'500'000, 60, 1),
    step(0x801E3954, 4, fade_over()),
    end_step(0x801E397C, 5));

}  // namespace game::scene_124
