#pragma once
// The last cut's lights (actor 1): one black light under the amber ambient; at
// 4.3 s a red light and an orange one, flickering in a 30-frame pattern on the
// counter 0x80207908 until 10.8 s; then one red light whose direction bytes
// (0x80208E34-0x80208E36) sweep from 4 to 124 and back on every frame for the
// rest of the cut. The flicker and the sweep are written by hand.
#include "game/scene_102/scene_102_words.h"
#include "runtime/vuderu_context.h"

namespace game::scene_102 {

inline constexpr uint32_t kFlickerCounter = 0x80207908, kSweepRising = 0x8020790C, kSweepSpare = 0x80207910;
inline constexpr uint32_t kSweepDirection = 0x80208E34;  // x, y, z bytes, then three spare bytes

void cut6_flicker_step(uint8_t* rdram, vuderu_context* ctx);  // step 4
void cut6_sweep_step(uint8_t* rdram, vuderu_context* ctx);    // step 5

inline constexpr auto cut6_light_script = script(
    step(0x801FB840, 0, lights_create()),
    step(0x801FB87C, 1, light_count(1), light(0, 0, 0, 0, 0, 0, 0), ambient(135, 99, 28)),
    pass_step(0x801FB8E0, 2),
    step(0x801FB8F0, 3, at_time(4'300'000), light_count(2), light(0, 255, 0, 0, 1, 0, 1), light(1, 229, 76, 0, -2, 1, -2),
         set_word(kFlickerCounter, 0)),
    routine_step(0x801FB994, 4, &cut6_flicker_step),
    routine_step(0x801FBCB8, 5, &cut6_sweep_step));

}  // namespace game::scene_102
