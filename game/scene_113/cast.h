#pragma once
// Scene 113's cast: actor 4's first script loads kinds 41 and 283, makes the
// chain of two (the kind-283 attachment off) and plays member 0 (kind 41):
// placed far off once its part exists, moved into the scene at 900,000 us,
// its animations by the clock and its three-stage steps 6 and 37 on
// 0x801EA6EC, and the sync waits on actor 7 at 4, 47, 52, 63, 66, 69 and 74.
#include "game/scene_113/scene_113_words.h"

namespace game::scene_113 {

inline constexpr const sv::CastKind& k41 = sv::cast_k41;
inline constexpr const sv::CastKind& k283 = sv::cast_k283;

// Member 0's stage word (steps 6 and 37).
inline constexpr uint32_t kKind41Stage = 0x801EA6EC;

inline constexpr auto kind41_script = script(
    step(0x801E5FB8, 0, cast_load(41, 0, 0x801DAC70, 0x801DAC74), cast_load(283, 1, 0x801DB660, 0x801DB664)),
    step(0x801E604C, 1, create_member(0, 0x801DAC5C), service(sv::cast_k283_set_attachment, {0}),
         service(sv::cast_k283_set_attachment_variant, {0}), create_member(1, 0x801DB64C), service(sv::cast_enable_updates, {})),
    step(0x801E60B4, 2, member_exists(0), place(0, 5120.0f, 0.0f, 0.0f, 0), anim(0, 0x0348006B, 0, 0x100, 5.0f)),
    pass_step(0x801E6170, 3),
    step(0x801E6180, 4, at_time(900'000), place(0, F(0x801EB390), F(0x801EB394), 36.5f, 0x1C00)),
    step(0x801E6234, 5, at_time(5'199'999), blend(0, 0x0348006D, 0, 0, 3.0f), set_word(kKind41Stage, 0)),
    // Three stages, a stage word above 2 (unsigned) stays; on in the call of the last request.
    staged_step(0x801E62A0, 6, kKind41Stage, stage(no_transition_pending(k41), anim(0, 0x0348006D, 0, 0, 3.0f)),
                stage(anim_done(k41), blend(0, 0x0348006B, 0, 0, 3.0f)),
                stage(no_transition_pending(k41), anim(0, 0x0348006B, 0, 0x100, 5.0f))),
    pass_steps(0x801E63A4, 7, 6),
    step(0x801E6404, 13, sync(4)),
    pass_steps(0x801E6458, 14, 2),
    step(0x801E6478, 16, at_time(2'000'000), blend(0, 0x0348006D, 0, 0, 3.0f)),
    step(0x801E64DC, 17, no_transition_pending(k41), anim(0, 0x0348006D, 0, 0, 3.0f)),
    step(0x801E6534, 18, anim_done(k41)),
    step(0x801E6564, 19, at_time(8'000'000), blend(0, 0x0348006C, 0, 0, 10.0f)),
    step(0x801E65C8, 20, no_transition_pending(k41), anim(0, 0x0348006C, 0, 0, 8.0f)),
    pass_step(0x801E6620, 21),
    step(0x801E6630, 22, at_time(12'099'999), blend(0, 0x0348006E, 0, 0, 3.0f)),
    step(0x801E6694, 23, no_transition_pending(k41), anim(0, 0x0348006E, 0, 0, 5.0f)),
    pass_step(0x801E66EC, 24),
    step(0x801E66FC, 25, at_time(14'099'999), place(0, F(0x801EB398), 0.0f, F(0x801EB39C), 0x1000), anim(0, 0x03480070, 0, 1, 1.0f)),
    step(0x801E67D0, 26, at_time(15'699'999), anim(0, 0x03480070, 0, 0, 10.0f), sound(571)),
    pass_steps(0x801E683C, 27, 3),
    step(0x801E686C, 30, sync(47)),
    pass_steps(0x801E68C0, 31, 3),
    step(0x801E68F0, 34, sync(52)),
    step(0x801E6944, 35, sync(63)),
    step(0x801E6998, 36, blend(0, 0x03480066, 0, 0, 3.0f), set_word(kKind41Stage, 0)),
    staged_step(0x801E69E4, 37, kKind41Stage, stage(no_transition_pending(k41), anim(0, 0x03480066, 0, 0, 4.0f)),
                stage(anim_done(k41), blend(0, 0x03480028, 0, 0, 20.0f)),
                stage(no_transition_pending(k41), anim(0, 0x03480028, 0, 256, 10.0f))),
    pass_step(0x801E6AE8, 38),
    step(0x801E6AF8, 39, sync(66)),
    step(0x801E6B4C, 40, sync(69)),
    pass_steps(0x801E6BA0, 41, 3),
    step(0x801E6BD0, 44, sync(74)),
    pass_step(0x801E6C24, 45),
    end_step(0x801E6C34, 46));

}  // namespace game::scene_113

namespace game::scene_113 {

// Member 1's stage word, shared by its staged steps.
inline constexpr uint32_t kKind283Stage = 0x801EA7AC;

// The transition into a looped animation (the stage word 0, the loop on) is
// blend_loop_start on slot 1.
// Three stages: A requested, then (the loop off first where `loop_off`) the transition into B, then B looped.
template <bool loop_off>
constexpr auto three_stages(uint32_t vram, int32_t i, uint32_t a, uint32_t b, Val t) {
    if constexpr (loop_off) {
        return staged_step(vram, i, kKind283Stage, stage(no_transition_pending(k283), anim(1, a, 0, 0, 4.0f)),
                           stage(anim_done(k283), loop_set(k283, 0), blend(1, b, 0, 0, t)),
                           stage(no_transition_pending(k283), anim(1, b, 0, 0x100, 10.0f)));
    } else {
        return staged_step(vram, i, kKind283Stage, stage(no_transition_pending(k283), anim(1, a, 0, 0, 4.0f)),
                           stage(anim_done(k283), blend(1, b, 0, 0, t)), stage(no_transition_pending(k283), anim(1, b, 0, 0x100, 10.0f)));
    }
}

inline constexpr auto kind283_script = script(
    step(0x801E6C44, 0, record_copy_wait(4)),
    step(0x801E6C88, 1, member_exists(1), place(1, 5120.0f, 0.0f, 0.0f, 0), anim(1, 0x0348007D, 0, 0x100, 10.0f)),
    pass_step(0x801E6D54, 2),
    step(0x801E6D64, 3, at_time(900'000), place(1, -42.0f, 0.0f, 43.0f, 0x06AA)),
    pass_steps(0x801E6E24, 4, 3),
    step(0x801E6E54, 7, sync(13)),
    blend_loop_start(0x801E6EA8, 8, k283, 1, 0x0348001D, 3.0f, kKind283Stage),
    three_stages<true>(0x801E6F00, 9, 0x0348001D, 0x0348007D, 3.0f),
    pass_step(0x801E7010, 10),
    step(0x801E7020, 11, sync(18)),
    step(0x801E7074, 12, sync(21)),
    blend_loop_start(0x801E70C8, 13, k283, 1, 0x03480069, 3.0f, kKind283Stage),
    // func_801E7120_128E100: seven stages; from stage 0 it runs 0, 1, 2, 3 and 6 (stage 3 goes to 6);
    // a stage word of 7 or more (unsigned) stays; on from stage 6, the word left at 6.
    staged_step(0x801E7120, 14, kKind283Stage, stage(no_transition_pending(k283), anim(1, 0x03480069, 0, 0, 4.0f)),
                stage(anim_done(k283), blend(1, 0x03480069, 0, 0, 10.0f)), stage(no_transition_pending(k283), anim(1, 0x03480069, 0, 0, 4.0f)),
                stage(anim_done(k283), loop_set(k283, 0), blend(1, 0x0348007D, 0, 0, 2.0f), to(6)),
                stage(no_transition_pending(k283), anim(1, 0x03480069, 0, 0, 4.0f)),
                stage(anim_done(k283), loop_set(k283, 0), blend(1, 0x0348007D, 0, 0, 3.0f)),
                stage(no_transition_pending(k283), anim(1, 0x0348007D, 0, 256, 10.0f))),
    pass_step(0x801E733C, 15),
    step(0x801E734C, 16, sync(26)),
    step(0x801E73A0, 17, sync(35)),
    step(0x801E73F4, 18, blend(1, 0x03480069, 0, 0, 3.0f), loop_set(k283, 1)),
    step(0x801E7444, 19, no_transition_pending(k283), anim(1, 0x03480069, 0, 0, 4.0f)),
    loop_end(0x801E749C, 20, k283),
    step(0x801E74DC, 21, sync(40)),
    pass_steps(0x801E7530, 22, 2),
    step(0x801E7550, 24, at_time(0), blend(1, 0x0348006A, 0, 0, 3.0f), set_word(kKind283Stage, 0)),
    three_stages<false>(0x801E75B8, 25, 0x0348006A, 0x0348007E, 3.0f),
    pass_step(0x801E76C4, 26),
    step(0x801E76D4, 27, at_time(12'099'999), blend(1, 0x0348006F, 0, 0, 3.0f)),
    step(0x801E7738, 28, no_transition_pending(k283), anim(1, 0x0348006F, 0, 0, 5.0f)),
    pass_step(0x801E7790, 29),
    step(0x801E77A0, 30, at_time(14'099'999), place(1, 11.0f, 0.0f, -424.0f, 0x0F1C), anim(1, 0x03480016, 0, 1, 1.0f)),
    step(0x801E7884, 31, at_time(15'699'999), anim(1, 0x03480016, 0, 0, 4.0f)),
    pass_step(0x801E78E8, 32),
    step(0x801E78F8, 33, at_time(18'700'000), place(1, 14.0f, 0.0f, -424.0f, 0)),
    pass_steps(0x801E79B4, 34, 2),
    step(0x801E79D4, 36, sync(47)),
    blend_loop_start(0x801E7A28, 37, k283, 1, 0x0348007F, 3.0f, kKind283Stage),
    // func_801E7A80_128EA60: five stages; a stage word of 5 or more (unsigned) stays; on from stage 4.
    staged_step(0x801E7A80, 38, kKind283Stage, stage(no_transition_pending(k283), anim(1, 0x0348007F, 0, 0, 10.0f)),
                stage(anim_done(k283), blend(1, 0x03480071, 0, 0, 3.0f)), stage(no_transition_pending(k283), anim(1, 0x03480071, 0, 0, 6.0f)),
                stage(anim_done(k283), loop_set(k283, 0), blend(1, 0x0348007F, 0, 0, 3.0f)),
                stage(no_transition_pending(k283), anim(1, 0x0348007F, 0, 0x100, 10.0f))),
    pass_step(0x801E7C10, 39),
    step(0x801E7C20, 40, sync(52)),
    step(0x801E7C74, 41, sync(55)),
    blend_loop_start(0x801E7CC8, 42, k283, 1, 0x03480071, 3.0f, kKind283Stage),
    staged_step(0x801E7D20, 43, kKind283Stage, stage(no_transition_pending(k283), anim(1, 0x03480071, 0, 0, 6.0f)),
                stage(anim_done(k283), loop_set(k283, 0), blend(1, 0x0348007C, 0, 0, 20.0f)),
                stage(no_transition_pending(k283), anim(1, 0x0348007C, 0, 256, 10.0f))),
    pass_step(0x801E7E30, 44),
    step(0x801E7E40, 45, sync(60)),
    step(0x801E7E94, 46, sync(69)),
    blend_loop_start(0x801E7EE8, 47, k283, 1, 0x03480068, 3.0f, kKind283Stage),
    three_stages<true>(0x801E7F40, 48, 0x03480068, 0x0348007C, 3.0f),
    pass_step(0x801E8050, 49),
    step(0x801E8060, 50, sync(74)),
    step(0x801E80B4, 51, sync(77)),
    blend_loop_start(0x801E8108, 52, k283, 1, 0x03480067, 3.0f, kKind283Stage),
    three_stages<true>(0x801E8160, 53, 0x03480067, 0x03480079, 2.0f),
    pass_step(0x801E8270, 54),
    step(0x801E8280, 55, sync(82)),
    step(0x801E82D4, 56, sync(85)),
    blend_loop_start(0x801E8328, 57, k283, 1, 0x03480072, 30.0f, kKind283Stage),
    // The repeat: the animation requested three times, each after the one before has finished.
    staged_step(0x801E8380, 58, kKind283Stage, stage(no_transition_pending(k283), anim(1, 0x03480072, 0, 0, 6.0f)),
                stage(anim_done(k283), loop_set(k283, 0), anim(1, 0x03480072, 0, 0, 6.0f)),
                stage(anim_done(k283), anim(1, 0x03480072, 0, 0, 6.0f))),
    step(0x801E8490, 59, anim_done(k283)),
    step(0x801E84C0, 60, sync(90)),
    pass_steps(0x801E8514, 61, 2),
    step(0x801E8534, 63, at_time(2'000'000), blend(1, 0x03480073, 0, 0, 3.0f)),
    step(0x801E8598, 64, no_transition_pending(k283), anim(1, 0x03480073, 0, 0, 4.0f), loop_set(k283, 1)),
    loop_end(0x801E85F8, 65, k283),
    end_step(0x801E8638, 66));

}  // namespace game::scene_113
