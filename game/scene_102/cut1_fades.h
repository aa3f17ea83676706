#pragma once
// Cut 1's screen fades (black, the director as the fade's parent) and its
// sound: in over 60 frames at the start; out at the conductor's step 30, in
// at 36 (step 8 at once, over whatever runs), out at 61, in at 67, out at 83,
// in at 89; at the conductor's step 167 (its step alone, no wait list) out
// with sound 8. Every other fade starts only while none runs. Sound 369 at
// the conductor's step 127.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr auto cut1_fade_script = script(
    step(0x801E674C, 0, fade_over(), fade_in(60)),
    step(0x801E67B8, 1, fade_over(), clear_skip()),
    pass_step(0x801E67E8, 2),
    step(0x801E67F8, 3, sync(30)),
    step(0x801E684C, 4, fade_over(), fade_out(90)),
    step(0x801E68B8, 5, fade_over()),
    step(0x801E68E0, 6, sync(33)),
    step(0x801E6934, 7, sync(36)),
    step(0x801E6988, 8, fade_in(30)),
    step(0x801E69E0, 9, fade_over(), clear_skip()),
    step(0x801E6A10, 10, sync(61)),
    step(0x801E6A64, 11, fade_over(), fade_out(60)),
    step(0x801E6AD0, 12, fade_over()),
    step(0x801E6AF8, 13, sync(64)),
    step(0x801E6B4C, 14, sync(67)),
    step(0x801E6BA0, 15, fade_over(), fade_in(60)),
    step(0x801E6C0C, 16, fade_over(), clear_skip()),
    step(0x801E6C3C, 17, sync(70)),
    step(0x801E6C90, 18, sync(83)),
    step(0x801E6CE4, 19, fade_over(), fade_out(60)),
    step(0x801E6D50, 20, fade_over()),
    step(0x801E6D78, 21, sync(86)),
    step(0x801E6DCC, 22, sync(89)),
    step(0x801E6E20, 23, fade_over(), fade_in(60)),
    step(0x801E6E8C, 24, fade_over(), clear_skip()),
    step(0x801E6EBC, 25, sync(92)),
    step(0x801E6F10, 26, step_wait(7, 0, 167)),
    step(0x801E6F50, 27, fade_over(), fade_out(60), sound(8)),
    step(0x801E6FC4, 28, fade_over()),
    pass_step(0x801E6FEC, 29),
    end_step(0x801E6FFC, 30));

inline constexpr auto cut1_sound_script = script(
    pass_steps(0x801E95C4, 0, 3),
    step(0x801E95F4, 3, sync(127)),
    step(0x801E9648, 4, sound(369)),
    step(0x801E9674, 5, sync(130)),
    pass_step(0x801E96C8, 6),
    end_step(0x801E96D8, 7));

}  // namespace game::scene_102
