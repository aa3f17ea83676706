#pragma once
// The five-member cast's cut, the sounds: single sounds at their times from
// 0.5 s to 122.72 s, ids fed into the driver's second request ring at 49.4 s
// and 64 s, and between 23.7 s and 64 s footsteps on the named frames of the
// animations of cast index 0 (kind 43) and 1 (kind 321).
#include "game/scene_100/cast4_sounds.h"
#include "game/scene_100/scene_100_words.h"

namespace game::scene_100 {

// Kind 43 (or 321) shows animation `id` on frame a, or else on frame b.
constexpr auto k43_on(uint32_t id, int32_t a, int32_t b) {
    return either(current_anim_is(sv::cast_k43, id, a), current_anim_is(sv::cast_k43, id, b));
}
constexpr auto k321_on(uint32_t id, int32_t a, int32_t b) {
    return either(current_anim_is(sv::cast_k321, id, a), current_anim_is(sv::cast_k321, id, b));
}
// A footstep: `sound` when kind 43 shows the walk 0x01680003 on frame 20 or 40.
constexpr auto walk_step(int32_t id) { return if_then(k43_on(0x01680003, 20, 40), sound(id)); }
constexpr auto stride_step(int32_t id) { return if_then(k43_on(0x0168001C, 1, 24), sound(id)); }
constexpr auto k321_step(int32_t id) { return if_then(k321_on(0x01B8000E, 14, 30), sound(id)); }

inline constexpr uint32_t kCast5SoundPhase = 0x801FB748;

inline constexpr auto cast5_sound_script = script(
    step(0x801EFD74, 0, at_time(500'000), sound(467)),
    pass_steps(0x801EFDC0, 1, 2),
    step(0x801EFDE0, 3, at_time(5'500'000), sound(469)),
    step(0x801EFE2C, 4, at_time(11'500'000), sound(126)),
    step(0x801EFE78, 5, at_time(21'000'000), sound(1683), sound(256)),
    // Footsteps of cast index 0 by the latest window passed.
    step(0x801EFECC, 6, at_time(44'400'000),
         hold(first_of(from_time(42'900'000, walk_step(1700)), from_time(37'900'000, stride_step(1698)),
                       from_time(29'900'000, stride_step(1699)),
                       otherwise_do(from_time(27'900'000, stride_step(1698)), from_time(23'700'000, stride_step(1699)))))),
    step(0x801F008C, 7, at_time(46'400'000), sound(1690), hold(walk_step(1699))),
    step(0x801F0108, 8, at_time(47'400'000), sound(1691)),
    step(0x801F0154, 9, at_time(49'400'000), ring_add(1577), ring_add(1578), ring_add(1579), hold(walk_step(1698))),
    step(0x801F01E0, 10, at_time(60'000'000), hold(walk_step(1698), k321_step(1696))),
    step(0x801F0288, 11, at_time(64'000'000), ring_add(1580), ring_add(1581), hold(walk_step(1699), k321_step(1697))),
    pass_steps(0x801F0340, 12, 3),
    step(0x801F0370, 15, at_time(72'000'000), sound(257)),
    pass_steps(0x801F03BC, 16, 4),
    step(0x801F03FC, 20, at_time(84'116'666)),
    step(0x801F0438, 21, at_time(88'716'666), sound(471)),
    step(0x801F0484, 22, at_time(88'916'666), sound(127)),
    pass_steps(0x801F04D0, 23, 2),
    step(0x801F04F0, 25, at_time(95'916'666), sound(1478)),
    step(0x801F053C, 26, at_time(99'916'666), sound(1479), set_word(kCast5SoundPhase, 0)),
    staged_step(0x801F0590, 27, kCast5SoundPhase, stage(at_time(112'916'666), sound(473)),
                stage(at_time(114'916'666), sound(474))),
    step(0x801F0628, 28, at_time(117'416'666), sound(475)),
    step(0x801F0674, 29, at_time(121'216'666), sound(477)),
    step(0x801F06C0, 30, at_time(122'716'666), sound(10)),
    end_step(0x801F070C, 31));

}  // namespace game::scene_100
