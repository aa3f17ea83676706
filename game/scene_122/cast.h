#pragma once
// Scene 122's cast: the kind-41 actor (request slot 0, actor timer (4, 0))
// and the kind-47 actor (slot 1, timer (4, 1)), chained under the cast
// manager. The kind-41 script loads and creates both in its steps 0 and 1,
// places its actor once it has a part, walks it twice on timed moves with
// footsteps on two frames of its walk, plays its animations and transitions
// on the scene clock and at the message script's meetings, runs the staged
// step 11 on the phase word, makes its last transition on the 20th frame of
// step 42 and one sound on the 36th frame of step 44; five rests follow that
// no step leads to. The kind-47 script waits for actor 4's step 2, places its
// actor, walks it two legs on one timer (the first restarts it) and rests.
// A move writes x and z from t = float(e / D) / T on every call, the last
// one's (t >= 1) included; a missing actor is reported and its writes and
// sounds skipped.
#include "game/scene_122/scene_122.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_122 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

// The kind-41 script's phase (step 11's sub-step, then step 42's frames) and step 44's frame count.
inline constexpr uint32_t kCastPhase = 0x801E9FFC, kCastFrames = 0x801EA000;
// The cast's footstep sounds.
inline constexpr int32_t kKind41Step = 1660, kKind47Step = 1185;
inline constexpr uint32_t kKind41Walk = 0x01B8001B, kKind47Walk = 0x0320001B;

// Member 0's footstep at its root with the data's volume scale and distance 1.0.
constexpr PointSoundAt at_kind41(Val scale) { return member_sound(0, kKind41Step, scale); }
// A timed move of member n on timer (4, id) over T seconds: x = x0 + ex t and
// z = z0 + ez t written on every call; once the timer has passed T it is
// stopped and the clauses' actions made (their hold(...) on the other calls).
template <class... C>
constexpr auto timed_move(uint32_t vram, int32_t i, uint32_t n, int32_t id, Val seconds, uint32_t divisor, Val x0, Val ex, Val z0,
                          Val ez, const C&... clauses) {
    return step(vram, i,
                before(checked_seconds_ramp(4, id, seconds, divisor, ramp_to(member_x(n), x0, ex, member_z(n), z0, ez))),
                timer_passed(4, id, seconds), timer_stop(4, id), clauses...);
}
// clang-format off
inline constexpr auto kind41_script = script(
    step(0x801E7E88, 0, cast_load(41, 0, 0x801DAC70, 0x801DAC74), cast_load(47, 1, 0x801DB314, 0x801DB318)),
    step(0x801E7F1C, 1, create_member(0, 0x801DAC5C), create_member(1, 0x801DB300), service(sv::cast_enable_updates, {})),
    step(0x801E7F74, 2, member_exists(0), place(0, F(0x801EA568), 0.0f, F(0x801EA56C), 4096), anim(0, kKind41Walk, 0, 0x1100, 1.0f)),
    pass_step(0x801E803C, 3),
    step(0x801E804C, 4, timer_start(4, 0)),
    timed_move(0x801E807C, 5, 0, 0, F(0x801EA570), 0x801EA578, F(0x801EA584), F(0x801EA580), F(0x801EA58C), F(0x801EA588),
               blend(0, 0x0348007A, 0, 0, 5.0f), hold(footstep(sv::cast_k41, kKind41Walk, 12, 30, at_kind41(F(0x801EA590))))),
    step(0x801E81E8, 6, no_transition_pending(sv::cast_k41), at_kind41(F(0x801EA594)), anim(0, 0x0348007A, 0, 0x100, 10.0f)),
    pass_step(0x801E8280, 7),
    step(0x801E8290, 8, at_time(8'600'000), blend(0, kKind41Walk, 0, 0, 5.0f)),
    step(0x801E82F4, 9, no_transition_pending(sv::cast_k41), anim(0, kKind41Walk, 0, 0x1100, 1.0f), timer_start(4, 0)),
    timed_move(0x801E8358, 10, 0, 0, 3.0f, 0x801EA598, 4.5f, F(0x801EA5A0), F(0x801EA5A8), F(0x801EA5A4),
               blend(0, 0x0348005E, 0, 0, 3.0f), set_word(kCastPhase, 0),
               hold(footstep(sv::cast_k41, kKind41Walk, 12, 30, at_kind41(F(0x801EA5AC))))),
    staged_step(0x801E84CC, 11, kCastPhase,
                stage(no_transition_pending(sv::cast_k41), at_kind41(F(0x801EA5B0)), anim(0, 0x0348005E, 0, 0, 6.0f)),
                stage(blend(0, 0x04100034, 0, 0, 5.0f)),
                stage(no_transition_pending(sv::cast_k41), anim(0, 0x04100034, 0, 0, 5.0f))),
    step(0x801E8604, 12, anim_done(sv::cast_k41), blend(0, 0x0348007B, 0, 0, 5.0f)),
    step(0x801E865C, 13, no_transition_pending(sv::cast_k41), anim(0, 0x0348007B, 0, 0x100, 7.0f)),
    pass_step(0x801E86B4, 14),
    step(0x801E86C4, 15, at_time(13'800'000), blend(0, 0x0348005E, 0, 0, 15.0f)),
    step(0x801E8728, 16, no_transition_pending(sv::cast_k41), anim(0, 0x0348005E, 0, 0x100, 6.0f)),
    pass_step(0x801E8780, 17),
    step(0x801E8790, 18, at_time(14'800'000)),
    pass_steps(0x801E87CC, 19, 2),
    step(0x801E87EC, 21, at_time(20'799'999), blend(0, 0x01B8002F, 0, 0, 5.0f)),
    step(0x801E8850, 22, no_transition_pending(sv::cast_k41), anim(0, 0x01B8002F, 0, 0, 4.0f)),
    pass_step(0x801E88A8, 23),
    step(0x801E88B8, 24, at_time(25'799'999), blend(0, 0x0348005E, 0, 0, 5.0f)),
    step(0x801E891C, 25, no_transition_pending(sv::cast_k41), anim(0, 0x0348005E, 0, 0x100, 6.0f)),
    pass_step(0x801E8974, 26),
    step(0x801E8984, 27, at_time(38'199'996), blend(0, 0x04100043, 0, 0, 5.0f)),
    step(0x801E89E8, 28, no_transition_pending(sv::cast_k41), anim(0, 0x04100043, 0, 0, 7.5f)),
    pass_step(0x801E8A40, 29),
    step(0x801E8A50, 30, at_time(40'199'996)),
    pass_steps(0x801E8A8C, 31, 4),
    step(0x801E8ACC, 35, sync(7)),
    step(0x801E8B20, 36, blend(0, 0x0348005E, 0, 0, 30.0f)),
    step(0x801E8B68, 37, no_transition_pending(sv::cast_k41), anim(0, 0x0348005E, 0, 0x100, 6.0f)),
    pass_step(0x801E8BC0, 38),
    step(0x801E8BD0, 39, sync(12)),
    pass_step(0x801E8C24, 40),
    step(0x801E8C34, 41, at_time(1'000'000), set_word(kCastPhase, 0)),
    // Nineteen frames counted on the phase word, the transition on the twentieth.
    step(0x801E8C7C, 42, count_below(kCastPhase, 19), blend(0, 0x019100CD, 0, 0, 5.0f)),
    step(0x801E8CE8, 43, no_transition_pending(sv::cast_k41), anim(0, 0x019100CD, 0, 0, 6.0f), set_word(kCastFrames, 0)),
    // Frames counted until the animation is done; one sound on the frame the count becomes 36.
    step(0x801E8D48, 44, anim_done(sv::cast_k41),
         hold(add(field_at(kCastFrames, Width::u32), Val::bits(1)),
              when(module_word(kCastFrames, Compare::eq, 36), at_kind41(F(0x801EA5B4))))),
    end_step(0x801E8DDC, 45),
    end_steps(0x801E8DEC, 46, 5));

// The kind-47 move tests its one walk pair twice, as the first kind's tests two.
inline constexpr auto kind47_script = script(
    step(0x801E8E3C, 0, record_copy_wait(4)),
    step(0x801E8E80, 1, member_exists(1), place(1, F(0x801EA5B8), 0.0f, F(0x801EA5BC), 4096), anim(1, kKind47Walk, 0, 0x1100, 6.0f)),
    pass_step(0x801E8F58, 2),
    step(0x801E8F68, 3, timer_start(4, 1)),
    timed_move(0x801E8F98, 4, 1, 1, F(0x801EA0D0), 0x801EA5C0, F(0x801EA5CC), F(0x801EA5C8), F(0x801EA5D0), -44.5f,
               timer_start(4, 1), hold(footstep(sv::cast_k47, kKind47Walk, 0, 0, member_sound(1, kKind47Step, F(0x801EA5D4))))),
    timed_move(0x801E90F8, 5, 1, 1, F(0x801EA0D4), 0x801EA5D8, F(0x801EA5E0), -7.0f, F(0x801EA5E4), -6.0f,
               blend(1, 0x0320001A, 0, 0, 3.0f)),
    step(0x801E9204, 6, no_transition_pending(sv::cast_k47), anim(1, 0x0320001A, 0, 0x100, 10.0f)),
    pass_steps(0x801E925C, 7, 4),
    end_step(0x801E929C, 11));
// clang-format on

}  // namespace game::scene_122
