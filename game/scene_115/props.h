#pragma once
// Scene 115's prop scripts that wait for the set-up (actor 3's slot 0 at
// step 2): prop part 1's (its move and rise are steps 5-7), prop part 2's
// (shown by step 5), the column's (the twelve column parts scrolled from
// step 2 on) and the idle script, which only advances and holds.
#include "game/scene_115/scene_115_words.h"

namespace game::scene_115 {

inline constexpr auto prop1_script = script(
    step(0x801E35DC, 0, record_copy_wait(3)),
    pass_steps(0x801E3620, 1, 4),
    later_steps(0x801E3660, 5, 1),
    later_steps(0x801E3704, 6, 1),
    later_steps(0x801E3750, 7, 1),
    end_steps(0x801E37FC, 8, 3));

inline constexpr auto prop2_script = script(
    step(0x801E382C, 0, record_copy_wait(3)),
    pass_steps(0x801E3870, 1, 4),
    later_steps(0x801E38B0, 5, 1),
    later_steps(0x801E3904, 6, 1),
    end_steps(0x801E3914, 7, 2));

inline constexpr auto column_script = script(
    later_steps(0x801E3934, 0, 1),
    later_steps(0x801E3978, 1, 1),
    later_steps(0x801E3BD4, 2, 1),
    later_steps(0x801E3BFC, 3, 1),
    step(0x801E3C24, 4, subroutine(kColumnRoutine)),
    later_steps(0x801E3C4C, 5, 1));

inline constexpr auto idle_script = script(
    step(0x801E4FDC, 0, record_copy_wait(3)),
    pass_steps(0x801E5020, 1, 2),
    later_steps(0x801E5040, 3, 1),
    end_step(0x801E5050, 4));

}  // namespace game::scene_115
