#pragma once
// Scene 115's kind-41 cast script (actor 4, slot 0): the cast set-up (kinds
// 41 and 45 into cast slots 0 and 1), the chain of two members, member 0's
// animation sequence on 0x801E81C8 (left for step 11 after its third request,
// for step 10 after its fifth) and its move at 15 s.
#include "game/scene_115/scene_115_words.h"

namespace game::scene_115 {

// The stage word of member 0's sequence.
inline constexpr uint32_t kMember0Stage = 0x801E81C8;
inline constexpr const sv::CastKind& k41 = sv::cast_k41;

inline constexpr auto cast_script = script(
    step(0x801E5910, 0, cast_41_45_load()),
    step(0x801E59A4, 1, cast_41_45_create()),
    later_steps(0x801E5A0C, 2, 1),
    pass_step(0x801E5AD4, 3),
    later_steps(0x801E5AE4, 4, 3),
    pass_step(0x801E5B14, 7),
    later_steps(0x801E5B24, 8, 1),
    // func_801E5B8C_129D08C: stage 3 is taken only when the word holds 3 on entry.
    staged_step(0x801E5B8C, 9, kMember0Stage, stage(no_transition_pending(k41), anim(0, 0x03480049, 0, 0, 4.0f)),
                stage(anim_done(k41), blend(0, 0x0348004A, 0, 0, 5.0f)),
                stage(no_transition_pending(k41), anim(0, 0x0348004A, 0, 0x100, 4.0f), leave(11)),
                stage(at_time(8'500'000), blend(0, 0x03480048, 0, 0, 5.0f)),
                stage(no_transition_pending(k41), anim(0, 0x03480048, 0, 0x100, 7.0f), leave(10))),
    later_steps(0x801E5D10, 10, 1),
    step(0x801E5D20, 11, at_time(15'000'000), place(0, F(0x801E8908), F(0x801E890C), 544.0f, 0x1B6E)),
    later_steps(0x801E5DD4, 12, 3),
    end_step(0x801E5EE0, 15),
    later_steps(0x801E5EF0, 16, 1),
    end_steps(0x801E5F00, 17, 4));

}  // namespace game::scene_115
