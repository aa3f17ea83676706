#pragma once
// The second cut's closing scripts, the last of the file: the fade script
// (actor 6, on its timer (6, 0)) fading in after 1.0 with sound 113 and, once
// the camera has begun its last shot (step 10), fading out 2.5 later, the skip
// halfword left as that fade sets it; and the dialogue (actor 7, slot 0): a
// 4.0 wait on timer (7, 0), then four messages and eight wait lists of the
// camera and cast member 2 (a list set before a message stays set while it shows).
#include "game/scene_104/scene_104_words.h"

namespace game::scene_104 {

inline constexpr int32_t kCut2FadesRest = 8, kCut2DialogueRest = 35;

inline constexpr auto cut2_fades_script = script(
    step(0x801E8CA8, 0, fade_over(), timer_start(6, 0)),
    step(0x801E8CEC, 1, timer_passed(6, 0, 1.0f), black_fade(30, 2), timer_stop(6, 0), sound(113)),
    step(0x801E8D74, 2, fade_over(), clear_skip()),
    step(0x801E8DA4, 3, step_wait(0, 0, 10)),
    step(0x801E8DE4, 4, fade_over(), timer_start(6, 0)),
    step(0x801E8E28, 5, timer_passed(6, 0, 2.5f), black_fade(30, 1), timer_stop(6, 0)),
    step(0x801E8EA8, 6, fade_over()),
    pass_step(0x801E8ED0, 7),
    end_step(0x801E8EE0, kCut2FadesRest));

// clang-format off
inline constexpr auto cut2_dialogue_script = script(
    step(0x801E8EF0, 0, timer_start(7, 0)),
    step(0x801E8F20, 1, timer_passed(7, 0, 4.0f), timer_stop(7, 0)),
    step(0x801E8F6C, 2, wait_list_set(1, 0x801EBE18)), step(0x801E8FBC, 3, wait_list_done()),
    step(0x801E8FEC, 4, message_start(0.0f, 0x801E9C68)), step(0x801E9020, 5, message_done()),
    step(0x801E9050, 6, wait_list_clear()),
    step(0x801E9078, 7, wait_list_set(1, 0x801EBE24)), step(0x801E90C8, 8, wait_list_done()),
    step(0x801E90F8, 9, wait_list_clear()),
    step(0x801E9120, 10, wait_list_set(2, 0x801EBE30)), step(0x801E9188, 11, wait_list_done()),
    step(0x801E91B8, 12, message_start(0.0f, 0x801E9D88)), step(0x801E91EC, 13, message_done()),
    step(0x801E921C, 14, wait_list_clear()),
    step(0x801E9244, 15, wait_list_set(2, 0x801EBE48)), step(0x801E92AC, 16, wait_list_done()),
    step(0x801E92DC, 17, wait_list_clear()),
    step(0x801E9304, 18, wait_list_set(1, 0x801EBE60)), step(0x801E9354, 19, wait_list_done()),
    step(0x801E9384, 20, message_start(0.0f, 0x801E9E80)), step(0x801E93B8, 21, message_done()),
    step(0x801E93E8, 22, wait_list_clear()),
    step(0x801E9410, 23, wait_list_set(1, 0x801EBE6C)), step(0x801E9460, 24, wait_list_done()),
    step(0x801E9490, 25, wait_list_clear()),
    step(0x801E94B8, 26, wait_list_set(2, 0x801EBE78)), step(0x801E9520, 27, wait_list_done()),
    step(0x801E9550, 28, message_start(0.0f, 0x801E9F0C)), step(0x801E9584, 29, message_done()),
    step(0x801E95B4, 30, wait_list_clear()),
    step(0x801E95DC, 31, wait_list_set(2, 0x801EBE90)), step(0x801E9644, 32, wait_list_done()),
    step(0x801E9674, 33, wait_list_clear()),
    pass_step(0x801E969C, 34),
    end_step(0x801E96AC, kCut2DialogueRest));
// clang-format on

}  // namespace game::scene_104
