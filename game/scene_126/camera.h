#pragma once
// Scene 126's camera script: the near distance 5.0 on every call of the
// first step, sounds 141 and 1280 and the first move (the eye's and the look-at
// point's heights and the field of view); from 8.3 s the fixed view on every
// frame until 10.3 s starts the second move (the eye alone); the final view
// once the kind-286 actor's script (actor 4's slot 2) reaches step 6.
#include "game/scene_126/scene_126.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_126 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// clang-format off
inline constexpr auto camera_script = script(
    step(0x801E1BE0, 0, before(near(5.0f)), at_time(0), sound(141), sound(1280), path_timer_start()),
    step(0x801E1C44, 1,
         camera_path(0.0f, F(0x801E593C), {F(0x801E5930), 11.0f, -66.0f}, {F(0x801E5930), F(0x801E5940), -66.0f},
                     {F(0x801E5934), F(0x801E5944), F(0x801E5938)}, {F(0x801E5934), F(0x801E5948), F(0x801E5938)},
                     F(0x801E594C), F(0x801E5950))),
    step(0x801E1D00, 2, at_time(10'300'000), path_timer_start(),
         hold(from_time(8'300'000, cut(F(0x801E5954), {F(0x801E5958), F(0x801E595C), -74.1f}, {F(0x801E5960), F(0x801E5964), 18.7f})))),
    step(0x801E1DA0, 3,
         camera_path(0.0f, F(0x801E5978), {-33.0f, 15.0f, F(0x801E597C)}, {F(0x801E5980), F(0x801E5984), F(0x801E5988)},
                     {F(0x801E5968), F(0x801E596C), F(0x801E5970)}, {F(0x801E5968), F(0x801E596C), F(0x801E5970)},
                     F(0x801E5974), F(0x801E5974))),
    step(0x801E1E54, 4, step_wait(4, 2, 6), cut(F(0x801E598C), {0.0f, F(0x801E5990), 19.0f}, {0.0f, F(0x801E5994), 35.4f})),
    end_step(0x801E1ECC, 5));
// clang-format on

}  // namespace game::scene_126
