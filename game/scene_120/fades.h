#pragma once
// Scene 120's screen fade script: in from white 0.1 s into the cut (9 frames),
// out to black with sound 10 at 3.2 s (15 frames), each only while no fade
// runs; the START skip's halfword cleared as each fade starts and once the
// fade in has ended.
#include "game/scene_steps/script.h"

namespace game::scene_120 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using ::game::steps::sound;     // the form, not the folder game/sound

inline constexpr auto fade_script = script(
    step(0x801E7C98, 0, fade_over(), at_time(100'000), clear_skip(), fade(255, 255, 255, 9, 2)),
    step(0x801E7D20, 1, fade_over(), clear_skip()),
    pass_steps(0x801E7D50, 2, 8),
    step(0x801E7DD0, 10, fade_over(), at_time(3'200'000), clear_skip(), fade(0, 0, 0, 15, 1), sound(10)),
    step(0x801E7E60, 11, fade_over()),
    end_step(0x801E7E88, 12));

}  // namespace game::scene_120
