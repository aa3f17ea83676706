#pragma once
// Scene 105's message script (actor 7, slot 0): the message at 0x801E2A30,
// then the meeting of the camera and the kind-47 member on the two triples at
// 0x801E2C60, set, waited for and cleared.
#include "game/scene_105/scene_105_words.h"

namespace game::scene_105 {

inline constexpr uint32_t kTriples = 0x801E2C60, kMessage = 0x801E2A30;

inline constexpr auto message_script = script(
    pass_step(0x801E28DC, 0),
    step(0x801E28EC, 1, message_start(0.0f, kMessage)),
    step(0x801E2920, 2, message_done()),
    step(0x801E2950, 3, wait_list_set(2, kTriples)),
    step(0x801E29B8, 4, wait_list_done()),
    step(0x801E29E8, 5, wait_list_clear()),
    pass_step(0x801E2A10, 6),
    end_step(0x801E2A20, 7));

}  // namespace game::scene_105
