#pragma once
// Scene 123's cast script (actor 4's slot 0): the cast of kinds 41, 45 and
// 47 (three kind-47 controllers on one record) in request slots 0-4, their
// controllers chained under the cast manager; then the kind-41 actor placed
// once its controller has made it, moved in over 70 frames with footsteps,
// through counted and timed requests, moves of 15 and 105 frames, a pair on
// its stage word, a count of 32 frames, and, once the camera (actor 0) has
// reached step 15, the move off (scene_123_steps.cpp).
#include "game/scene_123/cast_shapes.h"

namespace game::scene_123 {

// The footsteps of the kind-41 actor's walk (animation 0x01B8001B at 24 or 60).
constexpr auto walk_footstep(uint32_t volume) { return footstep(k41, 0x01B8001B, 24, 60, member_sound(0, kFootstep, F(volume))); }

// clang-format off
inline constexpr auto kind41_script = script(
    step(0x801E3B24, 0, cast_41_45_47_load(), anim_slot(3, 0x801DB334), transition_slot(3, 0x801DB338), anim_slot(4, 0x801DB354),
         transition_slot(4, 0x801DB358)),
    step(0x801E3C30, 1, create_member(0, 0x801DAC5C), service(sv::cast_k45_set_attachment, {0}),
         service(sv::cast_k45_set_attachment_variant, {0}), create_member(1, 0x801DAD14), create_member(2, 0x801DB300),
         create_member(3, 0x801DB320), create_member(4, 0x801DB340), service(sv::cast_enable_updates, {})),
    step(0x801E3CF8, 2, member_exists(0), place(0, F(0x801E76E0), 0.0f, 50.0f, 0), anim(0, 0x01B8001B, 0, 0x1100, 1.0f),
         frame_timer_start(4, 0), set_word(kKind41State, 0)),
    // The move in: x = [E8] + [E4] t, z = [EC] t + 50.0 and the footsteps (12 or 30)
    // until 70 frames have passed, then the turn to 0x0348007A.
    staged_step(0x801E3DD0, 3, kKind41State,
                stage(frames_passed(4, 0, 70), frame_timer_stop(4, 0), blend(0, 0x0348007A, 0, 0, 5.0f),
                      hold(checked_frame_ramp(4, 0, 70, ramp_to(member_x(0), F(0x801E76E8), F(0x801E76E4), member_z(0), 50.0f,
                                                                F(0x801E76EC))),
                           footstep(k41, 0x01B8001B, 12, 30, member_sound(0, kFootstep, F(0x801E76F0))))),
                stage(no_transition_pending(k41), member_sound(0, kFootstep, F(0x801E76F4)), anim(0, 0x0348007A, 0, 0x100, 10.0f)),
                stage()),
    pass_steps(0x801E4000, 4, 3),
    step(0x801E4030, 7, set_word(kKind41State, 0)),
    step(0x801E4048, 8, at_time(0), count_below(kKind41State, 11), blend(0, 0x01B8003C, 0, 0, 5.0f)),
    step(0x801E40C4, 9, no_transition_pending(k41), anim(0, 0x01B8003C, 0, 0, 4.0f)),
    pass_step(0x801E411C, 10),
    step(0x801E412C, 11, at_time(3'000'000), set_word(kKind41State, 0)),
    step(0x801E4174, 12, count_below(kKind41State, 11), blend(0, 0x01B8001B, 0, 0, 5.0f)),
    step(0x801E41E0, 13, no_transition_pending(k41), member_sound(0, kFootstep, F(0x801E76F8)), anim(0, 0x01B8001B, 0, 0x1100, 2.0f),
         frame_timer_start(4, 0), walk_footstep(0x801E76FC)),
    step(0x801E42EC, 14, frames_passed(4, 0, 15), frame_timer_stop(4, 0),
         hold(checked_frame_ramp(4, 0, 15, ramp_to(member_x(0), -2.5f, F(0x801E7700), member_z(0), F(0x801E7708), F(0x801E7704))),
              walk_footstep(0x801E770C))),
    step(0x801E4434, 15, step_wait(0, 0, 11), frame_timer_start(4, 0)),
    step(0x801E4484, 16, frames_passed(4, 0, 105), frame_timer_stop(4, 0),
         hold(checked_frame_ramp(4, 0, 105, ramp_to(member_z(0), 97.0f, F(0x801E7710))), walk_footstep(0x801E7714))),
    step(0x801E459C, 17, member_sound(0, kFootstep, F(0x801E7718)), blend(0, 0x04100034, 0, 0, 20.0f)),
    step(0x801E4624, 18, no_transition_pending(k41), anim(0, 0x04100034, 0, 0, 5.0f), set_word(kKind41State, 0)),
    staged_step(0x801E4684, 19, kKind41State,
                stage(anim_done(k41), blend(0, 0x0348007B, 0, 0, 5.0f)),
                stage(no_transition_pending(k41), anim(0, 0x0348007B, 0, 0x100, 10.0f), set_word(kKind41State, 0))),
    step(0x801E4748, 20, count_below(kKind41State, 31)),
    step(0x801E4780, 21, step_wait(0, 0, 15), blend(0, 0x01680040, 0, 0, 20.0f), set_word(kKind41State, 0)),
    routine_step(0x801E47EC, 22, &kind41_move_off_step),
    end_steps(0x801E49D0, 23, 8));
// clang-format on

}  // namespace game::scene_123
