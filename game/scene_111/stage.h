#pragma once
// Scene 111's set-up: the lights (three lights, ambient 48, 9, 4; light 0
// swept along x once in steps 2, 3 and 4 and every frame from step 5),
// actor 2's prop of kind 1091 (its record not counted), actor 3's seven-part
// prop from template 0x801E6978 with sound 1718, and part 0's slide on timer
// (3, 0) from the cut's start for 7.5 s.
#include "game/scene_111/scene_111_words.h"

namespace game::scene_111 {

inline constexpr uint32_t kActor2Template = 0x8038D840, kPropTemplate = 0x801E6978;

inline constexpr auto lights_script = script(
    step(0x801E2CBC, 0, lights_create()),
    step(0x801E2D50, 1, light_count(3), light(0, 255, 0, 0, 0, 0, -100), light(1, 248, 29, 8, 57, -33, 72),
         light(2, 132, 25, 64, -128, 28, -95), ambient(48, 9, 4), set_word(kSweep.word, 16)),
    step(0x801E2E0C, 2, subroutine(kSweepRoutine)),
    step(0x801E2E34, 3, subroutine(kSweepRoutine)),
    step(0x801E2E5C, 4, subroutine(kSweepRoutine)),
    end_step(0x801E2E84, 5, subroutine(kSweepRoutine)));

inline constexpr auto actor2_prop_script = script(
    step(0x801E2EAC, 0, load_kind(1091, 0x8038DD68, Counter::none)),
    step(0x801E2EE0, 1, model_setup(1091, kActor2Template)),
    pass_steps(0x801E2FD8, 2, 3),
    end_step(0x801E3008, 5));

inline constexpr auto actor3_prop_script = script(
    step(0x801E3018, 0, seven_prop_resources()),
    step(0x801E30F0, 1,
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                     {kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate},
                     {animation(0, 1092, 1), animation(1, 1092, 2), animation(2, 611, 0), animation(3, 615, 0), animation(4, 611, 0),
                      animation(5, 615, 0), animation(6, 1092, 0)},
                     {scaled(placed(0, -25.0f, 5.0f, -77.0f, 0)), scaled(placed(1, 40.0f, 5.0f, -77.0f, 0)),
                      scaled(placed(2, -49.0f, 9.0f, 49.0f, 0x1000)), lit_part(placed(3, -49.0f, 9.0f, 49.0f, 0x1000), 0x801D9040),
                      scaled(placed(4, -49.0f, 97.0f, -49.0f, 0x800)), lit_part(placed(5, -49.0f, 97.0f, -49.0f, 0x800), 0x801D9040),
                      lit_part(placed(6, 0.0f, 0.0f, 0.0f, 0), 0x801DA198)}),
         sound(1718)),
    step(0x801E3624, 2, at_time(0), sound(585), timer_start(3, 0)),
    step(0x801E3678, 3, timer_passed(3, 0, 7.5f), timer_stop(3, 0),
         hold(seconds_ramp(3, 0, 7.5f, 0x801E6D70, support_x(0), -25.0f, 20.0f))),
    end_step(0x801E3724, 4));

}  // namespace game::scene_111
