#pragma once
// The long conversation's cast set-up (kind 52's attachment variant 1) and its
// kind-41 actor (cast actor 0): placed once its part exists, then in step
// with the message script an opening sequence with sound 409 after 0.8 s on
// timer (4, 0) and two repeat sequences, on the stage word 0x801F345C.
#include "game/scene_107/short_kind41.h"

namespace game::scene_107 {

inline constexpr uint32_t kLongKind41Stage = 0x801F345C;

// The repeat sequence: the blend into 0x0348003C, then three plays of it, each after the one before.
constexpr auto repeat_sequence(uint32_t vram, int32_t i) {
    return staged_step(vram, i, kLongKind41Stage, stage(blend(0, 0x0348003C, 0, 0, 15.0f)),
                       stage(no_transition_pending(k41), anim(0, 0x0348003C, 0, 0, 3.0f)),
                       stage(anim_done(k41), anim(0, 0x0348003C, 0, 0, 3.0f)),
                       stage(anim_done(k41), anim(0, 0x0348003C, 0, 0, 3.0f)), stage(anim_done(k41)));
}

inline constexpr auto long_kind41_script = script(
    step(0x801EAD98, 0, three_kind_cast()),
    step(0x801EAE64, 1, three_kind_chain(1)),
    step(0x801EAEF8, 2, member_exists(0), place(0, 10.5f, 0.0f, -42.0f, 6144), anim(0, 0x03480034, 0, 0, 1.0f)),
    pass_steps(0x801EAFC0, 3, 2),
    step(0x801EAFE0, 5, sync(3)),
    pass_steps(0x801EB034, 6, 2),
    step(0x801EB054, 8, sync(8)),
    pass_steps(0x801EB0A8, 9, 4),
    step(0x801EB0E8, 13, sync(37)),
    step(0x801EB13C, 14, set_word(kLongKind41Stage, 0)),
    // func_801EB154_1262624: the opening sequence.
    staged_step(0x801EB154, 15, kLongKind41Stage, stage(blend(0, 0x03480034, 0, 0, 15.0f)),
                stage(no_transition_pending(k41), timer_start(4, 0)),
                stage(timer_passed(4, 0, 0.8f), timer_stop(4, 0), anim(0, 0x03480035, 0, 0, 3.0f), sound(409)),
                stage(anim_done(k41), anim(0, 0x0348003C, 0, 0, 3.0f)), stage(anim_done(k41), anim(0, 0x0348003C, 0, 0, 3.0f)),
                stage(anim_done(k41))),
    step(0x801EB2F4, 16, sync(42)),
    step(0x801EB348, 17, sync(99)),
    step(0x801EB39C, 18, set_word(kLongKind41Stage, 0)),
    repeat_sequence(0x801EB3B4, 19),  // func_801EB3B4_1262884
    step(0x801EB50C, 20, sync(104)),
    step(0x801EB560, 21, sync(147)),
    pass_steps(0x801EB5B4, 22, 2),
    step(0x801EB5D4, 24, sync(152)),
    step(0x801EB628, 25, sync(155)),
    step(0x801EB67C, 26, set_word(kLongKind41Stage, 0)),
    repeat_sequence(0x801EB694, 27),  // func_801EB694_1262B64
    step(0x801EB7EC, 28, sync(158)),
    pass_step(0x801EB840, 29),
    end_step(0x801EB850, 30));

}  // namespace game::scene_107
