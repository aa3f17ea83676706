#pragma once
// Scene 126's light and pulse scripts. The light script makes two grey lights
// and the ambient (40, 40, 40). The pulse script waits until the set exists
// (actor 3's slot 0 at step 2) and the lights are set (actor 1's slot 0 at
// step 2), starts its three pulses and then runs them every frame: set parts 6
// and 7's alpha and the ambient (module_forms' pulse with a recipe per direction).
#include "game/scene_126/scene_126.h"
#include "game/scene_steps/script.h"
#include "game/vram/scene_126.h"

namespace game::scene_126 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

inline constexpr auto light_script = script(
    step(0x801E1EDC, 0, lights_create()),
    step(0x801E1F18, 1, light_count(2), light(0, 179, 179, 179, -64, -64, 26), light(1, 179, 179, 179, 64, 64, -26),
         ambient(40, 40, 40)),
    pass_step(0x801E1FA4, 2),
    end_step(0x801E1FB4, 3));

inline constexpr auto pulse_script = script(
    step(0x801E3348, 0, record_copy_wait(3)),
    step(0x801E3C98, 1, step_wait(1, 0, 2), subroutine(vram::func_801E338C_12E245C), subroutine(vram::func_801E3570_12E2640),
         subroutine(vram::func_801E3754_12E2824)),
    end_step(0x801E3CF4, 2, subroutine(vram::func_801E33A4_12E2474), subroutine(vram::func_801E3588_12E2658),
             subroutine(vram::func_801E376C_12E283C)));

}  // namespace game::scene_126
