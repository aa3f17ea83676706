#pragma once
// Scene 123's kind-45 actor (actor 4's slot 1): placed once its controller has
// made it, then pairs of requests at the message script's meetings (7 and 12)
// and on the scene clock, one with the controller's animation loop running; a
// turn over 20 frames (scene_123_steps.cpp) until the camera (actor 0) reaches
// step 11, moves over 135 and 75 frames with footsteps, and at the camera's
// step 15 parked at x 5120.0.
#include "game/scene_123/cast_shapes.h"

namespace game::scene_123 {

constexpr auto k45_footstep(uint32_t volume) { return footstep(k45, 0x01B8001B, 24, 60, member_sound(1, kFootstep, F(volume))); }

// clang-format off
inline constexpr auto kind45_script = script(
    step(0x801E4A50, 0, record_copy_wait(4)),
    step(0x801E4A94, 1, member_exists(1), place(1, F(0x801E7724), 0.0f, F(0x801E7728), 3413), anim(1, 0x02A80045, 0, 0x100, 10.0f)),
    pass_steps(0x801E4B6C, 2, 3),
    step(0x801E4B9C, 5, sync(7)),
    step(0x801E4BF0, 6, blend(1, 0x02A8004D, 0, 0, 5.0f), loop_set(k45, 1)),
    step(0x801E4C40, 7, no_transition_pending(k45), anim(1, 0x02A8004D, 0, 0, 5.0f)),
    step(0x801E4C98, 8, anim_done(k45), blend(1, 0x02A80045, 0, 0, 5.0f), loop_set(k45, 0)),
    step(0x801E4CF8, 9, no_transition_pending(k45), anim(1, 0x02A80045, 0, 0x100, 10.0f)),
    step(0x801E4D50, 10, sync(12)),
    pass_steps(0x801E4DA4, 11, 2),
    step(0x801E4DC4, 13, at_time(0), blend(1, 0x02A80051, 0, 0, 5.0f)),
    step(0x801E4E24, 14, no_transition_pending(k45), anim(1, 0x02A80051, 0, 0, 2.0f)),
    step(0x801E4E7C, 15, anim_done(k45), blend(1, 0x02A80059, 0, 0, 20.0f)),
    step(0x801E4ED4, 16, no_transition_pending(k45), anim(1, 0x02A80059, 0, 0x100, 10.0f)),
    step(0x801E4F2C, 17, at_time(3'000'000), blend(1, 0x02A80058, 0, 0, 3.0f)),
    step(0x801E4F90, 18, no_transition_pending(k45), anim(1, 0x02A80058, 0, 0, 3.5f)),
    step(0x801E4FE8, 19, frame_timer_start(4, 1)),
    routine_step(0x801E5018, 20, &kind45_turn_step),
    step(0x801E510C, 21, frames_passed(4, 1, 135), frame_timer_stop(4, 1),
         hold(checked_frame_ramp(4, 1, 135, ramp_to(member_z(1), 105.5f, 83.5f)), k45_footstep(0x801E772C))),
    step(0x801E522C, 22, step_wait(0, 0, 13), frame_timer_start(4, 1)),
    step(0x801E527C, 23, frames_passed(4, 1, 75), frame_timer_stop(4, 1),
         hold(checked_frame_ramp(4, 1, 75, ramp_to(member_x(1), F(0x801E7734), F(0x801E7730), member_z(1), F(0x801E7738), 34.0f)),
              k45_footstep(0x801E773C))),
    step(0x801E53D0, 24, step_wait(0, 0, 15), set(member_x(1), 5120.0f), hold(k45_footstep(0x801E7740))),
    end_steps(0x801E54A0, 25, 6));
// clang-format on

}  // namespace game::scene_123
