#pragma once
// Scene 116's cast: the set-up script loads kinds 41 and 45, makes the chain
// of two and plays member 0 (kind 41, slot 0): placed at (-6.0, -32.0,
// -194.0) once it has a part, its rise on timer (4, 0) from 0.5 s, placed at
// 3.2 s and 5,199,999 us, then its walk. The kind-45 script (member 1, slot
// 1) waits for actor 4's step 2 and member 1's part, is placed at (-2.0,
// -32.0, -201.0), rises on timer (4, 1) from 0.5 s, is moved to (-7.0, 0.0,
// 212.0) at 3.2 s, placed again at 5,199,999 us and walks. Each walk plays 0x1680040
// three times, then 0x348004C, with footsteps on (0x1680040, 9), or else
// (0x1680040, 18), at the member's position.
#include "game/scene_116/scene_116_words.h"

namespace game::scene_116 {

// A walk on its stage word: the first request, two repeats and the last
// animation, each on the call in which the one before reports done (the
// footstep test after it on every call of stages 1-3); on when the last is
// done. A stage of 5 or more, or a negative one, stays and does nothing.
struct Walk {
    uint32_t stage_word;
    int32_t member;
    int32_t sound;
    uint32_t volumes;  // three floats, one per repeat stage
    uint16_t last_h2;
    float last_f;
};
template <const sv::CastKind& K>
constexpr auto walk(uint32_t vram, int32_t i, Walk w) {
    const auto n = static_cast<uint32_t>(w.member);
    // The footstep at the member's root: the stage's float of the data, distance 1.0.
    const auto step_sound = [&](uint32_t volume) { return footstep(K, 0x01680040, 9, 18, member_sound(n, w.sound, F(volume))); };
    return staged_step(vram, i, w.stage_word, stage(anim(w.member, 0x01680040, 0, 0, 1.0f)),
                       stage(anim_done(K), anim(w.member, 0x01680040, 0, 0, 1.0f), after(step_sound(w.volumes))),
                       stage(anim_done(K), anim(w.member, 0x01680040, 0, 0, 1.0f), after(step_sound(w.volumes + 4))),
                       stage(anim_done(K), anim(w.member, 0x0348004C, 0, w.last_h2, w.last_f), after(step_sound(w.volumes + 8))),
                       stage(anim_done(K)));
}

inline constexpr auto cast_script = script(
    step(0x801E3074, 0, cast_41_45_load()),
    step(0x801E3108, 1, cast_41_45_create()),
    // Waits on member 0's first part.
    step(0x801E3170, 2, member_exists(0), place(0, -6.0f, -32.0f, -194.0f, 6144), anim(0, 0x0348004B, 0, 0, 3.5f)),
    step(0x801E323C, 3, at_time(500'000), timer_start(4, 0)),
    rise(0x801E3288, 4, 4, 0, 0x801E5050, member_y(0)),
    step(0x801E3338, 5, at_time(3'200'000), place(0, -2.0f, 0.0f, 205.0f, 6872), blend(0, 0x03480066, 0, 0, 5.0f)),
    step(0x801E340C, 6, no_transition_pending(k41), anim(0, 0x03480066, 0, 0, 3.0f)),
    pass_step(0x801E3464, 7),
    step(0x801E3474, 8, at_time(5'199'999), place(0, F(0x801E5058), 0.0f, -7.0f, 6144), blend(0, 0x01680040, 0, 0, 5.0f)),
    step(0x801E3548, 9, no_transition_pending(k41), set_word(kWalk0Stage, 0)),
    // func_801E3584_12A1804
    walk<sv::cast_k41>(0x801E3584, 10, {kWalk0Stage, 0, 1655, 0x801E5070, 0, 3.0f}),
    // Nothing returns 12-15: those never run.
    end_steps(0x801E3820, 11, 5));

inline constexpr auto kind45_script = script(
    step(0x801E3870, 0, record_copy_wait(4)),
    step(0x801E38B4, 1, member_exists(1), place(1, -2.0f, -32.0f, -201.0f, 6144), anim(1, 0x02A80036, 0, 0, 3.5f)),
    step(0x801E3990, 2, at_time(500'000), timer_start(4, 1)),
    rise(0x801E39DC, 3, 4, 1, 0x801E5080, member_y(1)),
    // From the rise's last height to y 0.0 in one call.
    step(0x801E3A90, 4, at_time(3'200'000), place(1, -7.0f, 0.0f, 212.0f, 5688), blend(1, 0x02A80035, 0, 0, 5.0f)),
    step(0x801E3B74, 5, no_transition_pending(k45), anim(1, 0x02A80035, 0, 0, 3.0f)),
    pass_step(0x801E3BCC, 6),
    step(0x801E3BDC, 7, at_time(5'199'999), place(1, F(0x801E5088), 0.0f, 10.0f, 6144), blend(1, 0x01680040, 0, 0, 5.0f)),
    step(0x801E3CC0, 8, no_transition_pending(k45), set_word(kWalk1Stage, 0)),
    // func_801E3CFC_12A1F7C
    walk<sv::cast_k45>(0x801E3CFC, 9, {kWalk1Stage, 1, 1186, 0x801E50A0, 16, 5.0f}),
    end_step(0x801E3FA4, 10));

}  // namespace game::scene_116
