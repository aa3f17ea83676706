#pragma once
// Scene 119's second cut, its camera script: three fixed shots (sound 114
// with the first), the later two when the message script (actor 7's slot 0)
// has passed its steps 33 and 49 with its list done; each of them places the
// two kind-47 actors again (cast members 2 and 3) and asks their animations,
// the second shot also the walker's next one.
#include "game/scene_119/scene_119.h"
#include "game/scene_steps/script.h"

namespace game::scene_119 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// clang-format off
inline constexpr auto cut2_camera_script = script(
    step(0x801E3F70, 0, near(5.0f), cut(F(0x801E8CA0), {F(0x801E8CA4), 12.5f, -10.8f}, {F(0x801E8CA8), 14.5f, -40.2f}), sound(114)),
    pass_steps(0x801E3FEC, 1, 2),
    step(0x801E400C, 3, sync(33)),
    step(0x801E4060, 4, near(5.0f), cut(F(0x801E8CAC), {F(0x801E8CB0), F(0x801E8CB4), -3.9f}, {F(0x801E8CB8), F(0x801E8CBC), -35.9f}),
         anim(0, 0x0348007A, 0, 256, 10.0f),
         place(2, -217.0f, 0.0f, F(0x801E8CC0), 200), anim(2, 0x0320001A, 0, 256, 10.0f),
         place(3, F(0x801E8CC4), 0.0f, F(0x801E8CC8), 2048), anim(3, 0x0320001A, 0, 256, 10.0f)),
    step(0x801E4270, 5, sync(38)),
    step(0x801E42C4, 6, sync(49)),
    step(0x801E4318, 7, near(5.0f), cut(F(0x801E8CCC), {F(0x801E8CD0), 12.5f, -10.8f}, {F(0x801E8CD4), 14.5f, -40.2f}),
         place(2, F(0x801E8CD8), 0.0f, F(0x801E8CDC), 2048), anim(2, 0x03200039, 0, 1, 1.0f),
         place(3, F(0x801E8CE0), 0.0f, F(0x801E8CE4), 288), anim(3, 0x0320001A, 0, 256, 10.0f)),
    step(0x801E4504, 8, sync(54)),
    pass_steps(0x801E4558, 9, 3),
    end_step(0x801E4588, 12));
// clang-format on

}  // namespace game::scene_119
