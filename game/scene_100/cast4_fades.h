#pragma once
// The four-member cast's cut, the fades and the time marker: a short fade at
// the start, the screen faded out and in at seven moments (most only after
// the previous fade), the skip halfword released around them; the marker's
// step tells how far the cut has run.
#include "game/scene_100/scene_100_words.h"

namespace game::scene_100 {

inline constexpr auto cast4_fade_script = script(
    step(0x801E5F84, 0, fade_over(), clear_skip(), fade(0, 0, 0, 2, 2)),
    step(0x801E5FF0, 1, fade_over(), clear_skip()),
    step(0x801E6020, 2, at_time(49'800'000), fade_over(), clear_skip(), fade(0, 0, 0, 30, 1)),
    step(0x801E60A0, 3, fade_over()),
    step(0x801E60C8, 4, at_time(57'300'000), fade_over(), clear_skip(), fade(0, 0, 0, 30, 2)),
    step(0x801E6148, 5, fade_over(), clear_skip()),
    step(0x801E6178, 6, at_time(62'300'000), fade_over(), clear_skip(), fade(0, 0, 0, 30, 1)),
    step(0x801E61F8, 7, fade_over()),
    step(0x801E6220, 8, at_time(70'300'000), fade_over(), clear_skip(), fade(0, 0, 0, 30, 2)),
    step(0x801E62A0, 9, fade_over(), clear_skip()),
    step(0x801E62D0, 10, at_time(113'970'000), fade(0, 0, 0, 30, 1)),
    step(0x801E633C, 11, fade_over(), at_time(116'770'000), clear_skip(), fade(0, 0, 0, 30, 2)),
    step(0x801E63C4, 12, fade_over(), clear_skip()),
    step(0x801E63F4, 13, at_time(154'919'999), fade(0, 0, 0, 30, 1)),
    step(0x801E6460, 14, fade_over()),
    end_step(0x801E6488, 15));

// The marker, then three constant steps that follow it in the module.
inline constexpr auto time_marker_script = script(
    pass_step(0x801E6498, 0),
    step(0x801E64A8, 1, at_time(20'550'000)),
    pass_step(0x801E64E4, 2),
    step(0x801E64F4, 3, at_time(74'300'000)),
    pass_step(0x801E6530, 4),
    step(0x801E6540, 5, at_time(122'770'000)),
    pass_step(0x801E657C, 6),
    end_step(0x801E658C, 7),
    end_step(0x801E659C, 8),
    end_step(0x801E65AC, 9),
    end_step(0x801E65BC, 10));

}  // namespace game::scene_100
