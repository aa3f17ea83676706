#pragma once
// Scene 125's pulse script (actor 3): once the set exists (actor 3's slot 0
// past step 1) and the lights too (actor 1's slot 0 past its light values),
// the three pulses started; then their steps on every call, set part 6's
// alpha, set part 7's and the ambient's, in that order, held at step 5.
#include "game/scene_steps/script.h"
#include "game/vram/scene_125.h"

namespace game::scene_125 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

// A step that calls the three pulse steps (each given the step's own a0 and a1), then its clauses.
template <class... C>
constexpr auto pulse_step(uint32_t at, int32_t i, const C&... clauses) {
    return step(at, i, subroutine(vram::pulse_a_step), subroutine(vram::pulse_b_step), subroutine(vram::ambient_pulse_step),
                clauses...);
}

// clang-format off
inline constexpr auto pulse_script = script(
    step(0x801E3A68, 0, record_copy_wait(3)),
    step(0x801E43B8, 1, step_wait(1, 0, 2), subroutine(vram::pulse_a_start), subroutine(vram::pulse_b_start),
         subroutine(vram::ambient_pulse_start)),
    pulse_step(0x801E4414, 2),
    pulse_step(0x801E444C, 3),
    pulse_step(0x801E4484, 4),
    pulse_step(0x801E44BC, 5, to(5)));
// clang-format on

}  // namespace game::scene_125
