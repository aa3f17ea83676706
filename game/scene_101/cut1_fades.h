#pragma once
// Cut 1's screen fades, each from black with the director as the fade's
// parent and the skip halfword cleared first: in at 1.5 s, out at 5.5 s, in
// after the conductor's step 4, and after its step 6 out, in at 4 s and out at
// 30 s; each fade started only while none runs.
#include "game/scene_101/cut1_words.h"

namespace game::scene_101 {

inline constexpr auto cut1_fade_script = script(
    step(0x801E827C, 0, fade_over(), at_time(1'500'000), fade_in(15)),
    step(0x801E8304, 1, at_time(5'500'000), fade_over(), fade_out(1)),
    step(0x801E8384, 2, fade_over(), clear_skip()),
    step(0x801E83B4, 3, sync(4)),
    step(0x801E8408, 4, fade_over(), fade_in(15)),
    step(0x801E8474, 5, fade_over(), clear_skip()),
    step(0x801E84A4, 6, sync(6)),
    pass_steps(0x801E84F8, 7, 7),
    step(0x801E8568, 14, at_time(0), fade_over(), fade_out(60)),
    step(0x801E85E4, 15, fade_over()),
    step(0x801E860C, 16, at_time(4'000'000), fade_over(), fade_in(24)),
    step(0x801E868C, 17, fade_over(), clear_skip()),
    step(0x801E86BC, 18, at_time(30'000'000), fade_over(), fade_out(36)),
    step(0x801E873C, 19, fade_over()),
    end_step(0x801E8764, 20));

}  // namespace game::scene_101
