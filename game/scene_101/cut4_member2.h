#pragma once
// Cut 4's kind-50 member (cast member 2, request slot 2): parked at x 5120.0
// once its part exists, then at rest in step 3. Steps 4-33 run only when the
// script's step is set from outside: one-shots released by gates on the
// conductor, the walk to x 31.5 (planned first, footsteps 1657), the chain of
// four, more one-shots and a half turn of 91 a frame for 1.5 s (not on the
// last frame), all on timer (4, 2) and the state word Q.
#include "game/scene_101/cut3_member2.h"

namespace game::scene_101 {

inline constexpr uint32_t kCut4Member2Q = 0x801F4D08;
inline constexpr uint32_t kCut4WalkDx = 0x801F5A64, kCut4WalkDz = 0x801F5A68;
// The half turn's step a frame: (180.0 / n) x 2048.0 / 90.0 for the frames of
// 1.5 s (91.02), truncated as it is added.
inline constexpr float kHalfTurnStep = 180.0f / frames_at_30(1.5f) * 2048.0f / 90.0f;

inline constexpr auto cut4_member2_script = [] {
    const sv::CastKind& m = sv::cast_k50;
    constexpr uint32_t q = kCut4Member2Q;
    return script(
        step(0x801F0830, 0, record_copy_wait(4)),
        step(0x801F0874, 1, member_exists(2), place(2, 5120.0f, 0.0f, -11.0f, 4915), anim_request(2, 0x03200000, 0, 4097, 1.0f)),
        pass_step(0x801F0958, 2),
        end_step(0x801F0968, 3),
        play(0x801F0978, 4, m, 2, 0x03200005, 2.0f, 4096),
        loop_end(0x801F09C8, 5, m),
        gate_step(0x801F0A08, 6, 8),
        gate_step(0x801F0A5C, 7, 11),
        step(0x801F0AB0, 8, set(member_heading(2), Val::bits(2958)), set_word(q, 0)),
        // The plan (with the walk's animation), the walk, its end.
        staged_step(0x801F0AEC, 9, q,
                    stage(walk_plan_to(kCut4WalkDx, kCut4WalkDz, 0x801F5A40), anim_request(2, 0x01680003, 0, 4352, 1.0f),
                          timer_start(4, 2)),
                    walking(kCut4WalkDx, kCut4WalkDz, 1657, 0x801F5A44), walk_settled()),
        gate_step(0x801F0DB4, 10, 14),
        gate_step(0x801F0E08, 11, 17),
        set_q(0x801F0E5C, 12, q),
        four_chain(0x801F0E74, 13, q, 4096),
        gate_step(0x801F0FDC, 14, 22),
        set_q(0x801F1030, 15, q),
        one_shot(0x801F1048, 16, q, 0x03200006, 5.0f, 4096),
        gate_step(0x801F10E8, 17, 27),
        play(0x801F113C, 18, m, 2, 0x03200019, 5.0f, 4096),
        loop_end(0x801F118C, 19, m),
        gate_step(0x801F11CC, 20, 30),
        play(0x801F1220, 21, m, 2, 0x03200002, 3.0f, 4096),
        loop_end(0x801F1270, 22, m),
        gate_step(0x801F12B0, 23, 35),
        gate_step(0x801F1304, 24, 40),
        set_q(0x801F1358, 25, q),
        // The half turn: the timer and the loop on; 91 a frame until 1.5 s, then both off.
        staged_step(0x801F1370, 26, q, stage(timer_start(4, 2), loop_set(m, 1)),
                    stage(timer_passed(4, 2, 1.5f), timer_stop(4, 2), loop_set(m, 0), hold(turn_by(member_heading(2), kHalfTurnStep)))),
        gate_step(0x801F1508, 27, 45),
        gate_step(0x801F155C, 28, 48),
        play(0x801F15B0, 29, m, 2, 0x03200012, 3.0f, 4096),
        loop_end(0x801F1600, 30, m),
        gate_step(0x801F1640, 31, 53),
        pass_step(0x801F1694, 32),
        end_step(0x801F16A4, 33));
}();

}  // namespace game::scene_101
