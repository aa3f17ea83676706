#pragma once
// The game's square root as its callers use it: the argument in f12, the root in f0.
#include "game/support/routine.h"
#include "game/vram/sdk_math.h"

namespace game {

inline float sqrt_of(uint8_t* rdram, vuderu_context* ctx, float v) {
    ctx->f12.fl = v;
    call(rdram, ctx, vram::float_sqrt);
    return ctx->f0.fl;
}

}  // namespace game
