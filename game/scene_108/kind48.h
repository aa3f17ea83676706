#pragma once
// Scene 108's kind-48 actor (cast actor 1, request slot 1; actor 4's slot 1):
// placed once its part exists, a walk to a boundary (x below or z above its
// limit, strict) with footsteps 1654, in step with the message script four
// timed turns on actor timer (4, 1) over 2 s (the heading from degrees with a
// base, the frame the 2 s pass leaving it), the second walk to x below -240.0,
// stage steps on 0x801E8DF8, and the controller's second timed loop started
// in step 31 and left running.
#include "game/scene_108/scene_108_words.h"

namespace game::scene_108 {

// The timed turn of a step: heading = trunc((rate t + base) 2048 / 90), t =
// float(e / D / 2.0); when the 2 s have passed the timer is stopped (and no heading set).
constexpr auto turn_heading(uint32_t divisor, Val rate, Val base) {
    return timed_heading(4, 1, divisor, 2.0, member_heading(1), rate, base);
}
constexpr auto footstep48(uint32_t a, int32_t h1, int32_t h2, Val volume) {
    return footstep(k48, a, h1, h2, member_sound(1, 1654, volume));
}
constexpr auto walk_loop(uint32_t a) { return actions(loop_set(k48, 1), anim(1, a, 0, 0x1000, 5.0f)); }

inline constexpr auto kind48_script = script(
    step(0x801E5634, 0, record_copy_wait(4)),
    step(0x801E5678, 1, member_exists(1), place(1, F(0x801E9668), -470.0f, F(0x801E966C), 1042), anim(1, 0x01B80013, 0, 0x100, 10.0f)),
    pass_step(0x801E5754, 2),
    step(0x801E5764, 3, at_time(5'000'000), heading_to(1, 7416), anim(1, 0x01B8001B, 0, 0x100, 1.0f)),
    // The walk to the boundary: no footstep on the frame it is crossed.
    step(0x801E57E8, 4,
         any_of(field_compare(member_x(1), Compare::lt, F(0x801E9670)), field_compare(member_z(1), Compare::gt, F(0x801E9674))),
         blend(1, 0x0410000F, 0, 0x1000, 6.0f), hold(footstep48(0x01B8001B, 12, 30, F(0x801E9678)))),
    step(0x801E58F0, 5, no_transition_pending(k48), point_sound_at(member_x(1), 1654, F(0x801E967C), 1.0f)),
    pass_steps(0x801E5968, 6, 3),
    step(0x801E5998, 9, sync(3)),
    step(0x801E59EC, 10, walk_loop(0x0410000F), heading_to(1, 7416), timer_start(4, 1), set_word(kKind48Stage, 0)),
    staged_step(0x801E5A6C, 11, kKind48Stage,
                stage(timer_passed(4, 1, 2.0f), timer_stop(4, 1), hold(turn_heading(0x801E9680, F(0x801E9688), F(0x801E968C)))),
                stage(anim_done(k48), anim(1, 0x04100003, 0, 0x1000, 5.0f)), stage(anim_done(k48), loop_set(k48, 0))),
    step(0x801E5BDC, 12, sync(8)),
    step(0x801E5C30, 13, sync(11)),
    step(0x801E5C84, 14, set_word(kKind48Stage, 0)),
    staged_step(0x801E5C9C, 15, kKind48Stage, stage(loop_set(k48, 1), blend(1, 0x0410000F, 0, 0x1000, 6.0f)),
                stage(no_transition_pending(k48), anim(1, 0x0410000F, 0, 0x1000, 5.0f), timer_start(4, 1)),
                stage(timer_passed(4, 1, 2.0f), timer_stop(4, 1), hold(turn_heading(0x801E9690, F(0x801E9698), F(0x801E969C)))),
                stage(anim_done(k48), loop_set(k48, 0))),
    step(0x801E5E5C, 16, sync(16)),
    step(0x801E5EB0, 17, sync(19)),
    step(0x801E5F04, 18, anim(1, 0x04100010, 0, 0x1000, 4.0f)),
    step(0x801E5F4C, 19, anim_done(k48)),
    step(0x801E5F7C, 20, sync(24)),
    step(0x801E5FD0, 21, sync(27)),
    step(0x801E6024, 22, walk_loop(0x0410000F), set_word(kKind48Stage, 0)),
    staged_step(0x801E6078, 23, kKind48Stage, stage(timer_start(4, 1)),
                stage(timer_passed(4, 1, 2.0f), timer_stop(4, 1), loop_set(k48, 0),
                      hold(turn_heading(0x801E96A0, -90.0f, F(0x801E96A8)))),
                stage(anim_done(k48))),
    step(0x801E61C8, 24, sync(32)),
    step(0x801E621C, 25, sync(35)),
    // x = [0x801E96B4] + [0x801E96B0] k, z = [0x801E96BC] + [0x801E96B8] k, k = [0x801E96AC] (single precision).
    step(0x801E6270, 26, set(member_x(1), F(0x801E96B4)), add_product(member_x(1), F(0x801E96B0), F(0x801E96AC)),
         set(member_z(1), F(0x801E96BC)), add_product(member_z(1), F(0x801E96B8), F(0x801E96AC)), loop_set(k48, 1),
         anim(1, 0x04100016, 0, 0x100, 1.0f)),
    step(0x801E6334, 27, field_compare(member_x(1), Compare::lt, -240.0f), loop_set(k48, 0), set(member_x(1), F(0x801E96C0)),
         set(member_z(1), F(0x801E96C4)), anim(1, 0x0410000F, 0, 0x1001, 1.0f), hold(footstep48(0x04100016, 11, 30, F(0x801E96C8)))),
    step(0x801E6474, 28, sync(40)),
    step(0x801E64C8, 29, sync(43)),
    step(0x801E651C, 30, loop_set(k48, 1), set(member_x(1), F(0x801E96CC)), set(member_z(1), F(0x801E96D0)),
         anim(1, 0x0410000F, 0, 0x1000, 5.0f), timer_start(4, 1)),
    step(0x801E65C4, 31, timer_passed(4, 1, 2.0f), loop_set(k48, 0), timer_stop(4, 1), anim(1, 0x04100004, 0, 0x1100, 5.0f),
         service(sv::cast_k48_set_second_anim_loop, {1}), hold(turn_heading(0x801E96D8, 180.0f, F(0x801E96E0)))),
    step(0x801E66E0, 32, sync(48)),
    pass_steps(0x801E6734, 33, 2),
    step(0x801E6754, 35, at_time(0)),
    pass_steps(0x801E678C, 36, 2),
    end_step(0x801E67AC, 38));

}  // namespace game::scene_108
