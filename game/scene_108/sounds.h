#pragma once
// Scene 108's sound script: sounds 433, 434 and 435 at 13.6 s, 15.1 s and
// 16.1 s, one stage a frame on 0x801E9148, so three frames even when all
// three times have passed.
#include "game/scene_108/scene_108_words.h"

namespace game::scene_108 {

inline constexpr auto sound_script = script(
    pass_steps(0x801E8314, 0, 5),
    step(0x801E8364, 5, set_word(kSoundStage, 0)),
    staged_step(0x801E837C, 6, kSoundStage, stage(at_time(13'600'000), sound(433)), stage(at_time(15'100'000), sound(434)),
                stage(at_time(16'100'000), sound(435))),
    end_step(0x801E844C, 7));

}  // namespace game::scene_108
