#pragma once
// Scene 118's scripts on the support cast of actor 3 (each waits first until
// actor 3's set-up has reached its step 2): the flag script (two words no
// routine reads), support part 2's alpha pulse every frame, three idle
// scripts, and part 4's slide of 17.0 along z over 10 frames from 6,789,999 us
// with sound 606, later put back at (-145.0, 0.0, 0.0).
#include "game/scene_118/scene_118.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/vram/scene_118.h"

namespace game::scene_118 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using ::game::steps::sound;     // the form, not the folder game/sound

inline constexpr uint32_t kAlphaPulseRoutine = vram::func_801E45B8_12AE338;

// Support part k's fields (its compact record; its alpha, its own visible byte).
using ::game::steps::shapes::support_alpha;
using ::game::steps::shapes::support_part_field;
using ::game::steps::shapes::support_placed;
using ::game::steps::shapes::support_visible;
// Cast member n's heading set.
using ::game::steps::shapes::heading_to;

inline constexpr auto flag_script = script(
    step(0x801E4444, 0, record_copy_wait(3)),
    step(0x801E4490, 1, flag_setter(0x801ECB50, 1, 0)),
    pass_steps(0x801E44B4, 2, 11),
    end_step(0x801E4564, 13));

inline constexpr auto alpha_pulse_script = script(
    step(0x801E4574, 0, record_copy_wait(3)),
    step(0x801E46EC, 1, flag_setter(kAlphaPulse.direction, 1, 0)),
    step(0x801E4710, 2, subroutine(kAlphaPulseRoutine)),
    step(0x801E4738, 3, subroutine(kAlphaPulseRoutine)),
    step(0x801E4760, 4, subroutine(kAlphaPulseRoutine)),
    step(0x801E4788, 5, subroutine(kAlphaPulseRoutine)),
    step(0x801E47B0, 6, subroutine(kAlphaPulseRoutine)),
    step(0x801E47D8, 7, subroutine(kAlphaPulseRoutine)),
    step(0x801E4800, 8, subroutine(kAlphaPulseRoutine)),
    step(0x801E4828, 9, subroutine(kAlphaPulseRoutine)),
    step(0x801E4850, 10, subroutine(kAlphaPulseRoutine)),
    step(0x801E4878, 11, subroutine(kAlphaPulseRoutine)),
    step(0x801E48A0, 12, subroutine(kAlphaPulseRoutine)),
    end_step(0x801E48C8, 13, subroutine(kAlphaPulseRoutine)));

// An idle script on the support cast: the wait, `passes` pass steps, the rest after them.
constexpr auto support_idle(uint32_t vram, int32_t passes) {
    return script(step(vram, 0, record_copy_wait(3)), pass_steps(vram + 0x44, 1, static_cast<uint32_t>(passes)),
                  end_step(vram + 0x44 + 16 * static_cast<uint32_t>(passes), passes + 1));
}
inline constexpr auto first_support_idle_script = support_idle(0x801E48F0, 11);
inline constexpr auto second_support_idle_script = support_idle(0x801E4C54, 11);
inline constexpr auto third_support_idle_script = support_idle(0x801E4D58, 11);
// The two idle scripts after the bursts, resting at 14.
inline constexpr auto fourth_support_idle_script = support_idle(0x801E6700, 13);
inline constexpr auto fifth_support_idle_script = support_idle(0x801E6824, 13);

inline constexpr auto slide_script = script(
    step(0x801E49F4, 0, record_copy_wait(3)),
    pass_steps(0x801E4A38, 1, 4),
    step(0x801E4A78, 5, at_time(6'789'999), sound(606), frame_timer_start(3, 4)),
    step(0x801E4AD0, 6, frames_passed(3, 4, 10), frame_timer_stop(3, 4),
         hold(frame_ramp(3, 4, 10, support_part_field(4, 0x0C), 0.0f, 17.0f))),
    pass_steps(0x801E4B70, 7, 5),
    step(0x801E4BC0, 12, set(support_part_field(4, 0x04), -145.0f), set(support_part_field(4, 0x08), 0.0f),
         set(support_part_field(4, 0x0C), 0.0f)),
    pass_steps(0x801E4C14, 13, 3),
    end_step(0x801E4C44, 16));

}  // namespace game::scene_118
