#pragma once
// The short conversation's kind-52 actor (cast actor 2, request slot 2):
// placed once its part exists, an animation with sound 571 at 8.5 s and a
// blend at 15 s; then in step with the message script eight gesture
// sequences (the loop on while it gestures) and one short one, on the stage
// word 0x801F2DB4; after the conversation four animations on the clock, the
// attachment variant changed and sound 408.
#include "game/scene_107/scene_107_words.h"

namespace game::scene_107 {

inline constexpr uint32_t kShortKind52Stage = 0x801F2DB4;
inline constexpr const sv::CastKind& k52 = sv::cast_k52;

// A gesture sequence: its set-up (blend_loop_start: the blend into A, the
// stage word 0, the loop on) and its stages (A once the blend ends; at A's
// end the loop off and the blend into B; B settled once that blend ends).
constexpr auto gesture_stages(uint32_t vram, int32_t i, uint32_t stage_word, uint32_t a, Val fa, uint32_t b, Val fb1, Val fb2) {
    return staged_step(vram, i, stage_word, stage(no_transition_pending(k52), anim(2, a, 0, 0, fa)),
                       stage(anim_done(k52), loop_set(k52, 0), blend(2, b, 0, 0, fb1)),
                       stage(no_transition_pending(k52), anim(2, b, 0, 256, fb2)));
}

inline constexpr auto short_kind52_script = script(
    step(0x801E5FD4, 0, record_copy_wait(4)),
    step(0x801E6018, 1, member_exists(2), place(2, F(0x801F4828), F(0x801F482C), F(0x801F4830), 0), anim(2, 0x0320003C, 0, 1, 1.0f)),
    pass_step(0x801E6100, 2),
    step(0x801E6110, 3, at_time(8'500'000), anim(2, 0x0320003C, 0, 0, 6.0f), sound(571)),
    pass_step(0x801E617C, 4),
    step(0x801E618C, 5, at_time(15'000'000), blend(2, 0x0320003D, 0, 0, 30.0f), set_word(kShortKind52Stage, 0)),
    staged_step(0x801E61F8, 6, kShortKind52Stage, stage(no_transition_pending(k52), anim(2, 0x0320003D, 0, 0, 5.0f)),
                stage(anim_done(k52))),
    pass_steps(0x801E6294, 7, 2),
    step(0x801E62B4, 9, sync(3)),
    blend_loop_start(0x801E6308, 10, k52, 2, 0x0320003E, 30.0f, kShortKind52Stage),
    gesture_stages(0x801E6360, 11, kShortKind52Stage, 0x0320003E, 2.0f, 0x03200046, 5.0f, 6.0f),
    step(0x801E6470, 12, sync(8)),
    step(0x801E64C4, 13, sync(11)),
    blend_loop_start(0x801E6518, 14, k52, 2, 0x03200042, 5.0f, kShortKind52Stage),
    gesture_stages(0x801E656C, 15, kShortKind52Stage, 0x03200042, 4.0f, 0x03200046, 5.0f, 6.0f),
    step(0x801E667C, 16, sync(16)),
    step(0x801E66D0, 17, sync(19)),
    blend_loop_start(0x801E6724, 18, k52, 2, 0x03200047, 5.0f, kShortKind52Stage),
    gesture_stages(0x801E677C, 19, kShortKind52Stage, 0x03200047, 3.0f, 0x03200046, 2.0f, 6.0f),
    step(0x801E688C, 20, sync(24)),
    step(0x801E68E0, 21, sync(27)),
    blend_loop_start(0x801E6934, 22, k52, 2, 0x03200047, 5.0f, kShortKind52Stage),
    gesture_stages(0x801E698C, 23, kShortKind52Stage, 0x03200047, 3.0f, 0x03200046, 2.0f, 6.0f),
    step(0x801E6A9C, 24, sync(32)),
    step(0x801E6AF0, 25, sync(35)),
    blend_loop_start(0x801E6B44, 26, k52, 2, 0x0320003E, 20.0f, kShortKind52Stage),
    gesture_stages(0x801E6B9C, 27, kShortKind52Stage, 0x0320003E, 3.0f, 0x03200046, 20.0f, 6.0f),
    step(0x801E6CAC, 28, sync(40)),
    step(0x801E6D00, 29, sync(43)),
    step(0x801E6D54, 30, set_word(kShortKind52Stage, 0), loop_set(k52, 1)),
    // func_801E6D88_125E258: three gestures on a five-entry table (a stage of 5 or more, unsigned, stays).
    staged_step(0x801E6D88, 31, kShortKind52Stage, stage(anim(2, 0x0320003F, 0, 0, 3.0f)),
                stage(anim_done(k52), anim(2, 0x03200040, 0, 0, 3.0f)),
                stage(anim_done(k52), anim(2, 0x03200040, 0, 0, 3.0f)),
                stage(anim_done(k52), loop_set(k52, 0), blend(2, 0x03200043, 0, 0, 2.0f)),
                stage(no_transition_pending(k52), anim(2, 0x03200043, 0, 256, 10.0f))),
    step(0x801E6F0C, 32, sync(48)),
    pass_steps(0x801E6F60, 33, 5),
    step(0x801E6FB0, 38, sync(55)),
    step(0x801E7004, 39, blend(2, 0x03200044, 0, 0, 5.0f), loop_set(k52, 1), set_word(kShortKind52Stage, 0)),
    staged_step(0x801E7058, 40, kShortKind52Stage, stage(no_transition_pending(k52), anim(2, 0x03200044, 0, 0, 3.0f)),
                stage(anim_done(k52), loop_set(k52, 0))),
    step(0x801E70FC, 41, sync(60)),
    step(0x801E7150, 42, sync(63)),
    blend_loop_start(0x801E71A4, 43, k52, 2, 0x03200040, 2.0f, kShortKind52Stage),
    gesture_stages(0x801E71FC, 44, kShortKind52Stage, 0x03200040, 3.0f, 0x03200043, 5.0f, 10.0f),
    step(0x801E730C, 45, sync(68)),
    step(0x801E7360, 46, sync(71)),
    step(0x801E73B4, 47, set_word(kShortKind52Stage, 0), loop_set(k52, 1)),
    staged_step(0x801E73E8, 48, kShortKind52Stage, stage(anim(2, 0x03200040, 0, 0, 3.0f)),
                stage(anim_done(k52), anim(2, 0x03200041, 0, 0, 3.0f)),
                stage(anim_done(k52), blend(2, 0x03200046, 0, 0, 30.0f)),
                stage(no_transition_pending(k52), loop_set(k52, 0), anim(2, 0x03200046, 0, 256, 6.0f))),
    step(0x801E7534, 49, sync(76)),
    pass_steps(0x801E7588, 50, 2),
    step(0x801E75A8, 52, at_time(2'500'000), anim(2, 0x0320003F, 0, 0, 3.0f)),
    step(0x801E760C, 53, anim_done(k52)),
    step(0x801E763C, 54, at_time(5'500'000), service(sv::cast_k52_set_attachment_variant, {1}), blend(2, 0x03200048, 0, 0, 15.0f)),
    step(0x801E76AC, 55, no_transition_pending(k52), anim(2, 0x03200048, 0, 256, 7.0f)),
    pass_step(0x801E7704, 56),
    step(0x801E7714, 57, at_time(11'000'000), anim(2, 0x03200049, 0, 0, 4.0f)),
    step(0x801E7778, 58, anim_done(k52)),
    step(0x801E77A8, 59, at_time(12'000'000), anim(2, 0x0320004A, 0, 0, 2.0f), sound(408)),
    step(0x801E7814, 60, anim_done(k52)),
    pass_step(0x801E7844, 61),
    end_step(0x801E7854, 62));

}  // namespace game::scene_107
