#pragma once
// The last cut's close: in from black over 30 frames once no fade runs, and at
// 26.799999 s out to black over 30 (each waited for); the dialogue (actor 7)
// once actor 6's slot 0 reaches step 2: a message with sound 8, three meetings
// and a second message; sounds 365 and 117 at 2.0 s, 366 at 4.3 s on the cue
// word 0x80207D60 (any other value holds), 10 at 27.299999 s.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr uint32_t kCut6SoundStage = 0x80207D60;

inline constexpr auto cut6_fade_script = script(
    step(0x80200B30, 0, fade_over(), fade_in(30)),
    step(0x80200B9C, 1, fade_over(), clear_skip()),
    pass_step(0x80200BCC, 2),
    step(0x80200BDC, 3, at_time(26'799'999)),
    step(0x80200C18, 4, fade_over(), fade_out(30)),
    step(0x80200C84, 5, fade_over()),
    pass_step(0x80200CAC, 6),
    end_step(0x80200CBC, 7));

inline constexpr auto cut6_dialogue_script = script(
    step(0x80200CCC, 0, step_wait(6, 0, 2), message_start(0.0f, 0x80205378), sound(8)),
    step(0x80200D28, 1, message_done()),
    step(0x80200D58, 2, wait_list_set(2, 0x80207CEC)),
    step(0x80200DC0, 3, wait_list_done()),
    step(0x80200DF0, 4, wait_list_clear()),
    step(0x80200E18, 5, wait_list_set(1, 0x80207D04)),
    step(0x80200E68, 6, wait_list_done()),
    step(0x80200E98, 7, message_start(0.0f, 0x80205470)),
    step(0x80200ECC, 8, message_done()),
    step(0x80200EFC, 9, wait_list_clear()),
    step(0x80200F24, 10, wait_list_set(1, 0x80207D10)),
    step(0x80200F74, 11, wait_list_done()),
    step(0x80200FA4, 12, wait_list_clear()),
    pass_step(0x80200FCC, 13),
    end_step(0x80200FDC, 14));

inline constexpr auto cut6_sound_script = script(
    pass_steps(0x80200FEC, 0, 2),
    step(0x8020100C, 2, set_word(kCut6SoundStage, 0)),
    step(0x80201024, 3, module_word(kCut6SoundStage, Compare::eq, 1), at_time(4'300'000), sound(366),
         hold(when(module_word(kCut6SoundStage, Compare::eq, 0), at_time(2'000'000), sound(365), sound(117), set_word(kCut6SoundStage, 1)))),
    step(0x802010C4, 4, at_time(27'299'999), sound(10)),
    pass_steps(0x80201110, 5, 2),
    end_step(0x80201130, 7));

}  // namespace game::scene_102
