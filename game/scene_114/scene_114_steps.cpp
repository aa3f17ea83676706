// Scene 114's steps written by hand: kind-41 step 39 (the last animations and
// member 0's lift in two stages, in one call) and kind-45 step 4 (member 1
// toward 25.0 while eight phases run their course).
#include "game/scene_114/cast.h"
#include "game/support/routine.h"

namespace game::scene_114 {

namespace {

// s = float(elapsed us of timer (4, id) / the double at per_second).
float timer_seconds(uint8_t* rdram, vuderu_context* ctx, int32_t id, uint32_t per_second) {
    call(rdram, ctx, sv::actor_timer_elapsed_us, 4, id);
    const uint32_t hi = v0(ctx), lo = static_cast<uint32_t>(ctx->r3);
    call(rdram, ctx, sv::ull_to_d, hi, lo);
    return static_cast<float>(ctx->f0.d / load_f64(rdram, per_second));
}

// Member n's height, reached by the kit's rule: a missing link is reported
// once and nothing is written.
void store_height(uint8_t* rdram, uint32_t n, float y) {
    uint32_t at = 0;
    if (reach(rdram, member_y(n), at)) store_f32(rdram, at, y);
}

// Step 39's animations on the stage word, phases 0-5 (any other does nothing).
void last_animations(uint8_t* rdram, vuderu_context* ctx) {
    switch (load_u32(rdram, kCastStage)) {
        case 0:
            if (test(rdram, ctx, no_transition_pending(k41))) {
                act(rdram, ctx, anim(0, 0x03480047, 0, 0, 3.0f));
                store_u32(rdram, kCastStage, 1);
                store_u32(rdram, kPhaseOneCalls, 0);
            }
            break;
        case 1: {
            if (test(rdram, ctx, anim_done(k41))) {
                act(rdram, ctx, blend(0, 0x0348006C, 0, 0, 5.0f));
                store_u32(rdram, kCastStage, 2);
            }
            // Every call entered in phase 1 counts; the 39th plays the sound.
            const uint32_t calls = load_u32(rdram, kPhaseOneCalls) + 1;
            store_u32(rdram, kPhaseOneCalls, calls);
            if (calls == 39) act(rdram, ctx, sound(580));
            break;
        }
        case 2:
            if (test(rdram, ctx, no_transition_pending(k41))) {
                act(rdram, ctx, anim(0, 0x0348006C, 0, 0, 10.0f));
                store_u32(rdram, kCastStage, 3);
            }
            break;
        case 3:
            if (test(rdram, ctx, anim_done(k41))) store_u32(rdram, kCastStage, 4);
            break;
        case 4: store_u32(rdram, kCastStage, 5); break;
        default: break;
    }
}

}  // namespace

void last_lift_step(uint8_t* rdram, vuderu_context* ctx) {
    current_step_vram = 0x801E6AAC;  // func_801E6AAC_129727C, the step its reports name
    last_animations(rdram, ctx);
    switch (load_u32(rdram, kLiftStage)) {
        case 0:
            if (test(rdram, ctx, at_time(32'966'667))) {
                act(rdram, ctx, timer_start(4, 0));
                store_u32(rdram, kLiftStage, 1);
            }
            break;
        case 1:
            // The call that ends the stage restarts the timer first: its
            // height is from an elapsed time of nearly 0.
            if (test(rdram, ctx, timer_passed(4, 0, 4.0f))) {
                act(rdram, ctx, timer_stop(4, 0));
                act(rdram, ctx, timer_start(4, 0));
                store_u32(rdram, kLiftStage, 2);
            }
            store_height(rdram, 0, (timer_seconds(rdram, ctx, 0, kLiftPerSecond1) * 0.25f) * 122.0f);
            break;
        case 2:
            if (test(rdram, ctx, timer_passed(4, 0, 4.0f))) {
                act(rdram, ctx, timer_stop(4, 0));
                set_v0(ctx, 40);
                return;
            }
            store_height(rdram, 0, (timer_seconds(rdram, ctx, 0, kLiftPerSecond2) * 0.25f) * 121.0f + 122.0f);
            break;
        default: break;
    }
    set_v0(ctx, 39);
}

void approach_step(uint8_t* rdram, vuderu_context* ctx) {
    current_step_vram = 0x801E6FE4;  // func_801E6FE4_12977B4
    const uint32_t p = load_u32(rdram, kRiseStage);
    switch (p) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 6: store_u32(rdram, kRiseStage, p + 1); break;
        case 3:
            if (test(rdram, ctx, at_time(27'966'667))) store_u32(rdram, kRiseStage, 4);
            break;
        case 5:
            if (test(rdram, ctx, at_time(30'966'667))) store_u32(rdram, kRiseStage, 6);
            break;
        case 7:
            act(rdram, ctx, timer_stop(4, 1));
            set_v0(ctx, 5);
            return;
        default: break;
    }
    // Below phase 6 (signed): toward 25.0 from the height the move started at,
    // unclamped (past 25.0 if the phases outlast the ramp's seconds).
    if (load_s32(rdram, kRiseStage) < 6) {
        const float s = timer_seconds(rdram, ctx, 1, kApproachPerSecond);
        const float h0 = load_f32(rdram, kRiseFrom);
        store_height(rdram, 1, (s / load_f32(rdram, kApproachSeconds)) * (25.0f - h0) + h0);
    }
    set_v0(ctx, 4);
}

}  // namespace game::scene_114
