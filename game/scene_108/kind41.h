#pragma once
// Scene 108's kind-41 actor (cast actor 0, request slot 0; actor 4's slot 0):
// the cast set-up, placement once its part exists, animations by the clock,
// four walks on frame timer (4, 0) with sound 1637 on (0x02A80023, 30) or
// else (0x02A80023, 50) (the first three ending when 55 frames have passed
// and the animation is done on one frame, walking on past u = 1 until then;
// the fourth ending by the clock at 12.6 s, its x in double), stage steps on
// 0x801E8D50, the gesture moved by the controller's motion vector (only
// components below 1.0 in magnitude added) and the gesture footsteps 1664.
#include "game/scene_108/stage.h"

namespace game::scene_108 {

// The walk animation requested and frame timer (4, 0) started.
constexpr auto walk_start(uint16_t h2) { return actions(anim(0, 0x02A80023, 0, h2, 5.0f), frame_timer_start(4, 0)); }
constexpr auto footstep41(Val volume) { return footstep(k41, 0x02A80023, 30, 50, member_sound(0, 1637, volume)); }
// Walk k: n frames of 55; it ends on the frame both tests hold (no move then).
constexpr auto walk55(uint32_t vram, int32_t i, Val x0, Val rx, Val z0, Val rz, Val volume) {
    return step(vram, i, frames_passed(4, 0, 55), anim_done(k41), frame_timer_stop(4, 0),
                hold(frame_ramp(4, 0, 55, ramp_to(member_x(0), x0, rx, member_z(0), z0, rz)), footstep41(volume)));
}
// The gesture footsteps 1664 at the actor's root on (a, h1) or else (a, h2).
constexpr auto gesture_step(uint32_t a, int32_t h1, int32_t h2, Val volume) {
    return footstep(k41, a, h1, h2, member_sound(0, 1664, volume));
}

inline constexpr auto kind41_script = script(
    // The three kinds into the library's records 0-2 and request slots 0-2; the
    // chain of three controllers, kind 87's alternative parts, attachment and
    // variant cleared first, the updates enabled last.
    step(0x801E43C8, 0, cast_load(41, 0, 0x801DAC70, 0x801DAC74), cast_load(48, 1, 0x801DADFC, 0x801DAE00),
         cast_load(87, 2, 0x801DAF18, 0x801DAF1C)),
    step(0x801E4494, 1, create_member(0, 0x801DAC5C), create_member(1, 0x801DADE8), service(sv::cast_k87_set_alt_parts, {0}),
         service(sv::cast_k87_set_attachment, {0}), service(sv::cast_k87_set_attachment_variant, {0}),
         create_member(2, 0x801DAF04), service(sv::cast_enable_updates, {})),
    step(0x801E4520, 2, member_exists(0), place(0, -40.5f, -470.0f, F(0x801E9604), 5647), anim(0, 0x02A80028, 0, 1, 1.0f)),
    pass_steps(0x801E45EC, 3, 2),
    step(0x801E460C, 5, at_time(3'000'000)),
    pass_step(0x801E4648, 6),
    step(0x801E4658, 7, at_time(4'300'000), set_word(kKind41Stage, 0)),
    staged_step(0x801E46A0, 8, kKind41Stage, stage(anim(0, 0x02A80028, 9, 0, 3.0f), sound(431)), stage(anim_done(k41))),
    step(0x801E4738, 9, at_time(4'500'000), anim(0, 0x01B80022, 0, 0x100, 3.0f)),
    pass_steps(0x801E479C, 10, 8),
    step(0x801E481C, 18, at_time(1'500'000), place(0, -51.5f, -470.0f, F(0x801E9608), 7265), walk_start(0x1000)),
    walk55(0x801E4900, 19, -51.5f, F(0x801E960C), F(0x801E9614), F(0x801E9610), F(0x801E9618)),
    step(0x801E4A58, 20, at_time(3'000'000), walk_start(0x1000)),
    walk55(0x801E4AC8, 21, F(0x801E961C), -2.25f, F(0x801E9624), F(0x801E9620), F(0x801E9628)),
    step(0x801E4C20, 22, at_time(6'000'000), walk_start(0x1000)),
    walk55(0x801E4C90, 23, F(0x801E962C), -2.25f, F(0x801E9634), F(0x801E9630), F(0x801E9638)),
    step(0x801E4DE8, 24, at_time(8'000'000), walk_start(0x1100)),
    // The fourth walk: x = float(X0 + RX u) from the data's doubles; it ends by the clock.
    step(0x801E4E58, 25, at_time(12'600'000), frame_timer_stop(4, 0), set_word(kKind41Stage, 0),
         hold(frame_ramp(4, 0, 138, ramp_to_first_double(member_x(0), dword(0x801E9648), dword(0x801E9640), member_z(0), F(0x801E9654),
                                                         F(0x801E9650))),
              footstep41(F(0x801E9658)))),
    staged_step(0x801E4FB0, 26, kKind41Stage, stage(blend(0, 0x02A80025, 0, 0x1000, 12.0f)),
                stage(no_transition_pending(k41), anim(0, 0x02A80025, 0, 0x1000, 1.5f))),
    step(0x801E5060, 27, anim_done(k41)),
    step(0x801E5090, 28, at_time(14'600'000), anim(0, 0x02A80025, 0, 0x1000, 1.5f)),
    step(0x801E50F4, 29, anim_done(k41)),
    step(0x801E5124, 30, at_time(15'600'000), anim(0, 0x02A80025, 0, 0x1000, 1.5f), set_word(kKind41Stage, 0)),
    staged_step(0x801E5190, 31, kKind41Stage, stage(anim_done(k41), blend(0, 0x01B80019, 0, 0, 6.0f)),
                stage(no_transition_pending(k41))),
    step(0x801E522C, 32, at_time(16'600'000), anim(0, 0x01B80019, 0, 0, 1.5f), sound(436)),
    step(0x801E5298, 33, anim_done(k41), heading_to(0, 3169), anim(0, 0x01900035, 0, 0x1000, 1.0f)),
    // The root-motion gesture: the vector's x and z each added only below 1.0 in magnitude, then its sound.
    step(0x801E530C, 34, anim_done(k41),
         hold(motion_within(sv::cast_k41_motion_vector, 0, 1.0),
              when(current_anim_is(k41, 0x01900035, 9), point_sound_at(member_x(0), 1664, F(0x801E965C), 1.0f)))),
    step(0x801E5444, 35, at_time(18'600'000), anim(0, 0x0190002B, 0, 0, 1.0f)),
    step(0x801E54A8, 36, anim_done(k41), anim(0, 0x01900027, 0, 0, 1.0f), hold(gesture_step(0x0190002B, 5, 9, F(0x801E9660)))),
    step(0x801E5568, 37, anim_done(k41), hold(gesture_step(0x01900027, 4, 9, F(0x801E9664)))),
    pass_step(0x801E5604, 38),
    end_step(0x801E5614, 39),
    end_step(0x801E5624, 40));

}  // namespace game::scene_108
