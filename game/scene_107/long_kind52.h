#pragma once
// The long conversation's kind-52 actor (cast actor 2, request slot 2):
// placed once its part exists, in step with the message script its blends
// and two-animation sequences, placed again for a 2 s move along x with
// footsteps on its animation's halfwords 24 or 56, step 23 entered at stage
// 3, a last animation; on the stage word 0x801F362C.
#include "game/scene_107/short_kind52.h"

namespace game::scene_107 {

inline constexpr uint32_t kLongKind52Stage = 0x801F362C;

// Two animations: the blend into A and A, at A's end the blend into B and B
// settled; the loop switched off first in stage 2 or 3 (Stop), or not (0).
template <int Stop>
constexpr auto two_animations(uint32_t vram, int32_t i, uint32_t a, uint32_t b, Val fa, Val fb) {
    const auto first = stage(blend(2, a, 0, 0, 3.0f));
    const auto second = stage(no_transition_pending(k52), anim(2, a, 0, 0, fa));
    if constexpr (Stop == 2)
        return staged_step(vram, i, kLongKind52Stage, first, second, stage(anim_done(k52), loop_set(k52, 0), blend(2, b, 0, 0, 3.0f)),
                           stage(no_transition_pending(k52), anim(2, b, 0, 256, fb)));
    else if constexpr (Stop == 3)
        return staged_step(vram, i, kLongKind52Stage, first, second, stage(anim_done(k52), blend(2, b, 0, 0, 3.0f)),
                           stage(no_transition_pending(k52), loop_set(k52, 0), anim(2, b, 0, 256, fb)));
    else
        return staged_step(vram, i, kLongKind52Stage, first, second, stage(anim_done(k52), blend(2, b, 0, 0, 3.0f)),
                           stage(no_transition_pending(k52), anim(2, b, 0, 256, fb)));
}
constexpr auto stage0_loop52(uint32_t vram, int32_t i) { return step(vram, i, set_word(kLongKind52Stage, 0), loop_set(k52, 1)); }

inline constexpr auto long_kind52_script = script(
    step(0x801ED6A0, 0, record_copy_wait(4)),
    step(0x801ED6E4, 1, member_exists(2), place(2, F(0x801F4ACC), F(0x801F4AD0), F(0x801F4AD4), 0), anim(2, 0x0320004B, 0, 1, 1.0f)),
    pass_steps(0x801ED7CC, 2, 3),
    step(0x801ED7FC, 5, sync(3)),
    step(0x801ED850, 6, anim(2, 0x0320004B, 0, 0, 6.0f), loop_set(k52, 1), set_word(kLongKind52Stage, 0)),
    staged_step(0x801ED8A4, 7, kLongKind52Stage, stage(anim_done(k52), loop_set(k52, 0), blend(2, 0x03200050, 0, 0, 5.0f)),
                stage(no_transition_pending(k52), anim(2, 0x03200050, 0, 256, 10.0f))),
    step(0x801ED96C, 8, sync(8)),
    step(0x801ED9C0, 9, sync(17)),
    step(0x801EDA14, 10, set_word(kLongKind52Stage, 0)),
    two_animations<0>(0x801EDA2C, 11, 0x0320003F, 0x03200043, 3.0f, 10.0f),
    step(0x801EDB6C, 12, sync(22)),
    pass_steps(0x801EDBC0, 13, 3),
    step(0x801EDBF0, 16, place(2, 35.0f, 0.0f, F(0x801F4AD8), 0x171C), anim(2, 0x03200052, 0, 1, 1.0f),
         service(sv::cast_k52_set_attachment_variant, {0})),
    step(0x801EDCD0, 17, sync(45)),
    step(0x801EDD24, 18, set_word(kLongKind52Stage, 0)),
    // The move: x = 35.0 + (-13.0 x (0.5 x q)); not moved on the frame the 2 s pass.
    staged_step(0x801EDD3C, 19, kLongKind52Stage, stage(anim(2, 0x03200052, 0, 0x1100, 4.0f), timer_start(4, 2)),
                stage(timer_passed(4, 2, 2.0f), timer_stop(4, 2), loop_set(k52, 0), blend(2, 0x03200051, 0, 0, 15.0f),
                      hold(seconds_ramp(4, 2, 2.0f, 0x801F4AE0, member_x(2), 35.0f, -13.0f),
                           footstep(k52, 0x03200052, 24, 56, member_sound(2, 1656, F(0x801F4AE8)))))),
    step(0x801EDEF0, 20, sync(48)),
    step(0x801EDF44, 21, sync(51)),
    step(0x801EDF98, 22, set_word(kLongKind52Stage, 3)),
    // Entered at stage 3: stages 0-2 only count on.
    staged_step(0x801EDFB4, 23, kLongKind52Stage, stage(), stage(), stage(), stage(no_transition_pending(k52), anim(2, 0x03200051, 0, 256, 6.0f))),
    step(0x801EE068, 24, sync(56)),
    step(0x801EE0BC, 25, sync(59)),
    stage0_loop52(0x801EE110, 26),
    two_animations<3>(0x801EE144, 27, 0x0320004C, 0x03200051, 3.0f, 6.0f),
    step(0x801EE290, 28, sync(64)),
    step(0x801EE2E4, 29, sync(107)),
    stage0_loop52(0x801EE338, 30),
    two_animations<2>(0x801EE36C, 31, 0x0320004D, 0x03200051, 4.0f, 6.0f),
    // Threshold 111 is a set step of the message script.
    step(0x801EE4B8, 32, sync(111)),
    step(0x801EE50C, 33, sync(115)),
    stage0_loop52(0x801EE560, 34),
    two_animations<2>(0x801EE594, 35, 0x0320004C, 0x03200051, 3.0f, 6.0f),
    step(0x801EE6E0, 36, sync(120)),
    step(0x801EE734, 37, sync(131)),
    step(0x801EE788, 38, set_word(kLongKind52Stage, 0)),
    two_animations<0>(0x801EE7A0, 39, 0x0320004E, 0x03200051, 3.0f, 6.0f),
    step(0x801EE8E0, 40, sync(136)),
    pass_steps(0x801EE934, 41, 2),
    step(0x801EE954, 43, at_time(0), set_word(kLongKind52Stage, 0)),
    staged_step(0x801EE998, 44, kLongKind52Stage, stage(blend(2, 0x0320004E, 0, 0, 3.0f)),
                stage(no_transition_pending(k52), anim(2, 0x0320004E, 0, 0, 6.0f)), stage(anim_done(k52))),
    pass_step(0x801EEA70, 45),
    end_step(0x801EEA80, 46));

}  // namespace game::scene_107
