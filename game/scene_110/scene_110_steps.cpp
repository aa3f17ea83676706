// Scene 110's step written by hand: the lights script's flicker (step 2).
#include "game/scene_110/stage.h"
#include "game/support/routine.h"

namespace game::scene_110 {

// The count (s32) goes up while at most 20; the call after, it restarts and
// the phase flips: light 0 red in phase 1, green otherwise, set only then.
// Never leaves step 2.
void light_flicker_step(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t count = load_s32(rdram, kFlickerCount);
    if (count <= 20) {
        store_u32(rdram, kFlickerCount, static_cast<uint32_t>(count + 1));
    } else {
        store_u32(rdram, kFlickerCount, 0);
        const uint32_t phase = load_u32(rdram, kFlickerPhase) ^ 1;
        store_u32(rdram, kFlickerPhase, phase);
        if (phase == 1)
            call(rdram, ctx, sv::scene_light_colour_set, 0, 255, 0, 0);
        else
            call(rdram, ctx, sv::scene_light_colour_set, 0, 0, 255, 0);
    }
    set_v0(ctx, 2);
}

}  // namespace game::scene_110
