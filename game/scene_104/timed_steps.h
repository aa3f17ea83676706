#pragma once
// What the hand-written timed steps of scene 104 share: the scene clock's
// test and an actor timer's microseconds as a double.
#include <cstdint>

#include "game/scene_steps/step_services.h"
#include "game/support/routine.h"

namespace game::scene_104 {

inline bool clock_reached(uint8_t* rdram, vuderu_context* ctx, uint64_t us) {
    return call(rdram, ctx, step_services::scene_clock_passed, static_cast<uint32_t>(us >> 32), static_cast<uint32_t>(us)) != 0;
}

// The microseconds of actor timer (actor, id), read once, as a double (the runtime's conversion).
inline double timer_us(uint8_t* rdram, vuderu_context* ctx, uint32_t actor, uint32_t id) {
    call(rdram, ctx, step_services::actor_timer_elapsed_us, actor, id);
    const uint32_t hi = v0(ctx), lo = static_cast<uint32_t>(ctx->r3);
    call(rdram, ctx, step_services::ull_to_d, hi, lo);
    return ctx->f0.d;
}

}  // namespace game::scene_104
