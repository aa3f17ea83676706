#pragma once
// Scene 127's effect scripts, each opened once the set stands (actor 3's slot
// 0 at step 2): set part 8's alpha raised from 0 to 255 over 240 frames of
// timer (3, 1) from 3.3 s; the library's 50-particle burst at 1.3 s; and the
// three waves of effect objects from the module's record lists, each handed
// to its spawn as a copy on the step's stack: the first just after 3.3 s
// (switched off at 5.3 s), the second on the frame after that, the third
// after the random reseed on the frame after 5.8 s.
#include "game/scene_127/scene_127.h"
#include "game/scene_steps/pulse_shapes.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stack_copy.h"

namespace game::scene_127 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

// The record lists: 20 of 28 bytes, 55 and 60 of 32.
inline constexpr uint32_t kWave1 = 0x801E8188, kWave2 = 0x801E83B8, kWave3 = 0x801E8A98;

// clang-format off
inline constexpr auto part8_script = script(
    step(0x801E3038, 0, record_copy_wait(3)),
    step(0x801E307C, 1, at_time(3'299'999), frame_timer_start(3, 1)),
    step(0x801E30C8, 2, before(frame_ramp(3, 1, 240, part_alpha_values(8))), frames_passed(3, 1, 240), frame_timer_stop(3, 1)),
    pass_steps(0x801E31EC, 3, 3),
    end_step(0x801E321C, 6));

inline constexpr auto burst_script = script(
    step(0x801E322C, 0, record_copy_wait(3)),
    step(0x801E3270, 1, at_time(1'299'999), service(effect_burst_reset, {})),
    step(0x801E32BC, 2, service_f(effect_burst_spawn, 2, {0.0f, 0.0f, 43.1f, 10.0f})),
    pass_steps(0x801E32F8, 3, 4),
    end_step(0x801E3338, 7));

// func_801E33D4_12E6344: one case of the state word a frame, the word moved
// on after the case's calls; at 5 the script goes on, past 5 it stays idle.
inline constexpr auto wave_script = script(
    step(0x801E3348, 0, record_copy_wait(3)),
    step(0x801E338C, 1, at_time(3'299'999), set_word(kEffectState, 0)),
    staged_step(0x801E33D4, 2, kEffectState,
                stage(service(effect_objects_enable, {}), call_with_list(effect_list_spawn, 20, stack_copy(kWave1, 560))),
                stage(at_time(5'300'000), service(effect_objects_disable, {})),
                stage(call_with_list(effect_list_spawn_b, 55, stack_copy(kWave2, 1760))),
                stage(at_time(5'800'000)),
                stage(service(effect_list_seed_reset, {}), call_with_list(effect_list_spawn_c, 60, stack_copy(kWave3, 1920))),
                stage()),
    pass_steps(0x801E359C, 3, 4),
    end_step(0x801E35DC, 7));
// clang-format on

}  // namespace game::scene_127
