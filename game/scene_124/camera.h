#pragma once
// Scene 124's camera script: the near distance first on every call, the first
// shot set again on every call until 5.5 s and the second shot once then; at
// 9.5 s the path timer, and a 3 s turn of the view from a fixed eye (sound
// 1589 on the frame it ends); then the rest.
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_124 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

inline constexpr auto camera_script = script(
    step(0x801E1BE0, 0, before(near(5.0f)), at_time(5'500'000),
         hold(cut(F(0x801E3B2C), {F(0x801E3B30), F(0x801E3B34), 0.0f}, {182.0f, 20.0f, 0.0f})),
         cut(F(0x801E3B20), {F(0x801E3B24), F(0x801E3B28), 45.4f}, {-143.0f, 14.5f, 0.0f})),
    step(0x801E1CA8, 1, at_time(9'500'000), path_timer_start()),
    step(0x801E1CF4, 2,
         camera_path(0.0f, 3.0f, {F(0x801E3B38), 70.5f, F(0x801E3B3C)}, {F(0x801E3B38), 70.5f, F(0x801E3B3C)},
                     {F(0x801E3B40), F(0x801E3B44), F(0x801E3B48)}, {145.0f, F(0x801E3B4C), F(0x801E3B50)}, 33.0f, 33.0f),
         sound(1589)),
    end_step(0x801E1DC8, 3));

}  // namespace game::scene_124
