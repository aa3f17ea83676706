#pragma once
// Cut 5's members 1 (kind 47), 2 (kind 47) and 3 (kind 50): member 1 placed
// from the data with its animations on the clock and the dialogue; member 2
// placed, turned to heading 0 once the camera reaches step 4, its 3.0 s
// two-step back into 0x0320001A; member 3 parked, brought in at 3,799,999 us,
// walked along z by the planned step on timer (4, 3) with footsteps 1186
// (state word 0x802073A4), then seven gestures with the controller's loop.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr uint32_t kCut5Member1X = 0x80208C10, kCut5Member1Z = 0x80208C14, kCut5Member2Z = 0x80208C18;
inline constexpr uint32_t kCut5WalkState = 0x802073A4, kCut5WalkStep = 0x80208E3C;
inline constexpr uint32_t kCut5WalkToZ = 0x80208C1C, kCut5WalkSeconds = 0x80208C20, kCut5FootstepVolume = 0x80208C24;

// Member 3's gestures: loop_play on slot 3 (the animation with the controller's
// loop on); then loop_end (once it is done, the loop off).

inline constexpr auto cut5_member1_script = script(
    step(0x801F75A0, 0, record_copy_wait(4)),
    step(0x801F75E4, 1, member_exists(1), place(1, F(kCut5Member1X), 0.0f, F(kCut5Member1Z), 1661), anim_request(1, 0x0320001A, 0, 1, 1.0f)),
    pass_step(0x801F76BC, 2),
    step(0x801F76CC, 3, sync(6)),
    step(0x801F7720, 4, anim_request(1, 0x03200023, 0, 0, 3.0f)),
    step(0x801F7768, 5, anim_done(sv::cast_k47b)),
    pass_step(0x801F7798, 6),
    step(0x801F77A8, 7, at_time(2'500'000), anim_request(1, 0x03200026, 0, 1, 3.0f)),
    pass_step(0x801F780C, 8),
    step(0x801F781C, 9, at_time(3'000'000), anim_request(1, 0x03200026, 0, 0, 3.0f)),
    step(0x801F7880, 10, anim_done(sv::cast_k47b)),
    pass_step(0x801F78B0, 11),
    step(0x801F78C0, 12, sync(19)),
    step(0x801F7914, 13, anim_request(1, 0x03200024, 0, 0, 10.0f)),
    step(0x801F795C, 14, anim_done(sv::cast_k47b)),
    step(0x801F798C, 15, sync(24)),
    pass_step(0x801F79E0, 16),
    end_step(0x801F79F0, 17));

inline constexpr auto cut5_member2_script = script(
    step(0x801F7A00, 0, record_copy_wait(4)),
    step(0x801F7A44, 1, member_exists(2), place(2, 0.0f, 0.0f, F(kCut5Member2Z), 3322), anim_request(2, 0x0320001A, 0, 1, 1.0f)),
    pass_step(0x801F7B24, 2),
    step(0x801F7B34, 3, sync(6)),
    step(0x801F7B88, 4, step_wait(0, 0, 4), anim_request(2, 0x0320001A, 0, 1, 1.0f), set(member_heading(2), Val::bits(0))),
    pass_steps(0x801F7C0C, 5, 2),
    step(0x801F7C2C, 7, at_time(2'500'000), anim_request(2, 0x03200026, 0, 1, 3.0f)),
    pass_step(0x801F7C90, 8),
    step(0x801F7CA0, 9, at_time(3'000'000), two_step_reset(2)),
    step(0x801F7CEC, 10, two_step(2, sv::cast_k47c, 0x03200026, 3.0f, 0x0320001A, 0, 15.0f)),
    pass_steps(0x801F7D70, 11, 2),
    end_step(0x801F7D90, 13));

inline constexpr auto cut5_member3_script = script(
    step(0x801F7DA0, 0, record_copy_wait(4)),
    step(0x801F7DE4, 1, member_exists(3), place(3, 5120.0f, 2.0f, -29.0f, 7645), anim_request(3, 0x03200000, 0, 1, 1.0f)),
    pass_steps(0x801F7EDC, 2, 2),
    step(0x801F7EFC, 4, at_time(3'799'999), place(3, -1.0f, 0.0f, 49.0f, 4096), anim_request(3, 0x01680003, 0, 0x1100, 1.0f),
         set_word(kCut5WalkState, 0)),
    // The plan; the walk (z += d on every frame of state 1, the one that stops it too; footsteps at 20 or 40); its blend's end.
    staged_step(0x801F8008, 5, kCut5WalkState,
                stage(walk_plan_over(kCut5WalkStep, F(kCut5WalkToZ), member_z(3), F(kCut5WalkSeconds)), timer_start(4, 3)),
                stage(timer_passed(4, 3, Val::bits(0x40400001)), timer_stop(4, 3), transition_request(3, 0x03200000, 0, 0, 15.0f),
                      after(add(member_z(3), F(kCut5WalkStep)),
                            footstep(sv::cast_k50, 0x01680003, 20, 40, member_sound(3, 1186, F(kCut5FootstepVolume))))),
                stage(no_transition_pending(sv::cast_k50))),
    pass_step(0x801F8278, 6),
    loop_play(0x801F8288, 7, sv::cast_k50, 3, 0x03200008, 5.0f),
    loop_end(0x801F82D8, 8, sv::cast_k50),
    step(0x801F8318, 9, sync(16)),
    step(0x801F836C, 10, sync(19)),
    loop_play(0x801F83C0, 11, sv::cast_k50, 3, 0x03200004, 3.0f),
    loop_end(0x801F8410, 12, sv::cast_k50),
    step(0x801F8450, 13, sync(24)),
    step(0x801F84A4, 14, sync(27)),
    loop_play(0x801F84F8, 15, sv::cast_k50, 3, 0x03200002, 3.0f),
    loop_end(0x801F8548, 16, sv::cast_k50),
    step(0x801F8588, 17, sync(32)),
    step(0x801F85DC, 18, sync(41)),
    loop_play(0x801F8630, 19, sv::cast_k50, 3, 0x03200016, 6.0f),
    loop_end(0x801F8680, 20, sv::cast_k50),
    step(0x801F86C0, 21, sync(46)),
    step(0x801F8714, 22, sync(49), transition_request(3, 0x03200012, 0, 0, 15.0f), loop_set(sv::cast_k50, 1)),
    step(0x801F8798, 23, no_transition_pending(sv::cast_k50), anim_request(3, 0x03200012, 0, 0, 3.0f)),
    loop_end(0x801F87F0, 24, sv::cast_k50),
    step(0x801F8830, 25, sync(54)),
    step(0x801F8884, 26, sync(57)),
    loop_play(0x801F88D8, 27, sv::cast_k50, 3, 0x0320000D, 5.0f),
    loop_end(0x801F8928, 28, sv::cast_k50),
    step(0x801F8968, 29, sync(62)),
    step(0x801F89BC, 30, sync(71)),
    loop_play(0x801F8A10, 31, sv::cast_k50, 3, 0x03200009, 5.0f),
    loop_end(0x801F8A60, 32, sv::cast_k50),
    step(0x801F8AA0, 33, sync(76)),
    pass_step(0x801F8AF4, 34),
    end_step(0x801F8B04, 35));

}  // namespace game::scene_102
