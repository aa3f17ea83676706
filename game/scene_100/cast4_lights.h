#pragma once
// The four-member cast's cut, the lights (actor 1): fog cleared and the scene
// lights made; a light changing colour by the latest time passed until the
// camera's first script reaches its step 2; a flash by the tick count's bit
// 24 from 43.3 s to 46.3 s; then the white key lights at their times.
#include "game/scene_100/scene_100_words.h"

namespace game::scene_100 {

inline constexpr auto cast4_light_script = script(
    step(0x801E34B4, 0, lights_create()),
    step(0x801E34F0, 1, before(light_count(1), ambient(100, 100, 100)), step_wait(0, 0, 2),
         hold(first_of(if_then(at_time(11'699'999), light(0, 0, 0, 80, 0, 0, 100)),
                       if_then(at_time(7'699'999), light(0, 0, 80, 0, 0, 0, 100)),
                       if_then(at_time(3'500'000), light(0, 80, 0, 0, 0, 0, 100))))),
    step(0x801E3610, 2, before(light_count(1)), at_time(46'300'000), ambient(50, 50, 50), light(0, 255, 255, 255, 0, 0, -127),
         hold(from_time(43'300'000, ambient(100, 100, 100),
                        first_of(if_then(tick_bit(24), light(0, 0, 100, 0, 0, 0, 127)),
                                 otherwise_do(light(0, 0, 0, 100, 0, 0, 127)))))),
    step(0x801E370C, 3, before(from_time(50'800'000, ambient(50, 50, 50), light(0, 255, 255, 255, 0, 0, 70))),
         at_time(62'300'000)),
    step(0x801E379C, 4, at_time(66'300'000), ambient(100, 100, 100), light(0, 255, 255, 255, -127, 0, 0)),
    step(0x801E3814, 5, at_time(116'770'000), ambient(50, 50, 50), light(0, 255, 255, 255, 0, 0, -127)),
    end_step(0x801E388C, 6));

}  // namespace game::scene_100
