#pragma once
// The long conversation's set-up: the lights (light 1 towards -41, 60, -16);
// actor 2's part of kind 1082; once actor 2's slot 0 leaves step 0, kind 609
// (counted) and actor 3's compact part.
#include "game/scene_107/short_stage.h"

namespace game::scene_107 {

inline constexpr auto long_lights_script = script(
    step(0x801EA858, 0, lights_create()),
    step(0x801EA894, 1, light_count(2), light(0, 229, 152, 112, 34, -12, 31), light(1, 178, 255, 253, -41, 60, -16),
         ambient(53, 29, 10)),
    pass_steps(0x801EA920, 2, 7),
    end_step(0x801EA990, 9));

inline constexpr auto long_actor2_part_script = script(
    step(0x801EA9A0, 0, load_kind(1082, 0x8038DD68, Counter::none)),
    step(0x801EA9D4, 1, actor2_part(1082)),
    pass_steps(0x801EAACC, 2, 7),
    end_step(0x801EAB3C, 9));

inline constexpr auto long_actor3_part_script = script(
    step(0x801EAB4C, 0, step_wait(2, 0, 1), load_kind(609, 0x8038DD90, Counter::support)),
    step(0x801EABA4, 1, actor3_part_build()),
    pass_steps(0x801EAD18, 2, 7),
    end_step(0x801EAD88, 9));

}  // namespace game::scene_107
