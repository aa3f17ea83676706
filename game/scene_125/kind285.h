#pragma once
// Scene 125's kind-285 actor (actor 4's slot 3, frame timer (4, 3)): placed
// far off at x 5120.0 once its controller has made it; once the kind-328
// script (actor 4's slot 2) has seen its sequence end, sound 527, the part
// shade set and the library's scripted model sequence until it ends; placed in
// view at 29.5 s, a transition at 32.5 s, then three stretches along z with
// point sounds (sound 1620 while its walk plays), the second ended by the
// camera script's step 24, and point sounds until actor 6's slot 0 reaches
// step 8.
#include "game/scene_125/cast_shapes.h"

namespace game::scene_125 {

// The kind-285 actor's point sound at volume v.
constexpr auto k285_sound(Val v) { return footstep(k285, 0x01B80047, 6, 36, member_sound(3, 1620, v)); }
// z over n frames on timer (4, 3): start + span x e / n, every call.
constexpr auto k285_stretch(uint32_t n, Val start, Val span) { return checked_frame_ramp(4, 3, n, ramp_to(member_z(3), start, span)); }

// clang-format off
inline constexpr auto kind285_script = script(
    step(0x801E5DFC, 0, record_copy_wait(4)),
    step(0x801E5E40, 1, member_exists(3), place(3, 5120.0f, 0.0f, 95.0f, 4096), anim(3, 0x0191009E, 0, 256, 4.0f)),
    pass_steps(0x801E5F38, 2, 4),
    step(0x801E5F78, 6, step_wait(4, 2, 14), sound(527), service_f(sv::cast_k285_set_part_shade, 2, {0.0f, 0.0f, 95.0f})),
    step(0x801E5FD4, 7, query(sv::func_801D7798_11E1DB8)),
    pass_steps(0x801E6004, 8, 3),
    step(0x801E6034, 11, at_time(29'500'000), place(3, 0.0f, 0.0f, 95.0f, 4096)),
    pass_step(0x801E610C, 12),
    step(0x801E611C, 13, at_time(32'500'000), blend(3, 0x01B80047, 0, 0, 30.0f)),
    step(0x801E6180, 14, no_transition_pending(k285), anim(3, 0x01B80047, 0, 4352, 6.0f), frame_timer_start(4, 3)),
    step(0x801E61E4, 15, before(k285_stretch(60, 95.0f, -11.5f), k285_sound(F(0x801E7930))), frames_passed(4, 3, 60),
         frame_timer_stop(4, 3)),
    step(0x801E6314, 16, step_wait(0, 0, 23), hold(k285_sound(F(0x801E7934)))),
    step(0x801E63CC, 17, frame_timer_start(4, 3), k285_sound(F(0x801E7938))),
    step(0x801E6470, 18, before(k285_stretch(135, F(0x801E7940), F(0x801E793C))), step_wait(0, 0, 24), frame_timer_stop(4, 3),
         frame_timer_start(4, 3), hold(k285_sound(F(0x801E7944)))),
    step(0x801E65AC, 19, before(k285_stretch(75, 69.0f, -20.0f), k285_sound(F(0x801E7948))), frames_passed(4, 3, 75),
         frame_timer_stop(4, 3)),
    end_step(0x801E66DC, 20, first_of(if_then(step_wait(6, 0, 8)), otherwise_do(k285_sound(F(0x801E794C))))));
// clang-format on

}  // namespace game::scene_125
