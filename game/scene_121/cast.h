#pragma once
// Scene 121's cast script: the kind-41 member loaded into request slot 0 and
// created under the cast manager; once its controller has a part it is placed
// at (0.0, 0.0, 100.0) facing 0 and given its first animation; a faster run of
// it at 4.3 s; at 7.3 s the transition into 0x3480051, then the animation
// once no transition is pending; the rest. Three rests follow that no step
// leads to.
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_121 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

inline constexpr auto cast_script = script(
    step(0x801E3804, 0, cast_load(41, 0, 0x801DAC70, 0x801DAC74)),
    step(0x801E3860, 1, create_member(0, 0x801DAC5C), service(sv::cast_enable_updates, {})),
    step(0x801E38A0, 2, member_exists(0), place(0, 0.0f, 0.0f, 100.0f, 0), anim(0, 0x03480062, 0, 1, 1.0f)),
    step(0x801E395C, 3, at_time(4'300'000), anim(0, 0x03480062, 0, 256, 6.0f)),
    step(0x801E39C0, 4, at_time(7'300'000), blend(0, 0x03480051, 0, 0, 10.0f)),
    step(0x801E3A24, 5, no_transition_pending(sv::cast_k41), anim(0, 0x03480051, 0, 0, 8.0f)),
    pass_step(0x801E3A7C, 6),
    end_step(0x801E3A8C, 7),
    end_steps(0x801E3A9C, 8, 3));

}  // namespace game::scene_121
