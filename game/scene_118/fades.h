#pragma once
// Scene 118's screen fade script: in from white 0.1 s into the cut (9 frames),
// out to black with sound 10 at 6,829,999 us (15 frames), each only while no
// fade runs; the START skip's halfword cleared as each fade starts and once
// the fade in has ended.
#include "game/scene_steps/script.h"

namespace game::scene_118 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using ::game::steps::sound;     // the form, not the folder game/sound

inline constexpr auto fade_script = script(
    step(0x801EAEEC, 0, fade_over(), at_time(100'000), clear_skip(), fade(255, 255, 255, 9, 2)),
    step(0x801EAF74, 1, fade_over(), clear_skip()),
    pass_steps(0x801EAFA4, 2, 12),
    step(0x801EB064, 14, fade_over(), at_time(6'829'999), clear_skip(), fade(0, 0, 0, 15, 1), sound(10)),
    step(0x801EB0F4, 15, fade_over()),
    end_step(0x801EB11C, 16));

}  // namespace game::scene_118
