#pragma once
// The game's square root as its callers use it: the argument in f12, the root in f0.
#include "game/sdk_math/sdk_math_vram.h"
#include "game/support/routine.h"

namespace game {

inline float sqrt_of(uint8_t* rdram, vuderu_context* ctx, float v) {
    ctx->f12.fl = v;
    call(rdram, ctx, vram::float_sqrt);
    return ctx->f0.fl;
}

}  // namespace game
