#pragma once
// The short conversation's cast: set up (kinds 41, 283 and 52, the chain of
// three controllers, each attachment option set before its creation and the
// updates enabled last); cast actor 0 (kind 41) placed once its part exists,
// walked along z for 7.5 s with sound 1656 on its animation's halfwords 10 or
// 28, then its animations and transitions, multi-stage on 0x801F2CD8; cast
// actor 1 (kind 283) placed with one animation.
#include "game/scene_107/scene_107_words.h"

namespace game::scene_107 {

inline constexpr uint32_t kShortKind41Stage = 0x801F2CD8;

// The cast of both conversations: kinds 41, 283, 52 into the library's
// records 0-2 and request slots 0-2; then the chain, kind 52 with the given
// attachment variant.
constexpr auto three_kind_cast() {
    return actions(cast_load(41, 0, 0x801DAC70, 0x801DAC74), cast_load(283, 1, 0x801DB660, 0x801DB664),
                   cast_load(52, 2, 0x801DB730, 0x801DB734));
}
constexpr auto three_kind_chain(int32_t k52_variant) {
    return actions(create_member(0, 0x801DAC5C), service(sv::cast_k283_set_attachment, {0}),
                   service(sv::cast_k283_set_attachment_variant, {0}), create_member(1, 0x801DB64C),
                   service(sv::cast_k52_set_attachment, {1}), service(sv::cast_k52_set_attachment_variant, {k52_variant}),
                   create_member(2, 0x801DB71C), service(sv::cast_enable_updates, {}));
}

inline constexpr const sv::CastKind& k41 = sv::cast_k41;

inline constexpr auto short_kind41_script = script(
    step(0x801E4FB0, 0, three_kind_cast()),
    step(0x801E507C, 1, three_kind_chain(0)),
    step(0x801E5110, 2, member_exists(0), place(0, 2.0f, 0.0f, F(0x801F480C), 4096), anim(0, 0x0168003E, 0, 0x1100, 1.0f),
         timer_start(4, 0)),
    // The walk: z = [0x801F481C] + [0x801F4818] x (t / 7.5); not moved on the frame the 7.5 s pass.
    step(0x801E51E4, 3, timer_passed(4, 0, 7.5f), timer_stop(4, 0), blend(0, 0x03480027, 0, 0, 15.0f),
         hold(seconds_ramp(4, 0, 7.5f, 0x801F4810, member_z(0), F(0x801F481C), F(0x801F4818)),
              footstep(k41, 0x0168003E, 10, 28, member_sound(0, 1656, F(0x801F4820))))),
    step(0x801E5320, 4, set_word(kShortKind41Stage, 0)),
    staged_step(0x801E5338, 5, kShortKind41Stage,
                stage(no_transition_pending(k41), member_sound(0, 1656, F(0x801F4824)), anim(0, 0x03480027, 0, 0, 4.0f)),
                stage(anim_done(k41), blend(0, 0x03480028, 0, 0, 15.0f)),
                stage(no_transition_pending(k41), anim(0, 0x03480028, 0, 0x100, 10.0f))),
    step(0x801E547C, 6, at_time(14'000'000), set_word(kShortKind41Stage, 0)),
    staged_step(0x801E54C4, 7, kShortKind41Stage, stage(blend(0, 0x04100026, 0, 0, 15.0f)),
                stage(no_transition_pending(k41), anim(0, 0x04100026, 0, 0x100, 3.0f))),
    pass_steps(0x801E5574, 8, 2),
    step(0x801E5594, 10, sync(19), timer_start(4, 0)),
    step(0x801E55F0, 11, timer_passed(4, 0, 1.0f), timer_stop(4, 0), set_word(kShortKind41Stage, 0)),
    staged_step(0x801E5644, 12, kShortKind41Stage, stage(blend(0, 0x03480027, 0, 0, 15.0f)),
                stage(no_transition_pending(k41), anim(0, 0x03480027, 0, 0, 4.0f)), stage(anim_done(k41))),
    step(0x801E571C, 13, sync(24)),
    pass_steps(0x801E5770, 14, 4),
    step(0x801E57B0, 18, set_word(kShortKind41Stage, 0)),
    staged_step(0x801E57C8, 19, kShortKind41Stage, stage(anim(0, 0x0348002C, 0, 0, 3.0f)), stage()),
    step(0x801E5848, 20, sync(63)),
    step(0x801E589C, 21, set_word(kShortKind41Stage, 1)),
    // Entered at stage 1: stage 0, as any other, stays.
    staged_step(0x801E58B8, 22, kShortKind41Stage, no_stage(), stage(blend(0, 0x0348002D, 0, 0, 5.0f)),
                stage(no_transition_pending(k41), anim(0, 0x0348002D, 0, 0, 4.0f)), stage(anim_done(k41))),
    step(0x801E5994, 23, sync(68)),
    pass_steps(0x801E59E8, 24, 2),
    step(0x801E5A08, 26, at_time(0), anim(0, 0x0348002E, 0, 0, 5.0f)),
    pass_step(0x801E5A68, 27),
    step(0x801E5A78, 28, at_time(5'000'000), blend(0, 0x0348002F, 0, 0, 15.0f), set_word(kShortKind41Stage, 0)),
    staged_step(0x801E5AE4, 29, kShortKind41Stage, stage(no_transition_pending(k41), anim(0, 0x0348002F, 0, 0, 3.0f)),
                stage(anim_done(k41))),
    step(0x801E5B80, 30, at_time(6'000'000), anim(0, 0x03480030, 0, 0x100, 6.0f)),
    // No list part: the camera's slot at its step 56 or later.
    step(0x801E5BE4, 31, step_wait(0, 0, 56), anim(0, 0x03480031, 0, 0, 2.0f)),
    step(0x801E5C48, 32, anim_done(k41)),
    step(0x801E5C78, 33, at_time(12'500'000), sound(642), anim(0, 0x03480032, 0, 0, 2.0f)),
    step(0x801E5CE8, 34, anim_done(k41)),
    step(0x801E5D18, 35, at_time(14'000'000), anim(0, 0x03480033, 0, 0, 3.0f)),
    step(0x801E5D7C, 36, anim_done(k41)),
    pass_steps(0x801E5DAC, 37, 3),
    end_step(0x801E5DDC, 40));

inline constexpr auto short_kind283_script = script(
    step(0x801E5DEC, 0, record_copy_wait(4)),
    step(0x801E5E30, 1, member_exists(1), place(1, 5120.0f, 0.0f, -45.0f, 0), anim_request(1, 0x0348001C, 0, 0, 1.0f)),
    step(0x801E5F04, 2, anim_done(sv::cast_k283)),
    pass_steps(0x801E5F34, 3, 9),
    end_step(0x801E5FC4, 12));

}  // namespace game::scene_107
