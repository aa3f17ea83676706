#pragma once
// Scene 126's effect-burst script: once the set exists, from 11.3 s one burst
// of 19 effect objects over 34 frames (step 2 by hand), then, while the
// kind-285 actor's script (actor 4's slot 1) stands at step 5 or below, the
// counter back to 0 and another burst; once that script is past step 5 the
// burst running ends and step 3 holds.
#include "game/scene_126/scene_126.h"
#include "game/scene_steps/script.h"

namespace game::scene_126 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

inline constexpr auto burst_script = script(
    step(0x801E2C70, 0, record_copy_wait(3)),
    step(0x801E2CB4, 1, at_time(11'300'000), set_word(kBurstCounter, 0)),
    routine_step(0x801E2CFC, 2, &func_801E2CFC_12E1DCC),
    // Past step 5 it holds; at 5 or below the burst starts again.
    step(0x801E3300, 3, step_wait(4, 1, 6), to(3), hold(set_word(kBurstCounter, 0)), otherwise(2)));

}  // namespace game::scene_126
