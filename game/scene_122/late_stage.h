#pragma once
// Scene 122's last set scripts (actor 3, frame timers (3, 9), (3, 13) and
// (3, 11)), each waiting at step 0 until the set is built. E: part 12 shown at
// 35.2 s, faded in over 30 frames while it turns, then turning 34 a frame for
// ever. F: parts 13 to 17 lit one after another from 36.2 s, one 10-frame ramp
// each (the timer handed on), colour bytes only. G: part 18 shown at 36.2 s
// with sound 523 and grown along x over 70 frames; parts 19 and 20 placed at
// 38.2 s and grown over 60, then given way to part 21 on every frame of the
// rest. Ramps are tested first, so no grow reaches 1.0; two rests follow
// script G's that no step leads to.
#include "game/scene_122/scene_122.h"
#include "game/scene_122/stage_animation.h"
#include "game/scene_steps/script.h"

namespace game::scene_122 {

constexpr auto spin12() { return turn(support_part_field(12, 0x12, Width::u16), 34); }
// Part k's first colour, red, green and blue to 255 over 10 frames of (3, 13).
constexpr FrameRamp lit(uint32_t k) {
    return frame_ramp(3, 13, 10,
                      ramp_to(support_part_field(k, 0x48, Width::u8), 0.0f, 255.0f, support_part_field(k, 0x49, Width::u8), 0.0f, 255.0f,
                              support_part_field(k, 0x4A, Width::u8), 0.0f, 255.0f));
}
constexpr Target scale_x(uint32_t k) { return support_part_field(k, 0x18); }
// Part k flat along x, whole in y and z, and shown.
constexpr auto unscaled(uint32_t k) {
    return actions(set(scale_x(k), 0.0f), set(support_part_field(k, 0x1C), 1.0f), set(support_part_field(k, 0x20), 1.0f), support_shown(k, 1));
}

// clang-format off
inline constexpr auto script_e = script(
    step(0x801E702C, 0, record_copy_wait(3)),
    step(0x801E7070, 1, at_time(35'199'996), frame_timer_start(3, 9), support_shown(12, 1)),
    faded(0x801E70D0, 2, 9, 30, hold(both_up(9, 12, 30), spin12())),
    step(0x801E7220, 3, spin12()),
    step(0x801E724C, 4, spin12()),
    step(0x801E7278, 5, spin12()),
    step(0x801E72A4, 6, spin12()),
    end_step(0x801E72D0, 7, spin12()));

inline constexpr auto script_f = script(
    step(0x801E72FC, 0, record_copy_wait(3)),
    step(0x801E7340, 1, at_time(36'199'996), frame_timer_start(3, 13)),
    faded(0x801E738C, 2, 13, 10, frame_timer_start(3, 13), hold(lit(13))),
    faded(0x801E74E0, 3, 13, 10, frame_timer_start(3, 13), hold(lit(14))),
    faded(0x801E7634, 4, 13, 10, frame_timer_start(3, 13), hold(lit(15))),
    faded(0x801E7788, 5, 13, 10, frame_timer_start(3, 13), hold(lit(16))),
    faded(0x801E78DC, 6, 13, 10, hold(lit(17))),
    pass_steps(0x801E7A24, 7, 3),
    end_step(0x801E7A54, 10));

inline constexpr auto script_g = script(
    step(0x801E7A64, 0, record_copy_wait(3)),
    step(0x801E7AA8, 1, at_time(36'199'996), unscaled(18), frame_timer_start(3, 11), sound(523)),
    faded(0x801E7B50, 2, 11, 70, hold(frame_ramp(3, 11, 70, ramp_to(scale_x(18), 0.0f, 1.0f)))),
    step(0x801E7BF0, 3, at_time(38'199'996), support_at(19, -50.0f, 0.0f, 61.0f), unscaled(19),
         support_at(20, 50.0f, 0.0f, 61.0f), unscaled(20), frame_timer_start(3, 11)),
    faded(0x801E7D44, 4, 11, 60, hold(frame_ramp(3, 11, 60, ramp_to(scale_x(19), 0.0f, 1.0f, scale_x(20), 0.0f, 1.0f)))),
    pass_steps(0x801E7DF8, 5, 3),
    end_step(0x801E7E28, 8, support_shown(19, 0), support_shown(20, 0), support_shown(21, 1)),
    end_steps(0x801E7E68, 9, 2));
// clang-format on

}  // namespace game::scene_122
