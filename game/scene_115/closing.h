#pragma once
// Scene 115's fades and messages script: white, 30 frames, mode 2 at 1 s and
// black, 30 frames, mode 1 at 22 s, neither begun while a fade runs (only the
// first wait clears the skip halfword); the messages script (actor 7's first)
// showing its messages and publishing, waiting on and clearing the wait lists
// that hold the camera and kind-45 scripts.
#include "game/scene_115/scene_115_words.h"

namespace game::scene_115 {

inline constexpr auto fade_script = script(
    step(0x801E71C0, 0, fade_over(), at_time(1'000'000), clear_skip(), fade(255, 255, 255, 30, 2)),
    step(0x801E7248, 1, fade_over(), clear_skip()),
    pass_steps(0x801E7278, 2, 4),
    fade_step_at(0x801E72B8, 6, 22'000'000, 30, 1),
    step(0x801E7340, 7, fade_over()),
    end_step(0x801E7368, 8));

inline constexpr auto messages_script = script(
    pass_step(0x801E7378, 0),
    step(0x801E7388, 1, message_start(0.0f, 0x801E7C70)),
    step(0x801E73BC, 2, message_done()),
    step(0x801E73EC, 3, wait_list_set(2, 0x801E8314)),
    step(0x801E7454, 4, wait_list_done()),
    step(0x801E7484, 5, wait_list_clear()),
    step(0x801E74AC, 6, wait_list_set(2, 0x801E832C)),
    step(0x801E7514, 7, wait_list_done()),
    step(0x801E7544, 8, message_start(0.0f, 0x801E7CE8)),
    step(0x801E7578, 9, message_done()),
    step(0x801E75A8, 10, wait_list_clear()),
    step(0x801E75D0, 11, wait_list_set(2, 0x801E8344)),
    step(0x801E7638, 12, wait_list_done()),
    step(0x801E7668, 13, wait_list_clear()),
    step(0x801E7690, 14, wait_list_set(2, 0x801E835C)),
    step(0x801E76F8, 15, wait_list_done()),
    step(0x801E7728, 16, message_start(0.0f, 0x801E7E10)),
    step(0x801E775C, 17, message_done()),
    step(0x801E778C, 18, wait_list_clear()),
    // Two lists armed and met in a row, the second set replacing the first.
    step(0x801E77B4, 19, wait_list_set(2, 0x801E8374)),
    step(0x801E781C, 20, wait_list_done()),
    step(0x801E784C, 21, wait_list_clear()),
    step(0x801E7874, 22, wait_list_set(2, 0x801E838C)),
    step(0x801E78DC, 23, wait_list_done()),
    // The message and sound 8 start on the same frame.
    step(0x801E790C, 24, message_start(0.0f, 0x801E7E70), sound(8)),
    step(0x801E7948, 25, message_done()),
    step(0x801E7978, 26, wait_list_clear()),
    step(0x801E79A0, 27, wait_list_set(2, 0x801E83A4)),
    step(0x801E7A08, 28, wait_list_done()),
    step(0x801E7A38, 29, wait_list_clear()),
    step(0x801E7A60, 30, wait_list_set(2, 0x801E83BC)),
    step(0x801E7AC8, 31, wait_list_done()),
    step(0x801E7AF8, 32, message_start(0.0f, 0x801E7F04)),
    step(0x801E7B2C, 33, message_done()),
    step(0x801E7B5C, 34, wait_list_clear()),
    step(0x801E7B84, 35, wait_list_set(2, 0x801E83D4)),
    step(0x801E7BEC, 36, wait_list_done()),
    step(0x801E7C1C, 37, wait_list_clear()),
    pass_step(0x801E7C44, 38),
    end_step(0x801E7C54, 39));

}  // namespace game::scene_115
