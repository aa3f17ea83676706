#pragma once
// Scene 119's first cut, its director script (the fade to black at 1.0 s,
// 15 frames, the START skip's halfword cleared as it starts; then the wait
// for its end) and its message script (actor 7's slot 0: one message between
// two rendezvous on the step wait list).
#include "game/scene_steps/script.h"

namespace game::scene_119 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

inline constexpr auto cut1_director_script = script(
    step(0x801E3C34, 0, at_time(300'000)),
    pass_steps(0x801E3C70, 1, 5),
    step(0x801E3CC0, 6, at_time(1'000'000), clear_skip(), fade(0, 0, 0, 15, 1)),
    step(0x801E3D34, 7, fade_over()),
    end_steps(0x801E3D5C, 8, 2));

inline constexpr auto cut1_message_script = script(
    pass_steps(0x801E3D7C, 0, 2),
    step(0x801E3D9C, 2, wait_list_set(1, 0x801E828C)),
    step(0x801E3DEC, 3, wait_list_done()),
    step(0x801E3E1C, 4, message_start(0.0f, 0x801E7790)),
    step(0x801E3E50, 5, message_done()),
    step(0x801E3E80, 6, wait_list_clear()),
    step(0x801E3EA8, 7, wait_list_set(1, 0x801E8298)),
    step(0x801E3EF8, 8, wait_list_done()),
    step(0x801E3F28, 9, wait_list_clear()),
    pass_step(0x801E3F50, 10),
    end_step(0x801E3F60, 11));

}  // namespace game::scene_119
