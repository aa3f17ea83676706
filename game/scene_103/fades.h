#pragma once
// Scene 103's six black fades with the director as their parent (none begun
// while a fade runs; the skip halfword cleared before each and after each
// fade in) and their sounds 8, 115, 8 and 93, by the clock of each phase; the
// closing sound 532 at 22,600,000 µs.
#include "game/scene_103/scene_103_words.h"

namespace game::scene_103 {

// Fade begin: waits while a fade runs, then the halfword cleared and the fade (and what follows).
template <class... A>
constexpr auto fade_begin(uint32_t vram, int32_t i, uint16_t frames, uint8_t mode, const A&... then) {
    return step(vram, i, fade_over(), clear_skip(), fade(0, 0, 0, frames, mode), then...);
}

inline constexpr auto fade_script = script(
    fade_begin(0x801E4BC4, 0, 30, 2),
    step(0x801E4C30, 1, fade_over(), clear_skip()),
    pass_steps(0x801E4C60, 2, 3),
    // The second phase.
    step(0x801E4C90, 5, at_time(11'200'000)),
    fade_begin(0x801E4CCC, 6, 18, 1, sound(8)),
    step(0x801E4D40, 7, fade_over()),
    step(0x801E4D68, 8, at_time(12'800'001), sound(115)),
    fade_begin(0x801E4DB4, 9, 18, 2),
    step(0x801E4E20, 10, fade_over(), clear_skip()),
    pass_steps(0x801E4E50, 11, 3),
    // The third phase.
    step(0x801E4E80, 14, at_time(4'000'000)),
    fade_begin(0x801E4EBC, 15, 30, 1, sound(8)),
    step(0x801E4F30, 16, fade_over()),
    step(0x801E4F58, 17, at_time(5'599'999), sound(93)),
    fade_begin(0x801E4FA4, 18, 24, 2),
    step(0x801E5010, 19, fade_over(), clear_skip()),
    step(0x801E5040, 20, at_time(20'000'000)),
    fade_begin(0x801E507C, 21, 18, 1),
    step(0x801E50E8, 22, fade_over()),
    end_step(0x801E5110, 23),
    end_steps(0x801E5120, 24, 2));

inline constexpr auto closing_sound_script = script(
    pass_steps(0x801E58E0, 0, 9),
    step(0x801E5970, 9, at_time(22'600'000), sound(532)),
    end_step(0x801E59BC, 10));

}  // namespace game::scene_103
