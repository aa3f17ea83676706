#pragma once
// Cut 3's kind-50 member (cast member 2, request slot 2): placed once its part
// exists, one-shot animations released by gates on the conductor, then a
// float turn for 0.5 s, a walk to x 31.5 for 2 s with footsteps at two
// animation positions ending in a transition, the chain of four animations
// and more one-shots, all on timer (4, 2) and the state word Q. The walk's
// shape is cut 4's too (cut4_member2.h).
#include "game/scene_101/cut1_members.h"

namespace game::scene_101 {

// The frames at 30 a second in `seconds`, as the member's steps form n: the
// product converted to an unsigned integer and back.
constexpr float frames_at_30(float seconds) { return static_cast<float>(static_cast<uint32_t>(seconds * 30.0f)); }

// The first phase of the turn and walk: heading = trunc(by / n + heading) in
// single precision, n = frames_at_30(seconds), the low 16 bits stored (written
// by hand in cut3_steps.cpp). A missing chain is reported and nothing stored.
struct FloatTurn {
    static constexpr int role = kAction;
    Target heading;
    float by, seconds;
};
void act(uint8_t* rdram, vuderu_context* ctx, const FloatTurn& a);

// The kind-50 member's walk to (31.5, F(target_z)) in frames_at_30(2.0)
// steps: the plan stores the steps a frame in the words dx and dz.
constexpr auto walk_plan_to(uint32_t dx, uint32_t dz, uint32_t target_z) {
    return actions(walk_plan(dx, 31.5f, member_x(2), frames_at_30(2.0f)), walk_plan(dz, F(target_z), member_z(2), frames_at_30(2.0f)));
}
// Walking: once 2.0 s have passed on timer (4, 2) it stops and asks the
// transition back to 0x03200000; every frame, that one too, x and z move a
// step and a footstep sounds while the walk animation stands at 20 or 40.
constexpr auto walking(uint32_t dx, uint32_t dz, int32_t sound_id, uint32_t volume) {
    const sv::CastKind& m = sv::cast_k50;
    return stage(timer_passed(4, 2, 2.0f), timer_stop(4, 2), transition_request(2, 0x03200000, 0, 0, 15.0f),
                 after(add(member_x(2), F(dx)), add(member_z(2), F(dz)),
                       footstep(m, 0x01680003, 20, 40, member_sound(2, sound_id, F(volume)))));
}
// The walk ends once the transition is taken.
constexpr auto walk_settled() { return stage(no_transition_pending(sv::cast_k50)); }

// The one-shot of a staged step (the loop on and a request; then done, the loop off).
constexpr auto one_shot(uint32_t vram, int32_t k, uint32_t q, uint32_t id, float f, uint16_t h2) {
    const sv::CastKind& m = sv::cast_k50;
    return staged_step(vram, k, q, stage(loop_set(m, 1), anim_request(2, id, 0, h2, f)), stage(anim_done(m), loop_set(m, 0)));
}
// The chain of four: 0x0320000A, 0x0320000B twice, 0x0320000C, each after the
// one before is done; then the loop off.
constexpr auto four_chain(uint32_t vram, int32_t k, uint32_t q, uint16_t h2) {
    const sv::CastKind& m = sv::cast_k50;
    return staged_step(vram, k, q, stage(loop_set(m, 1), anim_request(2, 0x0320000A, 0, h2, 5.0f)),
                       stage(anim_done(m), anim_request(2, 0x0320000B, 0, h2, 6.0f)),
                       stage(anim_done(m), anim_request(2, 0x0320000B, 0, h2, 6.0f)),
                       stage(anim_done(m), anim_request(2, 0x0320000C, 0, h2, 5.0f)), stage(anim_done(m), loop_set(m, 0)));
}
constexpr auto set_q(uint32_t vram, int32_t k, uint32_t q) { return step(vram, k, set_word(q, 0)); }

inline constexpr uint32_t kCut3Member2Count = 0x801F4888, kCut3Member2Q = 0x801F488C;
inline constexpr uint32_t kCut3WalkDx = 0x801F5A6C, kCut3WalkDz = 0x801F5A70;

inline constexpr auto cut3_member2_script = [] {
    const sv::CastKind& m = sv::cast_k50;
    constexpr uint32_t q = kCut3Member2Q;
    return script(
        step(0x801ECDE0, 0, record_copy_wait(4)),
        step(0x801ECE24, 1, member_exists(2), place(2, F(0x801F5994), 0.0f, -11.0f, 4915), anim_request(2, 0x03200000, 0, 4097, 1.0f)),
        pass_step(0x801ECF08, 2),
        gate_step(0x801ECF18, 3, 3),
        play(0x801ECF6C, 4, m, 2, 0x03200005, 2.0f),
        loop_end(0x801ECFBC, 5, m),
        gate_step(0x801ECFFC, 6, 8),
        step(0x801ED050, 7, sync(11), hold(set_word(kCut3Member2Count, 0))),
        // Counts 16 calls, acts on the 17th.
        step(0x801ED0A8, 8, count_below(kCut3Member2Count, 16), set(member_heading(2), Val::bits(2958)),
             anim_request(2, 0x01680003, 0, 4352, 1.0f), set_word(q, 0), timer_start(4, 2)),
        // The turn (0.5 s, turning that frame too), the plan, the walk, its end.
        staged_step(0x801ED14C, 9, q,
                    stage(timer_passed(4, 2, 0.5f), timer_stop(4, 2), after(FloatTurn{member_heading(2), -86.0f, 0.5f})),
                    stage(walk_plan_to(kCut3WalkDx, kCut3WalkDz, 0x801F5998), timer_start(4, 2)),
                    walking(kCut3WalkDx, kCut3WalkDz, 1635, 0x801F599C), walk_settled()),
        gate_step(0x801ED51C, 10, 14),
        gate_step(0x801ED570, 11, 17),
        set_q(0x801ED5C4, 12, q),
        four_chain(0x801ED5DC, 13, q, 0),
        gate_step(0x801ED744, 14, 22),
        set_q(0x801ED798, 15, q),
        one_shot(0x801ED7B0, 16, q, 0x03200006, 5.0f, 0),
        gate_step(0x801ED850, 17, 27),
        play(0x801ED8A4, 18, m, 2, 0x03200019, 5.0f),
        loop_end(0x801ED8F4, 19, m),
        gate_step(0x801ED934, 20, 30),
        play(0x801ED988, 21, m, 2, 0x03200002, 3.0f),
        loop_end(0x801ED9D8, 22, m),
        gate_step(0x801EDA18, 23, 35),
        gate_step(0x801EDA6C, 24, 40),
        set_q(0x801EDAC0, 25, q),
        one_shot(0x801EDAD8, 26, q, 0x03200015, 5.0f, 0),
        gate_step(0x801EDB78, 27, 45),
        step(0x801EDBCC, 28, sync(48), set_word(q, 0)),
        play(0x801EDC24, 29, m, 2, 0x03200017, 3.0f),
        loop_end(0x801EDC74, 30, m),
        gate_step(0x801EDCB4, 31, 53),
        pass_step(0x801EDD08, 32),
        end_step(0x801EDD18, 33));
}();

}  // namespace game::scene_101
