#pragma once
// Cut 3's member 3 (the kind-87 controller, request slot 3): placed once its
// part exists, an animation at 2 s, a transition once actor 4's slot 2 is at
// its step 8, and from the conductor's step 38 sound 350 and a last
// animation (no wait list tested either time). The fades: in at 1 s, out over
// 90 frames after the conductor's step 56.
#include "game/scene_101/cut1_words.h"

namespace game::scene_101 {

inline constexpr auto cut3_member3_script = script(
    step(0x801EDD28, 0, record_copy_wait(4)),
    step(0x801EDD74, 1, member_exists(3), place(3, F(0x801F59B4), 0.0f, -32.0f, 2958), anim_request(3, 0x02A80004, 0, 4097, 1.0f)),
    step(0x801EDE6C, 2, at_time(2'000'000), anim_request(3, 0x0348008C, 0, 4096, 2.0f)),
    step(0x801EDED0, 3, anim_done(sv::cast_k87)),
    step(0x801EDF00, 4, step_wait(4, 2, 8), transition_request(3, 0x02A80004, 0, 4097, 20.0f)),
    step(0x801EDF64, 5, no_transition_pending(sv::cast_k87), step_wait(7, 0, 38), sound(350),
         anim_request(3, 0x02A80004, 0, 4352, 1.0f)),
    pass_step(0x801EDFE0, 6),
    end_step(0x801EDFF0, 7));

inline constexpr auto cut3_fade_script = script(
    step(0x801EE000, 0, at_time(1'000'000), fade_over(), fade_in(15)),
    step(0x801EE088, 1, fade_over(), clear_skip()),
    step(0x801EE0B8, 2, sync(56)),
    step(0x801EE10C, 3, fade_over(), fade_out(90)),
    step(0x801EE178, 4, fade_over()),
    step(0x801EE1A0, 5, sync(59)),
    pass_step(0x801EE1F4, 6),
    end_step(0x801EE204, 7));

}  // namespace game::scene_101
