#pragma once
// Scene 120's six scripts on the support cast of actor 3 (each waits first
// until actor 3's set-up has reached its step 2): part 1's glow every frame
// (with the lights once actor 0 has moved on); part 2 shown at 11.4 s and
// bobbing; part 3 shown at 11.4 s and pulsing; parts 4 and 5 placed; part 6
// shown at the dialogue's step 94, faded in over 60 frames while it spins,
// spinning on, and grown over 111 frames after the dialogue's step 99.
#include "game/scene_120/scene_120.h"
#include "game/scene_steps/routine_of.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/vram/scene_120.h"

namespace game::scene_120 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

// The part-6 spin: its y angle + 227, wrapping in 16 bits.
inline constexpr auto kPart6Spin = routine_of(turn(support_part_field(6, 0x12, Width::u16), 227));

// A step that calls one of the module's pulse routines and goes on.
constexpr auto pulse_step(uint32_t vram, int32_t i, uint32_t routine) { return step(vram, i, subroutine(routine)); }

// clang-format off
inline constexpr auto part1_glow_script = script(
    step(0x801E4394, 0, record_copy_wait(3)),
    step(0x801E46C8, 1, flag_setter(kPart1Glow.direction, 1, 0)),
    pulse_step(0x801E46EC, 2, vram::part1_glow), pulse_step(0x801E4714, 3, vram::part1_glow),
    pulse_step(0x801E473C, 4, vram::part1_glow), pulse_step(0x801E4764, 5, vram::part1_glow),
    pulse_step(0x801E478C, 6, vram::part1_glow), pulse_step(0x801E47B4, 7, vram::part1_glow),
    pulse_step(0x801E47DC, 8, vram::part1_glow),
    end_step(0x801E4804, 9, subroutine(vram::part1_glow)));

inline constexpr auto part2_bob_script = script(
    step(0x801E482C, 0, record_copy_wait(3)),
    step(0x801E49D0, 1, flag_setter(kPart2Bob.direction, 1, 0)),
    step(0x801E49F4, 2, at_time(11'399'999), set(support_visible(2), Val::bits(1))),
    pulse_step(0x801E4A48, 3, vram::part2_bob), pulse_step(0x801E4A70, 4, vram::part2_bob),
    pulse_step(0x801E4A98, 5, vram::part2_bob), pulse_step(0x801E4AC0, 6, vram::part2_bob),
    pulse_step(0x801E4AE8, 7, vram::part2_bob), pulse_step(0x801E4B10, 8, vram::part2_bob),
    pulse_step(0x801E4B38, 9, vram::part2_bob),
    end_step(0x801E4B60, 10, subroutine(vram::part2_bob)));

inline constexpr auto part3_pulse_script = script(
    step(0x801E4B88, 0, record_copy_wait(3)),
    step(0x801E4CB0, 1, at_time(11'399'999), flag_setter(kPart3Pulse.direction, 1, 0)),
    step(0x801E4D04, 2, set(support_visible(3), Val::bits(1)), subroutine(vram::part3_pulse)),
    pulse_step(0x801E4D40, 3, vram::part3_pulse), pulse_step(0x801E4D68, 4, vram::part3_pulse),
    pulse_step(0x801E4D90, 5, vram::part3_pulse), pulse_step(0x801E4DB8, 6, vram::part3_pulse),
    pulse_step(0x801E4DE0, 7, vram::part3_pulse), pulse_step(0x801E4E08, 8, vram::part3_pulse),
    pulse_step(0x801E4E30, 9, vram::part3_pulse),
    end_step(0x801E4E58, 10, subroutine(vram::part3_pulse)));

// Parts 4 and 5 placed at ([x], 18.0, [z]) and left there.
constexpr auto placing_script(uint32_t vram, uint32_t part, uint32_t floats) {
    return script(step(vram, 0, record_copy_wait(3)),
                  step(vram + 0x44, 1, set(support_part_field(part, 0x04), F(floats)), set(support_part_field(part, 0x08), 18.0f),
                       set(support_part_field(part, 0x0C), F(floats + 4))),
                  pass_steps(vram + 0xA4, 2, 7), end_step(vram + 0x114, 9));
}
inline constexpr auto part4_place_script = placing_script(0x801E4E80, 4, 0x801EB3A0);
inline constexpr auto part5_place_script = placing_script(0x801E4FA4, 5, 0x801EB3A8);

inline constexpr auto part6_script = script(
    step(0x801E50C8, 0, record_copy_wait(3)),
    pass_steps(0x801E510C, 1, 6),
    step(0x801E516C, 7, sync(94)),
    step(0x801E51E0, 8, set(support_part_field(6, 0x04), 0.0f), set(support_part_field(6, 0x08), 0.0f),
         set(support_part_field(6, 0x0C), 100.0f), set(support_alpha(6), Val::bits(0)), set(support_visible(6), Val::bits(1)),
         flag_setter(0x801EA824, 0, 0), flag_setter(0x801EA82C, 31, 31), frame_timer_start(3, 6)),
    step(0x801E5290, 9, frames_passed(3, 6, 60), frame_timer_stop(3, 6),
         hold(frame_ramp(3, 6, 60, support_alpha(6), 0.0f, 255.0f), subroutine(vram::part6_spin))),
    step(0x801E53B8, 10, subroutine(vram::part6_spin)),
    step(0x801E53E0, 11, before(subroutine(vram::part6_spin)), sync(99)),
    step(0x801E5438, 12, subroutine(vram::part6_spin)),
    step(0x801E5460, 13, subroutine(vram::part6_spin)),
    step(0x801E5488, 14, before(subroutine(vram::part6_spin)), at_time(0), frame_timer_start(3, 6)),
    step(0x801E54D4, 15, frames_passed(3, 6, 111), frame_timer_stop(3, 6),
         hold(frame_ramp(3, 6, 111,
                         ramp_to(support_part_field(6, 0x18), 1.0f, F(0x801EB3B0), support_part_field(6, 0x1C), 1.0f, F(0x801EB3B0),
                                 support_part_field(6, 0x20), 1.0f, F(0x801EB3B0))),
              subroutine(vram::part6_spin))),
    end_step(0x801E55AC, 16));
// clang-format on

}  // namespace game::scene_120
