#pragma once
// Scene 125's message script (actor 7's slot 0): a message, a meeting of three
// scripts, a second message, a meeting of three more, a meeting of one, the
// third message and a last meeting of one; each list cleared once its meeting
// is done (the first list kept through the second message). Steps 4, 9, 12
// and 17 are the meetings the camera, kind-41 and kind-45 scripts wait on.
#include "game/scene_steps/script.h"

namespace game::scene_125 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

inline constexpr auto message_script = script(
    pass_step(0x801E694C, 0),
    step(0x801E695C, 1, message_start(0.0f, 0x801E6D70)),
    step(0x801E6990, 2, message_done()),
    step(0x801E69C0, 3, wait_list_set(3, 0x801E753C)),
    step(0x801E6A24, 4, wait_list_done()),
    step(0x801E6A54, 5, message_start(0.0f, 0x801E6DC8)),
    step(0x801E6A88, 6, message_done()),
    step(0x801E6AB8, 7, wait_list_clear()),
    step(0x801E6AE0, 8, wait_list_set(3, 0x801E7560)),
    step(0x801E6B44, 9, wait_list_done()),
    step(0x801E6B74, 10, wait_list_clear()),
    step(0x801E6B9C, 11, wait_list_set(1, 0x801E7584)),
    step(0x801E6BEC, 12, wait_list_done()),
    step(0x801E6C1C, 13, message_start(0.0f, 0x801E6E8C)),
    step(0x801E6C50, 14, message_done()),
    step(0x801E6C80, 15, wait_list_clear()),
    step(0x801E6CA8, 16, wait_list_set(1, 0x801E7590)),
    step(0x801E6CF8, 17, wait_list_done()),
    step(0x801E6D28, 18, wait_list_clear()),
    pass_step(0x801E6D50, 19),
    end_step(0x801E6D60, 20));

}  // namespace game::scene_125
