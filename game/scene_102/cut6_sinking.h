#pragma once
// The last cut's six sinking models (entry 8 of kind 729, under actor 3's
// holder by the library's service): one at each of its clock times from 4.8 s
// to 10.5 s, each lowered from its height to 0 over 10 frames. A late start
// catches up one model a frame. The script rests at 13.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

// spawn_sinking_model: x and y in f12 and f14, z, the three rotation degrees (floats), 10 frames.
constexpr ServiceCall sinking(float x, float y, float z, Val rx, Val ry, Val rz) {
    return service_f(lib::spawn_sinking_model, 2, {x, y, z, rx, ry, rz, 10});
}

inline constexpr auto cut6_sinking_script = script(
    pass_step(0x801FFA34, 0),
    step(0x801FFA44, 1, at_time(4'800'000), sinking(0.0f, 30.0f, 15.0f, 0.0f, 0.0f, 0.0f)),
    step(0x801FFAAC, 2, at_time(5'400'000), sinking(-7.0f, 27.0f, 15.0f, 0.0f, 0.0f, 0.0f)),
    step(0x801FFB1C, 3, at_time(6'400'000), sinking(0.0f, 30.0f, 6.0f, 0.0f, 0.0f, 9.0f)),
    step(0x801FFB8C, 4, at_time(8'900'000), sinking(7.0f, 38.0f, -4.0f, 18.0f, 62.0f, 20.0f)),
    step(0x801FFC08, 5, at_time(9'700'000), sinking(2.0f, 33.0f, 6.0f, 43.0f, 77.0f, 43.0f)),
    step(0x801FFC84, 6, at_time(10'500'000), sinking(7.0f, 34.0f, 14.0f, 290.0f, 65.0f, F(0x80208DE0))),
    pass_steps(0x801FFD00, 7, 6),
    end_step(0x801FFD60, 13),
    pass_steps(0x801FFD70, 14, 5),
    end_step(0x801FFDC0, 19));

}  // namespace game::scene_102
