#pragma once
// The first cut's two spinning parts of actor 3's model (parts 0 and 1), the
// timed steps of their scripts written by hand, one body for both: the
// spin-down from 24 to 6 degrees a frame on actor timer (3, id) until 9.5 s,
// the slow turn counted on a frame-counter word, the backward spin-up from 0
// to 24 degrees a frame until 20.5 s; part 1 also fades out in the slow turn
// and back in during the spin-up.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::scene_104 {

struct PartSpin {
    uint32_t part;                 // the part of actor 3's gathered table
    int32_t timer;                 // actor timer (3, timer)
    int32_t first;                 // the spin-down's step; the slow turn follows, the spin-up two later
    uint32_t down_vram, slow_vram, up_vram;
    uint32_t down_divisor, up_divisor;  // doubles of the data: microseconds per unit
    uint32_t counter;              // the slow turn's frame counter
    bool fades = false;            // the alpha byte follows the turns
    uint32_t fade_divisor = 0, fade_alpha = 0;  // doubles: the fade-in's divisor and its alpha at the ramp's end
};

inline constexpr PartSpin kPart0Spin{.part = 0, .timer = 0, .first = 10, .down_vram = 0x801E4274, .slow_vram = 0x801E4378,
                                     .up_vram = 0x801E442C, .down_divisor = 0x801EC6D0, .up_divisor = 0x801EC6D8,
                                     .counter = 0x801EB778};
inline constexpr PartSpin kPart1Spin{.part = 1, .timer = 1, .first = 9, .down_vram = 0x801E47C0, .slow_vram = 0x801E48C4,
                                     .up_vram = 0x801E4A6C, .down_divisor = 0x801EC6E0, .up_divisor = 0x801EC6E8,
                                     .counter = 0x801EB7D0, .fades = true, .fade_divisor = 0x801EC6F0,
                                     .fade_alpha = 0x801EC6F8};

// The turn of one spin-down frame at fraction f of its 7 units: trunc(float(24 - 18 f) x 2048 / 90).
int32_t spin_down_turn(double f);
// The turn of one spin-up frame at fraction f of its 4 units (before its sign): trunc(float(24 f) x 2048 / 90).
int32_t spin_up_turn(double f);
// Part 1's alpha on the slow turn's n-th frame: U(127 - 127 n / 120) in single.
uint8_t slow_turn_alpha(uint32_t n);
// Part 1's alpha in the spin-up: U(float(alpha x g)), g the fade's fraction.
uint8_t fade_in_alpha(double alpha, double g);

int32_t spin_down(uint8_t* rdram, vuderu_context* ctx, const PartSpin& s);
int32_t slow_turn(uint8_t* rdram, vuderu_context* ctx, const PartSpin& s);
int32_t spin_up(uint8_t* rdram, vuderu_context* ctx, const PartSpin& s);

// The three steps of a spin as routines of the script's table.
template <const PartSpin* S>
void spin_down_step(uint8_t* rdram, vuderu_context* ctx);
template <const PartSpin* S>
void slow_turn_step(uint8_t* rdram, vuderu_context* ctx);
template <const PartSpin* S>
void spin_up_step(uint8_t* rdram, vuderu_context* ctx);

}  // namespace game::scene_104
