#pragma once
// The first cut's set-up: the kind-1161 model, one part at the origin on
// actor 2's holder.
#include "game/scene_104/scene_104_words.h"

namespace game::scene_104 {

inline constexpr int32_t kCut1ModelRest = 13;

inline constexpr auto cut1_model_script = script(
    step(0x801E3954, 0, load_kind(1161, 0x8038DD68, Counter::none)),
    step(0x801E3988, 1, model_set_up(1161)),
    pass_steps(0x801E3A80, 2, 11),
    end_step(0x801E3B30, kCut1ModelRest));

}  // namespace game::scene_104
