#pragma once
// Scene 125's kind-328 actor (actor 4's slot 2): placed far off at x 5120.0
// once its controller has made it; set hovering once the camera script
// (actor 0) reaches its step 8; sound 526, an animation, and a second into
// the phase the hover stopped and the part shade set (the library's sequence
// reset), then the library's scripted model sequence until it reports its
// end. Four rests follow the hold that no step leads to.
#include "game/scene_125/cast_shapes.h"

namespace game::scene_125 {

// clang-format off
inline constexpr auto kind328_script = script(
    step(0x801E5A68, 0, record_copy_wait(4)),
    step(0x801E5AAC, 1, member_exists(2), place(2, 5120.0f, 4.0f, 95.0f, 4096), anim(2, 0x0320005B, 0, 1, 1.0f)),
    pass_step(0x801E5B98, 2),
    step(0x801E5BA8, 3, step_wait(0, 0, 8), service(sv::cast_k328_set_hover, {1})),
    pass_steps(0x801E5BF4, 4, 4),
    step(0x801E5C34, 8, sound(526)),
    step(0x801E5C60, 9, at_time(0)),
    step(0x801E5C98, 10, no_transition_pending(k328), anim(2, 0x0320005C, 0, 0, 4.0f)),
    pass_step(0x801E5CF0, 11),
    step(0x801E5D00, 12, at_time(1'000'000), service(sv::cast_k328_set_hover, {0}),
         service_f(sv::cast_k328_set_part_shade, 2, {0.0f, 0.0f, 95.0f})),
    step(0x801E5D5C, 13, query(sv::func_801D38B4_11DDED4)),
    pass_steps(0x801E5D8C, 14, 2),
    end_steps(0x801E5DAC, 16, 5));
// clang-format on

}  // namespace game::scene_125
