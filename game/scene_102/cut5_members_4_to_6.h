#pragma once
// Cut 5's members 4 and 5 (kind 87) and 6 (kind 283) and its screen fades:
// member 4 parked, set down at 3,799,999 us, one animation at the dialogue's
// step 41, then after 65 walked to (the data's x, 35.5) in 60 frames on timer
// (4, 4) with footsteps 1654 (state word 0x80207438); member 5 parked, set
// down with an animation, a transition and an animation on the dialogue;
// member 6 placed. The fades: in from white 16 frames after the game's fades
// end (state 0x80207500, counter 0x80207504), the library's white fade (alpha
// 127 to 0 over 90) at 3,799,999 us stopped when it runs out, out to black
// at the dialogue's step 79.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr uint32_t kCut5Member4X = 0x80208C28, kCut5Member4Z = 0x80208C2C, kCut5Member4ToX = 0x80208C30,
                          kCut5Member4Volume = 0x80208C34;
inline constexpr uint32_t kCut5Member4Walk = 0x80207438, kCut5Member4StepX = 0x80208E14, kCut5Member4StepZ = 0x80208E18;
inline constexpr uint32_t kCut5FadeState = 0x80207500, kCut5FadeCounter = 0x80207504;

inline constexpr auto cut5_member4_script = script(
    step(0x801F8B14, 0, record_copy_wait(4)),
    step(0x801F8B58, 1, member_exists(4), place(4, 5120.0f, 2.0f, -29.0f, 7645), anim_request(4, 0x03480000, 0, 0x1000, 1.0f)),
    step(0x801F8C60, 2, anim_done(sv::cast_k87)),
    pass_step(0x801F8C90, 3),
    step(0x801F8CA0, 4, at_time(3'799'999), place(4, F(kCut5Member4X), 0.0f, F(kCut5Member4Z), 4710)),
    pass_step(0x801F8D90, 5),
    step(0x801F8DA0, 6, sync(41)),
    step(0x801F8DF4, 7, anim_request(4, 0x03480000, 0, 0x1000, 1.0f)),
    step(0x801F8E38, 8, anim_done(sv::cast_k87)),
    step(0x801F8E68, 9, sync(46)),
    step(0x801F8EBC, 10, sync(65), set_word(kCut5Member4Walk, 0)),
    // The blend in, the plan over 2.0 s at 30 frames, the walk (x and z on every frame of state 2, the stopping one too), the blend out.
    staged_step(0x801F8F14, 11, kCut5Member4Walk, stage(transition_request(4, 0x01680003, 0, 0, 15.0f)),
                stage(no_transition_pending(sv::cast_k87), walk_plan_over(kCut5Member4StepX, F(kCut5Member4ToX), member_x(4), 2.0f),
                      walk_plan_over(kCut5Member4StepZ, 35.5f, member_z(4), 2.0f), anim_request(4, 0x01680003, 0, 0x1100, 1.0f),
                      timer_start(4, 4)),
                stage(timer_passed(4, 4, 2.0f), timer_stop(4, 4), transition_request(4, 0x03480000, 0, 0, 15.0f),
                      after(add(member_x(4), F(kCut5Member4StepX)), add(member_z(4), F(kCut5Member4StepZ)),
                            footstep(sv::cast_k87, 0x01680003, 20, 40, member_sound(4, 1654, F(kCut5Member4Volume))))),
                stage(no_transition_pending(sv::cast_k87))),
    step(0x801F9240, 12, sync(68)),
    pass_step(0x801F9294, 13),
    end_step(0x801F92A4, 14));

inline constexpr auto cut5_member5_script = script(
    step(0x801F92B4, 0, record_copy_wait(4)),
    step(0x801F92F8, 1, member_exists(5), place(5, 5120.0f, 2.0f, -29.0f, 7645), anim_request(5, 0x03480000, 0, 0x1000, 1.0f)),
    step(0x801F9410, 2, anim_done(sv::cast_k87b)),
    pass_step(0x801F9440, 3),
    step(0x801F9450, 4, at_time(3'799'999), place(5, 6.5f, 0.0f, 52.5f, 4050), anim_request(5, 0x03480010, 0, 0x1100, 6.0f)),
    pass_steps(0x801F9574, 5, 2),
    step(0x801F9594, 7, sync(35)),
    step(0x801F95E8, 8, transition_request(5, 0x01B80013, 0, 1, 30.0f)),
    step(0x801F9630, 9, no_transition_pending(sv::cast_k87b)),
    step(0x801F9660, 10, sync(38)),
    step(0x801F96B4, 11, sync(41)),
    step(0x801F9708, 12, anim_request(5, 0x01B80013, 0, 1, 1.0f)),
    pass_step(0x801F9750, 13),
    step(0x801F9760, 14, sync(46)),
    pass_step(0x801F97B4, 15),
    end_step(0x801F97C4, 16));

inline constexpr auto cut5_member6_script = script(
    step(0x801F97D4, 0, record_copy_wait(4)),
    step(0x801F9818, 1, member_exists(6), place(6, -22.0f, 3.0f, -28.0f, 0), anim_request(6, 0x03480023, 0, 0x1001, 1.0f)),
    pass_steps(0x801F9940, 2, 6),
    end_step(0x801F99A0, 8));

inline constexpr auto cut5_fade_script = script(
    step(0x801F99B0, 0, fade_over(), set_word(kCut5FadeState, 0), set_word(kCut5FadeCounter, 0)),
    // Counted up each frame; on the one it reaches 16, in from white; then the skip halfword cleared once no fade runs.
    staged_step(0x801F99E8, 1, kCut5FadeState, stage(count_calls(kCut5FadeCounter, 15), clear_skip(), fade(255, 255, 255, 30, 2)),
                stage(fade_over(), clear_skip())),
    pass_step(0x801F9AA8, 2),
    step(0x801F9AB8, 3, at_time(3'799'999), service(lib::screen_fade_start, {255, 255, 255, 127, 255, 255, 255, 0, 90})),
    step(0x801F9B30, 4, query(lib::screen_fade_running, true), service(lib::screen_fade_stop, {})),
    pass_step(0x801F9B70, 5),
    step(0x801F9B80, 6, sync(79)),
    step(0x801F9BD4, 7, fade_over(), fade_out(30)),
    step(0x801F9C40, 8, fade_over()),
    pass_step(0x801F9C68, 9),
    end_step(0x801F9C78, 10));

}  // namespace game::scene_102
