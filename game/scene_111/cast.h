#pragma once
// Scene 111's cast: member 0 of kind 41 (request slot 0; its script sets the
// cast up in steps 0 and 1) walks in on timer (4, 0) with footsteps 1655,
// plays its runs of animations, walks on by the data's rates from 13.1 s
// with footsteps at its position, and from actor 0's step 12 rises 121.0 in
// 10 s until 28,800,001 us (step 18 by hand); member 1 of kind 45 (slot 1)
// waits for actor 4's step 2, walks in on timer (4, 1), is placed at 9.1 s
// and 15.4 s and from 16.3 s runs its fifteen-stage lift (step 8 by hand).
#include "game/scene_111/scene_111_words.h"

namespace game::scene_111 {

// Member 0's step 18 and member 1's step 8 (scene_111_steps.cpp).
void kind41_rise_step(uint8_t* rdram, vuderu_context* ctx);
void kind45_lift_step(uint8_t* rdram, vuderu_context* ctx);

inline constexpr auto kind41_script = script(
    step(0x801E4578, 0, cast_41_45_load()),
    step(0x801E460C, 1, cast_41_45_create()),
    step(0x801E4674, 2, member_exists(0), place(0, 9.0f, 0.0f, -60.0f, 0), anim(0, 0x01680040, 0, 4352, 1.0f), timer_start(4, 0)),
    step(0x801E4744, 3, timer_passed(4, 0, 2.0f), timer_stop(4, 0), blend(0, 0x0348005E, 0, 0, 8.0f),
         hold(seconds_ramp(4, 0, 2.0f, 0x801E6D98, member_z(0), -60.0f, 58.0f), footstep(k41, 0x01680040, 9, 18, sound(1655)))),
    step(0x801E4850, 4, no_transition_pending(k41), sound(1655), anim(0, 0x0348005E, 0, 0, 6.0f)),
    step(0x801E48B4, 5, anim_done(k41), set_word(kKind41Phase, 0)),
    staged_step(0x801E48F0, 6, kKind41Phase, stage(blend(0, 0x0410002B, 0, 0, 8.0f)),
                stage(no_transition_pending(k41), anim(0, 0x0410002B, 0, 0, 5.0f)),
                stage(anim_done(k41), blend(0, 0x0410002E, 0, 0, 8.0f)),
                stage(no_transition_pending(k41), anim(0, 0x0410002E, 0, 0, 4.0f))),
    step(0x801E4A30, 7, anim_done(k41), blend(0, 0x0348005E, 0, 0, 8.0f)),
    step(0x801E4A88, 8, no_transition_pending(k41), anim(0, 0x0348005E, 0, 256, 1.0f)),
    pass_step(0x801E4AE0, 9),
    step(0x801E4AF0, 10, step_wait(0, 0, 6), blend(0, 0x04100029, 0, 0, 5.0f)),
    step(0x801E4B54, 11, no_transition_pending(k41), anim(0, 0x04100029, 0, 0, 1.0f)),
    pass_step(0x801E4BAC, 12),
    step(0x801E4BBC, 13, at_time(11'850'000), anim(0, 0x01680040, 0, 1, 1.0f), set(member_heading(0), Val::bits(7122))),
    step(0x801E4C3C, 14, at_time(13'100'000), position_of(0, 9.0f, 0.0f, -2.0f), anim(0, 0x00000040, 0, 4352, 1.0f), timer_start(4, 0)),
    // The walk on by the data's rates: u = t / [0x801E6DA8]; it ends at 2.3000002 s (0x40133334) placed, without a footstep.
    step(0x801E4D04, 15, timer_passed(4, 0, 2.3000002f), timer_stop(4, 0), place(0, -46.0f, 8.0f, 58.0f, 7122),
         anim(0, 0x0348005F, 0, 1, 1.0f),
         hold(seconds_ramp(4, 0, F(0x801E6DA8), 0x801E6DA0, ramp_to(member_x(0), 9.0f, F(0x801E6DAC), member_z(0), -2.0f, F(0x801E6DB0))),
              footstep(k41, 0x01680040, 9, 18, point_sound_at(member_x(0), 1655, F(0x801E6DB4), 1.0f)))),
    step(0x801E4EF4, 16, at_time(16'300'001), anim(0, 0x0348005F, 0, 0, 3.0f), set_word(kKind41Count, 0)),
    // Counting frames (sound 1655 on the count 18) until actor 0's slot 0 reaches step 12, then the rise armed.
    step(0x801E4F60, 17, step_wait(0, 0, 12), set_word(kKind41Phase, 0), copy_field(member_y(0), kKind41Start), timer_start(4, 0),
         hold(call_cues(kKind41Count, {{18, 1655}}))),
    routine_step(0x801E5008, 18, &kind41_rise_step),
    end_step(0x801E5194, 19),
    end_step(0x801E51A4, 20));
static_assert(std::bit_cast<uint32_t>(2.3000002f) == 0x40133334);

inline constexpr auto kind45_script = script(
    step(0x801E51B4, 0, record_copy_wait(4)),
    step(0x801E51F8, 1, member_exists(1), place(1, -8.0f, 0.0f, -49.0f, 0), anim(1, 0x04100000, 0, 4352, 3.0f), timer_start(4, 1)),
    step(0x801E52D4, 2, timer_passed(4, 1, 2.0f), timer_stop(4, 1),
         hold(seconds_ramp(4, 1, 2.0f, 0x801E6DC0, member_z(1), -49.0f, 79.0f), footstep(k45, 0x04100000, 27, 54, sound(1655)))),
    step(0x801E53B8, 3, at_time(9'100'000), place(1, -42.0f, 9.0f, 42.0f, 2878), blend(1, 0x02A80032, 0, 0, 5.0f)),
    step(0x801E54A0, 4, no_transition_pending(k45), anim(1, 0x02A80032, 0, 256, 3.0f)),
    pass_step(0x801E54F8, 5),
    step(0x801E5508, 6, at_time(15'400'000), place(1, -62.5f, 9.0f, 64.0f, 0x1800), anim(1, 0x0348008E, 0, 1, 1.0f)),
    step(0x801E55F0, 7, at_time(16'300'001), anim(1, 0x0348008E, 0, 0, 2.0f), set_word(kKind45Stage, 0)),
    routine_step(0x801E565C, 8, &kind45_lift_step),
    end_step(0x801E5A90, 9),
    end_step(0x801E5AA0, 10));

}  // namespace game::scene_111
