#pragma once
// Scene 115's prop scripts that wait for the set-up (actor 3's slot 0 at
// step 2): prop part 1's (its move and rise are steps 5-7), prop part 2's
// (shown by step 5), the column's (the twelve column parts scrolled from
// step 2 on) and the idle script, which only advances and holds.
#include "game/scene_115/scene_115_words.h"

namespace game::scene_115 {

// Prop part 1 moved and turned at 15 s, then risen from [0x801E8868] on timer (3, 1) from 18 s.
inline constexpr auto prop1_script = script(
    step(0x801E35DC, 0, record_copy_wait(3)),
    pass_steps(0x801E3620, 1, 4),
    step(0x801E3660, 5, at_time(15'000'000), set(support_part_field(1, 0x04), F(0x801E8854)),
         set(support_part_field(1, 0x08), F(0x801E8858)),
         set(support_part_field(1, 0x0C), F(0x801E885C)), set(support_part_field(1, 0x12, Width::u16), Val::bits(0x1000))),
    step(0x801E3704, 6, at_time(18'000'000), timer_start(3, 1)),
    rise_178(0x801E3750, 7, 3, 1, 0x801E8860, support_part_field(1, 0x08), 0x801E8868),
    end_steps(0x801E37FC, 8, 3));

// Prop part 2, hidden by the set-up, shown at 13,666,666 us.
inline constexpr auto prop2_script = script(
    step(0x801E382C, 0, record_copy_wait(3)),
    pass_steps(0x801E3870, 1, 4),
    step(0x801E38B0, 5, at_time(13'666'666), set_bits(driver_part_own(kActor3Pair, 2, 0x22, Width::u8), 1)),
    end_steps(0x801E3904, 6, 3));

// Column parts 3-14 stacked from [0x801E886C] by 195.0 (a running single
// sum), then scrolled by the module's column routine on every later call.
inline constexpr auto column_script = script(
    step(0x801E3934, 0, record_copy_wait(3)),
    step(0x801E3978, 1, column_layout(kActor3Pair, 3, 14, F(0x801E886C), 195.0f)),
    step(0x801E3BD4, 2, subroutine(kColumnRoutine)),
    step(0x801E3BFC, 3, subroutine(kColumnRoutine)),
    step(0x801E3C24, 4, subroutine(kColumnRoutine)),
    end_step(0x801E3C4C, 5, subroutine(kColumnRoutine)));

inline constexpr auto idle_script = record_copy_script(0x801E4FDC);

}  // namespace game::scene_115
