#pragma once
// The four-member cast's cut, the scripts of actor 3's parts: each waits for
// actor 3's set-up, then part 1's asset entry is switched, part 5 turned twice,
// part 6 held in place or eleven effects spawned; three scripts only wait.
#include "game/scene_100/scene_100_words.h"

namespace game::scene_100 {

// Part 1's entry word (+0x40 of its compact record) set to kind 603's entry `entry`.
constexpr ServiceCall part1_entry(int32_t entry) {
    return service(sv::kind_entry_address,
                   {word(kActor3Pair), field_address(driver_part(kActor3Pair, 1, 0x30, 0x40)), 603, entry});
}

inline constexpr auto part1_entry_script = script(
    step(0x801E4044, 0, record_copy_wait(3)),
    step(0x801E4088, 1, at_time(149'719'999), hold(part1_entry(1))),
    step(0x801E40F0, 2, at_time(155'919'999), hold(part1_entry(0))),
    end_step(0x801E4158, 3),
    end_step(0x801E4168, 4));

inline constexpr auto waiting_part_script_a = script(
    step(0x801E4178, 0, record_copy_wait(3)), end_step(0x801E41BC, 1), end_step(0x801E41CC, 2), end_step(0x801E41DC, 3),
    end_step(0x801E41EC, 4));
inline constexpr auto waiting_part_script_b = script(
    step(0x801E41FC, 0, record_copy_wait(3)), end_step(0x801E4240, 1), end_step(0x801E4250, 2), end_step(0x801E4260, 3),
    end_step(0x801E4270, 4));
inline constexpr auto waiting_part_script_c = script(
    step(0x801E4280, 0, record_copy_wait(3)), end_step(0x801E42C4, 1), end_step(0x801E42D4, 2), end_step(0x801E42E4, 3),
    end_step(0x801E42F4, 4));

// Part 5 turned every frame (the turn before the end test): back from 66.3 s
// to 74.3 s, on from 110.97 s to 113.97 s.
inline constexpr auto part5_turn_script = script(
    step(0x801E4304, 0, record_copy_wait(3)),
    step(0x801E4348, 1,
         before(from_time(66'300'000, turn_back_by(driver_part(kActor3Pair, 5, 0x30, 0x12, Width::u16), word(0x801FBFC4)))),
         at_time(74'300'000)),
    step(0x801E43CC, 2,
         before(from_time(110'970'000, turn_by(driver_part(kActor3Pair, 5, 0x30, 0x12, Width::u16), word(0x801FBFC8)))),
         at_time(113'970'000)),
    end_step(0x801E4450, 3),
    end_step(0x801E4460, 4));

// Part 6 held at (0, 0, 85), angle 280, until 46.3 s.
inline constexpr auto part6_hold_script = script(
    step(0x801E4470, 0, record_copy_wait(3)),
    step(0x801E44B4, 1, at_time(46'300'000),
         hold(set(driver_part(kActor3Pair, 6, 0x30, 0x04), 0.0f), set(driver_part(kActor3Pair, 6, 0x30, 0x08), 0.0f),
              set(driver_part(kActor3Pair, 6, 0x30, 0x0C), 85.0f),
              set(driver_part(kActor3Pair, 6, 0x30, 0x12, Width::u16), Val::bits(280)))),
    end_step(0x801E454C, 2),
    end_step(0x801E455C, 3),
    end_step(0x801E456C, 4));

// One effect of kind 167 at a byte position, grey, with its alpha, 360 frames.
constexpr ServiceCall byte_effect(int32_t x, int32_t y, int32_t z, int32_t alpha) {
    return service(sv::spawn_byte_effect, {x, y, z, 200, 200, 200, alpha, 0x801D8E60u, 360});
}

inline constexpr auto effects_script = script(
    step(0x801E457C, 0, record_copy_wait(3)),
    step(0x801E45C0, 1, at_time(55'300'000), byte_effect(74, 12, 77, 67), byte_effect(69, 10, 77, 60),
         byte_effect(71, 11, 77, 80), byte_effect(70, 17, 77, 100), byte_effect(76, 15, 77, 127), byte_effect(74, 11, 77, 60),
         byte_effect(68, 12, 77, 80), byte_effect(72, 8, 77, 220), byte_effect(70, 6, 77, 250), byte_effect(73, 7, 77, 200),
         byte_effect(71, 9, 77, 254)),
    end_step(0x801E4878, 2),
    end_step(0x801E4888, 3),
    end_step(0x801E4898, 4));

}  // namespace game::scene_100
