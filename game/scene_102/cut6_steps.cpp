// The last cut's two light steps written by hand: the flicker on its counter
// until 10.8 s, then the direction sweep on every frame.
#include "game/scene_102/cut6_lights.h"

#include "game/scene_steps/step_services.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::scene_102 {

namespace {

constexpr uint32_t kRed = 0, kOrange = 1;

void colour(uint8_t* rdram, vuderu_context* ctx, uint32_t k, uint32_t r, uint32_t g, uint32_t b) {
    call(rdram, ctx, steps::sv::scene_light_colour_set, k, r, g, b);
}

}  // namespace

// Until the clock passes 10.8 s one flicker frame: the counter c picks both
// colours on its listed frames (any other value, one outside 0-29 too, changes
// nothing) and becomes (c + 1) mod 30. On the frame it passes: the sweep armed
// at (4, 4, 4), rising, and the next step, with no flicker frame.
void cut6_flicker_step(uint8_t* rdram, vuderu_context* ctx) {
    if (call(rdram, ctx, steps::sv::scene_clock_passed, 0u, 10'800'000u) != 0) {
        for (uint32_t i = 0; i < 3; ++i) {
            store_u8(rdram, kSweepDirection + i, 4);
            store_u8(rdram, kSweepDirection + 3 + i, 124);
        }
        store_u32(rdram, kSweepRising, 1);
        store_u32(rdram, kSweepSpare, 0);
        set_v0(ctx, 5);
        return;
    }
    const int32_t c = static_cast<int32_t>(load_u32(rdram, kFlickerCounter));
    switch (c) {
        case 0: case 3: case 12: case 18:
            colour(rdram, ctx, kRed, 255, 0, 0);
            colour(rdram, ctx, kOrange, 229, 76, 0);
            break;
        case 6: case 15: case 21: case 27:
            colour(rdram, ctx, kRed, 0, 0, 0);
            colour(rdram, ctx, kOrange, 229, 76, 0);
            break;
        case 9: case 24:
            colour(rdram, ctx, kRed, 255, 0, 0);
            colour(rdram, ctx, kOrange, 0, 0, 0);
            break;
        default: break;
    }
    store_u32(rdram, kFlickerCounter, static_cast<uint32_t>(mips::div_s32(static_cast<int32_t>(static_cast<uint32_t>(c) + 1u), 30).hi));
    set_v0(ctx, 4);
}

// One sweep frame: the one red light from the three bytes, then the bytes moved
// by 4 (as bytes) and the direction turned at x >= 124 or x < 5. Never advances.
void cut6_sweep_step(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, steps::sv::scene_light_count_set, 1u);
    colour(rdram, ctx, kRed, 255, 0, 0);
    call(rdram, ctx, steps::sv::scene_light_direction_set, kRed, load_u8(rdram, kSweepDirection), load_u8(rdram, kSweepDirection + 1),
         load_u8(rdram, kSweepDirection + 2));
    const bool rising = load_u32(rdram, kSweepRising) != 0;
    for (uint32_t i = 0; i < 3; ++i)
        store_u8(rdram, kSweepDirection + i, static_cast<uint8_t>(load_u8(rdram, kSweepDirection + i) + (rising ? 4 : -4)));
    const uint8_t x = load_u8(rdram, kSweepDirection);
    if (rising && x >= 124) store_u32(rdram, kSweepRising, 0);
    if (!rising && x < 5) store_u32(rdram, kSweepRising, 1);
    set_v0(ctx, 5);
}

}  // namespace game::scene_102
