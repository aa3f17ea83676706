#pragma once
// Cut 2's timing scripts: the sounds (on the clock by a phase word, and at
// the conductor's steps 4 and 91), the camera held until 0.2 s and then
// flown along one path, the fades in at the start and out at 4.2 s, and
// sound 353 once.
#include "game/scene_101/cut1_words.h"

namespace game::scene_101 {

// The sound script's phase.
inline constexpr uint32_t kCut2SoundPhase = 0x801F45A4;

inline constexpr auto cut2_sound_script = script(
    step(0x801EA518, 0, sound(343), set_word(kCut2SoundPhase, 0)),
    staged_step(0x801EA548, 1, kCut2SoundPhase, stage(at_time(5'500'000), sound(344)), stage()),
    step(0x801EA5C4, 2, sync(4), sound(137), sound(1681)),
    step(0x801EA628, 3, sync(91), sound(1709)),
    step(0x801EA684, 4, set_word(kCut2SoundPhase, 0)),
    staged_step(0x801EA69C, 5, kCut2SoundPhase, stage(sound(102)), stage(at_time(699'999), sound(346)),
                stage(at_time(2'200'000), sound(345)), stage()),
    pass_steps(0x801EA770, 6, 2),
    step(0x801EA790, 8, set_word(kCut2SoundPhase, 0)),
    // The timeline, one phase a frame at most; the last moves on with the phase kept.
    staged_step(0x801EA7A8, 9, kCut2SoundPhase, stage(at_time(4'000'000), sound(348)), stage(at_time(13'000'000), sound(349)),
                stage(at_time(22'000'000), sound(350)), stage(at_time(24'000'000), sound(351)),
                stage(at_time(30'000'000), sound(1708))),
    end_steps(0x801EA8DC, 10, 2));

inline constexpr auto cut2_camera_script = script(
    step(0x801EA8FC, 0, at_time(200'000), path_timer_start_no_fovy(),
         hold(shot({F(0x801F5904), F(0x801F5908), 30.3f}, {1.0f, F(0x801F590C), -2.3f}))),
    step(0x801EA97C, 1,
         path(F(0x801F5910), {-9.7f, -41.6f, F(0x801F5914)}, {12.0f, F(0x801F5918), F(0x801F591C)},
              {1.0f, F(0x801F5920), F(0x801F5924)}, {F(0x801F5928), 43.0f, -28.0f})),
    step(0x801EAA40, 2, at_time(4'199'999)),
    pass_step(0x801EAA7C, 3),
    end_step(0x801EAA8C, 4));

inline constexpr auto cut2_fade_script = script(
    step(0x801EBB50, 0, fade_over(), fade_in(15)),
    step(0x801EBBBC, 1, fade_over(), clear_skip()),
    step(0x801EBBEC, 2, at_time(4'199'999), fade_over(), fade_out(15)),
    step(0x801EBC74, 3, fade_over()),
    end_step(0x801EBC9C, 4));

inline constexpr auto cut2_sound353_script = script(
    step(0x801EBCAC, 0, sound(353)),
    pass_steps(0x801EBCD8, 1, 3),
    end_step(0x801EBD08, 4));

}  // namespace game::scene_101
