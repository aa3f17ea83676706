#pragma once
// The short conversation's fades: at 1.0 s (30, mode 2) and 15.1 s (15, mode
// 1), neither begun while a fade runs; the skip halfword cleared before each
// and once more when the first has ended.
#include "game/scene_107/scene_107_words.h"

namespace game::scene_107 {

inline constexpr auto short_fade_script = script(
    fade_step_at(0x801E7864, 0, 1'000'000, 30, 2),
    step(0x801E78EC, 1, fade_over(), clear_skip()),
    pass_steps(0x801E791C, 2, 8),
    fade_step_at(0x801E799C, 10, 15'100'000, 15, 1),
    step(0x801E7A24, 11, fade_over()),
    pass_step(0x801E7A4C, 12),
    end_step(0x801E7A5C, 13));

}  // namespace game::scene_107
