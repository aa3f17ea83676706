#pragma once
// Scene 121's camera script: the near distance first on every call, then the
// first shot set again on every call until 4.3 s; then a 5 s glide along z at
// the field of view 33.0, and the rest.
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_121 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

inline constexpr auto camera_script = script(
    step(0x801E1BE0, 0, before(near(5.0f)), at_time(4'300'000),
         hold(cut(F(0x801E3E00), {F(0x801E3E04), F(0x801E3E08), -96.9f}, {-212.0f, F(0x801E3E0C), 68.6f})), path_timer_start()),
    step(0x801E1C78, 1,
         camera_path(0.0f, 5.0f, {13.875f, F(0x801E3E10), F(0x801E3E18)}, {9.5f, F(0x801E3E10), F(0x801E3E1C)},
                     {0.0f, F(0x801E3E14), 100.0f}, {0.0f, F(0x801E3E14), 100.0f}, 33.0f, 33.0f)),
    end_step(0x801E1D28, 2));

}  // namespace game::scene_121
