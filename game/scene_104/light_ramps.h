#pragma once
// The first cut's two light ramps (light script steps 10 and 13), written by
// hand: colours and direction targets formed each frame from actor timer
// (1, 0), and the colour and direction values they pass.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::scene_104 {

// U(x): x truncated toward zero, a negative value giving 0xFFFFFFFF; the
// colour is its low byte.
uint8_t ramp_colour(float x);
// S(x): x truncated toward zero; the target is its low byte, signed.
int8_t ramp_target(float x);

// Step 10: green and blue from the timer over 7 units, the y target from
// 17 - 11 f; at 9.5 s dark lights aimed at 4, on to step 11.
void light_ramp_down_step(uint8_t* rdram, vuderu_context* ctx);
// Step 13: red and green from the timer over 4 units, the y target from
// 255 - k 17 f; at 20.5 s yellow lights aimed at 0xF2, on to step 14.
void light_ramp_up_step(uint8_t* rdram, vuderu_context* ctx);

}  // namespace game::scene_104
