#pragma once
// The first cut's set-up: the lights (two cyan lights aimed at 17, then on
// the scene clock the two ramps of steps 10 and 13 on actor timer (1, 0),
// dark at 9.5 s, the change stopped at 13.5 s, yellow at 20.5 s; steps 18-20
// hold, reached only from outside) and the kind-1161 model, one part at the
// origin on actor 2's holder.
#include "game/scene_104/light_ramps.h"
#include "game/scene_104/scene_104_words.h"

namespace game::scene_104 {

inline constexpr int32_t kCut1ModelRest = 13, kCut1LightsRest = 17;

// The y component of light k's direction re-aimed at t (or its change stopped).
constexpr auto aim(int32_t k, int32_t start, int32_t t) { return service(sv::scene_light_direction_change, {k, start, 2, t}); }

inline constexpr auto cut1_lights_script = script(
    step(0x801E2EB0, 0, lights_create()),
    step(0x801E2EEC, 1, light_count(2), light(0, 0, 255, 255, 0, 0, 0), light(1, 0, 255, 255, 0, 127, 0),
         ambient(40, 40, 40), aim(0, 1, 17), aim(1, 1, 17)),
    pass_steps(0x801E2FA0, 2, 7),
    step(0x801E3010, 9, at_time(2'500'000), timer_start(1, 0)),
    routine_step(0x801E305C, 10, &light_ramp_down_step),
    step(0x801E342C, 11, at_time(13'500'000), aim(0, 0, 0), aim(1, 0, 0)),
    step(0x801E3494, 12, at_time(16'500'000), service(sv::scene_light_colour_set, {0, 0, 0, 0}),
         service(sv::scene_light_colour_set, {1, 0, 0, 0}), service(sv::scene_light_direction_set, {0, 0, -13, 0}),
         service(sv::scene_light_direction_set, {1, 0, 115, 0}), timer_start(1, 0)),
    routine_step(0x801E3530, 13, &light_ramp_up_step),
    pass_steps(0x801E38E4, 14, 3),
    end_step(0x801E3914, kCut1LightsRest),
    end_steps(0x801E3924, 18, 3));

inline constexpr auto cut1_model_script = script(
    step(0x801E3954, 0, load_kind(1161, 0x8038DD68, Counter::none)),
    step(0x801E3988, 1, model_setup(1161)),
    pass_steps(0x801E3A80, 2, 11),
    end_step(0x801E3B30, kCut1ModelRest));

}  // namespace game::scene_104
