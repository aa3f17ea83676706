/*
 * Drives four cast members through separate step scripts that run beside each other. Each begins
 * by waiting on actor 4's record copy and touches its member only after member_exists, since the
 * members are created by step 1 of the script in cut1_cast.h. From there, conductor thresholds,
 * clock times and finished animations release the next animation request. Members 1 and 2 also
 * keep a state word each for steps made of several stages, and that word has to be cleared before
 * such a step is entered.
 */
#pragma once
// Cut 1's cast members 1 to 4: member 1 (kind 49) and member 2 (kind 50) play
// one animation after another, each released by a gate on the conductor, with
// multi-state steps on their state words; member 1 ends with a looping walk,
// its footsteps at two animation positions, until its z passes two limits;
// member 3 (kind 87) and member 4 are placed and animated by the clock,
// member 3's loop running for 1.5 s on timer (4, 3).
#include "game/scene_101/cut1_words.h"

namespace game::scene_101 {

// Each word serves more than one staged step of its member, so it still holds the last stage of
// the earlier step until it is set to 0. Member 1 clears it at steps 0 and 31, member 2 at steps
// 9, 24 and 42.
inline constexpr uint32_t kMember1State = 0x801F3E38, kMember2State = 0x801F3F08;

// A play step (the loop on, then the request; its second parameter h2); its
// wait is the kit's loop_end (done, the loop off).
constexpr auto play(uint32_t vram, int32_t k, const sv::CastKind& kind, int32_t slot, uint32_t id, float f, uint16_t h2 = 0) {
    // The loop is set per kind but the request goes to a slot, so the two arguments must name the
    // same member: cast_k49 with slot 1, cast_k50 with slot 2. Follow each play with loop_end of
    // the same kind, or the loop stays on.
    return step(vram, k, loop_set(kind, 1), anim_request(slot, id, 0, h2, f));
}
// The threshold is a conductor step, not a step of this script. Thresholds rise down each script,
// and several, such as 72, 77 and 80, also release camera steps, so the two should be changed
// together.
constexpr auto gate_step(uint32_t vram, int32_t k, int32_t threshold) { return step(vram, k, sync(threshold)); }

// Step 1 requests 0x0348008F twice, at once and again just before 5.2 s; only the end of the
// second leads to the new placement. Step 32 first transitions to 0x01680003 and then plays it,
// and step 33 tests footsteps against that same id, so the ids must agree. Footsteps belong to
// step 33 alone. Step 35 then waits for z above 20.0 before moving the member to x = 5120.
inline constexpr auto cut1_member1_script = script(
    step(0x801E5624, 0, record_copy_wait(4), set_word(kMember1State, 0)),
    staged_step(0x801E5670, 1, kMember1State, guard(member_exists(1)),
                stage(place(1, word(0x801F5888), 0.0f, word(0x801F588C), 3413), anim_request(1, 0x0348008F, 0, 0x1001, 1.0f)),
                stage(at_time(5'199'999), anim_request(1, 0x0348008F, 0, 0x1000, 1.0f)),
                stage(anim_done(sv::cast_k49), place(1, word(0x801F5890), 0.0f, word(0x801F5894), 0),
                      service(sv::cast_k49_set_attachment_variant, {0}), anim_request(1, 0x03480000, 0, 0x1001, 1.0f))),
    pass_step(0x801E587C, 2),
    step(0x801E588C, 3, at_time(7'500'000)),
    pass_step(0x801E58C8, 4),
    gate_step(0x801E58D8, 5, 6),
    play(0x801E592C, 6, sv::cast_k49, 1, 0x03480007, 6.0f),
    loop_end(0x801E597C, 7, sv::cast_k49),
    gate_step(0x801E59BC, 8, 10),
    play(0x801E5A10, 9, sv::cast_k49, 1, 0x03480007, 6.0f),
    loop_end(0x801E5A60, 10, sv::cast_k49),
    gate_step(0x801E5AA0, 11, 14),
    gate_step(0x801E5AF4, 12, 30),
    play(0x801E5B48, 13, sv::cast_k49, 1, 0x03480007, 6.0f),
    loop_end(0x801E5B98, 14, sv::cast_k49),
    gate_step(0x801E5BD8, 15, 35),
    gate_step(0x801E5C2C, 16, 46),
    play(0x801E5C80, 17, sv::cast_k49, 1, 0x03480004, 1.0f),
    loop_end(0x801E5CD0, 18, sv::cast_k49),
    gate_step(0x801E5D10, 19, 51),
    play(0x801E5D64, 20, sv::cast_k49, 1, 0x0348000B, 2.5f),
    loop_end(0x801E5DB4, 21, sv::cast_k49),
    gate_step(0x801E5DF4, 22, 54),
    gate_step(0x801E5E48, 23, 57),
    play(0x801E5E9C, 24, sv::cast_k49, 1, 0x03480006, 3.0f),
    loop_end(0x801E5EEC, 25, sv::cast_k49),
    gate_step(0x801E5F2C, 26, 62),
    gate_step(0x801E5F80, 27, 72),
    play(0x801E5FD4, 28, sv::cast_k49, 1, 0x03480005, 5.0f),
    loop_end(0x801E6024, 29, sv::cast_k49),
    gate_step(0x801E6064, 30, 77),
    step(0x801E60B8, 31, sync(80), set_word(kMember1State, 0)),
    staged_step(0x801E6110, 32, kMember1State, stage(transition_request(1, 0x01680003, 0, 0, 15.0f)),
                stage(no_transition_pending(sv::cast_k49), sound(1635), anim_request(1, 0x01680003, 0, 0x100, 1.0f))),
    // The walk until z passes D(0x801F5898): a footstep at position 20 or 40.
    step(0x801E61CC, 33, field_compare(member_z(1), Compare::gt, dword(0x801F5898)),
         hold(footstep(sv::cast_k49, 0x01680003, 20, 40, sound(1635)))),
    gate_step(0x801E6264, 34, 83),
    step(0x801E62B8, 35, field_compare(member_z(1), Compare::gt, 20.0), set(member_x(1), 5120.0f)),
    pass_steps(0x801E631C, 36, 6),
    end_steps(0x801E637C, 42, 9));

// Member 2's five states: into animation 0x03200016, it twice, back to 0x03200000.
constexpr auto five_states(uint32_t vram, int32_t k) {
    // Each of the first four stages ends with a request and the next begins by waiting for it: a
    // transition is awaited with no_transition_pending, an animation with anim_done. Swapping
    // these waits would test the wrong request. The second and third stages make the same request,
    // which is what plays it twice.
    const sv::CastKind& m = sv::cast_k50;
    return staged_step(vram, k, kMember2State, stage(transition_request(2, 0x03200016, 0, 0, 5.0f)),
                       stage(no_transition_pending(m), anim_request(2, 0x03200016, 0, 0, 6.0f)),
                       stage(anim_done(m), anim_request(2, 0x03200016, 0, 0, 6.0f)),
                       stage(anim_done(m), loop_set(m, 0), transition_request(2, 0x03200000, 0, 0, 5.0f)),
                       stage(no_transition_pending(m)));
}
// Has to be a step of its own ahead of the staged one: a reset inside that step would be repeated
// on every call and hold it at its first stage.
constexpr auto reset_state(uint32_t vram, int32_t k) { return step(vram, k, set_word(kMember2State, 0)); }

// Step 16 waits for step 20 of actor 4's slot 1 instead of the conductor, so renumbering that
// script affects this one. The attachment variant set to 1 at step 36 returns to 0 in step 43,
// together with sound 347, once 0x0320000F is done.
inline constexpr auto cut1_member2_script = script(
    step(0x801E640C, 0, record_copy_wait(4)),
    step(0x801E6450, 1, member_exists(2), place(2, word(0x801F58A0), 0.0f, -5.5f, 0), anim_request(2, 0x03200000, 0, 0x1001, 1.0f)),
    pass_step(0x801E6530, 2),
    step(0x801E6540, 3, at_time(7'500'000), place(2, word(0x801F58A4), 0.0f, -5.5f, 0), anim_request(2, 0x03200000, 0, 0x1001, 1.0f)),
    pass_step(0x801E662C, 4),
    gate_step(0x801E663C, 5, 17),
    play(0x801E6690, 6, sv::cast_k50, 2, 0x03200004, 3.0f),
    loop_end(0x801E66E0, 7, sv::cast_k50),
    gate_step(0x801E6720, 8, 22),
    reset_state(0x801E6774, 9),
    five_states(0x801E678C, 10),
    gate_step(0x801E68EC, 11, 27),
    gate_step(0x801E6940, 12, 38),
    play(0x801E6994, 13, sv::cast_k50, 2, 0x03200005, 2.0f),
    loop_end(0x801E69E4, 14, sv::cast_k50),
    gate_step(0x801E6A24, 15, 43),
    step(0x801E6A78, 16, step_wait(4, 1, 20), anim_request(2, 0x03200018, 0, 0, 2.0f)),
    step(0x801E6ADC, 17, anim_done(sv::cast_k50)),
    gate_step(0x801E6B0C, 18, 54),
    gate_step(0x801E6B60, 19, 65),
    play(0x801E6BB4, 20, sv::cast_k50, 2, 0x03200003, 3.0f),
    loop_end(0x801E6C04, 21, sv::cast_k50),
    gate_step(0x801E6C44, 22, 70),
    gate_step(0x801E6C98, 23, 86),
    reset_state(0x801E6CEC, 24),
    five_states(0x801E6D04, 25),
    gate_step(0x801E6E64, 26, 91),
    play(0x801E6EB8, 27, sv::cast_k50, 2, 0x03200012, 3.0f),
    loop_end(0x801E6F08, 28, sv::cast_k50),
    gate_step(0x801E6F48, 29, 96),
    play(0x801E6F9C, 30, sv::cast_k50, 2, 0x03200009, 5.0f),
    loop_end(0x801E6FEC, 31, sv::cast_k50),
    gate_step(0x801E702C, 32, 101),
    pass_steps(0x801E7080, 33, 3),
    step(0x801E70B0, 36, at_time(1'700'000), service(sv::cast_k50_set_attachment_variant, {1}),
         anim_request(2, 0x0320000E, 0, 0, 2.0f), set(member_heading(2), Val::bits(0x1D79))),
    step(0x801E7144, 37, anim_done(sv::cast_k50), anim_request(2, 0x03200013, 0, 0x100, 6.0f)),
    step(0x801E719C, 38, at_time(5'699'999)),
    pass_steps(0x801E71D8, 39, 2),
    gate_step(0x801E71F8, 41, 119),
    reset_state(0x801E724C, 42),
    staged_step(0x801E7264, 43, kMember2State, stage(loop_set(sv::cast_k50, 1), anim_request(2, 0x0320000F, 0, 0, 6.0f)),
                stage(anim_done(sv::cast_k50), service(sv::cast_k50_set_attachment_variant, {0}), sound(347),
                      anim_request(2, 0x03200010, 0, 0, 6.0f)),
                stage(anim_done(sv::cast_k50), loop_set(sv::cast_k50, 0))),
    gate_step(0x801E7360, 44, 124),
    gate_step(0x801E73B4, 45, 127),
    play(0x801E7408, 46, sv::cast_k50, 2, 0x0320000D, 5.0f),
    loop_end(0x801E7458, 47, sv::cast_k50),
    gate_step(0x801E7498, 48, 132),
    pass_steps(0x801E74EC, 49, 3),
    step(0x801E751C, 52, at_time(2'000'000), place(2, 19.0f, 0.0f, -20.5f, 0x1333), anim_request(2, 0x03200000, 0, 1, 1.0f)),
    end_steps(0x801E760C, 53, 8));

// Steps 8 to 10 follow the pattern of member 0 in cut1_cast.h: a request, the same id again with
// 1.5 after the placement, then the wait for its end. Timer (4, 3) starts with the loop at step 16
// and is stopped with it at step 17; member 0 uses (4, 0), so they do not collide.
inline constexpr auto cut1_member3_script = script(
    step(0x801E768C, 0, record_copy_wait(4)),
    step(0x801E76D8, 1, member_exists(3), set(member_x(3), 5120.0f), set(member_y(3), 0.0f)),
    pass_steps(0x801E7750, 2, 2),
    step(0x801E7770, 4, service(sv::cast_k87_set_attachment_variant, {0}), place(3, 12.0f, 0.0f, word(0x801F58D0), 0x1000),
         anim_request(3, 0x03480089, 0, 0x100, 5.0f)),
    pass_steps(0x801E7860, 5, 3),
    step(0x801E7890, 8, anim_request(3, 0x01B8001A, 0, 1, 1.0f)),
    step(0x801E78D8, 9, at_time(0), place(3, word(0x801F58D4), 0.0f, word(0x801F58D8), 0x1000),
         anim_request(3, 0x01B8001A, 0, 0, 1.5f)),
    step(0x801E79D8, 10, anim_done(sv::cast_k87)),
    pass_step(0x801E7A08, 11),
    step(0x801E7A18, 12, at_time(2'700'000), anim_request(3, 0x01B8000B, 6, 0x1001, 1.0f)),
    pass_steps(0x801E7A7C, 13, 2),
    gate_step(0x801E7A9C, 15, 111),
    step(0x801E7AF0, 16, loop_set(sv::cast_k87, 1), timer_start(4, 3)),
    step(0x801E7B28, 17, timer_passed(4, 3, 1.5f), timer_stop(4, 3), loop_set(sv::cast_k87, 0)),
    gate_step(0x801E7B7C, 18, 116),
    pass_steps(0x801E7BD0, 19, 3),
    step(0x801E7C00, 22, at_time(2'000'000), place(3, word(0x801F58DC), 0.0f, -32.0f, 2958),
         anim_request(3, 0x02A80004, 0, 0x1100, 1.0f)),
    step(0x801E7D04, 23, anim_done(sv::cast_k87)),
    end_steps(0x801E7D34, 24, 2));

// No step waits for an animation to end, so each placement simply replaces the one before. The
// move at 2 s comes at the same clock time as those of members 0, 2 and 3, and requests the same
// animation as member 3.
inline constexpr auto cut1_member4_script = script(
    step(0x801E7D54, 0, record_copy_wait(4)),
    step(0x801E7D98, 1, member_exists(4), place(4, 5120.0f, 0.0f, 0.0f, 0)),
    pass_steps(0x801E7E60, 2, 2),
    step(0x801E7E80, 4, place(4, -1.0f, 0.0f, word(0x801F58E0), 0x1000), anim_request(4, 0x0348008A, 0, 0x100, 5.0f)),
    pass_steps(0x801E7F78, 5, 3),
    step(0x801E7FA8, 8, at_time(0), place(4, word(0x801F58E4), 0.0f, word(0x801F58E8), 0x1582),
         anim_request(4, 0x01B8000B, 0, 0x1000, 1.0f)),
    pass_steps(0x801E80B8, 9, 4),
    step(0x801E80F8, 13, at_time(2'000'000), place(4, word(0x801F58EC), 0.0f, -29.0f, 0x1471),
         anim_request(4, 0x02A80004, 0, 0x1100, 1.0f)),
    end_steps(0x801E820C, 14, 7));

}  // namespace game::scene_101
