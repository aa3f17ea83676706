// Scene 109's light programme: the scene lights for one frame from the module's
// light words, called on every frame a step of the lights script stays.
#include "game/scene_109/scene_109.h"
#include "game/scene_steps/step_services.h"
#include "game/support/routine.h"

namespace game::scene_109 {

namespace sv = ::game::step_services;

namespace {
void colour(uint8_t* rdram, vuderu_context* ctx, int32_t k, int32_t r, int32_t g, int32_t b) {
    call(rdram, ctx, sv::scene_light_colour_set, k, r, g, b);
}
void direction(uint8_t* rdram, vuderu_context* ctx, int32_t k, int32_t x, int32_t y, int32_t z) {
    call(rdram, ctx, sv::scene_light_direction_set, k, x, y, z);
}
}  // namespace

// Rig 0: one white light from (0, 0, -100) and a white ambient. Otherwise five:
// light 0 yellow, its x 113 or the sweep (16, 20 ... 112, then 16 again, one
// value a call); light 2 dark, or blinking: the phase flips on the call that
// finds the count above 10, so on every 12th call.
void scene109_light_update(uint8_t* rdram, vuderu_context* ctx) {
    if (load_s32(rdram, kLightRig) == 0) {
        call(rdram, ctx, sv::scene_light_count_set, 1);
        colour(rdram, ctx, 0, 255, 255, 255);
        direction(rdram, ctx, 0, 0, 0, -100);
        call(rdram, ctx, sv::scene_ambient_set, 255, 255, 255);
        return;
    }
    call(rdram, ctx, sv::scene_light_count_set, 5);
    colour(rdram, ctx, 0, 255, 255, 0);
    if (load_s32(rdram, kSweepOn) == 0) {
        direction(rdram, ctx, 0, 113, 0, 0);
    } else {
        direction(rdram, ctx, 0, load_s8(rdram, kSweepValue + 3), 0, 0);
        const int32_t swept = load_s32(rdram, kSweepValue) + 4;
        store_u32(rdram, kSweepValue, static_cast<uint32_t>(swept > 112 ? 16 : swept));
    }
    colour(rdram, ctx, 1, 37, 24, 222);
    direction(rdram, ctx, 1, 6, 125, 0);
    if (load_s32(rdram, kBlinkOn) == 0) {
        colour(rdram, ctx, 2, 0, 0, 0);
    } else {
        const int32_t count = load_s32(rdram, kBlinkCount);
        store_u32(rdram, kBlinkCount, static_cast<uint32_t>(count + 1));
        if (count > 10) {
            store_u32(rdram, kBlinkCount, 0);
            store_u32(rdram, kBlinkPhase, load_u32(rdram, kBlinkPhase) ^ 1);
        }
        if (load_s32(rdram, kBlinkPhase) != 0)
            colour(rdram, ctx, 2, 2, 248, 249);
        else
            colour(rdram, ctx, 2, 0, 0, 0);
        direction(rdram, ctx, 2, -121, 6, 1);
    }
    colour(rdram, ctx, 3, 255, 178, 77);
    direction(rdram, ctx, 3, 92, 2, 61);
    colour(rdram, ctx, 4, 26, 204, 255);
    direction(rdram, ctx, 4, -55, 4, -20);
    call(rdram, ctx, sv::scene_ambient_set, 71, 41, 25);
}

}  // namespace game::scene_109
