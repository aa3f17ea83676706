#pragma once
// A call as generated game code makes it: a0..a3 set (0 where not given), then
// the routine found by its address through the runtime's lookup.
#include <cstdint>

#include "runtime/overlays.h"
#include "runtime/vuderu_context.h"
#include "services/sdk_args.h"

namespace cvtest {

inline void call(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, uint32_t a0 = 0, uint32_t a1 = 0,
                 uint32_t a2 = 0, uint32_t a3 = 0) {
    ctx->r4 = vuderu::sdk::sign_extend(a0);
    ctx->r5 = vuderu::sdk::sign_extend(a1);
    ctx->r6 = vuderu::sdk::sign_extend(a2);
    ctx->r7 = vuderu::sdk::sign_extend(a3);
    LOOKUP_FUNC(vram)(rdram, ctx);
}

}  // namespace cvtest
