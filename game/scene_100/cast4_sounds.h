#pragma once
// The four-member cast's cut, the sounds: single sounds at their times, chains
// that start a sound once the one before has stopped, and twice a sequence of
// twelve ids fed into the driver's second request ring one at a time.
#include "game/scene_100/scene_100_words.h"

namespace game::scene_100 {

// The running ring sequence's position (0-12); steps 14 and 19 reset it.
inline constexpr uint32_t kRingSequenceState = 0x801FB308;

constexpr ServiceCall ring_add(int32_t id) { return service(sv::support_sound_ring_add, {id}); }

inline constexpr auto cast4_sound_script = script(
    step(0x801E65CC, 0, at_time(500'000), sound(458)),
    pass_steps(0x801E6618, 1, 2),
    step(0x801E6638, 3, at_time(3'500'000), sound(459)),
    step(0x801E6684, 4, at_time(20'550'000), sound_stopped(459), ring_add(1545), ring_add(1546), ring_add(1547)),
    pass_step(0x801E66F0, 5),
    step(0x801E6700, 6, at_time(46'800'000), sound(1686)),
    pass_step(0x801E674C, 7),
    step(0x801E675C, 8, at_time(50'800'000), sound(460)),
    step(0x801E67A8, 9, sound_stopped(460), sound(461)),
    step(0x801E67EC, 10, at_time(62'300'000), sound(992)),
    step(0x801E6838, 11, sound_stopped(992), sound(462)),
    step(0x801E687C, 12, sound_stopped(462)),
    step(0x801E68B0, 13, at_time(70'300'000), sound(993)),
    step(0x801E68FC, 14, at_time(74'300'000), ring_add(1548), set_word(kRingSequenceState, 0)),
    step(0x801E6950, 15, ring_sequence(kRingSequenceState, 1549, 12)),  // ring_sequence_a_step
    step(0x801E6B94, 16, at_time(113'970'000), sound(995)),
    step(0x801E6BE0, 17, sound_stopped(995), sound(464), ring_add(1561)),
    step(0x801E6C2C, 18, at_time(120'270'000)),
    step(0x801E6C68, 19, set_word(kRingSequenceState, 0)),
    step(0x801E6C80, 20, ring_sequence(kRingSequenceState, 1564, 12)),  // ring_sequence_b_step
    step(0x801E6EC4, 21, at_time(154'919'999), sound(10)),
    end_step(0x801E6F10, 22));

}  // namespace game::scene_100
