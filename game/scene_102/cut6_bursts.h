/*
 * Builds a constant step table that spawns timed effects through two library services. Small
 * builder functions turn a position, a rotation and a size into a service's word list, and the
 * script puts those calls behind clock tests. The script works through one index after another, so
 * a step's calls run once its conditions hold and the next step takes over. The only word the
 * table itself writes is the once-flag, which the late group of lasting effects both tests and
 * sets.
 */
#pragma once
// The last cut's effect bursts (under actor 3's holder by the library's
// services): 58 short effects from 4.3 s to 10.7 s, one or two a step on the
// clock (steps 4, 9, 25 and 41 only wait), each shaking the camera; seven
// lasting effects at 10.8 s, once only, on the once-flag 0x80207A4C (found set,
// the step never spawns and never advances); three more at 23.799999 s.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

// Step 61 compares this with 1 by "not equal", so 0 or any other value lets the step through. The
// same step stores 1 after its seven spawns, and nothing in this table clears the word again.
inline constexpr uint32_t kLastingSpawned = 0x80207A4C;

// spawn_effect_model's sixteen words: type 0, position, rotation degrees, the
// scale twice, the two colours, 20 frames. A spark is yellow on red; an ember
// orange on near black.
constexpr ServiceCall short_effect(float x, float y, float z, int32_t rx, int32_t ry, int32_t rz, Val s, int32_t r1, int32_t g1, int32_t b1,
                                   int32_t r2, int32_t g2, int32_t b2) {
    // The list is positional, so the order must stay as it is. Position and scale are floats, but
    // the rotations are whole degrees. Passing s twice gives both scales one value, which is why
    // these effects have no separate stretch. Step 1, for example, becomes 0, 5.0, 2.0, -4.0, 270,
    // 0, 0, 2.0, 2.0, 255, 255, 112, 216, 32, 0, 20.
    return service(lib::spawn_effect_model, {0, x, y, z, rx, ry, rz, s, s, r1, g1, b1, r2, g2, b2, 20});
}
// Fixes the two colours, so a table row varies only in place, turn and size. Rotations in the
// table are kept within 0 to 359, so a small backward turn is written as 333 rather than -27. The
// size is a Val because some rows give a literal and others a float held at an address, through
// F().
constexpr ServiceCall spark(float x, float y, float z, int32_t rx, int32_t ry, int32_t rz, Val s) {
    return short_effect(x, y, z, rx, ry, rz, s, 255, 255, 112, 216, 32, 0);
}
// Used three times, in steps 3 and 5, each time with the first rotation at 270 and size 2.0.
constexpr ServiceCall ember(float x, float y, float z, int32_t rx, int32_t ry, int32_t rz, Val s) {
    return short_effect(x, y, z, rx, ry, rz, s, 200, 104, 24, 11, 5, 5);
}
// spawn_effect_model_b's sixteen words: x and y in f12 and f14, z, rotation
// degrees, the two scales, yellow on red, the part's word 0x801D8FA0, period 2.
constexpr ServiceCall lasting(float x, float y, float z, int32_t rx, int32_t ry, int32_t rz, Val sx, Val sy) {
    // The 2 after the service name is the number of leading words passed in float registers. This
    // list starts with floats, so x and y go there, while short_effect starts with the integer
    // type word and its floats travel as ordinary words through plain service(). There is no type
    // word here and no 20-frame count: the list ends with the part's word address and the period
    // instead. The two scales are separate, so an effect can be stretched, as with 0.5 by 1.0.
    return service_f(lib::spawn_effect_model_b, 2,
                     {x, y, z, rx, ry, rz, sx, sy, 255, 255, 120, 244, 0, 0, 0x801D8FA0u, 2});
}

// Times are in microseconds: 4'300'000 is 4.3 s. They rise with the index, and a new row must keep
// that order, because a step placed after a later time would be held back until that time. Effects
// due together share one step, as in 5 and 55: 60 steps less 4 that only wait, plus 2 doubles,
// make 58 effects. Step 61 needs both the flag test and the clock, and sets the flag last. Step 62
// has no flag and spawns once only because the script moves on to 63, the first of eight resting
// indices.
inline constexpr auto cut6_burst_script = script(
    pass_step(0x801FCD78, 0),
    step(0x801FCD88, 1, at_time(4'300'000), spark(5.0f, 2.0f, -4.0f, 270, 0, 0, 2.0f)),
    step(0x801FCE30, 2, at_time(4'400'000), spark(-4.0f, 3.0f, 2.0f, 270, 333, 0, 2.0f)),
    step(0x801FCEDC, 3, at_time(4'500'000), ember(7.0f, 6.0f, 8.0f, 270, 0, 0, 2.0f)),
    step(0x801FCF88, 4, at_time(4'600'000)),
    step(0x801FCFC4, 5, at_time(4'700'000), ember(5.0f, 14.0f, 3.0f, 270, 315, 0, 2.0f), ember(2.0f, 19.0f, -1.0f, 270, 127, 0, 2.0f)),
    step(0x801FD0E4, 6, at_time(4'800'000), spark(24.0f, 11.0f, -14.0f, 0, 0, 82, 1.5f)),
    step(0x801FD18C, 7, at_time(4'900'000), spark(-9.0f, 6.0f, -15.0f, 0, 0, 46, 1.5f)),
    step(0x801FD234, 8, at_time(4'950'000), spark(24.0f, 16.0f, -16.0f, 0, 0, 98, 2.0f)),
    step(0x801FD2DC, 9, at_time(5'100'000)),
    step(0x801FD318, 10, at_time(5'150'000), spark(11.0f, 0.0f, -11.0f, 0, 0, 133, 1.5f)),
    step(0x801FD3C0, 11, at_time(5'200'000), spark(5.0f, 5.0f, -12.0f, 0, 0, 102, 1.5f)),
    step(0x801FD470, 12, at_time(5'250'000), spark(-7.0f, 9.0f, -13.0f, 0, 0, 127, 1.0f)),
    step(0x801FD518, 13, at_time(5'300'000), spark(14.0f, 14.0f, -14.0f, 0, 0, 175, 1.5f)),
    step(0x801FD5C8, 14, at_time(5'450'000), spark(-18.0f, 10.0f, -17.0f, 0, 0, 0, 2.0f)),
    step(0x801FD66C, 15, at_time(5'500'000), spark(11.0f, 14.0f, -18.0f, 0, 0, 334, 2.0f)),
    step(0x801FD714, 16, at_time(5'550'000), spark(7.0f, 8.0f, -19.0f, 0, 0, 0, 1.5f)),
    step(0x801FD7B8, 17, at_time(5'700'000), spark(23.0f, 31.0f, -15.0f, 0, 0, 47, 1.5f)),
    step(0x801FD860, 18, at_time(5'800'000), spark(7.0f, 13.0f, -16.0f, 0, 0, 85, 1.5f)),
    step(0x801FD908, 19, at_time(5'900'000), spark(-19.0f, 8.0f, -17.0f, 0, 0, 64, 1.5f)),
    step(0x801FD9B0, 20, at_time(6'000'000), spark(6.0f, 8.0f, -17.0f, 0, 0, 297, 1.0f)),
    step(0x801FDA58, 21, at_time(6'100'000), spark(3.0f, 8.0f, -18.0f, 0, 0, 335, 1.5f)),
    step(0x801FDB00, 22, at_time(6'250'000), spark(30.0f, 33.0f, -19.0f, 0, 0, 7, F(0x80208DC0))),
    step(0x801FDBA8, 23, at_time(6'400'000), spark(-2.0f, 10.0f, -20.0f, 0, 0, 344, 1.5f)),
    step(0x801FDC50, 24, at_time(6'450'000), spark(-1.0f, 4.0f, -21.0f, 0, 0, 20, 2.0f)),
    step(0x801FDCF8, 25, at_time(6'600'000)),
    step(0x801FDD34, 26, at_time(6'750'000), spark(0.0f, 12.0f, -16.0f, 0, 0, 356, 1.5f)),
    step(0x801FDDDC, 27, at_time(7'000'000), spark(-2.0f, 14.0f, -17.0f, 0, 0, 34, 2.0f)),
    step(0x801FDE84, 28, at_time(7'200'000), spark(1.0f, 9.0f, -17.0f, 0, 23, 0, 1.5f)),
    step(0x801FDF2C, 29, at_time(7'250'000), spark(-2.0f, 14.0f, -18.0f, 0, 23, 340, 1.5f)),
    step(0x801FDFD8, 30, at_time(7'400'000), spark(-6.0f, 16.0f, -20.0f, 0, 23, 322, 2.0f)),
    step(0x801FE084, 31, at_time(7'500'000), spark(-5.0f, 25.0f, -12.0f, 0, 0, 52, 1.0f)),
    step(0x801FE12C, 32, at_time(7'550'000), spark(-3.0f, 24.0f, -13.0f, 0, 0, 23, 1.5f)),
    step(0x801FE1D4, 33, at_time(7'600'000), spark(-8.0f, 24.0f, -14.0f, 0, 0, 60, F(0x80208DC4))),
    step(0x801FE27C, 34, at_time(7'650'000), spark(-18.0f, 9.0f, -14.0f, 47, 22, 70, 1.0f)),
    step(0x801FE32C, 35, at_time(7'700'000), spark(-20.0f, 12.0f, -16.0f, 3, 36, 0, F(0x80208DC8))),
    step(0x801FE3D8, 36, at_time(7'800'000), spark(-7.0f, 9.0f, -12.0f, 34, 11, 72, F(0x80208DCC))),
    step(0x801FE488, 37, at_time(8'000'000), spark(-9.0f, 3.0f, -16.0f, 6, 9, 12, 1.5f)),
    step(0x801FE538, 38, at_time(8'200'000), spark(-11.0f, 7.0f, -19.0f, 6, 9, 346, 1.0f)),
    step(0x801FE5E8, 39, at_time(8'400'000), spark(-8.0f, 6.0f, -18.0f, 0, 23, 0, 1.0f)),
    step(0x801FE690, 40, at_time(8'700'000), spark(-13.0f, 8.0f, -16.0f, 353, 20, 334, F(0x80208DD0))),
    step(0x801FE740, 41, at_time(8'800'000)),
    step(0x801FE77C, 42, at_time(9'000'000), spark(-7.0f, 7.0f, -4.0f, 0, 53, 0, 1.0f)),
    step(0x801FE824, 43, at_time(9'100'000), spark(-31.0f, 9.0f, -5.0f, 15, 43, 26, 1.0f)),
    step(0x801FE8D4, 44, at_time(9'200'000), spark(-12.0f, 10.0f, -6.0f, 342, 49, 335, 1.0f)),
    step(0x801FE984, 45, at_time(9'400'000), spark(-13.0f, 9.0f, -10.0f, 15, 43, 26, F(0x80208DD4))),
    step(0x801FEA34, 46, at_time(9'600'000), spark(-6.0f, 6.0f, 4.0f, 293, 37, 283, 1.5f)),
    step(0x801FEAE4, 47, at_time(9'700'000), spark(-27.0f, 11.0f, -1.0f, 358, 57, 3, 1.5f)),
    step(0x801FEB94, 48, at_time(9'750'000), spark(-24.0f, 13.0f, -1.0f, 307, 46, 297, 1.0f)),
    step(0x801FEC44, 49, at_time(9'900'000), spark(-6.0f, 13.0f, 4.0f, 0, 58, 0, 1.0f)),
    step(0x801FECEC, 50, at_time(10'000'000), spark(-10.0f, 8.0f, 0.0f, 310, 23, 278, 1.0f)),
    step(0x801FED9C, 51, at_time(10'050'000), spark(-8.0f, 9.0f, -1.0f, 0, 65, 0, 1.0f)),
    step(0x801FEE44, 52, at_time(10'100'000), spark(-7.0f, 9.0f, 4.0f, 0, 65, 0, 1.0f)),
    step(0x801FEEEC, 53, at_time(10'200'000), spark(-14.0f, 12.0f, 9.0f, 63, 34, 70, 1.0f)),
    step(0x801FEF9C, 54, at_time(10'250'000), spark(-13.0f, 10.0f, 1.0f, 312, 30, 288, 1.0f)),
    step(0x801FF04C, 55, at_time(10'300'000), spark(-16.0f, 12.0f, 6.0f, 22, 70, 19, 1.5f), spark(-9.0f, 8.0f, -13.0f, 323, 347, 256, 1.0f)),
    step(0x801FF16C, 56, at_time(10'350'000), spark(-15.0f, 18.0f, 0.0f, 312, 30, 288, 1.0f)),
    step(0x801FF21C, 57, at_time(10'500'000), spark(-15.0f, 14.0f, 15.0f, 306, 68, 308, 1.5f)),
    step(0x801FF2CC, 58, at_time(10'600'000), spark(-19.0f, 20.0f, 12.0f, 278, 31, 285, F(0x80208DD8))),
    step(0x801FF37C, 59, at_time(10'650'000), spark(-21.0f, 11.0f, 8.0f, 276, 4, 273, 1.0f)),
    step(0x801FF42C, 60, at_time(10'700'000), spark(-7.0f, 5.0f, -4.0f, 298, 3, 275, 1.0f)),
    step(0x801FF4DC, 61, module_word(kLastingSpawned, Compare::ne, 1), at_time(10'800'000),
         lasting(0.0f, 6.0f, -17.0f, 0, 0, 0, 0.5f, 1.0f), lasting(25.0f, 7.0f, -16.0f, 0, 0, 0, 1.0f, 0.5f),
         lasting(-3.0f, 3.0f, -16.0f, 0, 0, 0, 1.0f, 1.0f), lasting(16.0f, 0.0f, -16.0f, 0, 0, 0, 1.0f, 1.0f),
         lasting(16.0f, 5.0f, -17.0f, 0, 0, 0, 0.5f, 0.5f), lasting(7.0f, 3.0f, -15.0f, 0, 0, 0, 0.5f, 0.5f),
         lasting(9.0f, 5.0f, -16.0f, 0, 0, 0, F(0x80208DDC), F(0x80208DDC)), set_word(kLastingSpawned, 1)),
    step(0x801FF80C, 62, at_time(23'799'999), lasting(20.0f, 6.0f, -12.0f, 0, 270, 343, 1.0f, 1.0f),
         lasting(21.0f, 7.0f, 9.0f, 0, 270, 354, 1.0f, 1.0f), lasting(18.0f, 2.0f, 5.0f, 0, 270, 351, 1.0f, 1.0f)),
    end_steps(0x801FF9B4, 63, 8));

}  // namespace game::scene_102
