#pragma once
// Scene 111's fades: black, 30 frames, mode 2 at 0.5 s; after 26,800,001 us
// black, 60 frames, mode 1 with sound 8; neither begun while a fade runs, the
// skip halfword cleared before each and once the first has ended.
#include "game/scene_111/scene_111_words.h"

namespace game::scene_111 {

inline constexpr auto fade_script = script(
    fade_step_at(0x801E5AB0, 0, 500'000, 30, 2),
    step(0x801E5B38, 1, fade_over(), clear_skip()),
    step(0x801E5B68, 2, at_time(26'800'001)),
    step(0x801E5BA4, 3, fade_over(), clear_skip(), fade(0, 0, 0, 60, 1), sound(8)),
    step(0x801E5C18, 4, fade_over()),
    end_step(0x801E5C40, 5));

}  // namespace game::scene_111
