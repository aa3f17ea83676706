#pragma once
// Scene 125's kind-45 actor (actor 4's slot 1): placed once its controller has
// made it; a transition 6 calls after 7.4 s; meetings with the message script
// (actor 7); animations from the camera script's step 22 and on the scene
// clock; two moves on frame timer (4, 1) with point sounds while its
// walking animation plays (none on the call the move ends), the second only
// once the panel script (actor 3's slot 1) holds its pair open.
#include "game/scene_125/cast_shapes.h"

namespace game::scene_125 {

// A move of the kind-45 actor over n frames, written on every call; on the
// call the timer passes it stops it and goes on, else the point sound.
template <class... W>
constexpr auto k45_move(uint32_t vram, int32_t i, uint32_t n, int32_t sound_id, uint32_t volume, const W&... writes) {
    return step(vram, i, before(checked_frame_ramp(4, 1, n, writes...)), frames_passed(4, 1, n), frame_timer_stop(4, 1),
                hold(footstep(k45, 0x04100000, 9, 18, member_sound(1, sound_id, F(volume)))));
}

// clang-format off
inline constexpr auto kind45_script = script(
    step(0x801E4ED8, 0, record_copy_wait(4)),
    step(0x801E4F1C, 1, member_exists(1), place(1, F(0x801E790C), 0.0f, F(0x801E7910), 2048), anim(1, 0x02A80046, 0, 256, 3.0f)),
    pass_step(0x801E4FF4, 2),
    step(0x801E5004, 3, at_time(7'400'000), set_word(kKind45Delay, 0)),
    step(0x801E504C, 4, count_below(kKind45Delay, 6), blend(1, 0x04100034, 0, 0, 5.0f)),
    step(0x801E50B8, 5, no_transition_pending(k45), anim(1, 0x04100034, 0, 0, 3.0f)),
    pass_steps(0x801E5110, 6, 3),
    step(0x801E5140, 9, sync(4)),
    pass_step(0x801E5194, 10),
    step(0x801E51A4, 11, anim(1, 0x03480028, 0, 256, 10.0f)),
    pass_step(0x801E51EC, 12),
    step(0x801E51FC, 13, sync(9)),
    pass_steps(0x801E5250, 14, 3),
    step(0x801E5280, 17, step_wait(0, 0, 22), blend(1, 0x01B80027, 0, 0, 5.0f)),
    step(0x801E52E4, 18, no_transition_pending(k45), anim(1, 0x01B80027, 0, 256, 10.0f)),
    pass_step(0x801E533C, 19),
    step(0x801E534C, 20, at_time(38'000'000), blend(1, 0x01B8002C, 0, 0, 10.0f)),
    step(0x801E53B0, 21, no_transition_pending(k45), anim(1, 0x01B8002C, 0, 0, 5.0f)),
    step(0x801E5408, 22, anim_done(k45), blend(1, 0x01B8002D, 0, 0, 5.0f)),
    step(0x801E5460, 23, no_transition_pending(k45), anim(1, 0x01B8002D, 0, 256, 9.0f)),
    step(0x801E54B8, 24, at_time(42'000'000), blend(1, 0x01B8002E, 0, 0, 5.0f)),
    step(0x801E551C, 25, no_transition_pending(k45), anim(1, 0x01B8002E, 0, 0, 5.0f)),
    pass_step(0x801E5574, 26),
    step(0x801E5584, 27, step_wait(0, 0, 23), blend(1, 0x04100000, 0, 0, 5.0f)),
    step(0x801E55E4, 28, no_transition_pending(k45), anim(1, 0x04100000, 0, 256, 1.0f), frame_timer_start(4, 1)),
    k45_move(0x801E5644, 29, 55, 1655, 0x801E7920,
             ramp_to(member_x(1), F(0x801E7918), F(0x801E7914), member_z(1), F(0x801E791C), -97.0f)),
    step(0x801E5790, 30, blend(1, 0x02A80045, 0, 0, 5.0f)),
    step(0x801E57D8, 31, no_transition_pending(k45), anim(1, 0x02A80045, 0, 256, 10.0f)),
    pass_step(0x801E5830, 32),
    step(0x801E5840, 33, step_wait(3, 1, 7), blend(1, 0x04100000, 0, 0, 5.0f)),
    step(0x801E58A0, 34, no_transition_pending(k45), anim(1, 0x04100000, 0, 256, 1.0f), frame_timer_start(4, 1)),
    k45_move(0x801E5900, 35, 45, 1659, 0x801E792C, ramp_to(member_z(1), F(0x801E7928), F(0x801E7924))),
    end_steps(0x801E5A18, 36, 5));
// clang-format on

}  // namespace game::scene_125
