#pragma once
// The long conversation's fades: at 1.0 s (mode 2) and 5.3 s (mode 1), 30
// frames each, neither begun while a fade runs; the skip halfword cleared
// before each and once more when the first has ended.
#include "game/scene_107/scene_107_words.h"

namespace game::scene_107 {

inline constexpr auto long_fade_script = script(
    fade_step_at(0x801EEA90, 0, 1'000'000, 30, 2),
    step(0x801EEB18, 1, fade_over(), clear_skip()),
    pass_steps(0x801EEB48, 2, 8),
    fade_step_at(0x801EEBC8, 10, 5'300'000, 30, 1),
    step(0x801EEC50, 11, fade_over()),
    pass_step(0x801EEC78, 12),
    end_step(0x801EEC88, 13));

}  // namespace game::scene_107
