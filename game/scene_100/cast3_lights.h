#pragma once
// The three-member cast's cut, the lights (actor 1): a red key light and a
// second light growing blue; a grey third light flickering through two
// ten-entry tables while the blue fades out; three colour drifts of the key
// light; two blue lights orbiting about x, sped up from 70.5 s; a grey light;
// a blue key light with a white counter light that fades to grey.
#include "game/scene_100/scene_100_words.h"
#include "game/scene_steps/field_forms.h"

namespace game::scene_100 {

// The script's state words: the colours of lights 0 and 1 (r, g, b floats),
// the orbit speed and angle, the flicker's index and due time.
inline constexpr uint32_t long_light0_colour = 0x801FD43C, long_light1_colour = 0x801FD448;
inline constexpr uint32_t long_orbit_speed = 0x801FB870, long_flicker_index = 0x801FB874, long_flicker_due = 0x801FB878,
                          long_orbit_angle = 0x801FB87C;

// Light k's colour floats set to (r, g, b).
constexpr auto colour_floats(uint32_t floats, Val r, Val g, Val b) {
    return otherwise_do(set(float_at(floats), r), set(float_at(floats + 4), g), set(float_at(floats + 8), b));
}
// The key light's colour drift of one step: the three floats raised (red,
// green, blue), then shown.
constexpr auto key_light_drift(const AddProduct& r, const AddProduct& g, const AddProduct& b) {
    return otherwise_do(light_count(1), r, g, b, light_colour_from(0, long_light0_colour));
}
constexpr Target key(uint32_t channel) { return float_at(long_light0_colour + 4 * channel); }
constexpr Target counter(uint32_t channel) { return float_at(long_light1_colour + 4 * channel); }

inline constexpr auto cast3_light_script = script(
    step(0x801F3A4C, 0, lights_create()),
    step(0x801F3A88, 1, light_count(1), ambient(100, 100, 100), light(0, 100, 100, 100, -127, 25, 0),
         set(float_at(long_orbit_speed), word(0x801FD2A0))),
    step(0x801F3AF8, 2,
         before(light_count(3), colour_floats(long_light0_colour, 255.0f, 100.0f, 100.0f), light_colour_from(0, long_light0_colour),
                light_direction(0, -80, 20, 0), colour_floats(long_light1_colour, 0.0f, 0.0f, 0.0f),
                light_colour_from(1, long_light1_colour), light_direction(1, 0, -80, 0)),
         at_time(6'100'000)),
    step(0x801F3EF0, 3, at_time(16'099'999), set_word(long_flicker_index, 0), timer_start(1, 0),
         hold(add(counter(2), word(0x801FD2A4)), light_colour_from(1, long_light1_colour), light_direction(1, 0, -80, 0))),
    // long_light_flicker_step: the blue fade-out of light 1 from 20.1 s, the
    // grey flicker of light 2 from 17.1 s; at 23.1 s lights 1 and 2 black.
    step(0x801F4134, 4, at_time(23'099'999), timer_stop(1, 0), light_colour(1, 0, 0, 0), light_direction(1, 0, -80, 0),
         light_colour(2, 0, 0, 0),
         hold(from_time(20'099'999, add_floored(counter(2), word(0x801FD2A8), 0.0f), light_colour_from(1, long_light1_colour),
                        light_direction(1, 0, -80, 0)),
              from_time(17'099'999, light_flicker(1, 0, 0x801FD2B0, 1.0, long_flicker_index, long_flicker_due, 0x801FBC60,
                                                  0x801FBC88, {flicker_grey(2, -80, -20, 0)})))),
    step(0x801F45C8, 5,
         before(key_light_drift(add_product(key(0), -2.125f, 0.5f), add_product(key(1), word(0x801FD2B8), 0.5f),
                                add_product(key(2), word(0x801FD2BC), 0.5f))),
         at_time(29'099'999), colour_floats(long_light0_colour, 255.0f, 100.0f, 100.0f)),
    step(0x801F484C, 6,
         before(key_light_drift(add_product(key(0), -4.25f, 0.5f), add_product(key(1), word(0x801FD2C0), 0.5f),
                                add_product(key(2), word(0x801FD2C4), 0.5f))),
         at_time(31'099'999), colour_floats(long_light0_colour, 76.5f, word(0x801FD2C8), 156.0f)),
    step(0x801F4AD8, 7,
         before(key_light_drift(add_product(key(0), word(0x801FD2D0), word(0x801FD2CC)),
                                add_product(key(1), word(0x801FD2D4), word(0x801FD2CC)),
                                add_product(key(2), word(0x801FD2D8), word(0x801FD2CC)))),
         at_time(34'099'999), colour_floats(long_light0_colour, 100.0f, 100.0f, 255.0f), light_colour_from(0, long_light0_colour)),
    // long_light_orbit_step: from 74.5 s one grey light; before, the speed
    // grows by 2.5 a call from 70.5 s and the blue pair orbits from 34.1 s.
    step(0x801F4F00, 8, at_time(77'533'333),
         hold(first_of(if_then(at_time(74'533'333), light_count(1), light(0, 100, 100, 100, 0, 80, 0), ambient(50, 50, 50)),
                       otherwise_do(from_time(70'533'333, scale(float_at(long_orbit_speed), 2.5f)),
                                    from_time(34'099'999, light_orbit(long_orbit_angle, word(long_orbit_speed), word(0x801FD2DC),
                                                                      word(0x801FD2E0), word(0x801FD2E4), 50, 0, 0, 254,
                                                                      Axis::x)))))),
    step(0x801F5134, 9, light_count(2), ambient(75, 75, 75), colour_floats(long_light0_colour, 100.0f, 100.0f, 255.0f),
         light_colour_from(0, long_light0_colour), light_direction(0, 0, 80, 0),
         colour_floats(long_light1_colour, 255.0f, 255.0f, 255.0f), light_colour_from(1, long_light1_colour),
         light_direction(1, 0, -80, 0)),
    // The counter light's grey fade: one value for its three channels.
    step(0x801F5528, 10, at_time(87'633'333),
         hold(from_time(82'633'333,
                        clock_interp(Rounding::u_double, 0x801FD2E8, dword(0x801FD2F0), 5.0,
                                     {{counter(0), dword(0x801FD300), dword(0x801FD2F8)}, same_as(counter(1), 0),
                                      same_as(counter(2), 0)}),
                        light_colour_from(1, long_light1_colour), light_direction(1, 0, -80, 0)))),
    end_step(0x801F57B8, 11),
    end_step(0x801F57C8, 12));

}  // namespace game::scene_100
