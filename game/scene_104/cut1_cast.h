#pragma once
// The first cut's cast (actor 4): kinds 41, 45 and 47 set up, then member 0
// (kind 41) placed three times with its chain of animations (sound 1659 at
// its point on the frames its animation 0x0168003F stands at 10 or 22, sound
// 592 at 0x42 of 0x03480024), its sequences A-C on 0x801EB924; member 1
// (kind 45) with its transition at 6.5 s on 0x801EB9A4; member 2 (kind 47)
// with its animation pairs on 0x801EB9FC around the dialogue's meetings. A
// stray state holds; steps reached only from outside hold.
#include "game/scene_104/scene_104_words.h"

namespace game::scene_104 {

inline constexpr uint32_t kMember0Sequence = 0x801EB924, kMember1State = 0x801EB9A4, kMember2Pair = 0x801EB9FC;
inline constexpr int32_t kCut1Member0Rest = 29, kCut1Member1Rest = 14, kCut1Member2Rest = 30;
inline constexpr const sv::CastKind& k41 = sv::cast_k41;
inline constexpr const sv::CastKind& k45 = sv::cast_k45;
inline constexpr const sv::CastKind& k47 = sv::cast_k47;

// A transition of member 0, then (once none is pending) the animation itself, then its end.
constexpr auto member0_sequence(uint32_t vram, int32_t i, uint32_t a, Val f) {
    return staged_step(vram, i, kMember0Sequence, stage(transition_request(0, a, 0, 0, 15.0f)),
                       stage(no_transition_pending(k41), anim(0, a, 0, 0, f)), stage(anim_done(k41)));
}
// Member 2's pair: x (f1), once it has ended y (f2), then y's end.
constexpr auto member2_pair(uint32_t vram, int32_t i, uint32_t x, Val f1, uint32_t y, Val f2) {
    return staged_step(vram, i, kMember2Pair, stage(anim_request(2, x, 0, 0, f1)),
                       stage(anim_done(k47), anim_request(2, y, 0, 0, f2)), stage(anim_done(k47)));
}
constexpr auto member2_pair_clear() { return set_word(kMember2Pair, 0); }

// clang-format off
inline constexpr auto cut1_member0_script = script(
    step(0x801E5320, 0, cast_41_45_47_load()),
    step(0x801E53EC, 1, cast_41_45_47_create()),
    step(0x801E5470, 2, member_exists(0), place(0, -2.0f, 0.0f, 89.0f, 0x1000), anim(0, 0x0168003F, 0, 0, 1.0f)),
    step(0x801E5538, 3, anim_done(k41), transition_request(0, 0x01B8000B, 0, 0, 15.0f),
         hold(footstep(k41, 0x0168003F, 10, 22, member_sound(0, 1659, F(0x801EC710))))),
    step(0x801E55F8, 4, no_transition_pending(k41), member_sound(0, 1658, F(0x801EC714)), two_step_reset(0)),
    step(0x801E5674, 5, two_step(0, k41, 0x01B8000B, 3.0f, 0x0168003F, 0, 15.0f), anim(0, 0x0168003F, 0, 0x100, 1.0f),
         timer_start(4, 0)),
    step(0x801E572C, 6, timer_passed(4, 0, 1.0f), timer_stop(4, 0), transition_request(0, 0x03480019, 0, 0, 15.0f),
         set_word(kMember0Sequence, 0), hold(footstep(k41, 0x0168003F, 10, 22, member_sound(0, 1659, F(0x801EC718))))),
    // Sequence A.
    staged_step(0x801E580C, 7, kMember0Sequence,
        stage(no_transition_pending(k41), member_sound(0, 1658, F(0x801EC71C)), anim(0, 0x03480019, 0, 0, 2.0f)),
        stage(anim_done(k41), transition_request(0, 0x04100026, 0, 0, 15.0f)),
        stage(no_transition_pending(k41), anim(0, 0x04100026, 0, 0, 3.0f)),
        stage(anim_done(k41))),
    pass_step(0x801E5978, 8),
    step(0x801E5988, 9, set_word(kMember0Sequence, 0)),
    member0_sequence(0x801E59A0, 10, 0x03480029, 4.0f),
    step(0x801E5A78, 11, sync(4)),
    step(0x801E5ACC, 12, sync(7), set_word(kMember0Sequence, 0)),
    member0_sequence(0x801E5B20, 13, 0x0348002A, 3.0f),
    step(0x801E5BF8, 14, sync(12)),
    pass_step(0x801E5C4C, 15),
    step(0x801E5C5C, 16, at_time(0)),
    pass_step(0x801E5C94, 17),
    // The later placements walk the chain without testing the part (a missing link is reported, nothing written).
    step(0x801E5CA4, 18, at_time(2'200'000), place(0, -38.0f, 0.0f, 57.0f, 0x17A4), anim(0, 0x03480024, 0, 0, 3.0f)),
    step(0x801E5D78, 19, anim_done(k41), hold(when(current_anim_is(k41, 0x03480024, 0x42), sound(592)))),
    pass_steps(0x801E5DCC, 20, 7),
    step(0x801E5E3C, 27, at_time(2'000'000), place(0, -3.5f, 0.0f, F(0x801EC720), 0x1000), anim(0, 0x01B8000B, 0, 0, 3.0f)),
    step(0x801E5F10, 28, anim_done(k41)),
    end_step(0x801E5F40, kCut1Member0Rest),
    end_steps(0x801E5F50, 30, 1));

inline constexpr auto cut1_member1_script = script(
    step(0x801E5F60, 0, record_copy_wait(4)),
    step(0x801E5FA4, 1, member_exists(1), place(1, 0.0f, 19.0f, -42.0f, 0), anim_request(1, 0x02A8005A, 0, 0x100, 3.0f)),
    pass_steps(0x801E6078, 2, 7),
    step(0x801E60E8, 9, set_word(kMember1State, 0)),
    staged_step(0x801E6100, 10, kMember1State,
        stage(at_time(6'500'000), transition_request(1, 0x02A8005A, 0, 0, 30.0f)),
        stage(no_transition_pending(k45), anim_request(1, 0x02A8005A, 0, 1, 1.0f))),
    pass_steps(0x801E61C4, 11, 3),
    end_step(0x801E61F4, kCut1Member1Rest),
    end_steps(0x801E6204, 15, 6));

inline constexpr auto cut1_member2_script = script(
    step(0x801E6264, 0, record_copy_wait(4)),
    step(0x801E62A8, 1, member_exists(2), place(2, 33.0f, 0.0f, -9.5f, 0x138E), anim_request(2, 0x03200033, 0, 1, 1.0f)),
    pass_step(0x801E6390, 2),
    step(0x801E63A0, 3, member2_pair_clear()),
    member2_pair(0x801E63B8, 4, 0x03200033, 3.0f, 0x03200034, 3.0f),
    step(0x801E6490, 5, sync(4)),
    step(0x801E64E4, 6, sync(7)),
    step(0x801E6538, 7, anim_request(2, 0x03200035, 0, 0, 4.0f)),
    step(0x801E6580, 8, anim_done(k47)),
    step(0x801E65B0, 9, sync(12)),
    step(0x801E6604, 10, sync(15)),
    step(0x801E6658, 11, member2_pair_clear()),
    member2_pair(0x801E6670, 12, 0x03200036, 3.0f, 0x03200033, 3.0f),
    step(0x801E6748, 13, sync(20)),
    step(0x801E679C, 14, sync(24)),
    step(0x801E67F0, 15, member2_pair_clear()),
    member2_pair(0x801E6808, 16, 0x03200037, 4.0f, 0x03200033, 3.0f),
    step(0x801E68E0, 17, sync(29)),
    pass_steps(0x801E6934, 18, 3),
    step(0x801E6964, 21, member2_pair_clear()),
    staged_step(0x801E697C, 22, kMember2Pair,
        stage(anim_request(2, 0x03200037, 0, 0, 4.0f)),
        stage(anim_done(k47), anim_request(2, 0x03200032, 0, 0x100, 3.0f))),
    step(0x801E6A2C, 23, member2_pair_clear()),
    staged_step(0x801E6A44, 24, kMember2Pair,
        stage(at_time(6'500'000), anim_request(2, 0x03200037, 0, 0, 4.0f)),
        stage(anim_done(k47), anim_request(2, 0x03200032, 0, 0x100, 3.0f))),
    pass_step(0x801E6B08, 25),
    step(0x801E6B18, 26, member2_pair_clear()),
    member2_pair(0x801E6B30, 27, 0x03200034, 4.0f, 0x03200035, 4.0f),
    pass_steps(0x801E6C04, 28, 2),
    end_step(0x801E6C24, kCut1Member2Rest));
// clang-format on

}  // namespace game::scene_104
