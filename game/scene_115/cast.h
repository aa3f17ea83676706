#pragma once
// Scene 115's kind-41 cast script (actor 4, slot 0): the cast set-up (kinds
// 41 and 45 into cast slots 0 and 1), the chain of two members, member 0
// placed once its part exists, its animation sequence on 0x801E81C8 (left
// for step 11 after its third request, for step 10 after its fifth), its move
// at 15 s and its rise of 178.0 over 5 s on timer (4, 0) from 18 s; the
// kind-45 cast script (member 1): placed once its part exists, its sequences
// on 0x801E8220 between the rendezvous with the messages script, its move at
// 15 s and its rise of 178.0 over 5 s on timer (4, 1) from 18 s.
#include "game/scene_115/scene_115_words.h"

namespace game::scene_115 {

// The stage word of member 0's sequence.
inline constexpr uint32_t kMember0Stage = 0x801E81C8;
inline constexpr const sv::CastKind& k41 = sv::cast_k41;
// The stage word of member 1's sequences.
inline constexpr uint32_t kMember1Stage = 0x801E8220;
inline constexpr const sv::CastKind& k45 = sv::cast_k45;

// At T the transition of request slot n to a, the stage word to 0.
constexpr auto blend_at(uint32_t vram, int32_t i, uint64_t us, int32_t n, uint32_t a, uint32_t stage_word) {
    return step(vram, i, at_time(us), blend(n, a, 0, 0, 5.0f), set_word(stage_word, 0));
}

inline constexpr auto cast_script = script(
    step(0x801E5910, 0, cast_41_45_load()),
    step(0x801E59A4, 1, cast_41_45_create()),
    // Waits on member 0's first part; placed and its first request in the same call.
    step(0x801E5A0C, 2, member_exists(0), place(0, -43.0f, 0.0f, 44.0f, 7022), anim(0, 0x03480048, 0, 256, 7.0f)),
    pass_steps(0x801E5AD4, 3, 5),
    blend_at(0x801E5B24, 8, 0, 0, 0x03480049, kMember0Stage),
    // func_801E5B8C_129D08C: stage 3 is taken only when the word holds 3 on entry.
    staged_step(0x801E5B8C, 9, kMember0Stage, stage(no_transition_pending(k41), anim(0, 0x03480049, 0, 0, 4.0f)),
                stage(anim_done(k41), blend(0, 0x0348004A, 0, 0, 5.0f)),
                stage(no_transition_pending(k41), anim(0, 0x0348004A, 0, 0x100, 4.0f), leave(11)),
                stage(at_time(8'500'000), blend(0, 0x03480048, 0, 0, 5.0f)),
                stage(no_transition_pending(k41), anim(0, 0x03480048, 0, 0x100, 7.0f), leave(10))),
    pass_step(0x801E5D10, 10),
    step(0x801E5D20, 11, at_time(15'000'000), place(0, F(0x801E8908), F(0x801E890C), 544.0f, 0x1B6E)),
    pass_step(0x801E5DD4, 12),
    step(0x801E5DE4, 13, at_time(18'000'000), timer_start(4, 0)),
    rise_178(0x801E5E30, 14, 4, 0, 0x801E8910, member_y(0), 0x801E8918),
    end_steps(0x801E5EE0, 15, 6));

// A sequence's loop start (the transition, the stage word to 0, the loop on)
// is blend_loop_start on slot 1.
// Member 1's four-stage sequence: animation a at 4.0 once no transition is
// pending; once it ends the transition to b, then that animation; once it
// ends the loop off, going on with the word left at 3.
constexpr auto two_anims_loop_off(uint32_t vram, int32_t i, uint32_t a, uint32_t b, Val blend_f, Val anim_f) {
    return staged_step(vram, i, kMember1Stage, stage(no_transition_pending(k45), anim(1, a, 0, 0, 4.0f)),
                       stage(anim_done(k45), blend(1, b, 0, 0, blend_f)), stage(no_transition_pending(k45), anim(1, b, 0, 0, anim_f)),
                       stage(anim_done(k45), loop_set(k45, 0)));
}
// The same ending in the rest pose 0x2A8003A.
constexpr auto to_rest_pose(uint32_t vram, int32_t i, uint32_t a, Val blend_f, Val anim_f) {
    return two_anims_loop_off(vram, i, a, 0x02A8003A, blend_f, anim_f);
}

// clang-format off
inline constexpr auto kind45_script = script(
    step(0x801E5F40, 0, record_copy_wait(4)),
    // Waits on member 1's first part; placed and its first request in the same call.
    step(0x801E5F84, 1, member_exists(1), place(1, -55.0f, 0.0f, 52.0f, 0x0ABC), anim(1, 0x02A8003A, 0, 0x100, 10.0f)),
    pass_steps(0x801E605C, 2, 2),
    blend_loop_start(0x801E607C, 4, k45, 1, 0x02A8003B, 5.0f, kMember1Stage),
    // func_801E60D4_129D5D4: 0x2A8003B twice, each entered by its transition
    // and played to its end, then the rest pose with the loop off; it goes on
    // with the word left at 4.
    staged_step(0x801E60D4, 5, kMember1Stage, stage(no_transition_pending(k45), anim(1, 0x02A8003B, 0, 0, 4.0f)),
                stage(anim_done(k45), blend(1, 0x02A8003B, 0, 0, 5.0f)),
                stage(no_transition_pending(k45), anim(1, 0x02A8003B, 0, 0, 4.0f)),
                stage(anim_done(k45), blend(1, 0x02A8003A, 0, 0, 5.0f)),
                stage(no_transition_pending(k45), anim(1, 0x02A8003A, 0, 256, 10.0f), loop_set(k45, 0))),
    pass_step(0x801E6260, 6),
    step(0x801E6270, 7, sync(4)),
    step(0x801E62C4, 8, sync(7)),
    blend_loop_start(0x801E6318, 9, k45, 1, 0x02A8003C, 30.0f, kMember1Stage),
    two_anims_loop_off(0x801E6370, 10, 0x02A8003C, 0x02A8003D, 5.0f, 10.0f),
    pass_step(0x801E64A4, 11),
    step(0x801E64B4, 12, sync(12)),
    step(0x801E6508, 13, sync(15)),
    blend_loop_start(0x801E655C, 14, k45, 1, 0x02A8003C, 5.0f, kMember1Stage),
    // func_801E65B4_129DAB4: 0x2A8003C, then 0x2A8003E and 0x2A8003D each by
    // its transition; the loop off once the last ends (the word left at 5).
    staged_step(0x801E65B4, 15, kMember1Stage, stage(no_transition_pending(k45), anim(1, 0x02A8003C, 0, 0, 4.0f)),
                stage(anim_done(k45), blend(1, 0x02A8003E, 0, 0, 5.0f)),
                stage(no_transition_pending(k45), anim(1, 0x02A8003E, 0, 0, 5.0f)),
                stage(anim_done(k45), blend(1, 0x02A8003D, 0, 0, 5.0f)),
                stage(no_transition_pending(k45), anim(1, 0x02A8003D, 0, 0, 10.0f)),
                stage(anim_done(k45), loop_set(k45, 0))),
    pass_step(0x801E6760, 16),
    step(0x801E6770, 17, sync(20)),
    step(0x801E67C4, 18, sync(23)),
    blend_loop_start(0x801E6818, 19, k45, 1, 0x02A8003C, 5.0f, kMember1Stage),
    to_rest_pose(0x801E6870, 20, 0x02A8003C, 30.0f, 10.0f),
    pass_step(0x801E69A4, 21),
    step(0x801E69B4, 22, sync(28)),
    step(0x801E6A08, 23, sync(31)),
    blend_loop_start(0x801E6A5C, 24, k45, 1, 0x02A8003B, 5.0f, kMember1Stage),
    to_rest_pose(0x801E6AB4, 25, 0x02A8003B, 5.0f, 1.0f),
    pass_step(0x801E6BE8, 26),
    step(0x801E6BF8, 27, sync(36)),
    pass_steps(0x801E6C4C, 28, 2),
    blend_at(0x801E6C6C, 30, 0, 1, 0x02A8003F, kMember1Stage),
    // Left for step 37 after its third request, the word at 2: steps 32-36 passed over.
    staged_step(0x801E6CD4, 31, kMember1Stage, stage(no_transition_pending(k45), anim(1, 0x02A8003F, 0, 0, 4.0f)),
                stage(anim_done(k45), blend(1, 0x02A80040, 0, 0, 5.0f)),
                stage(no_transition_pending(k45), anim(1, 0x02A80040, 0, 0x100, 4.0f), leave(37))),
    blend_at(0x801E6DD8, 32, 10'000'000, 1, 0x02A8003D, kMember1Stage),
    // Its second stage goes on at once, not waiting for the animation.
    staged_step(0x801E6E44, 33, kMember1Stage, stage(no_transition_pending(k45), anim(1, 0x02A8003D, 0, 0, 10.0f)), stage()),
    step(0x801E6ED0, 34, at_time(13'000'000), blend(1, 0x02A8003A, 0, 0, 20.0f)),
    step(0x801E6F34, 35, no_transition_pending(k45), anim(1, 0x02A8003A, 0, 256, 10.0f)),
    pass_step(0x801E6F8C, 36),
    step(0x801E6F9C, 37, at_time(15'000'000), place(1, F(0x801E8948), F(0x801E894C), 552.0f, 0x0ABC)),
    pass_step(0x801E7060, 38),
    step(0x801E7070, 39, at_time(18'000'000), timer_start(4, 1)),
    // The rise from [0x801E8958], unclamped; the stop frame writes nothing.
    rise_178(0x801E70BC, 40, 4, 1, 0x801E8950, member_y(1), 0x801E8958),
    end_steps(0x801E7170, 41, 5));
// clang-format on

}  // namespace game::scene_115
