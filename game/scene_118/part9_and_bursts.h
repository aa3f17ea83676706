#pragma once
// Scene 118's part-9 show: at 4 s support part 9 is shown with sounds 603 and
// 136 and frame timer (3, 9) started; for 150 frames step 2 (by hand) runs
// three tracks on it: its alpha fading in over 60 frames and out over 90, its
// scale stretched over 75 frames then pulsing in y with a period of 20, its
// spin speeding up over 10 frames then steady. (The bursts are in
// bursts.h.)
#include "game/scene_118/support_flashes.h"

namespace game::scene_118 {

// The show's phase words (alpha, scale, spin) and the scale pulse's direction word.
inline constexpr uint32_t kAlphaPhase = 0x801ECD58, kScalePhase = 0x801ECD5C, kSpinPhase = 0x801ECD60, kPulseDirection = 0x801EDEF0;

void part9_show_step(uint8_t* rdram, vuderu_context* ctx);

inline constexpr auto part9_show_script = script(
    step(0x801E5C60, 0, record_copy_wait(3)),
    step(0x801E5CA4, 1, at_time(4'000'000), flag_setter(kAlphaPhase, 0, 0), set_word(kSpinPhase, 0),
         set(support_visible(9), Val::bits(1)), frame_timer_start(3, 9), sound(603), sound(136)),
    routine_step(0x801E5D2C, 2, &part9_show_step),
    pass_steps(0x801E6230, 3, 11),
    end_step(0x801E62E0, 14));

}  // namespace game::scene_118
