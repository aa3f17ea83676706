// Scene 127's step written by hand: the kind-286 actor's second fade stage.
#include "game/scene_127/kind286.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::scene_127 {

// e = the elapsed frames of timer (4, 2), unsigned, made a float; t = e /
// 180.0; y = -5.0 t into the root's record; alpha = trunc(t x -127.0 +
// 127.0), the product rounded first, its low byte to cast_k286_set_alpha.
// Once 180 frames have passed: the timer stopped, x = 5120.0, step 6; else
// one frame of the tremble and step 5. A missing root is reported once and
// its writes skipped.
void kind286_second_fade(uint8_t* rdram, vuderu_context* ctx) {
    steps::current_step_vram = steps::script_vrams<&kind286_script>[5];
    const uint32_t e = call(rdram, ctx, sv::actor_frame_timer_elapsed, 4, 2);
    const float t = static_cast<float>(e) / 180.0f;
    uint32_t at = 0;
    if (steps::reach(rdram, steps::shapes::member_y(2), at)) store_f32(rdram, at, -5.0f * t);
    const float product = t * -127.0f;
    call(rdram, ctx, cast_k286_set_alpha, static_cast<uint32_t>(mips::trunc_w(product + 127.0f)) & 0xFFu);
    if (call(rdram, ctx, sv::actor_frame_timer_passed, 4, 2, 180) != 0) {
        call(rdram, ctx, sv::actor_frame_timer_stop, 4, 2);
        if (steps::reach(rdram, steps::shapes::member_x(2), at)) store_f32(rdram, at, 5120.0f);
        set_v0(ctx, 6);
        return;
    }
    call(rdram, ctx, kTremble);
    set_v0(ctx, 5);
}

}  // namespace game::scene_127
