/*
 * Plays five cast members through parallel step scripts that meet only through the clock, the
 * camera's step and the members' existence. Member 0's script does the shared work first: its
 * steps 0 and 1 load the kinds and create all five, while the other four scripts hold at
 * member_exists before they place anything. After that a script advances when a time is reached,
 * the camera has come far enough, or an animation or transition has ended. Stage words and the
 * once flag lie in module memory, so a script clears them before the step that reads them.
 */
#pragma once
// Scene 109's cast (actor 4's slots 0-4; cast slots 0-4, member n n + 1
// first-child links below the cast manager): the set-up of kinds 41, 54, 45
// (slot 3, the second kind-45 controller, on kind 45's files) and 87; each
// member placed once its part exists and cued by the clock, by its
// controller and by the camera's step (actor 0's slot 0, signed); staged steps
// on 0x801E85F4 (member 0) and 0x801E8718 (member 2), member 4's once flag
// 0x801E87B0. Some steps jump over hold steps nothing reaches.
#include "game/scene_109/scene_109_words.h"

namespace game::scene_109 {

// The camera at step n or later: the request; else, while waiting, the loop
// stopped on every frame the kind's animation is done.
template <class... A>
constexpr auto on_camera(uint32_t vram, int32_t i, int32_t n, int32_t j, const sv::CastKind& kind, const A&... acts) {
    // The hold runs only on frames where the camera is still short of step n; on the frame it
    // arrives, acts run and the script goes to j. Since the test is "n or later", a camera already
    // past n lets the step through at once. With i = 6, n = 7, j = 9 the script waits on step 6
    // for the camera's step 7, then skips steps 7 and 8. Those are end steps, where the script
    // would come to rest, so j must lie beyond them. The callers' acts turn the loop on again.
    return step(vram, i, step_wait(0, 0, n), acts..., to(j), hold(when(anim_done(kind), loop_set(kind, 0))));
}

// The camera paces the script up to step 15, the clock and the animations from step 17 on. A time
// test stays true once passed: if the camera reaches its step 12 after 28.599998 s, step 17 does
// not wait. A transition request is followed by a wait until none is pending, then by an animation
// request with the same number, as 0x03480059 in steps 17 and 18; the two must change together.
// Steps 9 and 27 zero the stage word because steps 10 and 28 share it: left over from step 10, it
// would make step 28 skip its first stage.
inline constexpr auto member0_script = script(
    // The kinds into the library's records and slots 0-4 (slot 3 without a
    // load of its own); the chain of five, kinds 45's and 87's options set
    // before their members are made, the updates enabled last.
    step(0x801E56F4, 0, cast_load(41, 0, 0x801DAC70, 0x801DAC74), cast_load(54, 1, 0x801DB89C, 0x801DB8A0),
         cast_load(45, 2, 0x801DAD28, 0x801DAD2C), anim_slot(3, 0x801DB7F8), transition_slot(3, 0x801DB7FC),
         load_kind(87, 0x801E0A90, Counter::cast), anim_slot(4, 0x801DAF18), transition_slot(4, 0x801DAF1C)),
    step(0x801E5818, 1, create_member(0, 0x801DAC5C), create_member(1, 0x801DB888), service(sv::cast_k45_set_attachment, {0}),
         service(sv::cast_k45_set_attachment_variant, {0}), create_member(2, 0x801DAD14), create_member(3, 0x801DB7E4),
         service(sv::cast_k87_set_part_override, {1}), service(sv::cast_k87_set_attachment, {0}),
         service(sv::cast_k87_set_attachment_variant, {0}), create_member(4, 0x801DAF04), service(sv::cast_enable_updates, {})),
    step(0x801E58F8, 2, member_exists(0), place(0, 5120.0f, F(0x801E8D30), F(0x801E8D34), 0),
         anim_request(0, 0x00000054, 0, 1, 1.0f), service(sv::cast_k41_set_alt_look, {1}), loop_set(k41, 1)),
    step(0x801E59D0, 3, loop_set(k41, 0)),
    step(0x801E59FC, 4, step_wait(0, 0, 5), loop_set(k41, 1), anim_request(0, 0x03480054, 0, 0, 3.0f)),
    pass_step(0x801E5A6C, 5),
    on_camera(0x801E5A7C, 6, 7, 9, k41, anim_request(0, 0x03480055, 0, 0, 4.0f), loop_set(k41, 1)),
    end_steps(0x801E5B00, 7, 2),
    step(0x801E5B20, 9, step_wait(0, 0, 8), anim_request(0, 0x03480056, 0, 0, 4.0f), loop_set(k41, 1), set_word(kMember0Stage, 0)),
    staged_step(0x801E5B94, 10, kMember0Stage,
                stage(anim_done(k41), loop_set(k41, 0), transition_request(0, 0x03480053, 0, 0, 5.0f)),
                stage(no_transition_pending(k41), anim_request(0, 0x03480053, 0, 256, 9.0f))),
    pass_step(0x801E5C5C, 11),
    step(0x801E5C6C, 12, step_wait(0, 0, 11), anim_request(0, 0x03480057, 0, 0, 4.0f)),
    step(0x801E5CD0, 13, anim_done(k41), transition_request(0, 0x03480078, 0, 0, 5.0f)),
    step(0x801E5D28, 14, no_transition_pending(k41), anim_request(0, 0x03480078, 0, 256, 10.0f)),
    step(0x801E5D80, 15, step_wait(0, 0, 12), anim_request(0, 0x03480056, 0, 0, 5.0f), loop_set(k41, 1), to(17)),
    end_step(0x801E5DEC, 16),
    step(0x801E5DFC, 17, at_time(28'599'998), transition_request(0, 0x03480059, 0, 0, 5.0f), service(sv::cast_k41_set_alt_look, {0}),
         loop_set(k41, 0)),
    step(0x801E5E70, 18, no_transition_pending(k41), anim_request(0, 0x03480059, 0, 0, 3.0f)),
    step(0x801E5EC8, 19, at_time(30'599'998), transition_request(0, 0x0348005A, 0, 0, 25.0f)),
    step(0x801E5F2C, 20, no_transition_pending(k41), anim_request(0, 0x0348005A, 0, 256, 12.0f)),
    step(0x801E5F84, 21, at_time(32'599'998), transition_request(0, 0x03480058, 0, 0, 5.0f)),
    step(0x801E5FE8, 22, no_transition_pending(k41), anim_request(0, 0x03480058, 0, 0, 5.0f)),
    step(0x801E6040, 23, anim_done(k41), transition_request(0, 0x03480053, 0, 0, 5.0f)),
    step(0x801E6098, 24, no_transition_pending(k41), anim_request(0, 0x03480053, 0, 256, 9.0f)),
    pass_step(0x801E60F0, 25),
    step(0x801E6100, 26, at_time(41'533'332), transition_request(0, 0x0348005B, 0, 0, 5.0f)),
    step(0x801E6164, 27, no_transition_pending(k41), anim_request(0, 0x0348005B, 0, 0, 3.0f), set_word(kMember0Stage, 0)),
    staged_step(0x801E61C4, 28, kMember0Stage, stage(anim_done(k41), transition_request(0, 0x0348005C, 0, 0, 5.0f)),
                stage(no_transition_pending(k41), anim_request(0, 0x0348005C, 0, 256, 10.0f))),
    step(0x801E6280, 29, at_time(47'133'331), transition_request(0, 0x0348005C, 0, 0, 5.0f), service(sv::cast_k41_set_alt_look, {1}),
         loop_set(k41, 0)),
    step(0x801E62F4, 30, no_transition_pending(k41), anim_request(0, 0x0348005C, 0, 0, 10.0f)),
    pass_step(0x801E634C, 31),
    step(0x801E635C, 32, at_time(52'366'664), transition_request(0, 0x0348005D, 0, 0, 5.0f),
         service(sv::cast_k41_set_part_override, {1})),
    step(0x801E63C8, 33, no_transition_pending(k41), anim_request(0, 0x0348005D, 0, 0, 3.0f)),
    step(0x801E6420, 34, anim_done(k41)),
    end_steps(0x801E6450, 35, 6));

// Three camera waits are chained: step 7 waits for camera step 6 and goes to 17, step 17 for 10
// and goes to 21, step 21 for 13 and goes to 23. If the camera is already at 13, all three pass in
// turn and their requests follow closely on one another. From 28.099998 s the script no longer
// looks at the camera: it turns the loop off, plays 0x03480086 to its end, changes to 0x03480088
// and rests on step 27.
inline constexpr auto member1_script = script(
    record_copy_step(0x801E64B0, 4),
    step(0x801E64F4, 1, member_exists(1), place(1, F(0x801E8D38), -1.0f, F(0x801E8D3C), 0), anim_request(1, 0x03480080, 0, 256, 10.0f)),
    pass_step(0x801E65CC, 2),
    step(0x801E65DC, 3, at_time(10'500'000), anim_request(1, 0x03480081, 0, 0, 4.0f), loop_set(k54, 1)),
    pass_steps(0x801E6648, 4, 3),
    on_camera(0x801E6678, 7, 6, 17, k54, anim_request(1, 0x03480083, 0, 0, 3.0f), loop_set(k54, 1)),
    end_steps(0x801E66FC, 8, 9),
    on_camera(0x801E678C, 17, 10, 21, k54, anim_request(1, 0x03480087, 0, 0, 5.0f), loop_set(k54, 1)),
    end_steps(0x801E6810, 18, 3),
    on_camera(0x801E6840, 21, 13, 23, k54, anim_request(1, 0x03480083, 0, 0, 2.0f), loop_set(k54, 1)),
    end_step(0x801E68C4, 22),
    step(0x801E68D4, 23, at_time(28'099'998), transition_request(1, 0x03480086, 0, 0, 15.0f), loop_set(k54, 0)),
    step(0x801E6940, 24, no_transition_pending(k54), anim_request(1, 0x03480086, 0, 0, 1.0f)),
    step(0x801E6998, 25, anim_done(k54), transition_request(1, 0x03480088, 0, 0, 5.0f)),
    step(0x801E69F0, 26, no_transition_pending(k54), anim_request(1, 0x03480088, 0, 256, 10.0f)),
    end_steps(0x801E6A48, 27, 4));

// The stage word is zeroed in steps 2, 4 and 8, before the staged steps 3, 5 and 9 that share it.
// Without the reset in step 4, step 5 would start past its first stage and skip the placing at
// 44.033332 s. Some times are shared with other scripts and should move together: 39.599998 s with
// member 3's step 4, and 48.133331 s and 49.133331 s with member 4's steps 3 and 4.
inline constexpr auto member2_script = script(
    record_copy_step(0x801E6A88, 4),
    step(0x801E6ACC, 1, member_exists(2), place(2, 5120.0f, 0.0f, -39.0f, 3185), anim_request(2, 0x02A80060, 0, 0, 1.0f)),
    step(0x801E6BB4, 2, set_word(kMember2Stage, 0)),
    staged_step(0x801E6BCC, 3, kMember2Stage,
                stage(at_time(39'599'998), place(2, F(0x801E8D40), 0.0f, F(0x801E8D44), 6144),
                      transition_request(2, 0x03480042, 0, 0, 5.0f)),
                stage(no_transition_pending(k45), anim_request(2, 0x02A80060, 0, 0, 1.5f))),
    step(0x801E6D20, 4, anim_done(k45), set_word(kMember2Stage, 0)),
    staged_step(0x801E6D5C, 5, kMember2Stage, stage(at_time(44'033'332), place(2, 0.0f, 0.0f, F(0x801E8D48), 6144)),
                stage(at_time(46'533'332), transition_request(2, 0x03480042, 0, 0, 5.0f))),
    step(0x801E6E88, 6, no_transition_pending(k45), anim_request(2, 0x03480042, 0, 16, 3.0f)),
    step(0x801E6EE0, 7, anim_done(k45)),
    step(0x801E6F10, 8, at_time(48'133'331), place(2, 0.0f, 0.0f, F(0x801E8D4C), 6144), anim_request(2, 0x02A80061, 0, 1, 1.0f),
         set_word(kMember2Stage, 0)),
    // Three requests in turn, the step never left; from stage 3 on it does nothing.
    staged_step(0x801E7004, 9, kMember2Stage, stage(at_time(49'133'331), anim_request(2, 0x02A80061, 0, 0, 3.0f)),
                stage(anim_done(k45), anim_request(2, 0x02A80062, 0, 0, 3.0f), service(sv::cast_k45_set_part_override, {1})),
                stage(anim_done(k45), anim_request(2, 0x02A80063, 0, 256, 3.0f)), no_stage()),
    end_steps(0x801E7124, 10, 11));

// The loop and the waits go through k45b, the controller of slot 3; with k45 this script would act
// on member 2's animation instead. The loop turned on at 36.599998 s is turned off 3 seconds
// later, at 39.599998 s, together with the transition request.
inline constexpr auto member3_script = script(
    record_copy_step(0x801E71D4, 4),
    step(0x801E7218, 1, member_exists(3), place(3, 0.0f, 0.0f, F(0x801E8D50), 0), anim_request(3, 0x00000016, 0, 1, 1.0f)),
    pass_step(0x801E7304, 2),
    step(0x801E7314, 3, at_time(36'599'998), anim_request(3, 0x01B80016, 0, 256, 3.0f), loop_set(k45b, 1)),
    step(0x801E7380, 4, at_time(39'599'998), loop_set(k45b, 0), transition_request(3, 0x02A8005F, 0, 0, 5.0f)),
    step(0x801E73F0, 5, no_transition_pending(k45b), anim_request(3, 0x02A8005F, 0, 0, 1.5f)),
    step(0x801E7448, 6, anim_done(k45b)),
    pass_steps(0x801E7478, 7, 3),
    end_steps(0x801E74A8, 10, 6));

// Step 4 goes back to itself and its time test stays true after 49.133331 s, so the flag alone
// keeps the request from being made again on each later frame. Step 3 clears it at 48.133331 s;
// step 4 then finds 0, waits one second, makes the request and writes 1, after which its first
// test fails. A flag still at 1 on entry would block the request altogether.
inline constexpr auto member4_script = script(
    record_copy_step(0x801E7508, 4),
    step(0x801E754C, 1, member_exists(4), place(4, 5120.0f, 0.0f, -45.0f, 0), service(sv::cast_k87_hide_part19, {}),
         anim_request(4, 0x03480090, 0, 1, 1.0f)),
    pass_step(0x801E7654, 2),
    step(0x801E7664, 3, at_time(48'133'331), place(4, 2.0f, 0.0f, F(0x801E8D54), 6144), anim_request(4, 0x03480090, 0, 1, 1.0f),
         set_word(kMember4Once, 0)),
    // Once: while the flag is 0, at 49.133331 s the request and the flag; never left.
    step(0x801E7780, 4, module_word(kMember4Once, Compare::eq, 0), at_time(49'133'331), anim_request(4, 0x03480090, 0, 256, 3.0f),
         set_word(kMember4Once, 1), to(4)),
    end_steps(0x801E7808, 5, 2));

}  // namespace game::scene_109
