#pragma once
// Scene 116's camera (steps 0-10) and fades (steps 0-5): the near plane at
// 5.0 on every call of step 0 with the path timer started at once, four paths
// with field of view, the last three begun at 2.0 s, 3.0 s and 5.0 s of the
// scene clock, then rests; the fade in from black at 0.5 s (never while a
// fade runs), the wait for its end, the 8.0 s clock wait, the fade to white
// and the wait for its end.
#include "game/scene_116/scene_116_words.h"

namespace game::scene_116 {

inline constexpr auto camera_script = script(
    step(0x801E1BE0, 0, before(near(5.0f)), at_time(0), path_timer_start()),
    step(0x801E1C34, 1,
         fovy_path(2.0f, {15.3f, -34.8f, F(0x801E4F7C)}, {18.0f, F(0x801E4F80), F(0x801E4F84)}, {F(0x801E4F70), F(0x801E4F88), F(0x801E4F74)},
                   {F(0x801E4F70), F(0x801E4F8C), F(0x801E4F74)}, F(0x801E4F78), F(0x801E4F78))),
    step(0x801E1CF8, 2, at_time(2'000'000), path_timer_start()),
    step(0x801E1D44, 3,
         fovy_path(1.0f, {9.8f, 42.7f, F(0x801E4F90)}, {3.0f, F(0x801E4F94), F(0x801E4F98)}, {F(0x801E4F9C), F(0x801E4FA0), F(0x801E4FA4)},
                   {F(0x801E4FA8), F(0x801E4FAC), F(0x801E4FB0)}, 53.0f, 53.0f)),
    step(0x801E1E18, 4, at_time(3'000'000), path_timer_start()),
    step(0x801E1E64, 5,
         fovy_path(2.0f, {93.7f, 5.3f, F(0x801E4FB4)}, {F(0x801E4FB8), F(0x801E4FBC), F(0x801E4FC0)}, {F(0x801E4FC4), F(0x801E4FC8), F(0x801E4FCC)},
                   {F(0x801E4FD0), F(0x801E4FD4), F(0x801E4FD8)}, 50.5f, F(0x801E4FDC))),
    step(0x801E1F40, 6, at_time(5'000'000), path_timer_start()),
    step(0x801E1F8C, 7,
         fovy_path(F(0x801E4FE4), {-235.4f, 15.7f, F(0x801E4FE8)}, {F(0x801E4FEC), F(0x801E4FF0), F(0x801E4FF4)},
                   {F(0x801E4FF8), F(0x801E4FFC), F(0x801E5000)}, {F(0x801E5004), F(0x801E5008), F(0x801E500C)}, F(0x801E4FE0),
                   F(0x801E4FE0))),
    // Nothing returns 9 or 10: those two never run.
    end_steps(0x801E2060, 8, 3));

inline constexpr auto fade_script = script(
    fade_step_at(0x801E3FB4, 0, 500'000, 30, 2),
    step(0x801E403C, 1, fade_over(), clear_skip()),
    step(0x801E406C, 2, at_time(8'000'000)),
    step(0x801E40A8, 3, fade_over(), clear_skip(), fade(255, 255, 255, 15, 1)),
    step(0x801E4114, 4, fade_over()),
    end_step(0x801E413C, 5));

}  // namespace game::scene_116
