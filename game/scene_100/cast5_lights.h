#pragma once
// The five-member cast's cut, the lights (actor 1): a pair faded in from
// black, turned about y until actor 3's part script reaches its step 4, the
// key light, two blue lights flickering through ten entries, dark again, the
// second fade, and the pair turned for the rest of the cut.
#include "game/scene_100/scene_100_words.h"

namespace game::scene_100 {

// The fade's colour r, g, b and direction x, y, z (floats), the orbit angle,
// the flicker's index and switch time.
inline constexpr uint32_t kFadeColour = 0x801FD498, kFadeDirection = 0x801FD4A4, kOrbitAngle = 0x801FD4B0;
inline constexpr uint32_t kFlickerIndex = 0x801FB42C, kFlickerSwitch = 0x801FB430;

// Two lights, grey ambient, colours and directions from black and zero.
constexpr auto cast5_dark_setup() {
    return actions(light_count(2), ambient(100, 100, 100), set(float_at(kFadeColour), 0.0f), set(float_at(kFadeColour + 4), 0.0f),
                   set(float_at(kFadeColour + 8), 0.0f), light_colour_from(0, kFadeColour), light_colour_from(1, kFadeColour),
                   set(float_at(kFadeDirection), 0.0f), set(float_at(kFadeDirection + 4), 0.0f),
                   set(float_at(kFadeDirection + 8), 0.0f), light_direction(0, 0, 0, 0), light_direction(1, 0, 0, 0));
}
// One frame of the pair's fade: the colour grows by one rate, y and z by theirs;
// light 1 takes the mirrored z.
constexpr auto cast5_pair_fade(uint32_t rates) {
    return actions(add(float_at(kFadeColour), word(rates)), add(float_at(kFadeColour + 4), word(rates)),
                   add(float_at(kFadeColour + 8), word(rates)), add(float_at(kFadeDirection + 4), word(rates + 4)),
                   add(float_at(kFadeDirection + 8), word(rates + 8)), light_colour_from(0, kFadeColour),
                   light_direction_from(0, kFadeDirection), light_colour_from(1, kFadeColour),
                   light_direction_from(1, kFadeDirection, true));
}
// The pair turned about y: increment, limit, light 1's phases at `from`.
constexpr LightOrbit cast5_orbit(uint32_t from) {
    return light_orbit(kOrbitAngle, word(from), word(from + 4), word(from + 8), word(from + 12), 100, 188, 188, 188, Axis::y);
}

inline constexpr auto cast5_light_script = script(
    step(0x801E9B60, 0, lights_create()),
    step(0x801E9B9C, 1, cast5_dark_setup()),
    step(0x801EA004, 2, at_time(8'500'000), hold(cast5_pair_fade(0x801FC7E8))),
    step(0x801EA4BC, 3, set(float_at(kOrbitAngle), word(0x801FC7F4))),
    // light_orbit_wait_step: turning until actor 3's slot 0 stands at step 4, then the key light.
    step(0x801EA4DC, 4, record_copy_wait(3, 4), light_count(3), ambient(100, 100, 100), light(0, 100, 100, 100, -100, 0, 0),
         light_colour(1, 0, 0, 0), light_colour(2, 0, 0, 0), hold(from_time(8'500'000, cast5_orbit(0x801FC7F8)))),
    // light_flicker_step: the timer held at zero until 91.92 s, then the flicker until 99.92 s.
    step(0x801EA6F0, 5,
         or_else(at_time(91'916'666), timer_start(1, 0), set_word(kFlickerIndex, 0), set(float_at(kFlickerSwitch), 0.0f)),
         then_do(light_flicker(1, 0, 0x801FC808, 0.0, kFlickerIndex, kFlickerSwitch, 0x801FBBD8, 0x801FBC00,
                               {flicker_blue(1, 80, -20, 0), flicker_blue(2, -80, -20, 0)})),
         at_time(99'916'666), light_colour(1, 0, 0, 0), light_colour(2, 0, 0, 0), timer_stop(1, 0)),
    step(0x801EA988, 6, at_time(117'416'666), cast5_dark_setup()),
    step(0x801EAE10, 7, at_time(121'216'666), hold(cast5_pair_fade(0x801FC810))),
    step(0x801EB2C8, 8, set(float_at(kOrbitAngle), word(0x801FC81C))),
    // light_orbit_step: the pair turned for the rest of the cut.
    end_step(0x801EB2E8, 9, cast5_orbit(0x801FC820)),
    end_step(0x801EB458, 10));

}  // namespace game::scene_100
