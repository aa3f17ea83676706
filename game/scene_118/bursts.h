#pragma once
// Scene 118's two particle-burst scripts. Each waits until actor 3's support-cast
// set-up has reached its step 2; the bubble-burst script reseeds the effect random
// numbers while it waits and releases 60 bubbles around (0, 8, 0) at 6 s; the
// debris-burst script throws 30 glowing pieces when actor 0's slot 0 reaches step 17
// and again at 1,149,999 us, each after a reseed, so every burst lays out the same.
#include "game/scene_steps/script.h"

namespace game::scene_118 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

inline constexpr auto bubble_burst_script = script(
    step(0x801E62F0, 0, record_copy_wait(3), hold(service(sv::burst_b_seed_reset, {}))),
    step(0x801E6340, 1, at_time(6'000'000), service_f(sv::bubble_burst, 2, {0.0f, 8.0f, 0.0f, 15.0f})),
    pass_steps(0x801E639C, 2, 12),
    end_step(0x801E645C, 14));

inline constexpr auto debris_burst_script = script(
    step(0x801E646C, 0, record_copy_wait(3)),
    pass_steps(0x801E64B0, 1, 5),
    step(0x801E6500, 6, step_wait(0, 0, 17), service(sv::effect_random_seed_reset_b, {}),
         service_f(sv::debris_burst, 2,
                   {word(0x801EDD44), word(0x801EDD48), 30.2f, -37.7f, 10.5f, 3.0f, 5.0f, 30})),
    pass_steps(0x801E659C, 7, 9),
    step(0x801E662C, 16, at_time(1'149'999), service(sv::effect_random_seed_reset_b, {}),
         service_f(sv::debris_burst, 2,
                   {word(0x801EDD4C), word(0x801EDD50), 63.0f, -1.0f, word(0x801EDD54), 3.0f, 5.0f, 30})),
    end_step(0x801E66C0, 17),
    end_step(0x801E66D0, 18),
    end_step(0x801E66E0, 19),
    end_step(0x801E66F0, 20));

}  // namespace game::scene_118
