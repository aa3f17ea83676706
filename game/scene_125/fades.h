#pragma once
// Scene 125's screen fades: black over 9 frames at 0.1 s and over 15 at
// 50,299,999 us (sound 10), each begun only once no fade runs (the clock not
// asked while one does) with the START skip's halfword cleared, and each
// waited for; the first wait clears the halfword again. Its rest is step 8,
// the step actor 6's slot 0 reaches for the kind-285 actor's last sounds to stop.
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_125 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

inline constexpr auto fade_script = script(
    fade_step_at(0x801E678C, 0, 100'000, 9, 2),
    step(0x801E6814, 1, fade_over(), clear_skip()),
    pass_steps(0x801E6844, 2, 4),
    step(0x801E6884, 6, fade_over(), at_time(50'299'999), clear_skip(), fade(0, 0, 0, 15, 1), ::game::steps::sound(10)),
    step(0x801E6914, 7, fade_over()),
    end_step(0x801E693C, 8));

}  // namespace game::scene_125
