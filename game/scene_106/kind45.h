#pragma once
// The kind-45 member (cast member 1): placed at z -50.0 once actor 4's slot 0
// reaches step 2, its first animation waited for, then ten gestures in step
// with the dialogue, each with the controller's timed loop on until the
// gesture's end switches it off; the seventh's end also asks for 0x02A80029.
#include "game/scene_106/scene_106_words.h"

namespace game::scene_106 {

inline constexpr const sv::CastKind& k45 = sv::cast_k45;
// A gesture (the kit's loop_play on slot 1): the animation with the loop on;
// its end (loop_end) switches the loop off.

// clang-format off
inline constexpr auto kind45_script = script(
    step(0x801E424C, 0, record_copy_wait(4)),
    step(0x801E4290, 1, member_exists(1), place(1, 0.0f, 0.0f, -50.0f, 0), anim(1, 0x02A8005D, 0, 1, 1.0f)),
    pass_steps(0x801E435C, 2, 2),
    step(0x801E437C, 4, anim(1, 0x02A8005D, 0, 0, 5.0f)),
    step(0x801E43C4, 5, anim_done(k45)),
    step(0x801E43F4, 6, sync(4)), step(0x801E4448, 7, sync(7)),
    loop_play(0x801E449C, 8, k45, 1, 0x02A8002A, 5.0f), loop_end(0x801E44EC, 9, k45),
    step(0x801E452C, 10, sync(12)), step(0x801E4580, 11, sync(15)),
    loop_play(0x801E45D4, 12, k45, 1, 0x02A8002C, 5.0f), loop_end(0x801E4624, 13, k45),
    step(0x801E4664, 14, sync(20)), step(0x801E46B8, 15, sync(23)),
    loop_play(0x801E470C, 16, k45, 1, 0x02A8002A, 5.0f), loop_end(0x801E475C, 17, k45),
    step(0x801E479C, 18, sync(28)), step(0x801E47F0, 19, sync(31)),
    loop_play(0x801E4844, 20, k45, 1, 0x02A8002B, 5.0f), loop_end(0x801E4894, 21, k45),
    step(0x801E48D4, 22, sync(36)), step(0x801E4928, 23, sync(39)),
    loop_play(0x801E497C, 24, k45, 1, 0x02A8002C, 5.0f), loop_end(0x801E49CC, 25, k45),
    step(0x801E4A0C, 26, sync(44)), step(0x801E4A60, 27, sync(55)),
    loop_play(0x801E4AB4, 28, k45, 1, 0x02A8005E, 4.0f), loop_end(0x801E4B04, 29, k45),
    step(0x801E4B44, 30, sync(58)), step(0x801E4B98, 31, sync(85)),
    loop_play(0x801E4BEC, 32, k45, 1, 0x02A8002E, 5.0f),
    step(0x801E4C3C, 33, anim_done(k45), loop_set(k45, 0), anim(1, 0x02A80029, 0, 0x100, 10.0f)),
    step(0x801E4CA0, 34, sync(90)),
    pass_steps(0x801E4CF4, 35, 4),
    step(0x801E4D34, 39, sync(105)),
    loop_play(0x801E4D88, 40, k45, 1, 0x02A8002B, 5.0f), loop_end(0x801E4DD8, 41, k45),
    step(0x801E4E18, 42, sync(110)), step(0x801E4E6C, 43, sync(113)),
    loop_play(0x801E4EC0, 44, k45, 1, 0x02A8002E, 5.0f), loop_end(0x801E4F10, 45, k45),
    step(0x801E4F50, 46, sync(118)), step(0x801E4FA4, 47, sync(145)),
    loop_play(0x801E4FF8, 48, k45, 1, 0x02A8002F, 3.0f), loop_end(0x801E5048, 49, k45),
    step(0x801E5088, 50, sync(150)),
    pass_step(0x801E50DC, 51),
    end_step(0x801E50EC, 52));
// clang-format on

}  // namespace game::scene_106
