#pragma once
// Scene 103's message script (actor 7, slot 0): six messages and seven
// hand-overs, lists of 1, 2, 2, 1, 1, 1 and 1 triples from 0x801E63F0, each
// set, waited for and cleared (a message between some); the camera and the
// kind-283 member wait on its waiting steps 4, 7, 12, 20, 25, 30 and 35.
#include "game/scene_103/scene_103_words.h"

namespace game::scene_103 {

inline constexpr uint32_t kTriples = 0x801E63F0;

// clang-format off
inline constexpr auto message_script = script(
    pass_step(0x801E5140, 0),
    step(0x801E5150, 1, message_start(0.0f, 0x801E59D0)), step(0x801E5184, 2, message_done()),
    step(0x801E51B4, 3, wait_list_set(1, 0x801E63F0)), step(0x801E5204, 4, wait_list_done()), step(0x801E5234, 5, wait_list_clear()),
    step(0x801E525C, 6, wait_list_set(2, 0x801E63FC)), step(0x801E52C4, 7, wait_list_done()),
    step(0x801E52F4, 8, message_start(0.0f, 0x801E5A84)), step(0x801E5328, 9, message_done()),
    step(0x801E5358, 10, wait_list_clear()),
    step(0x801E5380, 11, wait_list_set(2, 0x801E6414)), step(0x801E53E8, 12, wait_list_done()), step(0x801E5418, 13, wait_list_clear()),
    pass_steps(0x801E5440, 14, 3),
    // The second phase.
    step(0x801E5470, 17, message_start(0.0f, 0x801E5B04)), step(0x801E54A4, 18, message_done()),
    step(0x801E54D4, 19, wait_list_set(1, 0x801E642C)), step(0x801E5524, 20, wait_list_done()),
    step(0x801E5554, 21, message_start(0.0f, 0x801E5B80)), step(0x801E5588, 22, message_done()),
    step(0x801E55B8, 23, wait_list_clear()),
    step(0x801E55E0, 24, wait_list_set(1, 0x801E6438)), step(0x801E5630, 25, wait_list_done()),
    step(0x801E5660, 26, message_start(0.0f, 0x801E5DAC)), step(0x801E5694, 27, message_done()),
    step(0x801E56C4, 28, wait_list_clear()),
    step(0x801E56EC, 29, wait_list_set(1, 0x801E6444)), step(0x801E573C, 30, wait_list_done()),
    step(0x801E576C, 31, message_start(0.0f, 0x801E5FA4)), step(0x801E57A0, 32, message_done()),
    step(0x801E57D0, 33, wait_list_clear()),
    step(0x801E57F8, 34, wait_list_set(1, 0x801E6450)), step(0x801E5848, 35, wait_list_done()), step(0x801E5878, 36, wait_list_clear()),
    pass_step(0x801E58A0, 37),
    end_step(0x801E58B0, 38),
    end_steps(0x801E58C0, 39, 2));
// clang-format on

}  // namespace game::scene_103
