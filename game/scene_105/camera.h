#pragma once
// Scene 105's camera (actor 0, slot 0): the 4.5 s path from the first frame,
// then a fixed view held until the meeting on the message script.
#include "game/scene_105/scene_105_words.h"

namespace game::scene_105 {

inline constexpr auto camera_script = script(
    step(0x801E1BE0, 0, at_time(0), path_timer_start_no_fovy()),
    step(0x801E1C28, 1,
         camera_path_no_fovy(0.0f, 4.5f, {78.7f, 113.2f, F(0x801E2DF0)}, {F(0x801E2DF4), F(0x801E2DF8), 30.0f},
                             {F(0x801E2DFC), F(0x801E2E00), F(0x801E2E04)}, {F(0x801E2E08), F(0x801E2E0C), F(0x801E2E10)})),
    pass_step(0x801E1CEC, 2),
    step(0x801E1CFC, 3, shot({F(0x801E2E14), F(0x801E2E18), -0.6f}, {F(0x801E2E1C), F(0x801E2E20), -42.2f})),
    step(0x801E1D58, 4, sync(4)),
    pass_step(0x801E1DAC, 5),
    end_step(0x801E1DBC, 6));

}  // namespace game::scene_105
