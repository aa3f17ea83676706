#pragma once
// Scene 123's message script (actor 7's slot 0): four messages, opened at
// once, and between them rendezvous on the step wait list, each list cleared
// before the next is set (the list of step 6 kept through the second message).
// The other scripts meet it at its steps 4, 7, 12, 15, 20, 23 and 28.
#include "game/scene_steps/script.h"

namespace game::scene_123 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

// clang-format off
inline constexpr auto message_script = script(
    pass_step(0x801E6168, 0),
    step(0x801E6178, 1, message_start(0.0f, 0x801E6810)),
    step(0x801E61AC, 2, message_done()),
    step(0x801E61DC, 3, wait_list_set(2, 0x801E732C)),
    step(0x801E6244, 4, wait_list_done()),
    step(0x801E6274, 5, wait_list_clear()),
    step(0x801E629C, 6, wait_list_set(1, 0x801E7344)),
    step(0x801E62EC, 7, wait_list_done()),
    step(0x801E631C, 8, message_start(0.0f, 0x801E690C)),
    step(0x801E6350, 9, message_done()),
    step(0x801E6380, 10, wait_list_clear()),
    step(0x801E63A8, 11, wait_list_set(1, 0x801E7350)),
    step(0x801E63F8, 12, wait_list_done()),
    step(0x801E6428, 13, wait_list_clear()),
    step(0x801E6450, 14, wait_list_set(2, 0x801E735C)),
    step(0x801E64B8, 15, wait_list_done()),
    step(0x801E64E8, 16, message_start(0.0f, 0x801E6B18)),
    step(0x801E651C, 17, message_done()),
    step(0x801E654C, 18, wait_list_clear()),
    step(0x801E6574, 19, wait_list_set(2, 0x801E7374)),
    step(0x801E65DC, 20, wait_list_done()),
    step(0x801E660C, 21, wait_list_clear()),
    step(0x801E6634, 22, wait_list_set(1, 0x801E738C)),
    step(0x801E6684, 23, wait_list_done()),
    step(0x801E66B4, 24, message_start(0.0f, 0x801E6EE4)),
    step(0x801E66E8, 25, message_done()),
    step(0x801E6718, 26, wait_list_clear()),
    step(0x801E6740, 27, wait_list_set(1, 0x801E7398)),
    step(0x801E6790, 28, wait_list_done()),
    step(0x801E67C0, 29, wait_list_clear()),
    pass_step(0x801E67E8, 30),
    end_step(0x801E67F8, 31));
// clang-format on

}  // namespace game::scene_123
