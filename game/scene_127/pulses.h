#pragma once
// Scene 127's pulse script: once the set stands and the light script has set
// the lights (actor 1's slot 0 at step 2), the three pulses are started
// rising together and from then on run once a frame: set parts 6 and 7's
// alphas between 0 and 255 and the ambient between grey and red, 31 frames
// each way.
#include "game/scene_127/scene_127.h"
#include "game/scene_steps/script.h"

namespace game::scene_127 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

// The module routines the script calls: the three pulses' starts, then their frames.
inline constexpr uint32_t kPart6PulseStart = 0x801E3630, kPart7PulseStart = 0x801E3814, kAmbientPulseStart = 0x801E39F8;
inline constexpr uint32_t kPart6PulseFrame = 0x801E3648, kPart7PulseFrame = 0x801E382C, kAmbientPulseFrame = 0x801E3A10;

constexpr auto pulses_frame() {
    return actions(subroutine(kPart6PulseFrame), subroutine(kPart7PulseFrame), subroutine(kAmbientPulseFrame));
}

// clang-format off
inline constexpr auto pulse_script = script(
    step(0x801E35EC, 0, record_copy_wait(3)),
    step(0x801E3F3C, 1, step_wait(1, 0, 2), subroutine(kPart6PulseStart), subroutine(kPart7PulseStart),
         subroutine(kAmbientPulseStart)),
    step(0x801E3F98, 2, pulses_frame()),
    step(0x801E3FD0, 3, pulses_frame()),
    step(0x801E4008, 4, pulses_frame()),
    end_step(0x801E4040, 5, pulses_frame()));
// clang-format on

}  // namespace game::scene_127
