#pragma once
// The last cut's kind-728 model on actor 2's holder, at the origin; the
// script rests at step 3 (the passes after it are never reached).
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr auto cut6_stage1_script = script(
    step(0x801FBDBC, 0, load_kind(728, 0x8038DD68, Counter::none)),
    step(0x801FBDF0, 1, model_setup(728)),
    pass_step(0x801FBEE8, 2),
    end_step(0x801FBEF8, 3),
    pass_steps(0x801FBF08, 4, 3),
    end_step(0x801FBF38, 7));

}  // namespace game::scene_102
