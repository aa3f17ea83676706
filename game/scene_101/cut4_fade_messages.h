#pragma once
// Cut 4's fades and its message script, a pair: the message script shows
// three messages and publishes four wait lists from the seven triples at
// 0x801F4DEC as a conductor does; the fades key on its wait tests 3 and 6:
// in over 90 frames after its step 3, out over 60 at 10.5 s after its step 6.
#include "game/scene_101/cut1_members.h"

namespace game::scene_101 {

inline constexpr auto cut4_fade_script = script(
    step(0x801F1818, 0, clear_skip()),
    gate_step(0x801F1830, 1, 3),
    step(0x801F1884, 2, fade_over(), fade_in(90)),
    step(0x801F18F0, 3, fade_over(), clear_skip()),
    gate_step(0x801F1920, 4, 6),
    pass_steps(0x801F1974, 5, 2),
    step(0x801F1994, 7, at_time(10'500'000), fade_over(), fade_out(60)),
    step(0x801F1A1C, 8, fade_over()),
    end_step(0x801F1A44, 9));

inline constexpr auto cut4_message_script = script(
    step(0x801F1A54, 0, message_start(0.0f, 0x801F395C)),
    step(0x801F1A88, 1, message_done()),
    step(0x801F1AB8, 2, wait_list_set(2, 0x801F4DEC)),
    step(0x801F1B20, 3, wait_list_done()),
    step(0x801F1B50, 4, wait_list_clear()),
    step(0x801F1B78, 5, wait_list_set(1, 0x801F4E04)),
    step(0x801F1BC8, 6, wait_list_done()),
    step(0x801F1BF8, 7, message_start(0.0f, 0x801F39B8)),  // the list of step 5 stays in force through it
    step(0x801F1C2C, 8, message_done()),
    step(0x801F1C5C, 9, wait_list_clear()),
    step(0x801F1C84, 10, wait_list_set(2, 0x801F4E10)),
    step(0x801F1CEC, 11, wait_list_done()),
    step(0x801F1D1C, 12, wait_list_clear()),
    step(0x801F1D44, 13, wait_list_set(2, 0x801F4E28)),
    step(0x801F1DAC, 14, wait_list_done()),
    step(0x801F1DDC, 15, wait_list_clear()),
    step(0x801F1E04, 16, message_start(0.0f, 0x801F3A14)),
    step(0x801F1E38, 17, message_done()),
    pass_step(0x801F1E68, 18),
    end_steps(0x801F1E78, 19, 2));

}  // namespace game::scene_101
