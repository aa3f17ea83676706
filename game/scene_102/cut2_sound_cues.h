#pragma once
// Cut 2's sound cues (actor 6, slot 1), the module's script at 0x801F20CC:
// sound 358 at 2.0 s; 369 at the conductor's step 55; 361 1.5 s after its
// step 101 on timer (8, 0); 362 at its step 187; each cue's gate followed by
// the conductor's next meeting (58, 104, 190). Phase word 0x80206CC8.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr uint32_t kCut2CuePhase = 0x80206CC8;

inline constexpr auto cut2_sound_cue_script = script(
    step(0x801F20CC, 0, set_word(kCut2CuePhase, 0)),
    // Sound 358 on the frame the clock passes 2.0 s; on the next frame on.
    staged_step(0x801F20E4, 1, kCut2CuePhase, stage(at_time(2'000'000), sound(358)), stage()),
    pass_step(0x801F2160, 2),
    step(0x801F2170, 3, sync(55)),
    step(0x801F21C4, 4, sound(369)),
    step(0x801F21F0, 5, sync(58)),
    step(0x801F2244, 6, sync(101), set_word(kCut2CuePhase, 0)),
    // The timer started on the first frame, tested from the second.
    staged_step(0x801F229C, 7, kCut2CuePhase, stage(timer_start(8, 0)), stage(timer_passed(8, 0, 1.5f), sound(361), timer_stop(8, 0))),
    step(0x801F232C, 8, sync(104)),
    step(0x801F2380, 9, sync(187)),
    step(0x801F23D4, 10, sound(362)),
    step(0x801F2400, 11, sync(190)),
    pass_step(0x801F2454, 12),
    end_step(0x801F2464, 13));

}  // namespace game::scene_102
